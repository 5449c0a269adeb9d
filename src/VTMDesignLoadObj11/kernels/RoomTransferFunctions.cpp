#include "VTMDesignLoadObj11/kernels/RoomTransferFunctions.h"

#include <array>
#include <cstddef>

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

struct Point {
  double weight;
  double value;
};

// Piecewise-linear through the points: a weight below the second point uses
// the first segment, and so on; the first and last segments are extended
// beyond the table without clamping. A weight on an inner point takes the
// segment above it, which gives the same value.
template <std::size_t N>
double Interpolate(const std::array<Point, N>& points, double weight) {
  static_assert(N >= 2);
  std::size_t segment = 0;
  while (segment + 2 < N && weight >= points[segment + 1].weight) ++segment;
  const Point& lo = points[segment];
  const Point& hi = points[segment + 1];
  return lo.value + (weight - lo.weight) * (hi.value - lo.value) / (hi.weight - lo.weight);
}

constexpr std::array<Point, 5> kW1{{{10, -0.84}, {40, -0.90}, {75, -0.94}, {120, -0.96}, {160, -0.97}}};
// The numerator points are held in single precision.
constexpr std::array<Point, 3> kV0Solar{{{30, 0.224f}, {70, 0.197f}, {130, 0.187f}}};
constexpr std::array<Point, 3> kV0Cond{{{30, 0.703f}, {70, 0.681f}, {130, 0.676f}}};

// Normalised room air coefficients at the building weights 30, 70 and 130.
struct RoomAirRow {
  double weight, g0, g1, g2, p1;
};
constexpr std::array<RoomAirRow, 3> kRoomAir{{
    {30, 1.68, -1.73, 0.05, -0.82},
    {70, 1.81, -1.89, 0.08, -0.87},
    {130, 1.85, -1.95, 0.10, -0.93},
}};

struct NormalisedRoomAir {
  float g0, g1, g2, p1;
};

// Constant below the lightest and above the heaviest weight, linear between;
// the fraction of the way through the interval is held in single precision.
NormalisedRoomAir NormalisedRoomAirCoeffs(float weight) {
  if (weight < kRoomAir.front().weight) {
    const RoomAirRow& r = kRoomAir.front();
    return {float(r.g0), float(r.g1), float(r.g2), float(r.p1)};
  }
  for (std::size_t i = 0; i + 1 < kRoomAir.size(); ++i) {
    const RoomAirRow& lo = kRoomAir[i];
    const RoomAirRow& hi = kRoomAir[i + 1];
    if (weight < hi.weight) {
      const float f = static_cast<float>((weight - lo.weight) / (hi.weight - lo.weight));
      const auto step = [f](double from, double to) { return vb::ToSingle(from + (to - from) * f); };
      return {step(lo.g0, hi.g0), step(lo.g1, hi.g1), step(lo.g2, hi.g2), step(lo.p1, hi.p1)};
    }
  }
  const RoomAirRow& r = kRoomAir.back();
  return {float(r.g0), float(r.g1), float(r.g2), float(r.p1)};
}

}  // namespace

RoomTFRec RoomTFs(float buildingWeight) {
  RoomTFRec tf;
  tf.W1 = vb::ToSingle(Interpolate(kW1, buildingWeight));
  tf.V0Solar = vb::ToSingle(Interpolate(kV0Solar, buildingWeight));
  tf.V0Cond = vb::ToSingle(Interpolate(kV0Cond, buildingWeight));
  tf.V1Solar = vb::ToSingle(static_cast<double>(tf.W1) + 1 - tf.V0Solar);
  tf.V1Cond = vb::ToSingle(static_cast<double>(tf.W1) + 1 - tf.V0Cond);
  return tf;
}

PeriodicResponse RoomResponse(float v0, float v1, float w1) {
  const std::array<float, 2> numerator{v0, v1};
  return PeriodicResponse({numerator, std::span<const float>(&w1, 1)});
}

void AirTempTFCalc(const HourlyProfile& gain, float v0, float v1, float w1, HourlyProfile& load) {
  AirTempTFCalc(gain, RoomResponse(v0, v1, w1), load);
}

RoomAirCoeffs HtExtCoeffs(float buildingWeight, float floorArea, float ua) {
  const NormalisedRoomAir n = NormalisedRoomAirCoeffs(buildingWeight);
  RoomAirCoeffs c;
  c.P1 = n.p1;
  c.G0 = vb::ToSingle(static_cast<double>(n.g0) * floorArea + ua);
  c.G1 = vb::ToSingle(static_cast<double>(n.g1) * floorArea + static_cast<double>(c.P1) * ua);
  c.G2 = vb::ToSingle(static_cast<double>(n.g2) * floorArea);
  return c;
}

}  // namespace VTMDesignLoadObj11

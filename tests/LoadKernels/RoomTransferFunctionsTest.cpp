// Room transfer function and room air coefficients by building weight: the
// tabulated points are those of the ASHRAE transfer function method (room
// transfer functions for light to heavy construction, and the normalised
// room air transfer function coefficients).

#include "VTMDesignLoadObj11/kernels/RoomTransferFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/ErrorOf.h"

namespace VTMDesignLoadObj11 {
namespace {

using zelkor::test::ErrorOf;

HourlyProfile Constant(float value) {
  HourlyProfile p;
  p.Fill(value);
  return p;
}

struct RoomTFCase {
  float weight;
  double w1, v0Solar, v0Cond;
};

// On the tabulated points, between them, and extended beyond both ends
// (weight 0: −0.84 + (0 − 10)·(−0.06)/30 = −0.82; 0.224 + (−30)·(−0.027)/40 = 0.24425).
TEST(RoomTFs, InterpolateByBuildingWeight) {
  const RoomTFCase cases[] = {
      {0, -0.82, 0.24425, 0.7195},  {10, -0.84, 0.2375, 0.714},    {25, -0.87, 0.227375, 0.70575},
      {30, -0.88, 0.224, 0.703},    {40, -0.90, 0.21725, 0.6975}, {70, -0.93428571, 0.197, 0.681},
      {75, -0.94, 0.19616667, 0.68058333}, {120, -0.96, 0.18866667, 0.67683333}, {130, -0.9625, 0.187, 0.676},
      {160, -0.97, 0.182, 0.6735},  {200, -0.98, 0.17533333, 0.67016667},
  };
  for (const RoomTFCase& c : cases) {
    const RoomTFRec tf = RoomTFs(c.weight);
    EXPECT_NEAR(tf.W1, c.w1, 2e-7) << "weight " << c.weight;
    EXPECT_NEAR(tf.V0Solar, c.v0Solar, 2e-7) << "weight " << c.weight;
    EXPECT_NEAR(tf.V0Cond, c.v0Cond, 2e-7) << "weight " << c.weight;
  }
}

// (V0 + V1) / (1 + W1) = 1 for both pairs: a steady gain becomes an equal load.
TEST(RoomTFs, BothPairsPassASteadyGainUnchanged) {
  for (float weight = 0; weight <= 200; weight += 12.5f) {
    const RoomTFRec tf = RoomTFs(weight);
    EXPECT_NEAR((tf.V0Solar + tf.V1Solar) / (1 + tf.W1), 1.0, 1e-5) << "weight " << weight;
    EXPECT_NEAR((tf.V0Cond + tf.V1Cond) / (1 + tf.W1), 1.0, 1e-5) << "weight " << weight;
  }
}

// The periodic response to one unit of gain in hour 0, with a = −W1:
//   load(0) = (V0 + a^23·V1) / (1 − a^24), load(1) = V1 + a·load(0),
//   load(t) = a^(t−1)·load(1) for t ≥ 2; the day's loads add up to the gain.
// A room of 200 lb/ft² keeps 60 % of a pulse after a day, and gets its
// periodic day all the same.
TEST(AirTempTFCalc, GivesThePeriodicResponseToAPulse) {
  for (const float weight : {30.0f, 200.0f}) {
    SCOPED_TRACE(testing::Message() << "weight " << weight);
    const RoomTFRec tf = RoomTFs(weight);
    HourlyProfile gain = Constant(0);
    gain[0] = 1;
    HourlyProfile load;
    AirTempTFCalc(gain, tf.V0Solar, tf.V1Solar, tf.W1, load);

    const double a = -tf.W1, v0 = tf.V0Solar, v1 = tf.V1Solar;
    const double atMidnight = (v0 + std::pow(a, 23) * v1) / (1 - std::pow(a, 24));
    const double hourAfter = v1 + a * atMidnight;
    double dayTotal = 0;
    for (int t = 0; t < HoursPerDay; ++t) {
      const double expected = t == 0 ? atMidnight : std::pow(a, t - 1) * hourAfter;
      EXPECT_NEAR(load[t], expected, 1e-6) << "hour " << t;
      dayTotal += load[t];
    }
    EXPECT_NEAR(dayTotal, 1.0, 1e-5);
  }
}

// The design day repeats: one more day of the recursion, from the last hour
// of the day, gives every hour back. An office day in a room of 200 lb/ft².
TEST(AirTempTFCalc, AHeavyRoomRepeatsItsDayExactly) {
  const RoomTFRec tf = RoomTFs(200);
  HourlyProfile gain;
  for (int t = 0; t < HoursPerDay; ++t) gain[t] = t >= 8 && t < 18 ? 1000.0f + 50.0f * static_cast<float>(t) : 40.0f;
  HourlyProfile load;
  AirTempTFCalc(gain, tf.V0Cond, tf.V1Cond, tf.W1, load);
  double before = load[23];
  for (int t = 0; t < HoursPerDay; ++t) {
    const double next = double{tf.V0Cond} * gain[t] + double{tf.V1Cond} * gain[(t + 23) % 24] - double{tf.W1} * before;
    EXPECT_NEAR(next, load[t], 1e-3) << "hour " << t;
    before = next;
  }
}

TEST(AirTempTFCalc, SteadyGainBecomesAnEqualLoad) {
  for (const float weight : {0.0f, 70.0f, 200.0f}) {
    const RoomTFRec tf = RoomTFs(weight);
    HourlyProfile load;
    AirTempTFCalc(Constant(1000), tf.V0Cond, tf.V1Cond, tf.W1, load);
    for (int t = 0; t < HoursPerDay; ++t) EXPECT_NEAR(load[t], 1000, 1e-2) << "weight " << weight;
  }
}

TEST(AirTempTFCalc, NoGainIsNoLoad) {
  HourlyProfile load = Constant(5);
  AirTempTFCalc(Constant(0), 0.703f, 0.177f, -0.88f, load);
  for (float l : load) EXPECT_EQ(l, 0.0f);
}

// W1 = −1 (a room of 280 lb/ft², far beyond the table) would keep every gain
// for ever: there is no periodic day, and the loads are left as they were.
TEST(AirTempTFCalc, WithoutAPeriodicDayRaisesAndLeavesTheLoads) {
  const RoomTFRec tf = RoomTFs(280);
  ASSERT_EQ(tf.W1, -1.0f);
  HourlyProfile load = Constant(5);
  EXPECT_EQ(ErrorOf([&] { AirTempTFCalc(Constant(1), tf.V0Cond, tf.V1Cond, tf.W1, load); }), ErrNoPeriodicDay);
  for (float l : load) EXPECT_EQ(l, 5.0f);
}

struct RoomAirCase {
  float weight;
  double g0, g1, g2, p1;  // per ft² of floor
};

TEST(HtExtCoeffs, NormalisedCoefficientsByBuildingWeight) {
  const RoomAirCase cases[] = {
      {0, 1.68, -1.73, 0.05, -0.82},      {30, 1.68, -1.73, 0.05, -0.82},   {50, 1.745, -1.81, 0.065, -0.845},
      {70, 1.81, -1.89, 0.08, -0.87},     {100, 1.83, -1.92, 0.09, -0.90},  {130, 1.85, -1.95, 0.10, -0.93},
      {200, 1.85, -1.95, 0.10, -0.93},
  };
  for (const RoomAirCase& c : cases) {
    const RoomAirCoeffs k = HtExtCoeffs(c.weight, 1, 0);
    EXPECT_NEAR(k.G0, c.g0, 2e-7) << "weight " << c.weight;
    EXPECT_NEAR(k.G1, c.g1, 2e-7) << "weight " << c.weight;
    EXPECT_NEAR(k.G2, c.g2, 2e-7) << "weight " << c.weight;
    EXPECT_NEAR(k.P1, c.p1, 2e-7) << "weight " << c.weight;
  }
}

// The normalised g coefficients sum to zero, so a zone held at a steady
// temperature difference ΔT has the heat extraction UA·ΔT:
// G0 + G1 + G2 = (1 + P1)·UA.
TEST(HtExtCoeffs, SteadyExtractionIsTheConductance) {
  for (float weight : {10.0f, 45.0f, 90.0f, 150.0f}) {
    const float area = 2400, ua = 380;
    const RoomAirCoeffs k = HtExtCoeffs(weight, area, ua);
    EXPECT_NEAR(static_cast<double>(k.G0) + k.G1 + k.G2, (1 + k.P1) * ua, 1e-3) << "weight " << weight;
  }
  const RoomAirCoeffs empty = HtExtCoeffs(80, 0, 0);
  EXPECT_EQ(empty.G0, 0.0f);
  EXPECT_EQ(empty.G1, 0.0f);
  EXPECT_EQ(empty.G2, 0.0f);
  EXPECT_NEAR(empty.P1, -0.88, 2e-7);
}

}  // namespace
}  // namespace VTMDesignLoadObj11

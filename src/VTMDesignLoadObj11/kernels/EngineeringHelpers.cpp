/*
 * Independent formulas for fans, coil water flow, occupancy and space numbering, with no state
 * shared between them. The water flow and motor power formulas run through Evaluate, which turns
 * an exception into a fallback number, so callers have to compare results instead of catching
 * errors.
 */
#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"

#include <algorithm>
#include <cmath>

#include "VTMDesignLoadObj11/results/StoredSizing.h"
#include "airside/AirSide.h"

namespace VTMDesignLoadObj11::DLCommonMethods {

namespace {

constexpr float GallonsPerCubicFoot = 7.48f;
constexpr float PoundsPerCubicFoot = 62.3f;
constexpr float MinutesPerHour = 60.0f;

// Rounds a formula's value to a Single; anything that is not a finite Single
// is the function's failure.
template <class Formula>
float Evaluate(float errorValue, Formula&& formula) {
  try {
    return vb::ToSingle(formula());
  } catch (...) {
    return errorValue;
  }
}

}  // namespace

float fnFanMotorBHP(float kw) { return StoredBrakeHorsepower(kw); }

float fnFanStatic(int32_t perfUnits, float perfValue) { return perfUnits == 1 ? perfValue : -1.0f; }

float fnWaterGPM(float load, float deltaT) {
  return Evaluate(WaterGPMError, [&] {
    // The negated comparison also sends a difference that is not a number to 0.
    if (!(deltaT > 0)) return 0.0;
    // For example, 10000 Btu/h at 10 °F gives 74800 / 37380, about 2.0 GPM.
    return double{load} * GallonsPerCubicFoot / (double{deltaT} * PoundsPerCubicFoot * MinutesPerHour);
  });
}

float fnMaxPeople(const vb::Array2<ComponentLoadsRec, 1, 12, 0, 23>& componentLoads) {
  float peak = 0;
  for (int month = 1; month <= 12; ++month)
    for (int hour = 0; hour <= 23; ++hour)
      peak = static_cast<float>(std::max(double{peak}, double{componentLoads.at(month, hour).TotPeople}));
  return peak;
}

float fnFanMotorKW(int32_t perfUnits, float perfValue, float efficiency, float cfm) {
  // The fan's own rule, rounded to a Single as the result is stored.
  return Evaluate(0.0f, [&] {
    return airside::FanMotorKW(static_cast<airside::FanPerformance>(perfUnits), perfValue, efficiency, cfm);
  });
}

int16_t fnSpaceRefNum(int16_t nZone, int16_t nSpace, std::span<const int16_t> spacesPerZone) {
  return fnSpaceRefNum(nZone, nSpace, [&](int16_t zone) {
    // The template overload catches this error and returns -999. It asks only for zones before
    // nZone: with counts 3, 2 and 4, space 1 of zone 3 is 3 + 2 + 1 = 6.
    if (zone < 1 || static_cast<std::size_t>(zone) > spacesPerZone.size()) vb::Raise(vb::err::SubscriptOutOfRange);
    return spacesPerZone[static_cast<std::size_t>(zone - 1)];
  });
}

}  // namespace VTMDesignLoadObj11::DLCommonMethods

#pragma once
// Transfer function method: the room transfer function that turns hourly heat
// gains of a space into hourly cooling loads, and the room air (heat
// extraction) coefficients of a zone that the design-day system simulation
// uses. Both are chosen by building weight, in pounds per square foot of floor.

#include "VTMDesignLoadObj11/kernels/PeriodicDay.h"

namespace VTMDesignLoadObj11 {

// Room transfer function coefficients of one space. Each numerator pair
// satisfies (V0 + V1) / (1 + W1) = 1, so a steady gain gives an equal load.
struct RoomTFRec {
  float W1 = 0;       // denominator coefficient of the load an hour back (negative)
  float V0Solar = 0;  // solar and radiant gains: current hour
  float V1Solar = 0;  //   hour before
  float V0Cond = 0;   // conduction gains: current hour
  float V1Cond = 0;   //   hour before

  bool operator==(const RoomTFRec&) const = default;
};

// The coefficients of a space of the given building weight, interpolated
// between the tabulated weights and extrapolated beyond them.
RoomTFRec RoomTFs(float buildingWeight);

// The periodic cooling load of a 24-hour gain profile:
//   load(t) = V0·gain(t) + V1·gain(t−1) − W1·load(t−1)
// with the hour before hour 0 being hour 23: the periodic day, solved exactly
// (SolvePeriodicDay), so heavy rooms that forget slowly get theirs too.
// Raises ErrNoPeriodicDay when W1 = −1 and Overflow (6) when a load leaves
// single precision.
void AirTempTFCalc(const HourlyProfile& gain, float v0, float v1, float w1, HourlyProfile& load);

// The periodic response of one numerator pair and W1, prepared once for
// every day that AirTempTFCalc is given under them (the same loads, the same
// errors, raised when a day is asked for).
PeriodicResponse RoomResponse(float v0, float v1, float w1);
inline void AirTempTFCalc(const HourlyProfile& gain, const PeriodicResponse& response, HourlyProfile& load) {
  response.Solve(gain, 0, load);
}

// Room air coefficients of a zone, for the zone's sizing record. G0 to G2 are
// in Btu/h per °F for the whole zone; G0 + G1 + G2 = (1 + P1)·UA, so a steady
// temperature difference extracts UA times it.
struct RoomAirCoeffs {
  float P1 = 0;
  float G0 = 0;
  float G1 = 0;
  float G2 = 0;
};

// From the zone's building weight, floor area (ft²) and conductance UA
// (Btu/h per °F). Raises Overflow (6) when a coefficient leaves single precision.
RoomAirCoeffs HtExtCoeffs(float buildingWeight, float floorArea, float ua);

}  // namespace VTMDesignLoadObj11

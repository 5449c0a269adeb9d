#pragma once
// The moist-air calculator of the design load engine, the calculation facade
// and the desktop program. Each operation takes single-precision inputs and
// gives back its result, an error code and an ok flag:
//   - success: ok = true, the result is set, `errors` is left as it was;
//   - failure: ok = false, the result is 0 and `errors` receives the failure
//     code (a psychro::code value; psychro::IsDrySide groups them).
// A caller that starts `errors` at 0 can therefore chain several operations
// and learn at the end whether any of them failed.
//
// Units: temperatures °F, pressures psia, humidity ratios lb/lb, relative
// humidity percent, altitude ft. The object holds no state.

#include <cstdint>

namespace psychro {

class PsychroCalc {
 public:
  void PressureFromAltitude(float altitude, float& pressure, int32_t& errors, bool& ok) const;
  void SaturationPressure(float dryBulb, float& pws, int32_t& errors, bool& ok) const;
  void VapourPressure(float rhPercent, float pws, float& pw, int32_t& errors, bool& ok) const;
  void HumidityRatio(float pressure, float pw, float& w, int32_t& errors, bool& ok) const;
  void WetBulb(float pressure, float dryBulb, float w, float& wetBulb, int32_t& errors, bool& ok) const;
  void HumRatioFromWetBulb(float pressure, float dryBulb, float wetBulb, float& w, int32_t& errors, bool& ok) const;
};

}  // namespace psychro

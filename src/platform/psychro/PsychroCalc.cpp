/*
 * Wraps the double-precision moist-air functions for callers that work in single precision and
 * test a flag instead of catching exceptions. Every operation hands its call as a lambda to one
 * helper, which alone sets the result, error code and flag.
 */
#include "psychro/PsychroCalc.h"

#include "psychro/MoistAir.h"

namespace psychro {
namespace {

// Runs one property function and turns its outcome into the calculator's
// result, error code and ok flag.
template <class F>
void Calculate(float& result, int32_t& errors, bool& ok, F&& property) {
  try {
    // The "psychro::" in the lambdas is needed: inside a method, the class's own method of the
    // same name would hide the function.
    result = static_cast<float>(property());
    ok = true;
  } catch (const vb::Error& e) {
    result = 0;
    // A humidity ratio of -0.001 given to WetBulb, for instance, leaves 110 here. A later failure
    // overwrites the code; a later success does not clear it.
    errors = FailureCode(e);
    ok = false;
  }
}

}  // namespace

void PsychroCalc::PressureFromAltitude(float altitude, float& pressure, int32_t& errors, bool& ok) const {
  Calculate(pressure, errors, ok, [&] { return psychro::PressureFromAltitude(altitude); });
}

void PsychroCalc::SaturationPressure(float dryBulb, float& pws, int32_t& errors, bool& ok) const {
  Calculate(pws, errors, ok, [&] { return psychro::SaturationPressure(dryBulb); });
}

void PsychroCalc::VapourPressure(float rhPercent, float pws, float& pw, int32_t& errors, bool& ok) const {
  Calculate(pw, errors, ok, [&] { return psychro::VaporPressureFromRH(rhPercent, pws); });
}

void PsychroCalc::HumidityRatio(float pressure, float pw, float& w, int32_t& errors, bool& ok) const {
  Calculate(w, errors, ok, [&] { return psychro::HumidityRatio(pressure, pw); });
}

void PsychroCalc::WetBulb(float pressure, float dryBulb, float w, float& wetBulb, int32_t& errors, bool& ok) const {
  Calculate(wetBulb, errors, ok, [&] { return psychro::WetBulb(pressure, dryBulb, w); });
}

void PsychroCalc::HumRatioFromWetBulb(float pressure, float dryBulb, float wetBulb, float& w, int32_t& errors,
                                      bool& ok) const {
  Calculate(w, errors, ok, [&] { return psychro::HumidityRatioFromWetBulb(pressure, dryBulb, wetBulb); });
}

}  // namespace psychro

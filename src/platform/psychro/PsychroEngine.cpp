/*
 * Forwards each operation to the moist-air function that does the work and rounds the answer to
 * single precision where the output is a float. Nothing is caught here, and the output is assigned
 * only after the function returns, which is what keeps it untouched on a failure. Some operations
 * exist under two names, and the second calls the first so that both give the same number.
 */
#include "psychro/PsychroEngine.h"

#include "psychro/MoistAir.h"

namespace psychro {

void PsychroEngine::PressFromAltitude(float elevation, float& pressure) const {
  pressure = static_cast<float>(psychro::PressureFromAltitude(elevation));
}

void PsychroEngine::SatVapPress(float temperature, float& pws) const {
  pws = static_cast<float>(psychro::SaturationPressure(temperature));
}

void PsychroEngine::HumRatioFromVapPress(float pressure, float pw, float& w) const {
  w = static_cast<float>(psychro::HumidityRatio(pressure, pw));
}

void PsychroEngine::HumRatioFromWB(float pressure, float dryBulb, float wsAtWetBulb, float wetBulb, float& w) const {
  // The last two arguments change places here: this method takes the saturation ratio before the
  // wet-bulb, the function after it. All are plain numbers, so the compiler would not notice a
  // mix-up.
  w = static_cast<float>(psychro::HumidityRatioFromWetBulb(pressure, dryBulb, wetBulb, wsAtWetBulb));
}

void PsychroEngine::WBFromHumRatio(float pressure, float dryBulb, float w, float& wetBulb) const {
  wetBulb = static_cast<float>(psychro::WetBulb(pressure, dryBulb, w));
}

void PsychroEngine::PressureFromAltitude(float altitude, float& pressure) const { PressFromAltitude(altitude, pressure); }

void PsychroEngine::Enthalpy(float t, float w, double& h) const { h = psychro::Enthalpy(t, w); }

void PsychroEngine::RelativeHumidity(float pw, float pws, double& rhPercent) const {
  rhPercent = psychro::RelativeHumidity(pw, pws);
}

void PsychroEngine::SaturationPressure(float t, double& pws) const { pws = psychro::SaturationPressure(t); }

void PsychroEngine::HumidityRatioFromEnthalpy(float /*pressure*/, float t, float h, float& w) const {
  // Worked example: at 70 °F and w = 0.01, Enthalpy gives 16.8 + 0.01 * 1092.08 = 27.7208; here
  // (27.7208 - 16.8) / 1092.08 gives 0.01 back.
  w = static_cast<float>(psychro::HumidityRatioFromEnthalpy(t, h));
}

void PsychroEngine::HumidityRatio(float pressure, float pw, float& w) const { HumRatioFromVapPress(pressure, pw, w); }

void PsychroEngine::VaporPressureFromRH(float pressure, float rhPercent, float pws, float& pw) const {
  // The form with the pressure also refuses a vapor pressure that reaches the barometric pressure.
  pw = static_cast<float>(psychro::VaporPressureFromRH(pressure, rhPercent, pws));
}

void PsychroEngine::VaporPressureFromW(float pressure, float w, float& pw) const {
  pw = static_cast<float>(psychro::VaporPressureFromW(pressure, w));
}

void PsychroEngine::WetBulb(float pressure, float t, float w, float& wetBulb) const { WBFromHumRatio(pressure, t, w, wetBulb); }

void PsychroEngine::DewPoint(double pw, float& dewPoint) const { dewPoint = static_cast<float>(psychro::DewPoint(pw)); }

}  // namespace psychro

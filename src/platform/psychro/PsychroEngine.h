#pragma once
// The moist-air function class of the weather library and of the air system
// simulation engine. Each operation returns its result through its last
// argument; a failing operation throws vb::Error (number vbObjectError + a
// psychro::code value) and leaves the result untouched, so the calling
// procedure stops and reports through its own OnError.
//
// Units: temperatures °F, pressures psia, humidity ratios lb/lb, enthalpy
// Btu/lb of dry air, relative humidity percent, altitude ft. The object holds
// no state: one may be shared freely.

namespace psychro {

class PsychroEngine {
 public:
  // --- the weather library's operations
  void PressFromAltitude(float elevation, float& pressure) const;
  void SatVapPress(float temperature, float& pws) const;
  // With a saturation pressure, gives the saturation humidity ratio.
  void HumRatioFromVapPress(float pressure, float pw, float& w) const;
  // wsAtWetBulb: the saturation humidity ratio at the wet-bulb.
  void HumRatioFromWB(float pressure, float dryBulb, float wsAtWetBulb, float wetBulb, float& w) const;
  void WBFromHumRatio(float pressure, float dryBulb, float w, float& wetBulb) const;

  // --- the simulation engine's operations (double results stand for the
  // variant results the engine converts to single precision)
  void PressureFromAltitude(float altitude, float& pressure) const;
  void Enthalpy(float t, float w, double& h) const;
  void RelativeHumidity(float pw, float pws, double& rhPercent) const;
  void SaturationPressure(float t, double& pws) const;
  // Inverts Enthalpy at the same temperature; the pressure is not needed.
  void HumidityRatioFromEnthalpy(float pressure, float t, float h, float& w) const;
  void HumidityRatio(float pressure, float pw, float& w) const;
  void VaporPressureFromRH(float pressure, float rhPercent, float pws, float& pw) const;
  void VaporPressureFromW(float pressure, float w, float& pw) const;
  void WetBulb(float pressure, float t, float w, float& wetBulb) const;
  void DewPoint(double pw, float& dewPoint) const;
};

}  // namespace psychro

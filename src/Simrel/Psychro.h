#pragma once
// The engine's moist-air calls, each returning its single-precision result.
// A failing call throws vb::Error; the calling step reports it.

#include "psychro/PsychroEngine.h"

namespace Simrel {

// The shared, stateless moist-air component.
inline const psychro::PsychroEngine& Psy() {
  static const psychro::PsychroEngine engine;
  return engine;
}

namespace psy {

inline float Enthalpy(float t, float w) {
  double h = 0;
  Psy().Enthalpy(t, w, h);
  return static_cast<float>(h);
}
inline float SaturationPressure(float t) {
  double pws = 0;
  Psy().SaturationPressure(t, pws);
  return static_cast<float>(pws);
}
inline float HumidityRatio(float p, float pw) {
  float w = 0;
  Psy().HumidityRatio(p, pw, w);
  return w;
}
inline float VaporPressureFromRH(float p, float rhPercent, float pws) {
  float pw = 0;
  Psy().VaporPressureFromRH(p, rhPercent, pws, pw);
  return pw;
}
inline float VaporPressureFromW(float p, float w) {
  float pw = 0;
  Psy().VaporPressureFromW(p, w, pw);
  return pw;
}
inline float RelativeHumidity(float pw, float pws) {
  double rh = 0;
  Psy().RelativeHumidity(pw, pws, rh);
  return static_cast<float>(rh);
}
inline float HumidityRatioFromEnthalpy(float p, float t, float h) {
  float w = 0;
  Psy().HumidityRatioFromEnthalpy(p, t, h, w);
  return w;
}
inline float WetBulb(float p, float t, float w) {
  float wb = 0;
  Psy().WetBulb(p, t, w, wb);
  return wb;
}
inline float DewPoint(float pw) {
  float t = 0;
  Psy().DewPoint(pw, t);
  return t;
}

}  // namespace psy
}  // namespace Simrel

#include "QMV42WOL/DesignAir.h"

#include <algorithm>
#include <cmath>

namespace QMV42WOL {

const psychro::PsychroEngine& Psychro() {
  static const psychro::PsychroEngine engine;
  return engine;
}

float SitePressure(float elevation) {
  float pressure = 0;
  Psychro().PressFromAltitude(elevation, pressure);
  return pressure;
}

bool IsSitePressure(float stored, float sitePressure) {
  constexpr double kRounding = 1e-5;
  return std::abs(double{stored} - sitePressure) <= kRounding * sitePressure;  // false for a NaN
}

float DesignAir::SaturationHumRatio(float t) const {
  float pws = 0, ws = 0;
  Psychro().SatVapPress(t, pws);
  Psychro().HumRatioFromVapPress(pressure_, pws, ws);
  return ws;
}

float DesignAir::HumRatio(float t, float tWet) const {
  float w = 0;
  Psychro().HumRatioFromWB(pressure_, t, SaturationHumRatio(tWet), tWet, w);
  return w;
}

float DesignAir::DesignHumRatio(float t, float tWet) const {
  // Air too cold to hold the driest design humidity (colder than about -5 °F
  // at sea level: a summer design dry-bulb near 0 °F in its cool months)
  // is floored at half saturation.
  float driest = kDriestDesignHumRatio;
  if (const float saturated = SaturationHumRatio(t); !(saturated > driest)) driest = 0.5f * saturated;
  if (tWet <= WetBulb(t, driest)) return driest;
  return std::max(HumRatio(t, tWet), driest);
}

float DesignAir::WetBulb(float t, float w) const {
  float tWet = 0;
  Psychro().WBFromHumRatio(pressure_, t, w, tWet);
  return tWet;
}

}  // namespace QMV42WOL

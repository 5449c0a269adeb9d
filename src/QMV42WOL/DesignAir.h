#pragma once
// The moist-air relations of the design days, at the site's barometric
// pressure, composed from the operations of the shared moist-air engine.

#include "psychro/PsychroEngine.h"

namespace QMV42WOL {

// The one moist-air engine of the library, created on first use.
const psychro::PsychroEngine& Psychro();

class DesignAir {
 public:
  explicit DesignAir(float pressure) : pressure_(pressure) {}

  // Humidity ratio of saturated air at temperature t.
  float SaturationHumRatio(float t) const;
  // Humidity ratio of air at dry-bulb t and wet-bulb tWet.
  float HumRatio(float t, float tWet) const;
  // Wet-bulb of air at dry-bulb t and humidity ratio w.
  float WetBulb(float t, float w) const;

 private:
  float pressure_;
};

}  // namespace QMV42WOL

#pragma once
// The moist-air relations of the design days, at the site's barometric
// pressure, composed from the operations of the shared moist-air engine.

#include "QMV42WOL/WeatherRecords.h"
#include "psychro/PsychroEngine.h"

namespace QMV42WOL {

// The driest air a design month is given, lb/lb (0.5 g/kg, 3.5 grains; a
// dew point near -8 °F at sea level). The temperature-correction file lowers
// the summer wet-bulb by up to 37 °F in the cool months; at a hot, dry or
// high site (Albuquerque, Flagstaff, Kuwait) the corrected wet-bulb then lies
// below that of perfectly dry air, a state no air can be in. Such a month
// keeps its dry-bulb profile and takes this humidity instead: the driest air
// those sites have, whose 99.6 % humidification design humidity ratios in the
// ASHRAE 2013 tables run from 0.1 to 2.1 g/kg (median 0.6 g/kg).
inline constexpr float kDriestDesignHumRatio = 0.0005f;

// The one moist-air engine of the library, created on first use.
const psychro::PsychroEngine& Psychro();

// The barometric pressure of a site's design days, psia: the standard
// atmosphere's at its elevation (ft), as the design weather file stores it.
// An elevation the relation does not take (-5,000 to 36,089 ft) raises the
// moist-air relations' error.
float SitePressure(float elevation);

// Whether a stored pressure is `sitePressure` (SitePressure of its site's
// elevation) as a file can hold it: within one part in 100,000. A Single
// rounds to one part in 10,000,000, and the relation worked wholly in single
// precision lands within 4 parts in 10,000,000 of it; one part in 100,000 is
// 0.00015 psia, the pressure of 4 ft of elevation, far below anything a load
// shows.
bool IsSitePressure(float stored, float sitePressure);

class DesignAir {
 public:
  explicit DesignAir(float pressure) : pressure_(pressure) {}

  // Humidity ratio of saturated air at temperature t.
  float SaturationHumRatio(float t) const;
  // Humidity ratio of air at dry-bulb t and wet-bulb tWet.
  float HumRatio(float t, float tWet) const;
  // The same, never below kDriestDesignHumRatio (or, for air too cold to
  // hold that, below half saturation): a wet-bulb too low for any air at t
  // gives that floor instead of a failure.
  float DesignHumRatio(float t, float tWet) const;
  // Wet-bulb of air at dry-bulb t and humidity ratio w.
  float WetBulb(float t, float w) const;

 private:
  float pressure_;
};

// A design day's highest and lowest dry-bulbs, each with its own hour's
// wet-bulb.
struct DesignDayExtremes {
  float maxDB, minDB, maxWB, minWB;
};

// Builds the design day of a month from the temperature-correction file's
// maximum dry-bulb and coincident wet-bulb (not above it): the dry-bulbs
// swing by `range` below the maximum, and no hour's air holds more water than
// at the maximum, nor is it ever wholly saturated.
DesignDayExtremes BuildCorrectedDay(const DesignAir& air, float maxDB, float maxWB, double range, WeatherDay& day);

}  // namespace QMV42WOL

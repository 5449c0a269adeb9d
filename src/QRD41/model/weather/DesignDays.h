#pragma once
// The design days of a site on its clock, as every road that sets a
// project's site builds them: a commit of the weather form, the conversion
// of a version-3.0 project and the upgrade of a version-4.0 one. The
// weather keeps its time zone as a meridian (degrees, west positive:
// Chicago, UTC-6, is 90) and its longitude west positive too.

#include <cstdint>
#include <filesystem>

#include "QMV42WOL/CWeather.h"
#include "QRD41/model/weather/basWeather.h"

namespace QRD41 {

// The clock of the site's design days: its time zone in hours from UTC (east
// positive, as clocks are named: Chicago -6, Sydney 10) and its daylight
// saving time, on or off, with the days it runs from and to.
struct SiteClock {
  double utcHours = 0;
  bool daylightSaving = false;
  basWeather::SavingDays days;
  bool operator==(const SiteClock&) const = default;
};
inline constexpr double kEarliestTimeZone = -12, kLatestTimeZone = 14;
inline constexpr double kDegreesPerHour = 15;
// The data source of design values the engineer typed.
inline constexpr int16_t kHandEditedSource = 1;

// The time zone (hours from UTC, east positive) whose meridian lies nearest
// a longitude (degrees, west positive): the clock of a site that has none.
double NearestTimeZone(double westLongitude);

// Stores `clock` in the weather as it is, its design days untouched: for a
// site that has none yet (BuildDesignDays stores it and shifts the days).
void SetSiteClock(QMV42WOL::CWeather& w, const SiteClock& clock);

// What the design days are rebuilt from (bits of a weather form's change flags).
enum WeatherChange : int32_t {
  kSiteChosen = 1,         // monthly profiles from the months' extremes the weather holds
  kDesignTempsEdited = 2,  // monthly profiles from the design conditions
  kSolarChanged = 8,       // design solar data
  kSavingChanged = 16,     // the profiles' daylight saving shift
  kHandEdited = 64,        // the data source becomes "edited by hand"
};

// Stores the barometric pressure of the site's elevation and `clock` in the
// weather, and rebuilds what `changes` asks for: the profiles from the
// months' extremes, or from the design conditions and the
// temperature-correction file of the program folder; the solar data of the
// site on that clock; the data source. The city weather database is open
// (basWeather::WeatherOpenCon) when `changes` holds kHandEdited. A site
// value outside the weather limits (QMV42WOL/WeatherLimits.h) raises, naming
// it, before anything is stored, and so do days built outside them once
// built; the weather's own failures reach its OnError.
void BuildDesignDays(QMV42WOL::CWeather& w, const SiteClock& clock, int32_t changes,
                     const std::filesystem::path& programFolder);

}  // namespace QRD41

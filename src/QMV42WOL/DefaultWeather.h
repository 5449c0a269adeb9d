#pragma once
// The design weather of a new project: a whole design weather file for a site
// every engineer knows, with its design days and solar data computed.

#include <cstdint>
#include <filesystem>
#include <string>

namespace QMV42WOL {

// A site's design values as the city weather database holds them: degrees
// (longitude and time-zone meridian west positive), ft, °F.
struct DesignSite {
  std::string city, state;  // as the city weather database names them
  int32_t region = 0;       // the database's region of the city
  float latitude = 0, longitude = 0, elevation = 0;
  float summerDB = 0, summerWB = 0, dailyRange = 0, winterDB = 0, winterWB = 0;
  float atmosClear = 0, grdReflect = 0, soilConductivity = 0, tzMeridian = 0;
  // Daylight saving time from the first to the last day (month, day).
  int16_t firstMonthDST = 0, firstDayDST = 0, lastMonthDST = 0, lastDayDST = 0;
  std::string source;  // the data source's description
};

// Writes the default design weather as the whole design weather file
// ("WTD.DAT"), creating it when missing: Chicago O'Hare with the values of
// `site` (the city database's row of the station), its design days built with
// the temperature-correction file `tempCorrFile`. Raises a vb::Error when a
// calculation fails or the file cannot be written.
void WriteDefaultDesignWeather(const std::filesystem::path& designWeatherFile, const std::filesystem::path& tempCorrFile,
                               const DesignSite& site);

}  // namespace QMV42WOL

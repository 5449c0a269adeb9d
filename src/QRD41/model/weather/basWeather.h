#pragma once
// The program's city weather database ("<prefix>WTH.MDB" in the program
// folder): the region, location and city lists of the weather form, a
// city's design values, the values the weather commit takes from it and the
// texts of its data sources. The database is read-only reference data; it is
// open while the weather form is.
//
// Every operation traps its own failures: it shows the procedure error of
// module "basWeather" and returns its failure value (False, an empty text,
// no value), and out arguments keep what they held. Names typed by the user
// reach the database only as bound parameters. A city's values are read
// whole or not at all: a row holding Null or a text where a number belongs,
// a month outside 1..12 or twice, or a maximum below its minimum is a
// failure whose message names the table, the city and the row.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QMV42WOL/CWeather.h"
#include "dao/Database.h"

namespace QRD41::basWeather {

// One entry of a site list: the name shown and its ID.
struct ListEntry {
  std::string name;
  int16_t id = 0;
  bool operator==(const ListEntry&) const = default;
};

// The nine design values of a city, in the order of the weather form's fields.
struct CityDesignValues {
  double latitude = 0;
  double longitude = 0;
  double elevation = 0;
  double summerDB = 0;
  double summerWB = 0;
  double dailyRange = 0;
  double winterDB = 0;
  double winterWB = 0;
  double atmosClear = 0;
};

// The values the weather commit takes from the database beside the monthly
// profiles; Null columns read as 0.
struct CalculatedValues {
  float soilConductivity = 0;
  float groundReflectivity = 0;
  float timeZoneMeridian = 0;
};

// The days daylight saving time runs from and to, both included (a period
// from a later to an earlier day runs over the year's end).
struct SavingDays {
  int16_t firstMonth = 0, firstDay = 0, lastMonth = 0, lastDay = 0;
  bool operator==(const SavingDays&) const = default;
};

// The clock a city's site keeps: its time-zone meridian (degrees, west
// positive; Null reads as 0) and its daylight saving time where it keeps one.
struct CityClock {
  float timeZoneMeridian = 0;
  std::optional<SavingDays> saving;
  // The text id that says what of the city's clock one time zone with one
  // daylight saving period cannot hold (Morocco's hour back in Ramadan); 0
  // for a clock they hold whole.
  int32_t note = 0;
};

inline dao::Database gdbWeather;
inline std::string gstrWeatherDBPath;
inline int gnWeatherDBUsers = 0;  // open calls not yet closed

// Opens programFolder/<filePrefix>WTH.MDB read-only. Every form that opens
// the shared connection closes it once: the connection stays open until
// its last user closes it, so a form reopened before the old one is gone
// keeps its database. True when the connection is open for the caller.
bool WeatherOpenCon(const std::filesystem::path& programFolder, const std::string& filePrefix);
void WeatherCloseCon();

// The entries of a list, trimmed, in name order. Empty when the query has no
// row (the caller then leaves its list as it was); nullopt on a failure.
std::optional<std::vector<ListEntry>> FetchRegion();
std::optional<std::vector<ListEntry>> FetchLocation(int16_t regionID);
std::optional<std::vector<ListEntry>> FetchCity(int16_t locationID);

// The city's nine design values into `values` (nullopt without a row);
// false on a failure, when `values` is kept.
bool FetchCityDetails(int16_t cityID, std::optional<CityDesignValues>& values);

// The city's clock into `clock` (nullopt without a row; no note from a
// database without the Clock_Note column); false on a failure (a day of
// daylight saving time given without the others, or outside its month), when
// `clock` is kept.
bool FetchCityClock(int16_t cityID, std::optional<CityClock>& clock);

// The city's meridian, ground reflectivity and soil conductivity into
// `values` (kept without a row), and its twelve monthly design-day extremes
// into `weather`, each row into the month its Month column names (kept
// without rows). False on a failure, when neither is changed.
bool GetCalculatedValues(int16_t cityID, CalculatedValues& values, QMV42WOL::CWeather& weather);

// The ID of the region's location (the location's city) of that name, the
// name trimmed and compared without case; `id` is kept when there is none.
void LocationExists(int16_t regionID, const std::string& name, int16_t& id);
void CityExists(int16_t locationID, const std::string& name, int16_t& id);

// The description of the city's data source (of source 1 for a city below 1
// or one without parameters); of a source ("1" when there is no such source).
std::string GetDataSource(int16_t cityID);
std::string UpdateDataSource(int16_t sourceID);

}  // namespace QRD41::basWeather

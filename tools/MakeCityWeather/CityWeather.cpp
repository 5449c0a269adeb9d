#include "CityWeather.h"

#include <QMV42WOL/CWeather.h>
#include <QMV42WOL/DesignAir.h>
#include <QMV42WOL/DesignProfiles.h>
#include <ToolSupport/Csv.h>
#include <ToolSupport/SqliteFile.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "IsoNames.h"

namespace zelkor::tools {
namespace {

namespace fs = std::filesystem;

// IDs go on to the program as 16-bit integers.
constexpr const char* kSchema = R"sql(
CREATE TABLE Data_Sources (
  ID INTEGER PRIMARY KEY CONSTRAINT "ID from 1 to 32767" CHECK (ID BETWEEN 1 AND 32767),
  Description TEXT NOT NULL);
CREATE TABLE Regions (
  ID INTEGER PRIMARY KEY CONSTRAINT "ID from 1 to 32767" CHECK (ID BETWEEN 1 AND 32767),
  Name TEXT NOT NULL UNIQUE COLLATE NOCASE);
CREATE TABLE Locations (
  ID INTEGER PRIMARY KEY CONSTRAINT "ID from 1 to 32767" CHECK (ID BETWEEN 1 AND 32767),
  Name TEXT NOT NULL COLLATE NOCASE,
  Region_ID INTEGER NOT NULL REFERENCES Regions (ID),
  UNIQUE (Region_ID, Name));
CREATE TABLE CITIES (
  ID INTEGER PRIMARY KEY CONSTRAINT "ID from 1 to 32767" CHECK (ID BETWEEN 1 AND 32767),
  Name TEXT NOT NULL COLLATE NOCASE,
  Location_ID INTEGER NOT NULL REFERENCES Locations (ID),
  WMO TEXT NOT NULL UNIQUE);
CREATE INDEX CitiesByLocation ON CITIES (Location_ID, Name);
CREATE TABLE City_params (
  City_ID INTEGER PRIMARY KEY REFERENCES CITIES (ID),
  Latitude REAL NOT NULL,
  Longitude REAL NOT NULL,
  Elevation REAL NOT NULL,
  Summer_Design_DB REAL NOT NULL,
  Summer_Coinc_WB REAL NOT NULL,
  Summer_Daily_Range REAL NOT NULL,
  Winter_Design_DB REAL NOT NULL,
  Winter_Coinc_WB REAL NOT NULL,
  Atmospheric_Clearness REAL NOT NULL,
  Time_Zone_Meridian REAL,
  Avg_Ground_Reflectivity REAL,
  Soil_Conductivity REAL,
  Source_ID INTEGER NOT NULL REFERENCES Data_Sources (ID),
  CONSTRAINT "latitude within 90 degrees" CHECK (ABS(Latitude) <= 90),
  CONSTRAINT "longitude within 180 degrees" CHECK (ABS(Longitude) <= 180),
  CONSTRAINT "heating design dry-bulb below cooling design dry-bulb" CHECK (Winter_Design_DB < Summer_Design_DB),
  CONSTRAINT "summer wet-bulb not above its dry-bulb" CHECK (Summer_Coinc_WB <= Summer_Design_DB),
  CONSTRAINT "winter wet-bulb not above its dry-bulb" CHECK (Winter_Coinc_WB <= Winter_Design_DB),
  CONSTRAINT "daily range not negative" CHECK (Summer_Daily_Range >= 0));
CREATE TABLE Design_profiles (
  City_ID INTEGER NOT NULL REFERENCES CITIES (ID),
  Month INTEGER NOT NULL CONSTRAINT "month from 1 to 12" CHECK (Month BETWEEN 1 AND 12),
  MaxCoolingDB REAL NOT NULL,
  MinCoolingDB REAL NOT NULL,
  MaxCoolingWB REAL NOT NULL,
  MinCoolingWB REAL NOT NULL,
  PRIMARY KEY (City_ID, Month),
  CONSTRAINT "minimum dry-bulb not above maximum" CHECK (MinCoolingDB <= MaxCoolingDB),
  CONSTRAINT "wet-bulb at the maximum not above its dry-bulb" CHECK (MaxCoolingWB <= MaxCoolingDB),
  CONSTRAINT "wet-bulb at the minimum not above its dry-bulb" CHECK (MinCoolingWB <= MinCoolingDB));
)sql";

// The sources a city's values come from. 1 stands for values the engineer
// typed; the form shows it when the site is no city of the database. Each
// description fits the weather record's 30-character source field.
enum SourceId { kEnteredByHand = 1, kMonthlyDesignData = 2, kDerivedMonths = 3 };
constexpr std::pair<SourceId, const char*> kSources[] = {
    {kEnteredByHand, "Entered by hand"},
    {kMonthlyDesignData, "ASHRAE 2013, 2009 months"},
    {kDerivedMonths, "ASHRAE 2013, months derived"},
};

// The usual design values for a site without measurements of its own: a
// clear sky (clearness number 1), a ground reflectance of 0.2 and the soil
// conductivity of the Handbook's below-grade heat loss tables, which the
// ground-contact loads divide by.
constexpr double kAtmosphericClearness = 1.0;
constexpr double kGroundReflectivity = 0.2;
constexpr double kSoilConductivity = 0.8;  // Btu/(h ft °F)

double Fahrenheit(double celsius) { return celsius * 1.8 + 32; }
double Round1(double value) { return std::round(value * 10) / 10; }

// --- Reading the tables -------------------------------------------------------

struct Month {
  double maxDB, minDB, maxWB, minWB;
};
using Profiles = std::array<Month, 12>;

struct Station {
  int line = 0;
  std::string country, province, name, wmo;
  double latitude = 0, longitude = 0, elevation = 0;  // longitude west positive, elevation ft
  double summerDB = 0, summerWB = 0, dailyRange = 0, winterDB = 0, winterWB = 0;
  double tzMeridian = 0;  // west positive
};

// Lines read with their numbers, so that every error can name its line.
class CsvFile {
 public:
  explicit CsvFile(fs::path file) : file_(std::move(file)), in_(file_) {
    if (!in_) throw std::runtime_error("cannot read " + file_.string());
  }
  bool Next(std::vector<std::string>& fields) {
    std::string line;
    while (std::getline(in_, line)) {
      ++line_;
      TrimLineEnd(line);
      if (line.empty()) continue;
      fields = SplitCsvLine(line);
      return true;
    }
    return false;
  }
  std::string Where() const { return file_.string() + ":" + std::to_string(line_) + ": "; }
  int Line() const { return line_; }

 private:
  fs::path file_;
  std::ifstream in_;
  int line_ = 0;
};

// Column positions by the names of a header line.
class Header {
 public:
  Header(const std::vector<std::string>& names, const CsvFile& file) : names_(names), where_(file.Where()) {}
  std::size_t operator[](std::string_view name) const {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) throw std::runtime_error(where_ + "no column " + std::string(name));
    return static_cast<std::size_t>(found - names_.begin());
  }

 private:
  std::vector<std::string> names_;
  std::string where_;
};

// The annual table: header lines, of which the one starting "Region" with
// the column codes (DB996, DB004 ...) is the last; then one row per station.
constexpr const char* kNeededColumns[] = {"Country", "ProvState", "Station", "WMO#", "Lat", "Long", "Elev",
                                          "TZ", "DB996", "DBR", "DB004", "WB_DB004"};
// The table's mark for a value it does not give.
constexpr std::string_view kNotGiven = "N_A";

// A station name in readable case: "CHICAGO/O'HARE ARPT" -> "Chicago/O'Hare
// Arpt". Each word starts upper case; after an apostrophe only when it
// follows a one-letter prefix (O'Hare, but St. John's).
std::string ReadableCase(std::string_view name) {
  std::string out(name);
  bool wordStart = true;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (std::isalpha(c)) {
      out[i] = static_cast<char>(wordStart ? std::toupper(c) : std::tolower(c));
      wordStart = false;
    } else if (c == '\'') {
      wordStart = i == 1 || (i >= 2 && !std::isalpha(static_cast<unsigned char>(out[i - 2])));
    } else {
      wordStart = !std::isdigit(c) && c < 0x80;
    }
  }
  return out;
}

// The stations with every design value given, in the table's order; a
// station lacking one is left out (the table marks it N_A), while a value
// that is there but no number fails the build.
std::vector<Station> ReadAnnualTable(const fs::path& file) {
  CsvFile csv(file);
  std::vector<std::string> fields;
  std::optional<Header> header;
  while (!header && csv.Next(fields))
    if (!fields.empty() && fields[0] == "Region" && std::find(fields.begin(), fields.end(), "DB004") != fields.end())
      header.emplace(fields, csv);
  if (!header) throw std::runtime_error(file.string() + ": no header line with the column codes (Region ... DB004)");
  const Header& h = *header;
  std::vector<Station> stations;
  while (csv.Next(fields)) {
    try {
      auto value = [&](std::string_view column) -> const std::string& {
        const std::size_t at = h[column];
        if (at >= fields.size()) throw std::runtime_error("no value for " + std::string(column));
        return fields[at];
      };
      if (std::any_of(std::begin(kNeededColumns), std::end(kNeededColumns),
                      [&](const char* column) { return value(column) == kNotGiven; }))
        continue;
      auto number = [&](std::string_view column) { return ParseNumber<double>(value(column)); };
      Station s;
      s.line = csv.Line();
      s.country = value("Country");
      s.province = value("ProvState");
      s.name = ReadableCase(value("Station"));
      s.wmo = value("WMO#");
      if (s.name.empty() || s.wmo.empty()) throw std::runtime_error("a station needs a name and a WMO number");
      s.latitude = number("Lat");
      s.longitude = -number("Long");
      s.elevation = std::round(number("Elev") * 3.28084);
      s.summerDB = Round1(Fahrenheit(number("DB004")));
      s.summerWB = Round1(Fahrenheit(number("WB_DB004")));
      s.dailyRange = Round1(number("DBR") * 1.8);
      s.winterDB = Round1(Fahrenheit(number("DB996")));
      s.winterWB = Round1(QMV42WOL::SaturatedDesignWetBulb(static_cast<float>(s.winterDB)));
      s.tzMeridian = -15 * number("TZ");
      stations.push_back(std::move(s));
    } catch (const std::exception& e) {
      throw std::runtime_error(csv.Where() + e.what());
    }
  }
  return stations;
}

// The monthly design conditions of the stations that have them, by WMO
// number: the 0.4 % dry-bulb with its coincident wet-bulb, and the same less
// the month's mean daily dry-bulb and wet-bulb ranges.
std::map<std::string, Profiles> ReadMonthlyTable(const fs::path& file) {
  CsvFile csv(file);
  std::vector<std::string> fields;
  if (!csv.Next(fields)) throw std::runtime_error(file.string() + ": empty");
  const Header h(fields, csv);
  std::map<std::string, Profiles> profiles;
  std::map<std::string, std::set<int>> monthsSeen;
  while (csv.Next(fields)) {
    try {
      auto number = [&](std::string_view column) {
        const std::size_t at = h[column];
        if (at >= fields.size()) throw std::runtime_error("no value for " + std::string(column));
        return ParseNumber<double>(fields[at]);
      };
      const std::string wmo = fields.at(h["wmo"]);
      const int month = ParseNumber<int>(fields.at(h["month"]));
      if (month < 1 || month > 12) throw std::runtime_error("month " + std::to_string(month) + " is not 1 to 12");
      if (!monthsSeen[wmo].insert(month).second)
        throw std::runtime_error("station " + wmo + " has month " + std::to_string(month) + " twice");
      const double maxDB = number("db_04_F"), maxWB = number("mcwb_04_F");
      profiles[wmo][month - 1] = {maxDB, Round1(maxDB - number("db_range_F")), maxWB,
                                  Round1(maxWB - number("wb_range_F"))};
    } catch (const std::exception& e) {
      throw std::runtime_error(csv.Where() + e.what());
    }
  }
  for (const auto& [wmo, months] : monthsSeen)
    if (months.size() != 12)
      throw std::runtime_error(file.string() + ": station " + wmo + " has " + std::to_string(months.size()) +
                               " months; expected 12");
  return profiles;
}

// Names for codes the iso-codes package lacks: code, name, why.
std::map<std::string, std::string> ReadNameSupplement(const fs::path& file) {
  CsvFile csv(file);
  std::vector<std::string> fields;
  if (!csv.Next(fields) || fields.size() < 2 || fields[0] != "code" || fields[1] != "name")
    throw std::runtime_error(file.string() + ": the header must start code,name");
  std::map<std::string, std::string> names;
  while (csv.Next(fields)) {
    if (fields.size() < 2 || fields[0].empty() || fields[1].empty())
      throw std::runtime_error(csv.Where() + "a code and a name are needed");
    names[fields[0]] = fields[1];
  }
  return names;
}

// --- Design months --------------------------------------------------------------

// A station whose design months the weather library cannot build: at the
// coldest sites of the table the monthly wet-bulb correction asks for air
// drier than dry air, so no engineer could use the site either.
struct UnderivableMonths : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The twelve design days the weather library builds from the annual values
// with the temperature-correction file, as it does for a site typed by hand.
Profiles DeriveProfiles(const Station& s, const fs::path& tempCorrFile) {
  QMV42WOL::CWeather weather;
  std::optional<std::string> failure;
  const vb::Connection watch = weather.OnError.Connect(
      [&](const vb::ErrorInfo& error, std::string_view, std::string_view, std::string_view procedure) {
        if (!failure) failure = std::string(procedure) + ": " + error.Description;
      });
  weather.SetDesLatitude(static_cast<float>(s.latitude));
  weather.SetDesElevation(static_cast<float>(s.elevation));
  weather.SetSummerDB(static_cast<float>(s.summerDB));
  weather.SetSummerWB(static_cast<float>(s.summerWB));
  weather.SetDailyRange(static_cast<float>(s.dailyRange));
  weather.SetWinterDB(static_cast<float>(s.winterDB));
  float pressure = 0;
  QMV42WOL::Psychro().PressFromAltitude(weather.DesElevation(), pressure);
  weather.SetDesBaromPress(pressure);
  weather.SetTempCorrFileName(tempCorrFile);
  weather.CalcDesignTempsB();
  if (failure) throw UnderivableMonths(*failure);
  Profiles months;
  for (int16_t m = 1; m <= 12; ++m)
    months[m - 1] = {Round1(weather.MaximumDB(m)), Round1(weather.MinimumDB(m)), Round1(weather.MaximumWB(m)),
                     Round1(weather.MinimumWB(m))};
  return months;
}

// --- Writing ------------------------------------------------------------------------

class Inserter {
 public:
  Inserter(const SqliteFile& db, const std::string& sql) : db_(db), statement_(db, sql) {}

  template <class... Values>
  void Row(const Values&... values) {
    sqlite3_stmt* s = statement_.get();
    int position = 0;
    (Bind(s, ++position, values), ...);
    const int result = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_.get()));
  }

 private:
  static void Bind(sqlite3_stmt* s, int position, int value) { sqlite3_bind_int(s, position, value); }
  static void Bind(sqlite3_stmt* s, int position, double value) { sqlite3_bind_double(s, position, value); }
  static void Bind(sqlite3_stmt* s, int position, const std::string& value) {
    sqlite3_bind_text(s, position, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  static void Bind(sqlite3_stmt* s, int position, const char* value) { sqlite3_bind_text(s, position, value, -1, SQLITE_TRANSIENT); }

  const SqliteFile& db_;
  SqliteStatement statement_;
};

class Names {
 public:
  Names(IsoNames iso, std::map<std::string, std::string> supplement)
      : iso_(std::move(iso)), supplement_(std::move(supplement)) {}

  // The country's name: the supplement first, then the package.
  const std::string& Region(const std::string& country) const {
    if (const auto s = supplement_.find(country); s != supplement_.end()) return s->second;
    if (const auto c = iso_.countries.find(country); c != iso_.countries.end()) return c->second;
    throw std::runtime_error("no name for the country code \"" + country + "\"");
  }

  // The state or province; the country again where the table gives none.
  const std::string& Location(const std::string& country, const std::string& province) const {
    if (province.empty()) return Region(country);
    const auto alpha2 = iso_.alpha2.find(country);
    const std::string code = (alpha2 != iso_.alpha2.end() ? alpha2->second : country) + "-" + province;
    if (const auto s = supplement_.find(code); s != supplement_.end()) return s->second;
    if (const auto p = iso_.subdivisions.find(code); p != iso_.subdivisions.end()) return p->second;
    throw std::runtime_error("no name for the state or province code \"" + code + "\"");
  }

 private:
  IsoNames iso_;
  std::map<std::string, std::string> supplement_;
};

void WriteDatabase(const SqliteFile& db, const std::vector<Station>& stations,
                   const std::map<std::string, Profiles>& monthly, const Names& names, const fs::path& tempCorrFile) {
  Inserter source(db, "INSERT INTO Data_Sources (ID, Description) VALUES (?, ?)");
  for (const auto& [id, description] : kSources) source.Row(static_cast<int>(id), description);

  // Regions and locations in name order, so that IDs follow the lists.
  std::map<std::string, int> regionIds;
  std::map<std::pair<std::string, std::string>, int> locationIds;
  for (const Station& s : stations) {
    try {
      regionIds[names.Region(s.country)];
      locationIds[{names.Region(s.country), names.Location(s.country, s.province)}];
    } catch (const std::exception& e) {
      throw std::runtime_error("line " + std::to_string(s.line) + ", station " + s.wmo + " " + s.name + ": " + e.what());
    }
  }
  Inserter region(db, "INSERT INTO Regions (ID, Name) VALUES (?, ?)");
  int id = 0;
  for (auto& [name, regionId] : regionIds) region.Row(regionId = ++id, name);
  Inserter location(db, "INSERT INTO Locations (ID, Name, Region_ID) VALUES (?, ?, ?)");
  id = 0;
  for (auto& [key, locationId] : locationIds) location.Row(locationId = ++id, key.second, regionIds.at(key.first));

  Inserter city(db, "INSERT INTO CITIES (ID, Name, Location_ID, WMO) VALUES (?, ?, ?, ?)");
  Inserter params(db,
                  "INSERT INTO City_params (City_ID, Latitude, Longitude, Elevation, Summer_Design_DB,"
                  " Summer_Coinc_WB, Summer_Daily_Range, Winter_Design_DB, Winter_Coinc_WB, Atmospheric_Clearness,"
                  " Time_Zone_Meridian, Avg_Ground_Reflectivity, Soil_Conductivity, Source_ID)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  Inserter profile(db,
                   "INSERT INTO Design_profiles (City_ID, Month, MaxCoolingDB, MinCoolingDB, MaxCoolingWB,"
                   " MinCoolingWB) VALUES (?, ?, ?, ?, ?, ?)");
  // Two stations of one name in one location (a town with two airports) are
  // told apart by their WMO numbers, so that the list shows which is which
  // and a name typed by the engineer finds one station.
  std::map<std::pair<int, std::string>, int> sameName;
  auto locationOf = [&](const Station& s) {
    return locationIds.at({names.Region(s.country), names.Location(s.country, s.province)});
  };
  for (const Station& s : stations) ++sameName[{locationOf(s), s.name}];

  std::set<std::string> monthlyUsed;
  id = 0;
  for (const Station& s : stations) {
    try {
      const auto own = monthly.find(s.wmo);
      const bool hasMonths = own != monthly.end();
      Profiles months;
      try {
        months = hasMonths ? own->second : DeriveProfiles(s, tempCorrFile);
      } catch (const UnderivableMonths&) {
        continue;
      }
      if (hasMonths) monthlyUsed.insert(s.wmo);
      const int location = locationOf(s);
      const bool shared = sameName.at({location, s.name}) > 1;
      city.Row(++id, shared ? s.name + " (WMO " + s.wmo + ")" : s.name, location, s.wmo);
      params.Row(id, s.latitude, s.longitude, s.elevation, s.summerDB, s.summerWB, s.dailyRange, s.winterDB,
                 s.winterWB, kAtmosphericClearness, s.tzMeridian, kGroundReflectivity, kSoilConductivity,
                 static_cast<int>(hasMonths ? kMonthlyDesignData : kDerivedMonths));
      for (int m = 1; m <= 12; ++m) {
        const Month& v = months[m - 1];
        profile.Row(id, m, v.maxDB, v.minDB, v.maxWB, v.minWB);
      }
    } catch (const std::exception& e) {
      throw std::runtime_error("line " + std::to_string(s.line) + ", station " + s.wmo + " " + s.name + ": " + e.what());
    }
  }
  for (const auto& [wmo, months] : monthly)
    if (!monthlyUsed.contains(wmo)) throw std::runtime_error("monthly data for station " + wmo + ", which is no city");
}

// Every city has its parameters and twelve design months.
void CheckCitiesWhole(const SqliteFile& db) {
  SqliteStatement bad(db,
                      "SELECT c.WMO, c.Name, (SELECT COUNT(*) FROM Design_profiles p WHERE p.City_ID = c.ID),"
                      " (SELECT COUNT(*) FROM City_params q WHERE q.City_ID = c.ID) FROM CITIES c"
                      " WHERE (SELECT COUNT(*) FROM Design_profiles p WHERE p.City_ID = c.ID) <> 12"
                      " OR NOT EXISTS (SELECT 1 FROM City_params q WHERE q.City_ID = c.ID)");
  if (sqlite3_step(bad.get()) != SQLITE_ROW) return;
  auto text = [&](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(bad.get(), column))); };
  throw std::runtime_error("station " + text(0) + " " + text(1) + ": " + text(2) + " design months and " + text(3) +
                           " parameter rows; expected 12 and 1");
}

}  // namespace

void BuildCityWeather(const CityWeatherSources& sources, const fs::path& database) {
  const Names names(ReadIsoNames(sources.isoCodesFolder),
                    ReadNameSupplement(sources.dataFolder / "region-names.csv"));
  const std::vector<Station> stations = ReadAnnualTable(sources.dataFolder / "ashrae-2013-yearly.csv");
  const std::map<std::string, Profiles> monthly = ReadMonthlyTable(sources.dataFolder / "monthly.csv");
  SqliteFile db(database);
  db.Execute("PRAGMA foreign_keys = ON");
  db.Execute("BEGIN");
  db.Execute(kSchema);
  WriteDatabase(db, stations, monthly, names, sources.tempCorrFile);
  CheckCitiesWhole(db);
  db.Execute("COMMIT");
}

}  // namespace zelkor::tools

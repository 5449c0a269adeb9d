#include "CityWeather.h"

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
#include "QMV42WOL/WeatherLimits.h"
#include "QMV42WOL/WeatherRecords.h"
#include "SiteClock.h"
#include "vb/CodePage.h"
#include "vb/Convert.h"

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
  DST_First_Month INTEGER,
  DST_First_Day INTEGER,
  DST_Last_Month INTEGER,
  DST_Last_Day INTEGER,
  Clock_Note INTEGER,
  CONSTRAINT "daylight saving time has a first and a last day or neither" CHECK (
    (DST_First_Month IS NULL) = (DST_First_Day IS NULL) AND (DST_First_Day IS NULL) = (DST_Last_Month IS NULL)
    AND (DST_Last_Month IS NULL) = (DST_Last_Day IS NULL)),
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
  double utcHours = 0;    // the table's
  std::string zoneCode;   // the table's code of the time zone (NAE, EUW, AUE ...)
  int hottestMonth = 0;   // 1..12
  int coldestMonth = 0;   // 1..12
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
constexpr const char* kNeededColumns[] = {"Country", "ProvState", "Station",      "WMO#",        "Lat",
                                          "Long",    "Elev",      "TZ",           "DB996",       "DBR",
                                          "DB004",   "WB_DB004",  "HottestMonth", "ColdestMonth"};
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

int CalendarMonth(const std::string& text, const std::string& what) {
  const int month = ParseNumber<int>(text);
  if (month < 1 || month > 12) throw std::runtime_error(what + " month " + std::to_string(month) + " is not 1 to 12");
  return month;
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
      s.utcHours = number("TZ");
      s.zoneCode = value("TZCode");
      s.hottestMonth = CalendarMonth(value("HottestMonth"), "hottest");
      s.coldestMonth = CalendarMonth(value("ColdestMonth"), "coldest");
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

// A table of names by a key (the header starts with the two column names;
// more columns, such as a reason, may follow).
std::map<std::string, std::string> ReadNamePairs(const fs::path& file, const std::string& key,
                                                 const std::string& name) {
  CsvFile csv(file);
  std::vector<std::string> fields;
  if (!csv.Next(fields) || fields.size() < 2 || fields[0] != key || fields[1] != name)
    throw std::runtime_error(file.string() + ": the header must start " + key + "," + name);
  std::map<std::string, std::string> names;
  while (csv.Next(fields)) {
    if (fields.size() < 2 || fields[0].empty() || fields[1].empty())
      throw std::runtime_error(csv.Where() + "a " + key + " and a " + name + " are needed");
    names[fields[0]] = fields[1];
  }
  return names;
}

// --- Design months --------------------------------------------------------------

// A station without monthly data takes its twelve design days from the
// temperature-correction file, built as the weather library builds those of
// a site typed by hand. The file's year is that of a mid-latitude site,
// coolest in January and warmest in July or August, and its lowest row
// serves a summer-winter design difference of 50 °F; a station's own year
// follows its climate in three ways:
// - one whose difference is below the lowest row swings by that row's
//   departures scaled down to its own difference, not by the whole row;
// - the year is turned so that its warmest month falls in the station's
//   hottest month; where that leaves the coolest month more than a month
//   from the station's coldest (a monsoon or tropical site), the year's rise
//   and fall are stretched instead, from the coldest month to the hottest
//   and back;
// - no day swings below the station's heating design dry-bulb.

constexpr double kLowestRowDifference = QMV42WOL::AnnualRangeOfRecord(1);

// The file's month (from 0, fractional between two) that serves each month
// of the station's year.
using FileMonths = std::array<double, 12>;

// The file's year for the station, by the file's own months.
QMV42WOL::MonthlyCorrections StationCorrections(const QMV42WOL::TempCorrTable& table, float summerDB, float winterDB) {
  QMV42WOL::MonthlyCorrections c = QMV42WOL::InterpolateCorrections(table, summerDB, winterDB);
  const double difference = static_cast<double>(summerDB) - winterDB;
  if (difference < kLowestRowDifference) {
    const double scale = std::max(difference, 0.0) / kLowestRowDifference;
    for (int m = 1; m <= 12; ++m) {
      c.DryBulb[m] *= scale;
      c.WetBulb[m] *= scale;
    }
  }
  return c;
}

// A correction between two of the file's months, interpolated linearly.
double CorrectionAt(const vb::Array<double, 1, 12>& corrections, double fileMonth) {
  const int lower = static_cast<int>(std::floor(fileMonth));
  const double t = fileMonth - lower;
  const double below = corrections[lower % 12 + 1];
  return t == 0 ? below : (1 - t) * below + t * corrections[(lower + 1) % 12 + 1];
}

// The file's year laid on the calendar as the weather library lays it (six
// months on south of the equator), then turned so that its warmest month,
// the first of equally warm ones, is the station's hottest.
FileMonths TurnedToHottestMonth(const QMV42WOL::MonthlyCorrections& c, const Station& s) {
  const auto summerDB = static_cast<float>(s.summerDB);
  const auto fileMonth = [&](int month) { return QMV42WOL::CorrectionMonth(month + 1, s.latitude) - 1; };
  int peak = 0;
  double peakDB = 0;
  for (int m = 0; m < 12; ++m) {
    const double maxDB = Round1(static_cast<float>(summerDB + c.DryBulb[fileMonth(m) + 1]));
    if (m == 0 || maxDB > peakDB) {
      peak = m;
      peakDB = maxDB;
    }
  }
  FileMonths served;
  for (int m = 0; m < 12; ++m) served[m] = fileMonth((m - (s.hottestMonth - 1) + peak + 12) % 12);
  return served;
}

// The file's year stretched over the station's: its coolest month serves the
// coldest month, its warmest (as turned) the hottest, and the months between
// take the file's months between in proportion, on the way up and down.
FileMonths StretchedFromColdestToHottest(const QMV42WOL::MonthlyCorrections& c, const FileMonths& turned,
                                         const Station& s) {
  int coolest = 0;  // the first of equally cool months
  for (int m = 1; m < 12; ++m)
    if (c.DryBulb[m + 1] < c.DryBulb[coolest + 1]) coolest = m;
  const double warmest = turned[s.hottestMonth - 1];
  const double rise = std::fmod(warmest - coolest + 12, 12), fall = 12 - rise;
  const int up = (s.hottestMonth - s.coldestMonth + 12) % 12;
  if (up == 0) return turned;
  FileMonths served;
  for (int m = 0; m < 12; ++m) {
    const int k = (m - (s.coldestMonth - 1) + 12) % 12;
    const double at = k <= up ? coolest + rise * k / up : warmest + fall * (k - up) / (12 - up);
    served[m] = std::fmod(at, 12);
  }
  return served;
}

// Why a derived year has not its station's shape: the hottest month the
// warmest, the coolest within a month of the coldest, the months rising
// between them and falling back without a step the other way.
std::optional<std::string> ShapeFault(const Profiles& months, const Station& s) {
  const auto maxDB = [&](int m) { return months[((m % 12) + 12) % 12].maxDB; };
  const int hottest = s.hottestMonth - 1;
  int coolest = s.coldestMonth - 1;
  for (const int beside : {coolest - 1, coolest + 1})
    if (maxDB(beside) < maxDB(coolest)) coolest = beside;
  for (int m = 0; m < 12; ++m) {
    if (maxDB(m) > maxDB(hottest))
      return "month " + std::to_string(m + 1) + " is warmer than the hottest month " + std::to_string(hottest + 1);
    if (maxDB(m) < maxDB(coolest))
      return "month " + std::to_string(m + 1) + " is cooler than the months about the coldest month " +
             std::to_string(s.coldestMonth);
  }
  for (int m = coolest; m % 12 != hottest; ++m)
    if (maxDB(m + 1) < maxDB(m)) return "the months do not rise steadily to the hottest month";
  for (int m = hottest; (m - coolest) % 12 != 0; ++m)
    if (maxDB(m + 1) > maxDB(m)) return "the months do not fall steadily to the coldest month";
  return std::nullopt;
}

// Why a station's months are no design air of its own: a day swinging below
// the heating design, or a wet-bulb above its dry-bulb.
std::optional<std::string> AirFault(const Profiles& months, const Station& s) {
  for (int m = 0; m < 12; ++m) {
    const Month& v = months[m];
    if (v.minDB < s.winterDB) return "month " + std::to_string(m + 1) + " swings below the heating design dry-bulb";
    if (v.maxWB > v.maxDB || v.minWB > v.minDB)
      return "month " + std::to_string(m + 1) + " has a wet-bulb above its dry-bulb";
  }
  return std::nullopt;
}

class DesignYears {
 public:
  explicit DesignYears(const fs::path& tempCorrFile) : table_(QMV42WOL::ReadTempCorrFile(tempCorrFile)) {}

  // A station whose months the weather library cannot build fails the
  // build: the engineer who chose it could not use it either.
  Profiles Derive(const Station& s) const {
    try {
      return Derived(s);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("the weather library cannot build its design months: ") + e.what());
    }
  }

 private:
  Profiles Derived(const Station& s) const {
    const QMV42WOL::MonthlyCorrections c =
        StationCorrections(table_, static_cast<float>(s.summerDB), static_cast<float>(s.winterDB));
    float pressure = 0;
    QMV42WOL::Psychro().PressFromAltitude(static_cast<float>(s.elevation), pressure);
    const QMV42WOL::DesignAir air(pressure);
    const auto build = [&](const FileMonths& served) {
      Profiles months;
      for (int m = 0; m < 12; ++m) months[m] = BuildMonth(air, c, served[m], s);
      return months;
    };
    const FileMonths turned = TurnedToHottestMonth(c, s);
    const Profiles months = build(turned);
    if (!ShapeFault(months, s)) return months;
    return build(StretchedFromColdestToHottest(c, turned, s));
  }

  static Month BuildMonth(const QMV42WOL::DesignAir& air, const QMV42WOL::MonthlyCorrections& c, double fileMonth,
                          const Station& s) {
    const auto summerDB = static_cast<float>(s.summerDB), summerWB = static_cast<float>(s.summerWB);
    const auto maxDB = static_cast<float>(summerDB + CorrectionAt(c.DryBulb, fileMonth));
    // A wet-bulb cannot exceed its dry-bulb.
    const auto maxWB = std::min(maxDB, static_cast<float>(summerWB + CorrectionAt(c.WetBulb, fileMonth)));
    // A day that would swing below the heating design stops at it: a
    // cooling design month is never colder than the heating design.
    double range = static_cast<float>(s.dailyRange);
    if (Round1(maxDB - range) < s.winterDB) range = std::max(0.0, maxDB - s.winterDB);
    QMV42WOL::WeatherDay day;
    const QMV42WOL::DesignDayExtremes e = QMV42WOL::BuildCorrectedDay(air, maxDB, maxWB, range, day);
    return {Round1(e.maxDB), Round1(e.minDB), Round1(e.maxWB), Round1(e.minWB)};
  }

  QMV42WOL::TempCorrTable table_;
};

// --- Names a project stores -------------------------------------------------------

// Words the station names spell out, with the short forms that let a name
// fit the characters a project stores.
constexpr std::pair<std::string_view, std::string_view> kShortWords[] = {
    {"International", "Intl"}, {"Internacional", "Intl"}, {"Intercontinental", "Intcntl"},
    {"Int'l", "Intl"},         {"Int'", "Intl"},          {"Airport", "Arpt"},
    {"Aeroporto", "Aero"},     {"Aeropuerto", "Aero"},    {"Airfield", "Afld"},
    {"Regional", "Rgnl"},      {"Municipal", "Muni"},     {"Metropolitan", "Metro"},
    {"Executive", "Exec"},     {"County", "Co"},          {"Field", "Fld"},
    {"National", "Natl"},      {"Mountain", "Mtn"},       {"Island", "Isl"},
    {"Station", "Stn"},        {"Observatory", "Obs"},    {"Research", "Res"},
    {"Scientific", "Sci"},     {"Climate", "Clim"},       {"University", "Univ"},
    {"Centre", "Ctr"},         {"Harbour", "Hbr"},        {"Point", "Pt"},
    {"Pointe", "Pte"},         {"Central", "Ctrl"},
};

bool IsWordCharacter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c & 0x80; }

std::string WithShortWords(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    std::size_t end = i;
    while (end < name.size() && IsWordCharacter(name[end])) ++end;
    if (end == i) {
      out += name[i++];
      continue;
    }
    const std::string_view word = name.substr(i, end - i);
    const auto known = std::find_if(std::begin(kShortWords), std::end(kShortWords),
                                    [&](const auto& entry) { return entry.first == word; });
    out += known == std::end(kShortWords) ? word : known->second;
    i = end;
  }
  return out;
}

std::string TrimEnd(std::string text) {
  while (!text.empty() && std::string_view(" -/(,").find(text.back()) != std::string_view::npos) text.pop_back();
  return text;
}

// "Ilulissat (Jakobshavn)" -> "Ilulissat Jakobshavn".
std::string WithoutParentheses(std::string_view name) {
  std::string out;
  for (const char c : name)
    if (c != '(' && c != ')' && !(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
  return out;
}

// "Jeddah (King Abdul Aziz Intl)" -> "Jeddah".
std::string WithoutTrailingRemark(const std::string& name) {
  const std::size_t open = name.rfind(" (");
  if (open == std::string::npos || name.back() != ')') return name;
  return name.substr(0, open);
}

// A name cut at the width; a word cut there ends in a full stop, as an
// abbreviation does, not in half a word.
std::string AbbreviatedToWidth(const std::string& name, std::size_t width) {
  std::string cut = name;
  const auto popCharacter = [&] {
    while (!cut.empty() && (cut.back() & 0xC0) == 0x80) cut.pop_back();
    if (!cut.empty()) cut.pop_back();
  };
  while (QMV42WOL::SiteNameLength(cut) > width) popCharacter();
  const char next = name[cut.size()];  // a full stop after a word marks it cut already
  if (cut.empty() || !IsWordCharacter(cut.back()) || !(IsWordCharacter(next) || next == '.')) return TrimEnd(cut);
  popCharacter();
  return cut + '.';
}

// Whole words dropped from the end while the name keeps at least half the
// width; else cut at the width.
std::string CutToWidth(std::string name, std::size_t width) {
  while (QMV42WOL::SiteNameLength(name) > width) {
    const std::size_t cut = name.find_last_of(" -/");
    if (cut == std::string::npos || cut < width / 2) return AbbreviatedToWidth(name, width);
    name = TrimEnd(name.substr(0, cut));
  }
  return name;
}

// A readable short form of a station name within `width` characters: short
// words first, then the parentheses, then a trailing remark, then trailing
// words; each step only while the name is still too long.
std::string FitName(const std::string& name, std::size_t width) {
  const auto fits = [&](const std::string& candidate) {
    return !candidate.empty() && QMV42WOL::SiteNameLength(candidate) <= width;
  };
  if (fits(name)) return name;
  const std::string shortWords = WithShortWords(name);
  if (fits(shortWords)) return shortWords;
  const std::string unbracketed = WithoutParentheses(shortWords);
  if (fits(unbracketed)) return unbracketed;
  const std::string unremarked = WithoutTrailingRemark(shortWords);
  if (fits(unremarked)) return unremarked;
  return CutToWidth(unbracketed, width);
}

// A name as the database compares it (its NOCASE collation folds ASCII only).
std::string FoldedCase(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// --- Words the table cut -----------------------------------------------------------

// The table's sources cut station names at 19, 20 or 29 characters
// ("KUWAIT INTERNATIONA", "SEVENSTONES LIGHTSHI", "MONTREAL/PIERRE ELLIOTT
// TRUDE"). Such a name may fit a project, where its half word would read as
// a misspelt whole one, so the last word of a name that long is taken whole
// only where it is a word the table has whole elsewhere or one stations are
// named by, or where the name ends on a mark after it (a parenthesis, a full
// stop, a number).
constexpr std::size_t kCutWidths[] = {19, 20, 29};

bool MayBeCut(const std::string& name) {
  return std::ranges::find(kCutWidths, QMV42WOL::SiteNameLength(name)) != std::end(kCutWidths);
}

// Words stations are named by, which a cut word is completed to where it
// begins one of them (then shortened like any other).
constexpr std::string_view kStationWords[] = {
    "International", "Intercontinental", "Internacional", "Airport",  "Aeroporto",    "Aeropuerto",
    "Aerodrome",     "Airfield",         "Municipal",     "Regional", "Metropolitan", "Lighthouse",
    "Lightship",     "Observatory",      "University",    "Research", "Station",      "Office",
    "Composite",     "Racecourse",       "Executive",     "Terminal", "Flughafen",    "Industrial",
    "Scientific",    "Forestry",         "County",        "Field",    "Buoy",
};
// Fewer letters than this complete no word: "Ai" might be anything.
constexpr std::size_t kShortestWordStart = 3;

// Every word the table has whole: each word of a name of a length no source
// cuts at, and each but the last of one it may have cut; the words stations
// are named by and their short forms; folded to lower case.
std::set<std::string> WordsSeenWhole(const std::vector<Station>& stations) {
  std::set<std::string> words;
  for (const Station& s : stations) {
    const std::string name = FoldedCase(s.name);
    const bool mayBeCut = MayBeCut(name);
    for (std::size_t i = 0; i < name.size();) {
      std::size_t end = i;
      while (end < name.size() && IsWordCharacter(name[end])) ++end;
      if (end == i) {
        ++i;
        continue;
      }
      if (!mayBeCut || end < name.size()) words.insert(name.substr(i, end - i));
      i = end;
    }
  }
  for (const std::string_view word : kStationWords) words.insert(FoldedCase(std::string(word)));
  for (const auto& [word, shortWord] : kShortWords) {
    words.insert(FoldedCase(std::string(word)));
    words.insert(FoldedCase(std::string(shortWord)));
  }
  return words;
}

std::optional<std::string_view> StationWordBegunBy(std::string_view start) {
  if (start.size() < kShortestWordStart) return std::nullopt;
  const std::string folded = FoldedCase(std::string(start));
  for (const std::string_view word : kStationWords)
    if (word.size() > start.size() && FoldedCase(std::string(word.substr(0, start.size()))) == folded) return word;
  return std::nullopt;
}

// "Ilulissat (Jakobs" -> "Ilulissat (Jakobs)".
std::string WithParenthesisClosed(std::string name) {
  if (std::count(name.begin(), name.end(), '(') > std::count(name.begin(), name.end(), ')')) name += ')';
  return name;
}

// A name whose last word the table may have cut, with that word whole,
// completed, or marked as shortened, as an abbreviation is:
// "Kuwait Internationa" -> "Kuwait International", "Singapore/Paya Leba" ->
// "Singapore/Paya Leba.".
std::string WithoutCutWord(const std::string& name, const std::set<std::string>& wholeWords) {
  if (!MayBeCut(name) || !IsWordCharacter(name.back())) return name;
  std::size_t start = name.size();
  while (start > 0 && IsWordCharacter(name[start - 1])) --start;
  const std::string_view word = std::string_view(name).substr(start);
  // A single letter is the start of a word as often as an initial.
  if (word.size() > 1 && wholeWords.contains(FoldedCase(std::string(word)))) return name;
  if (const auto completed = StationWordBegunBy(word))
    return WithParenthesisClosed(name.substr(0, start) + std::string(*completed));
  return WithParenthesisClosed(name + '.');
}

void CompleteCutNames(std::vector<Station>& stations) {
  const std::set<std::string> wholeWords = WordsSeenWhole(stations);
  for (Station& s : stations) s.name = WithoutCutWord(s.name, wholeWords);
}

// Fails on a name the weather form would not save, or that the project's
// code page cannot hold as it is.
void RequireStorable(const std::string& name, std::string_view what) {
  if (vb::Trim(name).empty()) throw std::runtime_error(std::string(what) + " without a name");
  if (QMV42WOL::SiteNameLength(name) > QMV42WOL::kSiteNameLength)
    throw std::runtime_error(std::string(what) + " \"" + name + "\" is longer than the " +
                             std::to_string(QMV42WOL::kSiteNameLength) + " characters a project stores");
  if (vb::Cp1252ToUtf8(vb::Utf8ToCp1252(name)) != name)
    throw std::runtime_error(std::string(what) + " \"" + name + "\" has a character the project's code page lacks");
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
  static void Bind(sqlite3_stmt* s, int position, std::optional<int> value) {
    if (value)
      sqlite3_bind_int(s, position, *value);
    else
      sqlite3_bind_null(s, position);
  }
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
  Names(IsoNames iso, std::map<std::string, std::string> supplement, std::map<std::string, std::string> shortNames)
      : iso_(std::move(iso)), supplement_(std::move(supplement)), shortNames_(std::move(shortNames)) {}

  // The country's name: the supplement first, then the package.
  const std::string& Region(const std::string& country) const {
    if (const auto s = supplement_.find(country); s != supplement_.end()) return s->second;
    if (const auto c = iso_.countries.find(country); c != iso_.countries.end()) return c->second;
    throw std::runtime_error("no name for the country code \"" + country + "\"");
  }

  // The country's alpha-2 code, empty for a code the package lacks.
  std::string Alpha2(const std::string& country) const {
    const auto found = iso_.alpha2.find(country);
    return found != iso_.alpha2.end() ? found->second : std::string();
  }

  // The state or province; the country again where the table gives none.
  // A name longer than a project stores takes its short form.
  const std::string& Location(const std::string& country, const std::string& province) const {
    const std::string& name = FullLocation(country, province);
    const auto shortName = shortNames_.find(name);
    return shortName != shortNames_.end() ? shortName->second : name;
  }

 private:
  const std::string& FullLocation(const std::string& country, const std::string& province) const {
    if (province.empty()) return Region(country);
    const auto alpha2 = iso_.alpha2.find(country);
    const std::string code = (alpha2 != iso_.alpha2.end() ? alpha2->second : country) + "-" + province;
    if (const auto s = supplement_.find(code); s != supplement_.end()) return s->second;
    if (const auto p = iso_.subdivisions.find(code); p != iso_.subdivisions.end()) return p->second;
    throw std::runtime_error("no name for the state or province code \"" + code + "\"");
  }

  IsoNames iso_;
  std::map<std::string, std::string> supplement_;
  std::map<std::string, std::string> shortNames_;
};

// A day of daylight saving time as its two columns hold it; Null for none.
std::optional<int> MonthOf(const std::optional<SavingDay>& day) {
  return day ? std::optional(day->month) : std::nullopt;
}
std::optional<int> DayOf(const std::optional<SavingDay>& day) { return day ? std::optional(day->day) : std::nullopt; }
std::optional<int> NoteOf(const std::optional<ClockNote>& note) {
  return note ? std::optional(static_cast<int>(*note)) : std::nullopt;
}

// Fails on a station the weather limits do not hold: the weather form
// would show it picked and never store it.
void RequireWithinWeatherLimits(const Station& s) {
  QMV42WOL::DesParmsStruct site;
  site.DesLatitude = static_cast<float>(s.latitude);
  site.DesLongitude = static_cast<float>(s.longitude);
  site.DesElevation = static_cast<float>(s.elevation);
  site.SummerDB = static_cast<float>(s.summerDB);
  site.SummerWB = static_cast<float>(s.summerWB);
  site.DailyRange = static_cast<float>(s.dailyRange);
  site.WinterDB = static_cast<float>(s.winterDB);
  site.WinterWB = static_cast<float>(s.winterWB);
  site.AtmosClear = static_cast<float>(kAtmosphericClearness);
  if (const std::optional<std::string> outside = QMV42WOL::SiteValueOutsideLimits(site))
    throw std::runtime_error("the site lies outside the weather limits: " + *outside);
}

void WriteDatabase(const SqliteFile& db, const std::vector<Station>& stations,
                   const std::map<std::string, Profiles>& monthly, const Names& names, const fs::path& tempCorrFile,
                   const SiteClockRules& clocks) {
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
  for (auto& [key, locationId] : locationIds) {
    RequireStorable(key.second, "location");
    location.Row(locationId = ++id, key.second, regionIds.at(key.first));
  }

  Inserter city(db, "INSERT INTO CITIES (ID, Name, Location_ID, WMO) VALUES (?, ?, ?, ?)");
  Inserter params(db,
                  "INSERT INTO City_params (City_ID, Latitude, Longitude, Elevation, Summer_Design_DB,"
                  " Summer_Coinc_WB, Summer_Daily_Range, Winter_Design_DB, Winter_Coinc_WB, Atmospheric_Clearness,"
                  " Time_Zone_Meridian, Avg_Ground_Reflectivity, Soil_Conductivity, Source_ID, DST_First_Month,"
                  " DST_First_Day, DST_Last_Month, DST_Last_Day, Clock_Note)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  Inserter profile(db,
                   "INSERT INTO Design_profiles (City_ID, Month, MaxCoolingDB, MinCoolingDB, MaxCoolingWB,"
                   " MinCoolingWB) VALUES (?, ?, ?, ?, ?, ?)");
  // Two stations of one name in one location (a town with two airports) are
  // told apart by their WMO numbers ("Tamanrasset #606800"), so that the list
  // shows which is which and a name typed by the engineer finds one station.
  std::map<std::pair<int, std::string>, int> sameName;
  auto locationOf = [&](const Station& s) {
    return locationIds.at({names.Region(s.country), names.Location(s.country, s.province)});
  };
  for (const Station& s : stations) ++sameName[{locationOf(s), s.name}];
  auto storedName = [&](const Station& s) {
    if (sameName.at({locationOf(s), s.name}) == 1) return FitName(s.name, QMV42WOL::kSiteNameLength);
    const std::string number = " #" + s.wmo;
    return FitName(s.name, QMV42WOL::kSiteNameLength - number.size()) + number;
  };
  // The names a location already has, without case as the form finds them,
  // with the station that has each.
  std::map<std::pair<int, std::string>, std::string> taken;

  const DesignYears years(tempCorrFile);
  // The cities whose design months break the rules of their climate, each
  // with the first rule it breaks; the build names how many.
  std::vector<std::string> againstClimate;
  std::set<std::string> monthlyUsed;
  id = 0;
  for (const Station& s : stations) {
    try {
      const auto own = monthly.find(s.wmo);
      const bool hasMonths = own != monthly.end();
      const Profiles months = hasMonths ? own->second : years.Derive(s);
      if (hasMonths) monthlyUsed.insert(s.wmo);
      std::optional<std::string> fault = AirFault(months, s);
      if (!fault && !hasMonths) fault = ShapeFault(months, s);
      if (fault) againstClimate.push_back("station " + s.wmo + " " + s.name + ": " + *fault);
      RequireWithinWeatherLimits(s);
      const int location = locationOf(s);
      const std::string name = storedName(s);
      RequireStorable(name, "station name");
      const auto [other, isNew] = taken.emplace(std::pair{location, FoldedCase(name)}, s.wmo);
      if (!isNew)
        throw std::runtime_error("station " + other->second + " of the location has the name \"" + name + "\" too");
      city.Row(++id, name, location, s.wmo);
      const SiteClock clock = clocks.For(
          {s.country, names.Alpha2(s.country), s.zoneCode, s.province, s.wmo, s.latitude, -s.longitude, s.utcHours});
      params.Row(id, s.latitude, s.longitude, s.elevation, s.summerDB, s.summerWB, s.dailyRange, s.winterDB, s.winterWB,
                 kAtmosphericClearness, -15 * clock.utcHours, kGroundReflectivity, kSoilConductivity,
                 static_cast<int>(hasMonths ? kMonthlyDesignData : kDerivedMonths), MonthOf(clock.first),
                 DayOf(clock.first), MonthOf(clock.last), DayOf(clock.last), NoteOf(clock.note));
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
  if (!againstClimate.empty())
    throw std::runtime_error(std::to_string(againstClimate.size()) +
                             " cities have design months against their own climate; the first, " +
                             againstClimate.front());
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
  // Names for codes the iso-codes package lacks, and short forms of the
  // locations whose names are longer than a project stores.
  const Names names(ReadIsoNames(sources.isoCodesFolder),
                    ReadNamePairs(sources.dataFolder / "region-names.csv", "code", "name"),
                    ReadNamePairs(sources.dataFolder / "location-short-names.csv", "name", "short"));
  std::vector<Station> stations = ReadAnnualTable(sources.dataFolder / "ashrae-2013-yearly.csv");
  CompleteCutNames(stations);
  const std::map<std::string, Profiles> monthly = ReadMonthlyTable(sources.dataFolder / "monthly.csv");
  const ZoneDatabase zones(sources.zoneInfoFolder);
  const SiteClockRules clocks(sources.dataFolder / "time-zones.csv", zones);
  SqliteFile db(database);
  db.Execute("PRAGMA foreign_keys = ON");
  db.Execute("BEGIN");
  db.Execute(kSchema);
  WriteDatabase(db, stations, monthly, names, sources.tempCorrFile, clocks);
  CheckCitiesWhole(db);
  db.Execute("COMMIT");
}

}  // namespace zelkor::tools

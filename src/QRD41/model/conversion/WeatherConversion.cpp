#include "QRD41/model/conversion/WeatherConversion.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/WeatherLimits.h"
#include "QRD41/model/conversion/RefusedItems.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/weather/DesignDays.h"
#include "QRD41/model/weather/basWeather.h"
#include "QRD41/model/weather/basWeatherReport.h"
#include "dao/DBEngine.h"
#include "dao/Errors.h"
#include "psychro/MoistAir.h"
#include "psychro/WinterWetBulb.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/NumberFormat.h"

namespace QRD41::conversion {
namespace {

constexpr int16_t kDesignWeather = 2;
constexpr int16_t kHeaderAndMonths = 48;
constexpr float kLongitudeOfACityNotFound = 75.0f;
constexpr int32_t kItemNotFound = 3265;
// "The site %1 keeps the clock of the city weather database: %2. ..."
constexpr int32_t kClockOfTheDatabase = 3391;
// "No clock is known for the site %1: it was set to %2, the time zone whose
// meridian lies nearest its longitude of %3, ..."
constexpr int32_t kClockOfTheNearestMeridian = 3395;
// The same for a site kept for its form: its design days are calculated on
// that clock once the form's marked values are corrected and saved.
constexpr int32_t kKeptClockOfTheDatabase = 6990, kKeptClockOfTheNearestMeridian = 6991;
// The old project's design conditions are the site's: its days are built
// from them, as from design values the engineer typed.
constexpr int32_t kConvertedDesignDays = kDesignTempsEdited | kSolarChanged | kHandEdited;

// The values of the old Project row the weather takes.
struct ProjectRow {
  std::string country, group, city;
  float latitude = 0, elevation = 0, summerDB = 0, summerWB = 0, dailyRange = 0, winterDB = 0, atmosClear = 0;
  int16_t startMonth = 0, endMonth = 0;
};

// The last row of the old Project table; nothing when it is empty.
std::optional<ProjectRow> ReadProjectRow(const jet::SourceDatabase& source) {
  const std::vector<jet::Column> columns = source.Columns("Project");
  const auto at = [&](const char* name) {
    const int index = jet::SourceDatabase::ColumnIndex(columns, name);
    if (index < 0) vb::Raise(kItemNotFound, std::string("The old Project table has no column ") + name + ".");
    return static_cast<size_t>(index);
  };
  const size_t country = at("Country"), group = at("Group"), city = at("City"), latitude = at("Latitude"),
               elevation = at("Elevation"), summerDB = at("summer_db"), summerWB = at("summer_wb"),
               dailyRange = at("daily_range"), winterDB = at("Winter_db"), atmosClear = at("atmos_clr"),
               startMonth = at("StartMonth"), endMonth = at("EndMonth");
  std::optional<ProjectRow> last;
  source.ReadRows("Project", [&](const jet::Row& r) {
    last = ProjectRow{r[country].AsString(),    r[group].AsString(),       r[city].AsString(),
                      r[latitude].AsSingle(),   r[elevation].AsSingle(),   r[summerDB].AsSingle(),
                      r[summerWB].AsSingle(),   r[dailyRange].AsSingle(),  r[winterDB].AsSingle(),
                      r[atmosClear].AsSingle(), r[startMonth].AsInteger(), r[endMonth].AsInteger()};
  });
  return last;
}

// The winter wet-bulb of a city the old lookup lacks: that of its winter
// design air at half saturation. A site above or below the standard
// atmosphere (kept for its form, its elevation to be corrected there) takes
// it at the nearest elevation the atmosphere has. At the site table's
// coldest dry-bulb, -80 °F, half-saturated air's wet-bulb lies a hundredth
// below it: it is held at the coldest the table takes.
float ConvertedWinterWetBulb(const ProjectRow& row) {
  const float elevation = std::clamp(row.elevation, static_cast<float>(psychro::kLowestAltitude),
                                     static_cast<float>(psychro::kHighestAltitude));
  float wetBulb = 0;
  if (!psychro::WinterWetBulb(row.winterDB, elevation, wetBulb)) {
    vb::Raise(vb::err::InvalidProcedureCall, "No winter wet-bulb temperature for a dry-bulb of " +
                                                 vb::PrintNumber(row.winterDB, 'g', 7) + " °F at an elevation of " +
                                                 vb::PrintNumber(row.elevation, 'g', 7) + " ft.");
  }
  const ElementStore::ValueRange within = QMV42WOL::WeatherLimits::WinterWetBulbWithin(row.winterDB, elevation);
  if (wetBulb < within.low && within.low <= within.high) wetBulb = static_cast<float>(within.low);
  return wetBulb;
}

// A station of the old city lookup: its location (the city weather
// database's) and its name there.
struct Station {
  int16_t locationID = 0;
  std::string name;
};

// Longitude, group and winter wet-bulb of the city in the old city lookup;
// names reach the query only as bound values. The station when the lookup
// has the city.
std::optional<Station> CompleteSite(QMV42WOL::CWeather& weather, const ProjectRow& row,
                                    const std::filesystem::path& lookup) {
  dao::Database db = dao::DefaultWorkspace().OpenDatabase(lookup, false, true);
  dao::Recordset found = db.OpenRecordset(
      "SELECT T.[group], G.GRP_NAME, T.name, T.Longitude, T.Winter_Coinc_WB, R.RGN_NAM, G.RGN1_NBR "
      "FROM TranslationProps T, GRP1 G, Region1 R WHERE G.RGN1_NBR = R.RGN_NBR AND T.[group] = G.GRP_NBR "
      "AND T.name = ? AND G.GRP_NAME = ? AND R.RGN_NAM = ?",
      {row.city, row.group, row.country});
  if (!found.Eof()) {
    weather.SetRegion(found.Fields("RGN1_NBR").AsLong());
    weather.SetDesStateName(found.Fields("GRP_NAME").AsString());
    weather.SetDesCityName(found.Fields("name").AsString());
    weather.SetDesLongitude(found.Fields("Longitude").AsSingle());
    weather.SetWinterWB(found.Fields("Winter_Coinc_WB").AsSingle());
    return Station{found.Fields("group").AsInteger(), found.Fields("name").AsString()};
  }
  dao::Recordset region = db.OpenRecordset("SELECT * FROM Region1 R WHERE RGN_NAM = ?", {row.country});
  if (region.Eof()) {
    vb::Raise(dao::err::NoCurrentRecord, "The country \"" + row.country +
                                             "\" of the old project is not in the city lookup \"" +
                                             lookup.filename().string() + "\".");
  }
  weather.SetRegion(region.Fields("RGN_NBR").AsLong());
  weather.SetDesStateName(row.group);
  weather.SetDesCityName(row.city);
  weather.SetDesLongitude(kLongitudeOfACityNotFound);
  weather.SetWinterWB(ConvertedWinterWetBulb(row));
  return std::nullopt;
}

// Closes the city weather database the weather step opened.
struct CityDatabaseOpen {
  ~CityDatabaseOpen() { basWeather::WeatherCloseCon(); }
};

// The clock the city weather database gives a station, and its note on what
// of the clock the site's one time zone cannot hold (0 for none).
struct StationClockRead {
  SiteClock clock;
  int32_t note = 0;
};

// The clock the city weather database gives the station: its time zone, and
// its daylight saving time where it keeps one (else the days stay `days`,
// turned off). Nothing when the database has no such station.
std::optional<StationClockRead> StationClock(const Station& station, const basWeather::SavingDays& days) {
  int16_t city = 0;
  basWeather::CityExists(station.locationID, station.name, city);
  std::optional<basWeather::CityClock> read;
  if (city == 0 || !basWeather::FetchCityClock(city, read) || !read) return std::nullopt;
  return StationClockRead{
      {-read->timeZoneMeridian / kDegreesPerHour, read->saving.has_value(), read->saving.value_or(days)}, read->note};
}

// The clock of the converted site: the city weather database's for the
// station the old lookup matched, with the database's note where one time
// zone cannot hold it, as the weather form gives it. A site without one gets
// the time zone whose meridian lies nearest its longitude, without daylight
// saving time, and the log asks the engineer to check it. A site kept for
// its form gets its clock as any other: the form builds its days on it.
SiteClock ConvertedClock(const std::optional<Station>& station, const QMV42WOL::CWeather& weather, bool kept,
                         ConversionContext& context) {
  const basWeather::SavingDays days{weather.FirstMonthDST(), weather.FirstDayDST(), weather.LastMonthDST(),
                                    weather.LastDayDST()};
  const std::string city = vb::Trim(weather.DesCityName()), location = vb::Trim(weather.DesStateName());
  const std::string site = city + ", " + location;
  if (const std::optional<StationClockRead> read = station ? StationClock(*station, days) : std::nullopt) {
    const SiteClock& clock = read->clock;
    std::string line = "* " + WithNames(Text(kept ? kKeptClockOfTheDatabase : kClockOfTheDatabase),
                                        {site, ClockText(clock.utcHours, clock.daylightSaving, clock.days)});
    if (read->note != 0) line += " " + ClockNoteText(read->note, city, location);
    context.WriteLogLine(line);
    return clock;
  }
  const SiteClock nearest{NearestTimeZone(weather.DesLongitude()), false, days};
  context.WriteLogLine(
      "* " + WithNames(Text(kept ? kKeptClockOfTheNearestMeridian : kClockOfTheNearestMeridian),
                       {site, ClockText(nearest.utcHours, false, days), LongitudeName(weather.DesLongitude())}));
  return nearest;
}


// The site's design days on its clock; a failure of the weather stops the step.
void BuildConvertedDesignDays(QMV42WOL::CWeather& weather, const SiteClock& clock,
                              const std::filesystem::path& programFolder) {
  std::optional<vb::ErrorInfo> failure;
  {
    const vb::Connection errors = weather.OnError.Connect(
        [&](const vb::ErrorInfo& error, std::string_view, std::string_view, std::string_view procedure) {
          if (!failure) failure = vb::ErrorInfo{error.Number, std::string(procedure) + ": " + error.Description};
        });
    BuildDesignDays(weather, clock, kConvertedDesignDays, programFolder);
  }
  if (failure) vb::Raise(failure->Number, "The design days of the converted site: " + failure->Description);
}

// The design months of the old Project row, each a month of the year.
void RequireDesignMonths(const ProjectRow& row) {
  const auto isMonth = [](int16_t month) { return month >= 1 && month <= 12; };
  if (isMonth(row.startMonth) && isMonth(row.endMonth)) return;
  vb::Raise(vb::err::InvalidProcedureCall, "The Project row of the old project (city \"" + row.city +
                                               "\") has the design months " + std::to_string(row.startMonth) + " to " +
                                               std::to_string(row.endMonth) + ": a month is 1 to 12.");
}

}  // namespace

bool WeatherDataConversion(ConversionContext& context) {
  return Trapped("cDataConversion", "WeatherDataConversion", false, [&] {
    context.StartStep(Text(3349));
    QMV42WOL::CWeather weather;
    weather.SetDesFileName(context.ProjectFile(ProjectSchema::DesignWeatherFileSuffix));
    dao::Database index = dao::DefaultWorkspace().OpenDatabase(context.ProjectFile(ProjectSchema::IndexDatabaseSuffix));
    weather.SetDBHandle(index);
    std::ignore = weather.Load(kDesignWeather, kHeaderAndMonths);
    context.UpdateProgress(10);

    const std::optional<ProjectRow> row = ReadProjectRow(context.source);
    context.UpdateProgress(10);
    if (!row) return false;
    RequireDesignMonths(*row);
    weather.SetDesLatitude(row->latitude);
    weather.SetDesElevation(row->elevation);
    weather.SetSummerDB(row->summerDB);
    weather.SetSummerWB(row->summerWB);
    weather.SetDailyRange(row->dailyRange);
    weather.SetWinterDB(row->winterDB);
    weather.SetAtmosClear(row->atmosClear);
    weather.SetFirstDesMonth(row->startMonth);
    weather.SetLastDesMonth(row->endMonth);
    context.summerDB = weather.SummerDB();
    context.winterDB = weather.WinterDB();
    context.UpdateProgress(10);

    const std::optional<Station> station = CompleteSite(weather, *row, context.programFolder / kOldCityDatabase);
    context.UpdateProgress(10);
    if (!basWeather::WeatherOpenCon(context.programFolder, context.filePrefix)) return false;  // shown
    const CityDatabaseOpen cities;
    // The old project's values are kept as they were, none lost: a site
    // today's weather form refuses is stored so, without design days, on
    // the clock its conversion gives it, and named at the end of the
    // conversion for the engineer to correct.
    weather.TakeRecordsAsStored();
    const bool kept = SiteKeptForItsForm(weather);
    const SiteClock clock = ConvertedClock(station, weather, kept, context);
    if (kept)
      SetSiteClock(weather, clock);  // the form builds the days on it
    else
      BuildConvertedDesignDays(weather, clock, context.programFolder);
    return weather.Save(kDesignWeather);
  });
}

}  // namespace QRD41::conversion

#include "QRD41/model/conversion/WeatherConversion.h"

#include <optional>

#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/CWeather.h"
#include "QRD41/model/shell/basZelkor.h"
#include "dao/DBEngine.h"
#include "dao/Errors.h"
#include "psychro/WinterWetBulb.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41::conversion {
namespace {

constexpr int16_t kDesignWeather = 2;
constexpr int16_t kHeaderAndMonths = 48;
constexpr float kLongitudeOfACityNotFound = 75.0f;
constexpr int32_t kItemNotFound = 3265;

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

// Longitude, group and winter wet-bulb of the city in the old city lookup;
// names reach the query only as bound values.
void CompleteSite(QMV42WOL::CWeather& weather, const ProjectRow& row, const std::filesystem::path& lookup) {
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
    return;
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
  float wetBulb = 0;
  if (!psychro::WinterWetBulb(row.winterDB, row.elevation, wetBulb)) {
    vb::Raise(vb::err::InvalidProcedureCall,
              "No winter wet-bulb temperature for a dry-bulb of " + vb::PrintNumber(row.winterDB, 'g', 7) + " °F.");
  }
  weather.SetWinterWB(wetBulb);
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

    CompleteSite(weather, *row, context.programFolder / kOldCityDatabase);
    context.UpdateProgress(10);
    return weather.Save(kDesignWeather);
  });
}

}  // namespace QRD41::conversion

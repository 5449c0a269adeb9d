#include "QRD41/model/weather/basWeather.h"

#include "QRD41/model/shell/basZelkor.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"

namespace QRD41::basWeather {
namespace {

constexpr std::string_view kModule = "basWeather";
constexpr int16_t kHandEditedSource = 1;

std::optional<std::vector<ListEntry>> FetchList(std::string_view procedure, std::string_view sql,
                                                const dao::Params& params = {}) {
  return Trapped(kModule, procedure, std::optional<std::vector<ListEntry>>(), [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset(sql, params);
    std::vector<ListEntry> entries;
    for (; !rs.Eof(); rs.MoveNext())
      entries.push_back({vb::Trim(rs.Fields("Name").AsString()), rs.Fields("ID").AsInteger()});
    return std::optional(std::move(entries));
  });
}

void FindId(std::string_view procedure, std::string_view sql, int16_t parentID, const std::string& name,
            int16_t& id) {
  Trapped(kModule, procedure, [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset(sql, {parentID, vb::Trim(name)});
    if (!rs.Eof()) id = rs.Fields("ID").AsInteger();
  });
}

float SingleOrZero(dao::Recordset& rs, std::string_view column) {
  dao::Field field = rs.Fields(column);
  return field.IsNull() ? 0.0f : field.AsSingle();
}

}  // namespace

bool WeatherOpenCon(const std::filesystem::path& programFolder, const std::string& filePrefix) {
  return Trapped(kModule, "WeatherOpenCon", false, [&] {
    if (gnWeatherDBUsers == 0) {
      const std::filesystem::path path = programFolder / (filePrefix + "WTH.MDB");
      gstrWeatherDBPath = path.string();
      gdbWeather = dao::DBEngine::Instance().OpenDatabase(path, false, true);
    }
    ++gnWeatherDBUsers;
    return true;
  });
}

void WeatherCloseCon() {
  if (gnWeatherDBUsers == 0) return;
  if (--gnWeatherDBUsers > 0) return;
  Trapped(kModule, "WeatherCloseCon", [] { gdbWeather.Close(); });
}

std::optional<std::vector<ListEntry>> FetchRegion() {
  return FetchList("FetchRegion", "select Name,ID from Regions order by Name");
}

std::optional<std::vector<ListEntry>> FetchLocation(int16_t regionID) {
  return FetchList("FetchLocation", "select Name,ID from Locations where Region_ID=? order by Name", {regionID});
}

std::optional<std::vector<ListEntry>> FetchCity(int16_t locationID) {
  return FetchList("FetchCity", "select Name,ID from CITIES where Location_ID=? order by Name", {locationID});
}

std::optional<CityDesignValues> FetchCityDetails(int16_t cityID) {
  return Trapped(kModule, "FetchCityDetails", std::optional<CityDesignValues>(), [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset("select * from City_params where City_ID=?", {cityID});
    if (rs.Eof()) return std::optional<CityDesignValues>();
    auto value = [&](std::string_view column) { return rs.Fields(column).AsDouble(); };
    return std::optional(CityDesignValues{value("Latitude"), value("Longitude"), value("Elevation"),
                                          value("Summer_Design_DB"), value("Summer_Coinc_WB"),
                                          value("Summer_Daily_Range"), value("Winter_Design_DB"),
                                          value("Winter_Coinc_WB"), value("Atmospheric_Clearness")});
  });
}

void GetCalculatedValues(int16_t cityID, CalculatedValues& values, QMV42WOL::CWeather& weather) {
  Trapped(kModule, "GetCalculatedValues", [&] {
    dao::Recordset params = gdbWeather.OpenRecordset(
        "select Time_Zone_Meridian,Avg_Ground_Reflectivity,Soil_Conductivity from City_Params where City_ID=?",
        {cityID});
    if (!params.Eof()) {
      values.soilConductivity = SingleOrZero(params, "Soil_Conductivity");
      values.groundReflectivity = SingleOrZero(params, "Avg_Ground_Reflectivity");
      values.timeZoneMeridian = SingleOrZero(params, "Time_Zone_Meridian");
    }
    dao::Recordset months = gdbWeather.OpenRecordset("select * from Design_profiles where City_ID=?", {cityID});
    if (months.Eof()) return;
    for (int row = 1; row <= 12; ++row) {
      // A city with fewer than twelve rows is a fault of the database: say so.
      if (months.Eof()) vb::Raise(vb::err::InvalidProcedureCall, "The city has fewer than twelve design months");
      const int16_t month = months.Fields("Month").AsInteger();
      weather.SetMaximumDB(month, months.Fields("MaxCoolingDB").AsSingle());
      weather.SetMinimumDB(month, months.Fields("MinCoolingDB").AsSingle());
      weather.SetMaximumWB(month, months.Fields("MaxCoolingWB").AsSingle());
      weather.SetMinimumWB(month, months.Fields("MinCoolingWB").AsSingle());
      months.MoveNext();
    }
  });
}

void LocationExists(int16_t regionID, const std::string& name, int16_t& id) {
  FindId("LocationExists", "select Name,ID from Locations where Region_ID=? and Name=? order by Name", regionID, name,
         id);
}

void CityExists(int16_t locationID, const std::string& name, int16_t& id) {
  FindId("CityExists", "select Name,ID from CITIES where Location_ID=? and Name=? order by Name", locationID, name,
         id);
}

std::string GetDataSource(int16_t cityID) {
  if (cityID < 1) return UpdateDataSource(kHandEditedSource);
  std::optional<std::string> found = Trapped(kModule, "GetDataSource", std::optional<std::string>(""), [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset(
        "select Description from Data_Sources d,City_Params c where d.ID=c.Source_ID and c.City_ID=?", {cityID});
    return rs.Eof() ? std::optional<std::string>() : std::optional(rs.Fields("Description").AsString());
  });
  return found ? *found : UpdateDataSource(kHandEditedSource);
}

std::string UpdateDataSource(int16_t sourceID) {
  return Trapped(kModule, "UpdateDataSource", std::string(), [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset("select Description from Data_Sources where ID=?", {sourceID});
    return rs.Eof() ? std::string("1") : rs.Fields("Description").AsString();
  });
}

}  // namespace QRD41::basWeather

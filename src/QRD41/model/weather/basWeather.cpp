/*
 * Reads the city weather database for the weather form: site lists, ids by name, design values,
 * clocks, monthly extremes and data source captions. The queries run on one shared connection,
 * gdbWeather, which WeatherOpenCon opens and WeatherCloseCon closes by a count of users, so an
 * open must come before the first query. The ids lead down the tables: a region's id selects its
 * locations, a location's id its cities, and a city's id its detail rows. Row readers raise errors
 * that name row and column; the public functions run them inside Trapped with a fallback result.
 * Results are handed over only after the rows behind them were read whole.
 */
#include "QRD41/model/weather/basWeather.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "QMV42WOL/SavingTime.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/weather/DesignDays.h"
#include "dao/DBEngine.h"
#include "dao/Errors.h"
#include "vb/Convert.h"

namespace QRD41::basWeather {
namespace {

constexpr std::string_view kModule = "basWeather";

// An empty list and a failure stay apart: no rows give an empty vector, while an error gives the
// nullopt fallback. The entries keep the order the SQL asks for.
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

// The id is written only when a row matches, so on no match or an error the caller's preset value
// stays and is what tells "not found". The name is bound as a parameter, so one with an
// apostrophe, such as "Chicago/O'Hare Arpt", needs no quoting.
void FindId(std::string_view procedure, std::string_view sql, int16_t parentID, const std::string& name,
            int16_t& id) {
  Trapped(kModule, procedure, [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset(sql, {parentID, vb::Trim(name)});
    if (!rs.Eof()) id = rs.Fields("ID").AsInteger();
  });
}

// A row of one of the city's tables, as a message names it.
std::string RowOf(std::string_view table, int16_t cityID) {
  return std::string(table) + " row of city " + std::to_string(cityID);
}

// A value of a city's row that must be a number: Null, a text that is no
// number, or a number that is not finite fails, naming the row and column.
double Number(const dao::Field& field, const std::string& row) {
  // Null is tested ahead of the conversion so that it gets its own error and message.
  if (field.IsNull()) vb::Raise(dao::err::InvalidUseOfNull, row + ": " + field.Name() + " holds no value");
  double value = 0;
  // The conversion's own error is replaced by one that names the row, the column and the text
  // found.
  try {
    value = field.AsDouble();
  } catch (const vb::Error&) {
    vb::Raise(vb::err::TypeMismatch, row + ": " + field.Name() + " holds \"" + field.AsString() + "\", no number");
  }
  if (!std::isfinite(value))
    vb::Raise(vb::err::TypeMismatch, row + ": " + field.Name() + " holds " + field.AsString() + ", no finite number");
  return value;
}

// What a city's clock may hold beyond one time zone with one daylight
// saving period of an hour: an hour back in Ramadan (Morocco, Western
// Sahara), a summer shift of half an hour (Lord Howe Island).
constexpr int32_t kClockNotes[] = {3204, 3205};

// A city database built before clocks had notes lacks the Clock_Note
// column; its clocks are read whole without one.
bool HasField(dao::Recordset& rs, std::string_view name) {
  // The column names are compared one by one, ignoring case, so a missing column is found out
  // without reading it.
  dao::FieldList fields = rs.Fields();
  for (int32_t i = 0; i < fields.Count(); ++i)
    if (vb::EqualsNoCase(fields.Item(i).Name(), name)) return true;
  return false;
}

// The note on a city's clock: 0 for Null, else one the program has.
int32_t ClockNote(const dao::Field& note, const std::string& row) {
  if (note.IsNull()) return 0;
  const auto read = static_cast<int32_t>(Number(note, row));
  if (std::find(std::begin(kClockNotes), std::end(kClockNotes), read) == std::end(kClockNotes))
    vb::Raise(vb::err::InvalidProcedureCall, row + ": Clock_Note holds " + note.AsString() + ", no note on a clock");
  return read;
}

// A value that may be Null, which reads as 0.
float SingleOrZero(const dao::Field& field, const std::string& row) {
  // Only Null is let through as 0; a text or a number that is not finite still fails in Number.
  return field.IsNull() ? 0.0f : static_cast<float>(Number(field, row));
}

// The extremes of one month's design day, as a Design_profiles row holds them.
struct MonthRow {
  float maxDB, minDB, maxWB, minWB;
};

// The city's twelve months, each from the row its Month column names; none
// when the city has no rows.
std::optional<std::array<MonthRow, 12>> ReadMonths(int16_t cityID) {
  // The rows may come in any order, since the Month column picks the slot. The slots are optional
  // so that a month given twice and a month left out can both be told from a month read.
  dao::Recordset rows = gdbWeather.OpenRecordset("select * from Design_profiles where City_ID=?", {cityID});
  if (rows.Eof()) return std::nullopt;
  std::array<std::optional<MonthRow>, 12> months;
  // The position serves only the messages: it tells apart rows of one city, whose Month may itself
  // be what is wrong.
  for (int position = 1; !rows.Eof(); rows.MoveNext(), ++position) {
    const std::string row = RowOf("Design_profiles", cityID) + " (row " + std::to_string(position) + ")";
    const double month = Number(rows.Fields("Month"), row);
    // This must pass before the month is used as an index: 2.5, 0 and 13 are refused, while 7 goes
    // on to slot 6.
    if (month != std::floor(month) || month < 1 || month > 12)
      vb::Raise(vb::err::SubscriptOutOfRange, row + ": Month " + rows.Fields("Month").AsString() + " is not 1 to 12");
    std::optional<MonthRow>& slot = months[static_cast<size_t>(month) - 1];
    if (slot)
      vb::Raise(vb::err::InvalidProcedureCall,
                row + ": month " + std::to_string(static_cast<int>(month)) + " is there twice");
    auto value = [&](std::string_view column) { return static_cast<float>(Number(rows.Fields(column), row)); };
    slot = MonthRow{value("MaxCoolingDB"), value("MinCoolingDB"), value("MaxCoolingWB"), value("MinCoolingWB")};
    // Equal extremes pass. Only the dry-bulb pair is compared here.
    if (slot->maxDB < slot->minDB)
      vb::Raise(vb::err::InvalidProcedureCall, row + ": MaxCoolingDB " + rows.Fields("MaxCoolingDB").AsString() +
                                                   " is below MinCoolingDB " + rows.Fields("MinCoolingDB").AsString());
  }
  // Reached once all rows are placed: with eleven rows and none for March, slot 2 is empty and the
  // message names month 3.
  std::array<MonthRow, 12> whole{};
  for (size_t m = 0; m < months.size(); ++m) {
    if (!months[m])
      vb::Raise(vb::err::InvalidProcedureCall, "Design_profiles rows of city " + std::to_string(cityID) + ": month " +
                                                   std::to_string(m + 1) + " is missing");
    whole[m] = *months[m];
  }
  return whole;
}

}  // namespace

bool WeatherOpenCon(const std::filesystem::path& programFolder, const std::string& filePrefix) {
  return Trapped(kModule, "WeatherOpenCon", false, [&] {
    // Only the first user opens the file; while the count is above 0 a later call's folder and
    // prefix are not looked at.
    if (gnWeatherDBUsers == 0) {
      const std::filesystem::path path = programFolder / (filePrefix + "WTH.MDB");
      gstrWeatherDBPath = path.string();
      // In DAO's argument order this opens the database shared, not exclusive, and read-only.
      gdbWeather = dao::DBEngine::Instance().OpenDatabase(path, false, true);
    }
    // Counted after the open, so a failed open leaves the count at 0 and the next call tries
    // again.
    ++gnWeatherDBUsers;
    return true;
  });
}

// Each successful open needs one close. With two users the first close takes the count from 2 to 1
// and leaves the database open, the second takes it to 0 and closes it. A call at 0 does nothing,
// so the count cannot go negative.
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

// True means the question was answered: values then holds the city's row, or is empty when the
// city has none. False means the read failed, and values keeps what it held.
bool FetchCityDetails(int16_t cityID, std::optional<CityDesignValues>& values) {
  return Trapped(kModule, "FetchCityDetails", false, [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset("select * from City_params where City_ID=?", {cityID});
    if (rs.Eof()) {
      values.reset();
      return true;
    }
    const std::string row = RowOf("City_params", cityID);
    auto value = [&](std::string_view column) { return Number(rs.Fields(column), row); };
    // The order must match the members of CityDesignValues, as the values are assigned by
    // position. They are read left to right, so the first bad column is the one reported.
    values = CityDesignValues{value("Latitude"),         value("Longitude"),       value("Elevation"),
                              value("Summer_Design_DB"), value("Summer_Coinc_WB"), value("Summer_Daily_Range"),
                              value("Winter_Design_DB"), value("Winter_Coinc_WB"), value("Atmospheric_Clearness")};
    return true;
  });
}

// Follows the same rule as FetchCityDetails: true with an empty clock for a city without a row,
// false with the clock untouched when a column cannot be read.
bool FetchCityClock(int16_t cityID, std::optional<CityClock>& clock) {
  return Trapped(kModule, "FetchCityClock", false, [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset("select * from City_params where City_ID=?", {cityID});
    if (rs.Eof()) {
      clock.reset();
      return true;
    }
    const std::string row = RowOf("City_params", cityID);
    CityClock read{SingleOrZero(rs.Fields("Time_Zone_Meridian"), row), std::nullopt, 0};
    if (HasField(rs, "Clock_Note")) read.note = ClockNote(rs.Fields("Clock_Note"), row);
    constexpr const char* kDays[] = {"DST_First_Month", "DST_First_Day", "DST_Last_Month", "DST_Last_Day"};
    // The four day columns count as one entry: all Null means no daylight saving time, all filled
    // gives a period, and one to three filled is an error.
    const auto given = std::count_if(std::begin(kDays), std::end(kDays),
                                     [&](const char* column) { return !rs.Fields(column).IsNull(); });
    if (given != 0 && given != 4)
      vb::Raise(dao::err::InvalidUseOfNull, row + ": daylight saving time needs its first and last day whole");
    if (given == 4) {
      auto whole = [&](const char* column) { return static_cast<int16_t>(Number(rs.Fields(column), row)); };
      read.saving = SavingDays{whole(kDays[0]), whole(kDays[1]), whole(kDays[2]), whole(kDays[3])};
      // Each day is checked by itself and no order is asked of the two, so a period across the new
      // year, say October to April, passes.
      if (!QMV42WOL::IsCalendarDay(read.saving->firstMonth, read.saving->firstDay) ||
          !QMV42WOL::IsCalendarDay(read.saving->lastMonth, read.saving->lastDay))
        vb::Raise(vb::err::InvalidProcedureCall, row + ": a day of daylight saving time is no day of the year");
    }
    clock = read;
    return true;
  });
}

// A city without a City_params row keeps the caller's values, because read starts as a copy of
// them. A city without month rows still succeeds and leaves the weather's months as they were.
bool GetCalculatedValues(int16_t cityID, CalculatedValues& values, QMV42WOL::CWeather& weather) {
  return Trapped(kModule, "GetCalculatedValues", false, [&] {
    CalculatedValues read = values;
    dao::Recordset params = gdbWeather.OpenRecordset(
        "select Time_Zone_Meridian,Avg_Ground_Reflectivity,Soil_Conductivity from City_Params where City_ID=?",
        {cityID});
    if (!params.Eof()) {
      const std::string row = RowOf("City_params", cityID);
      read.soilConductivity = SingleOrZero(params.Fields("Soil_Conductivity"), row);
      read.groundReflectivity = SingleOrZero(params.Fields("Avg_Ground_Reflectivity"), row);
      read.timeZoneMeridian = SingleOrZero(params.Fields("Time_Zone_Meridian"), row);
    }
    // The months are read before values is assigned, so a bad or missing month raises while both
    // the values and the weather are still untouched.
    const std::optional<std::array<MonthRow, 12>> months = ReadMonths(cityID);
    values = read;
    if (!months) return true;
    for (int16_t m = 1; m <= 12; ++m) {
      // The weather counts months from 1, the array from 0.
      const MonthRow& month = (*months)[static_cast<size_t>(m) - 1];
      weather.SetMaximumDB(m, month.maxDB);
      weather.SetMinimumDB(m, month.minDB);
      weather.SetMaximumWB(m, month.maxWB);
      weather.SetMinimumWB(m, month.minWB);
    }
    return true;
  });
}

// The search stays within the region, so the same name under another region is no match.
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
  // Two kinds of "nothing" are kept apart: an error gives an empty text, which is returned as it
  // is, while a city without a source row gives nullopt and so takes the hand-edited caption
  // below.
  std::optional<std::string> found = Trapped(kModule, "GetDataSource", std::optional<std::string>(""), [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset(
        "select Description from Data_Sources d,City_Params c where d.ID=c.Source_ID and c.City_ID=?", {cityID});
    return rs.Eof() ? std::optional<std::string>() : std::optional(rs.Fields("Description").AsString());
  });
  return found ? *found : UpdateDataSource(kHandEditedSource);
}

// An id without a row gives the text "1", an error an empty text.
std::string UpdateDataSource(int16_t sourceID) {
  return Trapped(kModule, "UpdateDataSource", std::string(), [&] {
    dao::Recordset rs = gdbWeather.OpenRecordset("select Description from Data_Sources where ID=?", {sourceID});
    return rs.Eof() ? std::string("1") : rs.Fields("Description").AsString();
  });
}

}  // namespace QRD41::basWeather

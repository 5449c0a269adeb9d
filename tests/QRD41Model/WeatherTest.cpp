// The weather form's rules and the city weather database access, on a small
// city database of the test's own and a project made from the blank set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "DesignDaySun.h"
#include "QMV42WOL/WeatherLimits.h"
#include "QMV42WOL/WeatherRecords.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/weather/WeatherForm.h"
#include "QRD41/model/weather/basWeather.h"
#include "QRD41/model/weather/basWeatherReport.h"
#include "dao/DBEngine.h"
#include "psychro/MoistAir.h"
#include "psychro/PsychroCalc.h"
#include "support/BlankProject.h"
#include "support/DamagedClocks.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "vb/Convert.h"

namespace {

using namespace QRD41;
using zelkor::test::BlankProject;
using zelkor::test::DayPeaks;
using zelkor::test::PeaksOf;
using zelkor::test::ScriptedMessages;
using zelkor::test::SolarNoonOnTheClock;
using zelkor::test::TempDir;
namespace fs = std::filesystem;

const fs::path kProgramFolder = ZELKOR_PROG_DIR;

// Two regions; Illinois with two cities, a location whose name has an
// apostrophe; Chicago's monthly rows stored in reverse month order; Peoria
// without meridian, reflectivity or conductivity; Des Moines with a data
// source the database does not list.
constexpr const char* kCitySchema = R"(
CREATE TABLE Regions (ID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE);
CREATE TABLE Locations (ID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Region_ID INTEGER);
CREATE TABLE CITIES (ID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Location_ID INTEGER);
CREATE TABLE City_params (City_ID INTEGER PRIMARY KEY, Latitude REAL, Longitude REAL, Elevation REAL,
  Summer_Design_DB REAL, Summer_Coinc_WB REAL, Summer_Daily_Range REAL, Winter_Design_DB REAL,
  Winter_Coinc_WB REAL, Atmospheric_Clearness REAL, Time_Zone_Meridian REAL, Avg_Ground_Reflectivity REAL,
  Soil_Conductivity REAL, Source_ID INTEGER, DST_First_Month INTEGER, DST_First_Day INTEGER,
  DST_Last_Month INTEGER, DST_Last_Day INTEGER, Clock_Note INTEGER);
CREATE TABLE Design_profiles (City_ID INTEGER, Month INTEGER, MaxCoolingDB REAL, MinCoolingDB REAL,
  MaxCoolingWB REAL, MinCoolingWB REAL);
CREATE TABLE Data_Sources (ID INTEGER PRIMARY KEY, Description TEXT);
INSERT INTO Regions VALUES (1, 'United States'), (2, 'Canada');
INSERT INTO Locations VALUES (10, 'Illinois', 1), (11, 'Iowa', 1), (20, 'Prince Edward''s Isle', 2);
INSERT INTO CITIES VALUES (100, 'Chicago O''Hare', 10), (101, 'Peoria', 10), (110, 'Des Moines', 11),
  (200, 'Charlottetown', 20);
INSERT INTO City_params VALUES
  (100, 41.98, 87.9, 673, 91.4, 74.0, 19.7, -1.5, -2.0, 1.0, 90, 0.2, NULL, 2, 3, 8, 11, 1, NULL),
  (101, 40.67, 89.68, 652, 90.5, 75.0, 20.0, -3.0, -3.5, 1.0, NULL, NULL, NULL, 2, NULL, NULL, NULL, NULL, NULL),
  (110, 41.53, 93.65, 965, 93.5, 74.6, 20.4, -6.8, -7.5, 1.0, 90, 0.2, NULL, 3, 3, 8, 11, 1, NULL),
  (200, 46.29, 63.13, 160, 82.6, 69.0, 15.1, -9.0, -9.5, 1.0, 60, 0.2, NULL, 2, 3, 8, 11, 1, NULL);
INSERT INTO Data_Sources VALUES (1, 'Edited by hand'), (2, 'ASHRAE Handbook 2013');
)";

class CityDatabase {
 protected:
  CityDatabase() {
    dao::Database db = dao::DBEngine::Instance().Workspaces(0).CreateDatabase(programFolder / "QRD41WTH.MDB");
    db.Execute(kCitySchema);
    for (int city : {100, 101, 110, 200}) {
      for (int m = 1; m <= 12; ++m) {
        const int month = city == 100 ? 13 - m : m;
        db.Execute("INSERT INTO Design_profiles VALUES (?, ?, ?, ?, ?, ?)",
                   {city, month, 60.0 + month, 40.0 + month, 50.0 + month, 35.0 + month});
      }
    }
    db.Close();
    fs::copy_file(kProgramFolder / "QMV32T03.ro", programFolder / "QMV32T03.ro");
    gobjMessages = &messages;
    gobjResource = &resource;
  }
  ~CityDatabase() {
    basWeather::WeatherCloseCon();
    gobjMessages = nullptr;
    gobjResource = nullptr;
  }

  TempDir programFolder;
  ScriptedMessages messages;
  units::UnitConverter units;
  CResource resource{kProgramFolder, messages, units};
};

class CityDatabaseAccess : public CityDatabase, public ::testing::Test {
 protected:
  CityDatabaseAccess() { basWeather::WeatherOpenCon(programFolder.path(), "QRD41"); }
};

TEST_F(CityDatabaseAccess, ListsAreTrimmedInNameOrderAndEmptyWhenNothingMatches) {
  using E = basWeather::ListEntry;
  EXPECT_EQ(basWeather::FetchRegion(), (std::vector<E>{{"Canada", 2}, {"United States", 1}}));
  EXPECT_EQ(basWeather::FetchLocation(1), (std::vector<E>{{"Illinois", 10}, {"Iowa", 11}}));
  EXPECT_EQ(basWeather::FetchCity(10), (std::vector<E>{{"Chicago O'Hare", 100}, {"Peoria", 101}}));
  EXPECT_EQ(basWeather::FetchCity(99), std::vector<E>{});
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CityDatabaseAccess, NamesAreFoundWithoutCaseAndTypedTextNeverChangesTheQuery) {
  struct Case {
    const char* name;
    int16_t expected;
  };
  for (const Case& c : {Case{"chicago o'hare", 100}, Case{"  PEORIA ", 101}, Case{"Peoria' OR '1'='1", -1},
                        Case{"Springfield", -1}}) {
    int16_t id = -1;
    basWeather::CityExists(10, c.name, id);
    EXPECT_EQ(id, c.expected) << c.name;
  }
  int16_t location = -1;
  basWeather::LocationExists(2, "prince edward's isle", location);
  EXPECT_EQ(location, 20);
}

TEST_F(CityDatabaseAccess, CalculatedValuesFillTheMonthsTheRowsNameAndNullsReadAsZero) {
  QMV42WOL::CWeather weather;
  basWeather::CalculatedValues values{5, 5, 5};
  basWeather::GetCalculatedValues(100, values, weather);
  EXPECT_EQ(values.timeZoneMeridian, 90);
  EXPECT_FLOAT_EQ(values.groundReflectivity, 0.2f);
  EXPECT_EQ(values.soilConductivity, 0);
  for (int16_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(weather.MaximumDB(m), 60 + m);
    EXPECT_EQ(weather.MinimumWB(m), 35 + m);
  }
  basWeather::GetCalculatedValues(101, values, weather);
  EXPECT_EQ(values.timeZoneMeridian, 0);
  EXPECT_EQ(values.groundReflectivity, 0);
  values = {5, 5, 5};
  basWeather::GetCalculatedValues(999, values, weather);  // no such city: the values stay
  EXPECT_EQ(values.timeZoneMeridian, 5);
}

TEST_F(CityDatabaseAccess, DataSourceTextsFallBackToTheHandEditedSource) {
  EXPECT_EQ(basWeather::GetDataSource(100), "ASHRAE Handbook 2013");
  EXPECT_EQ(basWeather::GetDataSource(0), "Edited by hand");
  EXPECT_EQ(basWeather::GetDataSource(999), "Edited by hand");
  EXPECT_EQ(basWeather::UpdateDataSource(7), "1");
}

TEST_F(CityDatabaseAccess, ACitysClockIsItsMeridianWithItsDaylightSavingTimeWhereItKeepsOne) {
  using Days = basWeather::SavingDays;
  std::optional<basWeather::CityClock> clock;
  ASSERT_TRUE(basWeather::FetchCityClock(100, clock));
  EXPECT_EQ(clock->timeZoneMeridian, 90);
  EXPECT_EQ(clock->saving, (Days{3, 8, 11, 1}));
  ASSERT_TRUE(basWeather::FetchCityClock(101, clock));  // Null meridian, no daylight saving time
  EXPECT_EQ(clock->timeZoneMeridian, 0);
  EXPECT_FALSE(clock->saving);

  struct Damage {
    int16_t city;
    const char* sql;
    const char* message;
  };
  for (const Damage& d :
       {Damage{110, "UPDATE City_params SET DST_Last_Month = NULL WHERE City_ID = 110",
               "City_params row of city 110: daylight saving time needs its first and last day"},
        Damage{200, "UPDATE City_params SET DST_First_Month = 2, DST_First_Day = 29 WHERE City_ID = 200",
               "City_params row of city 200: a day of daylight saving time is no day of the year"}}) {
    dao::DBEngine::Instance().OpenDatabase(programFolder / "QRD41WTH.MDB").Execute(d.sql);
    messages.shown.clear();
    clock = basWeather::CityClock{5, std::nullopt};
    EXPECT_FALSE(basWeather::FetchCityClock(d.city, clock));
    ASSERT_EQ(messages.shown.size(), 1u) << d.sql;
    EXPECT_NE(messages.shown[0].text.find(d.message), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(clock->timeZoneMeridian, 5);
  }
}

// Des Moines (city 110) damaged one way at a time: the city is read whole
// or not at all, and the message names the row.
struct DamagedCity {
  const char* what;
  const char* damage;
  const char* message;
};

class DamagedCityRows : public CityDatabase, public ::testing::TestWithParam<DamagedCity> {
 protected:
  DamagedCityRows() {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(programFolder / "QRD41WTH.MDB");
    db.Execute(GetParam().damage);
    db.Close();
    basWeather::WeatherOpenCon(programFolder.path(), "QRD41");
  }
};

TEST_P(DamagedCityRows, TakeNothingOfTheCityAndNameTheRow) {
  QMV42WOL::CWeather weather;
  for (int16_t m = 1; m <= 12; ++m) weather.SetMaximumDB(m, -1);
  basWeather::CalculatedValues values{5, 5, 5};
  std::optional<basWeather::CityDesignValues> details = basWeather::CityDesignValues{};
  const bool read = basWeather::FetchCityDetails(110, details) && basWeather::GetCalculatedValues(110, values, weather);
  EXPECT_FALSE(read);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find(GetParam().message), std::string::npos) << messages.shown[0].text;
  for (int16_t m = 1; m <= 12; ++m) EXPECT_EQ(weather.MaximumDB(m), -1) << "month " << m;
  EXPECT_EQ(values.timeZoneMeridian, 5);
  // The other cities are read as before.
  EXPECT_TRUE(basWeather::GetCalculatedValues(101, values, weather));
  EXPECT_EQ(weather.MaximumDB(12), 72);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedCityRows,
    ::testing::Values(
        DamagedCity{"a Null design value", "UPDATE City_params SET Winter_Design_DB = NULL WHERE City_ID = 110",
                    "City_params row of city 110: Winter_Design_DB holds no value"},
        DamagedCity{"a text design value", "UPDATE City_params SET Summer_Design_DB = 'hot' WHERE City_ID = 110",
                    "City_params row of city 110: Summer_Design_DB holds \"hot\", no number"},
        DamagedCity{"a text conductivity", "UPDATE City_params SET Soil_Conductivity = 'x' WHERE City_ID = 110",
                    "Soil_Conductivity holds \"x\""},
        DamagedCity{"month 13", "UPDATE Design_profiles SET Month = 13 WHERE City_ID = 110 AND Month = 12",
                    "Month 13 is not 1 to 12"},
        DamagedCity{"month 0", "UPDATE Design_profiles SET Month = 0 WHERE City_ID = 110 AND Month = 1",
                    "Month 0 is not 1 to 12"},
        DamagedCity{"a month twice", "UPDATE Design_profiles SET Month = 11 WHERE City_ID = 110 AND Month = 12",
                    "month 11 is there twice"},
        DamagedCity{"a month missing", "DELETE FROM Design_profiles WHERE City_ID = 110 AND Month = 7",
                    "Design_profiles rows of city 110: month 7 is missing"},
        DamagedCity{"a Null in the last row",
                    "UPDATE Design_profiles SET MinCoolingWB = NULL WHERE City_ID = 110 AND Month = 12",
                    "MinCoolingWB holds no value"},
        DamagedCity{"a maximum below the minimum",
                    "UPDATE Design_profiles SET MaxCoolingDB = 30 WHERE City_ID = 110 AND Month = 6",
                    "MaxCoolingDB 30 is below MinCoolingDB 46"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(WeatherConversions, FahrenheitToTheDisplayUnitsAndMeridianToHours) {
  struct Case {
    double fahrenheit, celsius;
  };
  gstrUnits = "METRIC";
  for (const Case& c : {Case{95, 35.0}, Case{32, 0.0}, Case{33, 0.6}, Case{-40, -40.0}})
    EXPECT_DOUBLE_EQ(Conv_FTOC(c.fahrenheit), c.celsius) << c.fahrenheit;
  EXPECT_THROW(Conv_FTOC(std::numeric_limits<double>::quiet_NaN()), vb::Error);
  gstrUnits = "ENGLISH";
  EXPECT_DOUBLE_EQ(Conv_FTOC(94.96), 95.0);
  EXPECT_THROW(Conv_FTOC(std::numeric_limits<double>::infinity()), vb::Error);

  EXPECT_EQ(LocalTimeZone(75), "5.0");
  EXPECT_EQ(LocalTimeZone(0), "0.0");
  EXPECT_EQ(LocalTimeZone(-120), "-8.0");
}

TEST(WeatherSiteNames, AnApostropheOrBarTheUserPutsInIsTakenOutWhateverTheWay) {
  struct Case {
    const char* before;
    const char* after;
    const char* kept;
  };
  for (const Case& c :
       {Case{"Peoria", "Peo'ria", "Peoria"}, Case{"", "Ames' OR '1'='1", "Ames OR 1=1"},
        Case{"Peoria", "Peoria|x", "Peoriax"},
        // A name from the list keeps its own apostrophe while it is edited.
        Case{"Chicago/O'Hare Arpt", "Chicago/O'Hare Arp", "Chicago/O'Hare Arp"},
        Case{"St. John's", "St. John's 'A'", "St. John's A"}, Case{"Montréal", "Montréal|", "Montréal"}})
    EXPECT_EQ(EditedSiteName(c.before, c.after), c.kept) << c.after;
}

TEST(WeatherSiteNames, KeysThatWouldBreakOrOverfillTheNameAreRefused) {
  const std::string twenty(20, 'x');
  EXPECT_EQ(SiteNameKeyRefusal("Peoria", false, U'\''), kSiteNameCharacterRefused);
  EXPECT_EQ(SiteNameKeyRefusal("Peoria", true, U'|'), kSiteNameCharacterRefused);
  EXPECT_EQ(SiteNameKeyRefusal(twenty, false, U'a'), kSiteNameTooLong);
  EXPECT_EQ(SiteNameKeyRefusal(twenty, true, U'a'), 0);  // replaces the selection
  EXPECT_EQ(SiteNameKeyRefusal(twenty, false, 8), 0);    // backspace
  EXPECT_EQ(SiteNameKeyRefusal(std::string(19, 'x'), false, U'a'), 0);
}

// The weather form on a project made from the blank set.
class WeatherFormTest : public CityDatabase, public ::testing::Test {
 protected:
  WeatherFormTest() {
    gstrInvalidValueMsg = "invalid value";
    modified = form.ProjectModified.Connect([this] { ++modifications; });
    focus = form.FocusRequested.Connect([this](WeatherControl c) { focused = c; });
    form.Load();
  }

  int RegionIndex(const std::string& name) const { return Index(form.Regions(), name); }
  static int Index(const SiteList& list, const std::string& name) {
    for (size_t i = 0; i < list.entries.size(); ++i)
      if (list.entries[i].name == name) return static_cast<int>(i);
    return -1;
  }
  void PickCity(const std::string& location, const std::string& city) {
    form.ClickRegion(RegionIndex("United States"));
    form.ClickLocation(Index(form.Locations(), location));
    form.ClickCity(Index(form.Cities(), city));
  }
  // The project's weather as another reader finds it.
  std::unique_ptr<QMV42WOL::CWeather> Stored() {
    auto weather = std::make_unique<QMV42WOL::CWeather>();
    db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
    weather->SetDBHandle(db);
    weather->SetDesFileName(project.File("WTD.DAT"));
    EXPECT_TRUE(weather->Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA));
    return weather;
  }
  double Value(WeatherControl c) const { return form.Field(c).value; }

  BlankProject project;
  WeatherForm form{project.Folder(), programFolder.path(), "QRD41"};
  dao::Database db;
  int modifications = 0;
  std::optional<WeatherControl> focused;
  vb::Connection modified, focus;
};

TEST_F(WeatherFormTest, LoadingShowsTheStoredWeatherAndMarksNothing) {
  const auto stored = Stored();
  EXPECT_EQ(form.Cities().text, vb::Trim(stored->DesCityName()));
  EXPECT_EQ(form.Locations().text, vb::Trim(stored->DesStateName()));
  EXPECT_FLOAT_EQ(static_cast<float>(Value(WeatherControl::csUnSummerDB)), stored->SummerDB());
  EXPECT_EQ(form.MonthPosition(WeatherControl::cboDesClgMonthFirst), stored->FirstDesMonth() - 1);
  EXPECT_FALSE(form.DataChanged());
  EXPECT_EQ(form.ChangeFlags(), 0);
  EXPECT_EQ(modifications, 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(form.SaveWeatherData());  // nothing to commit

  // The options dialog's re-read is no edit either.
  form.ReadWeatherBinaryFile();
  EXPECT_FALSE(form.DataChanged());
  EXPECT_EQ(form.ChangeFlags(), 0);
  EXPECT_EQ(modifications, 0);
}

TEST_F(WeatherFormTest, PickingACityFillsTheFormAndTheCommitStoresItsWeather) {
  PickCity("Illinois", "Peoria");
  EXPECT_FLOAT_EQ(static_cast<float>(Value(WeatherControl::csUnLatitude)), 40.67f);
  EXPECT_EQ(Value(WeatherControl::csUnWinterWB), -3.5);
  EXPECT_EQ(form.DataSourceText(), "Data source: ASHRAE Handbook 2013");
  EXPECT_EQ(form.ChangeFlags(), kSiteChosen | kSolarChanged);
  EXPECT_TRUE(form.DataChanged());
  EXPECT_GT(modifications, 0);

  ASSERT_TRUE(form.SaveWeatherData());
  EXPECT_FALSE(form.DataChanged());
  EXPECT_EQ(form.ChangeFlags(), 0);
  const auto stored = Stored();
  EXPECT_EQ(vb::Trim(stored->DesCityName()), "Peoria");
  EXPECT_EQ(vb::Trim(stored->DesStateName()), "Illinois");
  EXPECT_EQ(stored->Region(), 1);
  EXPECT_FLOAT_EQ(stored->SummerDB(), 90.5f);
  EXPECT_EQ(stored->DesTZMeridian(), 0);  // Null in the database
  EXPECT_EQ(stored->MaximumDB(7), 67);
  EXPECT_EQ(vb::Trim(stored->DesSourceCodeString()), "ASHRAE Handbook 2013");
}

// Fault mended: a city's latitude of 50.05° showed 50.1 when picked and 50.0
// once saved and opened again: the form held the database's value, the
// project the single-precision one it stores. A picked city's values are
// the ones the project stores, to the last digit.
TEST_F(WeatherFormTest, APickedCitysValuesAreTheOnesTheProjectStores) {
  for (const char* city : {"Peoria", "Chicago O'Hare"}) {
    SCOPED_TRACE(city);
    PickCity("Illinois", city);
    ASSERT_TRUE(form.SaveWeatherData());
    WeatherForm reopened{project.Folder(), programFolder.path(), "QRD41"};
    reopened.Load();
    for (int c = static_cast<int>(WeatherControl::csUnLatitude); c <= static_cast<int>(WeatherControl::csUnACN); ++c)
      EXPECT_EQ(reopened.Field(static_cast<WeatherControl>(c)).value, Value(static_cast<WeatherControl>(c))) << c;
  }
}

// Fault mended: the notice that a picked city's design values, time zone
// and daylight saving time come from the city weather database stayed while
// the engineer typed another time zone, turned daylight saving time off or
// typed a design value over the city's. It holds while the form shows what
// the city brought: a new name or month keeps it, a value typed back brings
// it back.
TEST_F(WeatherFormTest, APickedCitysNoticeHoldsWhileTheFormShowsWhatTheCityBrought) {
  PickCity("Illinois", "Chicago O'Hare");
  const SiteClock clock = form.Clock();
  ASSERT_TRUE(clock.daylightSaving);
  const double summerDB = Value(WeatherControl::csUnSummerDB);
  struct Case {
    const char* edit;
    std::function<void(WeatherForm&)> make, undo;
  };
  const std::vector<Case> cases = {
      {"time zone", [](WeatherForm& f) { f.ChangeTimeZone(-5); },
       [&](WeatherForm& f) { f.ChangeTimeZone(clock.utcHours); }},
      {"daylight saving time", [](WeatherForm& f) { f.ClickDayLightSavings(false); },
       [](WeatherForm& f) { f.ClickDayLightSavings(true); }},
      {"first day", [](WeatherForm& f) { f.ChangeSavingDay(WeatherControl::dcalFirstDST, 4, 1); },
       [&](WeatherForm& f) {
         f.ChangeSavingDay(WeatherControl::dcalFirstDST, clock.days.firstMonth, clock.days.firstDay);
       }},
      {"summer dry-bulb", [](WeatherForm& f) { f.ChangeField(WeatherControl::csUnSummerDB, 99); },
       [&](WeatherForm& f) { f.ChangeField(WeatherControl::csUnSummerDB, summerDB); }},
  };
  const std::string notice = form.SiteNotice();
  ASSERT_NE(notice.find("come from the city weather database"), std::string::npos) << notice;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    c.make(form);
    EXPECT_EQ(form.SiteNotice(), "");
    c.undo(form);
    EXPECT_EQ(form.SiteNotice(), notice);
  }
  form.ChangeCityText("O'Hare North");
  form.ClickMonth(WeatherControl::cboDesClgMonthFirst, 4);
  EXPECT_EQ(form.SiteNotice(), notice);
}

// Fault mended: one key typed into the location box ("Illinois" + "x")
// swapped the picked city for the first of the location's list, with all its
// design values, and stored them so. A typed name renames the site; only a
// city picked from a list brings values, and the form says whose.
TEST_F(WeatherFormTest, TypingInASiteBoxRenamesTheSiteAndKeepsItsDesignValues) {
  PickCity("Illinois", "Peoria");
  EXPECT_EQ(form.SiteNotice(),
            "The design values, time zone and daylight saving time of Peoria, Illinois come from the city weather "
            "database.");
  ASSERT_TRUE(form.SaveWeatherData());
  const auto picked = Stored();
  const std::vector<basWeather::ListEntry> cities = form.Cities().entries;

  for (const char* location : {"Illinoisx", "Iowa", "iowa"}) form.ChangeLocationText(location);
  form.LeaveLocation();
  EXPECT_EQ(form.Locations().text, "Iowa");  // the database's spelling, nothing more
  // Iowa / Des Moines is a city of the database, but typed, not picked.
  for (const char* city : {"Peoriax", "chicago", "Des Moines"}) form.ChangeCityText(city);
  form.LeaveCity();
  EXPECT_EQ(form.Cities().text, "Des Moines");
  EXPECT_EQ(form.Cities().entries, cities);
  EXPECT_EQ(Value(WeatherControl::csUnElevation), 652);  // Peoria's
  EXPECT_EQ(form.ChangeFlags(), 0);
  EXPECT_TRUE(form.DataChanged());

  ASSERT_TRUE(form.SaveWeatherData());
  const auto renamed = Stored();
  EXPECT_EQ(vb::Trim(renamed->DesStateName()), "Iowa");
  EXPECT_EQ(vb::Trim(renamed->DesCityName()), "Des Moines");
  EXPECT_EQ(renamed->DesElevation(), picked->DesElevation());
  EXPECT_EQ(renamed->SummerDB(), picked->SummerDB());
  EXPECT_EQ(renamed->DesTZMeridian(), picked->DesTZMeridian());  // Peoria's Null, not Des Moines's 90
  EXPECT_EQ(renamed->DesSourceCodeString(), picked->DesSourceCodeString());
  for (int16_t m = 1; m <= 12; ++m) EXPECT_EQ(renamed->DesDB(m, 16), picked->DesDB(m, 16)) << "month " << m;

  // A name the database does not hold is kept as typed.
  form.ChangeCityText("Ames|");
  EXPECT_EQ(form.Cities().text, "Ames");
  form.ClickMonth(WeatherControl::cboDesClgMonthLast, 8);
  ASSERT_TRUE(form.SaveWeatherData());
  EXPECT_EQ(vb::Trim(Stored()->DesCityName()), "Ames");
  EXPECT_EQ(Stored()->LastDesMonth(), 9);
  EXPECT_EQ(Stored()->DesElevation(), picked->DesElevation());
}

TEST_F(WeatherFormTest, DesignTemperaturesSetTheLimitsOfTheOthers) {
  form.ChangeField(WeatherControl::csUnSummerDB, 95);
  EXPECT_EQ(form.Field(WeatherControl::csUnWinterDB).max, 85);
  EXPECT_EQ(form.Field(WeatherControl::csUnSummerWB).max, 94.5);
  form.ChangeField(WeatherControl::csUnWinterDB, 10);
  form.FocusWinterDB();
  EXPECT_EQ(form.Field(WeatherControl::csUnWinterWB).max, 10);  // winter air may be saturated
  // The lowest wet-bulb is that of dry air, as the store holds it: a tenth
  // above it, 95 °F air holds next to no water.
  psychro::PsychroCalc psychro;
  float pressure = 0, w = 1;
  int32_t errors = 0;
  bool ok = false;
  psychro.PressureFromAltitude(static_cast<float>(Value(WeatherControl::csUnElevation)), pressure, errors, ok);
  psychro.HumRatioFromWetBulb(pressure, 95, static_cast<float>(form.Field(WeatherControl::csUnSummerWB).min + 0.1), w,
                              errors, ok);
  ASSERT_TRUE(ok);
  EXPECT_GE(w, 0);
  EXPECT_LT(w, 0.0002);
}

// The site fields take the limits the weather store holds a stored weather
// to (the wet-bulbs and the winter dry-bulb narrow them as the others are typed).
TEST_F(WeatherFormTest, TheSiteFieldsTakeTheLimitsTheWeatherStoreHoldsAWeatherTo) {
  namespace limits = QMV42WOL::WeatherLimits;
  const struct {
    WeatherControl field;
    ElementStore::ValueRange range;
  } fields[] = {
      {WeatherControl::csUnLatitude, limits::Latitude},     {WeatherControl::csUnLongitude, limits::Longitude},
      {WeatherControl::csUnElevation, limits::Elevation},   {WeatherControl::csUnSummerDB, limits::SummerDryBulb},
      {WeatherControl::csUnDailyRange, limits::DailyRange}, {WeatherControl::csUnACN, limits::Clearness},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(form.Field(f.field).min, f.range.low) << static_cast<int>(f.field);
    EXPECT_EQ(form.Field(f.field).max, f.range.high) << static_cast<int>(f.field);
    EXPECT_EQ(form.Field(f.field).unitCode, f.range.unit) << static_cast<int>(f.field);
  }
}

TEST_F(WeatherFormTest, EditingATemperatureAfterACityRecomputesFromTheDesignConditionsAsHandEdited) {
  PickCity("Illinois", "Chicago O'Hare");
  form.ChangeField(WeatherControl::csUnSummerDB, 93);
  EXPECT_EQ(form.ChangeFlags(), kSiteChosen | kSolarChanged | kDesignTempsEdited | kHandEdited);
  EXPECT_EQ(form.DataSourceText(), "Data source: Edited by hand");
  ASSERT_TRUE(form.SaveWeatherData());
  const auto stored = Stored();
  EXPECT_EQ(stored->DesSourceCode(), 1);
  EXPECT_EQ(vb::Trim(stored->DesSourceCodeString()), "Edited by hand");
  EXPECT_EQ(stored->DesTZMeridian(), 90);
  // The July profile comes from the design conditions, not the database row.
  float hottest = -100;
  for (int16_t h = 1; h <= 24; ++h) hottest = std::max(hottest, stored->DesDB(7, h));
  EXPECT_NEAR(hottest, 93, 1.0);
}

// Fault mended: a city picked after a value was typed kept the typed
// value's marks, so the city was stored as edited by hand and its days built
// from the design conditions instead of its months. A pick replaces what was
// typed before it.
TEST_F(WeatherFormTest, ACityPickedAfterATypedValueIsStoredAsTheDatabasesCity) {
  PickCity("Illinois", "Chicago O'Hare");
  form.ChangeField(WeatherControl::csUnSummerDB, 93);
  form.ChangeField(WeatherControl::csUnLongitude, 88.5);
  PickCity("Illinois", "Peoria");
  EXPECT_EQ(form.ChangeFlags(), kSiteChosen | kSolarChanged);
  EXPECT_EQ(form.DataSourceText(), "Data source: ASHRAE Handbook 2013");
  ASSERT_TRUE(form.SaveWeatherData());
  const auto stored = Stored();
  EXPECT_EQ(vb::Trim(stored->DesSourceCodeString()), "ASHRAE Handbook 2013");
  EXPECT_FLOAT_EQ(stored->SummerDB(), 90.5f);
  EXPECT_EQ(stored->MaximumDB(7), 67);
}

TEST_F(WeatherFormTest, InvalidInputIsRefusedWithItsMessageAndFocusAndNothingIsStored) {
  struct Case {
    std::function<void(WeatherForm&)> edit;
    WeatherControl focus;
  };
  const Case cases[] = {
      {[](WeatherForm& f) { f.ChangeCityText(" "); }, WeatherControl::cboCity},
      // No location (one longer than a project stores is refused as it is typed or pasted).
      {[](WeatherForm& f) { f.ChangeLocationText(""); }, WeatherControl::cboLocation},
      {[](WeatherForm& f) { f.ChangeField(WeatherControl::csUnDailyRange, 60); }, WeatherControl::csUnDailyRange},
      {[](WeatherForm& f) { f.ClickMonth(WeatherControl::cboDesClgMonthLast, -1); },
       WeatherControl::cboDesClgMonthLast},
      {[](WeatherForm& f) { f.ChangeTimeZone(14.5); }, WeatherControl::csUnTimeZone},
      {[](WeatherForm& f) {
         f.ClickDayLightSavings(true);
         f.ChangeSavingDay(WeatherControl::dcalLastDST, 2, 29);  // the weather's year has no 29 February
       },
       WeatherControl::dcalLastDST},
  };
  const std::string storedCity = Stored()->DesCityName();
  for (const Case& c : cases) {
    form.ReadWeatherBinaryFile();
    c.edit(form);
    messages.shown.clear();
    EXPECT_FALSE(form.SaveWeatherData());
    EXPECT_EQ(focused, c.focus);
    EXPECT_TRUE(form.DataChanged());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Stored()->DesCityName(), storedCity);
  }
}

// Albuquerque's design conditions (ASHRAE 2013, station 723650: 0.4 % dry-bulb
// 95.2 °F with 60.1 °F coincident wet-bulb, daily range 23.8 °F, 99.6 %
// dry-bulb 18.1 °F, 5315 ft) typed over the blank project's Chicago: the
// correction file asks for a winter wet-bulb drier than dry air there.
TEST_F(WeatherFormTest, TheTypedValuesOfAHighDrySiteBuildEveryMonthOfThatSite) {
  const auto chicago = Stored();
  const std::pair<WeatherControl, double> typed[] = {
      {WeatherControl::csUnElevation, 5315}, {WeatherControl::csUnSummerDB, 95.2},
      {WeatherControl::csUnSummerWB, 60.1},  {WeatherControl::csUnDailyRange, 23.8},
      {WeatherControl::csUnWinterDB, 18.1},  {WeatherControl::csUnWinterWB, 17.6}};
  for (const auto& [field, value] : typed) {
    form.ChangeField(field, value);
    form.FocusWinterDB();  // leaving each field: the wet-bulb limits follow
  }
  ASSERT_TRUE(form.SaveWeatherData()) << messages.shown.front().text;
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  const auto stored = Stored();
  EXPECT_FLOAT_EQ(stored->MaximumDB(7), 95.2f);  // the summer design day
  EXPECT_NEAR(stored->MaximumWB(7), 60.1, 0.05);
  for (int16_t m = 1; m <= 12; ++m) {
    EXPECT_NE(stored->MaximumDB(m), chicago->MaximumDB(m)) << "month " << m;
    EXPECT_LE(stored->MaximumWB(m), stored->MaximumDB(m)) << "month " << m;
    for (int16_t h = 1; h <= 24; ++h) EXPECT_GT(stored->DesSH(m, h), 0) << "month " << m << " hour " << h;
  }
}

TEST_F(WeatherFormTest, ARecomputationThatFailsIsShownAndNothingIsSavedUntilItWorks) {
  const auto before = Stored();
  fs::rename(programFolder / "QMV32T03.ro", programFolder / "aside.ro");
  form.ChangeField(WeatherControl::csUnSummerDB, 95);
  EXPECT_FALSE(form.SaveWeatherData());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("CalcDesignTempsB()"), std::string::npos) << messages.shown[0].text;
  EXPECT_TRUE(form.DataChanged());
  const auto after = Stored();
  EXPECT_EQ(after->SummerDB(), before->SummerDB());
  for (int16_t m = 1; m <= 12; ++m) EXPECT_EQ(after->DesDB(m, 16), before->DesDB(m, 16)) << "month " << m;

  // The edit stays pending with its recomputation, also when the value is
  // typed over and back again: the next commit builds it.
  form.ChangeField(WeatherControl::csUnSummerDB, 96);
  form.ChangeField(WeatherControl::csUnSummerDB, 95);
  fs::rename(programFolder / "aside.ro", programFolder / "QMV32T03.ro");
  ASSERT_TRUE(form.SaveWeatherData());
  EXPECT_FLOAT_EQ(Stored()->MaximumDB(7), 95);
}

TEST_F(WeatherFormTest, ACityWithADamagedRowIsNotStored) {
  basWeather::WeatherCloseCon();
  dao::DBEngine::Instance()
      .OpenDatabase(programFolder / "QRD41WTH.MDB")
      .Execute("UPDATE Design_profiles SET Month = 13 WHERE City_ID = 110 AND Month = 12");
  basWeather::WeatherOpenCon(programFolder.path(), "QRD41");
  const std::string storedCity = Stored()->DesCityName();
  form.ClickRegion(RegionIndex("United States"));
  form.ClickLocation(Index(form.Locations(), "Iowa"));
  EXPECT_EQ(form.Cities().text, "Des Moines");
  messages.shown.clear();
  EXPECT_FALSE(form.SaveWeatherData());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Month 13 is not 1 to 12"), std::string::npos) << messages.shown[0].text;
  EXPECT_EQ(Stored()->DesCityName(), storedCity);
  EXPECT_TRUE(form.DataChanged());
}

// Fault mended: on a city database without the Clock_Note column, picking a
// city showed "'Clock_Note' is no field of the query" boxes, took the city's
// design values and kept the old clock while the notice said the clock came
// from the database. A database without notes gives clocks without notes; a
// city whose clock cannot be read is not taken at all.
TEST_F(WeatherFormTest, ACityIsTakenWithItsOwnClockOrNotAtAll) {
  basWeather::WeatherCloseCon();
  {
    dao::Database cities = dao::DBEngine::Instance().OpenDatabase(programFolder / "QRD41WTH.MDB");
    cities.Execute("ALTER TABLE City_params DROP COLUMN Clock_Note");
    cities.Execute("UPDATE City_params SET DST_Last_Month = NULL WHERE City_ID = 110");
  }
  basWeather::WeatherOpenCon(programFolder.path(), "QRD41");
  form.ClickRegion(RegionIndex("Canada"));  // its one city, Charlottetown: UTC-4
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_EQ(form.Clock().utcHours, -4);
  EXPECT_NE(form.SiteNotice().find("Charlottetown"), std::string::npos) << form.SiteNotice();
  ASSERT_TRUE(form.SaveWeatherData());
  EXPECT_EQ(Stored()->DesTZMeridian(), 60);

  form.ClickRegion(RegionIndex("United States"));
  const SiteClock clock = form.Clock();
  const double summerDB = Value(WeatherControl::csUnSummerDB);
  const std::string notice = form.SiteNotice();
  messages.shown.clear();
  form.ClickLocation(Index(form.Locations(), "Iowa"));  // Des Moines, without the last day of its period
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("City_params row of city 110: daylight saving time needs"), std::string::npos)
      << messages.shown[0].text;
  EXPECT_EQ(form.Clock(), clock);
  EXPECT_EQ(Value(WeatherControl::csUnSummerDB), summerDB);
  EXPECT_EQ(form.SiteNotice().find("Des Moines"), std::string::npos) << form.SiteNotice();
}

// A city that cannot be taken after another was picked leaves the site the
// earlier pick made whole, its name in the City box too, and says why once.
TEST_F(WeatherFormTest, ACityPickThatFailsLeavesTheEarlierSiteWholeAndSaysSoOnce) {
  PickCity("Illinois", "Chicago O'Hare");
  const struct {
    const char* fault;
    const char* damage;
    const char* said;
  } faults[] = {
      {"a damaged clock", "UPDATE City_params SET DST_First_Month = 3 WHERE City_ID = 101",
       "City_params row of city 101: daylight saving time needs"},
      {"no design values", "DELETE FROM City_params WHERE City_ID = 101",
       "Peoria, Illinois has no design values in the city weather database"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.fault);
    basWeather::WeatherCloseCon();
    dao::DBEngine::Instance().OpenDatabase(programFolder / "QRD41WTH.MDB").Execute(f.damage);
    basWeather::WeatherOpenCon(programFolder.path(), "QRD41");
    const SiteList cities = form.Cities();
    const SiteClock clock = form.Clock();
    const double summerDB = Value(WeatherControl::csUnSummerDB);
    const std::string notice = form.SiteNotice(), source = form.DataSourceText();
    const int32_t flags = form.ChangeFlags();
    const int modified = modifications;
    messages.shown.clear();
    form.ClickCity(Index(form.Cities(), "Peoria"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(f.said), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(form.Cities().text, "Chicago O'Hare");
    EXPECT_EQ(form.Cities().selected, cities.selected);
    EXPECT_EQ(form.Locations().text, "Illinois");
    EXPECT_EQ(form.Clock(), clock);
    EXPECT_EQ(Value(WeatherControl::csUnSummerDB), summerDB);
    EXPECT_EQ(form.SiteNotice(), notice);
    EXPECT_EQ(form.DataSourceText(), source);
    EXPECT_EQ(form.ChangeFlags(), flags);
    EXPECT_EQ(modifications, modified);
  }
  ASSERT_TRUE(form.SaveWeatherData());
  EXPECT_EQ(vb::Trim(Stored()->DesCityName()), "Chicago O'Hare");
}

TEST_F(WeatherFormTest, AFailedSaveKeepsTheEditsPendingAndSaysSo) {
  PickCity("Illinois", "Peoria");
  dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase()).Execute("DROP TABLE BuildingIndex");
  EXPECT_FALSE(form.SaveWeatherData());
  EXPECT_TRUE(form.DataChanged());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Save()"), std::string::npos);
}

}  // namespace

namespace {

// The weather form on the program's own city weather database.
class WeatherFormOnTheProgramDatabase : public ::testing::Test {
 protected:
  WeatherFormOnTheProgramDatabase() { gobjMessages = &messages; }
  ~WeatherFormOnTheProgramDatabase() override { gobjMessages = nullptr; }

  ScriptedMessages messages;
  BlankProject project;
};

// The new project's design weather and the program's city weather database
// come from one table: choosing the project's own city again changes nothing.
TEST_F(WeatherFormOnTheProgramDatabase, TheNewProjectsSiteIsACityOfTheDatabase) {
  {
    WeatherForm form{project.Folder(), kProgramFolder, "QRD41"};
    form.Load();
    const QMV42WOL::CWeather& stored = form.mobjWeather();
    EXPECT_EQ(form.Regions().text, "United States");
    EXPECT_EQ(form.Locations().text, vb::Trim(stored.DesStateName()));
    const SiteList& cities = form.Cities();
    const auto city = std::find_if(cities.entries.begin(), cities.entries.end(),
                                   [&](const basWeather::ListEntry& e) { return e.name == cities.text; });
    ASSERT_NE(city, cities.entries.end()) << cities.text;
    const float summerDB = stored.SummerDB(), winterDB = stored.WinterDB(), latitude = stored.DesLatitude();
    form.ClickCity(static_cast<int>(city - cities.entries.begin()));
    EXPECT_FLOAT_EQ(static_cast<float>(form.Field(WeatherControl::csUnSummerDB).value), summerDB);
    EXPECT_FLOAT_EQ(static_cast<float>(form.Field(WeatherControl::csUnWinterDB).value), winterDB);
    EXPECT_FLOAT_EQ(static_cast<float>(form.Field(WeatherControl::csUnLatitude).value), latitude);
    EXPECT_TRUE(form.SaveWeatherData());
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// The longest names of the database (each as long as a project stores) are
// stored whole and find their city again.
TEST_F(WeatherFormOnTheProgramDatabase, TheLongestNamesSaveAndFindTheirCityAgain) {
  {
    WeatherForm form{project.Folder(), kProgramFolder, "QRD41"};
    form.Load();
    const auto pick = [&](const SiteList& list, const std::string& name) {
      const auto at = std::find_if(list.entries.begin(), list.entries.end(),
                                   [&](const basWeather::ListEntry& e) { return e.name == name; });
      EXPECT_NE(at, list.entries.end()) << name;
      return static_cast<int>(at - list.entries.begin());
    };
    form.ClickRegion(pick(form.Regions(), "Canada"));
    form.ClickLocation(pick(form.Locations(), "Nfld. and Labrador"));
    form.ClickCity(pick(form.Cities(), "St Anthony #715580"));
    ASSERT_TRUE(form.SaveWeatherData());
    form.ClickLocation(pick(form.Locations(), "British Columbia"));
    form.ClickCity(pick(form.Cities(), "Creston Campbell Sci"));
    ASSERT_TRUE(form.SaveWeatherData());
    form.ReadWeatherBinaryFile();
    EXPECT_EQ(form.Locations().text, "British Columbia");
    EXPECT_EQ(form.Cities().text, "Creston Campbell Sci");
    EXPECT_NE(form.DataSourceText().find("ASHRAE 2013, months derived"), std::string::npos) << form.DataSourceText();
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

class WeatherFormClock : public WeatherFormOnTheProgramDatabase {
 protected:
  WeatherFormClock() {
    gobjResource = &resource;
    form.Load();
  }
  ~WeatherFormClock() override { gobjResource = nullptr; }
  void Pick(const std::string& region, const std::string& location, const std::string& city) {
    const auto index = [](const SiteList& list, const std::string& name) {
      const auto at = std::find_if(list.entries.begin(), list.entries.end(),
                                   [&](const basWeather::ListEntry& e) { return e.name == name; });
      EXPECT_NE(at, list.entries.end()) << name;
      return static_cast<int>(at - list.entries.begin());
    };
    form.ClickRegion(index(form.Regions(), region));
    form.ClickLocation(index(form.Locations(), location));
    form.ClickCity(index(form.Cities(), city));
  }
  units::UnitConverter units;
  CResource resource{kProgramFolder, messages, units};
  WeatherForm form{project.Folder(), kProgramFolder, "QRD41"};
};

// Fault mended: every site ran its design days on daylight saving time from
// 10 March to 3 November, the new project's, which no form showed: Sydney
// an hour off in its summer and in its winter, Singapore and Phoenix from
// March to November. A city brings its own clock, and its design days run
// on it: the sun peaks at the site's solar noon on that clock and the
// warmest hour is 15:00 standard time, both an hour later in daylight time.
TEST_F(WeatherFormClock, ACityBringsTheClockItsSiteKeepsAndItsDesignDaysRunOnIt) {
  using Days = basWeather::SavingDays;
  struct Site {
    const char *region, *location, *city;
    SiteClock clock;
  };
  const Site sites[] = {
      {"United States", "Illinois", "Chicago/O'Hare Arpt", {-6, true, Days{3, 8, 11, 1}}},
      // A site without daylight saving time keeps the days shown before, turned off.
      {"Singapore", "Singapore", "Singapore/Changi Ai.", {8, false, Days{3, 8, 11, 1}}},
      {"United States", "Arizona", "Phoenix/Sky Harbor", {-7, false, Days{3, 8, 11, 1}}},
      // Moscow time is UTC+3 all year since 2014: July's noon sun at 12:36, not 13:36.
      {"Russian Federation", "Russian Federation", "Moskva", {3, false, Days{3, 8, 11, 1}}},
      // Over the year's end: 4 October to 5 April.
      {"Australia", "Australia", "Sydney Airport Amo", {10, true, Days{10, 4, 4, 5}}},
      // Fault mended: a time zone whose meridian lies across the date line
      // from the site's longitude (Apia, 171.8° W on UTC+13; Eareckson,
      // 174.1° E on UTC-10) could not be saved: its hour angles lay a day
      // off, outside -2π to 2π. Its sun runs on its clock as any other's.
      {"Samoa", "Samoa", "Apia", {13, false, Days{10, 4, 4, 5}}},
      {"United States", "Alaska", "Eareckson As", {-10, true, Days{3, 8, 11, 1}}},
  };
  for (const Site& site : sites) {
    SCOPED_TRACE(site.city);
    Pick(site.region, site.location, site.city);
    EXPECT_EQ(form.Clock(), site.clock);
    ASSERT_TRUE(form.SaveWeatherData());
    const QMV42WOL::CWeather& w = form.mobjWeather();
    EXPECT_FLOAT_EQ(w.DesTZMeridian(), static_cast<float>(-15 * site.clock.utcHours));
    EXPECT_EQ(w.DayLightSavings(), site.clock.daylightSaving);
    for (const auto& [month, day] : {std::pair<int16_t, int>{1, 21}, {7, 202}}) {
      const bool daylightTime = site.clock.daylightSaving && ((month == 1) == (w.DesLatitude() < 0));
      const DayPeaks peaks = PeaksOf(w, month);
      // A day on: noon across the date line falls a day off the clock's.
      const double noon =
          std::fmod(SolarNoonOnTheClock(day, w.DesLongitude(), w.DesTZMeridian(), daylightTime) + 48, 24);
      EXPECT_NEAR(peaks.sun, noon, 0.5) << "month " << month;
      EXPECT_EQ(peaks.warmest, daylightTime ? 16 : 15) << "month " << month;
      for (int16_t h = 1; h <= 24; ++h)
        EXPECT_LE(std::fabs(w.DesHrAngle(month, h)), std::numbers::pi_v<float>) << "month " << month << " hour " << h;
    }
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// Fault mended: the site table's own edges did not build: a summer design
// dry-bulb of 0 °F (its coincident wet-bulb 0.5 or 1 °F below, a 10 °F
// range) stopped the commit with "CalcDesignTempsB(): Humidity ratio is
// above saturation" (its cool months' air was floored at a humidity air so
// cold cannot hold). Every value of the table builds, at both ends of its
// elevations too, and the days hold no hour above saturation.
TEST_F(WeatherFormClock, TheSiteTablesEdgesBuildTheirDesignDays) {
  Pick("United States", "Illinois", "Chicago/O'Hare Arpt");
  ASSERT_TRUE(form.SaveWeatherData());
  struct Edge {
    const char* what;
    double elevation, summerDB, summerWB, range, winterDB, winterWB;
  };
  const Edge edges[] = {
      {"summer 0 °F, wet-bulb -1 °F", 673, 0, -1, 10, -20, -20.5},
      {"summer 0 °F, wet-bulb -0.5 °F", 673, 0, -0.5, 10, -20, -20.5},
      {"summer 0 °F at 36,089 ft", 36089, 0, -1, 10, -20, -20.5},
      {"winter -80 °F", 673, 60, 50, 50, -80, -80},
      {"summer 140 °F", 673, 140, 90, 50, 100, 70},
      {"36,089 ft", 36089, 91.4, 74.3, 18.4, -1.5, -2},
      {"-5,000 ft", -5000, 91.4, 74.3, 18.4, -1.5, -2},
  };
  for (const Edge& edge : edges) {
    SCOPED_TRACE(edge.what);
    const std::pair<WeatherControl, double> typed[] = {
        {WeatherControl::csUnElevation, edge.elevation}, {WeatherControl::csUnSummerDB, edge.summerDB},
        {WeatherControl::csUnSummerWB, edge.summerWB},   {WeatherControl::csUnDailyRange, edge.range},
        {WeatherControl::csUnWinterDB, edge.winterDB},   {WeatherControl::csUnWinterWB, edge.winterWB}};
    for (const auto& [field, value] : typed) {
      form.ChangeField(field, value);
      form.FocusWinterDB();
    }
    for (const auto& [field, value] : typed) EXPECT_TRUE(form.Field(field).Valid()) << static_cast<int>(field);
    ASSERT_TRUE(form.SaveWeatherData()) << messages.shown.front().text;
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    const QMV42WOL::CWeather& w = form.mobjWeather();
    EXPECT_FLOAT_EQ(w.SummerDB(), static_cast<float>(edge.summerDB));
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 1; h <= 24; ++h) {
        const double saturated = psychro::SaturationHumidityRatio(w.DesBaromPress(), w.DesDB(m, h));
        EXPECT_LE(w.DesSH(m, h), saturated * psychro::kSaturationAllowance + psychro::kHumidityTolerance)
            << "month " << m << " hour " << h;
      }
    messages.shown.clear();
  }
}

// The same site with daylight saving time turned off by hand: the months in
// its period (Sydney's over the year's end) run an hour earlier, the others
// as they were; turned on again, every hour is back.
TEST_F(WeatherFormClock, DaylightSavingTimeSetByHandMovesTheDesignDaysOfItsMonthsOnly) {
  Pick("Australia", "Australia", "Sydney Airport Amo");
  ASSERT_TRUE(form.SaveWeatherData());
  std::array<DayPeaks, 13> saving;
  std::array<std::array<float, 24>, 13> dryBulb;
  for (int16_t m = 1; m <= 12; ++m) {
    saving[m] = PeaksOf(form.mobjWeather(), m);
    for (int16_t h = 1; h <= 24; ++h) dryBulb[m][h - 1] = form.mobjWeather().DesDB(m, h);
  }
  form.ClickDayLightSavings(false);
  ASSERT_TRUE(form.SaveWeatherData());
  for (int16_t m = 1; m <= 12; ++m) {
    const bool inPeriod = m <= 3 || m >= 10;  // design days from 21 October to 21 March
    const DayPeaks standard = PeaksOf(form.mobjWeather(), m);
    EXPECT_EQ(standard.sun, saving[m].sun - (inPeriod ? 1 : 0)) << "month " << m;
    EXPECT_EQ(standard.warmest, saving[m].warmest - (inPeriod ? 1 : 0)) << "month " << m;
  }
  // Back on, with the dates typed: the profiles as the city brought them.
  form.ClickDayLightSavings(true);
  ASSERT_TRUE(form.SaveWeatherData());
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 1; h <= 24; ++h) EXPECT_EQ(form.mobjWeather().DesDB(m, h), dryBulb[m][h - 1]) << m << " " << h;
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// Fault mended: a longitude typed after the city kept the city's meridian
// (Sydney's typed over Chicago put the sun's peak at 21:00). A longitude
// more than two hours of sun time from the time zone is questioned; "No"
// keeps the project as stored and puts the focus on the longitude.
TEST_F(WeatherFormClock, ALongitudeFarFromItsTimeZoneIsQuestioned) {
  std::optional<WeatherControl> focused;
  const vb::Connection focus = form.FocusRequested.Connect([&](WeatherControl c) { focused = c; });
  form.ChangeField(WeatherControl::csUnLongitude, -151.2);
  messages.answers = {MsgAnswer::No};
  EXPECT_FALSE(form.SaveWeatherData());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_NE(messages.shown[0].text.find("-151.2° (west positive: 151.2° E) lies 7.9 hours of sun time from the "
                                        "meridian of the time zone UTC-6 (90.0° W)"),
            std::string::npos)
      << messages.shown[0].text;
  EXPECT_EQ(focused, WeatherControl::csUnLongitude);
  WeatherForm stored{project.Folder(), kProgramFolder, "QRD41"};
  stored.Load();
  EXPECT_NEAR(stored.Field(WeatherControl::csUnLongitude).value, 87.9, 0.05);

  // The site's own zone is no question; nor is one the engineer confirms.
  messages.shown.clear();
  form.ChangeTimeZone(10);
  ASSERT_TRUE(form.SaveWeatherData());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_FLOAT_EQ(form.mobjWeather().DesTZMeridian(), -150);
  form.ChangeTimeZone(5.75);
  messages.answers = {MsgAnswer::Yes};
  ASSERT_TRUE(form.SaveWeatherData());
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_FLOAT_EQ(form.mobjWeather().DesTZMeridian(), -86.25f);
}

// A stored project keeps the clock it stored, whatever its city keeps now:
// reopened it shows it, marks nothing, and an edit of something else
// leaves its clock and design days as they were.
TEST_F(WeatherFormClock, AStoredProjectsClockIsShownAndKeptAsStored) {
  {
    QMV42WOL::CWeather& w = form.mobjWeather();
    w.SetDesTZMeridian(75);
    w.SetDayLightSavings(true);
    w.SetFirstMonthDST(4);
    w.SetFirstDayDST(1);
    w.SetLastMonthDST(10);
    w.SetLastDayDST(15);
    ASSERT_TRUE(w.Save(QMV42WOL::WIOL_DESIGN));
  }
  WeatherForm reopened{project.Folder(), kProgramFolder, "QRD41"};
  reopened.Load();
  EXPECT_EQ(reopened.Clock(), (SiteClock{-5, true, basWeather::SavingDays{4, 1, 10, 15}}));
  EXPECT_FALSE(reopened.DataChanged());
  std::array<float, 24> july{};
  for (int16_t h = 1; h <= 24; ++h) july[h - 1] = reopened.mobjWeather().DesDB(7, h);
  reopened.ClickMonth(WeatherControl::cboDesClgMonthFirst, 4);
  ASSERT_TRUE(reopened.SaveWeatherData());
  WeatherForm again{project.Folder(), kProgramFolder, "QRD41"};
  again.Load();
  EXPECT_EQ(again.Clock(), reopened.Clock());
  for (int16_t h = 1; h <= 24; ++h) EXPECT_EQ(again.mobjWeather().DesDB(7, h), july[h - 1]) << h;
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

}  // namespace

// Fault mended: a damaged stored clock was read without a word; a month 13
// or day 0 could not be mended (turning daylight saving time off, or typing
// days of the year, was refused by "Month must be 1 to 12. ... ShiftForDST()"),
// and a time zone stored as no number marked the form changed for ever.
// Read, it is named with its value and shown as stored; corrected, the
// design days run on the site's sun and clock again: the July sun peaks at
// the clock hour of solar noon, the warmest hour at 15:00 standard time.
TEST_F(WeatherFormClock, ADamagedStoredClockIsNamedShownAndMended) {
  int k = 0;
  for (const zelkor::test::StoredClock& damaged : zelkor::test::DamagedClocks()) {
    SCOPED_TRACE(damaged.named);
    BlankProject own;
    zelkor::test::StoreDamagedClock(own, damaged);
    messages.shown.clear();
    WeatherForm opened{own.Folder(), kProgramFolder, "QRD41"};
    opened.Load();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(damaged.named), std::string::npos) << messages.shown[0].text;
    const SiteClock& shown = opened.Clock();
    const auto meridian = static_cast<float>(-15 * shown.utcHours);
    EXPECT_TRUE(meridian == damaged.meridian || (std::isnan(meridian) && std::isnan(damaged.meridian))) << meridian;
    EXPECT_EQ(shown.days,
              (basWeather::SavingDays{damaged.firstMonth, damaged.firstDay, damaged.lastMonth, damaged.lastDay}));
    EXPECT_FALSE(opened.DataChanged()) << "nothing typed yet";
    messages.shown.clear();
    EXPECT_FALSE(opened.SaveWeatherData()) << "the clock is still to correct";
    EXPECT_EQ(messages.shown.size(), 1u);

    // Corrected: the zone typed, the days typed, or (every other one) daylight saving time turned off.
    const bool zoneDamaged = damaged.meridian != 90, turnedOff = !zoneDamaged && ++k % 2 == 0;
    if (zoneDamaged)
      opened.ChangeTimeZone(-6);
    else if (turnedOff)
      opened.ClickDayLightSavings(false);
    else {
      opened.ChangeSavingDay(WeatherControl::dcalFirstDST, 3, 8);
      opened.ChangeSavingDay(WeatherControl::dcalLastDST, 11, 1);
    }
    messages.shown.clear();
    ASSERT_TRUE(opened.SaveWeatherData());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    WeatherForm again{own.Folder(), kProgramFolder, "QRD41"};
    again.Load();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    const QMV42WOL::CWeather& w = again.mobjWeather();
    EXPECT_EQ(w.ClockFault(), "");
    const int16_t july = 7;
    const double noon = SolarNoonOnTheClock(202, w.DesLongitude(), w.DesTZMeridian(), !turnedOff);
    EXPECT_EQ(PeaksOf(w, july).sun, std::lround(noon));
    EXPECT_EQ(PeaksOf(w, july).warmest, turnedOff ? 15 : 16);
  }
}

// Fault mended: a design weather the store refused opened the form without a
// word, showing a site of zeros. It opens as stored, and the form names
// what it refuses: a pressure not the elevation's, with the elevation's
// (673 ft: 14.342 psia).
TEST_F(WeatherFormClock, AStoredPressureNotTheElevationsIsNamedWhenTheFormOpens) {
  BlankProject own;
  {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(own.IndexDatabase());
    QMV42WOL::CWeather w;
    w.TakeRecordsAsStored();  // a damaged file, written as no save would
    w.SetDBHandle(db);
    w.SetDesFileName(own.File("WTD.DAT"));
    ASSERT_TRUE(w.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA));
    w.SetDesBaromPress(12.0f);
    ASSERT_TRUE(w.Save(QMV42WOL::WIOL_DESIGN));
    db.Close();
  }
  messages.shown.clear();
  WeatherForm opened{own.Folder(), kProgramFolder, "QRD41"};
  opened.Load();
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_NE(
      opened.RefusedValuesText().find("barometric pressure is 12 psia, where its elevation of 673 ft has 14.342 psia"),
      std::string::npos)
      << opened.RefusedValuesText();
}

// Fault mended: daylight saving time whose first and last days were the same
// was stored without a word. It is refused with the reason, the focus on its
// last day, and nothing is stored.
TEST_F(WeatherFormClock, DaylightSavingTimeThatStartsAndEndsOnOneDayIsRefused) {
  std::optional<WeatherControl> focused;
  const vb::Connection focus = form.FocusRequested.Connect([&](WeatherControl c) { focused = c; });
  ASSERT_EQ(form.Clock().days.firstMonth, 3);
  form.ChangeSavingDay(WeatherControl::dcalLastDST, 3, form.Clock().days.firstDay);
  EXPECT_FALSE(form.SaveWeatherData());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("cannot start and end on the same day (March 8)"), std::string::npos)
      << messages.shown[0].text;
  EXPECT_EQ(focused, WeatherControl::dcalLastDST);
  WeatherForm stored{project.Folder(), kProgramFolder, "QRD41"};
  stored.Load();
  EXPECT_EQ(stored.Clock().days.lastMonth, 11);
}

// A city whose clock one time zone with one daylight saving period of an
// hour cannot hold says so when it is picked, beside whose values it
// brought: Casablanca's hour back in Ramadan, Lord Howe Island's half hour.
// Others say only whose values they are.
//
// Fault mended: Casablanca was kept at UTC+1 all year, so its February and
// March design days, in Ramadan of 2026 (15 February to 22 March), ran an
// hour ahead of the clock kept. It is UTC+0 with the rest of the year as
// daylight time: the warmest hour at 15:00 in Ramadan, 16:00 outside it.
TEST_F(WeatherFormClock, ACityWhoseClockTheFormCannotHoldSaysSoWhenPicked) {
  Pick("Morocco", "Morocco", "Casablanca");
  EXPECT_NE(form.SiteNotice().find("come from the city weather database. Casablanca, Morocco turns its clock back one "
                                   "hour"),
            std::string::npos)
      << form.SiteNotice();
  EXPECT_EQ(form.Clock(), (SiteClock{0, true, basWeather::SavingDays{3, 22, 2, 15}}));
  ASSERT_TRUE(form.SaveWeatherData());
  for (const auto& [month, warmest] : {std::pair<int16_t, int>{1, 16}, {2, 15}, {3, 15}, {4, 16}, {7, 16}})
    EXPECT_EQ(PeaksOf(form.mobjWeather(), month).warmest, warmest) << "month " << month;
  Pick("Australia", "Australia", "Lord Howe Island Ae.");
  EXPECT_NE(form.SiteNotice().find("by other than one hour"), std::string::npos) << form.SiteNotice();
  Pick("Australia", "Australia", "Sydney Airport Amo");
  EXPECT_EQ(form.SiteNotice(),
            "The design values, time zone and daylight saving time of Sydney Airport Amo, Australia come from the "
            "city weather database.");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// The weather of a version-3.0 project (its Project table held in SQLite,
// read through the same interface as the older format) laid over a new
// project's design weather, with the old city lookup built from the city
// weather database.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <sstream>

#include "DesignDaySun.h"
#include "ElementStore/RangeText.h"
#include "QMV42WOL/CWeather.h"
#include "QRD41/model/conversion/Upgrade40.h"
#include "QRD41/model/conversion/WeatherConversion.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/weather/DesignDays.h"
#include "QRD41/model/weather/WeatherForm.h"
#include "QRD41ACS/Fakes.h"
#include "VTMWallObj10/CWall.h"
#include "dao/DBEngine.h"
#include "psychro/PsychroCalc.h"
#include "psychro/WinterWetBulb.h"
#include "support/BlankProject.h"
#include "support/ScriptedMessages.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {
namespace fs = std::filesystem;

struct RecordedProgress : conversion::ConversionProgress {
  void StartStep(const std::string& text) override { title = text; }
  void SetProgress(int32_t value) override { percent = value; }
  std::string title;
  int32_t percent = -1;
};

struct OldProjectRow {
  std::string country, group, city;
  double latitude, elevation, summerDB, summerWB, range, winterDB, clearness;
  int start, end;
};

class WeatherConversion : public testing::Test {
 protected:
  WeatherConversion() { gobjMessages = &messages; }
  ~WeatherConversion() override { gobjMessages = nullptr; }

  void WriteOldProject(const std::vector<OldProjectRow>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    sqlite3_exec(
        db,
        "CREATE TABLE Project (Country TEXT, [Group] TEXT, City TEXT, Latitude REAL, Elevation REAL, "
        "summer_db REAL, summer_wb REAL, daily_range REAL, Winter_db REAL, atmos_clr REAL, StartMonth INTEGER, "
        "EndMonth INTEGER)",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Project VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    for (const OldProjectRow& r : rows) {
      sqlite3_bind_text(insert, 1, r.country.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, r.group.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, r.city.c_str(), -1, SQLITE_TRANSIENT);
      int i = 4;
      for (double v : {r.latitude, r.elevation, r.summerDB, r.summerWB, r.range, r.winterDB, r.clearness}) {
        sqlite3_bind_double(insert, i++, v);
      }
      sqlite3_bind_int(insert, 11, r.start);
      sqlite3_bind_int(insert, 12, r.end);
      ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }

  bool Convert() {
    auto old = jet::OpenSourceDatabase(source);
    conversion::ConversionContext context{*old, project.Folder(), "QRD41", ZELKOR_PROG_DIR, progress, log};
    const bool done = conversion::WeatherDataConversion(context);
    summerDB = context.summerDB;
    winterDB = context.winterDB;
    return done;
  }

  std::unique_ptr<QMV42WOL::CWeather> Saved(bool asStored = false) {
    auto weather = std::make_unique<QMV42WOL::CWeather>();
    weather->SetDesFileName(project.File("WTD.DAT"));
    weather->SetDBHandle(dao::DefaultWorkspace().OpenDatabase(project.IndexDatabase()));
    EXPECT_TRUE(asStored ? weather->LoadAsStored(2, 48) : weather->Load(2, 48));
    return weather;
  }
  // A site kept for its form, read as stored: the values its limits refuse with it.
  std::unique_ptr<QMV42WOL::CWeather> Kept() { return Saved(true); }

  zelkor::test::BlankProject project;
  zelkor::test::TempDir dir;
  fs::path source = dir / "OLDPROJ.MDB";
  zelkor::test::ScriptedMessages messages;
  RecordedProgress progress;
  std::ostringstream log;
  float summerDB = 0, winterDB = 0;
};

const OldProjectRow kChicago{
    "United States", "Illinois", "Chicago/O'Hare Arpt", 41.98, 673, 91, 74, 20, -1.5, 1.0, 6, 9};

TEST_F(WeatherConversion, ACityOfTheLookupGivesItsLongitudeAndWinterWetBulb) {
  // The city's name holds an apostrophe: it is a bound value, never SQL.
  WriteOldProject({kChicago});
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  const auto w = Saved();
  EXPECT_FLOAT_EQ(w->DesLongitude(), 87.91f);
  float expected = 0;
  ASSERT_TRUE(psychro::WinterWetBulb(-1.5f, 673, expected));
  EXPECT_NEAR(w->WinterWB(), expected, 0.01);
  EXPECT_FLOAT_EQ(w->DesLatitude(), 41.98f);
  EXPECT_FLOAT_EQ(w->SummerDB(), 91);
  EXPECT_FLOAT_EQ(w->SummerWB(), 74);
  EXPECT_FLOAT_EQ(w->DailyRange(), 20);
  EXPECT_FLOAT_EQ(w->WinterDB(), -1.5f);
  EXPECT_EQ(summerDB, 91);
  EXPECT_EQ(winterDB, -1.5f);
  EXPECT_EQ(progress.percent, 40);
}

TEST_F(WeatherConversion, ACityTheLookupLacksGetsLongitude75AndAComputedWinterWetBulb) {
  OldProjectRow first = kChicago;
  first.winterDB = 10;
  OldProjectRow last{"United States", "Illinois", "Springfield Farm", 39.8, 600, 92, 75, 21, 2, 1.0, 5, 9};
  WriteOldProject({first, last});  // the last row is the one taken
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  const auto w = Saved();
  EXPECT_FLOAT_EQ(w->DesLongitude(), 75.0f);
  EXPECT_EQ(vb::Trim(w->DesCityName()), "Springfield Farm");
  EXPECT_EQ(vb::Trim(w->DesStateName()), "Illinois");
  EXPECT_FLOAT_EQ(w->WinterDB(), 2);
  // Winter design air at half saturation: a little below the dry-bulb, and the
  // humidity ratio of that wet-bulb is the one of 50 % relative humidity.
  EXPECT_LT(w->WinterWB(), 2.0f);
  EXPECT_GT(w->WinterWB(), 2.0f - 3);
  psychro::PsychroCalc calc;
  int32_t errors = 0;
  bool ok = false;
  float p = 0, pws = 0, pw = 0, w50 = 0, wFromWetBulb = 0;
  calc.PressureFromAltitude(600, p, errors, ok);
  calc.SaturationPressure(2, pws, errors, ok);
  calc.VapourPressure(50, pws, pw, errors, ok);
  calc.HumidityRatio(p, pw, w50, errors, ok);
  calc.HumRatioFromWetBulb(p, 2, w->WinterWB(), wFromWetBulb, errors, ok);
  EXPECT_NEAR(wFromWetBulb, w50, w50 * 0.02);
  EXPECT_EQ(progress.percent, 40);
}

TEST_F(WeatherConversion, AnEmptyProjectTableOrAnUnknownCountrySavesNothing) {
  const auto bytes = [&] {
    std::ifstream in(project.File("WTD.DAT"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  WriteOldProject({});
  EXPECT_FALSE(Convert());
  EXPECT_TRUE(messages.shown.empty());

  fs::remove(source);
  OldProjectRow nowhere = kChicago;
  nowhere.country = "Atlantis";
  WriteOldProject({nowhere});
  EXPECT_FALSE(Convert());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("WeatherDataConversion"), std::string::npos);
  EXPECT_EQ(bytes(), before);
}

// --- the converted site's sun and clock ------------------------------------------

constexpr double kDegree = std::numbers::pi / 180;

// The design day of `month` (day of year `day`) against physics: its sun
// peaks at solar noon on the weather's clock, and stands there as high as
// the declination puts it, nearly 90° - |latitude - declination|.
void ExpectTheSunOnItsClock(const QMV42WOL::CWeather& w, int16_t month, int day, bool daylightTime) {
  SCOPED_TRACE("month " + std::to_string(month));
  const double noon = zelkor::test::SolarNoonOnTheClock(day, w.DesLongitude(), w.DesTZMeridian(), daylightTime);
  const double declination = zelkor::test::CooperDeclination(day);
  int16_t highest = 1;
  for (int16_t h = 2; h <= 24; ++h)
    if (w.DesAltAngle(month, h) > w.DesAltAngle(month, highest)) highest = h;
  const double clockHour = highest - 1;  // hour h of the day is the clock's h - 1
  const double altitude = w.DesAltAngle(month, highest) / kDegree;
  EXPECT_NEAR(clockHour, noon, 0.5);
  EXPECT_NEAR(altitude, zelkor::test::SolarAltitude(w.DesLatitude(), declination, clockHour - noon), 0.5);
  EXPECT_NEAR(altitude, 90 - std::fabs(w.DesLatitude() - declination), 1.0);
  EXPECT_EQ(zelkor::test::PeaksOf(w, month).sun, highest - 1);
}

constexpr int kJanuary21 = 21, kJuly21 = 202;

class ConvertedSite : public WeatherConversion {
 protected:
  ConvertedSite() { gobjResource = &resource; }
  ~ConvertedSite() override { gobjResource = nullptr; }
  std::string DesignWeatherBytes() {
    std::ifstream in(project.File("WTD.DAT"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  units::UnitConverter units;
  CResource resource{ZELKOR_PROG_DIR, messages, units};
};

const OldProjectRow kSydney{"Australia", "Australia", "Sydney Airport Amo", -33.93, 21, 91.2, 69.6, 13.3, 42.6, 1.0,
                            1,           12};

// Fault mended: a converted project kept the new project's clock (UTC-6 on
// the US dates) and its design days: Sydney's January sun at most 28.2°
// high (76.2° where it stands), its July sun 68.4° (35.6°), January's
// dry-bulbs 36 to 55 °F under a summer design of 91.2 °F. The site takes
// the clock the city weather database gives the station, its design days
// run on it, January is its summer, and the log says which clock it is.
TEST_F(ConvertedSite, ASouthernCityRunsOnItsOwnSunAndClock) {
  WriteOldProject({kSydney});
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  const auto w = Saved();
  EXPECT_NEAR(w->DesLongitude(), -151.18, 0.01);  // west positive: 151.18° E
  EXPECT_FLOAT_EQ(w->DesTZMeridian(), -150);      // UTC+10
  EXPECT_TRUE(w->DayLightSavings());
  EXPECT_EQ(w->FirstMonthDST(), 10);
  EXPECT_EQ(w->LastMonthDST(), 4);
  ExpectTheSunOnItsClock(*w, 1, kJanuary21, true);
  ExpectTheSunOnItsClock(*w, 7, kJuly21, false);
  // The summer design day in January, warmest at 15:00 sun time (16:00 on
  // daylight saving time); July's the winter's.
  EXPECT_NEAR(w->MaximumDB(1), kSydney.summerDB, 0.5);
  EXPECT_EQ(zelkor::test::PeaksOf(*w, 1).warmest, 16);
  EXPECT_LT(w->MaximumDB(7), w->MaximumDB(1) - 10);
  EXPECT_NE(log.str().find("Sydney Airport Amo, Australia"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("UTC+10, daylight saving time from"), std::string::npos) << log.str();
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// A site the city weather database does not hold (longitude 75° W, as the
// conversion gives it) runs on the time zone whose meridian lies nearest,
// without daylight saving time, and the log asks the engineer to check it.
TEST_F(ConvertedSite, ASiteTheDatabaseLacksRunsOnTheNearestMeridianAndTheLogSaysSo) {
  OldProjectRow farm = kSydney;
  farm.city = "Sydney Farm";
  WriteOldProject({farm});
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  const auto w = Saved();
  EXPECT_FLOAT_EQ(w->DesLongitude(), 75);
  EXPECT_FLOAT_EQ(w->DesTZMeridian(), 75);  // UTC-5
  EXPECT_FALSE(w->DayLightSavings());
  ExpectTheSunOnItsClock(*w, 1, kJanuary21, false);
  ExpectTheSunOnItsClock(*w, 7, kJuly21, false);
  const std::string text = log.str();
  for (const char* said : {"Sydney Farm, Australia", "UTC-5, no daylight saving time", "75.0° W", "weather form"})
    EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text;
}

// A site converted at its elevation, with the standard pressure the
// climatic design tables publish for its station (kPa).
struct SiteAtElevation {
  OldProjectRow row;
  double publishedKPa;
};

class ConvertedAsTheFormStoresIt : public ConvertedSite, public testing::WithParamInterface<SiteAtElevation> {};

// Fault mended: a converted project kept the blank project's 14.342 psia
// (673 ft) whatever its elevation, and built its design days' moist air on
// it: Johannesburg's January afternoon 30 % too dry. The pressure is the
// standard atmosphere's at the site's elevation, the days' humidity is the
// design air's at that pressure, and the weather is what the weather form
// stores for the same site: committed there with its values as they are,
// not a byte of the design weather file changes.
TEST_P(ConvertedAsTheFormStoresIt, ThePressureIsTheSitesAndTheFormStoresTheSameWeather) {
  const SiteAtElevation& site = GetParam();
  WriteOldProject({site.row});
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  const double published = site.publishedKPa * 0.1450377;
  {
    const auto w = Saved();
    EXPECT_NEAR(w->DesBaromPress(), published, 0.003);
    // January's warmest hour holds the design air of that hour: its dry-bulb
    // and wet-bulb give its humidity ratio at the site's pressure.
    const auto warmest = static_cast<int16_t>(zelkor::test::PeaksOf(*w, 1).warmest + 1);
    psychro::PsychroCalc calc;
    int32_t errors = 0;
    bool ok = false;
    float designAir = 0;
    calc.HumRatioFromWetBulb(static_cast<float>(published), w->MaximumDB(1), w->MaximumWB(1), designAir, errors, ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(w->DesSH(1, warmest), designAir, designAir * 0.002);
  }

  const std::string converted = DesignWeatherBytes();
  {
    WeatherForm form{project.Folder(), ZELKOR_PROG_DIR, "QRD41"};
    form.Load();
    // A latitude and a design dry-bulb typed and typed back, each commit
    // building the days anew: what the form stores for the site as it is.
    const double latitude = form.Field(WeatherControl::csUnLatitude).value;
    const double summerDB = form.Field(WeatherControl::csUnSummerDB).value;
    form.ChangeField(WeatherControl::csUnLatitude, latitude + 1);
    form.ChangeField(WeatherControl::csUnSummerDB, summerDB + 1);
    ASSERT_TRUE(form.SaveWeatherData());
    form.ChangeField(WeatherControl::csUnLatitude, latitude);
    form.ChangeField(WeatherControl::csUnSummerDB, summerDB);
    ASSERT_TRUE(form.SaveWeatherData());
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  const auto w = Saved();
  EXPECT_NEAR(w->DesBaromPress(), published, 0.003);
  EXPECT_TRUE(DesignWeatherBytes() == converted) << "the form stored other weather than the conversion";
}

INSTANTIATE_TEST_SUITE_P(HighAndLowSites, ConvertedAsTheFormStoresIt,
                         testing::Values(SiteAtElevation{{"South Africa", "South Africa", "Johannesburg Intnl.", -26.15,
                                                          5643, 84.2, 59.2, 18.2, 32.2, 1.0, 1, 12},
                                                         82.3},
                                         SiteAtElevation{{"Chile", "Chile", "Pudahuel", -33.38, 1555, 89.2, 63.7, 30.6,
                                                          30.0, 1.0, 1, 12},
                                                         95.76},
                                         SiteAtElevation{kSydney, 101.25}));

// Fault mended: a version-3.0 project of Tompo (a winter design dry-bulb of
// -63.4 °F), of Sedom by the Dead Sea (-1,280 ft) or of a site at 20,000 ft
// was converted without a word, and its weather then refused to load. Each
// now loads as converted, at the pressure of its elevation. Fault mended: a
// site outside the weather limits stopped the whole conversion, the old
// project's zones and systems with it; it is kept as the old project held
// it, without design days, for the weather form to correct (the
// conversion's notice names it).
TEST_F(ConvertedSite, EverySiteWithinTheWeatherLimitsLoadsAndOneOutsideIsKeptForItsForm) {
  const OldProjectRow sites[] = {
      {"Russian Federation", "Russian Federation", "Tompo", 63.95, 1319, 83.7, 63.0, 24.7, -63.4, 1.0, 6, 9},
      {"Israel", "Israel", "Sedom", 31.03, -1280, 104.0, 72.0, 20.0, 45.0, 1.0, 5, 9},
      {"Peru", "Peru", "Mine At 20000 Ft", -15.0, 20000, 60.0, 40.0, 30.0, 0.0, 1.0, 1, 12},
  };
  for (const OldProjectRow& site : sites) {
    SCOPED_TRACE(site.city);
    fs::remove(source);
    WriteOldProject({site});
    ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
    const auto w = Saved();
    EXPECT_EQ(vb::Trim(w->DesCityName()), site.city);
    EXPECT_FLOAT_EQ(w->DesElevation(), static_cast<float>(site.elevation));
    EXPECT_FLOAT_EQ(w->WinterDB(), static_cast<float>(site.winterDB));
    EXPECT_NEAR(w->DesBaromPress(), 14.696 * std::pow(1 - 6.8754e-6 * site.elevation, 5.2559), 0.002);
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;

  OldProjectRow tooWide = sites[2];
  tooWide.range = 60;
  fs::remove(source);
  WriteOldProject({tooWide});
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  const auto kept = Kept();
  EXPECT_FLOAT_EQ(kept->DailyRange(), 60);
  EXPECT_EQ(vb::Trim(kept->DesCityName()), tooWide.city);
  const ElementStore::Refusals refused = kept->HeldRefusals();
  ASSERT_FALSE(refused.empty());
  EXPECT_NE(ElementStore::RefusalMessage(refused.front()).find("daily range is 60 °F, outside 0 to 50 °F"),
            std::string::npos);
}

// Fault mended: a site kept for its form (La Paz converted at 40,000 ft)
// was stored on the blank project's clock (UTC-6, US daylight saving time)
// and, corrected on the weather form, saved and calculated on it without a
// word; converted within the table it runs on UTC-4 without daylight saving
// time. A kept site gets the clock its conversion gives it, its city's or
// the nearest meridian's; the log and the form say which, and the corrected
// site's design days run on it.
TEST_F(ConvertedSite, ASiteKeptForItsFormKeepsTheClockItsConversionGivesIt) {
  struct KeptSite {
    OldProjectRow row;
    double utcHours;
    const char* said;
  };
  const KeptSite sites[] = {
      {{"Bolivia", "Bolivia", "La Paz/Alto", -16.52, 40000, 63.5, 43.0, 19.1, 23.2, 1.0, 1, 12},
       -4,
       "keeps the clock the city weather database gives it: UTC-4, no daylight saving time"},
      // A site the lookup lacks: longitude 75° W, and its winter wet-bulb at
      // the standard atmosphere's top, its elevation to be corrected.
      {{"Bolivia", "Bolivia", "La Paz Mine", -16.52, 40000, 63.5, 43.0, 19.1, 23.2, 1.0, 1, 12},
       -5,
       "No clock is known for the site La Paz Mine, Bolivia: it was set to UTC-5, no daylight saving time"},
  };
  for (const KeptSite& site : sites) {
    SCOPED_TRACE(site.row.city);
    fs::remove(source);
    log.str("");
    WriteOldProject({site.row});
    ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_NE(log.str().find(site.said), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("once the values marked on the weather form are corrected"), std::string::npos)
        << log.str();
    {
      const auto kept = Kept();
      ASSERT_FALSE(kept->HeldRefusals().empty());
      EXPECT_FLOAT_EQ(kept->DesTZMeridian(), static_cast<float>(-15 * site.utcHours));
      EXPECT_FALSE(kept->DayLightSavings());
    }
    {
      WeatherForm form{project.Folder(), ZELKOR_PROG_DIR, "QRD41"};
      form.Load();
      EXPECT_EQ(form.Clock().utcHours, site.utcHours);
      EXPECT_FALSE(form.Clock().daylightSaving);
      EXPECT_NE(form.SiteNotice().find(site.said), std::string::npos) << form.SiteNotice();
      form.ChangeField(WeatherControl::csUnElevation, 13323);
      ASSERT_TRUE(form.SaveWeatherData()) << (messages.shown.empty() ? "" : messages.shown[0].text);
      EXPECT_EQ(form.SiteNotice(), "") << "the site is stored whole";
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    const auto w = Saved();
    EXPECT_FLOAT_EQ(w->DesElevation(), 13323);
    EXPECT_FLOAT_EQ(w->DesTZMeridian(), static_cast<float>(-15 * site.utcHours));
    EXPECT_FALSE(w->DayLightSavings());
    for (const auto& [month, day] : {std::pair<int16_t, int>{1, kJanuary21}, {7, kJuly21}})
      EXPECT_NEAR(zelkor::test::PeaksOf(*w, month).sun,
                  zelkor::test::SolarNoonOnTheClock(day, w->DesLongitude(), w->DesTZMeridian(), false), 0.5)
          << "month " << month;
  }
}

// Fault mended: the site table's own edges did not convert: a summer design
// dry-bulb of 0 °F stopped the conversion ("CalcDesignTempsB(): Humidity
// ratio is above saturation"), a winter design dry-bulb of -80 °F was kept
// as refused (its wet-bulb at half saturation, -80.01 °F, below -80), and
// just outside the table's elevations a site the lookup lacks stopped it
// with "No winter wet-bulb temperature for a dry-bulb of 23.2 °F", which
// named no elevation. Within the table each converts with its design days;
// just outside it is kept for its form, as one at 40,000 ft is.
TEST_F(ConvertedSite, TheSiteTablesEdgesConvertAndJustOutsideAreKeptForTheirForm) {
  const OldProjectRow within[] = {
      {"Peru", "Peru", "Cold Summit", -15.0, 12000, 0.0, -1.0, 10.0, -20.0, 1.0, 1, 12},
      {"Russian Federation", "Russian Federation", "Coldest Camp", 66.0, 700, 60.0, 50.0, 50.0, -80.0, 1.0, 6, 8},
      {"Peru", "Peru", "Mine At 36089 Ft", -15.0, 36089, 60.0, 40.0, 30.0, 23.2, 1.0, 1, 12},
      {"Israel", "Israel", "Shaft At -5000 Ft", 31.03, -5000, 104.0, 72.0, 20.0, 45.0, 1.0, 5, 9},
  };
  for (const OldProjectRow& site : within) {
    SCOPED_TRACE(site.city);
    fs::remove(source);
    WriteOldProject({site});
    ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    const auto w = Saved();  // loads as any weather: nothing refused
    EXPECT_FLOAT_EQ(w->SummerDB(), static_cast<float>(site.summerDB));
    EXPECT_FLOAT_EQ(w->WinterDB(), static_cast<float>(site.winterDB));
    EXPECT_GE(w->WinterWB(), -80);
    EXPECT_LE(w->WinterWB(), w->WinterDB());
  }
  for (const double elevation : {36090.0, -5001.0}) {
    SCOPED_TRACE(elevation);
    OldProjectRow outside = within[2];
    outside.elevation = elevation;
    fs::remove(source);
    WriteOldProject({outside});
    ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    const auto kept = Kept();
    const ElementStore::Refusals refused = kept->HeldRefusals();
    ASSERT_FALSE(refused.empty());
    EXPECT_NE(ElementStore::RefusalMessage(refused.front()).find("elevation"), std::string::npos)
        << ElementStore::RefusalMessage(refused.front());
    EXPECT_FLOAT_EQ(kept->DesElevation(), static_cast<float>(elevation));
    EXPECT_LE(kept->WinterWB(), kept->WinterDB());
  }
}

// The clock of a city that one time zone with one daylight saving period
// cannot hold (Lord Howe Island's half hour; Morocco's Ramadan, where the
// database notes it) is noted in the log as the weather form notes it when
// the city is picked there.
TEST_F(ConvertedSite, TheLogNotesWhatOfTheClockOneTimeZoneCannotHoldAsTheFormDoes) {
  struct NotedSite {
    OldProjectRow row;
    bool noted;
  };
  const NotedSite sites[] = {
      {{"Australia", "Australia", "Lord Howe Island Ae.", -31.54, 23, 79.5, 72.7, 6.3, 52.0, 1.0, 1, 12}, true},
      {{"Morocco", "Morocco", "Casablanca", 33.57, 187, 84.9, 71.4, 9.0, 43.3, 1.0, 6, 9}, false},
  };
  for (const NotedSite& site : sites) {
    SCOPED_TRACE(site.row.city);
    fs::remove(source);
    log.str("");
    WriteOldProject({site.row});
    ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);

    zelkor::test::BlankProject other;
    WeatherForm form{other.Folder(), ZELKOR_PROG_DIR, "QRD41"};
    form.Load();
    const auto pick = [](const SiteList& list, const std::string& name) {
      const auto at = std::find_if(list.entries.begin(), list.entries.end(),
                                   [&](const basWeather::ListEntry& e) { return e.name == name; });
      EXPECT_NE(at, list.entries.end()) << name;
      return static_cast<int>(at - list.entries.begin());
    };
    form.ClickRegion(pick(form.Regions(), site.row.country));
    form.ClickLocation(pick(form.Locations(), site.row.group));
    form.ClickCity(pick(form.Cities(), site.row.city));
    const std::string notice = form.SiteNotice();
    const std::string whose = WithNames(Text(3198), {site.row.city, site.row.group});
    ASSERT_EQ(notice.substr(0, whose.size()), whose);
    const std::string note = notice.substr(whose.size());
    if (site.noted) {
      EXPECT_FALSE(note.empty());
    }
    // The note ends the line that names the site's clock.
    const std::string text = log.str();
    EXPECT_NE(text.find("on that clock." + note + "\r\n"), std::string::npos) << note << "\n" << text;
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// --- the version-4.0 upgrade ------------------------------------------------------

// A version-4.0 project of Sydney whose design days were built on another
// clock (UTC-6) than the one it stores, upgraded into an open project.
class UpgradedSite : public ConvertedSite {
 protected:
  void MakeOldProject(const SiteClock& stored) {
    {
      QMV42WOL::CWeather w;
      w.SetDesFileName(old.File("WTD.DAT"));
      w.SetDBHandle(dao::DefaultWorkspace().OpenDatabase(old.IndexDatabase()));
      w.TakeRecordsAsStored();  // an older version's weather, as the upgrade reads it
      ASSERT_TRUE(w.Load(2, 48));
      w.SetDesLatitude(-33.93f);
      w.SetDesLongitude(-151.18f);
      w.SetDesTZMeridian(90);
      w.SetDayLightSavings(false);
      w.CalcDesignSolar();
      w.CalcDesignTempsA();
      w.SetDesTZMeridian(static_cast<float>(-15 * stored.utcHours));
      w.SetDayLightSavings(stored.daylightSaving);
      w.SetFirstMonthDST(stored.days.firstMonth);
      w.SetFirstDayDST(stored.days.firstDay);
      w.SetLastMonthDST(stored.days.lastMonth);
      w.SetLastDayDST(stored.days.lastDay);
      ASSERT_TRUE(w.Save(2));
    }
    fs::create_directories(oldFolder);
    for (const auto& entry : fs::directory_iterator(old.Folder())) {
      std::string name = entry.path().filename().string();
      if (name.starts_with("QRD41")) name.replace(0, 5, "QRD40");
      fs::copy_file(entry.path(), oldFolder / name);
    }
    fs::copy(project.Folder(), server.work = dir / "Office.~abc", fs::copy_options::recursive);
  }
  // Sydney's old project with the site's elevation, winter design and daily range in its place.
  void StoreOldSite(float elevation, float winterDB, float winterWB, float dailyRange) {
    {
      QMV42WOL::CWeather w;
      w.SetDesFileName(old.File("WTD.DAT"));
      w.SetDBHandle(dao::DefaultWorkspace().OpenDatabase(old.IndexDatabase()));
      w.TakeRecordsAsStored();
      ASSERT_TRUE(w.Load(2, 48));
      w.SetDesElevation(elevation);
      w.SetWinterDB(winterDB);
      w.SetWinterWB(winterWB);
      w.SetDailyRange(dailyRange);
      ASSERT_TRUE(w.Save(2));
    }
    MakeOldProject(SiteClock{10, true, basWeather::SavingDays{10, 4, 4, 5}});
  }
  bool Upgrade() { return conversion::RunUpgrade(server, {archiveView, status, notices}, 40, 41, oldFolder); }
  std::unique_ptr<QMV42WOL::CWeather> Upgraded() {
    auto weather = std::make_unique<QMV42WOL::CWeather>();
    weather->SetDesFileName(server.work / "QRD41WTD.DAT");
    weather->SetDBHandle(dao::DefaultWorkspace().OpenDatabase(server.work / "QRD41INX.MDB"));
    EXPECT_TRUE(weather->Load(2, 48));
    return weather;
  }

  zelkor::test::BlankProject old;
  fs::path oldFolder = dir / "stored";
  zelkor::test::TestServer server;
  zelkor::test::SilentArchiveView archiveView;
  zelkor::test::RecordedStatus status;
  zelkor::test::RecordedNotices notices;
};

// Fault mended: the upgrade copied the design days as they were, on
// whatever clock they had been built. They are built anew for the site on
// the clock the project stores.
TEST_F(UpgradedSite, AnUpgradeKeepsTheStoredClockAndBuildsTheDaysOnIt) {
  const SiteClock sydney{10, true, basWeather::SavingDays{10, 4, 4, 5}};
  MakeOldProject(sydney);
  ASSERT_TRUE(Upgrade()) << (notices.shown.empty() ? "" : notices.shown[0].text);
  EXPECT_TRUE(notices.shown.empty()) << notices.shown.front().text;
  const auto w = Upgraded();
  EXPECT_FLOAT_EQ(w->DesTZMeridian(), -150);
  EXPECT_TRUE(w->DayLightSavings());
  EXPECT_EQ((basWeather::SavingDays{w->FirstMonthDST(), w->FirstDayDST(), w->LastMonthDST(), w->LastDayDST()}),
            sydney.days);
  ExpectTheSunOnItsClock(*w, 1, kJanuary21, true);
  ExpectTheSunOnItsClock(*w, 7, kJuly21, false);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// A version-4.0 project that holds no clock (zeros where it belongs) is
// treated as a version-3.0 one: the nearest meridian without daylight
// saving time, and the engineer is told.
TEST_F(UpgradedSite, AnUpgradeWithoutAClockTakesTheNearestMeridianAndSaysSo) {
  MakeOldProject(SiteClock{0, false, basWeather::SavingDays{}});
  ASSERT_TRUE(Upgrade());
  const auto w = Upgraded();
  EXPECT_FLOAT_EQ(w->DesTZMeridian(), -150);
  EXPECT_FALSE(w->DayLightSavings());
  ExpectTheSunOnItsClock(*w, 1, kJanuary21, false);
  ExpectTheSunOnItsClock(*w, 7, kJuly21, false);
  ASSERT_EQ(notices.shown.size(), 1u);
  for (const char* said : {"UTC+10, no daylight saving time", "151.2° E"})
    EXPECT_NE(notices.shown[0].text.find(said), std::string::npos) << said << "\n" << notices.shown[0].text;
}

// A version-4.0 clock the design days cannot run on, and a piece of the
// notice that names it.
struct DamagedStoredClock {
  float meridian;
  basWeather::SavingDays days;  // daylight saving time on
  const char* named;
};

class UpgradedDamagedClock : public UpgradedSite, public testing::WithParamInterface<DamagedStoredClock> {};

// Fault mended: Sydney stored at UTC+10 with a damaged daylight saving
// period showed error 3003 twice, the upgrade reported success, and the
// design days stayed on the clock they were built on (UTC-6: the sun
// highest at 20:00). A damaged period is taken as none, a damaged time zone
// gives way to the meridian nearest the longitude; one notice names the
// stored value and the clock kept, and the days run on that clock.
TEST_P(UpgradedDamagedClock, IsMendedNamedOnceAndTheDaysRunOnTheClockKept) {
  const DamagedStoredClock& damaged = GetParam();
  MakeOldProject(SiteClock{-damaged.meridian / 15, true, damaged.days});
  ASSERT_TRUE(Upgrade()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  ASSERT_EQ(notices.shown.size(), 1u);
  for (const char* said : {damaged.named, "UTC+10, no daylight saving time"})
    EXPECT_NE(notices.shown[0].text.find(said), std::string::npos) << said << "\n" << notices.shown[0].text;
  EXPECT_EQ(notices.shown[0].text.find("nan degrees"), std::string::npos) << notices.shown[0].text;
  const auto w = Upgraded();
  EXPECT_EQ(w->ClockFault(), "");
  EXPECT_FLOAT_EQ(w->DesTZMeridian(), -150);
  EXPECT_FALSE(w->DayLightSavings());
  ExpectTheSunOnItsClock(*w, 1, kJanuary21, false);
  ExpectTheSunOnItsClock(*w, 7, kJuly21, false);
  EXPECT_EQ(zelkor::test::PeaksOf(*w, 1).warmest, 15);  // the summer afternoon at 15:00 standard time
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
constexpr basWeather::SavingDays kSydneyDays{10, 4, 4, 5};

INSTANTIATE_TEST_SUITE_P(
    Clocks, UpgradedDamagedClock,
    testing::Values(DamagedStoredClock{-150, {13, 5, 4, 5}, "month 13, day 5"},
                    DamagedStoredClock{-150, {10, 32, 4, 5}, "month 10, day 32"},
                    DamagedStoredClock{-150, {10, 4, 2, 30}, "month 2, day 30"},
                    DamagedStoredClock{-150, {0, 0, 0, 0}, "month 0, day 0"},
                    DamagedStoredClock{-150, {10, 4, 10, 4}, "month 10, day 4: a period of one day"},
                    DamagedStoredClock{kNaN, kSydneyDays, "The time zone is not a number"},
                    DamagedStoredClock{kInf, kSydneyDays, "meridian inf degrees"},
                    DamagedStoredClock{-kInf, kSydneyDays, "meridian -inf degrees"},
                    DamagedStoredClock{-1485, kSydneyDays, "UTC+99"}, DamagedStoredClock{1485, kSydneyDays, "UTC-99"}));

// A version-4.0 pressure other than the elevation's, and how the notice shows it.
struct StoredPressure {
  float pressure;
  const char* shown;
};

class UpgradedPressure : public UpgradedSite, public testing::WithParamInterface<StoredPressure> {};

// Fault mended: a version-4.0 project holding a pressure other than its
// elevation's was upgraded without a word. Its days are built at the
// elevation's pressure (Chicago O'Hare's 673 ft: 14.342 psia, ASHRAE
// Handbook—Fundamentals 2017, ch. 1, eq. 3), as the upgrade always built
// them, and one notice names the value it held and the one it holds.
TEST_P(UpgradedPressure, IsRecomputedFromTheElevationAndNamed) {
  {
    QMV42WOL::CWeather w;
    w.TakeRecordsAsStored();  // an older version's weather, as no save of today's program writes it
    w.SetDesFileName(old.File("WTD.DAT"));
    w.SetDBHandle(dao::DefaultWorkspace().OpenDatabase(old.IndexDatabase()));
    ASSERT_TRUE(w.Load(2, 48));
    w.SetDesBaromPress(GetParam().pressure);
    ASSERT_TRUE(w.Save(2));
  }
  MakeOldProject(SiteClock{10, true, kSydneyDays});
  ASSERT_TRUE(Upgrade()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  ASSERT_EQ(notices.shown.size(), 1u);
  for (const std::string& said :
       {std::string("was ") + GetParam().shown, std::string("not the 14.342 psia of its elevation of 673 ft")})
    EXPECT_NE(notices.shown[0].text.find(said), std::string::npos) << said << "\n" << notices.shown[0].text;
  EXPECT_NEAR(Upgraded()->DesBaromPress(), 14.342, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(Pressures, UpgradedPressure,
                         testing::Values(StoredPressure{12.0f, "12 psia"}, StoredPressure{kNaN, "NAN psia"},
                                         StoredPressure{14.3432f, "14.3432 psia"}));

// Fault mended: a version-4.0 project of Tompo or of Sedom was upgraded
// without a word, and its weather then refused to load. Each now loads as
// upgraded.
TEST_F(UpgradedSite, EverySiteWithinTheWeatherLimitsLoadsAsUpgraded) {
  struct Site {
    const char* name;
    float elevation, winterDB, winterWB, dailyRange;
  };
  const Site sites[] = {{"Tompo", 1319, -63.4f, -63.9f, 24.7f}, {"Sedom", -1280, 45, 38, 20}};
  for (const Site& site : sites) {
    SCOPED_TRACE(site.name);
    StoreOldSite(site.elevation, site.winterDB, site.winterWB, site.dailyRange);
    ASSERT_TRUE(Upgrade()) << (messages.shown.empty() ? "" : messages.shown[0].text);
    const auto w = Upgraded();
    EXPECT_FLOAT_EQ(w->DesElevation(), site.elevation);
    EXPECT_FLOAT_EQ(w->WinterDB(), site.winterDB);
    EXPECT_FLOAT_EQ(w->DailyRange(), site.dailyRange);
    fs::remove_all(oldFolder);
    fs::remove_all(server.work);
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Fault mended: an older version's site, wall or air system holding a value
// today's limits refuse stopped the upgrade (a daily range of 60 °F, an
// elevation no atmosphere has) or came over without a word and could then
// not be opened. Each is kept as it was, byte for byte; the upgrade
// succeeds, and one notice names each item and field once, to be corrected
// in its form.
TEST_F(UpgradedSite, AnUpgradeKeepsValuesTodaysFormsRefuseAndNamesEachOnce) {
  {
    const dao::Database db = dao::DefaultWorkspace().OpenDatabase(old.IndexDatabase());
    QMV42WOL::CWeather w;
    w.SetDesFileName(old.File("WTD.DAT"));
    w.SetDBHandle(db);
    w.TakeRecordsAsStored();
    ASSERT_TRUE(w.Load(2, 48));
    w.SetDailyRange(60);
    ASSERT_TRUE(w.Save(2));
    VTMWallObj10::CWall wall;
    wall.TakeRecordsAsStored();
    wall.SetDBHandle(db);
    wall.SetFileName(old.File(ProjectSchema::WallFileSuffix));
    ASSERT_TRUE(wall.CreateDefault());
    wall.SetName("Sun-soaked wall");
    wall.SetAbsorptivity(1.5f);
    ASSERT_EQ(wall.Save(), Assembly::SaveSucceeded);
  }
  MakeOldProject(SiteClock{10, true, kSydneyDays});
  ASSERT_TRUE(Upgrade()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  for (const char* suffix : {"WTD.DAT", "WAL.DAT"})
    EXPECT_EQ(Bytes(server.work / ("QRD41" + std::string(suffix))), Bytes(old.File(suffix))) << suffix;
  ASSERT_EQ(notices.shown.size(), 1u);
  const std::string& notice = notices.shown[0].text;
  for (const char* said : {"The wall \"Sun-soaked wall\": its absorptivity is 1.5, outside 0 to 1.",
                           ": its daily range is 60 °F, outside 0 to 50 °F."})
    EXPECT_EQ(Occurrences(notice, said), 1u) << said << "\n" << notice;
  EXPECT_NE(notice.find("open each in its form"), std::string::npos) << notice;
}

}  // namespace
}  // namespace QRD41

// The weather of a version-3.0 project (its Project table held in SQLite,
// read through the same interface as the older format) laid over a new
// project's design weather, with the old city lookup built from the city
// weather database.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "QMV42WOL/CWeather.h"
#include "QRD41/model/conversion/WeatherConversion.h"
#include "QRD41/model/shell/basZelkor.h"
#include "dao/DBEngine.h"
#include "psychro/PsychroCalc.h"
#include "psychro/WinterWetBulb.h"
#include "support/BlankProject.h"
#include "support/ScriptedMessages.h"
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

  std::unique_ptr<QMV42WOL::CWeather> Saved() {
    auto weather = std::make_unique<QMV42WOL::CWeather>();
    weather->SetDesFileName(project.File("WTD.DAT"));
    weather->SetDBHandle(dao::DefaultWorkspace().OpenDatabase(project.IndexDatabase()));
    EXPECT_TRUE(weather->Load(2, 48));
    return weather;
  }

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

}  // namespace
}  // namespace QRD41

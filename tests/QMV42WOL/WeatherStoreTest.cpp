// The weather in a project: the default design weather of a new project, the
// round trip through the index rows and the weather files, the change marks,
// and the failures that must leave the project and the object as they were.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ElementStore/RecordCheck.h"
#include "FileBytes.h"
#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/SavingTime.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/DamagedClocks.h"
#include "support/ErrorLog.h"
#include "support/RecordFile.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"
#include "vb/Record.h"

namespace {

using namespace QMV42WOL;
using zelkor::test::BlankProject;
using zelkor::test::ErrorLog;
using zelkor::test::FileBytes;
using zelkor::test::ValueAt;
namespace fs = std::filesystem;

class WeatherStore : public ::testing::Test {
 protected:
  WeatherStore() : db(dao::DBEngine::Instance().Workspaces(0).OpenDatabase(project.IndexDatabase())) {
    Attach(weather);
  }

  void Attach(CWeather& w) {
    w.SetDBHandle(db);
    w.SetDesFileName(project.File("WTD.DAT"));
    w.SetSimFileName(project.File("WTA.DAT"));
  }
  std::string IndexText(const char* table, const char* column) {
    dao::Recordset rs = db.OpenRecordset(std::string("SELECT ") + column + " FROM " + table);
    return rs.Eof() ? "<no row>" : rs.Fields(column).AsString();
  }
  int64_t Count(const std::string& sql) { return db.OpenRecordset(sql).Fields(0).AsLong(); }

  BlankProject project;
  dao::Database db;
  CWeather weather;
  ErrorLog log{weather.OnError};
};

constexpr int16_t kDesignBlocks = WIOL_DESPARMS | WIOL_DESMONTHLYDATA;

TEST_F(WeatherStore, NewProjectHoldsChicagoOHareWithItsDesignDaysComputed) {
  EXPECT_EQ(fs::file_size(project.File("WTD.DAT")), kDesignFileLength);
  ASSERT_TRUE(weather.Load(WIOL_DESIGN, kDesignBlocks)) << log.last().error.Description;
  EXPECT_EQ(vb::Trim(weather.DesCityName()), "Chicago/O'Hare Arpt");
  EXPECT_EQ(vb::Trim(weather.DesStateName()), "Illinois");
  // The city weather database's row of the station (ASHRAE 2013: 0.4 % 33.0 °C
  // with 23.5 °C, range 10.2 K, 99.6 % -18.6 °C, 205 m).
  EXPECT_FLOAT_EQ(weather.SummerDB(), 91.4f);
  EXPECT_FLOAT_EQ(weather.WinterDB(), -1.5f);
  // Standard atmosphere at 673 ft (ASHRAE Handbook—Fundamentals 2017, ch. 1, eq. 3).
  EXPECT_NEAR(weather.DesBaromPress(), 14.342, 0.005);
  EXPECT_EQ(weather.FirstDesMonth(), 1);
  EXPECT_EQ(weather.LastDesMonth(), 12);
  // July's design day reaches the summer design dry-bulb at 4 p.m. daylight
  // time and is never wetter than the summer design condition allows.
  EXPECT_FLOAT_EQ(weather.DesDB(7, 17), 91.4f);
  EXPECT_FLOAT_EQ(weather.MaximumDB(7), 91.4f);
  EXPECT_NEAR(weather.MaximumWB(7), 74.3, 0.05);
  EXPECT_FLOAT_EQ(weather.MinimumDB(7), 91.4f - 18.4f);
  for (int16_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(weather.DesSolarMult(m), 1) << "month " << m;
    EXPECT_LE(weather.MaximumDB(m), 91.4f) << "month " << m;
    EXPECT_GT(weather.DesMaxSol(m, 9), 0) << "month " << m;
    EXPECT_EQ(weather.DesIDN(m, 1), 0) << "midnight, month " << m;
  }
  EXPECT_LT(weather.MaximumDB(1), weather.MaximumDB(4));
}

TEST_F(WeatherStore, DesignWeatherRoundTripsThroughItsRowAndFile) {
  ASSERT_TRUE(weather.Load(WIOL_DESIGN, kDesignBlocks));
  weather.SetDesCityName("Des Moines");
  weather.SetDesStateName("Iowa");
  weather.SetSummerDB(93);
  weather.SetDesIDIFF(3, 24, 1, 11.5f);
  weather.SetDesIDIFF(3, 1, 2, 22.5f);
  weather.SetDesMaxSol(12, 17, 99);
  ASSERT_TRUE(weather.Save(WIOL_DESIGN)) << log.last().error.Description;

  EXPECT_EQ(IndexText("DesWeatherIndex", "szDesCityName"), "Des Moines,Iowa");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DesWeatherIndex"), 1);
  const auto bytes = FileBytes(project.File("WTD.DAT"));
  ASSERT_EQ(bytes.size(), kDesignFileLength);
  EXPECT_EQ(ValueAt<float>(bytes, 56), 93);  // SummerDB
  // March starts at byte 14694; DesIDIFF(3, 24, 1) and (3, 1, 2) are neighbours.
  EXPECT_EQ(ValueAt<float>(bytes, 14694 + 288 + 23 * 4), 11.5f);
  EXPECT_EQ(ValueAt<float>(bytes, 14694 + 288 + 24 * 4), 22.5f);
  EXPECT_EQ(ValueAt<float>(bytes, 334 + 11 * 7180 + 7108 + 16 * 4), 99);

  CWeather copy;
  Attach(copy);
  ASSERT_TRUE(copy.Load(WIOL_DESIGN, kDesignBlocks));
  EXPECT_EQ(vb::Trim(copy.DesCityName()), "Des Moines");
  EXPECT_EQ(copy.SummerDB(), 93);
  for (int16_t m = 1; m <= 12; ++m) {
    Hourly db[2], sh[2], idn[2], alt[2], azi[2], hr[2];
    HourBySurface diffuse[2], total[2], trn[2], abs[2];
    BySurface maxSol[2];
    float dec[2], mult[2];
    CWeather* both[2] = {&weather, &copy};
    for (int k = 0; k < 2; ++k)
      both[k]->GetDMD(m, db[k], sh[k], idn[k], diffuse[k], total[k], trn[k], abs[k], alt[k], azi[k], hr[k], dec[k],
                      maxSol[k], mult[k]);
    EXPECT_TRUE(db[0] == db[1] && sh[0] == sh[1] && idn[0] == idn[1] && diffuse[0] == diffuse[1] &&
                total[0] == total[1] && trn[0] == trn[1] && abs[0] == abs[1] && alt[0] == alt[1] &&
                azi[0] == azi[1] && hr[0] == hr[1] && dec[0] == dec[1] && maxSol[0] == maxSol[1] &&
                mult[0] == mult[1])
        << "month " << m;
  }
}

TEST_F(WeatherStore, SavingMarksEveryAirSystemPlantAndBuildingChanged) {
  db.Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (1, 'AHU-1'), (2, 'AHU-2'), (3, 'RTU-1')");
  db.Execute("INSERT INTO PlantIndex (nIndex, szName) VALUES (1, 'Chillers'), (2, 'Boilers')");
  db.Execute("INSERT INTO BuildingIndex (nIndex, szName) VALUES (1, 'Main')");
  const std::string marked =
      "SELECT (SELECT SUM(bDesHasChanged) FROM AirSystemIndex) + (SELECT SUM(bDesHasChanged) FROM PlantIndex)";
  const std::string simMarked =
      "SELECT (SELECT SUM(bSimHasChanged) FROM AirSystemIndex) + (SELECT SUM(bSimHasChanged) FROM PlantIndex)";

  weather.SetSimCityName("Atlanta");
  weather.SetSourceTypeLabel("(TMY)");
  weather.SetJanOne(3);
  ASSERT_TRUE(weather.Save(WIOL_SIMULATION)) << log.last().error.Description;
  EXPECT_EQ(Count(marked), 0);
  EXPECT_EQ(Count(simMarked), 5);
  EXPECT_EQ(Count("SELECT SUM(bHasChanged) FROM BuildingIndex"), 1);
  EXPECT_EQ(IndexText("SimWeatherIndex", "szSimCityName"), "Atlanta (TMY)");
  EXPECT_EQ(IndexText("SimWeatherIndex", "nJanOne"), "3");
  EXPECT_EQ(fs::file_size(project.File("WTA.DAT")), SimHeaderStruct::Length);  // the header alone

  db.Execute("UPDATE AirSystemIndex SET bSimHasChanged = 0");
  db.Execute("UPDATE PlantIndex SET bSimHasChanged = 0");
  db.Execute("UPDATE BuildingIndex SET bHasChanged = 0");
  ASSERT_TRUE(weather.Load(WIOL_DESIGN, kDesignBlocks));
  ASSERT_TRUE(weather.Save(WIOL_DESIGN));
  EXPECT_EQ(Count(marked), 5);
  EXPECT_EQ(Count(simMarked), 5);
  EXPECT_EQ(Count("SELECT SUM(bHasChanged) FROM BuildingIndex"), 1);
}

TEST_F(WeatherStore, LoadingTheMonthsAloneKeepsTheParametersButTheCityFromTheRow) {
  weather.SetSummerDB(77);
  db.Execute("UPDATE DesWeatherIndex SET szDesCityName = 'Rancho Santa Margarita,California'");
  ASSERT_TRUE(weather.Load(WIOL_DESIGN, WIOL_DESMONTHLYDATA));
  EXPECT_EQ(weather.DesCityName(), "Rancho Santa Margari");
  EXPECT_EQ(weather.SummerDB(), 77);
  EXPECT_FLOAT_EQ(weather.DesDB(7, 17), 91.4f);
}

TEST_F(WeatherStore, SimulationYearLoadsWholeOrNotAtAll) {
  {
    vb::BinaryFile file(project.File("WTA.DAT"));
    SimHeaderStruct header;
    header.SimCityName = "Atlanta";
    header.JanOne = 2;
    vb::WriteRecord(file, 1, header);
    SimDayStruct day;
    for (int d = 1; d <= 365; ++d) {
      day.DB(24) = static_cast<float>(d);
      vb::WriteRecord(file, SimDayPosition(d), day);
    }
  }
  db.Execute("UPDATE SimWeatherIndex SET szSimCityName = 'Atlanta (TMY)'");
  weather.SetJanOne(6);
  ASSERT_TRUE(weather.Load(WIOL_SIMULATION, WIOL_SIMDATA)) << log.last().error.Description;
  EXPECT_EQ(weather.SimDB(365, 24), 365);
  EXPECT_EQ(weather.SimDB(1, 24), 1);
  EXPECT_EQ(weather.JanOne(), 6);  // the header was not asked for
  EXPECT_EQ(weather.SimCityName(), "Atlanta (TMY)       ");
  ASSERT_TRUE(weather.Load(WIOL_SIMULATION, WIOL_SIMHEADER));
  EXPECT_EQ(weather.JanOne(), 2);

  fs::resize_file(project.File("WTA.DAT"), kSimulationFileLength - 1);
  CWeather other;
  ErrorLog otherLog(other.OnError);
  Attach(other);
  EXPECT_FALSE(other.Load(WIOL_SIMULATION, WIOL_SIMHEADER | WIOL_SIMDATA));
  EXPECT_EQ(otherLog.last().error.Number, vb::err::InputPastEndOfFile);
  EXPECT_EQ(other.SimDB(1, 24), 0);
  EXPECT_EQ(other.SimCityName(), std::string(20, '\0'));
}

TEST_F(WeatherStore, LoadWithoutTheWeatherRowFailsCleanlyAndSaveGivesTheRowBack) {
  ASSERT_TRUE(weather.Load(WIOL_DESIGN, kDesignBlocks));
  weather.SetSummerDB(88);
  db.Execute("DELETE FROM DesWeatherIndex");
  EXPECT_FALSE(weather.Load(WIOL_DESIGN, kDesignBlocks));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().procedure, "Load()");
  EXPECT_EQ(log.last().error.Number, dao::err::NoCurrentRecord);
  EXPECT_EQ(weather.SummerDB(), 88);  // nothing was read
  EXPECT_EQ(vb::Trim(weather.DesCityName()), "Chicago/O'Hare Arpt");

  ASSERT_TRUE(weather.Save(WIOL_DESIGN)) << log.last().error.Description;
  EXPECT_EQ(IndexText("DesWeatherIndex", "szDesCityName"), "Chicago/O'Hare Arpt,Illinois");
  EXPECT_TRUE(weather.Load(WIOL_DESIGN, kDesignBlocks));
  EXPECT_EQ(weather.SummerDB(), 88);
}

TEST_F(WeatherStore, MissingOrShortFilesAndAMissingDatabaseAreReported) {
  const fs::path designFile = project.File("WTD.DAT");
  const std::string row = IndexText("DesWeatherIndex", "szDesCityName");

  fs::resize_file(designFile, kDesignFileLength - 1);
  EXPECT_FALSE(weather.Load(WIOL_DESIGN, kDesignBlocks));
  EXPECT_EQ(log.last().error.Number, vb::err::InputPastEndOfFile);
  EXPECT_EQ(weather.SummerDB(), 0);
  EXPECT_TRUE(weather.Load(WIOL_DESIGN, WIOL_DESPARMS));  // the header is whole
  EXPECT_FLOAT_EQ(weather.SummerDB(), 91.4f);

  fs::remove(designFile);
  for (const bool saving : {false, true}) {
    EXPECT_FALSE(saving ? weather.Save(WIOL_DESIGN) : weather.Load(WIOL_DESIGN, kDesignBlocks));
    EXPECT_EQ(log.last().error.Number, vb::err::FileNotFound);
    EXPECT_EQ(log.last().procedure, saving ? "Save()" : "Load()");
  }
  EXPECT_FALSE(fs::exists(designFile));  // Save never creates the file
  EXPECT_EQ(IndexText("DesWeatherIndex", "szDesCityName"), row);

  CWeather detached;
  ErrorLog detachedLog(detached.OnError);
  detached.SetDesFileName(project.File("SPC.DAT"));
  EXPECT_FALSE(detached.Save(WIOL_DESIGN));
  EXPECT_EQ(detachedLog.last().error.Number, vb::err::ObjectVariableNotSet);
}

TEST_F(WeatherStore, AFailedSaveUndoesTheRowAndTheMarks) {
  db.Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (1, 'AHU-1')");
  db.Execute("DROP TABLE BuildingIndex");
  ASSERT_TRUE(weather.Load(WIOL_DESIGN, kDesignBlocks));
  weather.SetDesCityName("Peoria");
  EXPECT_FALSE(weather.Save(WIOL_DESIGN));
  EXPECT_EQ(log.last().procedure, "Save()");
  EXPECT_EQ(IndexText("DesWeatherIndex", "szDesCityName"), "");
  EXPECT_EQ(Count("SELECT bDesHasChanged FROM AirSystemIndex"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DesWeatherIndex"), 1);
}

}  // namespace

// A design weather holding a value no weather form can enter, nor a design
// day made from its site: the load is refused with one error naming the file,
// the site, the field and the value, and the weather held stays as it was.
// Fault mended: a stored pressure was used as it stood, whatever the site's
// elevation: 12.0 psia at 673 ft sized the office floor 6 % large without a
// word, and 0, -14.7, NaN or 1e30 ended the calculation with "Division by
// zero" or "Overflow", naming no field. A pressure not the elevation's is
// refused with the elevation's (Chicago O'Hare, 673 ft: 14.342 psia, ASHRAE
// Handbook—Fundamentals 2017, ch. 1, eq. 3).
TEST(WeatherLimits, ADamagedDesignWeatherIsRefusedNamingTheFileTheSiteTheFieldAndTheValue) {
  struct Damage {
    const char* field;
    const char* value;
    void (*apply)(CWeather&);
  };
  const Damage damages[] = {
      {"summer design dry-bulb", "500", [](CWeather& w) { w.SetSummerDB(500); }},
      {"clearness number", "NAN", [](CWeather& w) { w.SetAtmosClear(std::nanf("")); }},
      {"May design day dry-bulb at hour 14", "1.5E+16", [](CWeather& w) { w.SetDesDB(5, 14, 1.5e16f); }},
      {"July design day direct normal radiation at hour 12", "-1", [](CWeather& w) { w.SetDesIDN(7, 12, -1); }},
      {"barometric pressure", "12 psia, where its elevation of 673 ft has 14.342 psia",
       [](CWeather& w) { w.SetDesBaromPress(12); }},
      {"barometric pressure", "5 psia", [](CWeather& w) { w.SetDesBaromPress(5); }},
      {"barometric pressure", "30 psia", [](CWeather& w) { w.SetDesBaromPress(30); }},
      {"barometric pressure", "0 psia", [](CWeather& w) { w.SetDesBaromPress(0); }},
      {"barometric pressure", "-14.7 psia", [](CWeather& w) { w.SetDesBaromPress(-14.7f); }},
      {"barometric pressure", "NAN psia", [](CWeather& w) { w.SetDesBaromPress(std::nanf("")); }},
      {"barometric pressure", "1E+30 psia", [](CWeather& w) { w.SetDesBaromPress(1e30f); }},
      // 0.001 psia off: the pressure of 7 ft, more than any rounding of a stored value.
      {"barometric pressure", "14.3432 psia", [](CWeather& w) { w.SetDesBaromPress(14.3432f); }},
      // Months no calculation has: the run's list of months ended in "Subscript out of range".
      {"last design cooling calculation month", "255", [](CWeather& w) { w.SetLastDesMonth(255); }},
      {"first design cooling calculation month", "0", [](CWeather& w) { w.SetFirstDesMonth(0); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.field);
    BlankProject project;
    dao::Database db = dao::DBEngine::Instance().Workspaces(0).OpenDatabase(project.IndexDatabase());
    CWeather stored;
    stored.TakeRecordsAsStored();  // a damaged file, written as no save would
    stored.SetDBHandle(db);
    stored.SetDesFileName(project.File("WTD.DAT"));
    ASSERT_TRUE(stored.Load(WIOL_DESIGN, kDesignBlocks));
    damage.apply(stored);
    ASSERT_TRUE(stored.Save(WIOL_DESIGN));

    CWeather reader;
    reader.SetDBHandle(db);
    reader.SetDesFileName(project.File("WTD.DAT"));
    reader.SetSummerDB(77);
    ErrorLog errors(reader.OnError);
    EXPECT_FALSE(reader.Load(WIOL_DESIGN, kDesignBlocks));
    ASSERT_EQ(errors.entries.size(), 1u);
    const vb::ErrorInfo& error = errors.last().error;
    EXPECT_EQ(error.Number, ElementStore::DamagedRecordError);
    for (const std::string& part :
         {std::string("\"Chicago/O'Hare Arpt, Illinois\""), project.File("WTD.DAT").filename().string(),
          "its " + std::string(damage.field) + " is " + damage.value})
      EXPECT_NE(error.Description.find(part), std::string::npos) << error.Description << "\nlacks: " << part;
    EXPECT_EQ(reader.SummerDB(), 77) << "the weather held is kept";
    db.Close();
  }
}

namespace {

// The rules between the site's values: a coincident wet-bulb at or above
// what its dry-bulb allows, a winter design dry-bulb not well below the
// summer's. A site breaking one is not saved, the stored one staying as it
// was; one stored so (by a reader of an older version's weather) is refused
// on read.
TEST_F(WeatherStore, ASiteBreakingARuleBetweenItsValuesIsNotSavedAndIsRefusedOnRead) {
  struct BrokenRule {
    const char* refusal;
    void (*apply)(CWeather&);
  };
  const BrokenRule rules[] = {
      {"its summer coincident wet-bulb is 95 °F, outside 52.3 to 89.5 °F",
       [](CWeather& w) {
         w.SetSummerDB(90);
         w.SetSummerWB(95);
       }},
      {"its winter design dry-bulb is 85 °F, outside -80 to 80 °F",
       [](CWeather& w) {
         w.SetSummerDB(90);
         w.SetSummerWB(75);
         w.SetWinterDB(85);
         w.SetWinterWB(70);
       }},
      {"its winter coincident wet-bulb is 11 °F, outside 4.8 to 10 °F",
       [](CWeather& w) {
         w.SetWinterDB(10);
         w.SetWinterWB(11);
       }},
      // Drier than dry air: the lowest wet-bulb of 90 °F air at the site's
      // elevation, a rule the weather form alone held to before.
      {"its summer coincident wet-bulb is 40 °F, outside 52.3 to 89.5 °F",
       [](CWeather& w) {
         w.SetSummerDB(90);
         w.SetSummerWB(40);
       }},
  };
  ASSERT_TRUE(weather.Load(WIOL_DESIGN, kDesignBlocks));
  for (const BrokenRule& rule : rules) {
    SCOPED_TRACE(rule.refusal);
    const auto saved = FileBytes(project.File("WTD.DAT"));
    CWeather broken;
    Attach(broken);
    ASSERT_TRUE(broken.Load(WIOL_DESIGN, kDesignBlocks));
    rule.apply(broken);
    ErrorLog saveLog(broken.OnError);
    EXPECT_FALSE(broken.Save(WIOL_DESIGN));
    ASSERT_EQ(saveLog.entries.size(), 1u);
    EXPECT_EQ(saveLog.last().error.Number, ElementStore::DamagedRecordError);
    EXPECT_NE(saveLog.last().error.Description.find(rule.refusal), std::string::npos)
        << saveLog.last().error.Description;
    EXPECT_EQ(FileBytes(project.File("WTD.DAT")), saved) << "the stored weather changed";

    CWeather asStored;
    Attach(asStored);
    asStored.TakeRecordsAsStored();
    ASSERT_TRUE(asStored.Load(WIOL_DESIGN, kDesignBlocks));
    rule.apply(asStored);
    ASSERT_TRUE(asStored.Save(WIOL_DESIGN));
    CWeather reader;
    Attach(reader);
    ErrorLog readLog(reader.OnError);
    EXPECT_FALSE(reader.Load(WIOL_DESIGN, kDesignBlocks));
    ASSERT_EQ(readLog.entries.size(), 1u);
    EXPECT_EQ(readLog.last().error.Number, ElementStore::DamagedRecordError);
    EXPECT_NE(readLog.last().error.Description.find(rule.refusal), std::string::npos)
        << readLog.last().error.Description;

    ASSERT_TRUE(weather.Save(WIOL_DESIGN));  // the good site back for the next rule
  }
}

}  // namespace

// Every pressure a site's elevation gives reads, however it was worked out:
// the standard atmosphere's (ASHRAE Handbook—Fundamentals 2017, ch. 1,
// eq. 3) in double precision, as the design-day build stores it, or wholly
// in single precision, from below sea level to the highest station.
TEST(WeatherLimits, ThePressureOfTheElevationReadsHoweverItWasRounded) {
  BlankProject project;
  dao::Database db = dao::DBEngine::Instance().Workspaces(0).OpenDatabase(project.IndexDatabase());
  CWeather stored;
  stored.SetDBHandle(db);
  stored.SetDesFileName(project.File("WTD.DAT"));
  ASSERT_TRUE(stored.Load(WIOL_DESIGN, kDesignBlocks));
  // Design days built at one pressure hold air saturated at night, more
  // water than saturated air holds at a higher pressure: air dry enough for
  // every elevation tried keeps the days within the store's limits.
  for (int16_t month = 1; month <= 12; ++month)
    for (int16_t hour = 1; hour <= 24; ++hour) stored.SetDesSH(month, hour, 0.001f);
  for (const float elevation : {-999.0f, 0.0f, 673.0f, 5643.0f, 9350.0f, 13323.0f, 15000.0f}) {
    const float doublePrecision = static_cast<float>(14.696 * std::pow(1 - 6.8754e-6 * elevation, 5.2559));
    const float singlePrecision = 14.696f * std::pow(1.0f - 6.8754e-6f * elevation, 5.2559f);
    for (const float pressure : {doublePrecision, singlePrecision}) {
      SCOPED_TRACE(std::to_string(elevation) + " ft, " + std::to_string(pressure) + " psia");
      stored.SetDesElevation(elevation);
      stored.SetDesBaromPress(pressure);
      ASSERT_TRUE(stored.Save(WIOL_DESIGN));
      CWeather reader;
      reader.SetDBHandle(db);
      reader.SetDesFileName(project.File("WTD.DAT"));
      ErrorLog errors(reader.OnError);
      EXPECT_TRUE(reader.Load(WIOL_DESIGN, kDesignBlocks)) << (errors.empty() ? "" : errors.last().error.Description);
      EXPECT_EQ(reader.DesBaromPress(), pressure);
    }
  }
  db.Close();
}

// Fault mended: the weather form and reports named a damaged stored clock,
// but the design calculation and the tag export read it without a word.
// The one check of the clock refuses it on read, naming the value, the file
// and where it is corrected; the weather form, where it is corrected, reads
// it as stored.
TEST(WeatherLimits, ADamagedClockIsRefusedOnReadButByTheFormThatCorrectsIt) {
  for (const zelkor::test::StoredClock& clock : zelkor::test::DamagedClocks()) {
    SCOPED_TRACE(clock.named);
    BlankProject project;
    zelkor::test::StoreDamagedClock(project, clock);
    dao::Database db = dao::DBEngine::Instance().Workspaces(0).OpenDatabase(project.IndexDatabase());
    CWeather reader;
    reader.SetDBHandle(db);
    reader.SetDesFileName(project.File("WTD.DAT"));
    ErrorLog errors(reader.OnError);
    EXPECT_FALSE(reader.Load(WIOL_DESIGN, kDesignBlocks));
    ASSERT_EQ(errors.entries.size(), 1u);
    const vb::ErrorInfo& error = errors.last().error;
    EXPECT_EQ(error.Number, kClockNotValid);
    for (const std::string& part :
         {std::string("\"Chicago/O'Hare Arpt, Illinois\""), project.File("WTD.DAT").filename().string(),
          std::string(clock.named), std::string("on the weather form")})
      EXPECT_NE(error.Description.find(part), std::string::npos) << error.Description << "\nlacks: " << part;

    CWeather form;
    form.SetDBHandle(db);
    form.SetDesFileName(project.File("WTD.DAT"));
    form.TakeClockAsStored();
    ErrorLog formErrors(form.OnError);
    EXPECT_TRUE(form.Load(WIOL_DESIGN, kDesignBlocks));
    EXPECT_TRUE(formErrors.empty());
    EXPECT_NE(error.Description.find(form.ClockFault()), std::string::npos) << "one check, one text";
    db.Close();
  }
}

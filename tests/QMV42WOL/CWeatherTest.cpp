// The weather object as a container: a new object, the index checks of the
// indexed properties, the fixed texts, the data-source list and the relays of
// its inner objects' errors.

#include "QMV42WOL/CWeather.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dao/DBEngine.h"
#include "support/ErrorLog.h"
#include "support/TempDir.h"
#include "vb/Convert.h"
#include "vb/Record.h"

namespace QMV42WOL {

// The weather library's whole-record copies, opened to its tests.
class WeatherRecordAccess {
 public:
  // Keeps a reference only, so the weather object must outlive this one. The calls are passed on
  // without checks of their own; errors for a wrong day or month come from CWeather under its own
  // procedure names.
  explicit WeatherRecordAccess(CWeather& weather) : w_(weather) {}
  SimDayStruct GetSimData(int16_t day) const { return w_.GetSimData(day); }
  void SetSimData(int16_t day, const SimDayStruct& record) { w_.SetSimData(day, record); }
  DesParmsStruct GetDesParms() const { return w_.GetDesParms(); }
  void SetDesParms(const DesParmsStruct& record) { w_.SetDesParms(record); }
  DesMonthStruct GetDesMonthlyData(int16_t month) const { return w_.GetDesMonthlyData(month); }
  void SetDesMonthlyData(int16_t month, const DesMonthStruct& record) { w_.SetDesMonthlyData(month, record); }
  SimHeaderStruct GetSimHeaderStruct() const { return w_.GetSimHeaderStruct(); }

 private:
  CWeather& w_;
};

}  // namespace QMV42WOL

namespace {

using namespace QMV42WOL;
using zelkor::test::ErrorLog;
using zelkor::test::TempDir;

TEST(CWeather, StartsEmpty) {
  CWeather weather;
  EXPECT_TRUE(weather.DesFileName().empty());
  EXPECT_TRUE(weather.SimFileName().empty());
  EXPECT_TRUE(weather.SimInputFileName().empty());
  EXPECT_TRUE(weather.TempCorrFileName().empty());
  EXPECT_FALSE(weather.GetDBHandle().IsOpen());
  // With no list loaded, a code gives an empty text and not an error.
  EXPECT_EQ(weather.SourceCode(1), "");
  // A text that was never set holds 20 null characters. Spaces appear only once a text has been
  // assigned, so the two states can be told apart.
  EXPECT_EQ(weather.DesCityName(), std::string(20, '\0'));
  EXPECT_EQ(weather.SummerDB(), 0);
  // The highest valid index in each dimension: 12 months, 24 hours, 17 surfaces, and below 365
  // days. The far end of each array must be zero as well.
  EXPECT_EQ(weather.DesITOT(12, 24, 17), 0);
  EXPECT_EQ(weather.SimDB(365, 24), 0);
  EXPECT_FALSE(weather.Holiday(365));
  EXPECT_FALSE(weather.DayLightSavings());
}

// One property with one set of indices, written and then read back.
struct IndexCase {
  // Also the start of the procedure name expected in the error, so it must match the property's
  // name exactly.
  const char* property;
  std::function<void(CWeather&)> set;
  // Returns a float for every property; Holiday turns true into 5, so one comparison serves all
  // cases.
  std::function<float(const CWeather&)> get;
  bool valid;
};

TEST(CWeather, IndexedPropertiesCheckEveryIndexBeforeStoring) {
  // Cases sit on or just past the limits: months 1 to 12, hours 1 to 24, surfaces 1 to 17, days 1
  // to 365. With several indices just one is wrong, so a check that skips that one is noticed.
  const IndexCase cases[] = {
      {"DesDB", [](CWeather& w) { w.SetDesDB(13, 1, 5); }, [](const CWeather& w) { return w.DesDB(13, 1); }, false},
      {"DesDB", [](CWeather& w) { w.SetDesDB(1, 0, 5); }, [](const CWeather& w) { return w.DesDB(1, 0); }, false},
      {"DesDB", [](CWeather& w) { w.SetDesDB(1, 25, 5); }, [](const CWeather& w) { return w.DesDB(1, 25); }, false},
      {"DesIDIFF", [](CWeather& w) { w.SetDesIDIFF(12, 24, 17, 5); },
       [](const CWeather& w) { return w.DesIDIFF(12, 24, 17); }, true},
      {"DesIDIFF", [](CWeather& w) { w.SetDesIDIFF(1, 25, 1, 5); },
       [](const CWeather& w) { return w.DesIDIFF(1, 25, 1); }, false},
      {"DesSBeamAbs", [](CWeather& w) { w.SetDesSBeamAbs(1, 1, 18, 5); },
       [](const CWeather& w) { return w.DesSBeamAbs(1, 1, 18); }, false},
      {"DesMaxSol", [](CWeather& w) { w.SetDesMaxSol(1, 17, 5); },
       [](const CWeather& w) { return w.DesMaxSol(1, 17); }, true},  // a surface, not an hour
      {"DesMaxSol", [](CWeather& w) { w.SetDesMaxSol(1, 18, 5); },
       [](const CWeather& w) { return w.DesMaxSol(1, 18); }, false},
      {"DesDecAngle", [](CWeather& w) { w.SetDesDecAngle(0, 5); },
       [](const CWeather& w) { return w.DesDecAngle(0); }, false},
      {"DesSolarMult", [](CWeather& w) { w.SetDesSolarMult(13, 5); },
       [](const CWeather& w) { return w.DesSolarMult(13); }, false},
      {"MaximumWB", [](CWeather& w) { w.SetMaximumWB(0, 5); }, [](const CWeather& w) { return w.MaximumWB(0); }, false},
      {"Holiday", [](CWeather& w) { w.SetHoliday(365, true); },
       [](const CWeather& w) { return w.Holiday(365) ? 5.0f : 0.0f; }, true},
      {"Holiday", [](CWeather& w) { w.SetHoliday(0, true); },
       [](const CWeather& w) { return w.Holiday(0) ? 5.0f : 0.0f; }, false},
      {"Holiday", [](CWeather& w) { w.SetHoliday(366, true); },
       [](const CWeather& w) { return w.Holiday(366) ? 5.0f : 0.0f; }, false},
      {"SimDB", [](CWeather& w) { w.SetSimDB(365, 24, 5); }, [](const CWeather& w) { return w.SimDB(365, 24); }, true},
      {"SimITOT", [](CWeather& w) { w.SetSimITOT(366, 1, 1, 5); },
       [](const CWeather& w) { return w.SimITOT(366, 1, 1); }, false},
      {"SimDecAngle", [](CWeather& w) { w.SetSimDecAngle(366, 5); },
       [](const CWeather& w) { return w.SimDecAngle(366); }, false},
  };
  for (const IndexCase& c : cases) {
    // A new object for each case, so no value stored by an earlier case can be read back.
    CWeather weather;
    ErrorLog log(weather.OnError);
    c.set(weather);
    const float read = c.get(weather);
    if (c.valid) {
      EXPECT_TRUE(log.empty()) << c.property;
      EXPECT_EQ(read, 5) << c.property;
      continue;
    }
    // An invalid index is reported twice, first by the write and then by the read, and the entries
    // are checked in that order.
    ASSERT_EQ(log.entries.size(), 2u) << c.property;
    for (const auto& entry : log.entries) {
      EXPECT_EQ(entry.error.Number, vb::err::SubscriptOutOfRange) << c.property;
      EXPECT_EQ(entry.library, "QMV42WOL");
      EXPECT_EQ(entry.cls, "CWeather");
    }
    EXPECT_EQ(log.entries[0].procedure, std::string(c.property) + " [PropertyLet]");
    EXPECT_EQ(log.entries[1].procedure, std::string(c.property) + " [PropertyGet]");
    // A read with a wrong index returns 0 after raising its error, so the caller still gets a
    // defined value.
    EXPECT_EQ(read, 0) << c.property;
  }
}

TEST(CWeather, NeighbouringElementsStayApart) {
  CWeather weather;
  // Hour 24 of one surface and hour 1 of the next are where an index slip by one hour would make
  // two elements share a place; different values reveal it.
  weather.SetDesIDIFF(3, 24, 1, 1);
  weather.SetDesIDIFF(3, 1, 2, 2);
  weather.SetDesDB(3, 24, 3);
  weather.SetDesSH(3, 1, 4);
  EXPECT_EQ(weather.DesIDIFF(3, 24, 1), 1);
  EXPECT_EQ(weather.DesIDIFF(3, 1, 2), 2);
  EXPECT_EQ(weather.DesDB(3, 24), 3);
  EXPECT_EQ(weather.DesSH(3, 1), 4);
  // The same hour and surface one month earlier, and in another property, must still be zero.
  EXPECT_EQ(weather.DesIDIFF(2, 24, 1), 0);
  EXPECT_EQ(weather.DesITOT(3, 24, 1), 0);
}

TEST(CWeather, FixedTextsAreCutOrPaddedAndValuesAreNotChecked) {
  CWeather weather;
  weather.SetDesCityName("Rancho Santa Margarita");  // 22 characters
  // The field holds 20 characters, so the last two of the 22 are cut.
  EXPECT_EQ(weather.DesCityName(), "Rancho Santa Margari");
  weather.SetDesCityName("Boise");
  EXPECT_EQ(weather.DesCityName(), "Boise" + std::string(15, ' '));
  weather.SetSourceTypeLabel("(TMY)");
  EXPECT_EQ(weather.SourceTypeLabel(), "(TMY)");
  // This field is five wide: "(TMY)" fills it exactly, and an empty text becomes five spaces.
  weather.SetSourceTypeLabel("");
  EXPECT_EQ(weather.SourceTypeLabel(), "     ");
  // Month 13 is kept without an error. Only indices are checked, not the values stored.
  weather.SetFirstDesMonth(13);
  EXPECT_EQ(weather.FirstDesMonth(), 13);
}

// A reference database with a data-source table of five rows, stored out of
// order so that the list must follow the identifiers.
std::filesystem::path SourceDatabase(const TempDir& dir) {
  // The database lies in the caller's temporary folder, so that folder must outlive every use of
  // the path.
  const auto path = dir / "QRD41WTH.MDB";
  dao::Database db = dao::DBEngine::Instance().Workspaces(0).CreateDatabase(path);
  db.Execute("CREATE TABLE DataSource (ID INTEGER PRIMARY KEY, Description TEXT)");
  const char* descriptions[] = {"ASHRAE 2017", "ASHRAE 2013", "Environment Canada", "User defined", "ASHRAE 2009"};
  // Descriptions are picked by identifier, so 1 is "ASHRAE 2017" although the row for 5 goes in
  // first. A list in order of insertion would give "ASHRAE 2009" for code 1.
  for (int id : {5, 3, 1, 4, 2}) db.Execute("INSERT INTO DataSource VALUES (?, ?)", {id, descriptions[id - 1]});
  return path;
}

TEST(CWeather, SourceCodeTakesItsDescriptionOnceTheListIsLoaded) {
  TempDir dir;
  const auto database = SourceDatabase(dir);
  CWeather weather;
  ErrorLog log(weather.OnError);
  weather.SetDesSourceCodeString("Entered by hand");
  weather.SetDesSourceCode(3);
  // Without a list, setting the code leaves the entered text alone.
  EXPECT_EQ(vb::Trim(weather.DesSourceCodeString()), "Entered by hand");  // no list yet

  ASSERT_TRUE(weather.LoadSourceCodes(database, "DataSource"));
  EXPECT_EQ(weather.SourceCode(1), "ASHRAE 2017");
  EXPECT_EQ(weather.SourceCode(5), "ASHRAE 2009");
  EXPECT_EQ(weather.SourceCode(0), "");
  EXPECT_EQ(weather.SourceCode(6), "");
  ASSERT_TRUE(weather.LoadSourceCodes(database, "DataSource"));  // a second load replaces the list
  // There are five rows, so a second load that appended to the first would have put an entry at 6.
  EXPECT_EQ(weather.SourceCode(6), "");
  weather.SetDesSourceCode(3);
  // The description replaces the entered text and is padded to 30 characters: 18 of its own and 12
  // spaces.
  EXPECT_EQ(weather.DesSourceCodeString(), "Environment Canada" + std::string(12, ' '));
  EXPECT_TRUE(log.empty());

  // A code beyond the list is reported but still stored, and the text keeps the last valid
  // description. Code and text may therefore disagree after this error.
  weather.SetDesSourceCode(9);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().procedure, "DesSourceCode [PropertyLet]");
  EXPECT_EQ(log.last().error.Number, vb::err::SubscriptOutOfRange);
  EXPECT_EQ(weather.DesSourceCode(), 9);
  EXPECT_EQ(vb::Trim(weather.DesSourceCodeString()), "Environment Canada");
}

TEST(CWeather, SourceListRefusesATableNameThatIsNotAName) {
  TempDir dir;
  const auto database = SourceDatabase(dir);
  CWeather weather;
  ErrorLog log(weather.OnError);
  // A table name cannot be passed as an SQL parameter, so it is checked as a name first. The
  // refusal gives false and one error, and the list stays empty.
  EXPECT_FALSE(weather.LoadSourceCodes(database, "DataSource; DROP TABLE DataSource"));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().procedure, "LoadSourceCodes()");
  EXPECT_EQ(weather.SourceCode(1), "");
  EXPECT_TRUE(weather.LoadSourceCodes(database, "DataSource"));  // the table is still there
}

TEST(CWeather, RaisesTheErrorsOfItsStatisticsAsItsOwn) {
  CWeather weather;
  ErrorLog log(weather.OnError);
  // Month 13 is wrong for the statistics object. Its error arrives through the weather object's
  // OnError, with the class name still that of the statistics.
  EXPECT_EQ(weather.GetWeatherStats().MaxDB(13), 0);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().cls, "CWeatherStats");
  EXPECT_EQ(log.last().procedure, "MaxDB [PropertyGet]");
  // Both calls must give the same object, not a new one each time.
  EXPECT_EQ(&weather.GetWeatherStats(), &weather.GetWeatherStats());
}

TEST(CWeather, CopiesADesignMonthOutWhole) {
  CWeather weather;
  ErrorLog log(weather.OnError);
  weather.SetDesDB(7, 16, 95);
  weather.SetDesSBeamTrn(7, 13, 9, 120);
  weather.SetDesDecAngle(7, 0.35f);
  weather.SetDesMaxSol(7, 17, 250);
  weather.SetDesSolarMult(7, 1);
  Hourly db, sh, idn, alt, azi, hr;
  HourBySurface diffuse, total, trn, abs;
  BySurface maxSol;
  float dec = 0, mult = 0;
  // Fills the caller's arrays and the two single values with everything held for July; the set
  // values lie at different hours and surfaces, so swapped arguments would show.
  weather.GetDMD(7, db, sh, idn, diffuse, total, trn, abs, alt, azi, hr, dec, maxSol, mult);
  EXPECT_EQ(db(16), 95);
  EXPECT_EQ(trn(13, 9), 120);
  EXPECT_EQ(dec, 0.35f);
  EXPECT_EQ(maxSol(17), 250);
  EXPECT_EQ(mult, 1);
  EXPECT_TRUE(log.empty());

  weather.GetDMD(13, db, sh, idn, diffuse, total, trn, abs, alt, azi, hr, dec, maxSol, mult);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().procedure, "GetDMD()");
  // The wrong month is reported before anything is copied, so the arrays still hold July.
  EXPECT_EQ(db(16), 95);
  // Index 0 tests the lower limit, where GetDMD was tested above its upper one.
  weather.GetSWD(0, db, sh, idn, diffuse, total, trn, abs, alt, azi, hr, dec);
  EXPECT_EQ(log.last().procedure, "GetSWD()");
}

// Each copy moves one whole record, the one the properties read and write,
// and no other.
TEST(CWeather, RecordCopiesMoveWholeRecordsInAndOut) {
  CWeather weather;
  ErrorLog log(weather.OnError);
  WeatherRecordAccess records(weather);

  SimDayStruct day;
  // Record arrays take the same numbers as the properties, so element 24 is hour 24.
  day.DB[24] = 90;
  day.ITOT.at(12, 17) = 280;
  day.DecAngle = -0.3f;
  records.SetSimData(17, day);
  EXPECT_EQ(weather.SimDB(17, 24), 90);
  EXPECT_EQ(weather.SimITOT(17, 12, 17), 280);
  EXPECT_EQ(weather.SimDecAngle(17), -0.3f);
  // The days on either side stay zero, so the copy did not run past its own record.
  EXPECT_EQ(weather.SimDB(16, 24), 0);
  EXPECT_EQ(weather.SimDB(18, 24), 0);
  // The other direction: a property writes one element, and the record copied out shows it next to
  // the values set before.
  weather.SetSimSH(17, 3, 0.012f);
  EXPECT_EQ(records.GetSimData(17).SH[3], 0.012f);
  EXPECT_EQ(records.GetSimData(17).DB[24], 90);

  DesMonthStruct month;
  // The hourly values of a design month sit in a nested Day record, while the solar maximum and
  // multiplier belong to the month itself.
  month.Day.DB[16] = 95;
  month.DesMaxSol[17] = 250;
  month.DesSolarMult = 0.95f;
  records.SetDesMonthlyData(7, month);
  EXPECT_EQ(weather.DesDB(7, 16), 95);
  EXPECT_EQ(weather.DesMaxSol(7, 17), 250);
  EXPECT_EQ(weather.DesSolarMult(7), 0.95f);
  EXPECT_EQ(weather.DesSolarMult(8), 0);
  weather.SetDesSBeamTrn(7, 13, 9, 120);
  EXPECT_EQ(records.GetDesMonthlyData(7).Day.SBeamTrn.at(13, 9), 120);

  DesParmsStruct parms;
  parms.FirstDesMonth = 5;
  parms.LastDesMonth = 9;
  records.SetDesParms(parms);
  EXPECT_EQ(weather.FirstDesMonth(), 5);
  EXPECT_EQ(weather.LastDesMonth(), 9);
  weather.SetSummerDB(96);
  EXPECT_EQ(records.GetDesParms().SummerDB, 96);

  // The header has only a copy out here, so it is checked in that one direction.
  weather.SetHoliday(359, true);
  EXPECT_TRUE(records.GetSimHeaderStruct().Holiday[359]);
  EXPECT_TRUE(log.empty());
}

// A day or month out of range is reported under the copy's name: a copy out
// gives a zero record, a copy in changes nothing.
TEST(CWeather, RecordCopiesReportADayOrMonthOutOfRange) {
  CWeather weather;
  ErrorLog log(weather.OnError);
  WeatherRecordAccess records(weather);
  // Marks the first and last valid day and month. A wrong index pulled back into range would
  // overwrite one of them with 99, which the last two loops would notice.
  for (int16_t d : {1, 365}) weather.SetSimDB(d, 1, 70);
  for (int16_t m : {1, 12}) weather.SetDesDB(m, 1, 80);
  SimDayStruct day;
  day.DB[1] = 99;
  DesMonthStruct month;
  month.Day.DB[1] = 99;

  struct Case {
    const char* procedure;
    // A copy in has nothing to hand back, so it simply returns true; its effect is judged by the
    // marks after the loop.
    std::function<bool()> copy;  // true when what came out is a zero record
  };
  // Records are packed into bytes before they are compared, so a zero record is tested whole and
  // not field by field.
  const Case cases[] = {
      {"GetSimData()", [&] { return vb::Pack(records.GetSimData(0)) == vb::Pack(SimDayStruct{}); }},
      {"GetSimData()", [&] { return vb::Pack(records.GetSimData(366)) == vb::Pack(SimDayStruct{}); }},
      {"SetSimData()", [&] { records.SetSimData(366, day); return true; }},
      {"GetDesMonthlyData()", [&] { return vb::Pack(records.GetDesMonthlyData(13)) == vb::Pack(DesMonthStruct{}); }},
      {"SetDesMonthlyData()", [&] { records.SetDesMonthlyData(0, month); return true; }},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so exactly one entry belongs to the copy just made.
    log.entries.clear();
    EXPECT_TRUE(c.copy()) << c.procedure;
    ASSERT_EQ(log.entries.size(), 1u) << c.procedure;
    EXPECT_EQ(log.last().error.Number, vb::err::SubscriptOutOfRange) << c.procedure;
    EXPECT_EQ(log.last().procedure, c.procedure);
  }
  // The marked values are unchanged, so neither refused copy reached a valid day or month.
  for (int16_t d : {1, 365}) EXPECT_EQ(weather.SimDB(d, 1), 70);
  for (int16_t m : {1, 12}) EXPECT_EQ(weather.DesDB(m, 1), 80);
}

}  // namespace

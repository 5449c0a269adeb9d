// The simulation weather year: validating an hourly input file, building the
// simulation weather file from it, and the monthly statistics of that file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "FileBytes.h"
#include "HW1Fixture.h"
#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/HW1File.h"
#include "support/ErrorLog.h"
#include "support/RecordFile.h"
#include "support/TempDir.h"
#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace {

using namespace QMV42WOL;
using zelkor::test::ErrorLog;
using zelkor::test::FileBytes;
using zelkor::test::HW1Fixture;
using zelkor::test::TempDir;
namespace fs = std::filesystem;

// --- Validation -----------------------------------------------------------------

TEST(ValidateHW1File, PassesAValidFileAndNamesWhatIsWrongWithOthers) {
  TempDir dir;
  struct Case {
    const char* what;
    std::function<fs::path(HW1Fixture&)> make;  // changes the fixture, names the file
    // In this table 0 means that validation must pass and log nothing.
    int32_t error;                              // 0: valid
  };
  const Case cases[] = {
      {"a valid file", [&](HW1Fixture&) { return dir / "atlanta.hw1"; }, 0},
      {"another extension", [&](HW1Fixture&) { return dir / "atlanta.hw2"; }, hw1::FormatNotValid},
      {"latitude 91", [&](HW1Fixture& f) { f.header.Latitude = 91; return dir / "a.HW1"; }, hw1::FormatNotValid},
      {"source type 6", [&](HW1Fixture& f) { f.header.SourceType = 6; return dir / "b.HW1"; }, hw1::FormatNotValid},
      {"no radiation at all",
       [&](HW1Fixture& f) {
         // A year with one series wholly missing and the other zero has no solar data, and the
         // negative hour put in afterwards must not be taken for radiation.
         for (auto& day : f.days) {
           day.DirectNormal.Fill(hw1::Missing);
           day.Radiation2.Fill(0);
         }
         f.days[10].Radiation2(12) = -3;
         return dir / "c.HW1";
       },
       hw1::NoSolarData},
      {"one noon direct normal of 1.0 in the year",
       [&](HW1Fixture& f) {
         for (auto& day : f.days) {
           day.DirectNormal.Fill(0);
           day.Radiation2.Fill(hw1::Missing);
         }
         // A single positive hour in 365 days is enough, so the search cannot stop at the first
         // days. The stored 10 is 1.0 in tenths, and index 13 is the hour that starts at noon.
         f.days[200].DirectNormal(13) = 10;
         return dir / "d.HW1";
       },
       0},
  };
  for (const Case& c : cases) {
    HW1Fixture fixture;
    // The case has to run before the fixture is written, because it changes the fixture as well as
    // naming the file.
    const fs::path path = c.make(fixture);
    fixture.Write(path);
    // A new object and log for each case let the count of one entry below speak for this case
    // alone.
    CWeather weather;
    ErrorLog log(weather.OnError);
    EXPECT_EQ(weather.ValidateHW1File(path), c.error == 0) << c.what;
    if (c.error == 0) {
      EXPECT_TRUE(log.empty()) << c.what;
      continue;
    }
    // This must stop the test when nothing was logged, since the lines below read the last entry.
    ASSERT_EQ(log.entries.size(), 1u) << c.what;
    EXPECT_EQ(log.last().error.Number, c.error) << c.what;
    EXPECT_EQ(log.last().error.Description,
              c.error == hw1::NoSolarData ? hw1::NoSolarDataText : hw1::FormatNotValidText);
    EXPECT_EQ(log.last().procedure, "ValidateHW1File()");
  }
}

TEST(ValidateHW1File, RefusesATruncatedFileAndAMissingOne) {
  TempDir dir;
  HW1Fixture().Write(dir / "short.HW1");
  fs::resize_file(dir / "short.HW1", kHW1MinimumLength - 1);
  CWeather weather;
  ErrorLog log(weather.OnError);
  // The two failures are told apart: a file that is present but short has a wrong format, while an
  // absent one gives the file error.
  EXPECT_FALSE(weather.ValidateHW1File(dir / "short.HW1"));
  EXPECT_EQ(log.last().error.Number, hw1::FormatNotValid);
  EXPECT_FALSE(weather.ValidateHW1File(dir / "missing.HW1"));
  EXPECT_EQ(log.last().error.Number, vb::err::FileNotFound);
  EXPECT_FALSE(fs::exists(dir / "missing.HW1"));  // validating never creates a file
}

// --- Building the year ----------------------------------------------------------

class SimWeather : public ::testing::Test {
 protected:
  // The file has to exist before a build, because CalcSimWeather() refuses to create it. The body
  // runs after the members below are initialized, so the paths are ready here.
  SimWeather() {
    // The simulation weather file of a new project: present, and empty.
    vb::BinaryFile(simFile, vb::BinaryFile::Mode::CreateIfMissing).Close();
    weather.SetSimFileName(simFile);
    weather.SetSimInputFileName(input);
    weather.SetGrdReflect(0.2f);
  }

  // Both readers open the file anew, so the tests see what was stored on disk and not what the
  // weather object holds in memory.
  SimHeaderStruct ReadHeader() const {
    vb::BinaryFile file(simFile);
    SimHeaderStruct header;
    vb::ReadRecord(file, 1, header);
    return header;
  }
  SimDayStruct ReadDay(int d) const {
    vb::BinaryFile file(simFile);
    SimDayStruct day;
    // Positions count bytes from 1, so day 1, which follows the 799 bytes of the header, is read
    // at 800.
    vb::ReadRecord(file, SimDayPosition(d), day);
    return day;
  }
  // The period stays set on the weather object, so each later build in the same test shifts its
  // hours too.
  void SetSavingPeriod(int16_t firstMonth, int16_t firstDay, int16_t lastMonth, int16_t lastDay) {
    weather.SetDayLightSavings(true);
    weather.SetFirstMonthDST(firstMonth);
    weather.SetFirstDayDST(firstDay);
    weather.SetLastMonthDST(lastMonth);
    weather.SetLastDayDST(lastDay);
  }

  // The order of these members matters: the paths are built from dir, and log attaches to
  // weather.OnError, so dir and weather must each be declared before what uses them.
  TempDir dir;
  fs::path simFile = dir / "QRD41WTA.DAT";
  fs::path input = dir / "ATLANTA.HW1";
  HW1Fixture fixture;
  CWeather weather;
  ErrorLog log{weather.OnError};
};

TEST_F(SimWeather, BuildsTheWholeYearFromTheInputFile) {
  fixture.days[0].DryBulb(1) = 725;
  fixture.days[0].HumRatio(1) = 1050;
  fixture.header.SourceType = 3;
  fixture.Write(input);
  SimHeaderStruct present;  // what the header holds beyond the input's reach
  // The input file holds none of these three values, so the build has to read the stored header
  // and carry them over. They are checked again below.
  present.SimCitySelected = true;
  present.JanOne = 3;
  present.Holiday(5) = true;
  vb::BinaryFile file(simFile);
  vb::WriteRecord(file, 1, present);
  // The file is closed so that the header is written and released before the build opens the same
  // path.
  file.Close();

  ASSERT_TRUE(weather.CalcSimWeather()) << log.last().error.Description;
  // The file held only a header, and the build brings it to its full length: 799 + 365 * 7108 =
  // 2595219 bytes.
  EXPECT_EQ(fs::file_size(simFile), kSimulationFileLength);
  const SimHeaderStruct header = ReadHeader();
  EXPECT_EQ(header.SimCityName.Get(), "Atlanta             ");
  EXPECT_EQ(header.SimStateName.Get(), "Georgia             ");
  EXPECT_EQ(header.SimLatitude, 33.64f);
  EXPECT_EQ(header.SimLongitude, 84.43f);
  EXPECT_EQ(header.SimTZMeridian, 75);
  EXPECT_EQ(header.SimElevation, 1027);
  // Standard atmosphere at 1027 ft (ASHRAE Handbook—Fundamentals 2017, ch. 1, eq. 3).
  EXPECT_NEAR(header.SimBaromPress, 14.159, 0.005);
  EXPECT_EQ(header.SourceTypeLabel.Get(), "(Act)");
  EXPECT_TRUE(header.SimCitySelected);
  EXPECT_EQ(header.JanOne, 3);
  EXPECT_TRUE(header.Holiday(5));
  // The neighbour of the holiday set above stays false, so the carried flags have not slipped by a
  // day.
  EXPECT_FALSE(header.Holiday(6));

  const SimDayStruct january1 = ReadDay(1);
  EXPECT_FLOAT_EQ(january1.DB(1), 72.5f);
  EXPECT_FLOAT_EQ(january1.SH(1), 0.0105f);
  EXPECT_FLOAT_EQ(january1.IDN(13), 250);
  EXPECT_LT(january1.AltAngle(1), 0);  // midnight
  for (int s = 1; s <= 17; ++s) EXPECT_EQ(january1.ITOT(1, s), 0) << "surface " << s;
  // Midwinter noon sun: south glass sees more than north glass.
  EXPECT_GT(january1.ITOT(13, 9), january1.ITOT(13, 1));
  // On the horizontal the total is the beam on it plus the sky's diffuse
  // (the second radiation value, 30.0); the ground is out of its sight.
  for (int h : {11, 13, 15}) {
    // AltAngle goes straight into std::sin, so it is stored in radians. The fixture gives each of
    // these hours a direct normal of 250.0.
    const double beam = january1.IDN(h) * std::sin(january1.AltAngle(h));
    EXPECT_NEAR(january1.ITOT(h, 17), beam + 30, 0.5) << "hour " << h;
  }
  const SimDayStruct december31 = ReadDay(365);
  // A declination other than zero shows that the solar values were computed up to the last day,
  // not only the copied ones.
  EXPECT_NE(december31.DecAngle, 0);
  // The fixture stores 700 + 10 * 24 = 940 for hour 24, which is 94.0 in tenths.
  EXPECT_FLOAT_EQ(december31.DB(24), 70 + 24);
}

TEST_F(SimWeather, LabelsTheSourceTypeAndKeepsTheLabelForAnUnknownOne) {
  struct Case {
    int16_t sourceType;
    const char* label;
  };
  // The order of the cases matters. Type 7 has no label of its own, so the header keeps the
  // "(Avg)" that the build for type 5 left in the same file. The build still succeeds, although
  // the header test refuses such a type.
  for (const Case c : {Case{1, "(TMY)"}, Case{2, "(TRY)"}, Case{5, "(Avg)"}, Case{7, "(Avg)"}}) {
    fixture.header.SourceType = c.sourceType;
    fixture.Write(input);
    ASSERT_TRUE(weather.CalcSimWeather());
    EXPECT_EQ(ReadHeader().SourceTypeLabel.Get(), c.label) << "source type " << c.sourceType;
  }
}

TEST_F(SimWeather, DaylightSavingTimeMovesTheHoursOfThePeriod) {
  // Neighbouring hours and days all get different values, so a shift by one hour shows. The
  // remainder keeps them within int16_t: the largest is 100 * 249 + 24 = 24924, whereas day 365
  // without it would give 36524.
  for (int d = 1; d <= 365; ++d)
    for (int h = 1; h <= 24; ++h) fixture.days[static_cast<std::size_t>(d - 1)].DryBulb(h) = static_cast<int16_t>(100 * (d % 250) + h);
  fixture.Write(input);
  ASSERT_TRUE(weather.CalcSimWeather());
  // These days come from a build without daylight saving and must be read now, because the next
  // build replaces them. That build starts again from the input file, so the expected shift is one
  // hour from these values.
  const SimDayStruct base99 = ReadDay(99), base100 = ReadDay(100), base101 = ReadDay(101), base301 = ReadDay(301);

  SetSavingPeriod(4, 10, 10, 27);  // days 100 to 300
  ASSERT_TRUE(weather.CalcSimWeather()) << log.last().error.Description;
  const SimDayStruct day99 = ReadDay(99), day100 = ReadDay(100), day101 = ReadDay(101), day301 = ReadDay(301);
  // Comparing the packed records covers every field of the day, so the days just outside the
  // period must be unchanged to the byte.
  EXPECT_EQ(vb::Pack(day99), vb::Pack(base99));
  // The first day has no shifted day before it to take an hour from, so it keeps its hour 1, which
  // then also appears as hour 2.
  EXPECT_EQ(day100.DB(1), base100.DB(1));
  EXPECT_EQ(day100.DB(2), base100.DB(1));
  EXPECT_EQ(day100.ITOT(14, 17), base100.ITOT(13, 17));
  EXPECT_EQ(day100.AltAngle(14), base100.AltAngle(13));
  // Inside the period, hour 24 of one day becomes hour 1 of the next, and the angles move along
  // with the temperatures.
  EXPECT_EQ(day101.DB(1), base100.DB(24));
  EXPECT_EQ(day101.HrAngle(1), base100.HrAngle(24));
  // The declination is one value for the whole day, so it does not move.
  EXPECT_EQ(day101.DecAngle, base101.DecAngle);
  EXPECT_EQ(vb::Pack(day301), vb::Pack(base301));
}

TEST_F(SimWeather, RefusesABadInputAndLeavesTheStoredYearAsItWas) {
  fixture.Write(input);
  ASSERT_TRUE(weather.CalcSimWeather());
  // These are the bytes of a good year, which each failed build below must leave as they are.
  const auto stored = FileBytes(simFile);

  struct Case {
    const char* what;
    std::function<void()> spoil;
    int32_t error;
  };
  // The cases run in this order on the same input file, each acting on what the one before left.
  // The saving period comes last because it stays set on the weather object.
  const Case cases[] = {
      {"a truncated input", [&] { fs::resize_file(input, kHW1MinimumLength - 192); }, hw1::FormatNotValid},
      {"a site off the globe",
       [&] {
         HW1Fixture bad;
         bad.header.Latitude = 95;
         bad.Write(input);
       },
       hw1::FormatNotValid},
      {"a missing input", [&] { fs::remove(input); }, vb::err::FileNotFound},
      {"a daylight saving period that ends in month 13",
       [&] {
         // The case before removed the input, so a good one is written again and the period is the
         // only fault left.
         fixture.Write(input);
         SetSavingPeriod(4, 10, 13, 1);
       },
       0},  // the solar engine's own error
  };
  for (const Case& c : cases) {
    c.spoil();
    // Without this, the entries of an earlier case could satisfy the checks below.
    log.entries.clear();
    EXPECT_FALSE(weather.CalcSimWeather()) << c.what;
    ASSERT_FALSE(log.empty()) << c.what;
    EXPECT_EQ(log.last().procedure, "CalcSimWeather()") << c.what;
    // Here 0 does not mean success: the build must still fail, but the number of its error is left
    // open.
    if (c.error) {
      EXPECT_EQ(log.last().error.Number, c.error) << c.what;
    }
    EXPECT_EQ(FileBytes(simFile), stored) << c.what;
    // No temporary file may be left beside the stored one after a failure.
    EXPECT_FALSE(fs::exists(simFile.string() + ".tmp")) << c.what;
  }
}

TEST_F(SimWeather, NeverCreatesTheSimulationWeatherFile) {
  fixture.Write(input);
  // The input is valid, so the absent simulation file is the only reason for the refusal.
  fs::remove(simFile);
  EXPECT_FALSE(weather.CalcSimWeather());
  EXPECT_EQ(log.last().error.Number, vb::err::FileNotFound);
  EXPECT_FALSE(fs::exists(simFile));
}

// --- Statistics ---------------------------------------------------------------

// A year at 85° N whose every hour is 40 °F and whose horizontal receives
// 100 Btu/(hr ft²) from 7:00 to 18:00, with the sun's declination of each day.
class SimStatistics : public ::testing::Test {
 protected:
  // The 365 days pack to about 2.6 MB, so they are held on the heap.
  SimStatistics() : year(std::make_unique<std::array<SimDayStruct, 365>>()) {
    header.SimLatitude = 85;
    Quorril::QuorrilCalc calc;
    for (int16_t d = 1; d <= 365; ++d) {
      SimDayStruct& day = Day(d);
      float a = 0, b = 0;
      // The call fills in the day's declination, which the statistics need for the
      // extraterrestrial radiation. The values in a and b are not used afterwards.
      calc.SolarDay(day.DecAngle, a, b, d);
      day.DB.Fill(40);
      // Twelve hours of 100 give each day a total of 1200, the base of the sums expected below.
      for (int h = 8; h <= 19; ++h) day.ITOT(h, 17) = 100;
    }
    weather.SetSimFileName(simFile);
  }

  SimDayStruct& Day(int d) { return (*year)[static_cast<std::size_t>(d - 1)]; }
  // Each test changes its days first and then calls this, since the statistics are read from the
  // file. Position 0 appends each day after the record written before it.
  void Write() {
    vb::BinaryFile file(simFile, vb::BinaryFile::Mode::CreateIfMissing);
    vb::WriteRecord(file, 1, header);
    for (const SimDayStruct& day : *year) vb::WriteRecord(file, 0, day);
  }

  TempDir dir;
  fs::path simFile = dir / "QRD41WTA.DAT";
  SimHeaderStruct header;
  std::unique_ptr<std::array<SimDayStruct, 365>> year;
  CWeather weather;
  ErrorLog log{weather.OnError};
};

TEST_F(SimStatistics, FindsEachMonthsExtremesOnTheirFirstDayAndHour) {
  // Array hours count from 1 and reported hours from 0, so index 15 is reported as 14.
  Day(3).DB(15) = 50;   // January 3, 14:00
  Day(20).DB(15) = 50;  // again on January 20: the first day counts
  Day(20).DB(16) = 45;
  Day(32).DB(1) = -10;   // February 1
  // Days 59 and 60 lie on either side of a month's end. The colder March 1 must not become
  // February's minimum.
  Day(59).DB(24) = -20;  // February 28, 23:00
  Day(60).DB(5) = -30;   // March 1
  Day(334).DB(12) = 99;  // November 30
  Day(365).DB(13) = 60;  // December 31
  Write();
  ASSERT_TRUE(weather.CalcSimStatistics()) << log.last().error.Description;
  const CWeatherStats& stats = weather.GetWeatherStats();
  EXPECT_EQ(stats.MaxDB(1), 50);
  EXPECT_EQ(stats.MaxDBDay(1), 3);
  EXPECT_EQ(stats.MaxDBHour(1), 14);
  EXPECT_EQ(stats.MinDB(2), -20);
  EXPECT_EQ(stats.MinDBDay(2), 28);
  EXPECT_EQ(stats.MinDBHour(2), 23);
  EXPECT_EQ(stats.MinDB(3), -30);
  EXPECT_EQ(stats.MinDBDay(3), 1);
  EXPECT_EQ(stats.MaxDB(11), 99);
  EXPECT_EQ(stats.MaxDBDay(11), 30);
  EXPECT_EQ(stats.MaxDB(12), 60);
  EXPECT_EQ(stats.MaxDBDay(12), 31);
  EXPECT_EQ(stats.MaxDBHour(12), 12);
  // January: 31 days of 40 °F, two with a 50 °F hour, one of them also 45 °F.
  EXPECT_NEAR(stats.AvgMaxDB(1), 40 + 2 * 10.0 / 31, 1e-4);
  // The three raised hours add 10 + 10 + 5 = 25 degrees, spread over 744 hours. They leave the
  // average minimum at 40, because no January hour falls below it.
  EXPECT_NEAR(stats.AvgDB(1), 40 + (10 + 10 + 5) / (31.0 * 24), 1e-4);
  EXPECT_NEAR(stats.AvgMinDB(1), 40, 1e-4);
  // February 1 and 28 have minimums 50 and 60 degrees below the usual 40, so the average is 40 -
  // 110 / 28, about 36.07.
  EXPECT_NEAR(stats.AvgMinDB(2), 40 - (50 + 60) / 28.0, 1e-4);
  EXPECT_EQ(stats.MinDBDay(4), 1);  // a month of equal days: its first
  EXPECT_EQ(stats.MinDBHour(4), 0);
}

TEST_F(SimStatistics, SumsTheHorizontalRadiationOfEachDay) {
  Day(152).ITOT.Fill(0);        // June 1: no sun at all
  // The day's total becomes 11 * 100 + 400 = 1500, the largest of the month.
  Day(160).ITOT(13, 17) = 400;  // June 9: one brighter hour
  Write();
  ASSERT_TRUE(weather.CalcSimStatistics());
  const CWeatherStats& stats = weather.GetWeatherStats();
  EXPECT_EQ(stats.MaxItot(6), 1500);
  EXPECT_EQ(stats.MaxItotDay(6), 9);
  EXPECT_EQ(stats.MinItot(6), 0);
  EXPECT_EQ(stats.MinItotDay(6), 1);
  EXPECT_EQ(stats.MinKt(6), 0);  // whatever the day's extraterrestrial radiation
  // One day has 0, one 1500 and the other 28 have 1200 each: 35100 / 30 = 1170.
  EXPECT_NEAR(stats.AvgItot(6), (28 * 1200 + 1500) / 30.0, 1e-3);
  // Kt is the day's radiation over its extraterrestrial radiation.
  float h0 = 0;
  Quorril::QuorrilCalc().ExtraterrestrialDaily(160, 85, Day(160).DecAngle, h0);
  // The expected value below divides by h0, so a zero must stop the test here.
  ASSERT_GT(h0, 0);
  EXPECT_NEAR(stats.MaxKt(6), 1500 / h0, 1e-5);
  // Polar night: no extraterrestrial radiation in December, so no Kt.
  EXPECT_EQ(stats.AvgKt(12), 0);
  EXPECT_GT(stats.AvgKt(6), 0);
}

// Equal days keep the first even when the day's total does not fit a Single
// exactly: 1200.1 rounds down to a Single, 1200.3 rounds up.
TEST_F(SimStatistics, EqualRadiationDaysKeepTheFirstWhateverTheRounding) {
  // If the extreme so far were kept as a Single and compared with a wider total, a maximum rounded
  // down would lose to the next equal day, and a minimum rounded up likewise. The last day of the
  // month would then be reported instead of the first.
  for (int d = 91; d <= 120; ++d) Day(d).ITOT(1, 17) = 0.1f;   // April
  for (int d = 121; d <= 151; ++d) Day(d).ITOT(1, 17) = 0.3f;  // May
  Write();
  ASSERT_TRUE(weather.CalcSimStatistics());
  const CWeatherStats& stats = weather.GetWeatherStats();
  for (int16_t month : {4, 5}) {
    EXPECT_EQ(stats.MaxItotDay(month), 1) << month;
    EXPECT_EQ(stats.MinItotDay(month), 1) << month;
    EXPECT_EQ(stats.MaxItot(month), stats.MinItot(month)) << month;
  }
}

TEST_F(SimStatistics, RefusesAShortFileAndKeepsTheFormerStatistics) {
  // This value marks the first statistics, so that they can be recognized after the failed run.
  Day(3).DB(15) = 50;
  Write();
  ASSERT_TRUE(weather.CalcSimStatistics());
  // One byte short of the full length leaves day 365 incomplete. The failed run must not replace
  // the statistics with those of the days it could read.
  fs::resize_file(simFile, kSimulationFileLength - 1);
  EXPECT_FALSE(weather.CalcSimStatistics());
  EXPECT_EQ(log.last().error.Number, vb::err::InputPastEndOfFile);
  EXPECT_EQ(log.last().procedure, "CalcSimStatistics()");
  EXPECT_EQ(weather.GetWeatherStats().MaxDB(1), 50);
  fs::remove(simFile);
  EXPECT_FALSE(weather.CalcSimStatistics());
  EXPECT_EQ(log.last().error.Number, vb::err::FileNotFound);
}

}  // namespace

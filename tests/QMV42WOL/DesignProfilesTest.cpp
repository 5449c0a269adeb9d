// The design day's shape without moist air: the daily-range profile, the
// temperature-correction file and its interpolation.

#include "QMV42WOL/DesignProfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/TempDir.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"

namespace {

using namespace QMV42WOL;
using zelkor::test::TempDir;

TEST(DailyProfile, PeaksAtThreePmAndBottomsOutAtFiveAmOneRangeLower) {
  Hourly profile;
  DailyProfile(95, 21, profile);
  const auto peak = std::max_element(profile.begin(), profile.end());
  const auto low = std::min_element(profile.begin(), profile.end());
  EXPECT_EQ(peak - profile.begin() + 1, 16);  // design hour 16 is clock hour 15
  EXPECT_FLOAT_EQ(*peak, 95);
  EXPECT_EQ(low - profile.begin() + 1, 6);  // clock hour 5
  EXPECT_FLOAT_EQ(*low, 95 - 21);
  EXPECT_FLOAT_EQ(profile(1), 95 - 21 * 0.82f);  // midnight belongs to the first fraction
}

// A table whose record r holds r in every dry-bulb month and -r in every
// wet-bulb month, so the weights show in the result.
TempCorrTable NumberedTable() {
  TempCorrTable table;
  for (int r = 1; r <= 15; ++r) {
    table(r).DryBulb.Fill(static_cast<int16_t>(r));
    table(r).WetBulb.Fill(static_cast<int16_t>(-r));
  }
  return table;
}

TEST(TempCorrections, InterpolateBetweenTheRecordsAroundTheAnnualRange) {
  struct Case {
    double summer, winter, expected;
  };
  const Case cases[] = {
      {92.5, 20, 5.5},   // 72.5: records 5 and 6 at one half each
      {95, 45, 1},       // 50: record 1
      {90, 60, 1},       // 30: below the table, record 1 alone
      {100, -50, 15},    // 150: beyond the table, record 15 alone
      {95, -25, 15},     // 120: record 15
      {94, 17, 6.4},     // 77: records 6 and 7 at 0.6 and 0.4
  };
  const TempCorrTable table = NumberedTable();
  for (const Case& c : cases) {
    const MonthlyCorrections corrections = InterpolateCorrections(table, c.summer, c.winter);
    for (int m = 1; m <= 12; ++m) {
      EXPECT_NEAR(corrections.DryBulb(m), c.expected, 1e-9) << c.summer - c.winter << " month " << m;
      EXPECT_NEAR(corrections.WetBulb(m), -c.expected, 1e-9) << c.summer - c.winter << " month " << m;
    }
  }
}

TEST(TempCorrections, SouthernSitesTakeTheMonthSixMonthsAway) {
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(CorrectionMonth(m, 41.98), m);
    EXPECT_EQ(CorrectionMonth(m, 0), m);
    EXPECT_EQ(CorrectionMonth(m, -33), (m + 5) % 12 + 1);
  }
  EXPECT_EQ(CorrectionMonth(1, -33), 7);
  EXPECT_EQ(CorrectionMonth(7, -33), 1);
}

TEST(TempCorrections, FileRoundTripsAndAShortFileIsRefused) {
  TempDir dir;
  const auto path = dir / "QMV32T03.ro";
  TempCorrTable table = NumberedTable();
  table(15).DryBulb(1) = -54;
  WriteTempCorrFile(path, table);
  EXPECT_EQ(std::filesystem::file_size(path), 750u);
  EXPECT_EQ(ReadTempCorrFile(path), table);

  std::filesystem::resize_file(path, 749);
  try {
    ReadTempCorrFile(path);
    FAIL() << "a short file was read";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::InputPastEndOfFile);
  }
  try {
    ReadTempCorrFile(dir / "missing.ro");
    FAIL() << "a missing file was read";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::FileNotFound);
  }
}

// The file the build lays out in the program folder: whatever the stations
// behind it, its corrections must make physical sense.
TEST(TempCorrections, ProgramFolderFileKeepsEachHottestDesignDayAndColdensWithRange) {
  const TempCorrTable table = ReadTempCorrFile(std::filesystem::path(ZELKOR_PROG_DIR) / kTempCorrFileName);
  for (int r = 1; r <= 15; ++r) {
    const auto& db = table(r).DryBulb;
    EXPECT_EQ(*std::max_element(db.begin(), db.end()), 0) << "record " << r << " lowers its hottest month";
    const int hottest = static_cast<int>(std::max_element(db.begin(), db.end()) - db.begin()) + 1;
    EXPECT_GE(hottest, 6) << "record " << r;
    EXPECT_LE(hottest, 8) << "record " << r;
    EXPECT_EQ(table(r).WetBulb(hottest), 0) << "record " << r;
    EXPECT_LT(db(1), 0) << "record " << r;
    EXPECT_LE(table(r).WetBulb(1), 0) << "record " << r;
    if (r > 1) {
      EXPECT_LE(db(1), table(r - 1).DryBulb(1)) << "a wider range must not warm January, record " << r;
    }
  }
}

}  // namespace

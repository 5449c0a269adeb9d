// The design days' dry-bulb and humidity profiles: from each month's own
// extremes (A), from the summer design condition and the correction file (B),
// and rescaled to new extremes (C).

#include <gtest/gtest.h>

#include <algorithm>

#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/DesignAir.h"
#include "QMV42WOL/DesignProfiles.h"
#include "psychro/MoistAir.h"
#include "support/ErrorLog.h"
#include "support/TempDir.h"

namespace {

using namespace QMV42WOL;
using zelkor::test::ErrorLog;
using zelkor::test::TempDir;

constexpr int kPeakHour = 16;  // clock hour 15
constexpr int kLowHour = 6;    // clock hour 5

void SetMonth(CWeather& weather, int16_t m, float maxDB, float maxWB, float minDB, float minWB) {
  weather.SetMaximumDB(m, maxDB);
  weather.SetMaximumWB(m, maxWB);
  weather.SetMinimumDB(m, minDB);
  weather.SetMinimumWB(m, minWB);
}

TEST(DesignTempsA, BuildsEachMonthFromItsExtremes) {
  CWeather weather;
  ErrorLog log(weather.OnError);
  weather.SetDesBaromPress(14.696f);
  for (int16_t m = 1; m <= 12; ++m) SetMonth(weather, m, 95, 75, 74, 68);
  weather.CalcDesignTempsA();
  ASSERT_TRUE(log.empty()) << log.last().procedure << ": " << log.last().error.Description;
  for (int16_t m = 1; m <= 12; ++m) {
    EXPECT_FLOAT_EQ(weather.DesDB(m, kPeakHour), 95);
    EXPECT_FLOAT_EQ(weather.DesDB(m, kLowHour), 74);
    EXPECT_FLOAT_EQ(weather.DesDB(m, 1), 95 - 21 * 0.82f);
    // 95 °F / 75 °F at sea level: W = 0.01406 (ASHRAE Handbook—Fundamentals
    // 2017, ch. 1, eq. 33, with Ws* = 0.01875 from eq. 23 and Table 3's
    // saturation pressure of 0.4300 psia at 75 °F; the ideal-gas relations
    // leave out Table 2's enhancement factor).
    EXPECT_NEAR(weather.DesSH(m, kPeakHour), 0.01406, 0.00003);
    EXPECT_LT(weather.DesSH(m, kLowHour), weather.DesSH(m, kPeakHour));
  }
}

TEST(DesignTempsA, CapsTheHumidityRatioAtSaturation) {
  CWeather weather;
  weather.SetDesBaromPress(14.696f);
  // Saturated at both ends: the straight line between the two humidity
  // ratios runs above the saturation curve in between.
  SetMonth(weather, 7, 98, 98, -2, -2);
  weather.CalcDesignTempsA();
  // Clock hour 12 lies 0.23 of the 100 °F range below the maximum: 75 °F,
  // where saturated air holds 0.01875 lb/lb (ASHRAE Handbook—Fundamentals
  // 2017, ch. 1, eq. 23 with Table 3's 0.4300 psia), not the 0.031 of the
  // straight line.
  ASSERT_FLOAT_EQ(weather.DesDB(7, 13), 75);
  EXPECT_NEAR(weather.DesSH(7, 13), 0.01875, 0.00003);
}

TEST(DesignTempsA, FlatExtremesGiveAFlatDay) {
  CWeather weather;
  weather.SetDesBaromPress(14.696f);
  SetMonth(weather, 1, 70, 60, 70, 60);
  SetMonth(weather, 2, 70, 60, 70, 50);
  weather.CalcDesignTempsA();
  for (int h = 1; h <= 24; ++h) {
    EXPECT_FLOAT_EQ(weather.DesDB(1, h), 70);
    EXPECT_FLOAT_EQ(weather.DesSH(1, h), weather.DesSH(1, 1));
    EXPECT_FLOAT_EQ(weather.DesDB(2, h), 70);
  }
  EXPECT_LT(weather.DesSH(2, kLowHour), weather.DesSH(2, kPeakHour));
}

// A correction file whose record r lowers month m's dry-bulb by r + m and
// the wet-bulb by r, so the record and month used show in the result.
class DesignTempsB : public ::testing::Test {
 protected:
  void SetUp() override {
    TempCorrTable table;
    for (int r = 1; r <= 15; ++r)
      for (int m = 1; m <= 12; ++m) {
        table(r).DryBulb(m) = static_cast<int16_t>(-(r + m));
        table(r).WetBulb(m) = static_cast<int16_t>(-r);
      }
    WriteTempCorrFile(dir / "QMV32T03.ro", table);
    weather.SetTempCorrFileName(dir / "QMV32T03.ro");
    weather.SetDesBaromPress(14.696f);
    weather.SetSummerDB(95);
    weather.SetSummerWB(75);
    weather.SetDailyRange(20);
  }

  TempDir dir;
  CWeather weather;
  ErrorLog log{weather.OnError};
};

TEST_F(DesignTempsB, CorrectsTheSummerConditionByTheRecordsAroundTheAnnualRange) {
  struct Case {
    float winterDB;
    double record;  // the record, or the point between two
  };
  for (const Case c : {Case{22.5f, 5.5}, Case{-55, 15}, Case{65, 1}}) {  // ranges 72.5, 150, 30
    weather.SetWinterDB(c.winterDB);
    weather.CalcDesignTempsB();
    ASSERT_TRUE(log.empty()) << log.last().error.Description;
    for (int16_t m = 1; m <= 12; ++m) {
      const double maxDB = 95 - (c.record + m);
      EXPECT_NEAR(weather.DesDB(m, kPeakHour), maxDB, 1e-4) << "range " << 95 - c.winterDB << " month " << m;
      EXPECT_NEAR(weather.MaximumDB(m), maxDB, 1e-4);
      EXPECT_NEAR(weather.MinimumDB(m), maxDB - 20, 1e-4);
      EXPECT_FLOAT_EQ(weather.DesDB(m, kLowHour), weather.MinimumDB(m));
      // The wet-bulb of the peak hour is the corrected summer wet-bulb again.
      EXPECT_NEAR(weather.MaximumWB(m), 75 - c.record, 0.02) << "month " << m;
    }
  }
}

TEST_F(DesignTempsB, SouthernSitesTakeTheCorrectionsOfTheMonthSixMonthsAway) {
  weather.SetWinterDB(22.5f);  // records 5 and 6
  weather.SetDesLatitude(-33);
  weather.CalcDesignTempsB();
  EXPECT_NEAR(weather.MaximumDB(1), 95 - 5.5 - 7, 1e-4);   // July's
  EXPECT_NEAR(weather.MaximumDB(7), 95 - 5.5 - 1, 1e-4);   // January's
  EXPECT_NEAR(weather.MaximumDB(12), 95 - 5.5 - 6, 1e-4);  // June's
}

TEST_F(DesignTempsB, KeepsTheWetBulbCoincidentWithThePeakWhenTheDayIsShifted) {
  weather.SetWinterDB(22.5f);
  weather.CalcDesignTempsB();
  const float unshiftedMaxWB = weather.MaximumWB(7);
  const float unshiftedPeakSH = weather.DesSH(7, kPeakHour);

  weather.SetDayLightSavings(true);
  weather.SetFirstMonthDST(4);
  weather.SetFirstDayDST(1);
  weather.SetLastMonthDST(10);
  weather.SetLastDayDST(31);
  weather.CalcDesignTempsB();
  ASSERT_TRUE(log.empty()) << log.last().error.Description;
  EXPECT_FLOAT_EQ(weather.DesDB(7, kPeakHour + 1), weather.MaximumDB(7));  // one hour later
  EXPECT_FLOAT_EQ(weather.DesSH(7, kPeakHour + 1), unshiftedPeakSH);
  EXPECT_FLOAT_EQ(weather.MaximumWB(7), unshiftedMaxWB);
  EXPECT_FLOAT_EQ(weather.DesDB(1, kPeakHour), weather.MaximumDB(1));  // January keeps standard time
}

TEST_F(DesignTempsB, DoesNothingWithoutAFileNameAndReportsAMissingFile) {
  weather.SetWinterDB(22.5f);
  weather.SetTempCorrFileName({});
  weather.CalcDesignTempsB();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(weather.DesDB(7, kPeakHour), 0);
  EXPECT_EQ(weather.MaximumDB(7), 0);

  weather.SetTempCorrFileName(dir / "missing.ro");
  weather.CalcDesignTempsB();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().procedure, "CalcDesignTempsB()");
  EXPECT_EQ(log.last().error.Number, vb::err::FileNotFound);
}

// Hot, dry or high sites of the ASHRAE 2013 table (stations 723650, 723760
// and 405820; °C converted to °F, m to ft) whose cool months the program's
// correction file makes drier than dry air. Every month builds with its
// corrected dry-bulb profile and at least the driest design air.
TEST(DesignTempsBOnDrySites, KeepTheDryBulbsAndFloorTheHumidity) {
  struct Site {
    const char* name;
    float summerDB, summerWB, range, winterDB, elevation;
  };
  const std::filesystem::path file = std::filesystem::path(ZELKOR_PROG_DIR) / kTempCorrFileName;
  for (const Site& s :
       {Site{"Albuquerque", 95.2f, 60.1f, 23.8f, 18.1f, 5315}, Site{"Flagstaff", 95, 58.3f, 28.3f, 10, 7159},
        Site{"Kuwait", 118.4f, 69.6f, 27.5f, 39.2f, 157}}) {
    CWeather weather;
    ErrorLog log(weather.OnError);
    weather.SetSummerDB(s.summerDB);
    weather.SetSummerWB(s.summerWB);
    weather.SetDailyRange(s.range);
    weather.SetWinterDB(s.winterDB);
    weather.SetDesLatitude(35);
    weather.SetDesBaromPress(static_cast<float>(psychro::PressureFromAltitude(s.elevation)));
    weather.SetTempCorrFileName(file);
    weather.CalcDesignTempsB();
    ASSERT_TRUE(log.empty()) << s.name << ": " << log.last().error.Description;
    const MonthlyCorrections corrections = InterpolateCorrections(ReadTempCorrFile(file), s.summerDB, s.winterDB);
    int floored = 0;
    for (int16_t m = 1; m <= 12; ++m) {
      EXPECT_NEAR(weather.DesDB(m, kPeakHour), s.summerDB + corrections.DryBulb[m], 1e-3) << s.name << " " << m;
      EXPECT_NEAR(weather.DesDB(m, kLowHour), s.summerDB + corrections.DryBulb[m] - s.range, 1e-3);
      EXPECT_LE(weather.MaximumWB(m), weather.MaximumDB(m));
      for (int h = 1; h <= 24; ++h) EXPECT_GE(weather.DesSH(m, h), 0.99f * kDriestDesignHumRatio) << s.name << " " << m;
      if (weather.DesSH(m, kPeakHour) < 1.001f * kDriestDesignHumRatio) ++floored;
    }
    EXPECT_GT(floored, 0) << s.name;                                // the months that failed before
    EXPECT_NEAR(weather.MaximumWB(7), s.summerWB, 0.02) << s.name;  // the design day itself is not floored
  }
}

TEST(DesignTempsC, RescalesAMonthToItsNewExtremes) {
  CWeather weather;
  ErrorLog log(weather.OnError);
  weather.SetDesBaromPress(14.696f);
  SetMonth(weather, 7, 95, 75, 74, 68);
  weather.CalcDesignTempsA();
  SetMonth(weather, 7, 100, 76, 70, 68);
  weather.CalcDesignTempsC(7);
  ASSERT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(weather.DesDB(7, kPeakHour), 100);
  EXPECT_FLOAT_EQ(weather.DesDB(7, kLowHour), 70);
  EXPECT_NEAR(weather.DesDB(7, 1), 100 - 30 * 0.82, 1e-4);  // the shape is kept

  // A month whose 24 values are all equal goes to its maximum.
  for (int h = 1; h <= 24; ++h) weather.SetDesDB(8, h, 50);
  SetMonth(weather, 8, 80, 65, 60, 55);
  weather.CalcDesignTempsC(8);
  for (int h = 1; h <= 24; ++h) EXPECT_FLOAT_EQ(weather.DesDB(8, h), 80);

  weather.CalcDesignTempsC(13);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().procedure, "CalcDesignTempsC()");
  EXPECT_EQ(log.last().error.Number, vb::err::SubscriptOutOfRange);
}

}  // namespace

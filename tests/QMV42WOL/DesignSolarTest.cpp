// The design days' solar data through the solar engine, and the daylight
// saving shift of the design-day profiles.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/SavingTime.h"
#include "support/DamagedClocks.h"
#include "support/ErrorLog.h"

namespace {

using namespace QMV42WOL;
using zelkor::test::ErrorLog;

constexpr int kNoon = 13;  // clock hour 12
constexpr int kEast = 5, kSouth = 9, kWest = 13, kHorizontal = 17;
constexpr double kDegree = std::numbers::pi / 180;

// 40° N, 0.375° east of its time zone's meridian: on June 21 the sun runs
// 1.5 minutes slow (the equation of time), which those 0.375° make up, so
// solar noon falls at 12:00 and the clock hours pair about it.
void SetSite(CWeather& weather, float latitude = 40) {
  weather.SetDesLatitude(latitude);
  weather.SetDesLongitude(89.625f);
  weather.SetDesTZMeridian(90);
  weather.SetAtmosClear(1);
  weather.SetGrdReflect(0.2f);
}

TEST(DesignSolar, JuneDayIsDarkAtNightAndSymmetricAboutNoon) {
  CWeather weather;
  ErrorLog log(weather.OnError);
  SetSite(weather);
  weather.CalcDesignSolar();
  ASSERT_TRUE(log.empty()) << log.last().error.Description;
  const int16_t june = 6;
  for (int h : {1, 2, 3, 4, 22, 23, 24}) {
    EXPECT_EQ(weather.DesIDN(june, h), 0) << "hour " << h;
    EXPECT_LT(weather.DesAltAngle(june, h), 0) << "hour " << h;
    for (int s = 1; s <= 17; ++s) {
      EXPECT_EQ(weather.DesITOT(june, h, s), 0) << "hour " << h << " surface " << s;
      EXPECT_EQ(weather.DesSBeamTrn(june, h, s), 0) << "hour " << h << " surface " << s;
    }
  }
  for (int k = 1; k <= 5; ++k) {
    const int morning = kNoon - k, afternoon = kNoon + k;
    EXPECT_NEAR(weather.DesIDN(june, morning), weather.DesIDN(june, afternoon), 0.01 * weather.DesIDN(june, morning));
    EXPECT_NEAR(weather.DesITOT(june, morning, kHorizontal), weather.DesITOT(june, afternoon, kHorizontal),
                0.01 * weather.DesITOT(june, morning, kHorizontal));
    EXPECT_NEAR(weather.DesITOT(june, morning, kEast), weather.DesITOT(june, afternoon, kWest),
                0.02 * weather.DesITOT(june, morning, kEast));
    EXPECT_NEAR(weather.DesAziAngle(june, morning), -weather.DesAziAngle(june, afternoon), 0.01);
    EXPECT_GT(weather.DesAziAngle(june, morning), 0) << "morning sun stands east of south";
  }
  for (int s = 2; s <= 8; ++s)
    EXPECT_NEAR(weather.DesMaxSol(june, s), weather.DesMaxSol(june, 18 - s), 0.02 * weather.DesMaxSol(june, s));
}

TEST(DesignSolar, SunStandsWhereTheSolsticePutsIt) {
  CWeather weather;
  SetSite(weather);
  weather.CalcDesignSolar();
  // Declination 23.44° at the June solstice; at noon the sun stands
  // 90° - 40° + 23.44° high, due south.
  EXPECT_NEAR(weather.DesDecAngle(6), 23.44 * kDegree, 0.1 * kDegree);
  EXPECT_NEAR(weather.DesAltAngle(6, kNoon), 73.44 * kDegree, 0.2 * kDegree);
  EXPECT_NEAR(weather.DesAziAngle(6, kNoon), 0, 0.5 * kDegree);
  EXPECT_NEAR(weather.DesDecAngle(12), -23.44 * kDegree, 0.1 * kDegree);
}

TEST(DesignSolar, GlassTransmitsMoreBeamThanItAbsorbsAndGainsPeakAtDesMaxSol) {
  CWeather weather;
  SetSite(weather);
  weather.CalcDesignSolar();
  for (int16_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(weather.DesSolarMult(m), 1);
    EXPECT_GT(weather.DesSBeamTrn(m, kNoon, kSouth), weather.DesSBeamAbs(m, kNoon, kSouth)) << "month " << m;
    for (int s = 1; s <= 17; ++s) {
      double largest = 0;
      for (int h = 1; h <= 24; ++h)
        largest = std::max(largest, 0.267 * weather.DesSBeamAbs(m, h, s) + weather.DesSBeamTrn(m, h, s) +
                                        0.8135141 * weather.DesIDIFF(m, h, s));
      EXPECT_NEAR(weather.DesMaxSol(m, s), largest, 1e-3 * largest) << "month " << m << " surface " << s;
    }
  }
  // Winter sun through south glass outdoes summer sun.
  EXPECT_GT(weather.DesMaxSol(12, kSouth), weather.DesMaxSol(6, kSouth));
}

TEST(DesignSolar, PolarNightLeavesEverySurfaceWithoutGain) {
  CWeather weather;
  SetSite(weather, 80);
  weather.CalcDesignSolar();
  for (int s = 1; s <= 17; ++s) EXPECT_EQ(weather.DesMaxSol(12, s), 0) << "surface " << s;
  EXPECT_EQ(weather.DesSolarMult(12), 1);
  EXPECT_GT(weather.DesMaxSol(6, kSouth), 0);
}

TEST(DesignSolar, DaylightSavingTimeMovesTheSunOneClockHourLaterOnlyWhenItApplies) {
  CWeather standard;
  SetSite(standard);
  standard.SetFirstMonthDST(3);
  standard.SetFirstDayDST(10);
  standard.SetLastMonthDST(11);
  standard.SetLastDayDST(3);
  standard.CalcDesignSolar();  // flag off: the period is not passed on
  CWeather daylight;
  SetSite(daylight);
  daylight.SetDayLightSavings(true);
  daylight.SetFirstMonthDST(3);
  daylight.SetFirstDayDST(10);
  daylight.SetLastMonthDST(11);
  daylight.SetLastDayDST(3);
  daylight.CalcDesignSolar();
  for (int h = 1; h <= 23; ++h) {
    EXPECT_FLOAT_EQ(daylight.DesAltAngle(6, h + 1), standard.DesAltAngle(6, h)) << "hour " << h;
    EXPECT_FLOAT_EQ(daylight.DesAltAngle(12, h), standard.DesAltAngle(12, h)) << "hour " << h;
  }
}

TEST(DesignSolar, ReportsTheEnginesErrorAndItsOwn) {
  CWeather weather;
  ErrorLog log(weather.OnError);
  SetSite(weather, 95);
  weather.CalcDesignSolar();
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].library, "Quorril");
  EXPECT_EQ(log.entries[0].procedure, "CalcDesignMonthSolar()");
  EXPECT_EQ(log.entries[1].library, "QMV42WOL");
  EXPECT_EQ(log.entries[1].procedure, "CalcDesignSolar()");
  EXPECT_EQ(log.entries[1].error, log.entries[0].error);
}

// Design profiles that tell month and hour apart: 100 m + h.
void NumberProfiles(CWeather& weather) {
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 1; h <= 24; ++h) {
      weather.SetDesDB(m, h, static_cast<float>(100 * m + h));
      weather.SetDesSH(m, h, static_cast<float>(100 * m + h) / 100000);
    }
}

void SetPeriod(CWeather& weather, int16_t firstMonth, int16_t firstDay, int16_t lastMonth, int16_t lastDay) {
  weather.SetFirstMonthDST(firstMonth);
  weather.SetFirstDayDST(firstDay);
  weather.SetLastMonthDST(lastMonth);
  weather.SetLastDayDST(lastDay);
}

bool Shifted(const CWeather& weather, int16_t m) { return weather.DesDB(m, 1) == static_cast<float>(100 * m + 24); }

TEST(ShiftForDST, RotatesTheProfilesOfTheMonthsInThePeriodAndUndoes) {
  CWeather weather;
  ErrorLog log(weather.OnError);
  NumberProfiles(weather);
  SetPeriod(weather, 7, 1, 7, 31);  // the flag is the callers' to test
  weather.ShiftForDST(false);
  ASSERT_TRUE(log.empty()) << log.last().error.Description;
  EXPECT_EQ(weather.DesDB(7, 1), 724);
  EXPECT_EQ(weather.DesDB(7, 2), 701);
  EXPECT_EQ(weather.DesDB(7, 24), 723);
  EXPECT_FLOAT_EQ(weather.DesSH(7, 1), 0.00724f);
  EXPECT_EQ(weather.DesDB(6, 1), 601);
  EXPECT_EQ(weather.DesDB(8, 1), 801);
  weather.ShiftForDST(true);
  for (int16_t h = 1; h <= 24; ++h) {
    EXPECT_EQ(weather.DesDB(7, h), 700 + h);
    EXPECT_FLOAT_EQ(weather.DesSH(7, h), static_cast<float>(700 + h) / 100000);
  }
}

TEST(ShiftForDST, TakesTheMonthsWhoseDesignDayFallsInThePeriod) {
  struct Case {
    int16_t firstMonth, firstDay, lastMonth, lastDay;
    std::array<bool, 12> shifted;
  };
  const Case cases[] = {
      // Days 300 (October 27) to 90 (March 31), over the year's end: October 21 is day 294.
      {10, 27, 3, 31, {true, true, true, false, false, false, false, false, false, false, true, true}},
      // Two days, the design day of July and the day after it (a period of one
      // day is none: refused with the damaged clocks).
      {7, 21, 7, 22, {false, false, false, false, false, false, true, false, false, false, false, false}},
      // The second Sunday of March to the first of November (2024).
      {3, 10, 11, 3, {false, false, true, true, true, true, true, true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    CWeather weather;
    NumberProfiles(weather);
    SetPeriod(weather, c.firstMonth, c.firstDay, c.lastMonth, c.lastDay);
    weather.ShiftForDST(false);
    for (int16_t m = 1; m <= 12; ++m)
      EXPECT_EQ(Shifted(weather, m), c.shifted[static_cast<std::size_t>(m - 1)])
          << c.firstMonth << "/" << c.firstDay << " to " << c.lastMonth << "/" << c.lastDay << ", month " << m;
  }
}

TEST(ShiftForDST, ProfileCalculationShiftsOnlyWhenDaylightSavingTimeApplies) {
  CWeather weather;
  weather.SetDesBaromPress(14.696f);
  for (int16_t m = 1; m <= 12; ++m) {
    weather.SetMaximumDB(m, 90);
    weather.SetMaximumWB(m, 72);
    weather.SetMinimumDB(m, 70);
    weather.SetMinimumWB(m, 65);
  }
  SetPeriod(weather, 3, 10, 11, 3);
  weather.CalcDesignTempsA();
  EXPECT_EQ(weather.DesDB(7, 16), 90);
  weather.SetDayLightSavings(true);
  weather.CalcDesignTempsA();
  EXPECT_EQ(weather.DesDB(7, 17), 90);
  EXPECT_EQ(weather.DesDB(1, 16), 90);
}

}  // namespace

// Fault mended: a damaged stored clock was refused with the engine's range
// ("Month must be 1 to 12.", "Time-zone meridian must be -210 to 180
// degrees"), never its value, or let through to a crash. The clock is
// refused before any month is touched, its value named.
TEST(DesignSolar, ADamagedStoredClockIsRefusedNamingItsValue) {
  for (const zelkor::test::StoredClock& c : zelkor::test::DamagedClocks()) {
    SCOPED_TRACE(c.named);
    CWeather weather;
    SetSite(weather);
    NumberProfiles(weather);
    weather.SetDesTZMeridian(c.meridian);
    weather.SetDayLightSavings(true);
    SetPeriod(weather, c.firstMonth, c.firstDay, c.lastMonth, c.lastDay);
    ErrorLog log(weather.OnError);
    weather.CalcDesignSolar();
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().procedure, "CalcDesignSolar()");
    EXPECT_EQ(log.last().error.Number, kClockNotValid);
    EXPECT_NE(log.last().error.Description.find(c.named), std::string::npos) << log.last().error.Description;
    EXPECT_EQ(weather.ClockFault(), log.last().error.Description);
    EXPECT_EQ(weather.DesSolarMult(1), 0) << "no month calculated";

    // The shift moves no hour on days that are none of the year.
    const bool daysDamaged = c.meridian == 90;
    weather.ShiftForDST(false);
    EXPECT_EQ(log.entries.size(), daysDamaged ? 2u : 1u);
    EXPECT_EQ(weather.DesDB(3, 1), daysDamaged ? 301 : 324);
  }
}

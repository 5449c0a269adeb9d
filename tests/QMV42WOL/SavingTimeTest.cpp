// Daylight saving time: the period's days, and the shift of a simulation
// year's hours, which must end whatever the end day.

#include "QMV42WOL/SavingTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "vb/Error.h"

namespace {

using namespace QMV42WOL;
using Year = std::array<SimDayStruct, kDaysInYear>;

TEST(SavingPeriod, IncludesBothEndsAndWrapsOverTheYearsEnd) {
  EXPECT_TRUE(InSavingPeriod(100, 100, 300));
  EXPECT_TRUE(InSavingPeriod(300, 100, 300));
  EXPECT_FALSE(InSavingPeriod(99, 100, 300));
  EXPECT_FALSE(InSavingPeriod(301, 100, 300));
  EXPECT_TRUE(InSavingPeriod(300, 300, 90));
  EXPECT_TRUE(InSavingPeriod(15, 300, 90));
  EXPECT_TRUE(InSavingPeriod(90, 300, 90));
  EXPECT_FALSE(InSavingPeriod(200, 300, 90));
  EXPECT_TRUE(InSavingPeriod(196, 196, 196));
  EXPECT_FALSE(InSavingPeriod(197, 196, 196));
  EXPECT_FALSE(InSavingPeriod(196, 0, 0));  // no period
}

// Every hourly value of day d, hour h tells where it came from.
std::unique_ptr<Year> NumberedYear() {
  auto year = std::make_unique<Year>();
  for (int d = 1; d <= kDaysInYear; ++d) {
    SimDayStruct& day = (*year)[static_cast<std::size_t>(d - 1)];
    for (int h = 1; h <= kHours; ++h) {
      const float mark = static_cast<float>(100 * d + h);
      day.DB(h) = day.SH(h) = day.IDN(h) = day.AltAngle(h) = day.AziAngle(h) = day.HrAngle(h) = mark;
      for (int s = 1; s <= kSurfaces; ++s)
        day.IDIFF(h, s) = day.ITOT(h, s) = day.SBeamTrn(h, s) = day.SBeamAbs(h, s) = mark;
    }
    day.DecAngle = static_cast<float>(d);
  }
  return year;
}

float Mark(int d, int h) { return static_cast<float>(100 * d + h); }

// Every hourly series of the day holds `expected` at hour h.
void ExpectHour(const Year& year, int d, int h, float expected) {
  const SimDayStruct& day = year[static_cast<std::size_t>(d - 1)];
  for (const Hourly* series : {&day.DB, &day.SH, &day.IDN, &day.AltAngle, &day.AziAngle, &day.HrAngle})
    EXPECT_EQ((*series)(h), expected) << "day " << d << " hour " << h;
  for (const HourBySurface* array : {&day.IDIFF, &day.ITOT, &day.SBeamTrn, &day.SBeamAbs})
    for (int s = 1; s <= kSurfaces; ++s) EXPECT_EQ((*array)(h, s), expected) << "day " << d << " hour " << h;
}

TEST(SavingShift, MovesEveryHourlySeriesOneHourLaterCarryingHour24IntoTheNextDay) {
  auto year = NumberedYear();
  ShiftSavingDays(*year, 100, 300);
  ExpectHour(*year, 100, 1, Mark(100, 1));   // the first day keeps its own hour 1
  ExpectHour(*year, 100, 2, Mark(100, 1));
  ExpectHour(*year, 100, 24, Mark(100, 23));
  ExpectHour(*year, 101, 1, Mark(100, 24));  // the day before's former hour 24
  ExpectHour(*year, 300, 1, Mark(299, 24));
  ExpectHour(*year, 300, 24, Mark(300, 23));
  ExpectHour(*year, 301, 1, Mark(301, 1));   // after the period: untouched
  ExpectHour(*year, 99, 24, Mark(99, 24));
  EXPECT_EQ((*year)[99].DecAngle, 100);      // the declination stays with its day
}

TEST(SavingShift, RunsOverTheYearsEnd) {
  auto year = NumberedYear();
  ShiftSavingDays(*year, 364, 2);
  ExpectHour(*year, 364, 1, Mark(364, 1));
  ExpectHour(*year, 1, 1, Mark(365, 24));
  ExpectHour(*year, 2, 5, Mark(2, 4));
  ExpectHour(*year, 3, 5, Mark(3, 5));
}

TEST(SavingShift, EndsAfterOneYearWhenTheEndDayIsNeverReached) {
  for (const int end : {0, 366, 400, -5}) {
    auto year = NumberedYear();
    ShiftSavingDays(*year, 100, end);  // must return
    // Each day moved exactly once: days 100 .. 365, then 1 .. 99.
    ExpectHour(*year, 100, 1, Mark(100, 1));
    ExpectHour(*year, 1, 1, Mark(365, 24));
    ExpectHour(*year, 99, 1, Mark(98, 24));
    ExpectHour(*year, 99, 24, Mark(99, 23));
  }
}

TEST(SavingShift, RefusesAStartOutsideTheYearAndMovesNothing) {
  for (const int start : {0, 366}) {
    auto year = NumberedYear();
    try {
      ShiftSavingDays(*year, start, 300);
      FAIL() << "start " << start << " was taken";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::SubscriptOutOfRange);
    }
    ExpectHour(*year, 1, 1, Mark(1, 1));
  }
}

}  // namespace

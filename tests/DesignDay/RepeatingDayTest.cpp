// The test of a repeating design day and the move ahead, on days made by
// hand: a zone whose day differs from the repeating one by a share that
// shrinks by a steady ratio from day to day.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VTMDesignLoadObj11/designday/RepeatingDay.h"

namespace VTMDesignLoadObj11 {
namespace {

// Day n of a zone that settles to 75 + h / 10 °F and 10,000 + 100 h Btu/h,
// the day's offset from there `offset` times `ratio` to the n.
struct SettlingZone {
  double offset, ratio;
  double Share(int n) const { return offset * std::pow(ratio, n); }
  float T(int n, int h) const { return static_cast<float>(75 + h / 10.0 + Share(n)); }
  float ER(int n, int h) const { return static_cast<float>(10000 + 100 * h - 5000 * Share(n)); }
  Simrel::CPreviousZoneState History(int n) const { return {T(n, 23), T(n, 22), ER(n, 23), 0}; }
};

bool EndDay(RepeatingDay& days, const SettlingZone& zone, int n, std::vector<Simrel::CPreviousZoneState>& histories) {
  for (int h = 0; h < 24; ++h) days.Note(h, 1, zone.T(n, h), zone.ER(n, h));
  histories = {zone.History(n)};
  return days.EndDay(histories);
}

TEST(RepeatingDay, ADayRepeatsWithinTheTolerances) {
  struct Case {
    double offset;  // of the first day; the second is half as far
    bool repeats;
  };
  // 0.01 °F is the temperature tolerance, 0.1 % of the day's largest
  // extraction (about 12,300 Btu/h) that of the extraction, which changes by
  // 5000 Btu/h per °F here: from 0.0025 °F on it decides.
  for (const Case c : {Case{0.04, false}, Case{0.01, false}, Case{0.001, true}, Case{0, true}}) {
    SCOPED_TRACE(c.offset);
    RepeatingDay days(1);
    const SettlingZone zone{c.offset, 0.5};
    std::vector<Simrel::CPreviousZoneState> histories;
    EXPECT_FALSE(EndDay(days, zone, 0, histories)) << "a first day repeats nothing";
    EXPECT_EQ(EndDay(days, zone, 1, histories), c.repeats);
  }
}

TEST(RepeatingDay, MovesAheadToTheRepeatingDayAlongASteadyRatio) {
  RepeatingDay days(1);
  const SettlingZone zone{3.0, 0.8};
  std::vector<Simrel::CPreviousZoneState> histories;
  for (int n = 0; n < 2; ++n) {
    EXPECT_FALSE(EndDay(days, zone, n, histories));
    EXPECT_FALSE(days.MoveAhead(histories)) << "two changes are needed to see a ratio";
  }
  EXPECT_FALSE(EndDay(days, zone, 2, histories));
  ASSERT_TRUE(days.MoveAhead(histories));
  const SettlingZone settled{0, 0};
  EXPECT_NEAR(histories[0].TZoneLastHr, settled.T(0, 23), 1e-3);
  EXPECT_NEAR(histories[0].TZone2HrsAgo, settled.T(0, 22), 1e-3);
  EXPECT_NEAR(histories[0].ERPrev, settled.ER(0, 23), 0.5);
}

TEST(RepeatingDay, StaysWhereTheRatioIsNotSteadyOrTheDaysSettleSoon) {
  struct Case {
    const char* what;
    SettlingZone zone;
  };
  for (const Case& c :
       {Case{"growing", {0.5, 1.2}}, Case{"alternating", {0.5, -0.6}}, Case{"settling within two days", {0.02, 0.1}}}) {
    SCOPED_TRACE(c.what);
    RepeatingDay days(1);
    std::vector<Simrel::CPreviousZoneState> histories;
    for (int n = 0; n < 3; ++n) EndDay(days, c.zone, n, histories);
    EXPECT_FALSE(days.MoveAhead(histories));
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11

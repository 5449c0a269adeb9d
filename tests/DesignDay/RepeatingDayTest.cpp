// The test of a repeating design day, a cycle of days and the move ahead, on
// days made by hand: a zone whose day differs from the repeating one by a
// share that shrinks by a steady ratio from day to day, and one that goes
// round a cycle.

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

template <class Zone>
Settling EndDay(RepeatingDay& days, const Zone& zone, int n, std::vector<Simrel::CPreviousZoneState>& histories) {
  for (int h = 0; h < 24; ++h) days.Note(h, 1, zone.T(n, h), zone.ER(n, h), 0.01f);
  histories = {zone.History(n)};
  return days.EndDay(histories);
}

TEST(RepeatingDay, ADayRepeatsWhenItAndTheDayBeforeAreWithinTheTolerancesAndTheirChangesDieOut) {
  struct Case {
    double offset, ratio;  // of the first day, and how each next day's offset follows
    bool repeats;          // on the fourth day
  };
  // 0.01 °F is the temperature tolerance, 0.1 % of the day's largest
  // extraction (about 12,300 Btu/h) that of the extraction, which changes by
  // 5000 Btu/h per °F here: from 0.0025 °F on it decides. The fourth day
  // repeats when its change and the third day's are within the tolerances
  // and what the days would still change along the larger of their last
  // two ratios stays within them too.
  for (const Case c : {Case{0.04, 0.2, false}, Case{0.01, 0.2, true}, Case{0.01, 0.8, false}, Case{0, 0.2, true}}) {
    SCOPED_TRACE(testing::Message() << c.offset << " " << c.ratio);
    RepeatingDay days(1);
    const SettlingZone zone{c.offset, c.ratio};
    std::vector<Simrel::CPreviousZoneState> histories;
    EXPECT_EQ(EndDay(days, zone, 0, histories), Settling::Changing) << "a first day repeats nothing";
    EXPECT_EQ(EndDay(days, zone, 1, histories), Settling::Changing) << "nor does the second";
    EndDay(days, zone, 2, histories);
    EXPECT_EQ(EndDay(days, zone, 3, histories), c.repeats ? Settling::Repeats : Settling::Changing);
  }
}

// A zone whose days change by 0.0097 °F and then 0.0051 °F, and by 0.005 °F
// each day after: the days drift on (a control switches once they have
// drifted far enough), and no day of them repeats.
struct DriftingZone {
  double Share(int n) const { return n == 0 ? 0 : 0.0046 + 0.0051 * n; }
  float T(int n, int h) const { return static_cast<float>(75 + h / 10.0 + Share(n)); }
  float ER(int /*day*/, int h) const { return static_cast<float>(10000 + 100 * h); }  // no drift
  Simrel::CPreviousZoneState History(int n) const { return {T(n, 23), T(n, 22), ER(n, 23), 0}; }
};

TEST(RepeatingDay, DaysThatDriftOnDoNotRepeat) {
  RepeatingDay days(1);
  const DriftingZone zone;
  std::vector<Simrel::CPreviousZoneState> histories;
  for (int n = 0; n < 8; ++n) EXPECT_EQ(EndDay(days, zone, n, histories), Settling::Changing) << "day " << n;
}

// A zone whose days go round a cycle of three: 0.4 °F up, then 0.005 °F
// more, then back. Its second and third days agree within the tolerances,
// yet no day repeats: the cycle shows once each of its days has come round
// again, and the day kept is the one with the most heat removed, whichever
// day the run stops on.
struct CyclingZone {
  static constexpr double Offsets[3] = {0, 0.4, 0.405};
  double Share(int n) const { return Offsets[n % 3]; }
  float T(int n, int h) const { return static_cast<float>(75 + h / 10.0 + Share(n)); }
  float ER(int n, int h) const { return static_cast<float>(10000 + 100 * h + 1000 * Share(n)); }
  Simrel::CPreviousZoneState History(int n) const { return {T(n, 23), T(n, 22), ER(n, 23), 0}; }
};

TEST(RepeatingDay, ACycleIsFoundAndItsDayOfMostHeatKeptWhereverTheRunStops) {
  const CyclingZone zone;
  for (int last = 6; last <= 10; ++last) {
    SCOPED_TRACE(last);
    RepeatingDay days(1);
    std::vector<Simrel::CPreviousZoneState> histories;
    Settling settling = Settling::Changing;
    for (int n = 0; n <= last; ++n) {
      settling = EndDay(days, zone, n, histories);
      EXPECT_NE(settling, Settling::Repeats) << "day " << n;
    }
    ASSERT_EQ(settling, Settling::Cycles);
    ASSERT_EQ(days.Span(), 3);
    EXPECT_EQ(zone.Share(last - days.DayToStore(+1)), 0.405);
    EXPECT_EQ(zone.Share(last - days.DayToStore(-1)), 0.0) << "the most heat supplied";
    EXPECT_NEAR(days.TemperatureChange(), 0.405, 1e-4);
    EXPECT_NEAR(days.ExtractionChange(), 405 / zone.ER(2, 23), 1e-5);
  }
}

// A zone that takes next to no heat (no loads, no outdoor air) and whose
// extraction flickers by a thousandth of a Btu/h repeats all the same.
TEST(RepeatingDay, AZoneThatTakesNoHeatRepeats) {
  RepeatingDay days(1);
  std::vector<Simrel::CPreviousZoneState> histories;
  Settling settling = Settling::Changing;
  for (int n = 0; n < 3; ++n) {
    for (int h = 0; h < 24; ++h) days.Note(h, 1, 70, n % 2 == 0 ? 0.0f : 0.001f, 0.01f);
    settling = days.EndDay(histories);
  }
  EXPECT_EQ(settling, Settling::Repeats);
}

// A sealed zone whose unit runs by day only: its temperature and heat are
// those of the repeating day from the first day on, but its night hours keep
// the water of the day before (0.0100 lb/lb before the first), and its day
// brings it to 0.0110. Where the zone keeps its water, the first day that
// repeats is the one that starts from the water it leaves itself.
TEST(RepeatingDay, AZoneThatKeepsItsWaterRepeatsOnlyOnceItsWaterDoes) {
  const auto humidity = [](int n, int h) { return h < 6 && n == 0 ? 0.0100f : 0.0110f; };
  for (const bool keepsWater : {false, true}) {
    SCOPED_TRACE(keepsWater);
    RepeatingDay days(1);
    if (keepsWater) days.KeepsWater(1);
    std::vector<Simrel::CPreviousZoneState> histories;
    int repeated = -1;
    for (int n = 0; n < 6 && repeated < 0; ++n) {
      for (int h = 0; h < 24; ++h) days.Note(h, 1, static_cast<float>(70 + h / 10.0), 1000.0f + h, humidity(n, h));
      if (days.EndDay(histories) == Settling::Repeats) repeated = n;
    }
    // Two days within the tolerances of the day before each.
    EXPECT_EQ(repeated, keepsWater ? 3 : 2);
  }
}

// A zone that drifts by 0.006 °F a day for four days and falls back by
// 0.024 °F on the fifth: each day but one lies within the tolerances of the
// day before, yet the days go round a cycle of five.
struct FiveDayZone {
  double Share(int n) const { return 0.006 * (n % 5); }
  float T(int n, int h) const { return static_cast<float>(75 + h / 10.0 + Share(n)); }
  float ER(int n, int h) const { return static_cast<float>(10000 + 100 * h + 1000 * Share(n)); }
  Simrel::CPreviousZoneState History(int n) const { return {T(n, 23), T(n, 22), ER(n, 23), 0}; }
};

TEST(RepeatingDay, ACycleOfMoreThanFourDaysIsFound) {
  const FiveDayZone zone;
  RepeatingDay days(1);
  std::vector<Simrel::CPreviousZoneState> histories;
  Settling settling = Settling::Changing;
  int n = 0;
  for (; n < 20 && settling == Settling::Changing; ++n) settling = EndDay(days, zone, n, histories);
  ASSERT_EQ(settling, Settling::Cycles) << "day " << n;
  EXPECT_EQ(days.Span(), 5);
  EXPECT_NEAR(days.TemperatureChange(), 0.024, 1e-4);
}

TEST(RepeatingDay, MovesAheadToTheRepeatingDayAlongASteadyRatio) {
  RepeatingDay days(1);
  const SettlingZone zone{3.0, 0.8};
  std::vector<Simrel::CPreviousZoneState> histories;
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(EndDay(days, zone, n, histories), Settling::Changing);
    EXPECT_FALSE(days.MoveAhead(histories)) << "two changes are needed to see a ratio";
  }
  EXPECT_EQ(EndDay(days, zone, 2, histories), Settling::Changing);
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

// A move ahead after which the day changes the zone's history more than the
// last day before the move did is undone: that day is not kept, and no move
// follows; a move the days bear out stands.
TEST(RepeatingDay, AMoveThatMakesTheNextDayChangeMoreIsUndone) {
  const SettlingZone zone{3.0, 0.8};
  for (const bool holds : {true, false}) {
    SCOPED_TRACE(holds);
    RepeatingDay days(1);
    std::vector<Simrel::CPreviousZoneState> histories;
    for (int n = 0; n < 3; ++n) EndDay(days, zone, n, histories);
    ASSERT_TRUE(days.MoveAhead(histories));
    // The day after the move: near the repeating day where the move holds,
    // thrown 0.5 °F past it where the days go elsewhere.
    const SettlingZone after{holds ? 0.0 : -0.5, 1};
    EndDay(days, after, 0, histories);
    EXPECT_EQ(days.Undone(), !holds);
    EXPECT_EQ(days.Days(), holds ? 4 : 3);
    if (holds) continue;
    // The days go on from where the move began, as the day after it was never run.
    EXPECT_EQ(EndDay(days, zone, 3, histories), Settling::Changing);
    EXPECT_FALSE(days.Undone());
    EXPECT_EQ(days.Days(), 4);
    EXPECT_FALSE(days.MoveAhead(histories)) << "no move after one undone";
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11

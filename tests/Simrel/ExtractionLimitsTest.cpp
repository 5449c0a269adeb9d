// The controller line of each terminal kind in each thermostat range, worked
// by hand: the extraction rate at the range's lower temperature (ERMin) and at
// its upper one (ERMax).

#include <gtest/gtest.h>

#include "EngineAccess.h"
#include "support/ErrorLog.h"

namespace Simrel {
namespace {

using zelkor::test::ErrorLog;

// One zone at 75 F cooling and 70 F heating with a 2 F throttling range:
// 1000 CFM maximum, 300 minimum, a 400 CFM box fan, 6000 Btu/h of reheat and
// 4000 of space heat; K = 1.08, cold deck 55 F, plenum 78 F, neutral air 72 F,
// half the hour on ventilation. The ranges run 77-130, 75-77, 70-75, 68-70
// and 30-68 F.
struct LineRun {
  std::unique_ptr<CSimEngine> engine = MakeEngine(1);
  SimEngineAccess s{*engine};
  float erMin = -1, erMax = -1, span = -1, base = -1;

  LineRun(int32_t system, int32_t terminal, float throttlingRange = 2) {
    s.In().ASSystemType = system;
    s.In().ASClgCoilAvail = true;
    s.In().ASHtgCoilAvail = true;
    s.In().ASCoolingTermTemp = 58;
    CSimEngineInput& sei = engine->Sei().Item(1);
    sei.TOccCool = 75;
    sei.TOccHeat = 70;
    sei.TstatRange = throttlingRange;
    sei.TermType = terminal;
    sei.MaxCFM = 1000;
    sei.MinFlow = 300;
    sei.TermFanCFM = 400;
    sei.ReheatCapy = 6000;
    sei.SpaceHtCapy = 4000;
  }
  void Run(int16_t range, int16_t fan, float hotDeck = 100, bool heating = true) {
    s.CalcERMaxERMin(1, true, fan, 55.0f, hotDeck, 78.0f, erMin, erMax, span, base, range, heating, heating, 0.5f,
                     72.0f);
  }
};

TEST(ExtractionLimits, EachTerminalKindInEachRange) {
  constexpr int16_t on = FanStatus::On, cycling = FanStatus::Cycling, off = FanStatus::Off;
  struct Case {
    int32_t system, terminal;
    int16_t fan, range;
    float erMin, erMax;
    float hotDeck = 100;
  };
  const Case cases[] = {
      // VAV box: full airflow above the throttling range, the minimum at the
      // cold deck below it, then reheat and space heat (10,000 Btu/h).
      {8, 3, on, 0, 23760, 81000},
      {8, 3, on, 1, 6480, 23760},
      {8, 3, on, 2, 4860, 6480},
      {8, 3, on, 3, 4212 - 10000, 4860},
      {8, 3, on, 4, -8100 - 10000, 4212 - 10000},
      // A cycling fan supplies no minimum airflow, except what heating needs.
      {8, 3, cycling, 1, 0, 23760},
      {8, 3, cycling, 2, 0, 0},
      {8, 3, cycling, 3, 4212 - 10000, 0},
      // With the fan off only the space heater is left.
      {8, 3, off, 0, 0, 0},
      {8, 3, off, 3, -4000, 0},
      {8, 3, off, 4, -4000, -4000},
      // Diffusers and the other VAV boxes follow the same line.
      {1, 1, on, 2, 4860, 6480},
      {8, 4, on, 4, -8100 - 10000, 4212 - 10000},
      // A zone unit's fan coil too, but at its whole airflow whatever its
      // minimum: it runs no less whenever its fan runs.
      {12, 11, on, 1, 21600, 23760},
      // VAV mixing box: the hot deck makes up the rest of the maximum (700
      // CFM) where it is warmer than the zone; a mixing box has no reheat,
      // whatever its flag says: only the space heater adds its heat.
      {9, 7, on, 3, 4212 - 24192 - 4000, 4860},
      {9, 7, on, 4, -8100 - 52920 - 4000, 4212 - 24192 - 4000},
      {9, 7, on, 4, -8100 - 22680 - 4000, 4212 - 4000, 60},
      // Multizone: no cold air at the minimum, the whole airflow from the hot
      // deck; a hot deck colder than the zone cools it with all its air.
      {3, 1, on, 1, 0, 23760},
      {4, 1, on, 2, 0, 0},
      {3, 1, on, 2, 10800, 16200, 60},
      {3, 1, on, 1, 16200, 23760, 60},
      {3, 1, on, 3, -34560 - 10000, 0},
      {3, 1, on, 4, -75600 - 10000, -34560 - 10000},
      // Series fan-powered box: 300 CFM of cold deck and 700 of plenum air.
      {8, 5, on, 0, 23760, 81000},
      {8, 5, on, 1, -2268 + 6480, 23760},
      {8, 5, on, 2, -6048 + 4860, -2268 + 6480},
      {8, 5, on, 3, -7560 + 4212 - 10000, -6048 + 4860},
      {8, 5, on, 4, -36288 - 8100 - 10000, -7560 + 4212 - 10000},
      {8, 5, cycling, 2, 0, 0},
      // With its fan off the box still reheats.
      {8, 5, off, 3, -10000, 0},
      {8, 5, off, 4, -10000, -10000},
      // Parallel fan-powered box: its fan adds 400 CFM of plenum air in heating.
      {8, 6, on, 1, 6480, 23760},
      {8, 6, on, 2, 4860, 6480},
      {8, 6, on, 3, -4320 + 4212 - 10000, 4860},
      {8, 6, on, 4, -20736 - 8100 - 10000, -4320 + 4212 - 10000},
      {8, 6, off, 4, -10000, -10000},
      // Constant-volume mixing boxes: all cold deck or all hot deck.
      {4, 8, on, 0, 23760, 81000},
      {4, 8, on, 1, 0, 23760},
      {4, 9, on, 2, 0, 0},
      {4, 8, on, 3, -34560 - 10000, 0},
      {4, 9, on, 4, -75600 - 10000, -34560 - 10000},
      // Four-pipe induction: the terminal's coil cools as its primary air
      // would at the terminal cooling supply temperature (58 F), whatever its
      // idle hot duct holds; the primary air (55 F) runs at the maximum, and
      // only reheat heats.
      {7, 10, on, 0, 20520, 77760},
      {7, 10, on, 1, 21600, 20520},
      {7, 10, on, 2, 16200, 21600},
      {7, 10, on, 3, 14040 - 6000, 16200},
      {7, 10, on, 4, -27000 - 6000, 14040 - 6000},
      {7, 10, cycling, 2, 0, 0},
      // VVT: 150 CFM of neutral air (half of the minimum) besides the deck air,
      // whatever the fan does; no reheat, and no hot deck colder than the zone.
      {11, 12, on, 0, 23760 + 810, 81000 + 9396},
      {11, 12, on, 1, 486, 23760 + 810},
      {11, 12, cycling, 2, -324, 486},
      {11, 12, on, 3, -34560 - 648 - 4000, -324},
      {11, 12, on, 4, -75600 - 6804 - 4000, -34560 - 648 - 4000},
      {11, 12, on, 3, -648 - 4000, -324, 60},
  };
  for (const Case& c : cases) {
    LineRun run(c.system, c.terminal);
    ErrorLog log(run.engine->OnError);
    run.Run(c.range, c.fan, c.hotDeck);
    SCOPED_TRACE(testing::Message() << "type " << c.system << " terminal " << c.terminal << " fan " << c.fan
                                    << " range " << c.range);
    EXPECT_NEAR(run.erMin, c.erMin, 0.5);
    EXPECT_NEAR(run.erMax, c.erMax, 0.5);
    EXPECT_TRUE(log.empty());
  }
}

TEST(ExtractionLimits, RangesSpanTheirThermostatBandsAndNeverLessThanAHundredthOfADegree) {
  struct Case {
    int16_t range;
    float throttlingRange;
    // Any heating available; else the heating setpoint drops to 30 F and the
    // range below it (28 F and less) is raised to a hundredth of a degree.
    bool heating;
    float base, span;
  } cases[] = {
      {0, 2, true, 77, 53}, {1, 2, true, 75, 2},     {2, 2, true, 70, 5},     {3, 2, true, 68, 2},
      {4, 2, true, 30, 38}, {1, 0, true, 75, 0.01f}, {3, 0, true, 70, 0.01f}, {4, 2, false, 30, 0.01f},
  };
  for (const Case& c : cases) {
    LineRun run(8, 3, c.throttlingRange);
    run.s.In().ASHtgCoilAvail = c.heating;
    run.Run(c.range, FanStatus::On, 100, c.heating);
    EXPECT_NEAR(run.base, c.base, 1e-5) << c.range << "/" << c.throttlingRange;
    EXPECT_NEAR(run.span, c.span, 1e-5) << c.range << "/" << c.throttlingRange;
  }
}

TEST(ExtractionLimits, AnUnknownRangeOrTerminalLeavesTheLineAsItWas) {
  for (const auto& [terminal, range] : {std::pair{3, int16_t{5}}, std::pair{13, int16_t{1}}}) {
    LineRun run(8, terminal);
    run.Run(range, FanStatus::On);
    EXPECT_EQ(run.erMin, -1) << terminal;
    EXPECT_EQ(run.erMax, -1) << terminal;
  }
}

}  // namespace
}  // namespace Simrel

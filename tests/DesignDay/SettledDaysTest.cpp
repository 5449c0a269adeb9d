// Design days that settle on the floor's physics, not on where an iteration
// stopped: a zone whose solution lands exactly on a set point keeps the
// thermostat range that solved it, a zone unit's idle air is settled to the
// zone it comes from, a cycled zone unit runs the share of the hour its zone
// needs, and a deck reset by its zones' demand to the zones it serves.

#include <gtest/gtest.h>

#include "DesignDay/LongRun.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::System_Types;

// The constant-volume system with terminal reheat on a heavy floor (160
// lb/ft²) whose fan runs 6 to 19 h. On an April morning a zone starting just
// below its heating set point solves on its heating line to exactly the set
// point (which counts as the dead band) and on the dead band's line to below
// it (the heating range): unless the set point belongs to the range that
// solved it, no range holds the zone, the fan steps down to off in an
// occupied hour, and the days go round a cycle instead of repeating.
TEST(SettledDays, AZoneSolvedOntoItsSetPointKeepsTheRangeThatSolvedIt) {
  OfficeFloor floor;
  Kind kind = Kinds()[KindsWhere([](const Kind& k) { return k.type == System_Types::CAVWithTerminalReheat; }).at(0)];
  for (float weight : {120.0f, 160.0f}) {
    kind.weight = weight;
    for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
      SCOPED_TRACE(testing::Message() << weight << " lb/ft\u00B2, " << (method == TransferFunctionMethod ? "TFM" : "RTS"));
      Prepare(floor, kind, method);
      OfficeFloor::Calculation run = floor.Calculate(method);
      ASSERT_TRUE(run.succeeded);
      for (const DesignWarning& w : run.WarningsOf(WarnMonthCycles)) ADD_FAILURE() << w.warning.Description;
      // A constant-volume fan runs through every hour of its schedule.
      for (int16_t m = 1; m <= 12; ++m)
        for (int16_t h = 6; h <= 18; ++h)
          EXPECT_GT(run.facade->SPAir().SPAirClg(m, h)->GetStruct().SupplyFan.CFM, 0) << "month " << m << ", " << h << " h";
    }
  }
}

// A deck reset by its zones' demand (a single-zone system's always is) and
// the zones it serves settle together each hour. Accepted once the zones'
// call came within half a degree of the deck they were given, the deck
// depended on where the hour's passes began: the stored day was one of many
// that repeat themselves, up to 2 % of a zone's peak from the day a long run
// of days reaches (type 1 at an 80 % fan, RTS May 8 h; type 2 reset by its
// zones at an 80 % fan, RTS April 9 h), with no warning; and the single-zone
// system's heating design went round a cycle of passes.
TEST(SettledDays, ADeckResetByItsZonesStoresTheDayALongRunReaches) {
  constexpr int LongRunDays = 200;
  struct Case {
    System_Types type;
    float weight, fanShare;
    bool resetByZones;
    int16_t method;
  };
  const Case cases[] = {
      {System_Types::SingleZoneCAV, 60, 0.8f, false, RadiantTimeSeriesMethod},
      {System_Types::SingleZoneCAV, 120, 1, false, RadiantTimeSeriesMethod},
      {System_Types::CAVWithTerminalReheat, 160, 0.8f, true, RadiantTimeSeriesMethod},
      // Multizone and dual-duct CAV decks, the hot deck unheated: November
      // stored as repeating while 200 days still changed by 22.6 %; at 60
      // lb/ft\u00B2 RTS November 8 h 21.5 % off the long run, at 120 type 4
      // RTS December 15.3 %, all unwarned.
      {System_Types::TwoDeckMultizone, 70, 1, true, TransferFunctionMethod},
      {System_Types::TwoDeckMultizone, 60, 1, true, RadiantTimeSeriesMethod},
      {System_Types::DualDuctCAV, 60, 1, true, RadiantTimeSeriesMethod},
      {System_Types::ThreeDeckMultizone, 120, 1, true, RadiantTimeSeriesMethod},
  };
  OfficeFloor floor;
  for (const Case& c : cases) {
    Kind kind = Kinds()[KindsWhere([&](const Kind& k) { return k.type == c.type; }).at(0)];
    kind.weight = c.weight;
    kind.fanShare = c.fanShare;
    kind.resetByZones = c.resetByZones;
    SCOPED_TRACE(testing::Message() << KindName(kind) << (c.method == TransferFunctionMethod ? ", TFM" : ", RTS"));
    Prepare(floor, kind, c.method);
    const OfficeFloor::Calculation stored = floor.Calculate(c.method);
    const OfficeFloor::Calculation longRun = CalculateLongRun(floor, c.method, LongRunDays);
    ASSERT_TRUE(stored.succeeded && longRun.succeeded);
    ExpectTheLongRunsDayOrAWarning(stored, longRun);
    for (const DesignWarning& w : stored.WarningsOf(WarnHeatingCycles)) ADD_FAILURE() << w.warning.Description;
  }
}

// Multizone and dual-duct CAV decks left unheated, preheat on the outdoor
// air, the supply reset on the zones' demand or on the outdoor air. The
// constant-volume fan runs at its design airflow on the floor's
// variable-speed curve, whose point at the design airflow is 0.9991 of
// full-load power: the fan drew the one or the full-load power by the last
// digit of its airflow's sum, the neutral deck moved with it, and the days
// went round warned cycles of 2 to 5 days (January at 120 lb/ft\u00B2 by
// the transfer function: 0.79 % of a zone's largest heat) or still changed
// after 100 days by 0.02 to 0.03 %. Each month now repeats, within the
// settling's 0.1 % of a zone's heat, the day a long run of days reaches.
TEST(SettledDays, UnheatedDecksOnAConstantVolumeFanRepeatTheDayALongRunReaches) {
  constexpr int LongRunDays = 100;
  constexpr double SettlingTolerance = 0.1;  // % of a zone's largest heat
  using Control = VTMSystemObj10::SupplyAirTemp_Types;
  OfficeFloor floor;
  for (System_Types type :
       {System_Types::TwoDeckMultizone, System_Types::ThreeDeckMultizone, System_Types::DualDuctCAV})
    for (Control control : {Control::ResetOnGreatestZoneDemand, Control::ResetOnOutdoorAirSchedule})
      for (float weight : {60.0f, 70.0f, 120.0f})
        for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
          Kind kind = Kinds()[KindsWhere([&](const Kind& k) { return k.type == type && !k.centralHeat; }).at(0)];
          kind.preheat = CoilPlace::Upstream;
          kind.supplyControl = control;
          kind.weight = weight;
          SCOPED_TRACE(testing::Message() << KindName(kind) << (method == TransferFunctionMethod ? ", TFM" : ", RTS"));
          Prepare(floor, kind, method);
          const OfficeFloor::Calculation stored = floor.Calculate(method);
          const OfficeFloor::Calculation longRun = CalculateLongRun(floor, method, LongRunDays);
          ASSERT_TRUE(stored.succeeded && longRun.succeeded);
          for (int32_t unsettled : {WarnMonthUnsettled, WarnMonthCycles})
            for (const DesignWarning& w : stored.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
          for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
            const double peak = Peak(longRun, z);
            for (int16_t m = 1; m <= 12; ++m)
              EXPECT_LE(Departure(stored, longRun, z, m, peak), SettlingTolerance) << "month " << m << ", zone " << z;
          }
        }
}

// Zone units without heating, their fans on, supplying 55 °F at full cooling
// and 60 °F at the cooling set point, humidified: at the heating design an
// idle unit's air is the zone's own mixed with outdoor air, so the zone is
// solved with the air the unit leaves at the zone's own temperature. Settled
// only to within 0.05 °F of it, the steady hour went round a cycle of 2 to 12
// passes, its heat changing by 5 % of a zone's largest.
TEST(SettledDays, UnheatedZoneUnitsSettleTheirHeatingDesign) {
  OfficeFloor floor;
  for (std::size_t k : KindsWhere([](const Kind& kind) { return ZoneUnits(kind.type) && kind.unitControls; })) {
    Kind kind = Kinds()[k];
    kind.centralHeat = kind.unitControls = false;
    kind.coolSource = VTMSystemObj10::HeatCoolSource_Types::ST_CHILLED_WATER;
    kind.heatSource = VTMSystemObj10::HeatCoolSource_Types::ST_HOT_WATER;
    kind.humidity = 0.3f;
    for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
      SCOPED_TRACE(testing::Message() << KindName(kind) << (method == TransferFunctionMethod ? ", TFM" : ", RTS"));
      Prepare(floor, kind, method);
      floor.EditAirSystem([](VTMSystemObj10::CAirSystem& system) {
        system.GetCoolSys().SetResetTemp(60);
        system.GetHeatSys().SetSupAirVal(90);
      });
      OfficeFloor::Calculation run = floor.Calculate(method);
      ASSERT_TRUE(run.succeeded);
      for (int32_t unsettled : {WarnHeatingUnsettled, WarnHeatingCycles})
        for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
    }
  }
}

// The project's own heat pumps (their coils staged from the no-demand
// temperatures) whose design days went round cycles of 2 to 7 days, each day
// of them switching one zone-hour: with the fan cycled, a unit needing just
// under a minute of the hour stayed off and removed nothing, and one needing
// just over it ran (January 12 h, east office: 474 Btu/h against 0, 10 % of
// the zone's largest; February at 1.0 CFM/ft\u00B2 of outdoor air: 100 %);
// with the fan on, a zone held at its cooling set point by air from its own
// unit was solved by the cooling range's line a hair below the set point and
// by the dead band's a hair above it, so that no range held it, the unit went
// off in an occupied hour and its zone stored nothing (November 18 h, north
// office: 2,057 Btu/h against 0, 36 %). Each day now repeats, is the day a
// long run of days reaches, and stores in each zone-hour what the unit's air
// delivers over the share of the hour it runs.
TEST(SettledDays, ZoneUnitDaysRepeatAndStoreWhatTheUnitsAirDelivers) {
  constexpr int LongRunDays = 200;
  struct Case {
    float weight;
    OutdoorAir outdoorAir;
    bool fanCycled;
    int16_t method;
  };
  const Case cases[] = {
      {30, OutdoorAir::Floor, true, TransferFunctionMethod},
      {30, OutdoorAir::HalfCFMPerFt2, true, TransferFunctionMethod},
      {30, OutdoorAir::Floor, false, RadiantTimeSeriesMethod},
      {160, OutdoorAir::OneCFMPerFt2, true, RadiantTimeSeriesMethod},
      {160, OutdoorAir::AllOfTheSupply, true, RadiantTimeSeriesMethod},
  };
  OfficeFloor floor;
  Kind kind = Kinds()[KindsWhere([](const Kind& k) {
                        return k.type == System_Types::WaterSourceHeatPump && k.unitControls;
                      }).at(0)];
  for (const Case& c : cases) {
    kind.weight = c.weight;
    kind.outdoorAir = c.outdoorAir;
    kind.fanCycled = c.fanCycled;
    SCOPED_TRACE(testing::Message() << KindName(kind) << (c.method == TransferFunctionMethod ? ", TFM" : ", RTS"));
    Prepare(floor, kind, c.method);
    OfficeFloor::Calculation stored = floor.Calculate(c.method);
    const OfficeFloor::Calculation longRun = CalculateLongRun(floor, c.method, LongRunDays);
    ASSERT_TRUE(stored.succeeded && longRun.succeeded);
    for (int32_t unsettled : {WarnMonthUnsettled, WarnMonthCycles})
      for (const DesignWarning& w : stored.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
    ExpectTheLongRunsDayOrAWarning(stored, longRun);
    ZoneBalance(*stored.facade, *stored.system).ExpectEveryHourBalanced();
  }
}

// The single-zone air handler whose fan cycles with its thermostat, under
// each supply air control, on a medium and a heavy floor. Its supply follows
// the zone it controls; another zone the cold air held just below its
// heating set point asked the fan to run for the cooling that air gave it,
// as if it called for it: the hour's fan ran the whole hour instead of half
// of it, every zone took its air, and September went round a cycle of 6
// days 42 % of a zone's largest heat wide (35 % at 200 lb/ft\u00B2). A zone
// in its heating range asks the fan to run only for the heat its air gives.
TEST(SettledDays, ASingleZoneSystemsCycledFanRunsForTheZonesThatCallForIt) {
  using Control = VTMSystemObj10::SupplyAirTemp_Types;
  OfficeFloor floor;
  Kind kind = Kinds()[KindsWhere([](const Kind& k) { return k.type == System_Types::SingleZoneCAV; }).at(0)];
  kind.fanCycled = true;
  for (float weight : {70.0f, 200.0f})
    for (Control control :
         {Control::ConstantTempFanCycled, Control::ConstantTempFanOn, Control::CycledOrStagedCoilFanOn,
          Control::ResetOnGreatestZoneDemand, Control::ResetOnOutdoorAirSchedule})
      for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
        kind.weight = weight;
        kind.supplyControl = control;
        SCOPED_TRACE(testing::Message() << KindName(kind) << (method == TransferFunctionMethod ? ", TFM" : ", RTS"));
        Prepare(floor, kind, method);
        OfficeFloor::Calculation run = floor.Calculate(method);
        ASSERT_TRUE(run.succeeded);
        for (int32_t unsettled : {WarnMonthUnsettled, WarnMonthCycles, WarnHeatingUnsettled, WarnHeatingCycles})
          for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
        ZoneBalance(*run.facade, *run.system).ExpectEveryHourBalanced();
      }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test

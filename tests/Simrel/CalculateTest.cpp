// Zone analysis and the hourly calculation of single-path systems.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "SystemFixture.h"
#include "psychro/MoistAir.h"
#include "support/ErrorLog.h"

namespace Simrel {
namespace {

using zelkor::test::ErrorLog;

// An engine of one occupied zone (cooling set point 75 F, heating 70 F, a 2
// F throttling range) of `system` type with `terminal` terminals of 1,000
// CFM at most and `least` CFM at least, with both coils available, g0 = 500
// Btu/h per F and no history terms: ER = Qz + 500 x (75 - T), with the load
// qz.
std::unique_ptr<CSimEngine> OneZoneEngine(int32_t system, int32_t terminal, float least, float qz) {
  auto engine = MakeEngine(1);
  engine->SetASSystemType(system);
  engine->SetASClgCoilAvail(true);
  engine->SetASHtgCoilAvail(true);
  CSimEngineInput& sei = engine->Sei().Item(1);
  sei.TOccCool = 75;
  sei.TOccHeat = 70;
  sei.TstatRange = 2;
  sei.TermType = terminal;
  sei.MaxCFM = 1000;
  sei.MinFlow = least;
  sei.g0 = 500;
  engine->SetInitialConditions();
  engine->Curr().Item(1).Qz = qz;
  return engine;
}

// The zone analysis of OneZoneEngine's hour (95 F outdoors, 55 F cooling and
// 100 F heating supply): the fan status, the cold deck and the zone's load it
// gives back.
struct OneZoneHour {
  int16_t fan = 0;
  float cold = 0, qz = 0;
};
OneZoneHour AnalyseOneZone(CSimEngine& engine) {
  ZoneFlags none(1);
  ZoneValues qzone(1);
  OneZoneHour hour;
  float hot = 0;
  engine.ZoneAnalysis(true, 95, 75, 75, none, none, 55, 100, hour.fan, hour.cold, hot, qzone, 0);
  hour.qz = qzone(1);
  return hour;
}

// One VAV zone (OneZoneEngine): the VAV box line (1000 CFM maximum,
// 300 minimum, 55 F cold deck, K = 1.08) is ER = 23,760 + 1,080 (T - 77)
// above the throttling range, 6,480 + 8,640 (T - 75) within it, 4,860 +
// 324 (T - 70) in the deadband, 4,212 + 324 (T - 68) in the heating range and
// 324 (T - 55) below it: without reheat the minimum airflow still cools.
TEST(ZoneAnalysis, ZoneTemperatureLandsWhereTheTransferFunctionMeetsTheControllerLine) {
  struct Case {
    float qz, t, er;
    int16_t mode;
  } cases[] = {
      {50000, 146900.0f / 1580.0f, 50000 + 500 * (75 - 146900.0f / 1580.0f), 1},  // above the throttling range
      {15000, 75 + 8520.0f / 9140.0f, 15000 - 500 * 8520.0f / 9140.0f, 1},        // cooling throttling range
      {5500, 70 + 3140.0f / 824.0f, 5500 + 500 * (5 - 3140.0f / 824.0f), 2},      // deadband
      {2000, 68 + 1288.0f / 824.0f, 2000 + 500 * (7 - 1288.0f / 824.0f), 3},      // heating throttling range
      {-5000, 50320.0f / 824.0f, -5000 + 500 * (75 - 50320.0f / 824.0f), 3},      // below it, reported as heating
  };
  for (const Case& c : cases) {
    auto engine = OneZoneEngine(8, 3, 300, c.qz);
    const OneZoneHour hour = AnalyseOneZone(*engine);
    const CCurrentZoneState& cz = engine->Curr().Item(1);
    EXPECT_NEAR(cz.TZone, c.t, 0.01) << c.qz;
    EXPECT_NEAR(cz.ER, c.er, 2.0) << c.qz;
    EXPECT_EQ(cz.OpMode, c.mode) << c.qz;
    EXPECT_EQ(hour.fan, FanStatus::On);
    EXPECT_EQ(hour.cold, 55);
    EXPECT_EQ(hour.qz, c.qz);
  }
}

// A single-zone system's supply follows its thermostat: from 90 F at the
// heating set point (70 F) through the dead band to 65 F at the cooling set
// point (75 F), and on to 55 F at the top of the 2 F throttling range, 5 F
// for each degree of the zone (deck = 65 - 5 (T - 75)). The zone (ER = Qz +
// 500 (75 - T)) takes 1,000 CFM at the deck's temperature, and the deck is
// the one its control asks for at the temperature the zone settles to.
// Accepted once the zone's call came within half a degree of the deck it was
// given, the deck depended on where the passes began, and so did the zone's
// load (by up to 540 Btu/h here).
TEST(ZoneAnalysis, ASingleZoneSupplyIsWhatItsControlAsksForAtTheZoneItGives) {
  for (float qz : {3000.0f, 6000.0f, 9000.0f, 12000.0f, 15000.0f, 18000.0f}) {
    auto engine = OneZoneEngine(1, 1, 1000, qz);
    engine->SetASCoolSysSupAirReset(static_cast<int32_t>(SimSupplyAirTemp_Types::ConstantFanOn));
    engine->SetASHeatSysSupAirReset(static_cast<int32_t>(SimSupplyAirTemp_Types::ConstantFanOn));
    engine->SetASCoolSysResetTemp(65);
    engine->SetASHeatSysResetTemp(90);
    const OneZoneHour hour = AnalyseOneZone(*engine);
    const CCurrentZoneState& cz = engine->Curr().Item(1);
    SCOPED_TRACE(testing::Message() << qz << " Btu/h: zone " << cz.TZone << " F, deck " << hour.cold << " F");
    ASSERT_EQ(hour.fan, FanStatus::On);
    EXPECT_NEAR(hour.cold, std::clamp(65 - 5 * (cz.TZone - 75), 55.0f, 90.0f), 0.01);
    EXPECT_NEAR(cz.ER, 1080 * (cz.TZone - hour.cold), 1);
    EXPECT_NEAR(cz.ER, qz + 500 * (75 - cz.TZone), 1);
  }
}

TEST(ZoneAnalysis, FanRequestsOfTheZonesCombine) {
  // Unoccupied, without heating: a zone above its cooling setpoint asks the
  // fan to cycle, a zone in its deadband asks nothing; together the fan
  // cycles. With both in the deadband the fan stays off.
  struct Case {
    float qz2;
    int16_t status;
  } cases[] = {{15000, FanStatus::Cycling}, {-1000, FanStatus::Off}};
  for (const Case& c : cases) {
    SmallSystem system(8, 2, 3);
    CSimEngine& e = *system.engine;
    system.SetHour(true);
    e.SetASHtgCoilAvail(false);
    e.Curr().Item(1).Qz = -1000;
    e.Curr().Item(2).Qz = c.qz2;
    ZoneFlags none(2);
    ZoneValues qzone(2);
    int16_t fan = 0;
    float cold = 0, hot = 0;
    e.ZoneAnalysis(false, 95, 75, 75, none, none, 55, 95, fan, cold, hot, qzone, 0);
    EXPECT_EQ(fan, c.status) << c.qz2;
    EXPECT_EQ(e.Curr().Item(1).OpMode, ZoneOpMode::Deadband);
  }
}

TEST(Calculate, CallingZoneAnalysisAgainAfterAnHourGivesTheSameZoneStates) {
  SmallSystem system(8, 3, 4);
  ASSERT_TRUE(system.RunHour(true, 3));
  CSimEngine& e = *system.engine;
  std::vector<CCurrentZoneState> after;
  for (int z = 1; z <= 3; ++z) after.push_back(e.Curr().Item(z));
  ZoneValues qzone(3);
  int16_t fan = 0;
  float cold = 0, hot = 0;
  e.ZoneAnalysis(true, 95, e.InitTPlenum(), e.InitTNeutral(), system.spaceHeat, system.reheat, 55, 95, fan, cold, hot,
                 qzone, 0);
  for (int z = 1; z <= 3; ++z) {
    EXPECT_EQ(e.Curr().Item(z).TZone, after[z - 1].TZone) << z;
    EXPECT_EQ(e.Curr().Item(z).ER, after[z - 1].ER) << z;
    EXPECT_EQ(e.Curr().Item(z).OpMode, after[z - 1].OpMode) << z;
  }
}

// What must hold for any central hour: every airflow is accounted for and the
// coil loads are the airflow times the state change.
void ExpectBalancedHour(const CSimEngine& e, int zones) {
  float primary = 0;
  for (int z = 1; z <= zones; ++z) primary += const_cast<CSimEngine&>(e).Curr().Item(z).VPrimary;
  EXPECT_NEAR(primary, e.SeoVColdDeck() + e.SeoVHotDeck(), 0.5);
  EXPECT_NEAR(e.SeoVReturn() + e.SeoVExhaust(), primary, 0.5);
  EXPECT_NEAR(e.SeoVFan1() + e.SeoVFan2(), primary + e.SeoVLeakage(), 0.5);
  EXPECT_NEAR(e.SeoVReturnDuct(), e.SeoVReturn() + e.SeoVLeakage(), 0.5);
  EXPECT_GE(e.SeoVVent(), e.SeoVExhaust() - 0.5) << "the zones never exhaust more than the outdoor air";
  if (e.SeoQTotCoolCoil() > 0) {
    const double m = e.SeoVCool() * 1.08 / 0.24;  // dry air, lb/h
    const double dh = psychro::Enthalpy(e.SeoTCoolIn(), e.SeoWCoolIn()) -
                      psychro::Enthalpy(e.SeoTCoolOut(), e.SeoWCoolOut());
    EXPECT_NEAR(e.SeoQSensCoolCoil(), e.SeoVCool() * 1.08 * (e.SeoTCoolIn() - e.SeoTCoolOut()),
                0.005 * e.SeoQSensCoolCoil());
    // The engine's air factors (1.08 and 4746.6) leave out the sensible heat
    // of the water vapour, about 2 % of a coil's total load.
    EXPECT_NEAR(e.SeoQTotCoolCoil(), m * dh, 0.025 * e.SeoQTotCoolCoil());
    EXPECT_NEAR(e.SeoQTotCoolCoil() - e.SeoQSensCoolCoil(), e.SeoVCool() * 4746.6 * (e.SeoWCoolIn() - e.SeoWCoolOut()),
                0.005 * e.SeoQTotCoolCoil());
  }
}

TEST(Calculate, SinglePathHoursBalanceTheirAirflowsAndEnergies) {
  struct Case {
    int32_t system, terminal;
    bool cooling;
  } cases[] = {{1, 1, true}, {1, 1, false}, {8, 4, true}, {8, 4, false}, {2, 2, true}, {7, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.system << (c.cooling ? " cooling" : " heating"));
    SmallSystem system(c.system, 3, c.terminal);
    ErrorLog log(system.engine->OnError);
    ASSERT_TRUE(system.RunHour(c.cooling, 4));
    EXPECT_TRUE(log.empty()) << log.last().procedure;
    const CSimEngine& e = *system.engine;
    EXPECT_GT(e.SeoVFan1(), 0);
    ExpectBalancedHour(e, 3);
    if (c.cooling) {
      EXPECT_GT(e.SeoQTotCoolCoil(), 0);
      EXPECT_GE(e.SeoTCoolOut(), 54);  // the design supply temperature or a reset above it
      EXPECT_LE(e.SeoTCoolOut(), 65);
    }
    EXPECT_LE(e.SeoZoneRH(), 100);
    EXPECT_FALSE(e.Unsettled().Any());
    // A VAV zone between its minimum and maximum airflow is met exactly by
    // its cold-deck air: ER = 1.08 x V x (Tzone - Tdeck).
    for (int z = 1; c.system == 8 && z <= 3; ++z) {
      const CCurrentZoneState& cz = system.engine->Curr().Item(z);
      if (cz.OpMode != ZoneOpMode::Cooling || cz.VZone <= 300.5f || cz.VZone >= 899.5f) continue;
      EXPECT_NEAR(cz.ER, 1.08 * cz.VZone * (cz.TZone - e.SeoTColdDeck()), 0.005 * cz.ER) << z;
    }
  }
}

// A supply fan too small for what the zones ask: the zones' airflows are cut
// to the fan's, and each zone is solved with the air it is then given. Its
// temperature and extraction meet both its transfer function (g0 = 500, no
// history: ER = Qz + 500 x (Tref - T)) and what its air removes: for VAV
// boxes 1.08 x V x (T - Tdeck) less the reheat; for VVT terminals the cut air
// of the hour.
TEST(Calculate, AFanAtItsLimitGivesEachZoneItsCutAirAndSolvesItWithIt) {
  struct Case {
    int32_t system, terminal;
    bool cooling;
    float fanCFM;
  } cases[] = {{8, 4, true, 1500}, {11, 12, false, 900}, {11, 12, true, 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.system << (c.cooling ? " cooling" : " heating"));
    SmallSystem system(c.system, 3, c.terminal);
    CSimEngine& e = *system.engine;
    e.SetASSupplyFan1CFM(c.fanCFM);
    ErrorLog log(e.OnError);
    ASSERT_TRUE(system.RunHour(c.cooling, 2));
    EXPECT_TRUE(log.empty()) << log.last().procedure;
    float supplied = 0;
    for (int z = 1; z <= 3; ++z) supplied += e.Curr().Item(z).VZone;
    ASSERT_NEAR(e.SeoVFan1(), c.fanCFM, 0.01 * c.fanCFM) << "no case: the fan is not at its limit";
    EXPECT_LE(supplied, c.fanCFM);
    for (int z = 1; z <= 3; ++z) {
      const CCurrentZoneState& cz = e.Curr().Item(z);
      const double tRef = c.cooling ? 75 : 70;
      EXPECT_NEAR(cz.ER, cz.Qz + 500 * (tRef - cz.TZone), 0.002 * std::fabs(cz.Qz)) << "zone " << z;
      if (c.system == 8) {
        EXPECT_NEAR(cz.ER, 1.08 * cz.VZone * (cz.TZone - e.SeoTColdDeck()) - cz.QReheat - cz.QSpace,
                    0.002 * std::fabs(cz.Qz))
            << "zone " << z;
      }
    }
  }
}

TEST(Calculate, AFailedStepMakesTheHourFail) {
  SmallSystem system(8, 2, 3);
  ErrorLog log(system.engine->OnError);
  system.engine->SetASSupplyDuctLeakRate(100);
  EXPECT_FALSE(system.RunHour(true));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.entries.front().procedure, "DuctLeakage()");
}

TEST(Calculate, AnHourBeforeSetupFailsInsteadOfDividingByAZeroAirFactor) {
  SmallSystem system(8, 1, 3);
  CSimEngine fresh;  // never set up: both air factors are 0
  fresh.Sei().Add();
  fresh.Curr().Add();
  fresh.Prev().Add();
  fresh.SetASSystemType(8);
  fresh.SetASNumZones(1);
  fresh.SetASSupplyFan1CFM(1000);
  fresh.SetASClgCoilAvail(true);
  fresh.Sei().Item(1) = system.engine->Sei().Item(1);
  fresh.SetInitialConditions();
  fresh.Curr().Item(1).Qz = 10000;
  ErrorLog log(fresh.OnError);
  EXPECT_FALSE(fresh.Calculate(0, true, 95, 0.014f, 10, 10000, 1000, 0, system.spaceHeat, system.reheat, 0, 1));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.entries.front().error.Number, vb::err::DivisionByZero);
}

TEST(Calculate, AnUnknownSystemTypeChangesNothing) {
  SmallSystem system(8, 1, 3);
  system.engine->SetASSystemType(18);
  EXPECT_TRUE(system.RunHour(true));
  EXPECT_EQ(system.engine->SeoVFan1(), 0);
}

// 0 F outdoor air that a preheat coil warms to 45 F, for zones that call
// for cooling the outdoor air can do. The economizer takes in what, as the
// preheat coil leaves it, mixes to the air the coils are to deliver: the
// cooling coil takes out none of the preheat coil's heat, and the passes
// settle. (Taken in as if it came at 0 F, too little of it left the mixed
// air warmer than asked: a single-path system's cooling coil took out
// 33,642 Btu/h the preheat coil put in, and a three-deck system's neutral
// deck and the air its supply fan leaves chased each other until the
// passes ran out, 2 F apart.)
TEST(Economizer, TheCoolingCoilTakesOutNoneOfThePreheatCoilsHeat) {
  for (int32_t type : {2, 4}) {
    SmallSystem system(type, 3, 1);
    CSimEngine& e = *system.engine;
    e.SetASEconomizerType(static_cast<int32_t>(SimEconomizerControl_Types::IntegratedDryBulb));
    e.SetASSupplyDuctHeatGain(10);
    for (int hour = 0; hour < 3; ++hour) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", hour " << hour);
      system.SetHour(true);
      for (int z = 1; z <= 3; ++z) {
        e.Curr().Item(z).Qz = 2500.0f * z;
        e.Curr().Item(z).InfilCFM = 20;
      }
      ASSERT_TRUE(e.Calculate(0, true, 0, 0.006f, 30, 15000, 0, 0, system.spaceHeat, system.reheat, 1000, 1));
      EXPECT_GT(e.SeoQPreheat(), 0);
      EXPECT_NEAR(e.SeoQSensCoolCoil(), 0, 1);
      EXPECT_FALSE(e.Unsettled().Any());
      e.ResetInitialConditions();
    }
  }
}

}  // namespace
}  // namespace Simrel

// Zone terminals: heat allocation, fan limits, run fractions, VVT bypass.

#include <gtest/gtest.h>

#include <string>

#include "EngineAccess.h"
#include "support/ErrorLog.h"

namespace Simrel {
namespace {

using zelkor::test::ErrorLog;

struct TerminalRun {
  std::unique_ptr<CSimEngine> engine;
  SimEngineAccess s;
  ZoneFlags reheat, spaceHeat;
  float fc = 0, fh = 0, bypass = 0;

  explicit TerminalRun(int zones) : engine(MakeEngine(zones)), s{*engine}, reheat(zones), spaceHeat(zones) {
    s.In().ASSystemType = 8;
    s.Out().SeoTColdDeck = 55;
    s.Out().SeoTHotDeck = 90;
  }
  int16_t Run(bool occupied, int16_t fanStatus, float fan1 = 100000) {
    s.Terminals(occupied, fanStatus, 75.0f, 60.0f, reheat, spaceHeat, fan1, 0.0f, fc, fh, bypass);
    return fanStatus;
  }
};

// Zone 1 served by a fan-powered box of terminal type `type` (5 series, 6
// parallel): 200 to 1,000 CFM of primary air, a fan of `fanCfm` CFM drawing
// `fanKw` kW.
CSimEngineInput& MakeFanPoweredBox(TerminalRun& run, int32_t type, float fanCfm, float fanKw) {
  CSimEngineInput& sei = run.engine->Sei().Item(1);
  sei.TermType = type;
  sei.MaxCFM = 1000;
  sei.MinFlow = 200;
  sei.TermFanCFM = fanCfm;
  sei.TermFanSpec = 2;  // its motor input, in kW
  sei.TermFanVal = fanKw;
  return sei;
}

TEST(Terminals, ShortfallGoesToReheatFirstWhenOccupiedAndToTheSpaceHeaterFirstWhenNot) {
  struct Case {
    bool occupied;
    float reheat, space;
  } cases[] = {{true, 6000, 4000}, {false, 2000, 8000}};
  for (const Case& c : cases) {
    TerminalRun run(1);
    CSimEngineInput& sei = run.engine->Sei().Item(1);
    sei.TermType = 4;  // VAV box with reheat
    sei.MaxCFM = 1000;
    sei.MinFlow = 0;
    sei.ReheatCapy = 6000;
    sei.SpaceHtCapy = 8000;
    CCurrentZoneState& cz = run.engine->Curr().Item(1);
    cz.OpMode = 3;
    cz.TZone = 68;
    cz.ER = -10000;
    run.reheat(1) = run.spaceHeat(1) = true;
    run.Run(c.occupied, -1);
    EXPECT_EQ(cz.QReheat, c.reheat) << c.occupied;
    EXPECT_EQ(cz.QSpace, c.space) << c.occupied;
    EXPECT_EQ(run.engine->SeoQTermHeat(), c.reheat);
    EXPECT_EQ(run.engine->SeoQSpaceHeat(), c.space);
  }
}

TEST(Terminals, AirflowBeyondTheFansAfterLeakageIsScaledDown) {
  TerminalRun run(2);
  run.s.In().ASSupplyDuctLeakRate = 10;
  for (int z = 1; z <= 2; ++z) {
    run.engine->Sei().Item(z).TermType = 1;
    run.engine->Sei().Item(z).MaxCFM = 5500;
    run.engine->Curr().Item(z).OpMode = 1;
    run.engine->Curr().Item(z).TZone = 76;
  }
  run.Run(true, -1, 6000);
  EXPECT_NEAR(run.engine->SeoVColdDeck(), 5400, 0.01);
  EXPECT_NEAR(run.engine->Curr().Item(1).VZone, 5500 * 5400 / 11000.0, 0.01);
  EXPECT_EQ(run.engine->Curr().Item(1).VPrimary, run.engine->Curr().Item(1).VZone);
}

TEST(Terminals, CyclingFanRunsForTheLargestCoolingShareOrTurnsOff) {
  TerminalRun run(1);
  CSimEngineInput& sei = run.engine->Sei().Item(1);
  sei.TermType = 1;
  sei.MaxCFM = 1000;
  CCurrentZoneState& cz = run.engine->Curr().Item(1);
  cz.OpMode = 1;
  cz.TZone = 75;
  cz.ER = 10800;  // half of 1000 CFM x 1.08 x 20 F
  EXPECT_EQ(run.Run(true, 99), 99);
  EXPECT_NEAR(run.fc, 0.5f, 1e-6);
  EXPECT_NEAR(run.engine->Curr().Item(1).VZone, 1000, 1e-3) << "the zone airflow is per hour of fan operation";

  cz.OpMode = 2;  // deadband: nothing asks for the fan
  EXPECT_EQ(run.Run(true, 99), 0);
  EXPECT_EQ(run.fc, 1);
  EXPECT_EQ(run.engine->SeoVColdDeck(), 0);
}

TEST(Terminals, SeriesFanPoweredBoxDeliversItsWholeAirflowAndChargesItsFan) {
  TerminalRun run(1);
  MakeFanPoweredBox(run, 5, 1000, 0.3f);
  CCurrentZoneState& cz = run.engine->Curr().Item(1);
  cz.OpMode = 1;
  cz.TZone = 76;
  cz.ER = 8000;
  run.Run(true, -1);
  EXPECT_EQ(cz.VZone, 1000);
  EXPECT_GT(cz.VPrimary, 200);
  EXPECT_LT(cz.VPrimary, 1000);
  EXPECT_EQ(cz.QReheat, 0);
  EXPECT_NEAR(run.engine->SeoPTermFan(), 0.3f, 1e-6);
  // The mix of primary air at 55 F and plenum air at 75 F, warmed by the box
  // fan, removes the zone's extraction rate.
  const double removed = 1.08 * (cz.VPrimary * (76 - 55) + (1000 - cz.VPrimary) * (76 - 75)) - 0.3 * 3412.121;
  EXPECT_NEAR(removed, 8000, 1.0);
  // The zone's terminal record: the primary air at the cold deck, the plenum
  // air the box drew, its fan for the whole hour.
  const TerminalUse& used = cz.Terminal;
  EXPECT_EQ(used.VCold, cz.VPrimary);
  EXPECT_EQ(used.TCold, 55);
  EXPECT_NEAR(used.VPlenum, 1000 - cz.VPrimary, 1e-3);
  EXPECT_EQ(used.TPlenum, 75);
  EXPECT_EQ(used.VBoxFan, 1000);
  EXPECT_EQ(used.BoxFanRun, 1);
  EXPECT_NEAR(used.PBoxFan, 0.3f, 1e-6);
}

// Zone 1 served by a parallel box: 200 to 1,000 CFM of primary air, a
// 400 CFM fan of 0.25 kW, 20,000 Btu/h of reheat.
void MakeParallelBox(TerminalRun& run) {
  MakeFanPoweredBox(run, 6, 400, 0.25f).ReheatCapy = 20000;
  run.reheat(1) = true;
}

TEST(Terminals, AParallelBoxFanRunsOnlyForHeating) {
  struct Case {
    int16_t opMode;
    float er;
    bool fanRuns;
  };
  for (const Case c : {Case{1, 8000, false}, Case{3, -6000, true}}) {
    TerminalRun run(1);
    MakeParallelBox(run);
    CCurrentZoneState& cz = run.engine->Curr().Item(1);
    cz.OpMode = c.opMode;
    cz.TZone = c.opMode == 1 ? 76.0f : 69.0f;
    cz.ER = c.er;
    run.Run(true, -1);
    SCOPED_TRACE(c.opMode);
    if (!c.fanRuns) {
      EXPECT_EQ(cz.VZone, cz.VPrimary) << "in cooling the box passes primary air only";
      EXPECT_EQ(run.engine->SeoPTermFan(), 0);
      continue;
    }
    EXPECT_NEAR(cz.VZone - cz.VPrimary, 400, 1e-3) << "in heating the box fan adds its plenum air";
    EXPECT_NEAR(run.engine->SeoPTermFan(), 0.25f, 1e-6);
    // Primary air at 55 F, plenum air at 75 F warmed by the fan, and the reheat meet the zone's loss.
    const double delivered = 1.08 * (cz.VPrimary * (69 - 55) + 400 * (69 - 75)) - 0.25 * 3412.121 - cz.QReheat;
    EXPECT_NEAR(delivered, c.er, 2.0);
  }
}

// A parallel box whose fan air, plenum air warmed by its fan, is warmer than
// the zone heats with that air alone: the box draws just the air the zone's
// shortfall needs, counting the fan's heat, and leaves its reheat off.
TEST(Terminals, AParallelBoxDrawsOnlyThePlenumAirItsZonesShortfallNeeds) {
  TerminalRun run(1);
  MakeParallelBox(run);
  CCurrentZoneState& cz = run.engine->Curr().Item(1);
  cz.OpMode = 3;
  cz.TZone = 65;
  cz.ER = -1000;
  run.Run(true, -1);
  // By hand: the primary minimum removes 200 x 1.08 x 10 = 2,160 Btu/h, so
  // 3,160 are short; the fan air leaves at 75 + 853 / 432 = 76.97 F, each CFM
  // of it bringing 1.08 x 11.97 Btu/h: 244 CFM of the fan's 400.
  const double tFan = 75 + 0.25 * 3412.14 / (400 * 1.08);
  const double fanAir = 3160 / (1.08 * (tFan - 65));
  EXPECT_NEAR(cz.VPrimary, 200, 1e-3);
  EXPECT_NEAR(cz.VZone - cz.VPrimary, fanAir, 0.05) << "the box fan's air over the hour";
  EXPECT_EQ(cz.QReheat, 0);
  const TerminalUse& used = cz.Terminal;
  EXPECT_NEAR(used.PBoxFan, 0.25 * fanAir / 400, 1e-5);
  // What the record says the zone got is what it asked for.
  const double delivered = 1.08 * (used.VCold * (65 - used.TCold) + used.VPlenum * (65 - used.TPlenum)) -
                           used.PBoxFan * 3412.14 - cz.QReheat;
  EXPECT_NEAR(delivered, cz.ER, 1.0);
}

// A parallel box whose fan air, warmed by the fan, is no warmer than the
// zone heats with its reheat, the fan running with it: for the share of the
// hour the reheat needs, and no longer.
TEST(Terminals, AParallelBoxFanRunsWithItsReheatForTheShareOfTheHourItNeeds) {
  TerminalRun run(1);
  MakeParallelBox(run);
  CCurrentZoneState& cz = run.engine->Curr().Item(1);
  cz.OpMode = 3;
  cz.TZone = 78;  // plenum air at 75 F leaves the fan at 75 + 853 / 432 = 76.97 F
  cz.ER = -2000;
  run.Run(true, -1);
  // By hand: the primary minimum removes 200 x 1.08 x 23 = 4,968 Btu/h, so
  // 6,968 are short; a full hour of fan and reheat gives
  // 400 x 1.08 x (76.975 - 78) + 20,000 = 19,557: the share is 0.3563.
  const double fanHeat = 0.25 * 3412.14, tFan = 75 + fanHeat / (400 * 1.08);
  const double share = 6968 / (400 * 1.08 * (tFan - 78) + 20000);
  EXPECT_NEAR(cz.QReheat, 20000 * share, 1.0);
  EXPECT_NEAR(cz.VZone - cz.VPrimary, 400 * share, 0.01) << "the box fan's air over the hour";
  const TerminalUse& used = cz.Terminal;
  EXPECT_NEAR(used.VPlenum, 400 * share, 0.01);
  EXPECT_NEAR(used.BoxFanRun, share, 1e-4);
  EXPECT_NEAR(run.engine->SeoPTermFan(), 0.25 * share, 1e-5);
  EXPECT_NEAR(used.PBoxFan, 0.25 * share, 1e-5);
  // What the record says the zone got is what it asked for.
  const double delivered = 1.08 * (used.VCold * (78 - used.TCold) + used.VPlenum * (78 - used.TPlenum)) -
                           used.PBoxFan * 3412.14 - cz.QReheat;
  EXPECT_NEAR(delivered, cz.ER, 1.0);
}

// With the central fan off a fan-powered box heats its zone on plenum air
// alone, warmed by its reheat coil, for the share of the hour the zone's
// shortfall needs; plenum air colder than the coil can warm back to the zone
// would cool the zone however little the box drew, so the box stays off.
TEST(Terminals, WithTheCentralFanOffABoxHeatsWithPlenumAirItsCoilCanWarm) {
  struct Case {
    int32_t type;
    float reheat;  // Btu/h
  };
  // The zone at 78 F loses 2,000 Btu/h; the box's 400 CFM of plenum air at
  // 75 F, warmed 1.97 F by its fan, takes 400 x 1.08 x 3 - 853 = 443 Btu/h
  // from it over a whole hour.
  const double fanHeat = 0.25 * 3412.121, cools = 400 * 1.08 * 3 - fanHeat;
  for (const Case c : {Case{5, 20000}, Case{6, 20000}, Case{5, 300}, Case{6, 300}}) {
    SCOPED_TRACE(std::to_string(c.type) + ", reheat " + std::to_string(c.reheat));
    TerminalRun run(1);
    MakeFanPoweredBox(run, c.type, 400, 0.25f).ReheatCapy = c.reheat;
    run.reheat(1) = true;
    CCurrentZoneState& cz = run.engine->Curr().Item(1);
    cz.OpMode = 3;
    cz.TZone = 78;
    cz.ER = -2000;
    run.Run(false, 0);
    const double share = c.reheat > cools ? 2000 / (c.reheat - cools) : 0.0;
    EXPECT_NEAR(cz.VZone, 400 * share, 0.01) << "the plenum air the box drew over the hour";
    EXPECT_NEAR(cz.QReheat, c.reheat * share, 1.0);
    const double heated = cz.QReheat - 1.08 * cz.VZone * 3 + fanHeat * cz.VZone / 400;
    EXPECT_NEAR(heated, c.reheat > cools ? 2000 : 0, 1.0) << "never cooling the zone it heats";
  }
}

TEST(Terminals, AFanPoweredBoxWithoutFanAirflowIsAReportedFailure) {
  TerminalRun run(1);
  ErrorLog log(run.engine->OnError);
  CSimEngineInput& sei = run.engine->Sei().Item(1);
  sei.TermType = 5;
  sei.MaxCFM = 1000;
  sei.MinFlow = 200;
  run.engine->Curr().Item(1).OpMode = 1;
  run.engine->Curr().Item(1).TZone = 76;
  run.engine->Curr().Item(1).ER = 8000;
  run.Run(true, -1);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.last().procedure, "Terminals()");
  EXPECT_EQ(log.last().error.Number, vb::err::DivisionByZero);
}

TEST(VVTTerminals, TheUnitKeepsItsMinimumAirflowThroughTheBypass) {
  TerminalRun run(1);
  run.s.In().ASCoolSysBypassFlowRate = 25;
  run.s.SetFractions(0.5f, 0, 0.4f, 0.1f);
  CSimEngineInput& sei = run.engine->Sei().Item(1);
  sei.MaxCFM = 1000;
  sei.MinFlow = 0;
  CCurrentZoneState& cz = run.engine->Curr().Item(1);
  cz.OpMode = 1;
  cz.TZone = 75;
  cz.ER = 100 * 1.08f * 20;  // 100 CFM of 55 F air
  float leakCold, leakHot, leakBypass, bypass, clg, htg, vent, bypassFan;
  int16_t fan = -1;
  run.s.VVTTerminals(55.0f, 90.0f, 60.0f, true, 2000.0f, leakCold, leakHot, leakBypass, bypass, fan, clg, htg, vent,
                     bypassFan);
  EXPECT_NEAR(cz.VZone, 100, 1e-3);
  // Vmin 500 CFM: 250 CFM during the cooling half, so 150 CFM bypass; the
  // changeover share adds 50 CFM.
  EXPECT_NEAR(leakCold, 150, 1e-3);
  EXPECT_NEAR(leakBypass, 50 + 200, 1e-3);
  EXPECT_NEAR(run.engine->SeoVFan1(), 250 + 250, 1e-3);
  EXPECT_NEAR(run.engine->SeoVLeakage(), run.engine->SeoVFan1() - 100, 1e-3);
}

// Zone 1 calls for heat a shade below the air the unit blows, zone 2 for
// cooling. A heating coil gives zone 1 a share of the hour; a unit without
// one has nothing to change over to, and keeps ventilating every zone for
// the rest of the hour instead of blowing that air at zone 1 alone.
TEST(VVTFractions, OnlyAUnitWithAHeatingCoilChangesOverToHeating) {
  struct Case {
    bool heatingCoil;
    float hotDeck;
    bool heats;
  } cases[] = {{true, 95.0f, true}, {false, 65.6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heatingCoil ? "heating coil" : "no heating coil");
    TerminalRun run(2);
    run.s.In().ASSystemType = 11;
    run.s.In().ASHtgCoilAvail = c.heatingCoil;
    for (int z = 1; z <= 2; ++z) {
      run.engine->Sei().Item(z).MaxCFM = 900;
      run.engine->Sei().Item(z).MinFlow = 300;
    }
    CCurrentZoneState& heated = run.engine->Curr().Item(1);
    heated.OpMode = 3;
    heated.TZone = 65.5f;
    heated.ER = -500;
    CCurrentZoneState& cooled = run.engine->Curr().Item(2);
    cooled.OpMode = 1;
    cooled.TZone = 75;
    cooled.ER = 5000;
    run.s.VVTFractions(55.0f, c.hotDeck, 65.6f, true);
    EXPECT_EQ(run.s.HeatShare() > 0, c.heats);
    if (!c.heats) {
      EXPECT_GT(run.s.VentShare(), 0.5f);
    }
  }
}

}  // namespace
}  // namespace Simrel

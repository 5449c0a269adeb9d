// The component steps of the air path against their worked numbers and
// physical identities (ASHRAE Handbook—Fundamentals 2017, ch. 1, for the
// moist-air values quoted).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "EngineAccess.h"
#include "psychro/MoistAir.h"
#include "support/ErrorLog.h"

namespace Simrel {
namespace {

using zelkor::test::ErrorLog;

class Components : public ::testing::Test {
 protected:
  std::unique_ptr<CSimEngine> engine = MakeEngine(1);
  SimEngineAccess s{*engine};
  ErrorLog log{engine->OnError};
};

TEST(FanMotorKW, EachPerformanceUnit) {
  struct Case {
    int32_t units;
    float value, efficiency, cfm, kw;
  } cases[] = {
      {1, 2.0f, 0.0f, 1000, 23.464f},  // efficiency 0 counts as 0.01
      {1, 2.0f, 0.5f, 1000, 0.46928f},
      {0, 10.0f, 0.5f, 1000, 7.456999f},
      {2, 5.0f, 0.5f, 1000, 5.0f},
      {3, 5.0f, 0.5f, 1000, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(fnFanMotorKW(c.units, c.value, c.efficiency, c.cfm), c.kw, 1e-4f) << c.units;
}

TEST_F(Components, FanPartLoadCurveInterpolatesBelowDesignAndHoldsFullPowerAbove) {
  CFanSimulation fan;
  fan.FanType = 6;
  fan.PerfUnits = 2;
  fan.Value = 10;
  fan.SetKWValue(7, 0.40f);
  fan.SetKWValue(8, 0.52f);
  fan.SetKWValue(10, 0.80f);
  struct Case {
    float cfm, kw;
  } cases[] = {{6500, 4.6f}, {9500, 9.0f}, {10000, 10.0f}, {15000, 10.0f}};
  for (const Case& c : cases) {
    float tIn = 55, kw = 0, tOut = 0;
    s.FanAnalysis(fan, 1, 10000.0f, c.cfm, tIn, kw, tOut);
    EXPECT_NEAR(kw, c.kw, 1e-4f) << c.cfm;
    EXPECT_NEAR(tOut - tIn, kw * 3412.121f / (c.cfm * 1.08f), 1e-4f);
  }
  float tIn = 0, kw = 0, tOut = 60;
  s.FanAnalysis(fan, 2, 10000.0f, 6500.0f, tIn, kw, tOut);
  EXPECT_NEAR(kw * 3412.121f, 15696.0f, 1.0f);
  EXPECT_NEAR(tOut - tIn, 2.24f, 0.005f) << "backward: the inlet is colder by the fan heat";

  fan.FanType = 0;
  tIn = 55;
  s.FanAnalysis(fan, 1, 10000.0f, 6500.0f, tIn, kw, tOut);
  EXPECT_EQ(kw, 0);
  EXPECT_EQ(tOut, 55);
  fan.FanType = 6;
  tOut = 70;
  s.FanAnalysis(fan, 2, 10000.0f, 0.5f, tIn, kw, tOut);
  EXPECT_EQ(kw, 0);
  EXPECT_EQ(tIn, 70) << "an idle fan passes the temperature through";

  // A curve that ends short of full power (a fitted one, 0.9991) gives a
  // constant-volume fan, whose airflow sits at its design, the same power
  // whichever side of it the last digit of its airflow falls.
  fan.SetKWValue(11, 0.9991f);
  float below = 0, at = 0;
  tIn = 55;
  s.FanAnalysis(fan, 1, 10000.0f, std::nextafter(10000.0f, 0.0f), tIn, below, tOut);
  s.FanAnalysis(fan, 1, 10000.0f, 10000.0f, tIn, at, tOut);
  EXPECT_NEAR(below, at, 1e-4f);
  EXPECT_TRUE(log.empty());
}

TEST_F(Components, DuctHeatGainAndLeakage) {
  s.In().ASSupplyDuctHeatGain = 5;
  float tFan = -1, q = 0;
  s.DuctHeatGain(1000.0f, 55.0f, 20000.0f, tFan, q);
  EXPECT_NEAR(q, 1000, 1e-3);
  EXPECT_NEAR(tFan, 55 - 1000 / 1080.0, 1e-4);
  tFan = -1;
  s.DuctHeatGain(0.0f, 55.0f, 20000.0f, tFan, q);
  EXPECT_EQ(tFan, -1) << "no airflow leaves the fan temperature alone";

  s.In().ASSupplyDuctLeakRate = 10;
  float fan = 0;
  s.DuctLeakage(900.0f, fan);
  EXPECT_NEAR(fan, 1000, 1e-3);
  EXPECT_TRUE(log.empty());
  s.In().ASSupplyDuctLeakRate = 100;
  fan = -1;
  s.DuctLeakage(900.0f, fan);
  ASSERT_FALSE(log.empty()) << "a duct that leaks all its air is refused";
  EXPECT_EQ(log.last().error.Number, vb::err::InvalidProcedureCall);
  EXPECT_EQ(log.last().procedure, "DuctLeakage()");
  EXPECT_EQ(fan, -1);
}

TEST_F(Components, VentilationAirByControl) {
  s.In().ASVentLeakRate = 5;
  s.In().ASVentMinRate = 0.8f;
  struct Case {
    int32_t control;
    bool occupied;
    int16_t fan;
    int32_t day;
    float schedule, expected;
    bool dampersClosed;
  } cases[] = {
      {1, true, -1, 0, 1, 800, false},   // 600 by proportion, raised to 80 % of design
      {2, false, -1, 0, 1, 50, true},    // unoccupied: damper leakage only
      {2, true, 0, 0, 1, 0, false},      // fan off
      {3, true, -1, 0, 0, 50, true},     // schedule 0: leakage
      {3, true, -1, 1, 0, 1000, false},  // heating design: full airflow
  };
  for (const Case& c : cases) {
    s.In().ASVentType = c.control;
    float v = -1;
    s.VentilationAir(c.day, c.occupied, c.fan, 1000.0f, 6000.0f, 10000.0f, 0.0f, c.schedule, 0.0f, v);
    EXPECT_NEAR(v, c.expected, 1e-3) << c.control;
    EXPECT_EQ(s.DampersClosed(), c.dampersClosed) << c.control;
  }
  s.In().ASVentType = 2;
  float v = 0;
  s.VentilationAir(0, true, int16_t{-1}, 1000.0f, 600.0f, 10000.0f, 0.0f, 1.0f, 0.0f, v);
  EXPECT_EQ(v, 600) << "never more than the supply fan moves";
}

TEST_F(Components, ReturnAirShareOfExhaustAndPlenumBounds) {
  engine->Sei().Item(1).ExhaustCFM = 200;
  engine->Sei().Item(1).ExhaustFankW = 0.3f;
  engine->Curr().Item(1).VPrimary = 1000;
  engine->Curr().Item(1).TZone = 75;
  float tExh = -1;
  s.ReturnAir(150.0f, tExh);
  EXPECT_NEAR(engine->SeoVExhaust(), 150, 1e-3);
  EXPECT_NEAR(engine->SeoVReturn(), 850, 1e-3);
  EXPECT_NEAR(engine->SeoPExhFan(), 0.3f, 1e-6) << "a running exhaust fan counts in full";
  EXPECT_EQ(tExh, 75);

  // A plenum is held between 30 F and 130 F, and no colder than both the
  // air it takes in and the outdoor air: its losses go to the outdoor air,
  // and with little air passing them a loss would take it colder.
  struct Case {
    float tRet, vRet, gain, outdoor, plenum;
  } cases[] = {{75, 1000, 5400, 95, 80},       {75, 1000, 70000, 95, 130}, {75, 1000, -60000, 0, 30},
               {75, 0.5f, 5400, 95, 75},       {78, 10, -20000, 56.2f, 56.2f}, {50, 1000, -5400, 60, 50},
               {75, 1000, -5400, 60, 70},      {20, 1000, -5400, -10, 20}};
  for (const Case& c : cases) {
    float t = 0;
    s.ZonePlenum(c.tRet, c.vRet, c.gain, c.outdoor, t);
    EXPECT_NEAR(t, c.plenum, 1e-4) << c.tRet << " F, " << c.vRet << " CFM, " << c.gain << " Btu/h, outdoors "
                                   << c.outdoor << " F";
  }
}

// Air past saturation that no temperature holds (the plenum's, the return's,
// the mixed air's) gives up what it cannot hold and keeps the heat: it ends
// saturated, and its enthalpy is the air's it came from (RhoCpK x its rise is
// RhoHfgK x the water it lost). Air that holds its water is left alone.
TEST_F(Components, AirPastSaturationCondensesAndKeepsTheHeat) {
  const auto saturated = [](double t) { return psychro::SaturationHumidityRatio(14.696, t); };
  struct Case {
    float t, w;
  } cases[] = {{56.92f, 0.01398f}, {53.1f, static_cast<float>(1.19 * saturated(53.1))}, {30.0f, 0.0208f},
               {75.0f, 0.0100f}, {40.0f, static_cast<float>(saturated(40.0))}};
  for (const Case& c : cases) {
    float t = c.t, w = c.w;
    s.CondenseInAir(t, w);
    const std::string air = std::to_string(c.t) + " F, " + std::to_string(c.w) + " lb/lb";
    if (!(c.w > saturated(c.t) * (1 + 1e-6))) {
      EXPECT_EQ(t, c.t) << air;
      EXPECT_EQ(w, c.w) << air;
      continue;
    }
    EXPECT_GT(t, c.t) << air;
    EXPECT_NEAR(w, saturated(t), 2e-6) << air << ": saturated as it leaves";
    EXPECT_NEAR(1.08 * (double{t} - c.t), 4746.6 * (double{c.w} - w), 0.002 * 4746.6 * (c.w - w)) << air;
  }
}

TEST(CO2Control, FindsTheAirflowThatHoldsItsSetLevel) {
  // Zone 2 has no supply air: its level (400 ppm outdoors, 100 CFM of
  // infiltration, 0.05 CFM of CO2 generated) is 900 ppm whatever the outdoor
  // airflow, so the first secant step lands on it; zone 1, supplied without
  // any CO2 of its own, stays at the supply level. The control opens from
  // 20 % at 300 ppm above outdoors to 100 % at 700 above (or 10 above the low end).
  struct Case {
    float maxAbove, ventCFM;
  } cases[] = {{700, 600}, {305, 1000}};
  for (const Case c : cases) {
    auto engine = MakeEngine(2);
    SimEngineAccess s{*engine};
    ErrorLog log{engine->OnError};
    s.In().ASVentType = static_cast<int32_t>(SimVentilationControl_Types::CO2Sensor);
    s.In().ASOutdoorCO2 = 400;
    s.In().ASMinCO2 = 300;
    s.In().ASMaxCO2 = c.maxAbove;
    s.In().ASVentMinRate = 0.2f;
    engine->Curr().Item(1).VPrimary = 4000;
    CCurrentZoneState& closed = engine->Curr().Item(2);
    closed.InfilCFM = 100;
    closed.CO2Generation = 0.05f;
    float v = 0;
    s.VentilationAir(0, true, FanStatus::On, 1000.0f, 5000.0f, 5000.0f, 10.0f, 1.0f, 0.0f, v);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(closed.CO2Level, 900, 1e-3);
    EXPECT_NEAR(v, c.ventCFM, 0.01) << c.maxAbove;
    EXPECT_FALSE(engine->Unsettled().RanOut(PassLoop::CO2Levels));
  }
}

TEST_F(Components, EconomizerModulatesToTheTargetAndRespectsItsLimits) {
  s.In().ASEconomizerUpCutoff = 70;
  s.In().ASEconomizerLoCutoff = 0;
  s.In().ASClgCoilAvail = true;
  s.SetCoilFlags(true, false);
  struct Case {
    int32_t type;
    float tamb, tret, target, expected;
  } cases[] = {
      {3, 50, 76, 55, 8077},    // (55 - 76) x 10000 / (50 - 76)
      {2, 60, 75, 55, 10000},   // between target and return: all outdoor air
      {2, 55, 75, 55, 2000},    // exactly at the target: minimum
      {3, 71, 76, 55, 2000},    // above the upper cutoff
      {3, -20, 76, 55, 2000},   // modulated value below the minimum
  };
  for (const Case& c : cases) {
    s.In().ASEconomizerType = c.type;
    float v = 0;
    s.Economizer(2000.0f, 10000.0f, c.tamb, 0.005f, c.tret, 0.009f, c.target, false, v);
    EXPECT_NEAR(v, c.expected, 1.0f) << c.type << " at " << c.tamb;
  }
  s.In().ASEconomizerType = 1;  // cooler but more humid outdoor air: higher enthalpy
  float v = 0;
  s.Economizer(2000.0f, 10000.0f, 70.0f, 0.016f, 75.0f, 0.008f, 55.0f, false, v);
  EXPECT_EQ(v, 2000);
}

// Cold dry outdoor air and a humid return fog as they mix: 20 F at 0.002
// lb/lb and 72 F at 0.016 mixed to 50 F as though nothing condensed hold
// 0.0101 lb/lb, 132 % of saturation, and what condenses warms the mix. Asked
// for the condensed mix, each economizer that modulates takes in the outdoor
// air that leaves the mix saturated at its target; otherwise the dampers mix
// straight towards the target and the coil takes what condensing warmed the
// mix past it.
TEST_F(Components, EconomizerHoldsTheMixThatCondensesAtItsTargetWhereAsked) {
  s.In().ASEconomizerUpCutoff = 70;
  s.In().ASEconomizerLoCutoff = -40;
  s.In().ASClgCoilAvail = true;
  s.SetCoilFlags(true, false);
  const float tOA = 20, wOA = 0.002f, tRet = 72, wRet = 0.016f, target = 50;
  const double straight = 10000.0 * (target - tRet) / (tOA - tRet);
  const auto saturated = [](double t) { return psychro::SaturationHumidityRatio(14.696, t); };
  for (int32_t type : {1, 2, 3})
    for (bool condensedAtTarget : {true, false}) {
      const std::string which = "economizer " + std::to_string(type) + (condensedAtTarget ? ", condensed" : ", straight");
      s.In().ASEconomizerType = type;
      float v = 0, t = 0, w = 0;
      s.Economizer(2000.0f, 10000.0f, tOA, wOA, tRet, wRet, target, condensedAtTarget, v);
      s.MixedAir(tOA, wOA, v, tRet, wRet, t, w, 10000.0f);
      EXPECT_GT(w, saturated(t)) << which << ": the mix fogs";
      s.CondenseInAir(t, w);
      EXPECT_NEAR(w, saturated(t), 2e-6) << which;
      if (condensedAtTarget) {
        EXPECT_GT(v, straight + 100) << which;
        EXPECT_NEAR(t, target, 0.01) << which;
      } else {
        EXPECT_NEAR(v, straight, 1.0) << which;
        EXPECT_GT(t, target + 0.5) << which;
      }
    }
}

// The dampers hold the mixed air: the outdoor air mixes as the preheat or
// precool coil in its stream leaves it. 0 F air a preheat coil warms to
// 45 F: (55 - 75) x 10000 / (45 - 75) = 6667 CFM mixes to 55 F. 62 F air a
// precool coil cools to 60 F, with 61 F asked: (61 - 75) x 10000 / (60 - 75)
// = 9333 CFM (all outdoor air would mix to 60 F). Air a preheat coil warms
// past the return air cools nothing: the minimum.
TEST_F(Components, EconomizerMixesTheOutdoorAirAsTheCoilsInItsStreamLeaveIt) {
  s.In().ASEconomizerUpCutoff = 70;
  s.In().ASEconomizerLoCutoff = -40;
  s.In().ASClgCoilAvail = true;
  s.SetCoilFlags(true, false);
  s.In().ASPrecoolCoilBypass = 0;
  struct Case {
    int32_t type;
    bool preheat;
    float setpoint, tamb, target, leaving, expected;
  } cases[] = {
      {3, true, 45, 0, 55, 45, 6667},
      {2, true, 45, 0, 55, 45, 6667},
      {2, false, 60, 62, 61, 60, 9333},
      {2, true, 80, 40, 55, 80, 2000},
  };
  for (const Case& c : cases) {
    s.In().ASEconomizerType = c.type;
    s.In().ASPreheatCoilAvail = c.preheat;
    s.In().ASPrecoolCoilAvail = !c.preheat;
    s.In().ASPreheatCoilSetpoint = s.In().ASPrecoolCoilSetpoint = c.setpoint;
    float v = 0, t = 0, w = 0;
    s.Economizer(2000.0f, 10000.0f, c.tamb, 0.005f, 75.0f, 0.009f, c.target, false, v);
    EXPECT_NEAR(v, c.expected, 1.0f) << c.type << " at " << c.tamb;
    s.MixedAir(c.leaving, 0.005f, v, 75.0f, 0.009f, t, w, 10000.0f);
    if (v > 2000) {
      EXPECT_NEAR(t, c.target, 1e-3) << c.type << " at " << c.tamb;
    }
  }
  // Outdoor air warmer than the return air that no coil warmed and that
  // holds less heat (85 F at 0.004 lb/lb, about 24.8 Btu/lb, against 75 F at
  // 0.009, about 27.9): an enthalpy economizer takes in all it can.
  s.In().ASEconomizerUpCutoff = 90;
  s.In().ASEconomizerType = static_cast<int32_t>(SimEconomizerControl_Types::IntegratedEnthalpy);
  s.In().ASPreheatCoilAvail = s.In().ASPrecoolCoilAvail = false;
  float v = 0;
  s.Economizer(2000.0f, 10000.0f, 85.0f, 0.004f, 75.0f, 0.009f, 55.0f, false, v);
  EXPECT_EQ(v, 10000.0f);
}

TEST_F(Components, MixedAirIsAnAirflowWeightedAverage) {
  float t = -1, w = -1;
  s.MixedAir(95.0f, 0.014f, 2000.0f, 75.0f, 0.009f, t, w, 10000.0f);
  EXPECT_NEAR(t, 79, 1e-4);
  EXPECT_NEAR(w, 0.010, 1e-6);
  t = w = -1;
  s.MixedAir(95.0f, 0.014f, 2000.0f, 75.0f, 0.009f, t, w, 0.0f);
  EXPECT_EQ(t, -1);
}

class HeatReclaim : public Components {
 protected:
  void SetUp() override {
    s.In().ASVentReclaimAvail = true;
    s.In().ASVentReclaimThermEff = 0.7f;
    s.In().ASVentReclaimDevPower = 2.0f;
  }
  float tHrv = 0, wHrv = 0, tExh = 0, wExh = 0, power = 0;
  void Run(float tamb, float wamb, float target, float exhaust = 1000) {
    s.VentReclaim(tamb, wamb, 1000.0f, 75.0f, 0.009f, exhaust, target, 1000.0f, tHrv, wHrv, tExh, wExh, power);
  }
};

TEST_F(HeatReclaim, SensibleDeviceWorkedNumbers) {
  s.In().ASVentReclaimType = 1;
  Run(95, 0.010f, 55);
  EXPECT_NEAR(tHrv, 81, 1e-4);
  EXPECT_NEAR(power, 2.0f, 1e-6);
  EXPECT_NEAR(tExh, 89, 1e-4) << "what the outdoor air loses the exhaust gains";
  Run(95, 0.010f, 85);
  EXPECT_NEAR(tHrv, 85, 1e-4);
  EXPECT_NEAR(power / 2.0f, 10.0f / 14.0f, 1e-4) << "(95 - 85) / (95 - 81) of rated power";
}

TEST_F(HeatReclaim, SensibleDeviceBelowTheDewPointLeavesSaturatedOnItsEnthalpyLine) {
  s.In().ASVentReclaimType = 1;
  Run(95, 0.0240f, 55);  // saturation at the 81 F leaving temperature is about 0.0228
  const double hIn = psychro::Enthalpy(81.0, 0.0240);
  EXPECT_NEAR(psychro::Enthalpy(tHrv, wHrv), hIn, 0.03);
  EXPECT_NEAR(wHrv, psychro::SaturationHumidityRatio(14.696, tHrv), 2e-5);
  EXPECT_GT(tHrv, 81.0f);
}

TEST_F(HeatReclaim, NoSaturatedStateMeansAnHourWithoutReclaimAndOneWarning) {
  s.In().ASVentReclaimType = 1;
  ErrorLog warnings{engine->OnWarning};
  for (int hour = 1; hour <= 2; ++hour) {
    Run(95, 1.5f, 55);  // so much moisture that no saturated state has its enthalpy
    EXPECT_EQ(tHrv, 95);
    EXPECT_EQ(wHrv, 1.5f);
    EXPECT_EQ(power, 0);
    EXPECT_EQ(tExh, 75);
    EXPECT_EQ(wExh, 0.009f);
  }
  EXPECT_TRUE(log.empty()) << "no failure: the hour goes on";
  EXPECT_EQ(engine->ReclaimSkippedCount(), 2);
  ASSERT_EQ(warnings.entries.size(), 1u);
  EXPECT_EQ(warnings.last().procedure, "VentReclaim()");
}

TEST_F(HeatReclaim, LatentDeviceMovesMoistureAndNeverLeavesSupersaturated) {
  s.In().ASVentReclaimType = 2;
  Run(95, 0.018f, 0);  // no target: full recovery
  EXPECT_NEAR(tHrv, 81, 1e-4);
  EXPECT_LT(wHrv, 0.018f);
  EXPECT_GT(wHrv, 0.009f);
  EXPECT_LE(wHrv, psychro::SaturationHumidityRatio(14.696, tHrv) + 1e-7);
  EXPECT_NEAR(wExh - 0.009f, 0.018f - wHrv, 1e-6);
}

// Whatever the device does to the outdoor air, the exhaust air does the
// opposite: the heat and water one stream takes, the other gives up, each
// worked out from its own airflow and its own change. Running fully, with
// the outdoor air staying above its dew point, the device's effectiveness
// is what the outdoor air's change makes of the most the smaller stream
// could change (its temperature, and for the sensible and latent device
// its enthalpy, with the smaller airflow).
TEST_F(HeatReclaim, WhatTheOutdoorAirTakesTheExhaustGivesUp) {
  struct Case {
    const char* name;
    int32_t type;
    float tamb, wamb, tRet, wRet, exhaust, target;
    bool full;  // running fully, no water condensing from the outdoor air
  } cases[] = {
      {"sensible, cooling", 1, 95, 0.010f, 75, 0.009f, 1000, 0, true},
      {"sensible, heating, less exhaust, the exhaust condensing", 1, 10, 0.0010f, 70, 0.0060f, 800, 0, true},
      {"sensible, cooling held at what the coils need", 1, 95, 0.010f, 75, 0.009f, 1000, 85, false},
      {"sensible, the outdoor air cooled below its dew point", 1, 95, 0.0240f, 75, 0.009f, 1000, 55, false},
      {"sensible and latent, cooling", 2, 95, 0.018f, 75, 0.009f, 1000, 0, true},
      {"sensible and latent, heating, less exhaust", 2, 20, 0.0015f, 72, 0.008f, 600, 0, true},
      {"sensible and latent, heating held at what the coils need", 2, 20, 0.0015f, 72, 0.008f, 1000, 50, false},
  };
  constexpr float kOutdoor = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.In().ASVentReclaimType = c.type;
    s.VentReclaim(c.tamb, c.wamb, kOutdoor, c.tRet, c.wRet, c.exhaust, c.target, kOutdoor, tHrv, wHrv, tExh, wExh,
                  power);
    ASSERT_GT(std::fabs(tHrv - c.tamb), 1.0f) << "the device runs";
    const double heatTaken = 1.08 * kOutdoor * (double{tHrv} - c.tamb);
    const double heatGivenUp = 1.08 * c.exhaust * (double{c.tRet} - tExh);
    EXPECT_NEAR(heatGivenUp, heatTaken, 1e-5 * std::fabs(heatTaken) + 0.05);
    const double waterTaken = 4746.6 * kOutdoor * (double{wHrv} - c.wamb);
    const double waterGivenUp = 4746.6 * c.exhaust * (double{c.wRet} - s.WAhuExhCarried());
    EXPECT_NEAR(waterGivenUp, waterTaken, 1e-5 * std::fabs(waterTaken) + 0.05);
    EXPECT_LE(wExh, psychro::SaturationHumidityRatio(14.696, tExh) + 1e-7) << "what it cannot hold drains away";
    if (!c.full) continue;
    const double smaller = std::min(kOutdoor, c.exhaust);
    EXPECT_NEAR(kOutdoor * (double{tHrv} - c.tamb) / (smaller * (double{c.tRet} - c.tamb)), 0.7, 1e-5);
    if (c.type != 2) continue;
    const double hOutdoor = psychro::Enthalpy(c.tamb, c.wamb);
    EXPECT_NEAR(kOutdoor * (psychro::Enthalpy(tHrv, wHrv) - hOutdoor) /
                    (smaller * (psychro::Enthalpy(c.tRet, c.wRet) - hOutdoor)),
                0.7, 1e-4);
  }
}

TEST(CalcTempAtEnthalpy, FindsTheSaturatedTemperatureOfAnEnthalpy) {
  auto engine = MakeEngine(1);
  SimEngineAccess s{*engine};
  for (float h : {11.758f, 0.5f, 30.0f}) {
    int16_t status = -1;
    float t = 0;
    s.CalcTempAtEnthalpy(14.696f, h, 100.0f, status, t);
    EXPECT_EQ(status, 0) << h;
    const double w = psychro::SaturationHumidityRatio(14.696, t);
    EXPECT_NEAR(psychro::Enthalpy(t, w), h, 0.02) << h;
  }
}

TEST_F(Components, PreheatAndPrecool) {
  float t = 0, q = 0;
  s.Preheat(true, 50.0f, 40.0f, 1000.0f, t, q);
  EXPECT_EQ(t, 50);
  EXPECT_NEAR(q, 10800, 0.1);
  s.Preheat(true, 50.0f, 55.0f, 1000.0f, t, q);
  EXPECT_EQ(t, 55);
  EXPECT_EQ(q, 0);
  s.Preheat(true, 51.0f, 50.0f, 0.5f, t, q);
  EXPECT_EQ(t, 51);
  EXPECT_NEAR(q, 1.08 * 0.5 * 1, 1e-3) << "a coil carries every heat it gives its air, however little";

  s.In().ASPrecoolCoilAvail = true;
  float w = 0, qs = 0, qt = 0;
  s.Precool(60.0f, 0.1f, 85.0f, 0.0140f, 1000.0f, t, w, qs, qt);
  const double wadp = psychro::SaturationHumidityRatio(14.696, (60 - 8.5) / 0.9);  // Tadp 57.2 F
  EXPECT_NEAR(wadp, 0.0100, 0.0002);
  EXPECT_EQ(t, 60);
  EXPECT_NEAR(w, 0.0140 * 0.1 + wadp * 0.9, 1e-6);
  EXPECT_NEAR(w, 0.0104, 0.0002);
  EXPECT_NEAR(qs, 1000 * 1.08 * 25, 0.5);
  EXPECT_NEAR(qt - qs, 1000 * 4746.6 * (0.0140 - w), 0.5);

  s.Precool(60.0f, 0.1f, 85.0f, 0.0050f, 1000.0f, t, w, qs, qt);
  EXPECT_EQ(w, 0.0050f) << "dry air: no latent load";
  EXPECT_NEAR(qt, qs, 1e-3);

  // A whiff of air (a cycled fan's minutes): the coil still carries the heat
  // and the water it takes from it, however little.
  s.Precool(60.0f, 0.1f, 85.0f, 0.0140f, 0.02f, t, w, qs, qt);
  EXPECT_LT(w, 0.0140f);
  EXPECT_NEAR(qs, 0.02 * 1.08 * (85 - t), 1e-4);
  EXPECT_NEAR(qt - qs, 0.02 * 4746.6 * (0.0140 - w), 1e-4) << "the water the coil takes is its latent load";
}

TEST_F(Components, HumidityLimitsFromTheZoneRelativeHumidity) {
  s.In().ASDehumidUsed = true;
  s.In().ASDehumidSetpoint = 0.5f;
  s.In().ASHumidityUsed = true;
  s.In().ASHumiditySetpoint = 0.3f;
  const double wlim = psychro::HumidityRatio(14.696, 0.5 * psychro::SaturationPressure(75));
  // Supply at the limit less what absorbs the latent load: Wlim - Q / (V x 4746.6).
  EXPECT_NEAR(s.MaxHumidity(1000.0f, 0.0f, 0.0f, 75.0f, 4746.6f, 0.0f, int16_t{-1}), wlim - 0.001, 1e-6);
  EXPECT_EQ(s.MaxHumidity(1000.0f, 0.0f, 0.0f, 75.0f, 4746.6f, 0.0f, int16_t{99}), 999);
  EXPECT_EQ(s.MinHumidity(1.0f, 0.0f, 0.0f, 75.0f, 4746.6f, 0.0f, int16_t{-1}), -999);
  EXPECT_EQ(s.MaxHumidity(1000.0f, 0.0f, 0.0f, 75.0f, 1e9f, 0.0f, int16_t{-1}), 0.001f);
  EXPECT_EQ(s.MinHumidity(1000.0f, 0.0f, 0.0f, 75.0f, -1e9f, 0.0f, int16_t{-1}), 0.1f);
}

// A set point the bypass factor puts out of reach: 45 °F from 90.4 °F at a
// bypass factor of 0.5 asks for an apparatus dew point of (45 - 0.5 x 90.4)
// / 0.5 = -0.4 °F. The coil holds its 35 °F floor and leaves the air at
// ADP + BF x (entering - ADP) = 35 + 0.5 x 55.4 = 62.7 °F, and the engine
// keeps that hour as its worst shortfall.
TEST_F(Components, CoolingCoilHoldsItsApparatusDewPointFloor) {
  s.In().ASCoolSysCoilBypass = 0.5f;
  s.SetCoilFlags(true, true);
  EXPECT_FALSE(engine->WorstCoolingCoilShortfall().found);
  float tOut, tSect, wOut, qs, qt, qrh, tadp;
  s.CoolingCoil(90.4f, 0.0100f, 1000.0f, 45.0f, false, 999.0f, tOut, tSect, wOut, qs, qt, qrh, tadp);
  EXPECT_EQ(tadp, airside::ApparatusDewPointFloor);
  EXPECT_NEAR(tOut, 35 + 0.5 * (90.4 - 35), 1e-4);
  EXPECT_EQ(tSect, tOut);
  const double wsat = psychro::SaturationHumidityRatio(14.696, 35);
  EXPECT_NEAR(wOut, wsat + 0.5 * (0.010 - wsat), 1e-6);
  EXPECT_NEAR(qs, 1000 * 1.08 * (90.4 - tOut), 0.5);
  const CoolingCoilShortfall& worst = engine->WorstCoolingCoilShortfall();
  ASSERT_TRUE(worst.found);
  EXPECT_NEAR(worst.apparatusDewPointAsked, -0.4, 1e-4);
  EXPECT_EQ(worst.setpoint, 45);
  EXPECT_EQ(worst.leaving, tOut);

  // A set point within reach leaves the worst hour as it was.
  s.CoolingCoil(80.0f, 0.0100f, 1000.0f, 60.0f, false, 999.0f, tOut, tSect, wOut, qs, qt, qrh, tadp);
  EXPECT_EQ(tOut, 60);
  EXPECT_NEAR(tadp, 40, 1e-4);
  EXPECT_NEAR(engine->WorstCoolingCoilShortfall().apparatusDewPointAsked, -0.4, 1e-4);
}

// A precool coil at a 50 °F set point and a bypass factor of 0.3, entering
// 91.3 °F, asks for (50 - 0.3 x 91.3) / 0.7 = 32.3 °F. It is held at the
// main coil's 35 °F floor and leaves 35 + 0.3 x (91.3 - 35) = 51.89 °F; its
// loads are those of the air it leaves, and its worst hour is kept apart
// from the cooling coil's.
TEST_F(Components, PrecoolCoilHoldsTheSameApparatusDewPointFloor) {
  s.In().ASPrecoolCoilAvail = true;
  float t = 0, w = 0, qs = 0, qt = 0;
  s.Precool(50.0f, 0.3f, 91.3f, 0.0150f, 3000.0f, t, w, qs, qt);
  EXPECT_NEAR(t, 51.89, 0.005);
  const double wsat = psychro::SaturationHumidityRatio(14.696, 35);
  EXPECT_NEAR(w, wsat + 0.3 * (0.0150 - wsat), 1e-6);
  EXPECT_NEAR(qs, 3000 * 1.08 * (91.3 - t), 0.5);
  EXPECT_NEAR(qt - qs, 3000 * 4746.6 * (0.0150 - w), 0.5);
  const CoolingCoilShortfall& worst = engine->WorstPrecoolCoilShortfall();
  ASSERT_TRUE(worst.found);
  EXPECT_NEAR(worst.apparatusDewPointAsked, (50 - 0.3 * 91.3) / 0.7, 1e-3);
  EXPECT_EQ(worst.leaving, t);
  EXPECT_FALSE(engine->WorstCoolingCoilShortfall().found);
}

// Dehumidifying nearly saturated air at the floor: entering 50 °F saturated,
// bypass 0.5, a limit the coil cannot reach. The straight mix of entering
// air and saturated 35 °F air lies past saturation at 42.5 °F; the coil
// leaves saturated air there and the rest of the water condenses.
TEST_F(Components, DehumidifyingStepNeverLeavesAirPastSaturation) {
  s.In().ASCoolSysCoilBypass = 0.5f;
  s.SetCoilFlags(true, true);
  const float wIn = static_cast<float>(psychro::SaturationHumidityRatio(14.696, 50));
  float tOut, tSect, wOut, qs, qt, qrh, tadp;
  s.CoolingCoil(50.0f, wIn, 1000.0f, 55.0f, true, 0.0040f, tOut, tSect, wOut, qs, qt, qrh, tadp);
  EXPECT_EQ(tadp, airside::ApparatusDewPointFloor);
  EXPECT_NEAR(tOut, 42.5, 1e-4);
  const double wsat = psychro::SaturationHumidityRatio(14.696, 42.5);
  ASSERT_LT(wsat, 0.5 * (wIn + psychro::SaturationHumidityRatio(14.696, 35)))
      << "no case: the mix is not past saturation";
  EXPECT_NEAR(wOut, wsat, 1e-6);
  EXPECT_NEAR(qs, 1000 * 1.08 * 7.5, 0.5);
  EXPECT_NEAR(qt - qs, 1000 * 4746.6 * (wIn - wOut), 0.5) << "the condensate is latent load";
}

TEST_F(Components, CoolingCoilBypassModelAndDehumidification) {
  s.In().ASCoolSysCoilBypass = 0.1f;
  s.SetCoilFlags(true, true);
  float tOut, tSect, wOut, qs, qt, qrh, tadp;
  s.CoolingCoil(80.0f, 0.0110f, 1000.0f, 55.0f, false, 999.0f, tOut, tSect, wOut, qs, qt, qrh, tadp);
  EXPECT_EQ(tOut, 55);
  EXPECT_NEAR(tadp, (55 - 8.0) / 0.9, 1e-4);
  const double wsat = psychro::SaturationHumidityRatio(14.696, tadp);
  EXPECT_NEAR(wOut, std::fmin(0.011 * 0.1 + wsat * 0.9, 0.011), 1e-6);
  EXPECT_NEAR(qs, 1000 * 1.08 * 25, 0.5);
  EXPECT_NEAR(qt, qs + 1000 * 4746.6 * (0.011 - wOut), 0.5);
  EXPECT_EQ(qrh, 0);

  s.CoolingCoil(80.0f, 0.0110f, 1000.0f, 55.0f, true, 0.0080f, tOut, tSect, wOut, qs, qt, qrh, tadp);
  EXPECT_EQ(wOut, 0.0080f);
  EXPECT_LT(tOut, 55);
  EXPECT_EQ(tSect, 55);
  EXPECT_NEAR(qrh, 1000 * 1.08 * (55 - tOut), 0.5) << "reheat back to the setpoint";

  s.CoolingCoil(55.1f, 0.0080f, 1000.0f, 55.0f, false, 999.0f, tOut, tSect, wOut, qs, qt, qrh, tadp);
  EXPECT_EQ(tOut, 55);
  EXPECT_NEAR(qt, 1000 * 1.08 * 0.1, 0.1) << "a coil carries every heat it takes from its air, however little";

  float th, qh;
  s.HeatingCoil(50.0f, 1000.0f, 90.0f, th, qh);
  EXPECT_EQ(th, 90);
  EXPECT_NEAR(qh, 43200, 0.5);
  s.SetCoilFlags(true, false);
  s.HeatingCoil(50.0f, 1000.0f, 90.0f, th, qh);
  EXPECT_EQ(th, 50);
  EXPECT_EQ(qh, 0);
}

// Fog that a mix of humid and colder air brings (70 °F air holding 0.0200
// lb/lb, past its 0.0158 at saturation) reaches the coils. Whether a coil
// cools it or not, its air leaves at saturation at most, and it counts all
// the water it takes out as its latent load, RhoHfgK × CFM × ΔW, the fog
// with the vapour: the mix that made the fog took its heat as vapour (so an
// idle coil's latent load is the 20,000 Btu/h of fog it catches here). A
// coil the system lacks passes the fog on.
TEST_F(Components, ACoilCatchesTheFogItTakesIn) {
  const float wIn = 0.0200f;
  const double saturated = psychro::SaturationHumidityRatio(14.696, 70);
  ASSERT_GT(wIn, saturated) << "no case: the air holds no fog";
  struct Case {
    const char* coil;
    bool there, running;
    float setpoint;  // at or above the entering 70 °F: the coil does not cool
  };
  const Case cases[] = {
      {"cooling coil, off", true, false, 55},
      {"cooling coil, on, air below its set point", true, true, 75},
      {"cooling coil, cooling to 55 \u00B0F", true, true, 55},
      {"precool coil, off", true, false, 55},
      {"precool coil, on, air below its set point", true, true, 75},
      {"precool coil, cooling to 55 \u00B0F", true, true, 55},
      {"precool coil the system lacks", false, false, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coil);
    float tOut = 0, wOut = 0, qs = -1, qt = -1;
    if (std::string(c.coil).rfind("cooling", 0) == 0) {
      s.SetCoilFlags(c.running, false);
      float tSect, qrh, tadp = 0;
      s.CoolingCoil(70.0f, wIn, 1000.0f, c.setpoint, false, 999.0f, tOut, tSect, wOut, qs, qt, qrh, tadp);
    } else {
      s.In().ASPrecoolCoilUsed = c.there;
      s.In().ASPrecoolCoilAvail = c.running;
      s.Precool(c.setpoint, 0.1f, 70.0f, wIn, 1000.0f, tOut, wOut, qs, qt);
    }
    if (!c.there) {
      EXPECT_EQ(wOut, wIn);
      EXPECT_EQ(qt, 0);
      continue;
    }
    EXPECT_LE(wOut, psychro::SaturationHumidityRatio(14.696, tOut) + 1e-6);
    const bool cools = tOut < 70;
    EXPECT_EQ(tOut, cools ? 55 : 70);
    EXPECT_NEAR(qs, 1000 * 1.08 * (70 - tOut), 0.5);
    EXPECT_NEAR(qt - qs, 1000 * 4746.6 * (double{wIn} - wOut), 0.5) << "the fog with the vapour";
  }
}

TEST_F(Components, HumidifierStopsAtTheLimitOrAtSaturation) {
  float t, w, water, qs, ql;
  s.Humidifier(70.0f, 0.004f, 1000.0f, true, 0.006f, t, w, water, qs, ql);
  EXPECT_EQ(t, 70);
  EXPECT_EQ(w, 0.006f);
  EXPECT_NEAR(ql, 1000 * 4746.6 * 0.002, 0.1);
  EXPECT_NEAR(water, 0.002 * 1000 * 1.08 / 0.24 * 7.48 / 3738, 1e-6);
  s.Humidifier(40.0f, 0.004f, 1000.0f, true, 0.020f, t, w, water, qs, ql);
  EXPECT_NEAR(w, psychro::SaturationHumidityRatio(14.696, 40), 1e-6) << "never beyond saturation";
  s.Humidifier(40.0f, 0.004f, 1000.0f, true, -999.0f, t, w, water, qs, ql);
  EXPECT_EQ(w, 0.004f);
  EXPECT_EQ(ql, 0);
}

TEST_F(Components, ZoneHumidityBalanceAlsoPastSaturation) {
  float w = 0, rh = 0;
  s.CalcZoneRH(1000.0f, 0.0090f, 0.0f, 0.0f, 4746.6f, 0.0f, 75.0f, w, rh);
  EXPECT_NEAR(w, 0.0100, 1e-6);
  const double pw = psychro::VaporPressureFromW(14.696, 0.0100);
  EXPECT_NEAR(rh, 100 * pw / psychro::SaturationPressure(75), 1e-3);

  // A latent load the supply air cannot take up: the zone keeps the water
  // (as fog, at 100 %) for the return air to carry back to the coil.
  s.CalcZoneRH(1000.0f, 0.0150f, 0.0f, 0.0f, 50000.0f, 0.0f, 70.0f, w, rh);
  EXPECT_EQ(rh, 100);
  EXPECT_NEAR(w, 0.0150 + 50000 / (4746.6 * 1000), 1e-6);
  EXPECT_GT(w, psychro::SaturationHumidityRatio(14.696, 70));
}

TEST_F(Components, VentilationLoadBalancesToZeroWhenOutdoorAirEqualsExhaust) {
  float qs = -1, qt = -1;
  s.CalcVentLoad(95.0f, 0.014f, 1000.0f, 95.0f, 0.014f, 600.0f, 95.0f, 0.014f, 400.0f, qs, qt);
  EXPECT_NEAR(qs, 0, 0.1);
  EXPECT_NEAR(qt, 0, 0.1);
  s.CalcVentLoad(95.0f, 0.014f, 1000.0f, 75.0f, 0.009f, 1000.0f, 0.0f, 0.0f, 0.0f, qs, qt);
  EXPECT_NEAR(qs, 1.08 * 1000 * 20, 0.5);
  EXPECT_NEAR(qt - qs, 4746.6 * 1000 * 0.005, 0.5);
}

TEST_F(Components, CO2ReachesItsSteadyBalance) {
  CCurrentZoneState& zone = engine->Curr().Item(1);
  zone.VPrimary = 1000;
  zone.CO2Generation = 0.01f;
  float supply = 0, returnFan = 0, plenum = 0;
  s.CalcCO2Levels(400.0f, 1000.0f, 1000.0f, 200.0f, 0.0f, supply, returnFan, plenum);
  // Zone = supply + 10; supply = 0.8 x zone + 80: supply 440, zone 450.
  EXPECT_NEAR(supply, 440, 0.1);
  EXPECT_NEAR(zone.CO2Level, 450, 0.1);
  EXPECT_NEAR(plenum, 450, 0.1);
  EXPECT_NEAR(returnFan, 450, 0.1);

  zone.VPrimary = 0;
  zone.InfilCFM = 100;
  s.CalcCO2Levels(400.0f, 0.0f, 0.0f, 0.0f, 0.0f, supply, returnFan, plenum);
  EXPECT_NEAR(zone.CO2Level, 500, 1e-3) << "infiltration and generation alone";
  EXPECT_EQ(supply, 0);
}

// The steady CO2 balance holds whatever dilutes the zones' air: what they
// generate leaves with the relief air and the infiltration, each at the
// level it carries away less the outdoor level it came in at. Air nothing
// dilutes has no steady level: its zones are stored as a zone without air
// is, the hour says so, and no passes run out on the way.
TEST(CO2Balance, WhatTheZonesGenerateLeavesWithTheReliefAndTheInfiltration) {
  struct Case {
    const char* name;
    float infiltration[3];  // CFM of each zone
    float primary[3];       // CFM of each zone; 0: the zone is given no air
    float vent, leak;       // CFM
    bool undiluted;
  } cases[] = {
      {"outdoor air alone", {0, 0, 0}, {1000, 2000, 500}, 700, 0, false},
      {"infiltration alone", {30, 5, 60}, {1000, 2000, 500}, 0, 0, false},
      {"a trace of infiltration", {0.5f, 0, 0}, {4000, 4000, 4000}, 0, 0, false},
      {"outdoor air, infiltration and duct leakage", {30, 5, 60}, {1000, 2000, 500}, 350, 175, false},
      {"nothing dilutes the air", {0, 0, 0}, {1000, 2000, 500}, 0, 175, true},
      {"the only infiltrated zone is given no air", {0, 0, 80}, {1000, 2000, 0}, 0, 0, true},
  };
  constexpr float outdoor = 400, generation[3] = {0.01f, 0.02f, 0.005f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = MakeEngine(3);
    SimEngineAccess s{*engine};
    float supplyCFM = c.leak;
    for (int z = 1; z <= 3; ++z) {
      CCurrentZoneState& zone = engine->Curr().Item(z);
      zone.VPrimary = c.primary[z - 1];
      zone.InfilCFM = c.infiltration[z - 1];
      zone.CO2Generation = generation[z - 1];
      supplyCFM += zone.VPrimary;
    }
    float supply = 0, returnFan = 0, plenum = 0;
    s.CalcCO2Levels(outdoor, supplyCFM, supplyCFM - c.leak, c.vent, c.leak, supply, returnFan, plenum);
    EXPECT_FALSE(engine->Unsettled().RanOut(PassLoop::CO2Levels));
    EXPECT_EQ(engine->CO2Undiluted(), c.undiluted);
    if (c.undiluted) {
      EXPECT_EQ(supply, 0);
      EXPECT_EQ(returnFan, 0);
      EXPECT_EQ(plenum, 0);
      for (int z = 1; z <= 3; ++z) {
        const CCurrentZoneState& zone = engine->Curr().Item(z);
        const double alone = zone.InfilCFM > 0 ? outdoor + zone.CO2Generation * 1e6 / zone.InfilCFM : 0.0;
        EXPECT_NEAR(zone.CO2Level, zone.VPrimary > 0 ? 0.0 : alone, 1e-3) << "zone " << z;
      }
      continue;
    }
    double generated = 0, carried = c.vent * (double{returnFan} - outdoor);
    for (int z = 1; z <= 3; ++z) {
      const CCurrentZoneState& zone = engine->Curr().Item(z);
      generated += zone.CO2Generation * 1e6;
      carried += zone.InfilCFM * (double{zone.CO2Level} - outdoor);
      // Each zone takes its supply air and its infiltration to its own level.
      if (zone.VPrimary > 0) {
        EXPECT_NEAR(
            zone.VPrimary * (double{zone.CO2Level} - supply) + zone.InfilCFM * (double{zone.CO2Level} - outdoor),
            zone.CO2Generation * 1e6, 1e-3 * zone.CO2Generation * 1e6)
            << "zone " << z;
      }
    }
    EXPECT_NEAR(carried, generated, 1e-4 * generated);
  }
}

TEST_F(Components, CyclingCorrectionScalesFlowsAndEnergiesButNotStates) {
  s.Out().SeoVFan1 = 10000;
  s.Out().SeoQTotCoolCoil = 200000;
  s.Out().SeoTCoolOut = 55;
  engine->Curr().Item(1).VZone = 800;
  s.CyclingCorr(0.5f);
  EXPECT_EQ(engine->SeoVFan1(), 5000);
  EXPECT_EQ(engine->SeoQTotCoolCoil(), 100000);
  EXPECT_EQ(engine->SeoTCoolOut(), 55);
  EXPECT_EQ(engine->Curr().Item(1).VZone, 400);
  s.CyclingCorr(1.0f);
  EXPECT_EQ(engine->SeoVFan1(), 5000);
}

}  // namespace
}  // namespace Simrel

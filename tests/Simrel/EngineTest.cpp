// The engine as its caller sees it: set-up, zone collections, fan records,
// starting and carried-over state, outputs, copies.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "EngineAccess.h"
#include "SystemFixture.h"
#include "psychro/MoistAir.h"
#include "support/ErrorLog.h"

namespace Simrel {
namespace {

using zelkor::test::ErrorLog;

// Fault mended: an altitude above 15,001 ft or below -1,000 ft (three
// listed stations, the Dead Sea's shore) was refused with an empty error,
// which the calculation showed as an empty box. The engine takes every
// elevation of the site table, and refuses another naming it and the range.
TEST(SimEngineSetup, SeaLevelGivesTheStandardAirFactorsAndAltitudesOutsideTheSiteTableAreRefusedByName) {
  CSimEngine engine;
  ErrorLog log(engine.OnError);
  engine.Setup(0);
  EXPECT_NEAR(engine.BaroPress(), 14.696f, 1e-3f);
  EXPECT_NEAR(engine.RhoCpK(), 1.08f, 1e-5f);
  EXPECT_NEAR(engine.RhoHfgK(), 4746.6f, 0.01f);
  EXPECT_TRUE(log.empty());

  for (const auto& [refused, named] : {std::pair{-5001.0f, "-5001 ft"}, std::pair{36090.0f, "36090 ft"},
                                       std::pair{std::numeric_limits<float>::quiet_NaN(), "nan ft"}}) {
    engine.Setup(refused);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.last().error.Number, vb::vbObjectError + psychro::code::AltitudeOutOfRange);
    EXPECT_EQ(log.last().procedure, "Setup()");
    EXPECT_EQ(log.last().cls, "CSimEngine");
    const std::string& said = log.last().error.Description;
    EXPECT_NE(said.find(named), std::string::npos) << said;
    EXPECT_NE(said.find("-5000 to 36089 ft"), std::string::npos) << said;
    EXPECT_NEAR(engine.RhoCpK(), 1.08f, 1e-5f) << "a refused altitude keeps the factors";
  }
  log.entries.clear();
  engine.Setup(5000);  // about 12.23 psia
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(engine.BaroPress(), 12.23f, 0.01f);
  EXPECT_NEAR(engine.RhoCpK(), 1.08f * engine.BaroPress() / 14.696f, 1e-5f);
}

// Fault mended: above about 6,545 ft (11.537 psia, where water boils at
// 200 °F) every set-up failed with "Vapor pressure is not below the
// barometric pressure": it filled its saturation table up to 200 °F, past
// the boiling point. Every elevation of the site table sets up; saturated
// air is the moist-air relations' below the boiling point, and holds the
// last whole degree's above it, where air takes up any water as vapour.
TEST(SimEngineSetup, EveryElevationOfTheSiteTableSetsUpWithSaturationUpToItsBoilingPoint) {
  for (float elevation : {-5000.0f, -1280.0f, 0.0f, 6535.0f, 6558.0f, 13323.0f, 15423.0f, 20000.0f, 36089.0f}) {
    SCOPED_TRACE(elevation);
    CSimEngine engine;
    ErrorLog log(engine.OnError);
    engine.Setup(elevation);
    EXPECT_TRUE(log.empty()) << log.last().error.Description;
    const double pressure = psychro::PressureFromAltitude(elevation);
    EXPECT_NEAR(engine.BaroPress(), pressure, 1e-5 * pressure);
    SimEngineAccess access{engine};
    for (float t : {-60.0f, 0.0f, 70.0f, 120.0f})
      EXPECT_FLOAT_EQ(access.SatHumidityRatio(t),
                      static_cast<float>(psychro::HumidityRatio(engine.BaroPress(), psychro::SaturationPressure(t))));
    // Water boils at the pressure's dew point: saturation rises up to the
    // last whole degree below it and holds there.
    const double boiling = psychro::DewPoint(engine.BaroPress());
    const float top = std::floor(static_cast<float>(boiling));
    const float atTop = access.SatHumidityRatio(top - 1);
    EXPECT_GT(atTop, access.SatHumidityRatio(top - 2));
    for (float hotter :
         {static_cast<float>(boiling), static_cast<float>(boiling) + 1, static_cast<float>(boiling) + 50}) {
      const float w = access.SatHumidityRatio(hotter);
      EXPECT_TRUE(std::isfinite(w));
      EXPECT_GE(w, atTop) << hotter;
    }
    EXPECT_TRUE(log.empty()) << log.last().error.Description;
  }
}

TEST(SimEngineCollections, PositionsKeysAndRemovalBehaveAsAnOrderedList) {
  CSimEngine engine;
  ErrorLog log(engine.OnError);
  auto first = engine.Sei().Add();
  auto second = engine.Sei().Add("");
  ASSERT_TRUE(first && second);
  first->TOccCool = 75;
  second->TOccCool = 76;
  EXPECT_EQ(engine.Sei().Count(), 2);
  EXPECT_EQ(engine.Sei().Item(2).TOccCool, 76);

  ASSERT_TRUE(engine.Curr().Add("north"));
  EXPECT_EQ(engine.Curr().Add("north"), nullptr) << "a key already present is refused";
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.last().cls, "CCzsCollection");
  EXPECT_EQ(log.last().procedure, "Add()");
  EXPECT_EQ(engine.Curr().Count(), 1);

  for (int bad : {0, 3}) EXPECT_THROW(engine.Sei().Item(bad), vb::Error);
  EXPECT_THROW(engine.Prev().Item(1), vb::Error);
  engine.Sei().Remove(1);
  EXPECT_EQ(engine.Sei().Item(1).TOccCool, 76);
  EXPECT_EQ(first->TOccCool, 75) << "a record held by the caller outlives its removal";
}

TEST(SimEngineFans, RecordsAreSharedAndTheCurveHasElevenPoints) {
  CSimEngine engine;
  auto fan = engine.ASSupplyFan();
  fan->Value = 7;
  EXPECT_EQ(engine.ASSupplyFan()->Value, 7) << "the getter returns the engine's own record";
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(fan->KWValue(n), 0);
  EXPECT_EQ(fan->KWValue(11), 1.0f);
  for (int bad : {0, 12}) {
    try {
      (void)fan->KWValue(bad);
      ADD_FAILURE() << bad;
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::SubscriptOutOfRange);
    }
  }
  auto other = std::make_shared<CFanSimulation>();
  engine.SetASSupplyFan(other);
  EXPECT_EQ(engine.ASSupplyFan(), other);
}

TEST(SimEngineStartingState, CoolingDayHeatingDesignAndHourToHourCarry) {
  auto engine = MakeEngine(2);
  SimEngineAccess access{*engine};
  engine->Sei().Item(1).TOccCool = 75;
  engine->Sei().Item(2).TOccCool = 74;
  engine->Sei().Item(2).TOccHeat = 70;
  engine->SetInitialConditions();
  EXPECT_EQ(engine->Prev().Item(2).TZone2HrsAgo, 74);
  EXPECT_EQ(engine->Prev().Item(2).TZoneLastHr, 74);
  EXPECT_EQ(engine->InitTPlenum(), 75);
  EXPECT_EQ(engine->InitTNeutral(), 75);

  engine->Curr().Item(1).TZone = 76;
  engine->Curr().Item(1).ER = 5000;
  engine->Curr().Item(1).Qz = 4000;
  access.Out().SeoTPlen = 80;
  access.Out().SeoWReturn = 0.0095f;
  engine->ResetInitialConditions();
  const CPreviousZoneState& prev = engine->Prev().Item(1);
  EXPECT_EQ(prev.TZone2HrsAgo, 75);
  EXPECT_EQ(prev.TZoneLastHr, 76);
  EXPECT_EQ(prev.ERPrev, 5000);
  EXPECT_EQ(prev.QzPrev, 4000);
  EXPECT_EQ(engine->InitTPlenum(), 80);
  EXPECT_EQ(engine->InitTNeutral(), 76);

  engine->Curr().Item(2).Qz = -9000;
  engine->SetInitialConditionsHtg();
  EXPECT_EQ(engine->Prev().Item(2).TZoneLastHr, 70);
  EXPECT_EQ(engine->Prev().Item(2).ERPrev, -9000) << "the extraction rate starts at the zone load";
  EXPECT_EQ(engine->InitTPlenum(), 80) << "the heating design keeps the carried starting values";
}

TEST(SimEngineStartingState, AMissingZoneRecordStopsAtThatZoneAndIsReported) {
  auto engine = MakeEngine(1);
  ErrorLog log(engine->OnError);
  engine->Sei().Item(1).TOccCool = 75;
  engine->SetInitTNeutral(60);
  engine->SetASNumZones(2);
  engine->SetInitialConditions();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.last().procedure, "SetInitialConditions()");
  EXPECT_EQ(engine->Prev().Item(1).TZoneLastHr, 75) << "zones before the missing one have their history";
  EXPECT_EQ(engine->InitTNeutral(), 60) << "the starting values are not written";
}

TEST(SimEngineOutputs, ZeroSeoClearsStatePointsAndKeepsCO2) {
  auto engine = MakeEngine(1);
  SimEngineAccess access{*engine};
  access.Out().SeoTCoolIn = 55;
  access.Out().SeoVLeakage = 10;
  access.Out().SeoZoneCO2 = 800;
  access.ZeroSeo();
  EXPECT_EQ(engine->SeoTCoolIn(), 0);
  EXPECT_EQ(engine->SeoVLeakage(), 0);
  EXPECT_EQ(engine->SeoZoneCO2(), 800);
}

// A copy taken between hours goes on exactly as the engine itself does, from
// its history, starting values and working fields; its fans and zone records
// are its own, and it has no handler of the original's.
TEST(SimEngineClone, GoesOnAsTheOriginalWithRecordsOfItsOwn) {
  SmallSystem system(8, 3, 5);  // VAV with fan-powered boxes: the plenum carries from hour to hour
  ErrorLog log(system.engine->OnError);
  ASSERT_TRUE(system.RunHour(true, 3));
  system.engine->ResetInitialConditions();
  std::unique_ptr<CSimEngine> copy = system.engine->Clone();
  EXPECT_FALSE(copy->OnError.HasHandlers());

  ASSERT_TRUE(system.RunHour(true));
  std::swap(system.engine, copy);
  ASSERT_TRUE(system.RunHour(true));
  const CSimEngine& original = *copy;
  const CSimEngine& clone = *system.engine;
#define SIMREL_SAME(name) EXPECT_EQ(clone.name(), original.name()) << #name;
  SIMREL_STATE_OUTPUTS(SIMREL_SAME)
  SIMREL_CO2_OUTPUTS(SIMREL_SAME)
#undef SIMREL_SAME
  EXPECT_GT(original.SeoQTotCoolCoil(), 0);
  for (int k = 1; k <= kPassLoops; ++k) {
    EXPECT_EQ(clone.Unsettled().RanOut(PassLoop(k)), original.Unsettled().RanOut(PassLoop(k))) << k;
    EXPECT_EQ(clone.Unsettled().Miss(PassLoop(k)).miss, original.Unsettled().Miss(PassLoop(k)).miss) << k;
  }
  for (int z = 1; z <= 3; ++z) {
    const CCurrentZoneState &a = copy->Curr().Item(z), &b = system.engine->Curr().Item(z);
    EXPECT_EQ(b.TZone, a.TZone) << z;
    EXPECT_EQ(b.ER, a.ER) << z;
    EXPECT_EQ(b.VZone, a.VZone) << z;
    EXPECT_EQ(b.VPrimary, a.VPrimary) << z;
    EXPECT_EQ(b.ZoneRH, a.ZoneRH) << z;
    EXPECT_EQ(b.CO2Level, a.CO2Level) << z;
    EXPECT_EQ(b.OpMode, a.OpMode) << z;
  }

  system.engine->ASSupplyFan()->Value = 9;
  system.engine->Sei().Item(1).TOccCool = 60;
  system.engine->Prev().Item(1).TZoneLastHr = 60;
  EXPECT_EQ(copy->ASSupplyFan()->Value, 3.0f);
  EXPECT_EQ(copy->Sei().Item(1).TOccCool, 75);
  EXPECT_NE(copy->Prev().Item(1).TZoneLastHr, 60);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Simrel

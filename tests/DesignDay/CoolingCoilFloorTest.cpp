// A cooling supply temperature the coil's bypass factor puts out of reach:
// the office floor's VAV system at 45 °F supply air and a bypass factor of
// 0.5 asks its coil for an apparatus dew point below freezing. The coil holds
// its 35 °F floor, its air leaves at ADP + BF x (entering - ADP), and the
// engineer is told.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "airside/AirSide.h"

namespace VTMDesignLoadObj11::test {
namespace {

TEST(CoolingCoilFloor, HoldsTheCoilAtItsFloorAndSaysSo) {
  OfficeFloor floor;
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& system) {
    system.GetCoolSys().SetSupAirVal(45);
    system.GetCoolSys().SetCoilBypass(0.5f);
  });
  OfficeFloor::Calculation run = floor.Calculate(TransferFunctionMethod);
  for (const auto& e : run.errors->entries) ADD_FAILURE() << e.procedure << ": " << e.error.Description;
  ASSERT_TRUE(run.succeeded);

  CCSSAir& peak = run.facade->SSAir();
  EXPECT_NEAR(peak.CoolCoilADP(), airside::ApparatusDewPointFloor, 0.01);
  const double leaving = 35 + 0.5 * (peak.CoolCoilDBIn() - 35);
  EXPECT_NEAR(peak.CoolCoilDBOut(), leaving, 0.01) << "entering " << peak.CoolCoilDBIn();
  EXPECT_GT(peak.CoolCoilDBOut(), 45) << "the coil cannot reach the supply temperature";

  const std::vector<DesignWarning> warned = run.WarningsOf(WarnCoolingCoilAtFloor);
  ASSERT_EQ(warned.size(), 1u) << "one warning a run, of its worst month";
  const std::vector<WarningFact>& facts = warned[0].facts;
  ASSERT_EQ(facts.size(), 6u);
  EXPECT_GE(facts[0].value, 1);  // the month
  EXPECT_DOUBLE_EQ(facts[2].value, 0.5);
  // The coil's set point (the supply temperature less any fan heat after the
  // coil), the dew point it asks for, below the floor, and the warmer air left.
  EXPECT_LE(facts[1].value, 45.0);
  EXPECT_LT(facts[3].value, airside::ApparatusDewPointFloor);
  EXPECT_DOUBLE_EQ(facts[4].value, airside::ApparatusDewPointFloor);
  EXPECT_GT(facts[5].value, facts[1].value);
}

// A precool coil in the outdoor air at a 50 °F set point and a bypass factor
// of 0.3 asks, on the summer design days, for an apparatus dew point below
// the floor: it is held at 35 °F like the main coil, its air leaves at ADP +
// BF x (entering - ADP), and the engineer is told of the precool coil.
TEST(CoolingCoilFloor, HoldsThePrecoolCoilAtTheSameFloorAndSaysSo) {
  OfficeFloor floor;
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& system) {
    VTMSystemObj10::CCCoilData& precool = system.GetPrecoolCoil();
    precool.SetUsed(true);
    precool.SetDownStream(false);
    precool.SetSetpoint(50);
    precool.SetCoilBypass(0.3f);
  });
  OfficeFloor::Calculation run = floor.Calculate(RadiantTimeSeriesMethod);
  for (const auto& e : run.errors->entries) ADD_FAILURE() << e.procedure << ": " << e.error.Description;
  ASSERT_TRUE(run.succeeded);

  const std::vector<DesignWarning> warned = run.WarningsOf(WarnPrecoolCoilAtFloor);
  ASSERT_EQ(warned.size(), 1u);
  const std::vector<WarningFact>& facts = warned[0].facts;
  ASSERT_EQ(facts.size(), 6u);
  EXPECT_DOUBLE_EQ(facts[1].value, 50);
  EXPECT_NEAR(facts[2].value, 0.3, 1e-6);
  EXPECT_LT(facts[3].value, airside::ApparatusDewPointFloor);
  EXPECT_GT(facts[5].value, 50);
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h) {
      const SysPsychroRec s = run.facade->SPAir().SPAirClg(m, h)->GetStruct();
      if (!(s.PrecoolSens > 0)) continue;
      const double entering = s.VentRec.DB;  // the outdoor air past the heat reclaim
      EXPECT_NEAR(s.Precool.DB, std::max(50.0, 35 + 0.3 * (entering - 35)), 0.01) << m << "/" << h;
    }
}

// The zones are given the air the coil delivers, held at its floor or not,
// in single-duct, multizone and dual-duct systems alike: at the coil's peak
// hour the system's loads add up to its coils' (the
// first law over the air handler), and the air reaching the zones carries
// what they store: 1.08 x CFM x (zone - supply) at the run's air factor,
// less the terminals' and the zones' heat. Zones the warmer air does not
// hold are named.
TEST(CoolingCoilFloor, TheZonesTakeTheAirTheCoilDeliversAndTheLoadsAddUpToIt) {
  using VTMSystemObj10::SupplyTerminal_Types;
  using VTMSystemObj10::System_Types;
  struct Case {
    float supply, bypass;
    System_Types type;
    SupplyTerminal_Types terminal;
  } cases[] = {{45, 0.5f, System_Types::VAV, SupplyTerminal_Types::VAVBoxWithRH},
               {55, 0.05f, System_Types::VAV, SupplyTerminal_Types::VAVBoxWithRH},
               {45, 0.5f, System_Types::TwoDeckMultizone, SupplyTerminal_Types::DiffuserWithRH},
               {45, 0.5f, System_Types::TwoFanDualDuctVAV, SupplyTerminal_Types::VAVMixingBox}};
  for (const Case& c : cases) {
    const bool singleDuct = c.type == System_Types::VAV;
    OfficeFloor floor;
    floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
      system.GetCoolSys().SetSupAirVal(c.supply);
      system.GetCoolSys().SetCoilBypass(c.bypass);
      system.GetAirSystem().SetSystemType(c.type);
      system.GetSupplyFan2().SetUsed(c.type == System_Types::TwoFanDualDuctVAV);
      for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) system.GetZoneData(z)->SetTermType(c.terminal);
    });
    for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
      SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", " << c.supply << " °F, bypass "
                                      << c.bypass << ", method " << method);
      OfficeFloor::Calculation run = floor.Calculate(method);
      ASSERT_TRUE(run.succeeded);
      CDesignLoad& r = *run.facade;
      const int16_t m = r.SSAir().CoolCoilMonth(), h = r.SSAir().CoolCoilHour();
      ASSERT_GE(m, 1);
      const SystemLoadsRec loads = r.DLAir().SystemClgLoads(m, h)->GetStruct();
      const double coils = double{loads.TotCondSens} + loads.TotCondLat;
      EXPECT_NEAR(double{loads.TotSystemSens} + loads.TotSystemLat, coils, 0.005 * coils);
      if (!singleDuct) continue;  // the zones' air mixes decks the records do not split
      const SysPsychroRec air = r.SPAir().SPAirClg(m, h)->GetStruct();
      const double carried = r.Weather().RhoCpK() * air.ColdDuct.CFM * (air.Zone.DB - air.ColdDuct.DB) +
                             loads.TermHtSens + loads.SpaceHtSens;
      EXPECT_NEAR(air.ZoneSens, carried, 0.01 * air.ZoneSens)
          << air.ColdDuct.CFM << " CFM from " << air.ColdDuct.DB << " to " << air.Zone.DB << " °F";
      // Boxes sized for 45 °F air cannot hold their zones with the coil's
      // warmer air: the zones it leaves above their cooling range are named.
      if (c.supply < 50) {
        EXPECT_FALSE(run.WarningsOf(WarnZoneAboveCooling).empty());
      }
    }
  }
}

// A cooling coil is asked for air only by a zone that calls for cooling. The
// office floor's 55 °F supply at a bypass factor of 0.05 asks for an
// apparatus dew point far above the coil's floor, so no coil of these
// systems, which set their coil from their zones' demand, ever runs at it:
// not the coil of a zone unit whose zone calls for heat its heating (on or
// off) may not give, nor a VVT coil that carries no air because no zone
// cools. Each supply air control, heating on and off, every design month and
// the heating design, both methods.
using CoilCase = std::tuple<std::size_t, bool, int, int16_t>;  // kind, heated, supply air control, method

std::vector<std::size_t> CoilSetPointKinds() {
  using S = VTMSystemObj10::System_Types;
  return KindsWhere([](const Kind& kind) {
    return (kind.type == S::SingleZoneCAV || kind.type == S::VVT || ZoneUnits(kind.type)) && kind.fanShare == 1;
  });
}

class CoolingCoilSetPoint : public FloorTest<CoilCase> {};

TEST_P(CoolingCoilSetPoint, ComesFromAZoneThatCallsForCooling) {
  const auto [k, heated, control, method] = GetParam();
  Kind kind = Kinds()[CoilSetPointKinds()[k]];
  kind.centralHeat = heated;
  kind.supplyControl = static_cast<VTMSystemObj10::SupplyAirTemp_Types>(control);
  Prepare(*floor, kind, method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  for (const DesignWarning& w : run.WarningsOf(WarnCoolingCoilAtFloor)) ADD_FAILURE() << w.warning.Description;
}

std::string CoilCaseName(const testing::TestParamInfo<CoilCase>& info) {
  const auto [k, heated, control, method] = info.param;
  return KindName(Kinds()[CoilSetPointKinds()[k]]) + (heated ? "Heated" : "Unheated") + "Control" +
         std::to_string(control) + MethodName(method);
}

INSTANTIATE_TEST_SUITE_P(DesignDay, CoolingCoilSetPoint,
                         testing::Combine(testing::Range<std::size_t>(0, CoilSetPointKinds().size()),
                                          testing::Bool(), testing::Range(0, 5),
                                          testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod)),
                         CoilCaseName);

}  // namespace
}  // namespace VTMDesignLoadObj11::test

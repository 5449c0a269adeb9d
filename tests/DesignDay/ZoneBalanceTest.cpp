// Every stored hour adds up: on the office floor, for each system type with
// terminals and heating that suit it, by both methods, in every design month
// and at the heating design, the heat each zone's stored extraction says its
// air and terminal devices removed is what they deliver (ZoneBalance.h)
// within 1 % of the zone's peak, and so it is again for the central systems
// whose supply fans are kept smaller than the most air they carried. A
// zone-unit calculation leaves no design day unsettled or going round a
// cycle.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/FanSizing.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::HeatCoolSource_Types;
using VTMSystemObj10::SupplyTerminal_Types;
using VTMSystemObj10::System_Types;

// A system type with the terminals and the heating that suit it.
struct Kind {
  System_Types type;
  SupplyTerminal_Types terminal;
  bool reheat;       // the terminals' reheat coils
  bool centralHeat;  // the system's heating (a zone unit's own)
  HeatCoolSource_Types heatSource;
  HeatCoolSource_Types coolSource;
  bool unitControls;  // a zone unit's: coils staged from its no-demand temperatures, fan cycled with the thermostat
  float weight = 70;  // lb/ft² of floor
  // Below 1: calculated as sized, then again with the supply fans kept at
  // this share of the most air each carried in any stored hour.
  float fan = 1;
};

using H = HeatCoolSource_Types;
using S = System_Types;
using T = SupplyTerminal_Types;
// The system types the test covers, each with what suits it.
const std::vector<Kind> kKinds{
    {S::SingleZoneCAV, T::Diffuser, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, 0.8f},
    {S::CAVWithTerminalReheat, T::DiffuserWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, 0.8f},
    {S::VAV, T::VAVBoxWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, 0.8f},
    // Multizone and dual-duct systems with their hot decks heated: a zone
    // that needs less cooling than the bypass deck gives mixes in hot air
    // (three decks, on a heavy floor). Their fans at a limit give every zone
    // its cut air, each fan of the two-fan dual duct against its own size.
    {S::TwoDeckMultizone, T::Diffuser, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, 0.8f},
    {S::ThreeDeckMultizone, T::Diffuser, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 160, 0.8f},
    {S::DualDuctCAV, T::DiffuserWithRH, true, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, 0.8f},
    {S::OneFanDualDuctVAV, T::VAVMixingBox, true, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, 0.8f},
    {S::TwoFanDualDuctVAV, T::VAVMixingBox, true, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, 0.8f},
    {S::PackagedDXFanCoil, T::FanCoil, false, true, H::ST_AIRSOURCE_HEAT_PUMP, H::ST_AIR_COOLED_DX, true},
    {S::SplitDXFanCoil, T::FanCoil, false, true, H::ST_AIRSOURCE_HEAT_PUMP, H::ST_AIR_COOLED_DX, true},
    {S::WaterSourceHeatPump, T::FanCoil, false, true, H::ST_WATERSOURCE_HEAT_PUMP, H::ST_WATER_COOLED_DX, true},
    {S::TwoPipeFanCoil, T::FanCoil, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, true},
    {S::FourPipeFanCoil, T::FanCoil, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, true},
    // Fan coils whose fans run on through the occupied hours, on a heavy
    // floor: their supply temperature follows the thermostat over its
    // throttling range, several degrees for each degree of the zone.
    {S::FourPipeFanCoil, T::FanCoil, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 130},
    // The types older projects bring: tempering ventilation with several
    // zones, convective units, multizone and dual duct without central
    // heating (VAV and VVT boxes with the reheat flag), induction without
    // terminal heat.
    {S::TemperingVentilation, T::Diffuser, false, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::ConvectiveCoolingHeating, T::FanCoil, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::TwoDeckMultizone, T::Diffuser, false, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::ThreeDeckMultizone, T::Diffuser, false, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::DualDuctCAV, T::DiffuserWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    // The one-fan dual-duct VAV system's supply fan is at its limit at the
    // heating design: its mixing boxes get less air than they ask for.
    {S::OneFanDualDuctVAV, T::VAVMixingBox, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::TwoFanDualDuctVAV, T::VAVMixingBox, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::VVT, T::SupplyTermVVT, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::FourPipeInduction, T::InductionTerminal, false, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
};

bool ZoneUnits(System_Types type) { return type >= S::PackagedDXFanCoil && type <= S::FourPipeFanCoil; }
bool Decks(System_Types type) {
  return (type >= S::TwoDeckMultizone && type <= S::DualDuctCAV) || type == S::OneFanDualDuctVAV ||
         type == S::TwoFanDualDuctVAV;
}

void Make(VTMSystemObj10::CAirSystem& system, const Kind& kind) {
  using VTMSystemObj10::SupplyAirTemp_Types;
  system.GetAirSystem().SetSystemType(kind.type);
  system.GetSupplyFan2().SetUsed(kind.type == S::TwoFanDualDuctVAV);
  system.GetCoolSys().SetSource(kind.coolSource);
  system.GetHeatSys().SetUsed(kind.centralHeat);
  system.GetHeatSys().SetSource(kind.heatSource);
  if (ZoneUnits(kind.type)) {
    // A unit supplies 55 °F air at full cooling and 95 °F at full heating,
    // from 75 and 70 °F at its set points.
    system.GetCoolSys().SetResetTemp(75);
    system.GetHeatSys().SetSupAirVal(95);
    system.GetHeatSys().SetResetTemp(70);
  }
  const auto control = kind.unitControls ? SupplyAirTemp_Types::CycledOrStagedCoilFanOn
                                         : SupplyAirTemp_Types::ConstantTempFanOn;
  system.GetCoolSys().SetSupAirReset(control);
  system.GetHeatSys().SetSupAirReset(control);
  system.GetCoolSys().SetFanCycled(kind.unitControls);
  system.GetHeatSys().SetFanCycled(kind.unitControls);
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
    system.GetZoneData(z)->SetTermType(kind.terminal);
    system.GetZoneData(z)->SetReheatCoil(kind.reheat);
  }
}

class ZoneBalanceTest : public ::testing::TestWithParam<std::tuple<std::size_t, int16_t>> {
 protected:
  static void SetUpTestSuite() { floor = new OfficeFloor; }
  static void TearDownTestSuite() { delete floor; }
  static OfficeFloor* floor;
};
OfficeFloor* ZoneBalanceTest::floor = nullptr;

TEST_P(ZoneBalanceTest, EveryStoredHourIsWhatTheZonesAirAndDevicesDeliver) {
  const auto [k, method] = GetParam();
  const Kind& kind = kKinds[k];
  for (std::size_t space = 0; space < floor->spaces.size(); ++space)
    floor->EditSpace(space, [&](VTMSpaceObj10::CSpace& s) { s.SetBuildingWeight(kind.weight); });
  floor->EditAirSystem([&](VTMSystemObj10::CAirSystem& system) { Make(system, kind); });
  OfficeFloor::Calculation run = floor->Calculate(method);
  for (const auto& e : run.errors->entries) ADD_FAILURE() << e.cls << " " << e.procedure << ": " << e.error.Description;
  ASSERT_TRUE(run.succeeded);
  ZoneBalance balance(*run.facade, *run.system);
  EXPECT_NEAR(balance.RhoCpK(), 1.08, 0.05) << "the run's air density factor";
  balance.ExpectEveryHourBalanced();
  if (ZoneUnits(kind.type))
    for (int32_t unsettled : {WarnMonthUnsettled, WarnHeatingUnsettled, WarnMonthCycles, WarnHeatingCycles})
      for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
  if (kind.fan < 1) {
    SCOPED_TRACE(testing::Message() << "supply fans at " << kind.fan << " of the most air they carried");
    const bool twoFans = kind.type == S::TwoFanDualDuctVAV;
    const float fan = kind.fan * MostSupplyFanAir(run, false, true);
    const float fan2 = kind.fan * MostSupplyFanAir(run, true, true);
    KeepTheSizingWithAFanOf(*floor, run, fan, twoFans ? std::optional<float>(fan2) : std::nullopt);
    OfficeFloor::Calculation cut = floor->Calculate(method);
    LetTheProgramSize(*floor);
    for (const auto& e : cut.errors->entries) ADD_FAILURE() << e.cls << " " << e.procedure << ": " << e.error.Description;
    ASSERT_TRUE(cut.succeeded);
    // Each fan carries at most its size, and the first one reaches it.
    const float mostAir = MostSupplyFanAir(cut, false, true);
    EXPECT_NEAR(mostAir, fan, 0.002 * fan) << "the fan never reached its limit, or passed it";
    if (twoFans) EXPECT_LE(MostSupplyFanAir(cut, true, true), fan2 * 1.002f);
    ZoneBalance(*cut.facade, *cut.system).ExpectEveryHourBalanced();
  }
}

std::string Name(const testing::TestParamInfo<std::tuple<std::size_t, int16_t>>& info) {
  const Kind& kind = kKinds[std::get<0>(info.param)];
  return "Type" + std::to_string(static_cast<int>(kind.type)) + (kind.unitControls ? "Cycled" : "") +
         (kind.centralHeat && Decks(kind.type) ? "Heated" : "") +
         (kind.weight != 70 ? "Weight" + std::to_string(static_cast<int>(kind.weight)) : "") +
         (kind.fan < 1 ? "Fan" + std::to_string(static_cast<int>(kind.fan * 100 + 0.5f)) : "") +
         (std::get<1>(info.param) == TransferFunctionMethod ? "TransferFunction" : "RadiantTimeSeries");
}

INSTANTIATE_TEST_SUITE_P(DesignDay, ZoneBalanceTest,
                         testing::Combine(testing::Range<std::size_t>(0, kKinds.size()),
                                          testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod)),
                         Name);

}  // namespace
}  // namespace VTMDesignLoadObj11::test

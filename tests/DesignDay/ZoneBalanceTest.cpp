// Every stored hour adds up: on the office floor, for each system type with
// terminals and heating that suit it, by both methods, in every design month
// and at the heating design, the heat each zone's stored extraction says its
// air and terminal devices removed is what they deliver (ZoneBalance.h)
// within 1 % of the zone's peak. A zone-unit calculation leaves no design
// day unsettled or going round a cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/UndersizedFan.h"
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
  VTMSystemObj10::SupplementalHeatUnit_Types heater = VTMSystemObj10::SupplementalHeatUnit_Types::NotUsed;
  float fanShare = 1;  // the supply fan kept at this share of the most air it carried as sized
};

using H = HeatCoolSource_Types;
using S = System_Types;
using T = SupplyTerminal_Types;
using U = VTMSystemObj10::SupplementalHeatUnit_Types;
// The system types the test covers, each with what suits it.
const std::vector<Kind> kKinds{
    {S::SingleZoneCAV, T::Diffuser, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::CAVWithTerminalReheat, T::DiffuserWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::VAV, T::VAVBoxWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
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
    // Fan-powered boxes with a 0.5 in., 50 % fan, as sized and with the
    // supply fan at 80 % of the most air it carried.
    {S::VAV, T::SeriesFPMBXWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::VAV, T::ParallelFPMBXWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 160},
    {S::VAV, T::SeriesFPMBXWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 120, U::NotUsed, 0.8f},
    {S::VAV, T::ParallelFPMBXWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::NotUsed, 0.8f},
    // VVT heated by room-thermostat heaters alone, by its decks, and by its
    // decks with the supply fan at 80 %.
    {S::VVT, T::SupplyTermVVT, false, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::BaseboardRoomTstat},
    {S::VVT, T::SupplyTermVVT, false, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 160, U::FanCoilRoomTstat},
    {S::VVT, T::SupplyTermVVT, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false},
    {S::VVT, T::SupplyTermVVT, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 120, U::NotUsed, 0.8f},
};

bool ZoneUnits(System_Types type) { return type >= S::PackagedDXFanCoil && type <= S::FourPipeFanCoil; }
bool FanPowered(SupplyTerminal_Types t) { return t == T::SeriesFPMBXWithRH || t == T::ParallelFPMBXWithRH; }

void Make(VTMSystemObj10::CAirSystem& system, const Kind& kind) {
  using VTMSystemObj10::SupplyAirTemp_Types;
  system.GetAirSizing().SetSource(VTMSystemObj10::SizingSource_Types::ProgramCalculated);  // sized anew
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
  using Fan = VTMSystemObj10::FanPerfUnits_Types;
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
    VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(z);
    zone.SetTermType(kind.terminal);
    zone.SetReheatCoil(kind.reheat);
    if (FanPowered(kind.terminal)) {
      zone.SetTermFanSpec(Fan::TotalStaticPressure);
      zone.SetTermFanVal(0.5f);
      zone.SetTermFanEff(0.5f);
    }
    zone.SetHeatUnitType(kind.heater);
    if (kind.heater == U::FanCoilRoomTstat) {
      zone.SetHeatUnitSupTemp(105);
      zone.SetHeatUnitFanSpec(Fan::TotalStaticPressure);
      zone.SetHeatUnitFanVal(0.5f);
      zone.SetHeatUnitFanEff(0.5f);
    }
  }
}

// What the stored hours of a run show: hours the supply fan ran at its
// limit, the most heat a box fan and a room heater gave a zone.
struct Seen {
  int hoursAtFanLimit = 0;
  double boxFanHeat = 0, roomHeat = 0;
};
Seen Look(OfficeFloor::Calculation& run) {
  Seen seen;
  CDesignLoad& r = *run.facade;
  const float fanCFM = run.system->GetAirSizing().SupplyFan1CFM();
  const auto look = [&](const SysPsychroRec& air, const CCHourlyZone& hour, const ZoneTerminalHourRec& used) {
    seen.boxFanHeat = std::max(seen.boxFanHeat, double{used.BoxFanKW} * ZoneBalance::kBtuPerKW);
    seen.roomHeat = std::max(seen.roomHeat, double{hour.ZoneHeat()});
    return air.SupplyFan.CFM >= 0.999f * fanCFM;
  };
  for (int16_t z = 1; z <= run.system->GetAirSystem().NumZones(); ++z) {
    if (look(r.SPAir().SPAirHtg().GetStruct(), r.HLZone(z)->HLZoneHtg(), r.HLZone(z)->TerminalHtg().GetStruct()) &&
        z == 1)
      ++seen.hoursAtFanLimit;
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h)
        if (look(r.SPAir().SPAirClg(m, h)->GetStruct(), *r.HLZone(z)->HLZoneClg(m, h),
                 r.HLZone(z)->TerminalClg(m, h)->GetStruct()) &&
            z == 1)
          ++seen.hoursAtFanLimit;
  }
  return seen;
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
  if (kind.fanShare < 1) UndersizeTheFan(*floor, method, kind.fanShare);
  OfficeFloor::Calculation run = floor->Calculate(method);
  for (const auto& e : run.errors->entries) ADD_FAILURE() << e.cls << " " << e.procedure << ": " << e.error.Description;
  ASSERT_TRUE(run.succeeded);
  ZoneBalance balance(*run.facade, *run.system);
  EXPECT_NEAR(balance.RhoCpK(), 1.08, 0.05) << "the run's air density factor";
  balance.ExpectEveryHourBalanced();
  if (FanPowered(kind.terminal) || kind.type == S::VVT) balance.ExpectSupplyAirIsItsParts();
  // The settings show what they are there for.
  const Seen seen = Look(run);
  if (kind.fanShare < 1) EXPECT_GT(seen.hoursAtFanLimit, 0) << "no case: the fan never reached its limit";
  if (FanPowered(kind.terminal)) EXPECT_GT(seen.boxFanHeat, 0) << "no case: no box fan ran";
  if (kind.heater != U::NotUsed) EXPECT_GT(seen.roomHeat, 0) << "no case: no room heater ran";
  if (ZoneUnits(kind.type))
    for (int32_t unsettled : {WarnMonthUnsettled, WarnHeatingUnsettled, WarnMonthCycles, WarnHeatingCycles})
      for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
}

std::string Name(const testing::TestParamInfo<std::tuple<std::size_t, int16_t>>& info) {
  const Kind& kind = kKinds[std::get<0>(info.param)];
  return "Type" + std::to_string(static_cast<int>(kind.type)) + (kind.unitControls ? "Cycled" : "") +
         (FanPowered(kind.terminal) ? "Terminal" + std::to_string(static_cast<int>(kind.terminal)) : "") +
         (kind.heater != U::NotUsed ? "Heater" + std::to_string(static_cast<int>(kind.heater)) : "") +
         (kind.type == S::VVT && kind.centralHeat ? "HeatedDecks" : "") +
         (kind.fanShare < 1 ? "Fan" + std::to_string(static_cast<int>(kind.fanShare * 100 + 0.5f)) : "") +
         (kind.weight != 70 ? "Weight" + std::to_string(static_cast<int>(kind.weight)) : "") +
         (std::get<1>(info.param) == TransferFunctionMethod ? "TransferFunction" : "RadiantTimeSeries");
}

INSTANTIATE_TEST_SUITE_P(DesignDay, ZoneBalanceTest,
                         testing::Combine(testing::Range<std::size_t>(0, kKinds.size()),
                                          testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod)),
                         Name);

}  // namespace
}  // namespace VTMDesignLoadObj11::test

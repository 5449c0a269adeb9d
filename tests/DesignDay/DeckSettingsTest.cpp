// Dual-duct VAV (one fan and two) and VVT systems under the settings their
// air system records offer beyond their type: preheat off with the decks
// unheated, outdoor air from none to all of the supply, the return through
// the ceiling plenum or ducted (night cycles with and without it), fan hours,
// a reclaim device. On the office floor by both methods, in every design month and at
// the heating design: every zone-hour is what its air and devices deliver
// (ZoneBalance.h: no heat removed by air that does not flow), the supply fan
// never cools its air, and a zone is never colder than both the coldest air
// that reaches it and the outdoor air.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

using S = VTMSystemObj10::System_Types;
using T = VTMSystemObj10::SupplyTerminal_Types;
using U = VTMSystemObj10::SupplementalHeatUnit_Types;

// A setting of the air system record, and of the spaces' outdoor air.
struct Setting {
  const char* name;
  bool preheat = true;  // the template's preheat on the mixed air
  bool plenum = true;   // the template's return through the ceiling plenum
  // The spaces' outdoor air, CFM/ft² and CFM/person: at 3 CFM/ft² they ask
  // for more than the zones' air, which is then all outdoor air.
  double outdoorAirPerArea = 0.06, outdoorAirPerPerson = 5;
  bool reclaim = false;                // a sensible reclaim device on the outdoor air
  int16_t fanFirst = 6, fanLast = 19;  // the occupied hours
  bool nightCooling = false;           // cooling in unoccupied hours too: the fan cycles for it at night
  float weight = 0;                    // lb/ft² of floor; 0: the kind's
};

const std::vector<Setting>& Settings() {
  static const std::vector<Setting> settings{
      {.name = "NoPreheat", .preheat = false},
      {.name = "DuctedReturn", .plenum = false},
      {.name = "NightCycles", .nightCooling = true},
      {.name = "NightCyclesDucted", .plenum = false, .nightCooling = true},
      {.name = "NightCyclesDuctedWeight30Fan8To17",
       .plenum = false,
       .fanFirst = 8,
       .fanLast = 17,
       .nightCooling = true,
       .weight = 30},
      {.name = "AllOutdoorAir", .outdoorAirPerArea = 3},
      {.name = "AllOutdoorAirDuctedNoPreheat", .preheat = false, .plenum = false, .outdoorAirPerArea = 3},
      {.name = "Reclaim", .reclaim = true},
      {.name = "NoOutdoorAirDuctedFan8To17",
       .plenum = false,
       .outdoorAirPerArea = 0,
       .outdoorAirPerPerson = 0,
       .fanFirst = 8,
       .fanLast = 17},
      {.name = "FanAllDayNoPreheat", .preheat = false, .fanFirst = 0, .fanLast = 23},
  };
  return settings;
}

// The kinds of these types: unheated decks with the reheat flag, heated
// decks, VVT room heaters.
const std::vector<Kind>& DeckKinds() {
  static const std::vector<Kind> kinds = [] {
    std::vector<Kind> picked;
    for (const Kind& kind : Kinds())
      if ((kind.type == S::OneFanDualDuctVAV || kind.type == S::TwoFanDualDuctVAV || kind.type == S::VVT) &&
          kind.fanShare == 1)
        picked.push_back(kind);
    return picked;
  }();
  return kinds;
}

void Apply(OfficeFloor& floor, const Setting& setting) {
  const int16_t fanHours =
      floor.project.SaveSchedule(Between(setting.fanFirst, setting.fanLast, 1), VTMSchedObj10::ST_FAN_TSTAT);
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
    system.GetZoneSchedule().SetTstatSchedule(fanHours);
    system.GetCoolSys().SetUnoccCool(setting.nightCooling);
    system.GetPreheatCoil().SetUsed(setting.preheat);
    system.GetRetPlenum().SetUsed(setting.plenum);
    VTMSystemObj10::CCVentReclaim& reclaim = system.GetVentReclaim();
    reclaim.SetUsed(setting.reclaim);
    if (setting.reclaim) {
      reclaim.SetReclaimType(VTMSystemObj10::VentilationReclaim_Types::SensibleOnly);
      reclaim.SetThermEff(0.7f);
      for (int month = 1; month <= 12; ++month) reclaim.SetSchedule(static_cast<VTMSystemObj10::Months>(month), true);
    }
  });
  for (std::size_t space = 0; space < floor.spaces.size(); ++space)
    floor.EditSpace(space, [&](VTMSpaceObj10::CSpace& s) {
      if (setting.weight > 0) s.SetBuildingWeight(setting.weight);
      s.SetOAReq1Value(setting.outdoorAirPerArea);
      s.SetOAReq2Value(setting.outdoorAirPerPerson);
    });
}

// The supply fan's air leaves it no colder than the coldest air that enters
// it: the mixed air and what the coils before it leave, of those that carry
// air.
void ExpectTheFanNeverCools(const SysPsychroRec& air, const std::string& when) {
  if (!(air.SupplyFan.CFM > 0)) return;
  double coldestIn = air.Mix.DB;
  for (const PsychroStatePoint* coil : {&air.Preheat, &air.CoolCoil, &air.HeatCoil})
    if (coil->CFM > 0) coldestIn = std::min<double>(coldestIn, coil->DB);
  EXPECT_GE(air.SupplyFan.DB, coldestIn - 0.05) << when << ": the supply fan leaves its air at " << air.SupplyFan.DB
                                                << " °F, adding " << air.SupplyFanSens << " Btu/h";
}

// A VVT system has no reclaim step: it stores no reclaim state and recovers
// nothing, whether a reclaim device is checked or not.
void ExpectNoReclaimState(const SysPsychroRec& air, const std::string& when) {
  EXPECT_EQ(air.VentRec.CFM, 0) << when;
  EXPECT_EQ(air.VentRec.DB, 0) << when;
  EXPECT_EQ(air.VentRecSens, 0) << when;
  EXPECT_EQ(air.VentRecLat, 0) << when;
}

// The coldest air the zone's terminal gives it, or none (a large number).
double ColdestAirIn(const ZoneTerminalHourRec& used, const SysPsychroRec& air, S type) {
  double coldest = 1e9;
  if (type == S::VVT) {
    if (used.ColdDeckCFM > 0) coldest = std::min<double>(coldest, used.ColdDeckDB);
    if (used.HotDeckCFM > 0) coldest = std::min<double>(coldest, used.HotDeckDB);
    if (used.NeutralCFM > 0) coldest = std::min<double>(coldest, used.NeutralDB);
    return coldest;
  }
  if (used.ColdDeckCFM > 0) coldest = std::min<double>(coldest, air.ColdDuct.DB);
  if (used.HotDeckCFM > 0) coldest = std::min<double>(coldest, air.HotDuct.DB);
  return coldest;
}

// Nothing cools a zone below both the outdoor air and the coldest air its
// terminal gives it.
void ExpectNoZoneBelowItsColdestSource(double outdoor, double zone, const ZoneTerminalHourRec& used,
                                       const SysPsychroRec& air, S type, const std::string& when) {
  const double coldest = std::min(outdoor, ColdestAirIn(used, air, type));
  EXPECT_GE(zone, coldest - 0.1) << when << ": the zone at " << zone << " °F, outdoors " << outdoor
                                 << " °F, its coldest air " << ColdestAirIn(used, air, type) << " °F";
}

class DeckSettings : public FloorTest<std::tuple<std::size_t, std::size_t, int16_t>> {};

TEST_P(DeckSettings, EveryStoredHourIsWhatItsAirAndDevicesDeliver) {
  const auto [k, s, method] = GetParam();
  const Kind& kind = DeckKinds()[k];
  Prepare(*floor, kind, method);
  Apply(*floor, Settings()[s]);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  CDesignLoad& r = *run.facade;
  ZoneBalance(r, *run.system).ExpectEveryHourBalanced();
  const auto expectAirPath = [&](const SysPsychroRec& air, const std::string& when) {
    ExpectTheFanNeverCools(air, when);
    if (kind.type == S::VVT) ExpectNoReclaimState(air, when);
  };
  expectAirPath(r.SPAir().SPAirHtg().GetStruct(), "at the heating design");
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h)
      expectAirPath(r.SPAir().SPAirClg(m, h)->GetStruct(),
                    "month " + std::to_string(m) + ", hour " + std::to_string(h));
  const float winter = run.facade->Weather().WinterDB();
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z)
    ExpectNoZoneBelowItsColdestSource(winter, r.HLZone(z)->HLZoneHtg().DB(), r.HLZone(z)->TerminalHtg().GetStruct(),
                                      r.SPAir().SPAirHtg().GetStruct(), kind.type,
                                      "zone " + std::to_string(z) + " at the heating design");
}

// Without preheat and central heat, nothing warms the air of these systems at
// the heating design, and no zone cools: the economizer has no cooling coil
// to help, takes the ventilation minimum of outdoor air, as the same system
// without an economizer does, and the hour settles (it went round a cycle of
// passes, the zones 7 °F apart, or settled on all outdoor air with the
// zones colder, as the economizer mixed towards air its idle coil was never
// asked for). 30, 70 and 200 lb/ft², both methods.
using ColdCase = std::tuple<std::size_t, float, int16_t>;  // kind, weight, method

std::vector<std::size_t> UnheatedDeckKinds() {
  return KindsWhere([](const Kind& kind) {
    return (kind.type == S::OneFanDualDuctVAV || kind.type == S::TwoFanDualDuctVAV || kind.type == S::VVT) &&
           !kind.centralHeat && kind.heater == U::NotUsed && kind.fanShare == 1;
  });
}

class UnheatedHeatingDesign : public FloorTest<ColdCase> {};

TEST_P(UnheatedHeatingDesign, TakesTheMinimumOutdoorAirAndSettles) {
  const auto [k, weight, method] = GetParam();
  Kind kind = Kinds()[UnheatedDeckKinds()[k]];
  kind.preheat = CoilPlace::None;
  kind.weight = weight;
  const auto heatingDesign = [&](const Kind& calculated) {
    Prepare(*floor, calculated, method);
    OfficeFloor::Calculation run = floor->Calculate(method);
    ExpectNoErrors(run);
    EXPECT_TRUE(run.succeeded);
    return run;
  };
  OfficeFloor::Calculation run = heatingDesign(kind);
  ASSERT_TRUE(run.succeeded);
  for (int32_t number : {WarnHeatingCycles, WarnHeatingUnsettled})
    for (const DesignWarning& w : run.WarningsOf(number)) ADD_FAILURE() << w.warning.Description;
  ZoneBalance(*run.facade, *run.system).ExpectEveryHourBalanced();
  const SysPsychroRec air = run.facade->SPAir().SPAirHtg().GetStruct();
  EXPECT_EQ(air.CoolCoilSens, 0) << "no zone cools at the heating design";

  Kind withoutEconomizer = kind;
  withoutEconomizer.economizer = VTMSystemObj10::EconomizerControl_Types::None;
  OfficeFloor::Calculation minimum = heatingDesign(withoutEconomizer);
  ASSERT_TRUE(minimum.succeeded);
  const SysPsychroRec least = minimum.facade->SPAir().SPAirHtg().GetStruct();
  EXPECT_NEAR(air.Vent.CFM, least.Vent.CFM, 0.001 * least.Vent.CFM) << "of " << air.SupplyFan.CFM << " CFM";
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z)
    EXPECT_NEAR(run.facade->HLZone(z)->HLZoneHtg().DB(), minimum.facade->HLZone(z)->HLZoneHtg().DB(), 0.01)
        << "zone " << z;
}

std::string ColdCaseName(const testing::TestParamInfo<ColdCase>& info) {
  const auto [k, weight, method] = info.param;
  return KindName(Kinds()[UnheatedDeckKinds()[k]]) + "Weight" + std::to_string(static_cast<int>(weight)) +
         MethodName(method);
}

INSTANTIATE_TEST_SUITE_P(DesignDay, UnheatedHeatingDesign,
                         testing::Combine(testing::Range<std::size_t>(0, UnheatedDeckKinds().size()),
                                          testing::Values(30.0f, 70.0f, 200.0f),
                                          testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod)),
                         ColdCaseName);

// An unheated system at the heating design (no preheat, no central heat,
// no terminal heat): nothing warms its air but its fans, and no zone may
// settle below the outdoor air, whatever the heating infiltration (twice the
// cooling one on the floor) and the heating safety allowance its load was
// worked out with. Nor may the return plenum, which takes no heat at the
// heating design, warm the zones' air on its way back.
struct UnheatedCase {
  const char* name;
  bool plenum;
  float heatingSafety;  // fraction of the heating load
};

const std::vector<UnheatedCase>& UnheatedCases() {
  static const std::vector<UnheatedCase> cases{
      {"Ducted", false, 0},
      {"DuctedSafety20", false, 0.2f},
      {"Plenum", true, 0},
  };
  return cases;
}

using UnheatedParam = std::tuple<std::size_t, std::size_t>;  // kind, case

class UnheatedZones : public FloorTest<UnheatedParam> {
 protected:
  OfficeFloor::Calculation Run() {
    const auto [k, c] = GetParam();
    Kind kind = Kinds()[UnheatedDeckKinds()[k]];
    kind.preheat = CoilPlace::None;
    kind.plenum = UnheatedCases()[c].plenum;
    Prepare(*floor, kind, TransferFunctionMethod);
    floor->EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
      system.GetSafetyFactor().SetHeating(UnheatedCases()[c].heatingSafety);
    });
    OfficeFloor::Calculation run = floor->Calculate(TransferFunctionMethod);
    ExpectNoErrors(run);
    return run;
  }
};

TEST_P(UnheatedZones, NoZoneSettlesBelowTheOutdoorAir) {
  OfficeFloor::Calculation run = Run();
  ASSERT_TRUE(run.succeeded);
  const float outdoor = run.facade->Weather().WinterDB();
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z)
    EXPECT_GE(run.facade->HLZone(z)->HLZoneHtg().DB(), outdoor - 0.05)
        << "zone " << z << " at the heating design, outdoors " << outdoor << " °F";
}

TEST_P(UnheatedZones, ThePlenumMakesNoHeatAtTheHeatingDesign) {
  OfficeFloor::Calculation run = Run();
  ASSERT_TRUE(run.succeeded);
  const SysPsychroRec p = run.facade->SPAir().SPAirHtg().GetStruct();
  const SystemLoadsRec loads = run.facade->DLAir().SystemHtgLoads().GetStruct();
  // The heating design's loads are signed as heat the system gives.
  const double gains = -(double{loads.PlenumRoofSens} + loads.PlenumLiteSens + loads.PlenumWallSens);
  const double gained = double{run.facade->Weather().RhoCpK()} * p.Plenum.CFM * (double{p.Plenum.DB} - p.Zone.DB);
  EXPECT_LE(gained, gains + 1) << "the plenum's air at " << p.Plenum.DB << " °F, " << p.Plenum.CFM
                               << " CFM, from the zones' at " << p.Zone.DB << " °F";
}

INSTANTIATE_TEST_SUITE_P(DesignDay, UnheatedZones,
                         testing::Combine(testing::Range<std::size_t>(0, UnheatedDeckKinds().size()),
                                          testing::Range<std::size_t>(0, UnheatedCases().size())),
                         [](const testing::TestParamInfo<UnheatedParam>& info) {
                           return KindName(Kinds()[UnheatedDeckKinds()[std::get<0>(info.param)]]) +
                                  UnheatedCases()[std::get<1>(info.param)].name;
                         });

std::string Name(const testing::TestParamInfo<std::tuple<std::size_t, std::size_t, int16_t>>& info) {
  return KindName(DeckKinds()[std::get<0>(info.param)]) + Settings()[std::get<1>(info.param)].name +
         MethodName(std::get<2>(info.param));
}

INSTANTIATE_TEST_SUITE_P(DesignDay, DeckSettings,
                         testing::Combine(testing::Range<std::size_t>(0, DeckKinds().size()),
                                          testing::Range<std::size_t>(0, Settings().size()),
                                          testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod)),
                         Name);

}  // namespace
}  // namespace VTMDesignLoadObj11::test

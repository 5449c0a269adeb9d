// The central fan's settings that stored and converted projects carry, on
// the office floor by both methods: the fan cycled with the thermostat (the
// cooling record's flag, the heating record's or both), a supply fan kept
// below the air its zones take at once, and the decks of multizone and dual
// duct systems heated or not, under each terminal those systems serve. Every
// stored zone-hour is what the zone's air and terminal deliver
// (ZoneBalance.h) within 1 % of the zone's peak, no zone stores heat removed
// in an hour its air does not flow, a heating design that does not settle
// says at least as much as what it leaves unbalanced, and each design month
// stores the day a long run of days reaches, or its warning says how far it
// may lie from it (LongRun.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/LongRun.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

using S = VTMSystemObj10::System_Types;
using T = VTMSystemObj10::SupplyTerminal_Types;
using H = VTMSystemObj10::HeatCoolSource_Types;
using U = VTMSystemObj10::SupplementalHeatUnit_Types;

// Which of the air system's records cycles the fan with the thermostat.
enum class Cycled { No, Cooling, Heating, Both };

struct Row {
  Kind kind;
  Cycled cycled = Cycled::No;
};

Kind Of(S type, T terminal, bool reheat, bool heatedDecks, float fanShare = 1) {
  return {type, terminal, reheat, heatedDecks, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::NotUsed, fanShare};
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows{
      // Cycled fans on every central type but VVT (which always cycles):
      // diffusers, CAV and VAV mixing boxes, VAV boxes, induction; heated
      // and unheated decks; fans as sized and cut.
      {Of(S::SingleZoneCAV, T::Diffuser, false, true), Cycled::Both},
      {Of(S::SingleZoneCAV, T::Diffuser, false, true, 0.8f), Cycled::Heating},
      {Of(S::CAVWithTerminalReheat, T::DiffuserWithRH, true, false), Cycled::Cooling},
      {Of(S::CAVWithTerminalReheat, T::DiffuserWithRH, true, false, 0.6f), Cycled::Both},
      {Of(S::TwoDeckMultizone, T::Diffuser, false, false), Cycled::Heating},
      {Of(S::TwoDeckMultizone, T::CAVMixingBox, false, true), Cycled::Both},
      {Of(S::ThreeDeckMultizone, T::Diffuser, false, true), Cycled::Cooling},
      {Of(S::ThreeDeckMultizone, T::CAVMixingBoxWithRH, true, false, 0.8f), Cycled::Both},
      {Of(S::DualDuctCAV, T::DiffuserWithRH, true, false), Cycled::Both},
      {Of(S::DualDuctCAV, T::CAVMixingBox, false, true, 0.6f), Cycled::Heating},
      {Of(S::FourPipeInduction, T::InductionTerminal, false, false), Cycled::Both},
      {Of(S::FourPipeInduction, T::InductionTerminal, true, false, 0.8f), Cycled::Cooling},
      {Of(S::VAV, T::VAVBoxWithRH, true, false), Cycled::Heating},
      {Of(S::VAV, T::VAVBox, false, true, 0.6f), Cycled::Both},
      {Of(S::OneFanDualDuctVAV, T::VAVMixingBox, true, false), Cycled::Both},
      {Of(S::OneFanDualDuctVAV, T::VAVMixingBox, true, true, 0.8f), Cycled::Cooling},
      {Of(S::TwoFanDualDuctVAV, T::VAVMixingBox, true, false), Cycled::Both},
      {Of(S::TwoFanDualDuctVAV, T::VAVMixingBox, true, true), Cycled::Heating},
      // Induction with its supply fan below its zones' primary air.
      {Of(S::FourPipeInduction, T::InductionTerminal, true, false, 0.6f)},
      {Of(S::FourPipeInduction, T::InductionTerminal, false, false, 0.8f)},
      // CAV mixing boxes on multizone and dual-duct CAV decks, heated and not.
      {Of(S::TwoDeckMultizone, T::CAVMixingBox, false, false)},
      {Of(S::TwoDeckMultizone, T::CAVMixingBoxWithRH, true, true, 0.8f)},
      {Of(S::ThreeDeckMultizone, T::CAVMixingBox, false, false, 0.6f)},
      {Of(S::ThreeDeckMultizone, T::CAVMixingBox, false, false)},
      {Of(S::ThreeDeckMultizone, T::CAVMixingBoxWithRH, true, true)},
      {Of(S::DualDuctCAV, T::CAVMixingBoxWithRH, true, false)},
      {Of(S::DualDuctCAV, T::CAVMixingBox, false, true, 0.8f)},
  };
  return rows;
}

std::string RowName(const Row& row) {
  static const char* const cycled[] = {"", "CycledCooling", "CycledHeating", "CycledBoth"};
  return KindName(row.kind) + "Terminal" + std::to_string(static_cast<int>(row.kind.terminal)) +
         cycled[static_cast<int>(row.cycled)];
}

class CentralFan : public FloorTest<RowAndMethod> {};

// The most a heating design that did not settle, or went round a cycle, says
// a zone's heat changed over its last passes, as a share of its largest.
double HeatingDesignWarned(const OfficeFloor::Calculation& run) {
  double warned = 0;
  for (int32_t number : {WarnHeatingUnsettled, WarnHeatingCycles})
    for (const DesignWarning& w : run.WarningsOf(number))
      for (const WarningFact& fact : w.facts)
        if (fact.kind == WarningFact::Kind::Percent) warned = std::max(warned, fact.value / 100);
  return warned;
}

TEST_P(CentralFan, EveryStoredHourIsWhatTheZonesAirAndDevicesDeliver) {
  const auto [k, method] = GetParam();
  const Row& row = Rows()[k];
  Prepare(*floor, row.kind, method);
  floor->EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
    system.GetCoolSys().SetFanCycled(row.cycled == Cycled::Cooling || row.cycled == Cycled::Both);
    system.GetHeatSys().SetFanCycled(row.cycled == Cycled::Heating || row.cycled == Cycled::Both);
  });
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  CDesignLoad& r = *run.facade;
  ZoneBalance balance(r, *run.system);
  balance.ExpectEveryHourBalanced(0.01, HeatingDesignWarned(run));
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    const double allowed = 0.001 * balance.Peak(z) + 1;
    const auto expectNoneRemoved = [&](const CCHourlyZone& hour, const std::string& when) {
      if (hour.SupplyCFM() == 0) {
        EXPECT_LE(hour.ZoneCond(), allowed) << "zone " << z << " " << when << ": heat removed with no air";
      }
    };
    expectNoneRemoved(r.HLZone(z)->HLZoneHtg(), "at the heating design");
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h)
        expectNoneRemoved(*r.HLZone(z)->HLZoneClg(m, h), "month " + std::to_string(m) + ", hour " + std::to_string(h));
  }
  // A dual-duct VAV mixing box whose cycled fan's line removed nothing in
  // the dead band opened its hot deck to make up for its minimum cold air:
  // the days held the zone wherever they began (one-fan, unheated decks,
  // RTS November 14 h, the north office 5,400 Btu/h against the long run's
  // 7,000, 7 % of its peak, unwarned).
  const OfficeFloor::Calculation longRun = CalculateLongRun(*floor, method, 200);
  ASSERT_TRUE(longRun.succeeded);
  ExpectTheLongRunsDayOrAWarning(run, longRun);
}

INSTANTIATE_TEST_SUITE_P(DesignDay, CentralFan, EveryRowByBothMethods(Rows().size()),
                         NamedByRowAndMethod([](std::size_t k) { return RowName(Rows()[k]); }));

// Zones of a cycled central fan whose own line leaves them in the dead band
// (the fan off, for them) are still given its air, for the share of the hour
// the zones that call for it need. Where that air takes a zone below its
// heating set point, its thermostat opens the reheat, as far as the coil's
// capacity goes. Before, such a zone took none: on a heavy floor the
// constant-volume reheat system's north office sat at 68.2 \u00B0F storing
// 7,190 Btu/h removed (TF January 12 h) and the days went round cycles 75 %
// of a zone's largest heat wide (February and December); VAV boxes' 15-22 %,
// dual-duct CAV diffusers on unheated decks up to 94 %. A series box, for
// its part, reheated a zone in its dead band: it held the east office at
// 74.95 \u00B0F with 6,687 Btu/h of reheat (RTS January 12 h) where the
// air alone takes it to 72.8, while a zone just above its cooling set point
// took the air alone, and the days went round cycles up to 100 % wide.
using Control = VTMSystemObj10::SupplyAirTemp_Types;

struct ReheatRow {
  S type;
  T terminal;
  Control control;
  float weight;
  int16_t method;
};

// Each supply air control, terminal (with reheat and without), floor weight
// and method, pairs of them on each type.
const std::vector<ReheatRow>& ReheatRows() {
  constexpr int16_t TF = TransferFunctionMethod, RTS = RadiantTimeSeriesMethod;
  static const std::vector<ReheatRow> rows{
      {S::CAVWithTerminalReheat, T::DiffuserWithRH, Control::ConstantTempFanOn, 200, TF},
      {S::CAVWithTerminalReheat, T::DiffuserWithRH, Control::ConstantTempFanCycled, 30, RTS},
      {S::CAVWithTerminalReheat, T::DiffuserWithRH, Control::CycledOrStagedCoilFanOn, 70, TF},
      {S::CAVWithTerminalReheat, T::DiffuserWithRH, Control::ResetOnGreatestZoneDemand, 200, RTS},
      {S::CAVWithTerminalReheat, T::DiffuserWithRH, Control::ResetOnOutdoorAirSchedule, 30, TF},
      {S::CAVWithTerminalReheat, T::Diffuser, Control::ConstantTempFanOn, 70, RTS},
      {S::CAVWithTerminalReheat, T::Diffuser, Control::ResetOnGreatestZoneDemand, 30, TF},
      {S::VAV, T::VAVBoxWithRH, Control::ConstantTempFanOn, 70, TF},
      {S::VAV, T::VAVBoxWithRH, Control::ConstantTempFanCycled, 200, TF},
      {S::VAV, T::VAVBoxWithRH, Control::CycledOrStagedCoilFanOn, 30, RTS},
      {S::VAV, T::VAVBoxWithRH, Control::ResetOnOutdoorAirSchedule, 200, RTS},
      {S::VAV, T::VAVBox, Control::ResetOnGreatestZoneDemand, 200, RTS},
      {S::VAV, T::VAVBox, Control::ConstantTempFanOn, 30, TF},
      {S::VAV, T::SeriesFPMBXWithRH, Control::ConstantTempFanCycled, 70, RTS},
      {S::VAV, T::SeriesFPMBXWithRH, Control::ResetOnOutdoorAirSchedule, 200, TF},
      {S::VAV, T::ParallelFPMBXWithRH, Control::CycledOrStagedCoilFanOn, 200, TF},
      {S::VAV, T::ParallelFPMBXWithRH, Control::ResetOnGreatestZoneDemand, 30, RTS},
      // Dual-duct CAV diffusers with reheat on unheated decks, induction units
      // whose coils heat.
      {S::DualDuctCAV, T::DiffuserWithRH, Control::ConstantTempFanOn, 200, RTS},
      {S::DualDuctCAV, T::DiffuserWithRH, Control::ResetOnGreatestZoneDemand, 30, TF},
      {S::FourPipeInduction, T::InductionTerminal, Control::ConstantTempFanCycled, 70, TF},
  };
  return rows;
}

Kind KindOf(const ReheatRow& row) {
  Kind kind = Of(row.type, row.terminal, row.terminal != T::Diffuser && row.terminal != T::VAVBox, false);
  kind.supplyControl = row.control;
  kind.fanCycled = true;
  kind.weight = row.weight;
  return kind;
}

double HeatingSetPoint(const VTMSystemObj10::CCZoneData& zone, int16_t hour) {
  const bool occupied = hour >= OfficeFloor::FirstOccupiedHour && hour <= OfficeFloor::LastOccupiedHour;
  return occupied ? zone.OccHeatSetpt() : zone.UnoccHeatSetpt();
}

// A zone's thermostat opens its reheat below the heating set point only, and
// there first: a zone below it, given air its reheat coil could still warm,
// stores no heat removed, and a zone above it takes no reheat.
void ExpectReheatWhereTheThermostatCallsForIt(const OfficeFloor::Calculation& run) {
  CDesignLoad& r = *run.facade;
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    const VTMSystemObj10::CCZoneData& zone = *run.system->GetZoneData(z);
    if (!zone.ReheatCoil()) continue;
    const double capacity = run.system->GetZoneSizing(z)->ReheatCapacity() / 0.001;  // from thousands of Btu/h
    const auto expect = [&](const CCHourlyZone& hour, double setPoint, const std::string& when) {
      const std::string state = "zone " + std::to_string(z) + " " + when + " at " + std::to_string(hour.DB()) +
                                " \u00B0F, reheat " + std::to_string(hour.TermHeat()) + " of " +
                                std::to_string(capacity) + " Btu/h";
      const bool reheatLeft = hour.TermHeat() < 0.999 * capacity;
      if (hour.SupplyCFM() > 0 && hour.DB() < setPoint - 0.01 && reheatLeft) {
        EXPECT_LE(hour.ZoneCond(), 1) << state;
      }
      if (hour.DB() > setPoint + 0.01) {
        EXPECT_LE(hour.TermHeat(), 1) << state;
      }
    };
    expect(r.HLZone(z)->HLZoneHtg(), zone.OccHeatSetpt(), "at the heating design");
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h)
        expect(*r.HLZone(z)->HLZoneClg(m, h), HeatingSetPoint(zone, h),
               "month " + std::to_string(m) + ", hour " + std::to_string(h));
  }
}

class CycledFanReheat : public FloorTest<std::size_t> {};

TEST_P(CycledFanReheat, AZoneTheFansAirTakesBelowItsHeatingSetPointTakesItsReheat) {
  const ReheatRow& row = ReheatRows()[GetParam()];
  Prepare(*floor, KindOf(row), row.method);
  OfficeFloor::Calculation run = floor->Calculate(row.method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  ExpectReheatWhereTheThermostatCallsForIt(run);
  ZoneBalance(*run.facade, *run.system).ExpectEveryHourBalanced();
  for (int32_t unsettled : {WarnMonthUnsettled, WarnMonthCycles, WarnHeatingUnsettled, WarnHeatingCycles})
    for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
  const OfficeFloor::Calculation longRun = CalculateLongRun(*floor, row.method, 200);
  ASSERT_TRUE(longRun.succeeded);
  ExpectTheLongRunsDayOrAWarning(run, longRun);
}

INSTANTIATE_TEST_SUITE_P(DesignDay, CycledFanReheat, ::testing::Range<std::size_t>(0, ReheatRows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           const ReheatRow& row = ReheatRows()[info.param];
                           const std::string terminal =
                               FanPowered(row.terminal) ? "" : "Terminal" + std::to_string(static_cast<int>(row.terminal));
                           return KindName(KindOf(row)) + terminal + MethodName(row.method);
                         });

}  // namespace
}  // namespace VTMDesignLoadObj11::test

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
      if (hour.SupplyCFM() == 0)
        EXPECT_LE(hour.ZoneCond(), allowed) << "zone " << z << " " << when << ": heat removed with no air";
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

}  // namespace
}  // namespace VTMDesignLoadObj11::test

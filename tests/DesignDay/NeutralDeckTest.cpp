// The neutral deck of a three-deck multizone system carries the air its
// supply fan leaves: the mixed air, and with heat recovery the outdoor air
// the reclaim device has tempered, which the return air from the zones
// warms or cools. The zones and the air path settle on one neutral
// temperature each hour; taken from one pass to the next, the temperature
// swung between the two ends of a cycle (the terminals took 60.9 °F while
// the air path made 73.5 °F at an effectiveness of 1.0), and the stored
// zones were solved with air their system never made. With unheated decks
// the reclaim aimed at the hot deck, which was the neutral air it made
// itself: any neutral temperature the passes began from held, and the days
// carried it on (the reset rows of the sweep went round a cycle of 19 days).
// With heated decks it aimed at the hot deck's set point as soon as a zone
// took any hot air: the last CFM of it moved the neutral deck by 18 °F. And
// where no zone called for cooling, the economizer mixed towards the cold
// deck riding at the neutral temperature: at the heating design without
// preheat the unheated decks ran down from pass to pass and went round a
// cycle 81 % of a zone's heat wide; and an hour whose cold deck carried no
// air at all mixed towards a coil set point of -2.3 °F (its empty duct's 0
// less the fan's heat), took all outdoor air and cooled a zone by 89 kBtu/h
// where the day before, with a hundredth of a CFM on the deck, it took 33:
// January went round a cycle 64 % of a zone's heat wide.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "DesignDay/FloorTest.h"
#include "DesignDay/LongRun.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::System_Types;
using Reclaim = VTMSystemObj10::VentilationReclaim_Types;

// Every zone-hour that takes neutral air takes it at the temperature the
// supply fan leaves it (within the 0.05 °F to which an hour's passes
// settle it), at every design hour and at the heating design.
void ExpectTheNeutralAirTheFanLeaves(CDesignLoad& r) {
  const auto check = [](const SysPsychroRec& air, const ZoneTerminalHourRec& used, const std::string& when) {
    if (!(used.NeutralCFM > 0) || !(air.SupplyFan.CFM > 0)) return false;
    EXPECT_NEAR(used.NeutralDB, air.SupplyFan.DB, 0.06) << when;
    return std::fabs(used.NeutralDB - air.SupplyFan.DB) > 0.06;
  };
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h)
        if (check(r.SPAir().SPAirClg(m, h)->GetStruct(), r.HLZone(z)->TerminalClg(m, h)->GetStruct(),
                  "zone " + std::to_string(z) + ", month " + std::to_string(m) + ", " + std::to_string(h) + " h"))
          return;  // one hour tells
    if (check(r.SPAir().SPAirHtg().GetStruct(), r.HLZone(z)->TerminalHtg().GetStruct(),
              "zone " + std::to_string(z) + " at the heating design"))
      return;
  }
}

struct NeutralCase {
  bool heatedDecks;
  Reclaim reclaim;
  float effectiveness;
  CoilPlace preheat;
  float weight;  // lb/ft²
};
const NeutralCase kCases[] = {
    {false, Reclaim::SensibleOnly, 0.5f, CoilPlace::Downstream, 70},
    {false, Reclaim::SensibleOnly, 0.7f, CoilPlace::Downstream, 70},
    {false, Reclaim::SensibleOnly, 1.0f, CoilPlace::Downstream, 70},
    {false, Reclaim::SensibleOnly, 1.0f, CoilPlace::Upstream, 30},
    {false, Reclaim::SensibleAndLatent, 0.7f, CoilPlace::Downstream, 200},
    {false, Reclaim::SensibleAndLatent, 1.0f, CoilPlace::None, 70},
    {true, Reclaim::SensibleOnly, 1.0f, CoilPlace::Downstream, 70},
    {true, Reclaim::SensibleOnly, 0.7f, CoilPlace::Upstream, 200},
    {true, Reclaim::SensibleAndLatent, 0.5f, CoilPlace::None, 30},
    {true, Reclaim::SensibleAndLatent, 1.0f, CoilPlace::Downstream, 200},
    {false, Reclaim::Unused, 0, CoilPlace::None, 70},
    {false, Reclaim::Unused, 0, CoilPlace::None, 200},
};

Kind KindOf(const NeutralCase& c) {
  Kind kind = Kinds()[KindsWhere([](const Kind& k) { return k.type == System_Types::ThreeDeckMultizone; }).at(0)];
  kind.centralHeat = c.heatedDecks;
  kind.reclaim = c.reclaim;
  kind.reclaimEffectiveness = c.effectiveness;
  kind.preheat = c.preheat;
  kind.weight = c.weight;
  return kind;
}

using NeutralDeck = FloorTest<RowAndMethod>;

TEST_P(NeutralDeck, TheZonesTakeTheNeutralAirTheAirPathMakes) {
  const auto [row, method] = GetParam();
  Prepare(*floor, KindOf(kCases[row]), method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  ExpectTheNeutralAirTheFanLeaves(*run.facade);
  // The heating design's steady hour repeats: no state but the neutral
  // temperature its passes begin from carries it from one pass to the next.
  for (int32_t unsettled : {WarnHeatingCycles, WarnHeatingUnsettled})
    for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
  ZoneBalance(*run.facade, *run.system).ExpectEveryHourBalanced();
  const OfficeFloor::Calculation longRun = CalculateLongRun(*floor, method, 100);
  ASSERT_TRUE(longRun.succeeded);
  ExpectTheLongRunsDayOrAWarning(run, longRun);
  // Nor does a design month go round a cycle of its neutral air: what days
  // that do not repeat may still change by is the settling's own noise.
  const std::array<double, 13> warned = WarnedChange(run);
  for (int16_t m = 1; m <= 12; ++m) EXPECT_LT(warned.at(static_cast<std::size_t>(m)), 1.0) << "month " << m;
}

INSTANTIATE_TEST_SUITE_P(DesignDay, NeutralDeck, EveryRowByBothMethods(std::size(kCases)),
                         NamedByRowAndMethod([](std::size_t row) { return KindName(KindOf(kCases[row])); }));

}  // namespace
}  // namespace VTMDesignLoadObj11::test

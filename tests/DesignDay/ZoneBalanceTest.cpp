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

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

using S = VTMSystemObj10::System_Types;
using U = VTMSystemObj10::SupplementalHeatUnit_Types;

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

class ZoneBalanceTest : public FloorTest<RowAndMethod> {};

TEST_P(ZoneBalanceTest, EveryStoredHourIsWhatTheZonesAirAndDevicesDeliver) {
  const auto [k, method] = GetParam();
  const Kind& kind = Kinds()[k];
  Prepare(*floor, kind, method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  ZoneBalance balance(*run.facade, *run.system);
  EXPECT_NEAR(balance.RhoCpK(), 1.08, 0.05) << "the run's air density factor";
  balance.ExpectEveryHourBalanced();
  if (FanPowered(kind.terminal) || kind.type == S::VVT) balance.ExpectSupplyAirIsItsParts();
  // The settings show what they are there for.
  const Seen seen = Look(run);
  if (kind.fanShare < 1) {
    EXPECT_GT(seen.hoursAtFanLimit, 0) << "no case: the fan never reached its limit";
  }
  if (FanPowered(kind.terminal)) {
    EXPECT_GT(seen.boxFanHeat, 0) << "no case: no box fan ran";
  }
  if (kind.heater != U::NotUsed) {
    EXPECT_GT(seen.roomHeat, 0) << "no case: no room heater ran";
  }
  if (ZoneUnits(kind.type))
    for (int32_t unsettled : {WarnMonthUnsettled, WarnHeatingUnsettled, WarnMonthCycles, WarnHeatingCycles})
      for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
}

INSTANTIATE_TEST_SUITE_P(DesignDay, ZoneBalanceTest, EveryRowByBothMethods(Kinds().size()),
                         NamedByRowAndMethod([](std::size_t k) { return KindName(Kinds()[k]); }));

}  // namespace
}  // namespace VTMDesignLoadObj11::test

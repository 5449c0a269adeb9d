// The system types that older projects bring, on the office floor by both
// methods: tempering ventilation with several zones, convective units,
// multizone and dual-duct CAV without central heating, dual-duct VAV and VVT
// boxes with the reheat flag, and induction without terminal heat. Every
// zone is stored with a temperature of its own, never 0 °F, and at the
// engine's limits only with a warning; with an operating mode; with the heat
// its air and devices deliver (ZoneBalance.h) in each hour of every design
// month; and at the heating design with its room's steady hour at the
// temperature stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

// The positions in Kinds() of the types older projects bring.
const std::vector<std::size_t>& Older() {
  static const std::vector<std::size_t> older =
      KindsWhere([](const Kind& kind) { return EveryTypeOnce(kind) && OlderType(kind.type); });
  return older;
}

class OlderSystemTypes : public FloorTest<RowAndMethod> {};

TEST_P(OlderSystemTypes, EveryZoneStoresItsOwnStateAndWhatItsAirDelivers) {
  const auto [k, method] = GetParam();
  Prepare(*floor, Kinds()[Older()[k]], method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  CDesignLoad& results = *run.facade;
  ZoneBalance balance(results, *run.system);
  int coolingLimits = 0, heatingLimits = 0;
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    SCOPED_TRACE(testing::Message() << "zone " << z);
    const CCHourlyZone& heating = results.HLZone(z)->HLZoneHtg();
    const double peak = balance.Peak(z);
    ASSERT_GT(peak, 0) << "the zone was stored";
    bool atUpperLimit = false;
    for (int16_t m = 1; m <= 12; ++m) {
      int16_t worst = -1;
      double miss = 0;
      for (int16_t h = 0; h <= 23; ++h) {
        const CCHourlyZone& hour = *results.HLZone(z)->HLZoneClg(m, h);
        ASSERT_GE(hour.DB(), 30) << "month " << m << ", hour " << h;
        ASSERT_LE(hour.DB(), 130) << "month " << m << ", hour " << h;
        EXPECT_TRUE(hour.OpMode() >= ZoneOpMode::Cooling && hour.OpMode() <= ZoneOpMode::Heating)
            << "month " << m << ", hour " << h << ": mode " << static_cast<int>(hour.OpMode());
        atUpperLimit = atUpperLimit || hour.DB() >= 130;
        if (hour.DB() >= 130) continue;  // held there, as a warning says
        const double off = std::fabs(hour.ZoneCond() - balance.Delivered(z, m, h));
        if (off > miss) miss = off, worst = h;
      }
      EXPECT_LE(miss, 0.01 * peak) << "month " << m << ", hour " << worst << ": stored "
                                   << results.HLZone(z)->HLZoneClg(m, worst)->ZoneCond() << " Btu/h";
    }
    coolingLimits += atUpperLimit;
    heatingLimits += heating.DB() <= 30;
    // A supply fan at its limit (the one-fan dual-duct VAV system's, VVT's)
    // gives each zone less air than it asks for: the zone is solved with
    // the air it is given.
    EXPECT_NEAR(heating.ZoneCond(),
                SteadyHeatingLoad(heating.SensLoad(), run.system->GetZoneData(z)->OccHeatSetpt(), heating.DB(),
                                  results.Weather().WinterDB()),
                0.001 * std::fabs(heating.SensLoad()) + 1)
        << "the heating design at " << heating.DB() << " \u00B0F";
    EXPECT_NEAR(heating.ZoneCond(), balance.DeliveredAtHeatingDesign(z), 0.01 * peak) << "at the heating design";
    // A zone's own coil (induction, convective units) reports the room as
    // the zone's hour at its peak stores it.
    const CCTerminalSizing& coil = results.TSZone(z)->TerminalSizing();
    if (coil.CoolingCoilMonth() >= 1) {
      EXPECT_EQ(coil.ResultingRoomRH(),
                results.HLZone(z)->HLZoneClg(coil.CoolingCoilMonth(), coil.CoolingCoilHour())->RH())
          << "the room's relative humidity at its coil's peak";
    }
  }
  // A zone held at the engine's limit is named, each in a warning of its own.
  EXPECT_GE(run.WarningsOf(WarnZoneAboveCooling).size(), static_cast<std::size_t>(coolingLimits));
  EXPECT_GE(run.WarningsOf(WarnZoneBelowHeating).size(), static_cast<std::size_t>(heatingLimits));
}

INSTANTIATE_TEST_SUITE_P(DesignDay, OlderSystemTypes, EveryRowByBothMethods(Older().size()),
                         NamedByRowAndMethod([](std::size_t k) { return KindName(Kinds()[Older()[k]]); }));

}  // namespace
}  // namespace VTMDesignLoadObj11::test

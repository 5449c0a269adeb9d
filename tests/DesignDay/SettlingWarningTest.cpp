// The warnings that a design day or the heating design did not settle are
// given only where something still changes: a zone that takes no heat (no
// loads, no outdoor air) beside offices settles at once.

#include <gtest/gtest.h>

#include "DesignDay/OfficeFloor.h"

namespace VTMDesignLoadObj11::test {
namespace {

TEST(SettlingWarning, AZoneWithoutLoadsOrOutdoorAirLeavesTheDaysSettled) {
  constexpr int16_t kEmptyZone = 3;
  OfficeFloor floor{3};
  const int16_t empty = floor.SaveEmptySpace(400, "Empty");
  floor.EditAirSystem(
      [&](VTMSystemObj10::CAirSystem& system) { system.GetZoneData(kEmptyZone)->SetSpaceID(1, empty); });
  for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
    SCOPED_TRACE(method);
    OfficeFloor::Calculation run = floor.Calculate(method);
    ASSERT_TRUE(run.succeeded);
    ASSERT_EQ(run.system->GetZoneSizing(kEmptyZone)->MaxCooling(), 0) << "the zone takes no heat";
    for (int32_t unsettled : {WarnMonthUnsettled, WarnHeatingUnsettled, WarnMonthCycles, WarnHeatingCycles})
      for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test

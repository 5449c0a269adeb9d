// Design days that settle on the floor's physics, not on where an iteration
// stopped: a zone whose solution lands exactly on a set point keeps the
// thermostat range that solved it.

#include <gtest/gtest.h>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::System_Types;

// The constant-volume system with terminal reheat on a heavy floor (160
// lb/ft²) whose fan runs 6 to 19 h. On an April morning a zone starting just
// below its heating set point solves on its heating line to exactly the set
// point (which counts as the dead band) and on the dead band's line to below
// it (the heating range): unless the set point belongs to the range that
// solved it, no range holds the zone, the fan steps down to off in an
// occupied hour, and the days go round a cycle instead of repeating.
TEST(SettledDays, AZoneSolvedOntoItsSetPointKeepsTheRangeThatSolvedIt) {
  OfficeFloor floor;
  Kind kind = Kinds()[KindsWhere([](const Kind& k) { return k.type == System_Types::CAVWithTerminalReheat; }).at(0)];
  for (float weight : {120.0f, 160.0f}) {
    kind.weight = weight;
    for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
      SCOPED_TRACE(testing::Message() << weight << " lb/ft\u00B2, " << (method == TransferFunctionMethod ? "TFM" : "RTS"));
      Prepare(floor, kind, method);
      OfficeFloor::Calculation run = floor.Calculate(method);
      ASSERT_TRUE(run.succeeded);
      for (const DesignWarning& w : run.WarningsOf(WarnMonthCycles)) ADD_FAILURE() << w.warning.Description;
      // A constant-volume fan runs through every hour of its schedule.
      for (int16_t m = 1; m <= 12; ++m)
        for (int16_t h = 6; h <= 18; ++h)
          EXPECT_GT(run.facade->SPAir().SPAirClg(m, h)->GetStruct().SupplyFan.CFM, 0) << "month " << m << ", " << h << " h";
    }
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test

// The design-day sweep: every system type through every setting its air
// system record offers, all pairs of them (SettingsSweep.h), each row
// calculated on the office floor and held to what every stored hour must
// hold (StoredHours.h).

#include <gtest/gtest.h>

#include <string>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SettingsSweep.h"
#include "DesignDay/StoredHours.h"

namespace VTMDesignLoadObj11::test {
namespace {

class Sweep : public FloorTest<std::size_t> {};

TEST_P(Sweep, EveryStoredHourHolds) {
  const SweepRow& row = SweepRows()[GetParam()];
  Prepare(*floor, row.kind, row.method);
  OfficeFloor::Calculation run = floor->Calculate(row.method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  StoredHours(run, row.kind).ExpectEverything();
}

INSTANTIATE_TEST_SUITE_P(DesignDay, Sweep, testing::Range<std::size_t>(0, SweepRows().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) { return SweepRows()[info.param].name; });

}  // namespace
}  // namespace VTMDesignLoadObj11::test

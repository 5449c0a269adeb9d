// Every stored hour adds up: on the office floor, for each system type with
// terminals and heating that suit it, by both methods, in every design month
// and at the heating design, the heat each zone's stored extraction says its
// air and terminal devices removed is what they deliver (ZoneBalance.h)
// within 1 % of the zone's peak. A zone-unit calculation leaves no design
// day unsettled or going round a cycle.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

class ZoneBalanceTest : public ::testing::TestWithParam<std::tuple<std::size_t, int16_t>> {
 protected:
  static void SetUpTestSuite() { floor = new OfficeFloor; }
  static void TearDownTestSuite() { delete floor; }
  static OfficeFloor* floor;
};
OfficeFloor* ZoneBalanceTest::floor = nullptr;

TEST_P(ZoneBalanceTest, EveryStoredHourIsWhatTheZonesAirAndDevicesDeliver) {
  const auto [k, method] = GetParam();
  const Kind& kind = Kinds()[k];
  Prepare(*floor, kind, method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  for (const auto& e : run.errors->entries) ADD_FAILURE() << e.cls << " " << e.procedure << ": " << e.error.Description;
  ASSERT_TRUE(run.succeeded);
  ZoneBalance balance(*run.facade, *run.system);
  EXPECT_NEAR(balance.RhoCpK(), 1.08, 0.05) << "the run's air density factor";
  balance.ExpectEveryHourBalanced();
  if (ZoneUnits(kind.type))
    for (int32_t unsettled : {WarnMonthUnsettled, WarnHeatingUnsettled, WarnMonthCycles, WarnHeatingCycles})
      for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
}

std::string Name(const testing::TestParamInfo<std::tuple<std::size_t, int16_t>>& info) {
  return KindName(Kinds()[std::get<0>(info.param)]) +
         (std::get<1>(info.param) == TransferFunctionMethod ? "TransferFunction" : "RadiantTimeSeries");
}

INSTANTIATE_TEST_SUITE_P(DesignDay, ZoneBalanceTest,
                         testing::Combine(testing::Range<std::size_t>(0, Kinds().size()),
                                          testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod)),
                         Name);

}  // namespace
}  // namespace VTMDesignLoadObj11::test

// The design day each month stores, against the day that a long run of days
// of the whole system reaches (100 days after the warm-up, none moved ahead):
// every system type, both methods, all twelve months, a light, a medium and a
// heavy office floor. In every hour each zone's stored extraction lies within
// 1 % of the zone's peak (its most heat in any hour of the long run's year) of
// that day, or the month's warning of a design day that did not settle says
// the days change by at least as much. The same of the rows of the settings
// sweep whose supply air resets, on the greatest zone demand or on the
// outdoor air, whose days depend on the days before most.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignDay/LongRun.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SettingsSweep.h"
#include "DesignDay/SystemKinds.h"

namespace VTMDesignLoadObj11::test {
namespace {

constexpr int LongRunDays = 100;

class LongRun : public ::testing::TestWithParam<int> {};

TEST_P(LongRun, TheStoredDayIsTheDayALongRunReachesOrItsWarningSaysHowFarItMayLie) {
  const float weight = static_cast<float>(GetParam());  // lb/ft²
  OfficeFloor floor;
  for (std::size_t k : KindsWhere(EveryTypeOnce)) {
    Kind kind = Kinds()[k];
    kind.weight = weight;
    kind.humidity = 0.3f;
    for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
      SCOPED_TRACE(testing::Message() << KindName(kind) << (method == TransferFunctionMethod ? ", TFM" : ", RTS"));
      Prepare(floor, kind, method);
      const OfficeFloor::Calculation stored = floor.Calculate(method);
      const OfficeFloor::Calculation longRun = CalculateLongRun(floor, method, LongRunDays);
      ASSERT_TRUE(stored.succeeded && longRun.succeeded);
      ExpectTheLongRunsDayOrAWarning(stored, longRun);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DesignDay, LongRun, testing::Values(60, 120, 160),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "lb"; });

// The rows of the settings sweep whose supply air resets, on the greatest
// zone demand or on the outdoor air.
const std::vector<std::size_t>& ResetRows() {
  static const std::vector<std::size_t> rows = [] {
    using C = VTMSystemObj10::SupplyAirTemp_Types;
    std::vector<std::size_t> picked;
    for (std::size_t r = 0; r < SweepRows().size(); ++r) {
      const auto control = SweepRows()[r].kind.supplyControl;
      if (control == C::ResetOnGreatestZoneDemand || control == C::ResetOnOutdoorAirSchedule) picked.push_back(r);
    }
    return picked;
  }();
  return rows;
}

class ResetLongRun : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ResetLongRun, TheStoredDayIsTheDayALongRunReachesOrItsWarningSaysHowFarItMayLie) {
  const SweepRow& row = SweepRows()[ResetRows()[GetParam()]];
  OfficeFloor floor;
  Prepare(floor, row.kind, row.method);
  const OfficeFloor::Calculation stored = floor.Calculate(row.method);
  const OfficeFloor::Calculation longRun = CalculateLongRun(floor, row.method, LongRunDays);
  ASSERT_TRUE(stored.succeeded && longRun.succeeded);
  ExpectTheLongRunsDayOrAWarning(stored, longRun);
}

INSTANTIATE_TEST_SUITE_P(DesignDay, ResetLongRun, testing::Range<std::size_t>(0, ResetRows().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return SweepRows()[ResetRows()[info.param]].name;
                         });

}  // namespace
}  // namespace VTMDesignLoadObj11::test

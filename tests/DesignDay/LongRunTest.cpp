// The design day each month stores, against the day that a long run of days
// of the whole system reaches (100 days after the warm-up, none moved ahead):
// every system type, both methods, all twelve months, a light, a medium and a
// heavy office floor. In every hour each zone's stored extraction lies within
// 1 % of the zone's peak (its most heat in any hour of the long run's year) of
// that day, or the month's warning of a design day that did not settle says
// the days change by at least as much.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"

namespace VTMDesignLoadObj11::test {
namespace {

constexpr int16_t LongRunDays = 100;

// Of each month, the change a warning of a design day that did not settle
// gives (percent of a zone's largest heat); -1 where none was given.
std::array<double, 13> WarnedChange(const OfficeFloor::Calculation& c) {
  std::array<double, 13> warned;
  warned.fill(-1);
  for (int32_t number : {WarnMonthUnsettled, WarnMonthCycles})
    for (const DesignWarning& w : c.WarningsOf(number)) {
      // Facts: month, days, temperature change, percent.
      warned.at(static_cast<std::size_t>(w.facts.at(0).value)) = w.facts.at(3).value;
    }
  return warned;
}

// Zone z's peak: the most heat it takes in any hour of the long run's year.
double Peak(const OfficeFloor::Calculation& longRun, int16_t z) {
  double peak = 0;
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h)
      peak = std::max(peak, std::fabs(static_cast<double>(longRun.facade->HLZone(z)->HLZoneClg(m, h)->ZoneCond())));
  return peak;
}

// How far zone z's stored extraction in month m lies from the long run's, at
// its farthest hour, as a percentage of the zone's peak. Differences within
// the settling rule's 1 Btu/h are the calculation's noise (a zone that floats
// all month takes only that), not a departure.
double Departure(const OfficeFloor::Calculation& stored, const OfficeFloor::Calculation& longRun, int16_t z,
                 int16_t m, double peak) {
  double farthest = 0;
  for (int16_t h = 0; h <= 23; ++h) {
    const double reached = longRun.facade->HLZone(z)->HLZoneClg(m, h)->ZoneCond();
    farthest = std::max(farthest, std::fabs(stored.facade->HLZone(z)->HLZoneClg(m, h)->ZoneCond() - reached));
  }
  return farthest > 1 && peak > 0 ? 100 * farthest / peak : 0;
}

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
      const OfficeFloor::Calculation longRun = floor.Calculate(method, nullptr, LongRunDays);
      ASSERT_TRUE(stored.succeeded && longRun.succeeded);
      const std::array<double, 13> warned = WarnedChange(stored);
      for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
        const double peak = Peak(longRun, z);
        for (int16_t m = 1; m <= 12; ++m) {
          const double departure = Departure(stored, longRun, z, m, peak);
          if (departure > 1)
            EXPECT_GE(warned.at(static_cast<std::size_t>(m)), departure) << "month " << m << ", zone " << z;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DesignDay, LongRun, testing::Values(60, 120, 160),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "lb"; });

}  // namespace
}  // namespace VTMDesignLoadObj11::test

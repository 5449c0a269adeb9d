#pragma once
// The day a long run of days reaches, against the day a design month stores.
// A long run calculates the office floor with each design month running a
// fixed number of days of the whole system after its warm-up, none of them
// moved ahead: the days then reach the day the month repeats, wherever a
// tolerance would have stopped them. A test program that calculates long
// runs links zelkor_long_run (LongRun.cpp), which gives the calculation its
// days; the program's own calculation runs its days until they repeat.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "DesignDay/OfficeFloor.h"

namespace VTMDesignLoadObj11::test {

// The floor as it is stored, calculated by `method`, each design month
// running `days` days of the whole system after its warm-up.
OfficeFloor::Calculation CalculateLongRun(OfficeFloor& floor, int16_t method, int days);

// Of each month, the change a warning of a design day that did not settle
// gives (percent of a zone's largest heat); -1 where none was given.
inline std::array<double, 13> WarnedChange(const OfficeFloor::Calculation& c) {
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
inline double Peak(const OfficeFloor::Calculation& longRun, int16_t z) {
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
inline double Departure(const OfficeFloor::Calculation& stored, const OfficeFloor::Calculation& longRun, int16_t z,
                        int16_t m, double peak) {
  double farthest = 0;
  for (int16_t h = 0; h <= 23; ++h) {
    const double reached = longRun.facade->HLZone(z)->HLZoneClg(m, h)->ZoneCond();
    farthest = std::max(farthest, std::fabs(stored.facade->HLZone(z)->HLZoneClg(m, h)->ZoneCond() - reached));
  }
  return farthest > 1 && peak > 0 ? 100 * farthest / peak : 0;
}

// In every month each zone's stored extraction lies within 1 % of the zone's
// peak of the long run's, or the month's warning of a design day that did
// not settle says the days change by at least as much.
inline void ExpectTheLongRunsDayOrAWarning(const OfficeFloor::Calculation& stored,
                                           const OfficeFloor::Calculation& longRun) {
  const std::array<double, 13> warned = WarnedChange(stored);
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    const double peak = Peak(longRun, z);
    for (int16_t m = 1; m <= 12; ++m) {
      const double departure = Departure(stored, longRun, z, m, peak);
      if (departure > 1) {
        EXPECT_GE(warned.at(static_cast<std::size_t>(m)), departure) << "month " << m << ", zone " << z;
      }
    }
  }
}

}  // namespace VTMDesignLoadObj11::test

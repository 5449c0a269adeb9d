// The long runs of the design-day tests: the calculation's days of the whole
// system come from here while a long run is calculated. Linked into the test
// programs that calculate long runs only.

#include "DesignDay/LongRun.h"

#include <atomic>

#include "VTMDesignLoadObj11/designday/CSysSimController.h"

namespace VTMDesignLoadObj11 {

namespace {
// Read by the design months, which run on threads of their own.
std::atomic<int> longRunDays{0};
}  // namespace

int LongRunDays() { return longRunDays; }

namespace test {

OfficeFloor::Calculation CalculateLongRun(OfficeFloor& floor, int16_t method, int days) {
  struct Days {
    explicit Days(int days) { longRunDays = days; }
    ~Days() { longRunDays = 0; }
  } running(days);
  return floor.Calculate(method);
}

}  // namespace test
}  // namespace VTMDesignLoadObj11

#pragma once
// Schedule records for the tests of the schedule library.

#include <cstdint>
#include <string>

#include "VTMSchedObj10/VTMSchedObjStruct.h"

namespace VTMSchedObj10 {

// A schedule whose every table entry holds a value of its own.
inline ScheduleRecord Numbered() {
  ScheduleRecord s;
  s.Name = "Office Lighting";
  s.ScheduleType = ST_RATE;
  for (int p = 1; p <= 8; ++p) {
    s.ProfileName(p) = "Profile " + std::to_string(p);
    for (int h = 0; h <= 23; ++h) s.HourlyValue(p, h) = static_cast<int16_t>(100 * p + h);
  }
  for (int m = 1; m <= 12; ++m)
    for (int d = 0; d <= 8; ++d) s.Applicable(m, d) = static_cast<int16_t>(-(100 * d + m));
  return s;
}

}  // namespace VTMSchedObj10

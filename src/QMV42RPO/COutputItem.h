#pragma once
// One simulation output that the host offers for the simulation report graphs.

#include <cstdint>
#include <string>

namespace QMV42RPO {

struct COutputItem {
  int16_t ID = 0;          // stored in GraphFlags when chosen; unique within a list
  std::string Caption;     // shown in the dialog's list
  int16_t HourUnits = 0;   // unit code of the hourly values
  int16_t MonthUnits = 0;  // unit code of the monthly values
};

}  // namespace QMV42RPO

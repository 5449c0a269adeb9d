#pragma once
// The schedules a load run reads: for each schedule of the project's schedule
// library, its hourly values over the design day of every month. The load
// procedures of every space read them hour by hour, so each schedule is read
// from the library once per run, when a procedure first asks for it, and the
// hour loops then index plain arrays.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "VTMDesignLoadObj11/results/SpaceLoadRecords.h"
#include "VTMDesignLoadObj11/run/CDLCommonData.h"
#include "VTMSchedObj10/CSchedule.h"
#include "dao/Database.h"

namespace VTMDesignLoadObj11 {

// A schedule's value for each month and load hour: the hourly value of the
// profile that applies on the month's design day. Fractional schedules hold
// percentages; a thermostat schedule holds 0 for an hour with the fan off.
using DesignDayValues = MonthHour<int16_t>;

class DesignSchedules {
 public:
  // Opens the project's index database named by the run settings; a
  // database that cannot be opened raises the database engine's error.
  explicit DesignSchedules(const CDLCommonData& common);

  // The design-day values of schedule `recNum`; null when the schedule
  // library cannot load that record.
  const DesignDayValues* Find(int16_t recNum);

 private:
  VTMSchedObj10::CSchedule library_;
  // Each schedule asked for, by record number; null for one that could not be loaded.
  std::vector<std::pair<int16_t, std::unique_ptr<DesignDayValues>>> read_;
};

}  // namespace VTMDesignLoadObj11

#pragma once
// The schedules a load run reads: for each schedule of the project's schedule
// library, its hourly values over the design day of every month. The load
// procedures of every space read them hour by hour, so each schedule is read
// from the library once per run, when a procedure first asks for it, and the
// hour loops then index plain arrays.

#include <cstdint>
#include <exception>
#include <memory>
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

  // The design-day values of schedule `recNum`, read from the library the
  // first time it is asked for; null when the schedule library cannot load
  // that record. A fault in reading it is raised again at every later asking.
  const DesignDayValues* Find(int16_t recNum);
  // The same for a schedule asked for before, without reading anything, so
  // that several threads may ask at once; one never asked for raises
  // Subscript out of range (9).
  const DesignDayValues* Known(int16_t recNum) const;

 private:
  struct Schedule {
    int16_t RecNum = 0;
    std::unique_ptr<DesignDayValues> Values;  // null for one that could not be loaded
    std::exception_ptr Fault;
  };
  const Schedule* Lookup(int16_t recNum) const;
  static const DesignDayValues* ValuesOf(const Schedule& schedule);

  VTMSchedObj10::CSchedule library_;
  std::vector<Schedule> read_;  // each schedule asked for
};

}  // namespace VTMDesignLoadObj11

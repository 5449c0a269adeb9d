/*
 * Reads design-day schedules on demand and remembers how each request ended: with values, with
 * null for a record that did not load, or with the exception raised. Find reads a schedule and
 * records the outcome, so it must have run for a record before Known can answer for it. Both
 * search the same list through Lookup and turn an entry into an answer through ValuesOf.
 */
#include "VTMDesignLoadObj11/inputs/DesignSchedules.h"

#include <string>

#include "dao/DBEngine.h"
#include "vb/Error.h"
#include "vb/Trap.h"

namespace VTMDesignLoadObj11 {

DesignSchedules::DesignSchedules(const CDLCommonData& common) {
  library_.SetDBHandle(dao::DefaultWorkspace().OpenDatabase(common.IndexDBName()));
  library_.SetFileName(common.ScheduleFileName());
}

const DesignSchedules::Schedule* DesignSchedules::Lookup(int16_t recNum) const {
  for (const Schedule& schedule : read_)
    if (schedule.RecNum == recNum) return &schedule;
  return nullptr;
}

const DesignDayValues* DesignSchedules::ValuesOf(const Schedule& schedule) {
  if (schedule.Fault) std::rethrow_exception(schedule.Fault);
  return schedule.Values.get();
}

const DesignDayValues* DesignSchedules::Find(int16_t recNum) {
  if (const Schedule* known = Lookup(recNum)) return ValuesOf(*known);
  // The entry is added before the read, so a null result or a fault is remembered too and the
  // library is not asked again.
  Schedule& schedule = read_.emplace_back();
  schedule.RecNum = recNum;
  try {
    if (vb::RaiseWhatFailed(library_.OnError, [&] { return library_.Load(recNum); })) {
      auto values = std::make_unique<DesignDayValues>();
      for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
        const int16_t profile = library_.Applicable(m, VTMSchedObj10::DesignDay);
        for (int16_t h = 0; h <= LastHour; ++h) values->at(m, h) = library_.HourlyValue(profile, h);
      }
      // Callers keep pointers to this heap object, which stays in place when read_ grows and moves
      // its entries.
      schedule.Values = std::move(values);
    }
  } catch (...) {
    schedule.Fault = std::current_exception();
    throw;
  }
  return schedule.Values.get();
}

const DesignDayValues* DesignSchedules::Known(int16_t recNum) const {
  const Schedule* known = Lookup(recNum);
  if (!known)
    vb::Raise(vb::err::SubscriptOutOfRange, "Schedule " + std::to_string(recNum) + " was not read for the run.");
  return ValuesOf(*known);
}

}  // namespace VTMDesignLoadObj11

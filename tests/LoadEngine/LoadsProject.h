#pragma once
// A project for runs of the load engine with schedules and with the space's
// partitions, floor, infiltration and internal loads set, and a run by either
// calculation method.

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "VTMSchedObj10/CSchedule.h"

#include "LoadEngine/EngineProject.h"

namespace VTMDesignLoadObj11::test {

// One design day of a schedule: percentages, or 0 for the hours with the fan off.
using DayProfile = std::array<int16_t, 24>;

inline DayProfile AllDay(int16_t value) {
  DayProfile day;
  day.fill(value);
  return day;
}

// `value` from hour `first` to hour `last`, 0 in the other hours.
inline DayProfile Between(int16_t first, int16_t last, int16_t value = 100) {
  DayProfile day{};
  for (int h = first; h <= last; ++h) day[static_cast<std::size_t>(h)] = value;
  return day;
}

// Ten occupants of 250 Btu/h sensible and 200 Btu/h latent heat each, on the schedule.
inline void TenPeople(VTMSpaceObj10::CSpace& s, int16_t schedule) {
  auto& people = s.GetPeople();
  people.SetSpec(0);
  people.SetOccupancy(10);
  people.SetSensibleHeat(250);
  people.SetLatentHeat(200);
  people.SetSchedule(schedule);
}

enum class Method { TransferFunction, RadiantTimeSeries };

inline std::unique_ptr<SpaceLoadEngine> MakeEngine(Method method) {
  if (method == Method::TransferFunction) return std::make_unique<CSpaceLoadController>();
  return std::make_unique<CSpaceLoadControlRTS>();
}

inline std::string MethodName(const testing::TestParamInfo<Method>& info) {
  return info.param == Method::TransferFunction ? "TransferFunction" : "RadiantTimeSeries";
}

class LoadsProject : public EngineProject {
 public:
  using EngineProject::SaveSpace;

  // Saves a schedule whose design day follows `day` in every month; returns its record number.
  int16_t SaveSchedule(const DayProfile& day, VTMSchedObj10::ScheduleTypes type = VTMSchedObj10::ST_FRACTIONAL) {
    VTMSchedObj10::CSchedule schedule;
    schedule.SetDBHandle(db);
    schedule.SetFileName(File("SCH.DAT"));
    schedule.SetScheduleType(type);
    for (int16_t h = 0; h < 24; ++h) schedule.SetHourlyValue(1, h, day[static_cast<std::size_t>(h)]);
    for (int16_t m = 1; m <= 12; ++m) schedule.SetApplicable(m, VTMSchedObj10::DesignDay, 1);
    schedule.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    if (!schedule.Save()) throw std::runtime_error("schedule not saved");
    return schedule.Index();
  }

  // Saves a space as SaveSpace(spec) does, with `edit` setting the rest of it.
  int16_t SaveSpace(const SpaceSpec& spec, const std::function<void(VTMSpaceObj10::CSpace&)>& edit) {
    const int16_t id = SaveSpace(spec);
    VTMSpaceObj10::CSpace space;
    space.SetDBHandle(db);
    space.SetFileName(File("SPC.DAT"));
    if (!space.Load(id)) throw std::runtime_error("space not loaded");
    edit(space);
    space.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    if (!space.Save()) throw std::runtime_error("space not saved");
    return id;
  }

  // A project of one zone holding the one space that `edit` sets up.
  int16_t OneSpace(const std::function<void(VTMSpaceObj10::CSpace&)>& edit) {
    const int16_t id = SaveSpace(SpaceSpec{}, edit);
    AddZone({{id, 1}});
    return id;
  }
};

// The loads of zone `z` for one hour, or its heating loads.
inline ComponentLoadsRec ZoneHour(SpaceLoadEngine& engine, int z, int16_t m, int16_t h) {
  return engine.GetDLZones().Item(z).CoolingLoads(m, h).GetStruct();
}
inline ComponentLoadsRec ZoneHeating(SpaceLoadEngine& engine, int z) {
  return engine.GetDLZones().Item(z).HeatingLoads().GetStruct();
}

}  // namespace VTMDesignLoadObj11::test

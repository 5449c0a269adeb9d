/*
 * Gathers every matching table entry first, then reduces the list to distinct, ordered profile
 * numbers.
 */
#include "VTMSchedObj10/ScheduleProfiles.h"

namespace VTMSchedObj10 {

void ListProfilesInUse(const ScheduleRecord& schedule, bool bDesignOnly, Corux232::CoruxList& profiles) {
  profiles.Clear();
  // Design only reads 12 entries; otherwise 12 × 9 = 108.
  const int lastDay = bDesignOnly ? DesignDay : LastDayType;
  for (int month = 1; month <= 12; ++month)
    for (int day = DesignDay; day <= lastDay; ++day) profiles.Add(int32_t{schedule.Applicable.at(month, day)});
  profiles.RemoveDuplicates();
  profiles.Sort(Corux232::CoruxList::SortAscending);
}

}  // namespace VTMSchedObj10

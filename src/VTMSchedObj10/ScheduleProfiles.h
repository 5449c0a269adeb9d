#pragma once
// The profiles a schedule puts to use.

#include "Corux232/CoruxList.h"
#include "VTMSchedObj10/VTMSchedObjStruct.h"

namespace VTMSchedObj10 {

// Fills `profiles` with the profile numbers that the Applicable table names,
// each once and ascending: over the design day of every month only, or over
// all day types. The list is emptied first, so that numbers of an earlier
// call never linger in it. Numbers outside 1 to 8 are listed as they stand.
void ListProfilesInUse(const ScheduleRecord& schedule, bool bDesignOnly, Corux232::CoruxList& profiles);

}  // namespace VTMSchedObj10

#pragma once
// The limits of a schedule as the program makes them: the system design
// reports and the default schedule write fractional hours of 0 to 100 % and
// name, for the design day of every month, one of the eight profiles. Every
// schedule read from a data file is held to them (RequireWithinLimits), so
// that no hour a calculation reads lies outside them.

#include "ElementStore/RecordCheck.h"
#include "VTMSchedObj10/VTMSchedObjStruct.h"
#include "units/UnitTable.h"

namespace VTMSchedObj10::Limits {

inline constexpr ElementStore::ValueRange Type{ST_FRACTIONAL, ST_RATE, units::kNoUnit};
inline constexpr ElementStore::ValueRange Profile{1, 8, units::kNoUnit};
inline constexpr ElementStore::ValueRange FractionalHour{0, 100, units::kPercent};

}  // namespace VTMSchedObj10::Limits

namespace VTMSchedObj10 {

// Refuses, through `check`, a record of a type the program does not know,
// a fractional or fan schedule whose design day of some month names no
// profile, or a fractional one with an hour of a profile some design day
// names outside 0 to 100 %. A fan schedule's hours only tell on from off,
// and no calculation reads a rate schedule: any value is theirs.
void RequireWithinLimits(const ScheduleRecord& record, const ElementStore::RecordCheck& check);

}  // namespace VTMSchedObj10

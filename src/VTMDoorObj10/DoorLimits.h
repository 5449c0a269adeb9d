#pragma once
// The limits of a door type: what the door editors accept. The editors take
// their limits from here, and every door type read from a data file is held
// to them (RequireWithinLimits), so that no value an editor refuses reaches
// a calculation from a damaged file.

#include "ElementStore/RecordCheck.h"
#include "VTMDoorObj10/VTMDoorObjStruct.h"
#include "units/UnitTable.h"

namespace VTMDoorObj10::Limits {

inline constexpr ElementStore::ValueRange Height{0, 100000, units::kLength};
inline constexpr ElementStore::ValueRange Width{0, 100000, units::kLength};
inline constexpr ElementStore::ValueRange Area{0, 9000000, units::kArea};
inline constexpr ElementStore::ValueRange UValue{0.01, 5, units::kUValue};
inline constexpr ElementStore::ValueRange ShadeCoefficient{0.01, 1.1, units::kNoUnit};

}  // namespace VTMDoorObj10::Limits

namespace VTMDoorObj10 {

// Refuses, through `check`, a record holding a value the editors refuse: a
// size, area, U-value or shade coefficient outside its limits, or more glass
// than door.
void RequireWithinLimits(const DoorRecord& record, const ElementStore::RecordCheck& check);

}  // namespace VTMDoorObj10

#pragma once
// The limits of a window type: what the window editors accept. The editors
// take their limits from here, and every window type read from a data file
// is held to them (RequireWithinLimits), so that no value an editor refuses
// reaches a calculation from a damaged file.

#include "ElementStore/RecordCheck.h"
#include "VTMWindowObj10/VTMWindowObjStruct.h"
#include "units/UnitTable.h"

namespace VTMWindowObj10::Limits {

inline constexpr ElementStore::ValueRange Height{0.6, 1000, units::kLength};
inline constexpr ElementStore::ValueRange Width{0.6, 1000, units::kLength};
inline constexpr ElementStore::ValueRange UValue{0.01, 5, units::kUValue};
inline constexpr ElementStore::ValueRange ShadeCoefficient{0.01, 1.1, units::kNoUnit};

}  // namespace VTMWindowObj10::Limits

namespace VTMWindowObj10 {

// Refuses, through `check`, a record holding a value the editors refuse in a
// field the calculation reads: size, overall U-value, shade coefficient.
void RequireWithinLimits(const WindowRecord& record, const ElementStore::RecordCheck& check);

}  // namespace VTMWindowObj10

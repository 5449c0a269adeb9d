#pragma once
// The limits of an external shade: what the shade editors accept, inches.
// The editors take their limits from here, and every shade read from a data
// file is held to them (RequireWithinLimits), so that no value an editor
// refuses reaches a calculation from a damaged file.

#include "ElementStore/RecordCheck.h"
#include "VTMShadeObj10/VTMShadeObjStruct.h"
#include "units/UnitTable.h"

namespace VTMShadeObj10::Limits {

inline constexpr double Farthest = 3000;
// A depth, projection or extension.
inline constexpr ElementStore::ValueRange Length{0, Farthest, units::kInches};
// A fin's distance from the window's edge, or the left fin's height, which
// may lie on either side of the window's edge or top.
inline constexpr ElementStore::ValueRange Offset{-Farthest, Farthest, units::kInches};

}  // namespace VTMShadeObj10::Limits

namespace VTMShadeObj10 {

// Refuses, through `check`, a record holding a length the editors refuse.
void RequireWithinLimits(const ShadeRecord& record, const ElementStore::RecordCheck& check);

}  // namespace VTMShadeObj10

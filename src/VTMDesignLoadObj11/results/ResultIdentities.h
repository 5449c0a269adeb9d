#pragma once
// What the records of one results file hold of one another. The air
// system's hours hold the coil loads of its loads by component of the same
// hour, in thousands, and the air's states of each hour and of the heating
// design the coils' and fans' heat of them; the sizing summary holds the
// largest coil loads, each a copy of the hour it peaks in or of the heating
// design. A file whose copy is not what the calculation makes of the
// records it copies was damaged.

#include <optional>

#include "VTMDesignLoadObj11/results/ResultLimits.h"

namespace VTMDesignLoadObj11 {

class DesignLoadResults;

// A damaged value and the object of the tree whose record holds it, the
// value's byte counted from the first of that record.
struct DamagedCopy {
  const void* record;
  DamagedValue value;
};

// The first copy among the air system's hours, the air's states and the
// sizing summary's coil peaks that is not what the calculation makes of the records it
// copies; none when all are. The loads by component are held to their own
// totals before (FirstBeyond), so an hour that differs from them is the
// damaged one, and so is a peak that differs from its hours.
std::optional<DamagedCopy> FirstDamagedCopy(DesignLoadResults& results);

}  // namespace VTMDesignLoadObj11

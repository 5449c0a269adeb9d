#pragma once
// How a refusal names the limits a value lies outside.

#include <string>

#include "ElementStore/RecordCheck.h"

namespace ElementStore {

// The range in the unit's English label: "-105 to 140 °F".
std::string RangeText(ValueRange range);

}  // namespace ElementStore

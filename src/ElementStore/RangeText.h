#pragma once
// How a refusal names the value refused and the limits it lies outside: in
// the unit system the engineer works in, with the digits that tell the value
// from its limits.

#include <cstdint>
#include <string>

#include "ElementStore/RecordCheck.h"

namespace ElementStore {

// The unit system refusals are written in (units::kEnglish or
// units::kMetric), for the whole process: the program sets it wherever it
// sets the units it shows, so that a refusal raised deep in a store or a
// calculation reads as the forms do.
void SetRefusalUnitSystem(int32_t unitSystem);
int32_t RefusalUnitSystem();

// A value of a quantity in the range's unit, in a unit system, as a form
// shows its fields: "53 °F", "11.7 °C".
std::string ValueText(double value, ValueRange range, int32_t unitSystem = RefusalUnitSystem());
// The range in a unit system: "-105 to 140 °F", "-76.11111 to 60 °C".
std::string RangeText(ValueRange range, int32_t unitSystem = RefusalUnitSystem());

// "its ceiling height is 152.4 m, outside 0.9144 to 36.576 m": what a
// refusal says of its field, in a unit system. The value and its limits take
// seven digits, or as many more as it takes to print a value just past a
// limit as other than the limit.
std::string RefusalText(const Refusal& refusal, int32_t unitSystem = RefusalUnitSystem());

// The whole message of a refusal: the record, what is refused, and what the
// engineer can do.
std::string RefusalMessage(const Refusal& refusal, int32_t unitSystem = RefusalUnitSystem());

}  // namespace ElementStore

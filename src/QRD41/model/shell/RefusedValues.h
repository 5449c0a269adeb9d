#pragma once
// What a form says of the values an item was stored with that its limits
// refuse: the item opens as stored, its fields marked, and this notice beside
// them lists each value with its limits in the units shown.

#include <cstdint>
#include <string>

#include "ElementStore/RecordCheck.h"

namespace QRD41 {

// A refusal's clause ("its absorptivity is ...") as a line of a notice: "Its absorptivity is ... .".
std::string AsSentence(std::string clause);

// Text `heading` ("The calculation refuses these stored values ..."), then
// each refusal on a line of its own, as a sentence; empty when there are none.
std::string RefusedValuesText(int32_t heading, const ElementStore::Refusals& refusals);

}  // namespace QRD41

#pragma once
// What a form says of the values an item was stored with that its limits
// refuse: the item opens as stored, its fields marked, and this notice beside
// them lists each value with its limits in the units shown.

#include <cstdint>
#include <string>

#include "ElementStore/RangeText.h"
#include "ElementStore/RecordCheck.h"

namespace QRD41 {

// Text `heading` ("The calculation refuses these stored values ..."), then
// each refusal on a line of its own, as a sentence; empty when there are none.
std::string RefusedValuesText(int32_t heading, const ElementStore::Refusals& refusals);

// One refusal as the notice's sentence ("Its absorptivity is ..., outside
// ..."), with `more` after it ("; saving stores 0.5"), in a unit system.
std::string RefusalSentence(const ElementStore::Refusal& refusal, const std::string& more = {},
                            int32_t unitSystem = ElementStore::RefusalUnitSystem());

// Whether a form's commit checks and stores what it holds: once the engineer
// has edited it, and also while the item as held keeps a value its limits
// refuse (or `stillRefused`). Left unchanged, such an item would stay refused
// by every reader, nothing stored and no word said; checked, the commit
// names in one box what is still to correct, or stores the item mended.
inline bool CommitChecks(bool edited, bool stillRefused) { return edited || stillRefused; }

}  // namespace QRD41

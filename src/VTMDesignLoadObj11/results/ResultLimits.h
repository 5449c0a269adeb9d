#pragma once
// What a stored result may hold beyond being a finite number. The results
// keep a copy of the design weather their run used, which the weather store
// held to the weather's own limits when the run read it: a copy outside them
// was damaged on file, and is refused as a value that is no number is.

#include <cstdint>
#include <optional>
#include <string>

#include "ElementStore/RecordCheck.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"

namespace VTMDesignLoadObj11 {

// A value read that no calculation stores, so the file holding it is damaged.
struct DamagedValue {
  int64_t byte;   // counted from the first byte, 0, of the record (or of the file, once placed)
  double value;
  // What the value is and the limits every calculation keeps it within; none
  // for a value that is no finite number, which no calculation stores anywhere.
  std::string field;
  std::optional<ElementStore::ValueRange> limits;
};

// The first value of the design weather copy that lies outside the weather's
// limits ("the July 2:00 dry-bulb of its design weather"); none when all lie within.
std::optional<DamagedValue> FirstOutsideLimits(const WeatherSummaryRec& weather);

}  // namespace VTMDesignLoadObj11

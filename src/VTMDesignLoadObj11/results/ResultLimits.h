#pragma once
// What a stored result may hold beyond being a finite number. The results
// keep a copy of the design weather their run used, which the weather store
// held to the weather's own limits when the run read it, with the air's heat
// factors at the site's pressure: a copy outside them was damaged on file,
// and is refused as a value that is no number is. So is the time of a peak
// the reports name and look up (a month, and its hour on a design day)
// that no run stores, and an airflow or a humidity ratio the reports show
// below 0, an envelope of less than no area, and a copy of a space the run
// calculated holding what the space store refuses. What the project gives
// its temperatures, humidity, airflows and heat is in ResultBounds.h.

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
// The first time of a peak, airflow or humidity ratio that no run stores:
// in a load record's hour, the sizing summary, an hour's states of the air, an hour of the air
// system or of a zone, a zone's terminal sizing, a space's design summary
// (with its copy of the space's floor area, people and outdoor air).
std::optional<DamagedValue> FirstOutsideLimits(const SSAirRec& sizing);
std::optional<DamagedValue> FirstOutsideLimits(const SysPsychroRec& states);
std::optional<DamagedValue> FirstOutsideLimits(const ComponentLoadsRec& loads);
std::optional<DamagedValue> FirstOutsideLimits(const HourlyAirRec& hour);
std::optional<DamagedValue> FirstOutsideLimits(const HourlyZoneRec& hour);
std::optional<DamagedValue> FirstOutsideLimits(const ZoneSummaryRec& terminal);
std::optional<DamagedValue> FirstOutsideLimits(const SpaceSummaryRec& space);
std::optional<DamagedValue> FirstOutsideLimits(const LoadDetailsRec& areas);

}  // namespace VTMDesignLoadObj11

#pragma once
// The program's rules for a space's internal gains that the zone form, the
// spreadsheet and the default space share: the heat per person of each
// activity level, and the radiant fractions every save writes.

#include <cstdint>
#include <optional>

namespace VTMSpaceObj10 {

class CSpace;

struct ActivityGains {
  float sensible;  // Btu/h per person
  float latent;    // Btu/h per person
};
// The gains of activity levels 1 to 7; level 0 (user-defined) and any other
// level have none.
std::optional<ActivityGains> ActivityLevelGains(int16_t level);

// Writes the radiant fractions of the internal gains that follow from the
// space's choices: overhead lighting by fixture type, task lighting,
// equipment, people by activity level, miscellaneous. A fixture or level
// without a fraction leaves its field as it is.
void WriteRadiantFractions(CSpace& space);

}  // namespace VTMSpaceObj10

#pragma once
// Turning zones: every wall exposure and every compass roof exposure of each
// zone is shifted by the same number of compass steps, and the zone stored
// again through the space library.

#include <cstdint>
#include <string>
#include <vector>

#include "QRD41/model/tree/TreeCommands.h"

namespace QRD41 {

// The compass steps a rotation may turn: 0 (none) to 16 (a full turn).
inline constexpr int32_t kMaxRotationSteps = 16;

// The exposure code 1 to 16 turned by `steps` clockwise compass steps
// (15 + 3 gives 2). Steps outside 0 to 16 are refused (Invalid procedure
// call): the codes would leave the compass.
int16_t NewExposure(int16_t exposure, int32_t steps);

struct RotationReport {
  int32_t walls = 0;                  // wall exposures turned in zones that were stored
  int32_t roofs = 0;                  // roof exposures likewise
  std::vector<std::string> notSaved;  // names of the zones that could not be stored
  std::vector<int16_t> rotated;       // indexes of the zones stored turned
};

// A zone to turn: its space index and the name the tree shows.
struct ZoneToTurn {
  int16_t index = 0;
  std::string name;
};

// Turns the zones (in order) by `steps`: walls with an
// exposure above 0 and roofs with a compass exposure (1 to 16); horizontal
// and unused roofs and unused walls stay. A zone with nothing to turn is not
// stored. A zone that cannot be loaded or stored is named in the report and
// the others go on. Steps outside 0 to 16 are refused before any zone is
// read; 0 changes nothing.
RotationReport RotateZones(const tree::ProjectFiles& project, const std::vector<ZoneToTurn>& zones,
                           int32_t steps);

}  // namespace QRD41

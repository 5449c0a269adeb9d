/*
 * Shifts the wall and roof exposure codes of a list of zones by a number of compass steps. One
 * space object, bound to the project's space files, serves the zones in turn: each is loaded,
 * turned in memory and saved before the next. A zone enters the totals and the index list after
 * its save has succeeded, so the report matches what was stored.
 */
#include "QRD41/model/tree/BuildingRotation.h"

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "VTMSpaceObj10/CSpace.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {

namespace {

void RequireSteps(int32_t steps) {
  if (steps < 0 || steps > kMaxRotationSteps)
    vb::Raise(vb::err::InvalidProcedureCall, "A rotation turns by 0 to " + std::to_string(kMaxRotationSteps) +
                                                 " compass steps, not " + std::to_string(steps) + ".");
}

bool IsCompassPoint(int16_t exposure) { return exposure >= 1 && exposure <= kMaxRotationSteps; }

// Turns the exposures of one loaded space; answers how many walls and roofs turned.
std::pair<int32_t, int32_t> TurnSpace(VTMSpaceObj10::CSpace& space, int32_t steps) {
  int32_t walls = 0;
  int32_t roofs = 0;
  for (int16_t k = 1; k <= VTMSpaceObj10::CSpace::NumWalls(); ++k) {
    auto& wall = *space.GetWall(k);
    if (wall.Exposure() <= 0) continue;
    wall.SetExposure(NewExposure(wall.Exposure(), steps));
    ++walls;
  }
  for (int16_t k = 1; k <= VTMSpaceObj10::CSpace::NumRoofs(); ++k) {
    auto& roof = *space.GetRoof(k);
    // Turning a code above 16 would wrap it into a compass direction: 17 with 1 step would become
    // 2.
    if (!IsCompassPoint(roof.Exposure())) continue;
    roof.SetExposure(NewExposure(roof.Exposure(), steps));
    ++roofs;
  }
  return {walls, roofs};
}

}  // namespace

// Codes and steps of at most 16 add up to at most 32, so one subtraction brings the sum back into
// range. The test is "greater than" so that 16 stays 16 instead of becoming 0: 14 + 2 gives 16, 14
// + 3 gives 1.
int16_t NewExposure(int16_t exposure, int32_t steps) {
  RequireSteps(steps);
  int32_t turned = exposure + steps;
  if (turned > kMaxRotationSteps) turned -= kMaxRotationSteps;
  return static_cast<int16_t>(turned);
}

RotationReport RotateZones(const tree::ProjectFiles& project, const std::vector<ZoneToTurn>& zones,
                           int32_t steps) {
  // NewExposure checks too, but only once an exposure is turned; checking here refuses bad steps
  // even for an empty list.
  RequireSteps(steps);
  RotationReport report;
  if (steps == 0) return report;
  BoundElement<VTMSpaceObj10::CSpace> bound(project.workFolder, ProjectSchema::SpaceFileSuffix);
  VTMSpaceObj10::CSpace& space = bound.element;
  for (const ZoneToTurn& zone : zones) {
    if (!space.Load(zone.index)) {
      report.notSaved.push_back(vb::Trim(zone.name));
      continue;
    }
    const auto [walls, roofs] = TurnSpace(space, steps);
    // A full turn still counts and is stored, although 5 + 16 comes back to 5.
    if (walls + roofs == 0) continue;
    if (!space.Save()) {
      report.notSaved.push_back(vb::Trim(zone.name));
      continue;
    }
    report.walls += walls;
    report.roofs += roofs;
    report.rotated.push_back(zone.index);
  }
  return report;
}

}  // namespace QRD41

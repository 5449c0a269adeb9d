// The check of a space before the spreadsheet lets it go: the rules that tie
// its inputs together, as the zone form checks them before it saves.

#include <optional>

#include "ElementStore/RangeText.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetDocument.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/SpaceLimits.h"

namespace QRD41 {

using VTMSpaceObj10::CRoofStruct;
using VTMSpaceObj10::CSpace;
using VTMSpaceObj10::CWallWindowStruct;

namespace {

namespace limits = VTMSpaceObj10::SpaceLimits;

constexpr float kMinimumGrossArea = 1.1f;

std::string Numbered(int32_t id, int n) { return Text(id) + std::to_string(n) + "."; }

std::string CheckWall(dao::Database& db, const CWallWindowStruct& wall, int n) {
  if (wall.Exposure() == kExposureNotUsed) return {};
  if (wall.GrossArea() < kMinimumGrossArea) return Numbered(4189, n);
  if (wall.WallType() == 0) return Numbered(4190, n);
  if (wall.WindowQty(1) > 0 && wall.WindowType(1) == 0) return Numbered(4191, n);
  if (wall.WindowQty(2) > 0 && wall.WindowType(2) == 0) return Numbered(4192, n);
  if (wall.DoorQty() > 0 && wall.DoorType() == 0) return Numbered(4193, n);
  if (!WallOpeningsFit(db, wall)) return Text(4194) + std::to_string(n) + "\r\n" + Text(4195);
  return {};
}

std::string CheckRoof(dao::Database& db, const CRoofStruct& roof, int n) {
  if (roof.Exposure() == kExposureNotUsed) return {};
  if (roof.GrossArea() < kMinimumGrossArea) return Numbered(4196, n);
  if (roof.RoofType() == 0) return Numbered(4197, n);
  if (roof.SkylightQty() > 0 && roof.SkylightType() == 0) return Numbered(4198, n);
  if (!SkylightsFit(db, roof)) return Text(3281) + std::to_string(n) + Text(3282);
  return {};
}

// Infiltration per wall area is no airflow without a wall to give it.
std::string CheckInfiltration(const CSpace& space) {
  if (ExteriorWallArea(space) > 0) return {};
  const VTMSpaceObj10::CInfiltrationStruct& infiltration = space.GetInfiltration();
  if (infiltration.CoolSpec() == kInfiltrationPerWallArea) return Text(4243);
  if (infiltration.HeatSpec() == kInfiltrationPerWallArea) return Text(4244);
  return {};
}

// The space store's rules between the fields: the floor's own messages, and
// any other rule broken (a partition's temperatures) in the engineer's units.
std::string CheckRulesBetweenFields(const CSpace& space) {
  const VTMSpaceObj10::CFloorStruct& floor = space.GetFloor();
  if (floor.FloorType() != kFloorAboveConditioned &&
      !ElementStore::RecordCheck::HoldsSingle(floor.Area(), limits::FloorWithinSpace(space.FloorArea())))
    return Text(4199);
  if (floor.FloorType() == kFloorAboveUnconditioned &&
      !ElementStore::RecordCheck::HoldsSingle(floor.MinSpaceTemp(), limits::NeighbourMinimum(floor.MaxSpaceTemp())))
    return Text(4200);
  if (const std::optional<ElementStore::Refusal> broken = VTMSpaceObj10::BrokenRule(space))
    return ElementStore::RefusalText(*broken);
  return {};
}

}  // namespace

std::string CheckSpace(CSpace& space) {
  dao::Database& db = space.GetDBHandle();
  for (int16_t n = 1; n <= kWallColumns; ++n)
    if (std::string refused = CheckWall(db, *space.GetWall(n), n); !refused.empty()) return refused;
  for (int16_t n = 1; n <= kRoofColumns; ++n)
    if (std::string refused = CheckRoof(db, *space.GetRoof(n), n); !refused.empty()) return refused;
  if (std::string refused = CheckInfiltration(space); !refused.empty()) return refused;
  return CheckRulesBetweenFields(space);
}

}  // namespace QRD41

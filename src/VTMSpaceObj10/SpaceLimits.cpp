#include "VTMSpaceObj10/SpaceLimits.h"

#include <string>
#include <utility>

#include "VTMSpaceObj10/CSpace.h"

namespace VTMSpaceObj10 {
namespace {

using ElementStore::RecordCheck;
using ElementStore::ValueRange;
namespace L = SpaceLimits;

// Floor types that carry inputs of their own (1, above a conditioned space, has none).
constexpr int16_t kFloorAboveUnconditioned = 2;
constexpr int16_t kSlabOnGrade = 3;
constexpr int16_t kSlabBelowGrade = 4;

// An area or a count of 0 means "none": only other values are held to the range.
template <class FieldName>
void RequireUnlessZero(const RecordCheck& check, double value, ValueRange range, FieldName&& field) {
  if (value != 0) check.Require(value, range, std::forward<FieldName>(field));
}

// The name of a field of a space's surface row ("wall 3 width"), built only
// for a value refused: a space holds dozens of rows, read with every space.
auto RowField(const char* surface, int16_t row, std::string what) {
  return
      [surface, row, what = std::move(what)] { return std::string(surface) + " " + std::to_string(row) + " " + what; };
}

void RequireOutdoorAir(const RecordCheck& check, double value, int16_t spec, const std::string& field) {
  switch (spec) {
    case 1:
      check.Require(value, L::OutdoorAirflow, field);
      break;
    case 2:
      check.Require(value, L::OutdoorAirPerArea, field);
      break;
    case 3:
      check.Require(value, L::OutdoorAirPerPerson, field);
      break;
    case 4:
      check.Require(value, L::OutdoorAirOfSupply, field);
      break;
    default:
      break;
  }
}

void RequireInfiltration(const RecordCheck& check, double value, int16_t spec, const std::string& field) {
  switch (spec) {
    case 0:
      check.Require(value, L::Airflow, field);
      break;
    case 1:
      check.Require(value, L::InfiltrationPerWallArea, field);
      break;
    case 2:
      check.Require(value, L::AirChangesPerHour, field);
      break;
    default:
      break;
  }
}

// Lighting and equipment: watts with spec 0, otherwise watts per ft².
void RequirePower(const RecordCheck& check, double value, int16_t spec, const std::string& field) {
  check.Require(value, spec == 0 ? L::Watts : L::WattsPerArea, field);
}

void RequireGeneral(const CSpace& space, const RecordCheck& check) {
  const CSpaceStruct& general = space.GetSpace();
  check.Require(general.FloorArea(), L::FloorArea, "floor area");
  check.Require(general.Length(), L::SpaceDimension, "length");
  check.Require(general.Width(), L::SpaceDimension, "width");
  check.Require(general.AvgHeight(), L::CeilingHeight, "ceiling height");
  check.Require(general.BuildingWt(), L::BuildingWeight, "building weight");
  RequireOutdoorAir(check, general.OAReq1Value(), general.OAReq1Spec(), "outdoor air requirement 1");
  RequireOutdoorAir(check, general.OAReq2Value(), general.OAReq2Spec(), "outdoor air requirement 2");
}

void RequireWalls(const CSpace& space, const RecordCheck& check) {
  for (int16_t n = 1; n <= CSpace::NumWalls(); ++n) {
    const CWallWindowStruct& wall = *space.GetWall(n);
    RequireUnlessZero(check, wall.GrossArea(), L::GrossArea, RowField("wall", n, "gross area"));
    check.Require(wall.WallWidth(), L::WallWidth, RowField("wall", n, "width"));
    check.Require(wall.WallHeight(), L::WallHeight, RowField("wall", n, "height"));
    for (int16_t slot = 1; slot <= 2; ++slot)
      check.Require(wall.WindowQty(slot), L::Quantity,
                    RowField("wall", n, "window " + std::to_string(slot) + " quantity"));
    check.Require(wall.DoorQty(), L::Quantity, RowField("wall", n, "door quantity"));
  }
}

void RequireRoofs(const CSpace& space, const RecordCheck& check) {
  for (int16_t n = 1; n <= CSpace::NumRoofs(); ++n) {
    const CRoofStruct& roof = *space.GetRoof(n);
    RequireUnlessZero(check, roof.GrossArea(), L::GrossArea, RowField("roof", n, "gross area"));
    check.Require(roof.Width(), L::RoofDimension, RowField("roof", n, "width"));
    check.Require(roof.Length(), L::RoofDimension, RowField("roof", n, "length"));
    check.Require(roof.Slope(), L::RoofTilt, RowField("roof", n, "slope"));
    check.Require(roof.SkylightQty(), L::Quantity, RowField("roof", n, "skylight quantity"));
  }
}

// The temperatures of an unconditioned neighbour, as partitions and floors hold them.
template <class Surface>
void RequireNeighbour(const Surface& surface, const RecordCheck& check, const std::string& name) {
  check.Require(surface.MaxSpaceTemp(), L::NeighbourTemperature, name + "maximum neighbour temperature");
  check.Require(surface.MinSpaceTemp(), L::NeighbourTemperature, name + "minimum neighbour temperature");
  check.Require(surface.MaxAmbient(), L::NeighbourTemperature, name + "outdoor temperature at the maximum");
  check.Require(surface.MinAmbient(), L::NeighbourTemperature, name + "outdoor temperature at the minimum");
}

void RequirePartitions(const CSpace& space, const RecordCheck& check) {
  for (int16_t n = 1; n <= CSpace::NumPartitions(); ++n) {
    const CPartitionStruct& partition = *space.GetPartition(n);
    const std::string name = "partition " + std::to_string(n) + " ";
    check.Require(partition.Area(), L::SurfaceArea, name + "area");
    if (partition.Area() == 0) continue;
    check.Require(partition.UValue(), L::SurfaceUValue, name + "U-value");
    RequireNeighbour(partition, check, name);
  }
}

void RequireFloor(const CSpace& space, const RecordCheck& check) {
  const CFloorStruct& floor = space.GetFloor();
  const int16_t type = floor.FloorType();
  if (type != kFloorAboveUnconditioned && type != kSlabOnGrade && type != kSlabBelowGrade) return;
  check.Require(floor.Area(), L::SurfaceArea, "floor area of the floor");
  check.Require(floor.Length(), L::FloorDimension, "floor length");
  check.Require(floor.Width(), L::FloorDimension, "floor width");
  check.Require(floor.OverallUValue(), L::SurfaceUValue, "floor U-value");
  if (type == kFloorAboveUnconditioned) RequireNeighbour(floor, check, "floor ");
  if (type == kSlabOnGrade) check.Require(floor.SlabInsulR(), L::InsulationRValue, "slab edge insulation R-value");
  if (type == kSlabOnGrade || type == kSlabBelowGrade)
    check.Require(floor.ExposedPerimeter(), L::ExposedPerimeter, "floor exposed perimeter");
  if (type != kSlabBelowGrade) return;
  check.Require(floor.Depth(), L::FloorDepth, "floor depth");
  check.Require(floor.WallUValue(), L::SurfaceUValue, "basement wall U-value");
  check.Require(floor.WallInsulR(), L::InsulationRValue, "basement wall insulation R-value");
  check.Require(floor.WallInsulDepth(), L::InsulationDepth, "basement wall insulation depth");
}

void RequireAirflows(const CSpace& space, const RecordCheck& check) {
  const CInfiltrationStruct& infiltration = space.GetInfiltration();
  RequireInfiltration(check, infiltration.CoolCFM(), infiltration.CoolSpec(), "cooling infiltration");
  RequireInfiltration(check, infiltration.HeatCFM(), infiltration.HeatSpec(), "heating infiltration");
  check.Require(infiltration.DirExhaustAir(), L::Airflow, "directly exhausted air");
}

void RequireInternalGains(const CSpace& space, const RecordCheck& check) {
  const CPeopleStruct& people = space.GetPeople();
  if (people.Spec() == 0)
    check.Require(people.Occupancy(), L::People, "occupancy");
  else
    RequireUnlessZero(check, people.Occupancy(), L::AreaPerPerson, "floor area per person");
  check.Require(people.SensibleHeat(), L::GainPerPerson, "sensible heat per person");
  check.Require(people.LatentHeat(), L::GainPerPerson, "latent heat per person");
  check.Require(people.UnoccDiv(), L::UnoccupiedPercent, "people in unoccupied hours");
  check.Require(people.RadiantConvSplit(), L::RadiantFraction, "radiant fraction of people");

  const CLightStruct& light = space.GetLight();
  RequirePower(check, light.OverheadWatt(), light.OverheadSpec(), "overhead lighting");
  RequirePower(check, light.TaskWatt(), light.TaskSpec(), "task lighting");
  check.Require(light.OvhdUnoccDiv(), L::UnoccupiedPercent, "overhead lighting in unoccupied hours");
  check.Require(light.TskLightUnoccDiv(), L::UnoccupiedPercent, "task lighting in unoccupied hours");
  check.Require(light.OvhdRadConvSplit(), L::RadiantFraction, "radiant fraction of overhead lighting");
  check.Require(light.TskLightRadConvSplit(), L::RadiantFraction, "radiant fraction of task lighting");

  const COtherLoadsStruct& other = space.GetOtherLoads();
  RequirePower(check, other.ElecEqptHeatGain(), other.ElecEqptSpec(), "equipment");
  check.Require(other.ElecUnoccDiv(), L::UnoccupiedPercent, "equipment in unoccupied hours");
  check.Require(other.ElecRadConvSplit(), L::RadiantFraction, "radiant fraction of equipment");
  check.Require(other.MiscSensibleHeat(), L::MiscellaneousGain, "miscellaneous sensible gain");
  check.Require(other.MiscLatentHeat(), L::MiscellaneousGain, "miscellaneous latent gain");
  check.Require(other.MiscSensUnoccDiv(), L::UnoccupiedPercent, "miscellaneous sensible gain in unoccupied hours");
  check.Require(other.MiscLatUnoccDiv(), L::UnoccupiedPercent, "miscellaneous latent gain in unoccupied hours");
  check.Require(other.MiscRadConvSplit(), L::RadiantFraction, "radiant fraction of miscellaneous gains");
}

}  // namespace

void RequireWithinLimits(const CSpace& space, const RecordCheck& check) {
  RequireGeneral(space, check);
  RequireWalls(space, check);
  RequireRoofs(space, check);
  RequirePartitions(space, check);
  RequireFloor(space, check);
  RequireAirflows(space, check);
  RequireInternalGains(space, check);
}

}  // namespace VTMSpaceObj10

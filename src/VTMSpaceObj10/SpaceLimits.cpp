/*
 * Holds the numbers of a space to the ranges declared in SpaceLimits, one group of records after
 * another, and then to the rules that tie one field to another. A number out of range raises an
 * error through the check object, so the order of the calls decides which of several bad numbers
 * is reported. Small templates settle how a value is compared and whether a 0 is let through; the
 * group functions only pair fields with ranges. A code that selects a unit or a type is checked
 * before the numbers that depend on it. The rules between fields can also be run alone, raising or
 * returning the refusal as a value.
 */
#include "VTMSpaceObj10/SpaceLimits.h"

#include <string>
#include <type_traits>
#include <utility>

#include "VTMSpaceObj10/CSpace.h"

namespace VTMSpaceObj10 {
namespace {

using ElementStore::RecordCheck;
using ElementStore::ValueRange;
namespace L = SpaceLimits;

// Floor types that carry inputs of their own (1, above a conditioned space, has none).
constexpr int16_t kFloorAboveUnconditioned = 2;
// The only type that uses the slab edge insulation R-value; it shares the exposed perimeter with
// the slab below grade.
constexpr int16_t kSlabOnGrade = 3;
// The only type that uses the depth and the basement wall's numbers.
constexpr int16_t kSlabBelowGrade = 4;

// A value stored in single precision is held to the range's ends as single
// precision rounds them, so that a value typed at a limit (a U-value of
// 0.01, stored as 0.0099999998) still loads; a double as it is.
template <class Value, class FieldName>
void Hold(const RecordCheck& check, Value value, ValueRange range, FieldName&& field) {
  // The argument's type decides, at compile time, which comparison is used. Integer codes take the
  // second branch with the doubles, and a caller that widens a float to double before the call
  // loses the single-precision comparison.
  if constexpr (std::is_same_v<Value, float>)
    check.RequireSingle(value, range, std::forward<FieldName>(field));
  else
    check.Require(value, range, std::forward<FieldName>(field));
}

// An area or a count of 0 means "none": only other values are held to the range.
template <class Value, class FieldName>
void RequireUnlessZero(const RecordCheck& check, Value value, ValueRange range, FieldName&& field) {
  // With a gross area's range starting at 1.1, a 0 passes while 0.5 is refused, and so is a
  // negative area.
  if (value != 0) Hold(check, value, range, std::forward<FieldName>(field));
}

// A field the calculation uses as stored is held to its range; one it does
// not use (an unused row's, one its floor type lacks) holds 0 or what the form
// left there when it was in use, and only such a value is refused as damaged.
template <class Value, class FieldName>
void HoldIf(bool used, const RecordCheck& check, Value value, ValueRange range, FieldName&& field) {
  // The flag changes the outcome only for a 0 that lies outside the range; any other value meets
  // the same limits on both branches.
  if (used)
    Hold(check, value, range, std::forward<FieldName>(field));
  else
    RequireUnlessZero(check, value, range, std::forward<FieldName>(field));
}

// The name of a field of a space's surface row ("wall 3 width"), built only
// for a value refused: a space holds dozens of rows, read with every space.
auto RowField(const char* surface, int16_t row, const char* what) {
  // The closure keeps the two pointers, not copies of the text, so both strings must outlive the
  // check. The callers pass string literals, which do.
  return [surface, row, what] { return std::string(surface) + " " + std::to_string(row) + " " + what; };
}

void RequireOutdoorAir(const RecordCheck& check, double value, int16_t spec, const char* field, const char* unit) {
  // The unit comes first because it selects the range for the amount: once it has passed, the
  // switch sees only 0 to 4.
  Hold(check, spec, L::OutdoorAirUnit, unit);
  switch (spec) {
    case 1:
      Hold(check, value, L::OutdoorAirflow, field);
      break;
    case 2:
      Hold(check, value, L::OutdoorAirPerArea, field);
      break;
    case 3:
      Hold(check, value, L::OutdoorAirPerPerson, field);
      break;
    // A stored 0.25 is compared as 25 with the range of 0 to 100, so the stored value may run from
    // 0 to 1.
    case 4:
      // Stored as a fraction of the supply air, shown and limited as a percentage.
      Hold(check, value * 100, L::OutdoorAirOfSupply, field);
      break;
    // Code 0, no requirement chosen: an amount left beside it is not held to a range.
    default:
      break;
  }
}

void RequireInfiltration(const RecordCheck& check, float value, int16_t spec, const char* field, const char* unit) {
  // Code 0 is a real unit here, CFM, not "none" as it is for outdoor air. An amount of 12
  // therefore passes with code 0 but is refused with 1 or 2, whose ranges end at 9.
  Hold(check, spec, L::InfiltrationUnit, unit);
  switch (spec) {
    case 0:
      Hold(check, value, L::Airflow, field);
      break;
    case 1:
      Hold(check, value, L::InfiltrationPerWallArea, field);
      break;
    case 2:
      Hold(check, value, L::AirChangesPerHour, field);
      break;
    default:
      break;
  }
}

// Lighting and equipment: watts with spec 0, otherwise watts per ft².
void RequirePower(const RecordCheck& check, float value, int16_t spec, const char* field, const char* unit) {
  Hold(check, spec, L::GainUnit, unit);
  // An amount of 150 passes as watts but is refused as watts per ft², where the range ends at 99.
  Hold(check, value, spec == 0 ? L::Watts : L::WattsPerArea, field);
}

void RequireGeneral(const CSpace& space, const RecordCheck& check) {
  const CSpaceStruct& general = space.GetSpace();
  // The floor area has no "none" value: 0 is refused, since the range starts at 1. It is also the
  // upper end for the floor's own area in RequireRulesBetweenFields, so it has to be checked
  // before that runs.
  Hold(check, general.FloorArea(), L::FloorArea, "floor area");
  // Length and width may be 0, and nothing here compares their product with the floor area.
  Hold(check, general.Length(), L::SpaceDimension, "length");
  Hold(check, general.Width(), L::SpaceDimension, "width");
  Hold(check, general.AvgHeight(), L::CeilingHeight, "ceiling height");
  Hold(check, general.BuildingWt(), L::BuildingWeight, "building weight");
  Hold(check, general.AreaSpec(), L::AreaInput, "floor area input");
  RequireOutdoorAir(check, general.OAReq1Value(), general.OAReq1Spec(), "outdoor air requirement 1",
                    "outdoor air requirement 1 unit");
  RequireOutdoorAir(check, general.OAReq2Value(), general.OAReq2Spec(), "outdoor air requirement 2",
                    "outdoor air requirement 2 unit");
}

void RequireWalls(const CSpace& space, const RecordCheck& check) {
  // Rows are numbered from 1, and each is checked whether in use or not. That works because the
  // ranges for exposure, dimensions and quantities include 0, so an empty row passes them; the
  // gross area's range does not, which is why it alone goes through RequireUnlessZero.
  for (int16_t n = 1; n <= CSpace::NumWalls(); ++n) {
    const CWallWindowStruct& wall = *space.GetWall(n);
    Hold(check, wall.Exposure(), L::WallExposure, RowField("wall", n, "exposure"));
    Hold(check, wall.WallAreaSpec(), L::AreaInput, RowField("wall", n, "area input"));
    RequireUnlessZero(check, wall.GrossArea(), L::GrossArea, RowField("wall", n, "gross area"));
    Hold(check, wall.WallWidth(), L::WallWidth, RowField("wall", n, "width"));
    Hold(check, wall.WallHeight(), L::WallHeight, RowField("wall", n, "height"));
    Hold(check, wall.WindowQty(1), L::Quantity, RowField("wall", n, "window 1 quantity"));
    Hold(check, wall.WindowQty(2), L::Quantity, RowField("wall", n, "window 2 quantity"));
    Hold(check, wall.DoorQty(), L::Quantity, RowField("wall", n, "door quantity"));
  }
}

void RequireRoofs(const CSpace& space, const RecordCheck& check) {
  for (int16_t n = 1; n <= CSpace::NumRoofs(); ++n) {
    const CRoofStruct& roof = *space.GetRoof(n);
    Hold(check, roof.Exposure(), L::RoofExposure, RowField("roof", n, "exposure"));
    Hold(check, roof.AreaSpec(), L::AreaInput, RowField("roof", n, "area input"));
    RequireUnlessZero(check, roof.GrossArea(), L::GrossArea, RowField("roof", n, "gross area"));
    Hold(check, roof.Width(), L::RoofDimension, RowField("roof", n, "width"));
    Hold(check, roof.Length(), L::RoofDimension, RowField("roof", n, "length"));
    // RoofTilt is used rather than the narrower RoofSlope of the form: with 5 to 85, a row stored
    // with slope 0 would make the whole space unreadable.
    Hold(check, roof.Slope(), L::RoofTilt, RowField("roof", n, "slope"));
    Hold(check, roof.SkylightQty(), L::Quantity, RowField("roof", n, "skylight quantity"));
  }
}

// The temperatures of an unconditioned neighbour, as partitions and floors
// hold them; `surface` names them ("partition 2 ", "floor ").
template <class Surface, class SurfaceName>
void RequireNeighbour(const Surface& surface, bool used, const RecordCheck& check, const SurfaceName& name) {
  // The inner closure refers to the caller's name object and joins the two texts only when called,
  // so it must not be kept beyond this function.
  const auto field = [&name](const char* what) { return [&name, what] { return name() + what; }; };
  // Each temperature is held to its range by itself; that the minimum does not exceed the maximum
  // is left to RequireRulesBetweenFields. As the range of -60 to 150 includes 0, the flag makes no
  // difference to these four with the present limits.
  HoldIf(used, check, surface.MaxSpaceTemp(), L::NeighbourTemperature, field("maximum neighbour temperature"));
  HoldIf(used, check, surface.MinSpaceTemp(), L::NeighbourTemperature, field("minimum neighbour temperature"));
  HoldIf(used, check, surface.MaxAmbient(), L::NeighbourTemperature, field("outdoor temperature at the maximum"));
  HoldIf(used, check, surface.MinAmbient(), L::NeighbourTemperature, field("outdoor temperature at the minimum"));
}

// A partition whose area is 0 is unused.
void RequirePartitions(const CSpace& space, const RecordCheck& check) {
  for (int16_t n = 1; n <= CSpace::NumPartitions(); ++n) {
    const CPartitionStruct& partition = *space.GetPartition(n);
    const auto name = [n] { return "partition " + std::to_string(n) + " "; };
    const auto field = [&name](const char* what) { return [&name, what] { return name() + what; }; };
    // Checked without condition and before the other fields, because the area decides whether the
    // row counts as used. A negative area is refused here and never reaches that test.
    Hold(check, partition.Area(), L::SurfaceArea, field("area"));
    const bool used = partition.Area() != 0;
    HoldIf(used, check, partition.PartitionType(), L::PartitionType, field("type"));
    // Here the flag matters: a U-value of 0 is refused for a partition of 20 ft² but passes when
    // the area is 0, since the range starts at 0.01.
    HoldIf(used, check, partition.UValue(), L::SurfaceUValue, field("U-value"));
    RequireNeighbour(partition, used, check, name);
  }
}

// A floor above a conditioned space uses none of the floor's numbers, and
// each other type only its own.
void RequireFloor(const CSpace& space, const RecordCheck& check) {
  const CFloorStruct& floor = space.GetFloor();
  const int16_t type = floor.FloorType();
  // The type is held to 0 to 4 first, as the flags below are derived from it.
  Hold(check, type, L::FloorType, "floor type");
  Hold(check, floor.AreaSpec(), L::AreaInput, "floor area input");
  // The three flags nest: a slab below grade sets all of them, a slab on grade the first two, a
  // floor above an unconditioned space only the first. Types 0 and 1 set none, so their numbers
  // may be 0 but are still refused when otherwise out of range.
  const bool inputs = type == kFloorAboveUnconditioned || type == kSlabOnGrade || type == kSlabBelowGrade;
  const bool slab = type == kSlabOnGrade || type == kSlabBelowGrade;
  const bool below = type == kSlabBelowGrade;
  // The area may be 0 even for a type that uses it, while the overall U-value must then be at
  // least 0.01.
  HoldIf(inputs, check, floor.Area(), L::SurfaceArea, "floor area of the floor");
  HoldIf(inputs, check, floor.Length(), L::FloorDimension, "floor length");
  HoldIf(inputs, check, floor.Width(), L::FloorDimension, "floor width");
  HoldIf(inputs, check, floor.OverallUValue(), L::SurfaceUValue, "floor U-value");
  RequireNeighbour(floor, type == kFloorAboveUnconditioned, check, [] { return std::string("floor "); });
  HoldIf(type == kSlabOnGrade, check, floor.SlabInsulR(), L::InsulationRValue, "slab edge insulation R-value");
  HoldIf(slab, check, floor.ExposedPerimeter(), L::ExposedPerimeter, "floor exposed perimeter");
  HoldIf(below, check, floor.Depth(), L::FloorDepth, "floor depth");
  // A slab below grade needs a wall U-value of its own beside the floor's; for the other types a 0
  // passes.
  HoldIf(below, check, floor.WallUValue(), L::SurfaceUValue, "basement wall U-value");
  HoldIf(below, check, floor.WallInsulR(), L::InsulationRValue, "basement wall insulation R-value");
  HoldIf(below, check, floor.WallInsulDepth(), L::InsulationDepth, "basement wall insulation depth");
}

void RequireAirflows(const CSpace& space, const RecordCheck& check) {
  const CInfiltrationStruct& infiltration = space.GetInfiltration();
  RequireInfiltration(check, infiltration.CoolCFM(), infiltration.CoolSpec(), "cooling infiltration",
                      "cooling infiltration unit");
  RequireInfiltration(check, infiltration.HeatCFM(), infiltration.HeatSpec(), "heating infiltration",
                      "heating infiltration unit");
  // Exhaust has no unit code and is held as CFM.
  Hold(check, infiltration.DirExhaustAir(), L::Airflow, "directly exhausted air");
}

void RequireInternalGains(const CSpace& space, const RecordCheck& check) {
  const CPeopleStruct& people = space.GetPeople();
  Hold(check, people.Spec(), L::GainUnit, "occupancy unit");
  Hold(check, people.ActLevel(), L::ActivityLevel, "activity level");
  // The same field is a head count or an area per person, depending on the unit. A 0.1 passes as a
  // count but is refused as an area, whose range starts at 0.15; a 0 means no people in both cases
  // and has to be let through explicitly in the second.
  if (people.Spec() == 0)
    Hold(check, people.Occupancy(), L::People, "occupancy");
  else
    RequireUnlessZero(check, people.Occupancy(), L::AreaPerPerson, "floor area per person");
  // The stored gains are not compared with the table of ActivityLevelGains, so figures that differ
  // from it pass at any level. The table's own highest value, 1090, lies within the limit of 1500.
  Hold(check, people.SensibleHeat(), L::GainPerPerson, "sensible heat per person");
  Hold(check, people.LatentHeat(), L::GainPerPerson, "latent heat per person");
  Hold(check, people.UnoccDiv(), L::UnoccupiedPercent, "people in unoccupied hours");
  Hold(check, people.RadiantConvSplit(), L::RadiantFraction, "radiant fraction of people");

  const CLightStruct& light = space.GetLight();
  RequirePower(check, light.OverheadWatt(), light.OverheadSpec(), "overhead lighting", "overhead lighting unit");
  RequirePower(check, light.TaskWatt(), light.TaskSpec(), "task lighting", "task lighting unit");
  Hold(check, light.OverheadFixture(), L::LightFixture, "overhead lighting fixture");
  Hold(check, light.BallastMult(), L::BallastMultiplier, "ballast multiplier of overhead lighting");
  Hold(check, light.OvhdUnoccDiv(), L::UnoccupiedPercent, "overhead lighting in unoccupied hours");
  Hold(check, light.TskLightUnoccDiv(), L::UnoccupiedPercent, "task lighting in unoccupied hours");
  Hold(check, light.OvhdRadConvSplit(), L::RadiantFraction, "radiant fraction of overhead lighting");
  Hold(check, light.TskLightRadConvSplit(), L::RadiantFraction, "radiant fraction of task lighting");

  const COtherLoadsStruct& other = space.GetOtherLoads();
  RequirePower(check, other.ElecEqptHeatGain(), other.ElecEqptSpec(), "equipment", "equipment unit");
  // The references come from three records but share one range, so they are gathered and checked
  // in one loop. Only the number is checked, not whether such a schedule exists.
  const std::pair<int16_t, const char*> schedules[] = {
      {people.Schedule(), "people schedule"},
      {light.OverheadSchedule(), "overhead lighting schedule"},
      {light.TaskSchedule(), "task lighting schedule"},
      {other.ElecEqptSchedule(), "equipment schedule"},
      {other.MiscSensibleSchedule(), "miscellaneous sensible gain schedule"},
      {other.MiscLatentSchedule(), "miscellaneous latent gain schedule"}};
  for (const auto& [schedule, field] : schedules) Hold(check, schedule, L::ScheduleReference, field);
  Hold(check, other.ElecUnoccDiv(), L::UnoccupiedPercent, "equipment in unoccupied hours");
  Hold(check, other.ElecRadConvSplit(), L::RadiantFraction, "radiant fraction of equipment");
  // Unlike the other gains, these may be negative, down to -999999, and no unit code goes with
  // them.
  Hold(check, other.MiscSensibleHeat(), L::MiscellaneousGain, "miscellaneous sensible gain");
  Hold(check, other.MiscLatentHeat(), L::MiscellaneousGain, "miscellaneous latent gain");
  Hold(check, other.MiscSensUnoccDiv(), L::UnoccupiedPercent, "miscellaneous sensible gain in unoccupied hours");
  Hold(check, other.MiscLatUnoccDiv(), L::UnoccupiedPercent, "miscellaneous latent gain in unoccupied hours");
  Hold(check, other.MiscRadConvSplit(), L::RadiantFraction, "radiant fraction of miscellaneous gains");
}

}  // namespace

void RequireWithinLimits(const CSpace& space, const RecordCheck& check) {
  // The rules between fields run last because they build ranges from stored values, such as a
  // maximum temperature or the space's floor area, which should have passed their own limits by
  // then.
  RequireGeneral(space, check);
  RequireWalls(space, check);
  RequireRoofs(space, check);
  RequirePartitions(space, check);
  RequireFloor(space, check);
  RequireAirflows(space, check);
  RequireInternalGains(space, check);
  RequireRulesBetweenFields(space, check);
}

void RequireRulesBetweenFields(const CSpace& space, const RecordCheck& check) {
  for (int16_t n = 1; n <= CSpace::NumPartitions(); ++n) {
    const CPartitionStruct& partition = *space.GetPartition(n);
    // An unused row is skipped, so temperatures left in it cannot refuse the space. For a used one
    // with a maximum of 90, the minimum may run from -60 to 90: 40 passes, 95 does not.
    if (partition.Area() != 0)
      Hold(check, partition.MinSpaceTemp(), L::NeighbourMinimum(partition.MaxSpaceTemp()),
           RowField("partition", n, "minimum neighbour temperature"));
  }
  const CFloorStruct& floor = space.GetFloor();
  const int16_t type = floor.FloorType();
  // Types without inputs end the function here, so a rule meant for every floor type, or for
  // another record, has to stand above this line.
  if (type != kFloorAboveUnconditioned && type != kSlabOnGrade && type != kSlabBelowGrade) return;
  // In a space of 1000 ft² a floor of 1000 passes and one of 1200 is refused.
  Hold(check, floor.Area(), L::FloorWithinSpace(space.GetSpace().FloorArea()), "floor area of the floor");
  if (type == kFloorAboveUnconditioned)
    Hold(check, floor.MinSpaceTemp(), L::NeighbourMinimum(floor.MaxSpaceTemp()), "floor minimum neighbour temperature");
}

std::optional<ElementStore::Refusal> BrokenRule(const CSpace& space) {
  try {
    // Builds its own check from the space's identity, so a form needs none. Only a refusal is
    // turned into a return value; an exception of another type passes on to the caller. Limits of
    // single fields are not covered, so an empty result does not mean that RequireWithinLimits
    // would pass.
    RequireRulesBetweenFields(space, RecordCheck("Zone", space.Name(), space.Index(), space.FileName()));
  } catch (const ElementStore::RecordRefused& refused) {
    return refused.Refused();
  }
  return std::nullopt;
}

}  // namespace VTMSpaceObj10

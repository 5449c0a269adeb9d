#pragma once
// What each number of a space may hold, in the units of the space data file
// (ft, ft², °F, CFM, W, Btu/h). The zone form and the spreadsheet accept
// exactly these, and the space store refuses a record holding anything else:
// one rule in one place, so that a value no form can enter never reaches a
// calculation.

#include <optional>

#include "ElementStore/RecordCheck.h"
#include "VTMSpaceObj10/SpaceRecords.h"
#include "units/UnitTable.h"

namespace VTMSpaceObj10 {

class CSpace;

namespace SpaceLimits {

using ElementStore::ValueRange;

// General data.
inline constexpr ValueRange FloorArea{1, 9000000, units::kArea};
inline constexpr ValueRange SpaceDimension{0, 100000, units::kLength};  // length and width of the space
inline constexpr ValueRange CeilingHeight{3, 120, units::kLength};
// The form offers light (30), medium (70) and heavy (130) construction and
// no number field: the room transfer functions and radiant time series take
// any weight, their tables extended beyond their ends, so a stored weight is
// held to what a building's structure can weigh per ft² of floor.
inline constexpr ValueRange BuildingWeight{0, 200, units::kWeightPerArea};

// Outdoor air requirements, by the code of their unit.
inline constexpr ValueRange OutdoorAirflow{0, 9000000, units::kAirflow};             // 1 CFM
inline constexpr ValueRange OutdoorAirPerArea{0, 99, units::kAirflowPerArea};        // 2 CFM/ft²
inline constexpr ValueRange OutdoorAirPerPerson{0, 99, units::kAirflow, "/person"};  // 3 CFM/person
inline constexpr ValueRange OutdoorAirOfSupply{0, 100, units::kPercent};             // 4 % of supply air

// Infiltration and exhaust.
inline constexpr ValueRange Airflow{0, 9000000, units::kAirflow};
inline constexpr ValueRange InfiltrationPerWallArea{0, 9, units::kAirflowPerArea};
inline constexpr ValueRange AirChangesPerHour{0, 9, units::kNoUnit, "ACH"};

// Wall and roof rows. An area of 0 leaves the row unused.
inline constexpr ValueRange GrossArea{1.1, 9000000, units::kArea};
inline constexpr ValueRange WallWidth{0, 1000000, units::kLength};
inline constexpr ValueRange WallHeight{0, 2500, units::kLength};
inline constexpr ValueRange RoofDimension{0, 100000, units::kLength};
// Degrees from the horizontal, as the form takes it.
inline constexpr ValueRange RoofSlope{5, 85, units::kNoUnit, "degrees"};
// A stored slope is held to what a roof's tilt can be: a row the form left
// without one holds 0, and the calculation takes a roof at 90° as a wall.
inline constexpr ValueRange RoofTilt{0, 90, units::kNoUnit, "degrees"};
inline constexpr ValueRange Quantity{0, 9999, units::kNoUnit};

// Partitions and floors.
inline constexpr ValueRange SurfaceArea{0, 9000000, units::kArea};
inline constexpr ValueRange FloorDimension{0, 100000, units::kLength};
inline constexpr ValueRange SurfaceUValue{0.01, 5, units::kUValue};
inline constexpr ValueRange NeighbourTemperature{-60, 150, units::kTemperature};
inline constexpr ValueRange ExposedPerimeter{0, 5000, units::kLength};
inline constexpr ValueRange InsulationRValue{0, 100, units::kRValue};
inline constexpr ValueRange FloorDepth{0, 50, units::kLength};
inline constexpr ValueRange InsulationDepth{0, 20, units::kLength};

// Internal gains: lighting and equipment in W or W/ft², people as a count
// or ft² per person (0: no people).
inline constexpr ValueRange Watts{0, 9000000, units::kNoUnit, "W"};
inline constexpr ValueRange WattsPerArea{0, 99, units::kPowerPerArea};
inline constexpr ValueRange People{0, 10000000, units::kNoUnit, "people"};
inline constexpr ValueRange AreaPerPerson{0.15, 9999, units::kArea, "/person"};
inline constexpr ValueRange GainPerPerson{0, 1500, units::kHeatRate};
inline constexpr ValueRange MiscellaneousGain{-999999, 1000000, units::kHeatRate};
inline constexpr ValueRange UnoccupiedPercent{0, 100, units::kPercent};
inline constexpr ValueRange RadiantFraction{0, 1, units::kNoUnit};
// No form enters the overhead lighting's ballast multiplier; the calculation
// multiplies the lighting's power by it. Fixtures draw from about 0.9 to 2.5
// times their lamps' rating; a record holding 0 (older spaces) adds no
// lighting. Beyond 10 it is no fixture's, but a damaged record's.
inline constexpr ValueRange BallastMultiplier{0, 10, units::kNoUnit};

// Codes. Each is held to the entries its form offers (0: none chosen), the
// codes the calculation and the zone report look up.
// Exposures: 0 unused, 1..16 compass points, 17 horizontal. The forms offer
// a wall no horizontal exposure, but the calculation takes a wall row facing
// up as it takes a roof's.
inline constexpr ValueRange WallExposure{0, 17, units::kNoUnit};
inline constexpr ValueRange RoofExposure{0, 17, units::kNoUnit};
inline constexpr ValueRange AreaInput{AIM_DIRECT, AIM_DIMENSIONS, units::kNoUnit};
inline constexpr ValueRange OutdoorAirUnit{0, 4, units::kNoUnit};  // 0 none, then as OutdoorAirflow..OutdoorAirOfSupply
inline constexpr ValueRange InfiltrationUnit{0, 2, units::kNoUnit};  // CFM, CFM/ft² of wall, air changes per hour
// Lighting, equipment and people: 0 a total, 1 per ft² of floor, the two
// the zone form and the spreadsheet offer and show.
inline constexpr ValueRange GainUnit{0, 1, units::kNoUnit};
inline constexpr ValueRange PartitionType{0, 2, units::kNoUnit};  // 1 ceiling, 2 wall
inline constexpr ValueRange FloorType{0, 4, units::kNoUnit};
inline constexpr ValueRange ActivityLevel{0, 7, units::kNoUnit};
inline constexpr ValueRange LightFixture{0, 3, units::kNoUnit};
// A load's schedule: one of the schedule library's, 0 none. A reference
// whose schedule is deleted is dropped on load; one below 0 names no
// schedule at all, and the calculation could load none for it.
inline constexpr ValueRange ScheduleReference{0, 32767, units::kNoUnit};

// The rules between a space's fields, each the range one field may take
// given another. The zone form, the spreadsheet and global replace hold a
// field to them, and the space store refuses a space that breaks one, on
// reading it and before saving it.
//
// An unconditioned neighbour (a partition's, a floor's) is at its minimum
// temperature no warmer than at its maximum.
constexpr ValueRange NeighbourMinimum(double maximum) {
  return {NeighbourTemperature.low, maximum, NeighbourTemperature.unit};
}
// A floor that loses or gains heat covers at most the space's floor area.
constexpr ValueRange FloorWithinSpace(double spaceFloorArea) {
  return {SurfaceArea.low, spaceFloorArea, SurfaceArea.unit};
}

}  // namespace SpaceLimits

// Raises ElementStore::DamagedRecordError through `check` at the first
// number of `space` outside its limits, or breaking a rule between its
// fields. Numbers the calculation does not use as stored (those of an unused
// row, a floor type without them) hold 0 or what the form left there from
// before, which was within the limits; a rate given in another unit is not
// held to them.
void RequireWithinLimits(const CSpace& space, const ElementStore::RecordCheck& check);

// The same for the rules between the fields alone: what a save must not
// store.
void RequireRulesBetweenFields(const CSpace& space, const ElementStore::RecordCheck& check);
// The first rule between its fields that `space` breaks, or nothing: what a
// form tells the engineer before the store would refuse to save it.
std::optional<ElementStore::Refusal> BrokenRule(const CSpace& space);

}  // namespace VTMSpaceObj10

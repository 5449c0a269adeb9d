#pragma once
// The rules of the zone form's loads, outdoor air, infiltration and floor
// inputs that need no toolkit: the conversions between the forms in which a
// value can be entered, what a floor type and a typed floor area or
// dimension write into the floor record, and the space usage database.
//
// Values are in the inch-pound units the space stores: ft, ft², CFM, W,
// W/ft², people, ft²/person.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpaceObj10/SpaceLimits.h"

namespace QRD41 {

// --- Infiltration ------------------------------------------------------------

// How an infiltration value is given (CInfiltrationStruct CoolSpec, HeatSpec).
enum InfiltrationSpec : int16_t { kInfiltrationAirflow = 0, kInfiltrationPerWallArea = 1, kInfiltrationAirChanges = 2 };

// One infiltration value in its three forms.
struct InfiltrationForms {
  float cfm = 0;         // airflow, CFM
  float cfmPerSqft = 0;  // airflow per exterior wall area, CFM/ft²
  float ach = 0;         // air changes per hour, 1/h
};

// The three forms of `value` given as `spec`, for a space of floor area
// `floorArea` (ft²) and ceiling height `height` (ft) with `wallArea` ft² of
// exterior wall. A form that needs the volume when there is none (floor
// area or height 0), or the wall area when it is 0, is 0; an unknown spec
// gives all three 0. Single precision, nothing rounded.
InfiltrationForms CalculateCFMACH(float value, int16_t spec, float floorArea, float height, float wallArea);

// Whether the heating design counts a space's design heating infiltration:
// the heating design runs with the fan on, so a space that infiltrates only
// while the fan is off brings none to it. An infiltration of 0 loses nothing.
bool HeatingInfiltrationCounted(const VTMSpaceObj10::CInfiltrationStruct& infiltration);
// The note the zone form and the zone input report show beside a design
// heating infiltration the heating design does not count.
inline constexpr int32_t MsgHeatingInfiltrationNotCounted = 6795;

// The exterior wall area of a space: the gross areas of its used wall
// exposures.
float ExteriorWallArea(const VTMSpaceObj10::CSpace& space);

// --- Lighting, equipment and people ------------------------------------------

// The two units of the lighting and equipment loads (OverheadSpec,
// ElecEqptSpec) and of the occupancy (CPeopleStruct Spec).
enum LoadUnit : int16_t { kLoadTotal = 0, kLoadPerArea = 1 };

// A lighting or equipment load given in one unit, in the other: W → W/ft²
// divides by the floor area, W/ft² → W multiplies by it. Nothing when the
// floor area is not above 0: the load then has no value in the other unit.
std::optional<double> ConvertLoad(double value, int16_t toUnit, double floorArea);

// The occupancy given in one unit, in the other: people ↔ ft²/person is the
// floor area divided by the value, either way. Nothing unless both the
// floor area and the value are above 0.
std::optional<double> ConvertOccupancy(double value, double floorArea);

// The inputs of a space that a unit list gives, by the rule their value
// follows into another unit of the list.
enum class UnitListInput { kLoad, kOccupancy, kOutdoorAirRequirement };

// What a value given in one unit of its list becomes when the user picks
// another (toUnit, the position in the list): a lighting or equipment load
// and the occupancy convert with the floor area (ConvertLoad,
// ConvertOccupancy); an outdoor air requirement starts again at 0, as its
// units measure different things (a share of the supply air is no
// airflow). Nothing when the value has none in the unit picked: the user
// types it, told why by UnitNotConvertedMessage. The zone form and the
// spreadsheet both follow it.
std::optional<double> ValueInPickedUnit(UnitListInput input, double value, int16_t toUnit, double floorArea);
int32_t UnitNotConvertedMessage(UnitListInput input);
inline constexpr int32_t MsgLoadNotConverted = 3231;
inline constexpr int32_t MsgOccupancyNotConverted = 3232;

// --- Floors --------------------------------------------------------------------

enum FloorTypes : int16_t {
  kFloorAboveConditioned = 1,
  kFloorAboveUnconditioned = 2,
  kSlabOnGrade = 3,
  kSlabBelowGrade = 4,
};

// The smallest floor and basement wall U-value the zone form takes, and the
// values a floor type starts from when the floor has none it could take
// (Btu/h·ft²·°F): a 4 in. heavyweight concrete slab (k 13.52 Btu·in/h·ft²·°F,
// ASHRAE HOF 2005 ch. 30 Table 19 layer M14a) between two still-air films of
// R 0.92 (horizontal, heat flow down, HOF 2017 ch. 26 Table 10):
// 1 / (0.92 + 4 / 13.52 + 0.92); an 8 in. heavyweight concrete wall (M15)
// with the inside film of R 0.68 (vertical): 1 / (0.68 + 8 / 13.52).
inline constexpr auto kMinimumFloorUValue = static_cast<float>(VTMSpaceObj10::SpaceLimits::SurfaceUValue.low);
inline constexpr float kDefaultFloorUValue = 0.468f;
inline constexpr float kDefaultBasementWallUValue = 0.786f;

// The user chose floor type `type` of a space of floor area `spaceArea`:
// the floor takes the type and the whole space floor area, entered
// directly. A floor or basement wall U-value the type needs and the floor
// does not have a valid one of takes the default above; length, width and
// every other value stay.
void ChooseFloorType(VTMSpaceObj10::CFloorStruct& floor, int16_t type, float spaceArea);

// The user typed the floor area in the fields of floor type `type`. An area
// above 0 clears the floor's length and width (true: the type's length and
// width fields show 0 now). Only the slab on grade records that the area was
// entered directly.
bool TypeFloorArea(VTMSpaceObj10::CFloorStruct& floor, int16_t type, float area);

// The user typed the length (or the width) in the fields of floor type
// `type`, whose fields now show `length` and `width`: the typed one is
// stored and the area becomes their product, which is returned. Only the
// slab on grade records that the area comes from the dimensions.
enum class FloorDimension { Length, Width };
float TypeFloorDimension(VTMSpaceObj10::CFloorStruct& floor, int16_t type, FloorDimension typed, float length,
                         float width);

// --- Space usage and outdoor air ---------------------------------------------

// The unit of an outdoor-air requirement (OAReq1Spec, OAReq2Spec, and the
// database's OAReq1Units, OAReq2Units): 0 none, 1 CFM, 2 CFM/ft²,
// 3 CFM/person, 4 percent of supply air.
inline constexpr int16_t kRequirementPercentOfSupply = 4;
// A requirement as the space stores it from the value shown: a percentage
// of supply air is stored as the fraction.
double StoredRequirement(int16_t spec, double shown);
double ShownRequirement(int16_t spec, double stored);

struct SpaceUsageEntry {
  int32_t id;
  std::string name;
};
struct OutdoorAirRequirement {
  int16_t units = 0;  // 0 when the database gives none
  double value = 0;   // as the database holds it, a percentage for unit 4
  // The value as a space that takes the usage stores it.
  double Stored() const { return StoredRequirement(units, value); }
};

// The usages of a unit system and the rows left out of them.
struct SpaceUsageList {
  std::vector<SpaceUsageEntry> usages;
  // Each row left out, named with what is wrong with it.
  std::vector<std::string> refused;
};
// Raises one error that names every row left out of a usage list, when any
// was (vb::Error): a form lists the usages it could read, then tells the user
// which are missing from its list.
void RaiseLeftOutUsages(const std::vector<std::string>& refused);

// The program's space usage database ("QRD41VNT.MDB", table SPACEUSAGE),
// opened for each read and closed right after it. Errors of the database
// are raised (vb::Error). A row is taken whole or not at all: an ID or a
// requirement that is no number, a Null name, or a unit code other than
// 1 to 4 (or Null, no unit) is a damaged row.
class SpaceUsageDatabase {
 public:
  // The unit system rows: 1 English, 2 metric.
  static constexpr int kEnglishRows = 1;
  static constexpr int kMetricRows = 2;

  explicit SpaceUsageDatabase(std::filesystem::path file) : file_(std::move(file)) {}

  // The usages of a unit system, by name, names trimmed; a damaged row is
  // left out and named, the others are listed.
  SpaceUsageList Usages(int unitsSystem) const;
  // The two requirements of a usage in the units the space stores them in
  // (the English row); nothing when the usage has no row. A damaged row
  // raises an error that names it.
  std::optional<std::pair<OutdoorAirRequirement, OutdoorAirRequirement>> Requirements(int32_t id) const;

 private:
  std::filesystem::path file_;
};

}  // namespace QRD41

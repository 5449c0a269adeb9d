/*
 * Converts zone inputs between the units they can be entered in, writes floor choices into the
 * floor record and reads the space usage database. The conversions are pure functions that return
 * zero or an empty optional when a divisor is missing. The floor functions change the record
 * passed to them. The database part opens the file for each call, checks every row through a chain
 * of helpers that raise an error naming the row, and either collects those errors beside the good
 * rows or lets them reach the caller.
 */
#include "QRD41/model/zone/ZonePageRules.h"

#include <climits>
#include <cmath>

#include "dao/DBEngine.h"
#include "dao/Database.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {

using VTMSpaceObj10::AIM_DIMENSIONS;
using VTMSpaceObj10::AIM_DIRECT;
using VTMSpaceObj10::CFloorStruct;
using VTMSpaceObj10::CSpace;

// Airflow is the link between the forms: the other two are derived from it. For 200 ft² of floor,
// a height of 9 ft and 150 ft² of wall, 60 CFM gives 60 × 60 / 1800 = 2 air changes per hour and
// 60 / 150 = 0.4 CFM/ft².
InfiltrationForms CalculateCFMACH(float value, int16_t spec, float floorArea, float height, float wallArea) {
  const float volume = floorArea * height;
  const bool hasVolume = floorArea != 0 && height != 0;
  // The factor 60 turns cubic feet per minute into cubic feet per hour.
  auto airChanges = [&](float cfm) { return hasVolume ? cfm * 60.0f / volume : 0.0f; };
  auto perWallArea = [&](float cfm) { return wallArea != 0 ? cfm / wallArea : 0.0f; };
  InfiltrationForms forms;
  switch (spec) {
    case kInfiltrationAirflow:
      forms.cfm = value;
      forms.ach = airChanges(value);
      forms.cfmPerSqft = perWallArea(value);
      break;
    case kInfiltrationAirChanges:
      forms.ach = value;
      // Multiplying needs no volume check: with no volume the airflow is simply 0, while the air
      // changes stay as entered.
      forms.cfm = value * floorArea * height / 60.0f;
      forms.cfmPerSqft = perWallArea(forms.cfm);
      break;
    case kInfiltrationPerWallArea:
      forms.cfmPerSqft = value;
      forms.cfm = wallArea * value;
      forms.ach = airChanges(forms.cfm);
      break;
    default: break;
  }
  return forms;
}

bool HeatingInfiltrationCounted(const VTMSpaceObj10::CInfiltrationStruct& infiltration) {
  return infiltration.CalcWhenFanOn() || infiltration.HeatCFM() == 0;
}

float ExteriorWallArea(const CSpace& space) {
  float area = 0;
  for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) {
    const VTMSpaceObj10::CWallWindowStruct* wall = space.GetWall(row);
    // The exposure decides, not the area, so an unused row that still holds an area adds nothing.
    if (wall->Exposure() > 0) area += wall->GrossArea();
  }
  return area;
}

std::optional<double> ConvertLoad(double value, int16_t toUnit, double floorArea) {
  // Written as a negated comparison so that a NaN floor area is refused too.
  if (!(floorArea > 0)) return std::nullopt;
  // The value must be in the opposite unit to toUnit, as nothing here checks it. On 200 ft², 300 W
  // becomes 1.5 W/ft², and converting back gives 300; a second call with the same toUnit would
  // divide again.
  return toUnit == kLoadPerArea ? value / floorArea : value * floorArea;
}

std::optional<double> ConvertOccupancy(double value, double floorArea) {
  if (!(floorArea > 0) || !(value > 0)) return std::nullopt;
  // The same division works both ways, so no target unit is needed: 1000 ft² with 5 people is 200
  // ft² per person, and 1000 / 200 is 5 people again.
  return floorArea / value;
}

std::optional<double> ValueInPickedUnit(UnitListInput input, double value, int16_t toUnit, double floorArea) {
  switch (input) {
    case UnitListInput::kLoad:
      return ConvertLoad(value, toUnit, floorArea);
    case UnitListInput::kOccupancy:
      return ConvertOccupancy(value, floorArea);
    case UnitListInput::kOutdoorAirRequirement:
      return 0.0;
  }
  return std::nullopt;
}

int32_t UnitNotConvertedMessage(UnitListInput input) {
  // An outdoor air requirement would get the load message, but ValueInPickedUnit gives it 0 rather
  // than nothing, so it does not call for one.
  return input == UnitListInput::kOccupancy ? MsgOccupancyNotConverted : MsgLoadNotConverted;
}

void ChooseFloorType(CFloorStruct& floor, int16_t type, float spaceArea) {
  floor.SetArea(spaceArea);
  floor.SetAreaSpec(AIM_DIRECT);
  floor.SetFloorType(type);
  // A U-value the floor cannot have (a new space holds 0) would be refused
  // at the save: the type starts from the typical construction instead.
  const bool hasFloorInputs = type != kFloorAboveConditioned;
  // The negated comparison also replaces a NaN. A U-value at or above the minimum survives a
  // change of type.
  if (hasFloorInputs && !(floor.OverallUValue() >= kMinimumFloorUValue)) floor.SetOverallUValue(kDefaultFloorUValue);
  // Only this type has a basement wall to fill in; its wall value is judged separately from the
  // floor value above.
  if (type == kSlabBelowGrade && !(floor.WallUValue() >= kMinimumFloorUValue))
    floor.SetWallUValue(kDefaultBasementWallUValue);
}

bool TypeFloorArea(CFloorStruct& floor, int16_t type, float area) {
  // An area of 0 or less is still stored below but leaves the length and width alone.
  const bool clearsDimensions = area > 0;
  if (clearsDimensions) {
    floor.SetLength(0);
    floor.SetWidth(0);
  }
  floor.SetArea(area);
  if (type == kSlabOnGrade) floor.SetAreaSpec(AIM_DIRECT);
  return clearsDimensions;
}

float TypeFloorDimension(CFloorStruct& floor, int16_t type, FloorDimension typed, float length, float width) {
  // The product uses both shown values although only the typed one is stored. Typing a length of
  // 20 beside a shown width of 15 gives 300 and writes the length alone.
  const float area = length * width;
  if (typed == FloorDimension::Length) {
    floor.SetLength(length);
  } else {
    floor.SetWidth(width);
  }
  floor.SetArea(area);
  if (type == kSlabOnGrade) floor.SetAreaSpec(AIM_DIMENSIONS);
  return area;
}

// With unit 4, 15 percent shown is stored as 0.15; ShownRequirement reverses it. Other units pass
// through unchanged.
double StoredRequirement(int16_t spec, double shown) {
  return spec == kRequirementPercentOfSupply ? shown / 100 : shown;
}

double ShownRequirement(int16_t spec, double stored) {
  return spec == kRequirementPercentOfSupply ? stored * 100 : stored;
}

namespace {

// The database for one read, read-only, closed when the read is done.
class OpenUsageDatabase {
 public:
  // The arguments after the file ask for shared and read-only access.
  explicit OpenUsageDatabase(const std::filesystem::path& file)
      : db_(dao::DBEngine::Instance().OpenDatabase(file, false, true)) {}
  // Closing in the destructor also covers a read that ends in an error.
  ~OpenUsageDatabase() { db_.Close(); }
  dao::Database& operator*() { return db_; }

 private:
  dao::Database db_;
};

// Both queries select this list, so the row helpers can run on either result. A column that a
// helper starts to read must be added here.
constexpr const char* kUsageColumns = "SpaceUsageId, SpaceUsage, OAReq1, OAReq1Units, OAReq2, OAReq2Units";

// The row as a message names it: by its usage ID, else by its name.
std::string RowName(dao::Recordset& row, int unitsSystem) {
  // Runs before the row is checked, so it allows for a missing ID or name. A row with ID 12 reads
  // "SPACEUSAGE row of usage 12 (units system 1)".
  const dao::Field id = row.Fields("SpaceUsageId");
  const dao::Field name = row.Fields("SpaceUsage");
  const std::string which = !id.IsNull()     ? "of usage " + id.AsString()
                            : !name.IsNull() ? "\"" + vb::Trim(name.AsString()) + "\""
                                             : "without an ID or a name";
  return "SPACEUSAGE row " + which + " (units system " + std::to_string(unitsSystem) + ")";
}

// Being noreturn lets the callers go on as if the value were good. For a Null field the `what`
// text is ignored, which is why NumberOf can pass an empty one.
[[noreturn]] void Damaged(const std::string& row, const dao::Field& field, const std::string& what) {
  vb::Raise(vb::err::TypeMismatch,
            row + ": " + field.Name() + (field.IsNull() ? " holds no value" : " " + field.AsString() + " " + what));
}

// A number of the row; Null reads as 0 where the column may hold none.
double NumberOf(const dao::Field& field, const std::string& row, bool nullIsZero) {
  if (field.IsNull()) {
    if (nullIsZero) return 0;
    Damaged(row, field, "");
  }
  double value = 0;
  try {
    // A failed conversion is caught and raised again so that the message names the row and column.
    value = field.AsDouble();
  } catch (const vb::Error&) {
    Damaged(row, field, "is no number");
  }
  if (!std::isfinite(value)) Damaged(row, field, "is no finite number");
  return value;
}

OutdoorAirRequirement RequirementOf(dao::Recordset& rows, const char* valueColumn, const char* unitsColumn,
                                    const std::string& row) {
  const dao::Field units = rows.Fields(unitsColumn);
  const double code = NumberOf(units, row, true);
  // Null units read as code 0 and are let through as no unit, while a stored 0 is refused. A code
  // of 2.5 fails the floor test, so the cast below loses nothing.
  if (!units.IsNull() && !(code == std::floor(code) && code >= 1 && code <= kRequirementPercentOfSupply))
    Damaged(row, units, "is not a unit 1 to 4");
  return {static_cast<int16_t>(code), NumberOf(rows.Fields(valueColumn), row, true)};
}

std::pair<OutdoorAirRequirement, OutdoorAirRequirement> RequirementsOf(dao::Recordset& rows, const std::string& row) {
  return {RequirementOf(rows, "OAReq1", "OAReq1Units", row), RequirementOf(rows, "OAReq2", "OAReq2Units", row)};
}

// The usage of a whole row: its ID, its name and requirements that can be used.
SpaceUsageEntry UsageOf(dao::Recordset& rows, const std::string& row) {
  const dao::Field id = rows.Fields("SpaceUsageId");
  const double number = NumberOf(id, row, false);
  // The range is tested before the cast below, because converting a double that does not fit an
  // int32_t is undefined.
  if (number != std::floor(number) || number < INT32_MIN || number > INT32_MAX) Damaged(row, id, "is no usage ID");
  const dao::Field name = rows.Fields("SpaceUsage");
  if (name.IsNull() || vb::Trim(name.AsString()).empty()) Damaged(row, name, "is no name");
  // Called only for the errors it raises; the values are dropped. It keeps a usage with a damaged
  // requirement out of the list.
  RequirementsOf(rows, row);
  return {static_cast<int32_t>(number), vb::Trim(name.AsString())};
}

}  // namespace

void RaiseLeftOutUsages(const std::vector<std::string>& refused) {
  if (refused.empty()) return;
  std::string rows;
  for (const std::string& row : refused) rows += "\n" + row;
  vb::Raise(vb::err::TypeMismatch, "Rows of the space usage database left out:" + rows);
}

SpaceUsageList SpaceUsageDatabase::Usages(int unitsSystem) const {
  // Declared before the recordset, so that the recordset is destroyed first and the database is
  // closed after it.
  OpenUsageDatabase db(file_);
  SpaceUsageList list;
  dao::Recordset rows = (*db).OpenRecordset(
      std::string("SELECT ") + kUsageColumns + " FROM SPACEUSAGE WHERE UnitsSystemID = ? ORDER BY SpaceUsage",
      {unitsSystem});
  for (; !rows.Eof(); rows.MoveNext()) {
    try {
      // The entry is built completely before it is added, so a damaged row leaves nothing in the
      // list. The loop still moves to the next row after an error is caught.
      list.usages.push_back(UsageOf(rows, RowName(rows, unitsSystem)));
    } catch (const vb::Error& damaged) {
      list.refused.push_back(damaged.what());
    }
  }
  return list;
}

std::optional<std::pair<OutdoorAirRequirement, OutdoorAirRequirement>> SpaceUsageDatabase::Requirements(
    int32_t id) const {
  OpenUsageDatabase db(file_);
  dao::Recordset rows = (*db).OpenRecordset(
      std::string("SELECT ") + kUsageColumns + " FROM SPACEUSAGE WHERE UnitsSystemID = ? AND SpaceUsageID = ?",
      {kEnglishRows, id});
  if (rows.Eof()) return std::nullopt;
  // A damaged row is not caught here and raises to the caller. A percentage comes back as the
  // database holds it; Stored() turns it into the fraction.
  return RequirementsOf(rows, RowName(rows, kEnglishRows));
}

}  // namespace QRD41

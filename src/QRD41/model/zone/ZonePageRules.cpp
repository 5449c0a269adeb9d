#include "QRD41/model/zone/ZonePageRules.h"

#include "dao/DBEngine.h"
#include "dao/Database.h"
#include "vb/Convert.h"

namespace QRD41 {

using VTMSpaceObj10::AIM_DIMENSIONS;
using VTMSpaceObj10::AIM_DIRECT;
using VTMSpaceObj10::CFloorStruct;
using VTMSpaceObj10::CSpace;

InfiltrationForms CalculateCFMACH(float value, int16_t spec, float floorArea, float height, float wallArea) {
  const float volume = floorArea * height;
  const bool hasVolume = floorArea != 0 && height != 0;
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

float ExteriorWallArea(const CSpace& space) {
  float area = 0;
  for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) {
    const VTMSpaceObj10::CWallWindowStruct* wall = space.GetWall(row);
    if (wall->Exposure() > 0) area += wall->GrossArea();
  }
  return area;
}

std::optional<double> ConvertLoad(double value, int16_t toUnit, double floorArea) {
  if (!(floorArea > 0)) return std::nullopt;
  return toUnit == kLoadPerArea ? value / floorArea : value * floorArea;
}

std::optional<double> ConvertOccupancy(double value, double floorArea) {
  if (!(floorArea > 0) || !(value > 0)) return std::nullopt;
  return floorArea / value;
}

void ChooseFloorType(CFloorStruct& floor, int16_t type, float spaceArea) {
  floor.SetArea(spaceArea);
  floor.SetAreaSpec(AIM_DIRECT);
  floor.SetFloorType(type);
  // A U-value the floor cannot have (a new space holds 0) would be refused
  // at the save: the type starts from the typical construction instead.
  const bool hasFloorInputs = type != kFloorAboveConditioned;
  if (hasFloorInputs && !(floor.OverallUValue() >= kMinimumFloorUValue)) floor.SetOverallUValue(kDefaultFloorUValue);
  if (type == kSlabBelowGrade && !(floor.WallUValue() >= kMinimumFloorUValue))
    floor.SetWallUValue(kDefaultBasementWallUValue);
}

bool TypeFloorArea(CFloorStruct& floor, int16_t type, float area) {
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
  explicit OpenUsageDatabase(const std::filesystem::path& file)
      : db_(dao::DBEngine::Instance().OpenDatabase(file, false, true)) {}
  ~OpenUsageDatabase() { db_.Close(); }
  dao::Database& operator*() { return db_; }

 private:
  dao::Database db_;
};

int16_t UnitsOf(const dao::Field& field) { return field.IsNull() ? int16_t{0} : field.AsInteger(); }
double ValueOf(const dao::Field& field) { return field.IsNull() ? 0.0 : field.AsDouble(); }

}  // namespace

std::vector<SpaceUsageEntry> SpaceUsageDatabase::Usages(int unitsSystem) const {
  OpenUsageDatabase db(file_);
  std::vector<SpaceUsageEntry> usages;
  dao::Recordset rows = (*db).OpenRecordset(
      "SELECT SpaceUsageId, SpaceUsage FROM SPACEUSAGE WHERE UnitsSystemID = ? ORDER BY SpaceUsage", {unitsSystem});
  for (; !rows.Eof(); rows.MoveNext())
    usages.push_back({rows.Fields("SpaceUsageId").AsLong(), vb::Trim(rows.Fields("SpaceUsage").AsString())});
  return usages;
}

std::optional<std::pair<OutdoorAirRequirement, OutdoorAirRequirement>> SpaceUsageDatabase::Requirements(
    int32_t id) const {
  OpenUsageDatabase db(file_);
  dao::Recordset rows = (*db).OpenRecordset(
      "SELECT OAReq1, OAReq1Units, OAReq2, OAReq2Units FROM SPACEUSAGE WHERE UnitsSystemID = ? AND SpaceUsageID = ?",
      {kEnglishRows, id});
  if (rows.Eof()) return std::nullopt;
  return std::pair{OutdoorAirRequirement{UnitsOf(rows.Fields("OAReq1Units")), ValueOf(rows.Fields("OAReq1"))},
                   OutdoorAirRequirement{UnitsOf(rows.Fields("OAReq2Units")), ValueOf(rows.Fields("OAReq2"))}};
}

}  // namespace QRD41

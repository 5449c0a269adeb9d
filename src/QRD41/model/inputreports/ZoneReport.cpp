/*
 * Builds the input report of the chosen zones, one data document and one definition copy for each.
 * ZoneInputReport reads the library names once, loads every zone into the same object, has its
 * values written by GenerateZoneInputDataXML and its definition fitted by UpdateZoneInputQDF, then
 * passes both to the report builder. The two sides meet in the item names: both take the used
 * walls and roofs in the same order and number them alike. The definition is edited by fixed child
 * positions, so the order of its edits matters. The report is displayed only after all zones have
 * been handed over.
 */
#include "QRD41/model/inputreports/ZoneReport.h"

#include <map>
#include <optional>
#include <tuple>

#include "ElementStore/ProjectOpening.h"
#include "QRD41/model/inputreports/InputReportData.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/ProjectState.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "dao/DBEngine.h"
#include "dao/Errors.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "xml/DOMDocument.h"

namespace QRD41::cZoneReport {

namespace {

namespace fs = std::filesystem;
using VTMSpaceObj10::CSpace;

constexpr const char* kModule = "cZoneReport";
constexpr const char* kDataTemplate = "QRDTemplate.xml";
constexpr const char* kDefinition = "QRDZoneInput_qdf.xml";
constexpr int32_t kZoneNotReported = 3472;
constexpr int32_t kZoneReportedAnError = 3516;
// The outdoor air mode whose value is stored as a fraction. It is also the index of the last row
// of `outdoorAir` in SetUnits, so the two have to change together.
constexpr int16_t kPercentOfSupply = 4;

void Add(Vrbex11::ReportDataDocument& document, const std::string& value, const std::string& name) {
  AddInputDataElement(document, value, name, kModule);
}
void AddNumber(Vrbex11::ReportDataDocument& document, float value, const std::string& name) {
  // The float overload gives up to 7 significant digits; Requirement uses the double one.
  Add(document, InputNumberText(value), name);
}

// The suffix of the k-th used wall or roof row: none for the first.
std::string RowSuffix(int k) { return k == 1 ? std::string() : std::to_string(k); }

// A text of a fixed list by its code; a code outside the list is a fault of
// the stored zone.
std::string ListText(int32_t firstText, int16_t code, int16_t last, const char* what) {
  if (code < 0 || code > last)
    vb::Raise(vb::err::SubscriptOutOfRange, std::string("Unknown ") + what + " " + std::to_string(code) + ".");
  // Code 0 is a valid "not set" and gives an empty text. Code 1 takes `firstText` itself: floor
  // type 3 with 3507 gives text 3509.
  return code == 0 ? std::string() : Text(firstText + code - 1);
}

std::string LibraryName(const std::map<int16_t, std::string>& names, int16_t record, const char* what) {
  // Record 0 is found as well, because ReadLibraryData stores a text for it. Any other record
  // without an entry ends the zone's output with an error that names it, instead of leaving a
  // blank in the report.
  const auto it = names.find(record);
  if (it == names.end())
    vb::Raise(vb::err::SubscriptOutOfRange,
              std::string("The ") + what + " " + std::to_string(record) + " is not in the project library.");
  return it->second;
}

// Walls and roofs face the exposures of one table (a wall row facing up is
// calculated as a roof's): the report names every code its row's store
// takes, and refuses only what the store refuses.
std::string ExposureName(int16_t code, const ElementStore::ValueRange& taken, const char* what) {
  // The table holds its codes as text, hence the conversion. A code within the store's range but
  // without a table entry falls through to the same error as one outside the range.
  if (code >= taken.low && code <= taken.high)
    for (const Exposure& exposure : gaRoofExposures)
      if (exposure.code == std::to_string(code)) return exposure.name;
  vb::Raise(vb::err::SubscriptOutOfRange, std::string("Unknown ") + what + " exposure " + std::to_string(code) + ".");
}
std::string WallExposureName(int16_t code) {
  return ExposureName(code, VTMSpaceObj10::SpaceLimits::WallExposure, "wall");
}
std::string RoofExposureName(int16_t code) {
  return ExposureName(code, VTMSpaceObj10::SpaceLimits::RoofExposure, "roof");
}

// The used wall and roof rows (exposure above 0), in row order.
std::vector<const VTMSpaceObj10::CWallWindowStruct*> UsedWalls(const CSpace& zone) {
  // The pointers refer to the rows of `zone`, so the list is of use only until the zone loads
  // another record. Rows 1 and 4 in use become entries 1 and 2; the numbers in the report follow
  // this list, not the zone's own rows.
  std::vector<const VTMSpaceObj10::CWallWindowStruct*> walls;
  for (int16_t r = 1; r <= CSpace::NumWalls(); ++r)
    if (zone.GetWall(r)->Exposure() > 0) walls.push_back(zone.GetWall(r));
  return walls;
}
// Same rule and same lifetime as for UsedWalls.
std::vector<const VTMSpaceObj10::CRoofStruct*> UsedRoofs(const CSpace& zone) {
  std::vector<const VTMSpaceObj10::CRoofStruct*> roofs;
  for (int16_t r = 1; r <= CSpace::NumRoofs(); ++r)
    if (zone.GetRoof(r)->Exposure() > 0) roofs.push_back(zone.GetRoof(r));
  return roofs;
}

// The name of a space usage as the English rows give it; "" without a row.
std::string SpaceUsageName(const fs::path& ventilationDatabase, int32_t usage) {
  // Usage 0 has a fixed text and needs no database.
  if (usage == 0) return Text(3478);
  // Opened shared and read-only, as the ventilation data is only looked up here.
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(ventilationDatabase, false, true);
  std::string name;
  {
    // The inner block ends the recordset before its database is closed.
    dao::Recordset rows =
        db.OpenRecordset("SELECT SpaceUsage FROM SpaceUsage WHERE SpaceUsageId = ? AND UnitsSystemId = 1", {usage});
    if (!rows.Eof()) name = rows.Fields("SpaceUsage").AsString();
  }
  db.Close();
  return name;
}

void AddWalls(Vrbex11::ReportDataDocument& document, const CSpace& zone, const LibraryNames& names) {
  const auto walls = UsedWalls(zone);
  // The definition copy keeps a line for this item only when the zone has no used wall; the loop
  // below then does nothing.
  if (walls.empty()) Add(document, Text(3476), "NoWall");
  int k = 0;
  for (const auto* wall : walls) {
    // The first wall has no suffix and the second has "2", giving "WallExp" and "WallExp2".
    const std::string s = RowSuffix(++k);
    Add(document, WallExposureName(wall->Exposure()), "WallExp" + s);
    AddNumber(document, wall->GrossArea(), "WallGrossArea" + s);
    AddNumber(document, wall->WallWidth(), "WallWidth" + s);
    AddNumber(document, wall->WallHeight(), "WallHeight" + s);
    Add(document, std::to_string(wall->WindowQty(1)), "WallWindowQty1" + s);
    Add(document, std::to_string(wall->WindowQty(2)), "WallWindowQty2" + s);
    Add(document, std::to_string(wall->DoorQty()), "WallDoorQty" + s);
    // The wall type is looked up even when it is 0, which gives the text for no wall; the window
    // and shade types below are written only above 0.
    Add(document, LibraryName(names.walls, wall->WallType(), "wall"), "WallType" + s);
    if (wall->WindowType(1) > 0)
      Add(document, LibraryName(names.windows, wall->WindowType(1), "window"), "FirstWindowType" + s);
    if (wall->WindowType(2) > 0)
      Add(document, LibraryName(names.windows, wall->WindowType(2), "window"), "SecondWindowType" + s);
    if (wall->WindowShade(1) > 0)
      Add(document, LibraryName(names.shades, wall->WindowShade(1), "shade"), "FirstWindowShadeType" + s);
    if (wall->WindowShade(2) > 0)
      Add(document, LibraryName(names.shades, wall->WindowShade(2), "shade"), "SecondWindowShadeType" + s);
    // The door type counts only with at least one door, the same test by which the definition copy
    // keeps its door line.
    if (wall->DoorQty() > 0) Add(document, LibraryName(names.doors, wall->DoorType(), "door"), "FirstDoorType" + s);
  }
}

void AddRoofs(Vrbex11::ReportDataDocument& document, const CSpace& zone, const LibraryNames& names) {
  const auto roofs = UsedRoofs(zone);
  // Works like the wall rows: this item replaces the table and the detail blocks.
  if (roofs.empty()) Add(document, Text(3477), "NoRoof");
  int k = 0;
  for (const auto* roof : roofs) {
    const std::string s = RowSuffix(++k);
    Add(document, RoofExposureName(roof->Exposure()), "RoofExp" + s);
    AddNumber(document, roof->GrossArea(), "RoofGrossArea" + s);
    AddNumber(document, roof->Length(), "RoofLength" + s);
    AddNumber(document, roof->Width(), "RoofWidth" + s);
    Add(document, std::to_string(roof->Slope()), "RoofSlope" + s);
    Add(document, std::to_string(roof->SkylightQty()), "RoofSkylightQty" + s);
    Add(document, LibraryName(names.roofs, roof->RoofType(), "roof"), "RoofType" + s);
    // Skylights are taken from the window library. The definition copy drops the skylight line
    // under the same condition.
    if (roof->SkylightQty() > 0)
      Add(document, LibraryName(names.windows, roof->SkylightType(), "skylight"), "SkylightType" + s);
  }
}

void AddFloor(Vrbex11::ReportDataDocument& document, const VTMSpaceObj10::CFloorStruct& floor) {
  const int16_t type = floor.FloorType();
  Add(document, ListText(3507, type, 4, "floor type"), "FloorType");
  Add(document, Text(floor.Carpeted() ? 3481 : 3482), "Carpeted");
  // Type 1 has no further items. Types 2 to 4 share area, length and width and then add their own
  // values; type 0 gets the shared items only.
  if (type == 1) return;
  AddNumber(document, floor.Area(), "FloorArea");
  AddNumber(document, floor.Length(), "FloorLength");
  AddNumber(document, floor.Width(), "FloorWidth");
  if (type == 2) {
    AddNumber(document, floor.OverallUValue(), "TotalFloorUValue");
    AddNumber(document, floor.MaxSpaceTemp(), "MaxTempofUnconditionalSpace");
    AddNumber(document, floor.MinSpaceTemp(), "MinTempofUnconditionalSpace");
  } else if (type == 3) {
    AddNumber(document, floor.OverallUValue(), "TotalFloorUValue");
    AddNumber(document, floor.ExposedPerimeter(), "ExposedPerimeter");
    AddNumber(document, floor.SlabInsulR(), "EdgeInsulationRValue");
  } else if (type == 4) {
    AddNumber(document, floor.Depth(), "FloorDepth");
    AddNumber(document, floor.ExposedPerimeter(), "ExposedPerimeter");
    AddNumber(document, floor.OverallUValue(), "TotalFloorUValue");
    AddNumber(document, floor.WallUValue(), "BasementWallUValue");
    AddNumber(document, floor.WallInsulR(), "WallInsulationRValue");
    AddNumber(document, floor.WallInsulDepth(), "DepthofWallInsulation");
  }
}

// The five items of a partition, or its "none" item; the second partition's
// area item keeps the name the definition has always used.
void AddPartition(Vrbex11::ReportDataDocument& document, const VTMSpaceObj10::CPartitionStruct& partition, int n) {
  const std::string s = std::to_string(n);
  // An area of 0 or less means that the partition is not used. KeepPartitions keeps either the
  // "none" line or the value block by the same areas.
  if (partition.Area() <= 0) {
    Add(document, Text(n == 1 ? 3484 : 3485), "NoPartiton" + s);
    return;
  }
  // Type 0 gives an empty text; a code above 2 raises an error.
  Add(document, ListText(3511, partition.PartitionType(), 2, "partition type"), "PartitionType" + s);
  AddNumber(document, partition.Area(), (n == 1 ? "PartitionArea" : "PartitonArea") + s);
  AddNumber(document, partition.UValue(), "UValue" + s);
  AddNumber(document, partition.MinSpaceTemp(), "PartitionMinTempofUnconditionalSpace" + s);
  AddNumber(document, partition.MaxSpaceTemp(), "PartitionMaxTempofUnconditionalSpace" + s);
}

std::string Requirement(double value, int16_t spec) {
  // A stored 0.25 in the percent mode is written as "25"; in the other modes the value goes out as
  // it is. SetUnits gives the item the matching unit and picture.
  return InputNumberText(spec == kPercentOfSupply ? value * 100 : value);
}

// ---- The definition copy ----

xml::Node Child(const xml::Node& parent, int32_t index) {
  xml::Node child = parent.childNodes().item(index);
  // A definition with fewer nodes than expected raises here, before an edit could be applied to an
  // empty node.
  if (!child)
    vb::Raise(vb::err::ObjectVariableNotSet,
              "The zone report definition lacks the node at position " + std::to_string(index) + ".");
  return child;
}
// Every later sibling moves down by one, so several removals under one parent have to go from the
// highest index to the lowest.
void Remove(xml::Node& parent, int32_t index) { parent.removeChild(Child(parent, index)); }

// The unit code of the report builder for a value entered in one of
// several units, and its picture.
struct EntryUnit {
  const char* code;  // "": the value stands as it is
  const char* format;
};
void SetUnit(const xml::Node& line, const EntryUnit& unit) {
  // A node is a handle to the element in the document, so setting attributes through this copy
  // changes the definition itself.
  xml::Node node = line;
  node.setAttribute("units", unit.code);
  node.setAttribute("format", unit.format);
}
template <size_t N>
const EntryUnit& UnitOf(const EntryUnit (&units)[N], int16_t mode, const char* what) {
  // The mode is the index into the table. A stored mode without an entry stops the copy instead of
  // showing the value under a wrong unit.
  if (mode < 0 || static_cast<size_t>(mode) >= N)
    vb::Raise(vb::err::SubscriptOutOfRange, std::string("Unknown ") + what + " unit " + std::to_string(mode) + ".");
  return units[mode];
}

// Points every value reference of a copied block at the k-th wall's or
// roof's items: "...'WallType']" becomes "...'WallType2']".
void Renumber(xml::Node& copy, int k) {
  for (xml::Node child : copy.childNodes()) {
    xml::Node reference = child.firstChild();
    if (!reference || reference.nodeType() != xml::NodeType::Element) continue;  // a fixed text
    const std::string path = reference.text();
    if (path.size() < 2)
      vb::Raise(vb::err::InvalidProcedureCall, "A value of the zone report definition names no item.");
    // The last two characters, "']", are cut off and put back after the number. The path must not
    // have a number yet: the blocks and rows are copied from ones that were never renumbered, so 3
    // gives "WallType3" and not "WallType23".
    reference.SetText(path.substr(0, path.size() - 2) + std::to_string(k) + "']");
  }
}

// One row per wall or roof in a table (child `table`) and one detail block
// (child `table` + 1) per wall or roof, the blocks of the second and later
// ones dropping the lines their row has no value for.
template <class Row>
void ListRows(xml::Node& report, int32_t table, const std::vector<const Row*>& rows, int32_t firstTitle,
              int32_t laterTitle, int32_t separator, const std::function<std::string(const Row&)>& exposure,
              const std::function<void(xml::Node&, const Row&)>& dropLines) {
  // Needs at least one row, since the existing block and list row serve for rows[0]; the callers
  // remove both nodes when there is none.
  xml::Node detail = Child(report, table + 1);
  detail.setAttribute("name", Text(firstTitle) + exposure(*rows[0]));
  for (size_t k = 2; k <= rows.size(); ++k) {
    // The first block is still complete at this point. Each copy needs all lines, because a later
    // row may have a value that the first one lacks.
    xml::Node copy = detail.cloneNode(true);
    copy.setAttribute("name", Text(laterTitle) + " " + std::to_string(k) + Text(separator) + exposure(*rows[k - 1]));
    // The lines are dropped by their index in the full block, and those that remain are then
    // renumbered.
    dropLines(copy, *rows[k - 1]);
    Renumber(copy, static_cast<int>(k));
    // With `table` 15 the first block is child 16. The second goes in before child 17 and the
    // third before child 18, so the blocks follow each other in row order, ahead of whatever came
    // after the first.
    report.insertBefore(copy, Child(report, table + static_cast<int32_t>(k)));
  }
  // Only now, with all copies taken, may the first block lose its own lines.
  dropLines(detail, *rows[0]);
  xml::Node list = Child(report, table);
  // One more than the number of walls or roofs, for the header at child 0: two walls give " 3".
  list.setAttribute("rows", " " + std::to_string(rows.size() + 1));
  const xml::Node firstRow = Child(list, 1);
  for (size_t k = 2; k <= rows.size(); ++k) {
    // The list's first row stays as it is for k = 1. Its copies are appended at the end, which
    // keeps them in row order.
    xml::Node copy = firstRow.cloneNode(true);
    copy.setAttribute("id", std::to_string(k));
    Renumber(copy, static_cast<int>(k));
    list.appendChild(copy);
  }
}

void SetCaptions(xml::Node& report) {
  // The builder adds the unit of each column from its units attribute.
  const std::pair<int32_t, int32_t> captions[] = {{15, 3486}, {18, 3489}};
  // The wall table is child 15 and takes texts 3486 to 3488, the roof table is child 18 and takes
  // 3489 to 3491. These are positions of the untouched definition, so the captions are set before
  // any node is removed.
  for (auto [table, firstText] : captions) {
    xml::Node header = Child(Child(report, table), 0);
    for (int32_t c = 1; c <= 3; ++c) Child(header, c).setAttribute("label", Text(firstText + c - 1));
  }
}

void SetUnits(xml::Node& report, const CSpace& zone) {
  // Watts or W/ft²; people or ft²/person; CFM, CFM/ft², CFM/person or % of
  // supply air; CFM, CFM/ft² or air changes per hour.
  static const EntryUnit loads[] = {{"68", "#0.0"}, {"30", "#0.00"}, {"", ""}};
  static const EntryUnit occupancy[] = {{"72", "#0.0"}, {"73", "#0.00"}, {"", ""}};
  // Indexed by the outdoor air mode: mode 2 gives code "15" with two decimals. The last row
  // belongs to kPercentOfSupply, whose value Requirement has already multiplied by 100.
  static const EntryUnit outdoorAir[] = {{"", ""}, {"13", "#0.0"}, {"15", "#0.00"}, {"67", "#0.0"}, {"70", "#0"}};
  static const EntryUnit infiltration[] = {{"13", "#0.0"}, {"15", "#0.00"}, {"71", "#0.00"}};
  // Lighting mode 1 takes the second row of `loads`, code "30" with two decimals. The mode changes
  // only the unit and picture; the number was written as stored.
  SetUnit(Child(Child(report, 10), 1), UnitOf(loads, zone.GetLight().OverheadSpec(), "lighting"));
  SetUnit(Child(Child(report, 11), 0), UnitOf(occupancy, zone.GetPeople().Spec(), "occupancy"));
  SetUnit(Child(Child(report, 12), 0), UnitOf(loads, zone.GetOtherLoads().ElecEqptSpec(), "equipment"));
  SetUnit(Child(Child(report, 21), 1), UnitOf(outdoorAir, zone.OAReq1Spec(), "outdoor air"));
  SetUnit(Child(Child(report, 21), 2), UnitOf(outdoorAir, zone.OAReq2Spec(), "outdoor air"));
  // An infiltration mode outside the list keeps the definition's unit.
  const auto infiltrationUnit = [&](int32_t row, int16_t mode) {
    // Unlike UnitOf, a mode without an entry raises no error here.
    if (mode >= 0 && static_cast<size_t>(mode) < std::size(infiltration))
      SetUnit(Child(Child(report, 22), row), infiltration[mode]);
  };
  infiltrationUnit(0, zone.GetInfiltration().CoolSpec());
  infiltrationUnit(1, zone.GetInfiltration().HeatSpec());
}

void KeepPartitions(xml::Node& report, const CSpace& zone) {
  const float first = zone.GetPartition(1)->Area(), second = zone.GetPartition(2)->Area();
  // Without any partition area, child 27 stays as the only statement and the nodes for the two
  // partitions go.
  if (first + second <= 0) {
    for (int32_t c : {32, 31, 30, 29, 28}) Remove(report, c);
    return;
  }
  // Child 32 holds the second partition's values and 31 its "none" line; 30 and 29 are the same
  // for the first. With areas 120 and 0, children 32, 29 and 27 go, and 28, 30 and 31 stay.
  Remove(report, second > 0 ? 31 : 32);
  Remove(report, first > 0 ? 29 : 30);
  Remove(report, 27);
}

void KeepFloor(xml::Node& report, int16_t type) {
  if (type < 1 || type > 4) return;
  // Children 23 to 26 belong to floor types 1 to 4. Type 3 keeps child 25 and loses 26, 24 and 23.
  // A type outside 1 to 4 returns above and leaves all four blocks.
  for (int32_t c = 26; c >= 23; --c)
    if (c != 22 + type) Remove(report, c);
}

}  // namespace

LibraryNames ReadLibraryData(const dao::Database& db) {
  LibraryNames names;
  const std::tuple<const char*, const char*, int32_t, std::map<int16_t, std::string>*> kinds[] = {
      {"WallIndex", "wall", 3502, &names.walls},
      {"RoofIndex", "roof", 3503, &names.roofs},
      {"DoorIndex", "door", 3504, &names.doors},
      {"WindowIndex", "window", 3505, &names.windows},
      {"ShadeIndex", "external shade", 3506, &names.shades}};
  // Opening a recordset needs a handle that is not const; `db` is a const reference, so a copy is
  // used.
  dao::Database handle = db;
  // Each list first gets the text for record 0, used by a zone row that names no library element.
  // Table rows are stored by index, so a repeated index keeps the name read last.
  for (const auto& [table, element, none, list] : kinds) {
    (*list)[0] = Text(none);
    for (dao::Recordset rows = handle.OpenRecordset(std::string("SELECT nIndex, szName FROM ") + table); !rows.Eof();
         rows.MoveNext()) {
      const int16_t index = rows.Fields("nIndex").AsInteger();
      // One element without a name ends the whole reading, even if no chosen zone uses it.
      if (rows.Fields("szName").IsNull())
        vb::Raise(dao::err::InvalidUseOfNull, "The project's index database " +
                                                  fs::path(handle.Name()).filename().string() + " is damaged: the " +
                                                  element + " " + std::to_string(index) + " of its table " + table +
                                                  " has no name (szName is Null). Restore the project from a copy.");
      (*list)[index] = vb::Trim(rows.Fields("szName").AsString());
    }
  }
  return names;
}

bool GenerateZoneInputDataXML(Vrbex11::ReportDataDocument& document, const CSpace& zone, const LibraryNames& names,
                              const fs::path& ventilationDatabase, const std::string& tagName,
                              const std::string& configFile) {
  // Any exception in the block shows the procedure error and gives false, by which the driver
  // knows that the user has already been told.
  return Trapped(kModule, "GenerateZoneInputDataXML", false, [&] {
    UpdateUnits();
    UpdateInputDataHeader(document, tagName, configFile, kModule);
    const auto& light = zone.GetLight();
    const auto& other = zone.GetOtherLoads();
    const auto& people = zone.GetPeople();
    const auto& infiltration = zone.GetInfiltration();
    Add(document, vb::Trim(zone.Name()), "ZoneName");
    AddNumber(document, zone.GetSpace().FloorArea(), "Area");
    AddNumber(document, zone.GetSpace().Length(), "Length");
    AddNumber(document, zone.GetSpace().Width(), "Width");
    AddNumber(document, zone.AvgHeight(), "AvgCeilingHeight");
    const float weight = zone.BuildingWeight();
    // Only these three weights have a text, and a zone with any other weight gets no item. The
    // exact comparison works because 30, 70 and 130 have exact float values.
    if (weight == 30 || weight == 70 || weight == 130)
      Add(document, Text(weight == 30 ? 3473 : weight == 70 ? 3474 : 3475), "BuildingWeight");
    Add(document, ListText(3513, light.OverheadFixture(), 3, "fixture type"), "FixtureType");
    AddNumber(document, light.OverheadWatt(), "LightingWattage");
    AddNumber(document, light.OvhdUnoccDiv(), "OLUnoccupiedDiversity");
    AddNumber(document, other.ElecEqptHeatGain(), "ElectricalWattage");
    AddNumber(document, other.ElecUnoccDiv(), "EEUnoccupiedDiversity");
    AddNumber(document, people.Occupancy(), "Occupancy");
    const int16_t activity = people.ActLevel();
    // The activity level is used as an index into the list, so it is checked before the access.
    if (activity < 0 || static_cast<size_t>(activity) >= gaActivityLevels.size())
      vb::Raise(vb::err::SubscriptOutOfRange, "Unknown activity level " + std::to_string(activity) + ".");
    Add(document, gaActivityLevels[static_cast<size_t>(activity)].name, "ActivityLevel");
    AddNumber(document, people.SensibleHeat(), "Sensible");
    AddNumber(document, people.LatentHeat(), "Latent");
    AddNumber(document, people.UnoccDiv(), "PeopleUnoccupiedDiversity");
    AddNumber(document, other.MiscSensibleHeat(), "MLSensible");
    AddNumber(document, other.MiscSensUnoccDiv(), "MLUnoccupiedDiversity1");
    AddNumber(document, other.MiscLatentHeat(), "MLLatent");
    AddNumber(document, other.MiscLatUnoccDiv(), "MLUnoccupiedDiversity2");
    AddWalls(document, zone, names);
    AddRoofs(document, zone, names);
    AddNumber(document, infiltration.DirExhaustAir(), "DEA");
    Add(document, SpaceUsageName(ventilationDatabase, zone.SpaceUsage()), "SpaceUsage");
    Add(document, Requirement(zone.OAReq1Value(), zone.OAReq1Spec()), "OAReq1");
    Add(document, Requirement(zone.OAReq2Value(), zone.OAReq2Spec()), "OAReq2");
    AddNumber(document, infiltration.CoolCFM(), "DesignCooling");
    AddNumber(document, infiltration.HeatCFM(), "DesignHeating");
    // An additional item next to the heating value, telling the reader that the infiltration
    // entered above is not counted.
    if (!HeatingInfiltrationCounted(infiltration))
      Add(document, Text(MsgHeatingInfiltrationNotCounted), "DesignHeatingNotCounted");
    Add(document, Text(infiltration.CalcWhenFanOn() ? 3479 : 3480), "InfiltrationOccurs");
    AddFloor(document, zone.GetFloor());
    // The same sum decides in KeepPartitions whether the common "none" line stays. The two calls
    // below still write their own items for each partition.
    const float partitions = zone.GetPartition(1)->Area() + zone.GetPartition(2)->Area();
    if (partitions <= 0) Add(document, Text(3483), "NoPartiton");
    AddPartition(document, *zone.GetPartition(1), 1);
    AddPartition(document, *zone.GetPartition(2), 2);
    return true;
  });
}

std::string UpdateZoneInputQDF(const fs::path& definitionPath, const fs::path& runFolder, int16_t number,
                               const CSpace& zone) {
  xml::DOMDocument definition;
  // A definition that does not load gives an empty name without a box of its own. A failure in the
  // block below shows a procedure error first and then also gives an empty name.
  if (!definition.load(definitionPath)) return {};
  return Trapped(kModule, "UpdateZoneInputQDF", std::string(), [&] {
    xml::Node report = Child(definition, 1);  // after the declaration
    // Captions and units only set attributes, so they come first, while all positions are still
    // those of the definition.
    SetCaptions(report);
    SetUnits(report, zone);
    // From the highest position down, so each position below still names
    // the node of the definition as it was read.
    KeepPartitions(report, zone);
    KeepFloor(report, zone.GetFloor().FloorType());
    // Roofs lie behind the walls in the definition. They are done first, since the blocks inserted
    // for further walls would move the roof nodes.
    const auto roofs = UsedRoofs(zone);
    if (roofs.empty()) {
      // Child 17 is the line for a zone without roofs, 18 the roof table and 19 the detail block.
      // Either the line stays or the other two do.
      Remove(report, 19);
      Remove(report, 18);
    } else {
      ListRows<VTMSpaceObj10::CRoofStruct>(
          report, 18, roofs, 3498, 3517, 3499, [](const auto& roof) { return RoofExposureName(roof.Exposure()); },
          [](xml::Node& block, const auto& roof) {
            if (roof.SkylightQty() == 0) Remove(block, 1);
          });
      // Removed after ListRows, because its positions 18 and 19 would otherwise be one too high.
      Remove(report, 17);
    }
    const auto walls = UsedWalls(zone);
    // The same choice as for roofs, with the "none" line at child 14, the table at 15 and the
    // detail block at 16.
    if (walls.empty()) {
      Remove(report, 16);
      Remove(report, 15);
    } else {
      ListRows<VTMSpaceObj10::CWallWindowStruct>(
          report, 15, walls, 3500, 3518, 3501, [](const auto& wall) { return WallExposureName(wall.Exposure()); },
          [](xml::Node& block, const auto& wall) {
            if (wall.DoorQty() == 0) Remove(block, 5);
            if (wall.WindowShade(2) == 0) Remove(block, 4);
            if (wall.WindowShade(1) == 0) Remove(block, 3);
            if (wall.WindowQty(2) == 0) Remove(block, 2);
            if (wall.WindowQty(1) == 0) Remove(block, 1);
          });
      Remove(report, 14);
    }
    // Has to equal the `copyName` that ZoneInputReport builds from the same number, because the
    // header of the data document already names that file.
    const std::string name = "TempQDF" + std::to_string(number) + ".XML";
    definition.save(runFolder / name);
    return name;
  });
}

void ZoneInputReport(const std::string& action, const ZoneInputRun& run, const std::string& outputPath,
                     const std::string& outputFile) {
  ReportBusyPointer busy;
  // Lives outside the trapped block, so the database can be closed after a failure too.
  std::optional<dao::Database> db;
  Trapped(kModule, "ZoneInputReport", [&] {
    const fs::path templates = ReportTemplatesPath();
    const fs::path dataTemplate = templates / kDataTemplate;
    const fs::path definitionPath = templates / kDefinition;
    const fs::path runFolder = StartReportRun(action, outputPath, outputFile);
    // A missing template or an empty choice ends the run without a message.
    if (!fs::exists(dataTemplate) || !fs::exists(definitionPath) || run.zones.empty()) return;
    db = dao::DBEngine::Instance().OpenDatabase(
        IndexDatabasePath(run.workFolder.string(), gReportEnvironment.FilePrefix));
    // Read once for the run, as all its zones refer to the same project library.
    const LibraryNames names = ReadLibraryData(*db);
    const fs::path ventilation = gReportEnvironment.ProgramFolder / (gReportEnvironment.FilePrefix + "VNT.MDB");
    CSpace zone;
    zone.SetDBHandle(*db);
    zone.SetFileName(run.workFolder / (gReportEnvironment.FilePrefix + "SPC.DAT"));
    // What the zone said went wrong (a damaged record names its file, the
    // zone, the field and the value), kept for the one box that ends the run.
    struct ZoneError {
      vb::ErrorInfo error;
      std::string library, cls, procedure;
    };
    std::optional<ZoneError> zoneError;
    // Declared after `zoneError` and `zone` and therefore destroyed before them, so the handler
    // cannot run with a reference to an error that is gone.
    const vb::Connection watch =
        zone.OnError.Connect([&](const vb::ErrorInfo& e, std::string_view l, std::string_view c, std::string_view p) {
          // Only the first error is kept; later ones may merely follow from it.
          if (!zoneError) zoneError = ZoneError{e, std::string(l), std::string(c), std::string(p)};
        });
    int16_t n = 0;
    for (int16_t record : run.zones) {
      // A zone that does not load, or whose pages cannot be written, ends
      // the run without a report: one missing would pass unnoticed.
      const auto refuse = [&](const std::string& why) {
        // The busy pointer ends before either box opens. The zone's own error goes with its
        // source; without one, the plain text is shown with `why` added.
        ReportBusyPointer::End();
        if (zoneError)
          ShowObjectError(zoneError->error, Text(kZoneNotReported) + "\r\n" + Text(kZoneReportedAnError),
                          zoneError->library, zoneError->cls, zoneError->procedure);
        else
          MsgBox(Text(kZoneNotReported) + why, MsgButtons::OK, MsgIcon::Critical);
      };
      // A zone whose SpaceIndex row is gone (its nIndex damaged) loads as
      // none and says nothing of it.
      if (!zone.Load(record)) {
        const std::optional<std::string> missing = ElementStore::MissingIndexRow(
            *db, CSpace::Kind.indexTable, record, "the zone input report asks for the zone");
        // This returns from the whole trapped block and not just from the loop pass: later zones
        // are not read and DisplayReport is not reached.
        return refuse(missing ? "\r\n" + *missing : std::string());
      }
      std::string tagName = run.tagBase + std::to_string(++n);
      // A new document for each zone, so no wall or roof item of the previous zone can remain in
      // it.
      Vrbex11::ReportDataDocument document;
      if (!document.Load(dataTemplate))
        vb::Raise(vb::err::FileNotFound, "The report template " + dataTemplate.string() +
                                             " does not load: " + document.Document().parseError().reason);
      const std::string copyName = "TempQDF" + std::to_string(n) + ".XML";
      // Its error is shown: the run ends there, not with a box for every zone.
      if (!GenerateZoneInputDataXML(document, zone, names, ventilation, tagName, copyName)) return;
      // Each zone overwrites this file. The builder gets the same content as text through AddTag,
      // and the file goes with the other "Temp" files at the end.
      document.Document().save(runFolder / "TempData.xml");
      std::string definitionCopy = UpdateZoneInputQDF(definitionPath, runFolder, n, zone);
      if (definitionCopy.empty()) return refuse("");
      // The data goes in as text and the definition as a file name, with the tag name connecting
      // the two. The definition copies must therefore stay in the run folder until the report is
      // displayed.
      gobjReportBuilder->AddTag(tagName, gReportEnvironment.FilePrefix, gReportEnvironment.FilePrefix,
                                document.Document().xml());
      gobjReportBuilder->addreport(tagName, gReportEnvironment.FilePrefix, "Input Report", "InputSummary",
                                   definitionCopy);
    }
    // Takes the database handle away from the zone before the database is closed below.
    zone.SetDBHandle(dao::Database());
    DisplayReport(action);
    DeleteMatchingFiles(runFolder, "Temp*", "XML");
  });
  // Also reached after a refused zone or a trapped error; nothing is closed if the run ended
  // before the database was opened.
  if (db) db->Close();
}

}  // namespace QRD41::cZoneReport

/*
 * Builds the content of the read-only summary tables shown for a tree folder: which tables appear,
 * their headings and columns, and their rows as formatted text. A folder key leads to its kinds, a
 * kind leads through the kKinds table to its index table and columns, and RowsOf queries that
 * table once for each item name. Stored inch-pound values pass through the unit converter and then
 * a number pattern. For windows and doors the cells taken from the index table are then replaced
 * with the values of the loaded element, along with the reason for any refusal. CellsOf, ColumnsOf
 * and TakeStoredValues must keep the same cell order for a kind, since cells, headings and
 * refusals are matched by position.
 */
#include "QRD41/model/tree/SummaryGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/RefusedValues.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMWindowObj10/CWindow.h"
#include "dao/Recordset.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace QRD41::grid {

namespace {

// Unit codes of the converted columns.
using units::kArea, units::kInches, units::kLength, units::kWeightPerArea, units::kUValue;

constexpr const char* kUValuePattern = "#0.000";
constexpr const char* kWeightPattern = "###0.0";
constexpr const char* kThicknessPattern = "##0.000";
constexpr const char* kLengthPattern = "###0.00";
constexpr const char* kShadeCoeffPattern = "0.##0";
// Also sets the rounding done in ShownFloorArea before conversion, so a change of decimals here
// changes the converted number as well as its look.
constexpr const char* kAreaPattern = "######0.0";
constexpr const char* kLightingPattern = "######0.0";

// Ties a kind to its tree folder and to the index table that lists its items. The value columns go
// into the SELECT text as they stand, so each one that CellsOf reads must be named here; a null
// pointer means that nothing but the name is read.
struct KindDesign {
  ItemKind kind;
  const char* folder;
  const char* table;
  const char* valueColumns;  // after szName
};

constexpr KindDesign kKinds[] = {
    {ItemKind::Zones, "UAZ", "SpaceIndex", "fFloorArea, fNumPeople, fLightingDensity"},
    {ItemKind::AirSystems, "SYS", "AirSystemIndex", "nSystemType, bSized, bDesHasChanged"},
    {ItemKind::Walls, "WALL", "WallIndex", "fOverallUValue, fOverallWeight, fThickness"},
    {ItemKind::Roofs, "ROOF", "RoofIndex", "fOverallUValue, fOverallWeight, fThickness"},
    {ItemKind::Windows, "WIND", "WindowIndex", "fOverallUValue, fHeight, fWidth, fOverallShadeCo"},
    {ItemKind::Doors, "DOOR", "DoorIndex", "fSolidUValue, fArea"},
    {ItemKind::Shades, "SHADE", "ShadeIndex", nullptr},
};

// Dereferences the search result without testing for the end, so each ItemKind needs a row in
// kKinds; add the row together with a new enumerator.
const KindDesign& DesignOf(ItemKind kind) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds), [kind](const KindDesign& d) { return d.kind == kind; });
}

// A stored inch-pound value as shown: converted when it has a unit, then
// through its pattern; an empty column gives an empty cell.
std::string Shown(const dao::Field& field, const char* pattern, const units::UnitConverter& units, int32_t code = 0) {
  if (field.IsNull()) return {};
  const double stored = field.AsDouble();
  // Code 0 marks a value without a unit, such as the shading coefficient, which goes to the
  // pattern unconverted.
  return vb::FormatNumber(code != 0 ? units.ConvertValue(stored, code) : stored, pattern);
}

// The zone's floor area is rounded to its pattern before it is converted.
std::string ShownFloorArea(const dao::Field& field, const units::UnitConverter& units) {
  if (field.IsNull()) return {};
  // Formatting and reading back does the rounding: 1234.56 becomes "1234.6", and 1234.6 is what
  // gets converted. The metric figure therefore agrees with the inch-pound figure on screen rather
  // than with the stored one.
  const double rounded = vb::Val(vb::FormatNumber(field.AsDouble(), kAreaPattern));
  return vb::FormatNumber(units.ConvertValue(rounded, kArea), kAreaPattern);
}

// Whole people, halves to the even neighbour.
std::string ShownPeople(const dao::Field& field) {
  if (field.IsNull()) return {};
  // Under the default rounding mode nearbyint turns 2.5 into 2 and 3.5 into 4, where std::round
  // would give 3 and 4.
  return std::to_string(static_cast<long long>(std::nearbyint(field.AsDouble())));
}

// Formats the current record as one row, with the name first and the values in the order of the
// headings in ColumnsOf. The record must stand on a row, because nothing here checks for the end
// of the set.
std::vector<std::string> CellsOf(ItemKind kind, dao::Recordset& record, const units::UnitConverter& units) {
  auto f = [&](const char* column) { return record.Fields(column); };
  const std::string name = f("szName").IsNull() ? std::string() : vb::Trim(f("szName").AsString());
  switch (kind) {
    case ItemKind::Zones:
      return {name, ShownFloorArea(f("fFloorArea"), units), ShownPeople(f("fNumPeople")),
              Shown(f("fLightingDensity"), kLightingPattern, units)};
    case ItemKind::AirSystems:
      return {name, SystemTypeText(static_cast<int16_t>(f("nSystemType").AsLong())),
              SizingStatusText(f("bSized").AsBool(), f("bDesHasChanged").AsBool())};
    case ItemKind::Walls:
    case ItemKind::Roofs:
      return {name, Shown(f("fOverallUValue"), kUValuePattern, units, kUValue),
              Shown(f("fOverallWeight"), kWeightPattern, units, kWeightPerArea),
              Shown(f("fThickness"), kThicknessPattern, units, kInches)};
    case ItemKind::Windows:
      return {name, Shown(f("fOverallUValue"), kUValuePattern, units, kUValue),
              Shown(f("fHeight"), kLengthPattern, units, kLength), Shown(f("fWidth"), kLengthPattern, units, kLength),
              Shown(f("fOverallShadeCo"), kShadeCoeffPattern, units)};
    case ItemKind::Doors:
      return {name, Shown(f("fSolidUValue"), kUValuePattern, units, kUValue),
              Shown(f("fArea"), kAreaPattern, units, kArea)};
    // The empty second cell fills the blank filler column that ColumnsOf gives the shades, so that
    // cells and columns stay equal in number.
    case ItemKind::Shades: return {name, std::string()};
  }
  return {name};
}

// A value of an element's column: the field its store names it by, as the
// grid shows it.
struct ElementColumn {
  // Compared as exact text with the field of a refusal. If the two wordings drift apart, the value
  // is still shown but its refusal is no longer marked.
  const char* field;
  // The getters passed in capture the element by reference and are called while it is still
  // loaded, inside TakeElementValues.
  std::function<double()> value;
  const char* pattern;
  int32_t code;
};

// The cells of the columns from `first` on replaced by the element's values
// as the calculation reads them (its data file holds some of them, which the
// index table may no longer agree with), each its limits refuse marked.
template <class Element>
void TakeElementValues(GridRow& row, size_t first, Element& element, const std::vector<ElementColumn>& columns,
                       const units::UnitConverter& units) {
  const ElementStore::Refusals refusals = element.HeldRefusals();
  for (size_t i = 0; i < columns.size(); ++i) {
    const ElementColumn& column = columns[i];
    const double value = column.value();
    row.cells[first + i] =
        vb::FormatNumber(column.code != 0 ? units.ConvertValue(value, column.code) : value, column.pattern);
    // The sentence lands beside the cell it explains, so row.refused must already be as long as
    // row.cells. When several refusals name the same field, the last one is kept.
    for (const ElementStore::Refusal& refusal : refusals)
      if (refusal.field == column.field) row.refused[first + i] = RefusalSentence(refusal, {}, units.MetricFlag());
  }
}

// A library of elements read as stored, for the kinds whose values the grid
// takes from their elements.
struct StoredElements {
  // Each library is bound to the work folder once and then reused from row to row, with one
  // element loaded at a time.
  StoredElements(const std::filesystem::path& workFolder)
      : windows(workFolder, ProjectSchema::WindowFileSuffix), doors(workFolder, ProjectSchema::DoorFileSuffix) {}
  BoundElement<VTMWindowObj10::CWindow> windows;
  BoundElement<VTMDoorObj10::CDoor> doors;
};

void TakeStoredValues(ItemKind kind, GridRow& row, int16_t index, StoredElements& stored,
                      const units::UnitConverter& units) {
  if (kind == ItemKind::Windows) {
    VTMWindowObj10::CWindow& w = stored.windows.element;
    // When the element can't be loaded, the row keeps the cells from the index table and carries
    // no refusal marks.
    if (!w.LoadAsStored(index)) return;
    // Starts at cell 1 because cell 0 is the name, which stays as the index table has it. The list
    // follows the order CellsOf uses for a window: U-value, height, width, shading coefficient.
    TakeElementValues(row, 1, w,
                      {{"overall U-value", [&] { return w.OverallUValue(); }, kUValuePattern, kUValue},
                       {"height", [&] { return w.Height(); }, kLengthPattern, kLength},
                       {"width", [&] { return w.Width(); }, kLengthPattern, kLength},
                       {"overall shade coefficient", [&] { return w.OverallShadeCo(); }, kShadeCoeffPattern, 0}},
                      units);
  } else if (kind == ItemKind::Doors) {
    VTMDoorObj10::CDoor& d = stored.doors.element;
    if (!d.LoadAsStored(index)) return;
    TakeElementValues(row, 1, d,
                      {{"door U-value", [&] { return d.SolidUValue(); }, kUValuePattern, kUValue},
                       {"door area", [&] { return d.GrossArea(); }, kAreaPattern, kArea}},
                      units);
  }
}

}  // namespace

// The order of the list for "LIB" is the order in which the stacked tables appear. Other keys are
// looked up in kKinds, and an unknown key gives an empty list.
std::vector<ItemKind> KindsOf(std::string_view folderKey) {
  if (folderKey == "LIB")
    return {ItemKind::Walls, ItemKind::Roofs, ItemKind::Windows, ItemKind::Doors, ItemKind::Shades};
  for (const KindDesign& design : kKinds)
    if (folderKey == design.folder) return {design.kind};
  return {};
}

std::string_view FolderKeyOf(ItemKind kind) { return DesignOf(kind).folder; }

// Fills UnitHeadings by position, so the order of the calls must match the order of its fields.
// Each metric text id is 8 below its inch-pound partner, for example 2888 and 2896 for the zone
// area.
UnitHeadings HeadingsFor(bool metric) {
  auto heading = [metric](int32_t metricId, int32_t englishId, const char* metricUnit, const char* englishUnit) {
    return metric ? Text(metricId) + metricUnit : Text(englishId) + englishUnit;
  };
  return {heading(2888, 2896, " (m²)", " (ft²)"),      heading(2889, 2897, " (m²)", " (ft²)"),
          heading(2890, 2898, " (Watts)", " (Watts)"), heading(2891, 2899, " (W/m²-K)", " (Btu/hr-ft²-F)"),
          heading(2892, 2900, " (mm)", " (in)"),       heading(2893, 2901, " (kg/m²)", " (lb/ft²)"),
          heading(2894, 2902, " (m)", " (ft)"),        heading(2895, 2903, " (m)", " (ft)")};
}

// The widths add up to 8150 or 8170 twips for each kind, for example 3700 + 1700 + 2750 = 8150 for
// doors, so tables stacked for the library folder come out about equally wide.
std::vector<GridColumn> ColumnsOf(ItemKind kind, const UnitHeadings& h) {
  switch (kind) {
    case ItemKind::Zones:
      return {{Text(2886), 3000, true, true}, {h.zoneArea, 1500, false, true}, {Text(2887), 1600, false, true},
              {h.lighting, 2050, false, true}};
    case ItemKind::AirSystems:
      return {{Text(2879), 3000, false, true}, {Text(2880), 2000, false, true}, {Text(2881), 3150, false, true}};
    case ItemKind::Walls:
    case ItemKind::Roofs:
      return {{Text(kind == ItemKind::Walls ? 2870 : 2871), 3700, true, true}, {h.uValue, 1700, false, true},
              {h.weight, 1150, false, true}, {h.thickness, 1620, false, true}};
    case ItemKind::Windows:
      return {{Text(2872), 3700, true, true}, {h.uValue, 1700, false, true}, {h.height, 800, false, true},
              {h.width, 1100, false, true}, {Text(2873), 870, false, true}};
    case ItemKind::Doors:
      return {{Text(2874), 3700, true, true}, {h.uValue, 1700, false, true}, {h.doorArea, 2750, false, true}};
    case ItemKind::Shades: return {{Text(2875), 3700, true, true}, {std::string(), 4450, false, false}};
  }
  return {};
}

// Goes through the names in the caller's order and looks each one up by itself, so the grid
// follows the tree and not the table. When several records share a name, the one with the lowest
// nIndex is used.
std::vector<GridRow> RowsOf(ItemKind kind, dao::Database& indexDatabase, const std::filesystem::path& workFolder,
                            const std::vector<std::string>& itemNames,
                            const std::vector<std::string>& unassignedZoneNames, const units::UnitConverter& units) {
  const KindDesign& design = DesignOf(kind);
  // A name is bound, never part of the query: a project may carry any text.
  const std::string query = std::string("SELECT nIndex, szName") + (design.valueColumns ? ", " : "") +
                            (design.valueColumns ? design.valueColumns : "") + " FROM " + design.table +
                            " WHERE TRIM(szName) = ? COLLATE NOCASE ORDER BY nIndex";
  // Opened once before the loop, and just for the two kinds whose values come from their elements;
  // for the others it stays empty and the cells of the index table stand.
  std::optional<StoredElements> stored;
  if (kind == ItemKind::Windows || kind == ItemKind::Doors) stored.emplace(workFolder);
  std::vector<GridRow> rows;
  for (const std::string& name : itemNames) {
    dao::Recordset record = indexDatabase.OpenRecordset(query, {vb::Trim(name)});
    if (record.Eof()) continue;
    record.MoveFirst();
    if (kind == ItemKind::Zones) {
      // The query ignores case but this test doesn't: a record stored as "OFFICE" is found for the
      // item "Office", yet is skipped unless "OFFICE" itself is among the unassigned names.
      const std::string storedName = vb::Trim(record.Fields("szName").AsString());
      if (std::find(unassignedZoneNames.begin(), unassignedZoneNames.end(), storedName) == unassignedZoneNames.end())
        continue;
    }
    GridRow row{CellsOf(kind, record, units), {}};
    // Must come before TakeStoredValues, which writes refusals by cell position.
    row.refused.resize(row.cells.size());
    if (stored) TakeStoredValues(kind, row, static_cast<int16_t>(record.Fields("nIndex").AsLong()), *stored, units);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string SystemTypeText(int16_t type) {
  switch (type) {
    case 1: return Text(2876);
    case 8: return Text(2877);
    case 14: return Text(2878);
    default: return {};
  }
}

// The design flag counts just for a sized system; an unsized one gets text 2883 whatever the flag
// says.
std::string SizingStatusText(bool sized, bool designChanged) {
  if (!sized) return Text(2883);
  return Text(designChanged ? 2884 : 2882);
}

}  // namespace QRD41::grid

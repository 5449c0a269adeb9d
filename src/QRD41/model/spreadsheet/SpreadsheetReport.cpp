#include "QRD41/model/spreadsheet/SpreadsheetReport.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetDocument.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kModule = "frmSpreadSheet";
constexpr const char* kDataTemplate = "QRDTemplate.xml";
constexpr const char* kTitle = "Spreadsheet Input Report";

// The report's templates, each checked before a run begins: the definitions
// of both unit systems whatever the grid's.
std::string DefinitionTemplate(int part, bool english) {
  return "SpreadSheetReport_Part" + std::to_string(part) + (english ? "_ENG_QDF.xml" : "_SI_QDF.xml");
}
std::vector<std::string> RequiredTemplates() {
  std::vector<std::string> names;
  for (int part = 1; part <= 5; ++part) names.push_back(DefinitionTemplate(part, true));
  names.push_back(kDataTemplate);
  for (int part = 1; part <= 5; ++part) names.push_back(DefinitionTemplate(part, false));
  return names;
}

std::string Number(int32_t n) { return std::to_string(n); }

[[noreturn]] void Missing(const std::string& what) { vb::Raise(vb::err::ObjectVariableNotSet, what); }

// The child of a node at a position, counting every node.
xml::Node Child(const xml::Node& parent, int32_t index) {
  xml::Node child = parent.childNodes().item(index);
  if (!child) Missing("The report definition has no node at position " + Number(index) + ".");
  return child;
}

void RemoveChild(xml::Node parent, int32_t index) { parent.removeChild(Child(parent, index)); }

// An attribute the definition carries, set anew; a definition without it
// is not one this report was made for.
void SetExistingAttribute(xml::Node element, const std::string& name, const std::string& value) {
  if (!element.getAttribute(name)) Missing("The report definition lacks the attribute " + name + ".");
  element.setAttribute(name, value);
}

// One item of a data document; a failure shows its own error and the part
// goes on.
void AddDataElement(Vrbex11::ReportDataDocument& data, const std::string& value, const std::string& fullName) {
  Trapped(kModule, "AddDataElement", [&] { data.AddDataElement(value, fullName); });
}

// The cells of one row section of one space column of the grid document.
class ColumnCells {
 public:
  ColumnCells(const xml::DOMDocument& grid, int16_t column, SpreadsheetSectionIndex section) {
    const xml::Node values = grid.selectSingleNode("xml/GridStructure/GridValues");
    if (!values) Missing("The spreadsheet has no GridValues.");
    const xml::Node gridValue = values.selectNodes("GridValue").item(column);
    if (!gridValue) Missing("The spreadsheet has no space column " + Number(column + 1) + ".");
    const xml::Node cells = gridValue.selectNodes("CellValues").item(section);
    if (!cells) Missing("A space column of the spreadsheet lacks its row section " + Number(section + 1) + ".");
    for (const xml::Node cell : cells.selectNodes("CellValue")) cells_.push_back(cell);
  }
  // The text of the cell at a 0-based position.
  std::string operator[](int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= cells_.size())
      Missing("A space column of the spreadsheet lacks cell " + Number(index + 1) + " of a section.");
    return cells_[static_cast<size_t>(index)].nodeTypedValue();
  }

 private:
  std::vector<xml::Node> cells_;
};

// A value of a unit-list cell, "12.5(W/ft²)": the number and the unit label.
struct ValueWithUnit {
  std::string value;
  std::string unit;
};
ValueWithUnit SplitUnit(const std::string& text) {
  const size_t open = text.find('(');
  if (open == std::string::npos)
    vb::Raise(vb::err::SubscriptOutOfRange, "The cell '" + text + "' does not say its unit.");
  std::string unit = text.substr(open + 1);
  if (!unit.empty()) unit.pop_back();  // the closing parenthesis
  return {vb::Trim(text.substr(0, open)), unit};
}

// A unit table of the report: per row the English label, the metric label
// and the unit code the definition's cell gets.
struct UnitRow {
  std::string english, metric, code;
};

// The first row whose label in the unit system's column equals the text,
// blanks around both aside; -1 when none does.
int32_t SearchStringInArray(const std::string& text, const std::vector<UnitRow>& table, int16_t unitFlag) {
  const std::string wanted = vb::Trim(text);
  for (size_t r = 0; r < table.size(); ++r)
    if (vb::Trim(unitFlag == 1 ? table[r].english : table[r].metric) == wanted) return static_cast<int32_t>(r);
  return -1;
}
const UnitRow& FoundRow(const std::string& text, const std::vector<UnitRow>& table, int16_t unitFlag) {
  const int32_t row = SearchStringInArray(text, table, unitFlag);
  if (row < 0) vb::Raise(vb::err::SubscriptOutOfRange, "The unit '" + text + "' is not one the report knows.");
  return table[static_cast<size_t>(row)];
}

// Lighting and equipment loads in watts or watts per floor area, people as
// a count or floor area per person; the labels are those the spreadsheet's
// unit lists show.
const std::vector<UnitRow>& LightingUnits() {
  static const std::vector<UnitRow> table = [] {
    const units::UnitConverter converter;
    constexpr int32_t kWattsPerArea = 30;  // WSQFT_TO_WSQM
    return std::vector<UnitRow>{{"Watts", "Watts", "68"},
                                {converter.UnitLabel(kWattsPerArea, units::kEnglish),
                                 converter.UnitLabel(kWattsPerArea, units::kMetric), "30"}};
  }();
  return table;
}
const std::vector<UnitRow>& PeopleUnits() {
  static const std::vector<UnitRow> table{{"People", "People", "72"}, {"ft²/person", "m²/person", "73"}};
  return table;
}

// Every row of the part's tables loses the cells of the positions the set
// does not use, from the last.
void TrimPositions(const std::vector<std::pair<xml::Node, int32_t>>& tables, int16_t count) {
  for (int32_t c = 5; c >= count + 1; --c)
    for (const auto& [table, rows] : tables)
      for (int32_t j = 0; j < rows; ++j) RemoveChild(Child(table, j), c);
}

}  // namespace

// --- The grid's columns ------------------------------------------------------------

namespace {

// The widths list: entry 0 the caption column, entry i space column i.
std::vector<std::string> Widths(const std::string& displayColWidth) {
  std::vector<std::string> widths;
  size_t start = 0;
  for (;;) {
    const size_t comma = displayColWidth.find(',', start);
    widths.push_back(displayColWidth.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return widths;
    start = comma + 1;
  }
}
bool Visible(const std::string& width) { return vb::Val(width) > 0; }

}  // namespace

std::vector<SpreadsheetColumnSet> SpreadsheetColumnSets(const std::string& displayColWidth) {
  const std::vector<std::string> widths = Widths(displayColWidth);
  const size_t last = widths.size() - 1;
  std::vector<SpreadsheetColumnSet> sets;
  SpreadsheetColumnSet set;
  for (size_t i = 1; i <= last; ++i) {
    const bool visible = Visible(widths[i]);
    if (!visible && i != last) continue;
    if (visible) set.columns[static_cast<size_t>(set.count++)] = static_cast<int16_t>(i - 1);
    if (i != last && set.count < 5) continue;
    if (!visible && set.count == 0) break;  // the last column is hidden and none is pending
    sets.push_back(set);
    set = SpreadsheetColumnSet();
  }
  return sets;
}

int32_t VisibleSpaceColumns(const std::string& displayColWidth) {
  const std::vector<std::string> widths = Widths(displayColWidth);
  return static_cast<int32_t>(std::count_if(widths.begin() + 1, widths.end(), Visible));
}

// --- The run --------------------------------------------------------------------------

SpreadsheetReport::SpreadsheetReport(fs::path templates, fs::path runFolder, bool metric,
                                     std::function<void(int32_t)> progress)
    : templates_(std::move(templates)),
      runFolder_(std::move(runFolder)),
      unitFlag_(metric ? 2 : 1),
      progress_(std::move(progress)) {}

void SpreadsheetReport::AddProgress(int32_t step) {
  progressValue_ += step;
  if (progress_) progress_(progressValue_);
}

bool SpreadsheetReport::GenerateTolvarXML(const std::string& gridXml, const std::string& displayColWidth) {
  for (const std::string& name : RequiredTemplates())
    if (!fs::exists(templates_ / name)) return false;
  return Trapped(kModule, "GenerateTolvarXML", false, [&] {
    AddProgress(15 - progressValue_);
    xml::DOMDocument grid;
    grid.SetValidateOnParse(false);
    if (!grid.loadXML(gridXml))
      vb::Raise(vb::err::InvalidProcedureCall, "The spreadsheet does not read: " + grid.parseError().reason);
    AddProgress(20 - progressValue_);
    const size_t columns = Widths(displayColWidth).size() - 1;
    const size_t setCount = (columns + 4) / 5;
    const int32_t step = setCount == 0 ? 0 : static_cast<int32_t>(15 / setCount);
    int16_t base = 0;
    for (const SpreadsheetColumnSet& set : SpreadsheetColumnSets(displayColWidth)) {
      wallsFlag_ = roofsFlag_ = false;
      base = static_cast<int16_t>(base + 5);
      firstPartNumber_ = base;
      wallsPartNumber_ = static_cast<int16_t>(base + 1);
      if (!Generate_General_Internal_Report(grid, set, base)) return false;
      AddProgress(step);
      if (!Generate_Wall_Report(grid, set, static_cast<int16_t>(base + 1))) return false;
      AddProgress(step);
      if (!Generate_Roof_Report(grid, set, static_cast<int16_t>(base + 2))) return false;
      AddProgress(step);
      if (!Generate_Outdor_Floors_Report(grid, set, static_cast<int16_t>(base + 3))) return false;
      AddProgress(step);
      if (!Generate_Partition_Report(grid, set, static_cast<int16_t>(base + 4)) || !UpdateQDF()) return false;
      AddProgress(step);
    }
    AddProgress(95 - progressValue_);
    return true;
  });
}

Vrbex11::ReportDataDocument SpreadsheetReport::NewDataDocument(const xml::DOMDocument& grid,
                                                               const SpreadsheetColumnSet& set, int16_t n) const {
  Vrbex11::ReportDataDocument data;
  if (!data.Load(templates_ / kDataTemplate))
    vb::Raise(vb::err::FileNotFound, "The report template " + (templates_ / kDataTemplate).string() +
                                         " does not load: " + data.Document().parseError().reason);
  const std::string tag = "Tag" + Number(n);
  Trapped(kModule, "UpdateDataXMLHeader", [&] {
    const std::string project = gReportEnvironment.ProjectName ? gReportEnvironment.ProjectName() : std::string();
    data.SetNodeText("//Product/Project", vb::Trim(project));
    data.SetNodeText("//TagName", tag);
    data.SetNodeText("//Product/TagName", tag);
    data.SetNodeText("//TagVersion/Value", gstrVersion);
    data.SetNodeText("//Report/ConfigFile", "Tempqdf" + Number(n));
    data.SetNodeText("//Product/PreparedBy", vb::Trim(gReportEnvironment.UserName));
    data.SetNodeAttribute("//Application", "AppName", vb::Trim(gReportEnvironment.ApplicationName));
    data.SetNodeAttribute("//Application", "Version", gstrVersion);
  });
  // Every entry of the column list names a space: those beyond the set's
  // count name the grid's first space column, which no definition shows.
  Trapped(kModule, "AddZoneNameinDataXML", [&] {
    const xml::Node heads = grid.selectSingleNode("xml/GridStructure/GridHeaders/GridHeader/ColumnHeaders");
    if (!heads) Missing("The spreadsheet has no column headers.");
    const xml::NodeList names = heads.childNodes();
    for (size_t j = 0; j < set.columns.size(); ++j) {
      const xml::Node head = names.item(set.columns[j] + 1);
      if (!head) Missing("The spreadsheet has no header of space column " + Number(set.columns[j] + 1) + ".");
      const std::string name = head.getAttribute("HName").value_or("");
      AddDataElement(data, name, "ZoneName" + Number(static_cast<int32_t>(j) + 1));
    }
  });
  return data;
}

xml::DOMDocument SpreadsheetReport::LoadDefinition(int part) const {
  const fs::path file = templates_ / DefinitionTemplate(part, unitFlag_ == 1);
  xml::DOMDocument definition;
  if (!definition.load(file))
    vb::Raise(vb::err::FileNotFound,
              "The report definition " + file.string() + " does not load: " + definition.parseError().reason);
  return definition;
}

void SpreadsheetReport::Save(const xml::DOMDocument& document, const std::string& name) {
  const fs::path file = runFolder_ / name;
  document.save(file);
  if (std::find(written_.begin(), written_.end(), file) == written_.end()) written_.push_back(file);
}

void SpreadsheetReport::Register(int16_t n, const Vrbex11::ReportDataDocument& data) const {
  SetReportBuilderProperties("Preview");
  std::string tag = "Tag" + Number(n);
  const std::string& prefix = gReportEnvironment.FilePrefix;
  gobjReportBuilder->AddTag(tag, prefix, prefix, data.Document().xml());
  gobjReportBuilder->addreport(tag, prefix, kTitle, "InputSummary", "TempQDF" + Number(n) + ".XML");
}

void SpreadsheetReport::DeleteRunFiles() {
  for (const fs::path& file : written_) {
    std::error_code ec;
    fs::remove(file, ec);
  }
  written_.clear();
}

// --- Part 1: general data and internal loads ------------------------------------------

namespace {

// The items of part 1 by the row (from 1) of their section; a unit-list
// row's item holds the number only.
struct Item {
  const char* key;
  int32_t row;
};
constexpr Item kGeneralItems[] = {
    {"FloorArea", 2}, {"Length", 3}, {"Width", 4}, {"AvgCeilingHt", 5}, {"BuildingWeight", 6},
};
constexpr Item kInternalItems[] = {
    {"FixtureType", 1}, {"OverheadWattage", 2}, {"OUU", 3},        {"ElectricalWattage", 4}, {"EUU", 5},
    {"PeopleOcc", 6},   {"PeopleActivity", 7},  {"PeopleSens", 8}, {"PeopleLat", 9},         {"PUU", 10},
    {"MiscSens", 11},   {"MiscSensUU", 12},     {"MiscLat", 13},   {"MiscLatUU", 14},
};
constexpr int32_t kLightingRow = 2, kEquipmentRow = 4, kPeopleRow = 6;

// Writes the items of a section's rows for one position. A row of `split`
// holds a number with its unit: its item gets the number, and its unit text
// goes into `units` at the row's place in `split`.
void AddItems(Vrbex11::ReportDataDocument& data, const ColumnCells& cells, std::span<const Item> items, int16_t k,
              std::span<const int32_t> split = {}, std::span<std::string> units = {}) {
  for (const Item& item : items) {
    std::string value = cells[item.row - 1];
    const auto unit = std::find(split.begin(), split.end(), item.row);
    if (unit != split.end()) {
      ValueWithUnit parts = SplitUnit(value);
      value = parts.value;
      units[static_cast<size_t>(unit - split.begin())] = parts.unit;
    }
    AddDataElement(data, value, item.key + Number(k));
  }
}

}  // namespace

bool SpreadsheetReport::Generate_General_Internal_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set,
                                                         int16_t n) {
  return Trapped(kModule, "Generate_General_Internal_Report", false, [&] {
    Vrbex11::ReportDataDocument data = NewDataDocument(grid, set, n);
    constexpr int32_t kSplit[] = {kLightingRow, kEquipmentRow, kPeopleRow};
    std::array<std::array<std::string, 3>, 5> units;  // per position: lighting, equipment, people
    for (int16_t k = 1; k <= set.count; ++k) {
      const int16_t column = set.columns[static_cast<size_t>(k - 1)];
      AddItems(data, ColumnCells(grid, column, kGeneralSection), kGeneralItems, k);
      AddItems(data, ColumnCells(grid, column, kInternalSection), kInternalItems, k, kSplit, units[static_cast<size_t>(k - 1)]);
    }
    Save(data.Document(), "TempData" + Number(n) + ".xml");

    xml::DOMDocument definition = LoadDefinition(1);
    xml::Node root = Child(definition, 1);
    root.setAttribute("templatename", "TempQDF" + Number(n));
    xml::Node generalTable = Child(root, 7), internalTable = Child(root, 8);
    SetExistingAttribute(generalTable, "cols", Number(set.count));
    SetExistingAttribute(internalTable, "cols", Number(set.count));
    TrimPositions({{generalTable, 6}, {internalTable, 15}}, set.count);
    const auto setUnit = [&](int32_t row, int16_t k, const UnitRow& found, const char* format) {
      const xml::Node cell = Child(Child(internalTable, row), k);
      SetExistingAttribute(cell, "units", found.code);
      SetExistingAttribute(cell, "format", format);
    };
    const std::string& watts = unitFlag_ == 1 ? LightingUnits()[0].english : LightingUnits()[0].metric;
    for (int16_t k = 1; k <= set.count; ++k) {
      const auto& [lighting, equipment, people] = units[static_cast<size_t>(k - 1)];
      const auto load = [&](int32_t row, const std::string& text) {
        setUnit(row, k, FoundRow(text, LightingUnits(), unitFlag_), vb::Trim(text) == watts ? "######0.0" : "#0.00");
      };
      load(kLightingRow, lighting);
      load(kEquipmentRow, equipment);
      setUnit(kPeopleRow, k, FoundRow(people, PeopleUnits(), unitFlag_),
              vb::Trim(people) == "People" ? "######0.0" : "###0.00");
    }
    Save(definition, "TempQDF" + Number(n) + ".xml");
    Register(n, data);
    return true;
  });
}

// --- Parts 2 and 3: walls and roofs ----------------------------------------------------

namespace {

// What is printed of a wall or roof group: the item word and the row of the
// group (from 1), and what a filler group (a number the space does not
// have) shows: a dash for a quantity, nothing for a choice.
struct GroupItem {
  const char* word;
  int32_t row;
  const char* filler;
};
constexpr GroupItem kWallItems[] = {
    {"Area", 3, "-"},       {"Width", 4, "-"},       {"Height", 5, "-"},    {"Type", 6, ""},
    {"Wind1Qty", 7, "-"},   {"WindType1", 8, ""},    {"ShadeType1", 9, ""}, {"Wind2Qty", 10, "-"},
    {"WindType2", 11, ""},  {"ShadeType2", 12, ""},  {"DoorQty", 13, "-"},  {"DoorType", 14, ""},
};
constexpr GroupItem kRoofItems[] = {
    {"Area", 3, "-"}, {"Width", 4, "-"},        {"Length", 5, "-"},      {"Slope", 6, "-"},
    {"Type", 7, ""},  {"SkylightQty", 8, "-"}, {"SkylightType", 9, ""},
};

}  // namespace

struct SpreadsheetReport::ExposureGroups {
  int part;
  SpreadsheetSectionIndex section;
  int32_t groups;         // 8 walls, 4 roofs
  int32_t rows;           // cells of one group, as the section holds them
  int32_t notUsedText;    // the exposure of a group not in use
  int32_t fillerText;     // the exposure a filler group shows
  std::span<const GroupItem> items;
};

// The groups in use of each space are numbered in order and printed side by
// side; a space with fewer gets filler groups up to the set's largest
// number. Nothing is registered when no space of the set has one.
bool SpreadsheetReport::ExposureReport(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set, int16_t n,
                                       const ExposureGroups& groups, bool& flag) {
  Vrbex11::ReportDataDocument data = NewDataDocument(grid, set, n);
  const auto name = [](int32_t number, const char* word, int16_t k) {
    return "Exp" + Number(number) + word + Number(k);
  };
  std::array<int32_t, 5> printed{};
  int32_t most = 0;
  for (int16_t k = 1; k <= set.count; ++k) {
    const ColumnCells cells(grid, set.columns[static_cast<size_t>(k - 1)], groups.section);
    int32_t& count = printed[static_cast<size_t>(k - 1)];
    for (int32_t g = 0; g < groups.groups; ++g) {
      const int32_t base = groups.rows * g;
      const std::string exposure = cells[base];
      if (exposure == Text(groups.notUsedText)) continue;
      flag = true;
      ++count;
      AddDataElement(data, exposure, name(count, "Exp", k));
      for (const GroupItem& item : groups.items) AddDataElement(data, cells[base + item.row - 1], name(count, item.word, k));
    }
    most = std::max(most, count);
  }
  for (int16_t k = 1; k <= set.count; ++k)
    for (int32_t number = printed[static_cast<size_t>(k - 1)] + 1; number <= most; ++number) {
      AddDataElement(data, Text(groups.fillerText), name(number, "Exp", k));
      for (const GroupItem& item : groups.items) AddDataElement(data, item.filler, name(number, item.word, k));
    }
  if (!flag) return true;

  xml::DOMDocument definition = LoadDefinition(groups.part);
  xml::Node root = Child(definition, 1);
  root.setAttribute("templatename", "TempQDF" + Number(n));
  constexpr int32_t kFirstTable = 8;  // the table of number w is root child w + 7
  for (int32_t t = kFirstTable + groups.groups - 1; t >= most + kFirstTable; --t) RemoveChild(root, t);
  std::vector<std::pair<xml::Node, int32_t>> tables;
  for (int32_t number = 1; number <= most; ++number)
    tables.emplace_back(Child(root, number + kFirstTable - 1), static_cast<int32_t>(groups.items.size()) + 2);
  TrimPositions(tables, set.count);
  RemoveChild(Child(root, 7), 0);
  Save(definition, "TempQDF" + Number(n) + ".xml");
  Register(n, data);
  return true;
}

bool SpreadsheetReport::Generate_Wall_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set,
                                             int16_t n) {
  return Trapped(kModule, "Generate_Wall_Report", false, [&] {
    return ExposureReport(grid, set, n, {2, kWallsSection, 8, 14, 4210, 4202, kWallItems}, wallsFlag_);
  });
}

bool SpreadsheetReport::Generate_Roof_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set,
                                             int16_t n) {
  return Trapped(kModule, "Generate_Roof_Report", false, [&] {
    return ExposureReport(grid, set, n, {3, kRoofsSection, 4, 9, 4211, 4203, kRoofItems}, roofsFlag_);
  });
}

// --- Part 4: outdoor air, infiltration and floors ----------------------------------------

namespace {

constexpr Item kOutdoorItems[] = {
    {"OutdoorSpaceUsage", 1},
    {"OutdoorOARequirement1", 2},
    {"OutdoorOARequirement2", 3},
    {"InfiltrationDesignCoolingSpec", 4},
    {"InfiltrationDesignCoolingCFM", 5},
    {"InfiltrationDesignCoolingCFMsqft", 6},
    {"InfiltrationDesignCoolingACH", 7},
    {"InfiltrationDesignHeatingSpec", 8},
    {"InfiltrationDesignHeatingCFM", 9},
    {"InfiltrationDesignHeatingCFMsqft", 10},
    {"InfiltrationDesignHeatingACH", 11},
    {"OutdoorInfiltrationoccurs", 12},
    {"DirectExhaustAirflow", 13},
};
// Row 3 of the floor, how its area is given, is not printed.
constexpr Item kFloorItems[] = {
    {"FloorType", 1},           {"FloorCarpeted", 2},         {"FloorArea", 4},
    {"FloorLength", 5},         {"FloorWidth", 6},            {"FloorDepth", 7},
    {"TotalFloorU-value", 8},   {"MaxSpaceTemperature", 9},   {"MinSpaceTemperature", 10},
    {"ExposedPerimeter", 11},   {"EdgeInsulationRvalue", 12}, {"BasementWallUvalue", 13},
    {"WallInsulationRvalue", 14}, {"DepthofWallInsulation", 15},
};
constexpr int32_t kFirstRequirementRow = 2, kSecondRequirementRow = 3;

// An outdoor air requirement as airflow, airflow per floor area, airflow per
// person or a share of the supply air; row 0 stands for a requirement
// without a unit. The labels are those the spreadsheet's unit lists show.
const std::vector<UnitRow>& RequirementUnits() {
  static const std::vector<UnitRow> table = [] {
    const units::UnitConverter converter;
    const auto fixed = [&](int32_t code) {
      return UnitRow{converter.UnitLabel(code, units::kEnglish), converter.UnitLabel(code, units::kMetric),
                     Number(code)};
    };
    return std::vector<UnitRow>{{"", "", ""},
                                fixed(units::kAirflow),
                                fixed(units::kAirflowPerArea),
                                {"CFM/person", "L/s/person", "67"},
                                {"% of supply air", "% of supply air", "70"}};
  }();
  return table;
}
constexpr const char* kRequirementFormats[] = {"", "######0.0", "#######0.00", "#######0.0", "##0"};

}  // namespace

bool SpreadsheetReport::Generate_Outdor_Floors_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set,
                                                      int16_t n) {
  return Trapped(kModule, "Generate_Outdor_Floors_Report", false, [&] {
    Vrbex11::ReportDataDocument data = NewDataDocument(grid, set, n);
    constexpr int32_t kSplit[] = {kFirstRequirementRow, kSecondRequirementRow};
    std::array<std::array<std::string, 2>, 5> requirementUnits;  // per position: the two requirements
    for (int16_t k = 1; k <= set.count; ++k) {
      const int16_t column = set.columns[static_cast<size_t>(k - 1)];
      AddItems(data, ColumnCells(grid, column, kOutdoorSection), kOutdoorItems, k, kSplit,
               requirementUnits[static_cast<size_t>(k - 1)]);
      AddItems(data, ColumnCells(grid, column, kFloorsSection), kFloorItems, k);
    }
    Save(data.Document(), "TempData" + Number(n) + ".xml");

    xml::DOMDocument definition = LoadDefinition(4);
    xml::Node root = Child(definition, 1);
    root.setAttribute("templatename", "TempQDF" + Number(n));
    xml::Node outdoorTable = Child(root, 7), floorsTable = Child(root, 8);
    outdoorTable.setAttribute("cols", Number(set.count));
    floorsTable.setAttribute("cols", Number(set.count));
    TrimPositions({{outdoorTable, 14}, {floorsTable, 15}}, set.count);
    // A requirement whose unit names no row keeps the format of the cell
    // before it.
    std::string format;
    for (int16_t k = 1; k <= set.count; ++k)
      for (int32_t row : {kFirstRequirementRow, kSecondRequirementRow}) {
        const std::string& unit =
            requirementUnits[static_cast<size_t>(k - 1)][static_cast<size_t>(row - kFirstRequirementRow)];
        const UnitRow& found = FoundRow(unit, RequirementUnits(), unitFlag_);
        xml::Node cell = Child(Child(outdoorTable, row), k);
        cell.setAttribute("units", found.code);
        const auto known = static_cast<size_t>(&found - RequirementUnits().data());
        if (known > 0) format = kRequirementFormats[known];
        cell.setAttribute("format", format);
      }
    Save(definition, "TempQDF" + Number(n) + ".xml");
    Register(n, data);
    return true;
  });
}

// --- Part 5: partitions ---------------------------------------------------------------

bool SpreadsheetReport::Generate_Partition_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set,
                                                  int16_t n) {
  return Trapped(kModule, "Generate_Partition_Report", false, [&] {
    xml::DOMDocument definition = LoadDefinition(5);
    xml::Node root = Child(definition, 1);
    root.setAttribute("templatename", "TempQDF" + Number(n));
    xml::Node table = Child(root, 7);
    SetExistingAttribute(table, "cols", Number(set.count));
    TrimPositions({{table, 11}}, set.count);
    Save(definition, "TempQDF" + Number(n) + ".xml");

    Vrbex11::ReportDataDocument data = NewDataDocument(grid, set, n);
    // The first key carries a 1 of its own before the position (Partiton1Type11).
    static constexpr const char* kKeys[] = {"Partiton1Type1",
                                            "Partiton1Area",
                                            "Partiton1UValue",
                                            "Partiton1MaxTempofUnconSpace",
                                            "Partiton1MinTempofUnconSpace",
                                            "Partiton2Type",
                                            "Partiton2Area",
                                            "Partiton2UValue",
                                            "Partiton2MaxTempofUnconSpace",
                                            "Partiton2MinTempofUnconSpace"};
    for (int16_t k = 1; k <= set.count; ++k) {
      const ColumnCells cells(grid, set.columns[static_cast<size_t>(k - 1)], kPartitionsSection);
      for (int32_t i = 0; i < 10; ++i) AddDataElement(data, cells[i], kKeys[i] + Number(k));
    }
    Save(data.Document(), "TempData" + Number(n) + ".xml");
    Register(n, data);
    return true;
  });
}

// --- The definition copies of the first two parts ---------------------------------------

bool SpreadsheetReport::UpdateQDF() {
  return Trapped(kModule, "UpdateQDF", false, [&] {
    const auto load = [&](xml::DOMDocument& copy, int16_t n) {
      return copy.load(runFolder_ / ("TempQDF" + Number(n) + ".xml"));
    };
    const auto removeFromEnd = [](const xml::Node& root, int32_t fromEnd) {
      RemoveChild(root, root.childNodes().length() - fromEnd);
    };
    if (wallsFlag_ && roofsFlag_) {
      xml::DOMDocument walls;
      if (!load(walls, wallsPartNumber_)) return false;
      removeFromEnd(Child(walls, 1), 2);  // the note that the set has no roofs
      Save(walls, "TempQDF" + Number(wallsPartNumber_) + ".xml");
    }
    xml::DOMDocument first;
    if (!load(first, firstPartNumber_)) return false;
    const xml::Node root = Child(first, 1);
    if (wallsFlag_) removeFromEnd(root, 4);  // the note that the set has no walls
    if (wallsFlag_ || roofsFlag_) {          // the notes that it has no roofs
      removeFromEnd(root, 2);
      removeFromEnd(root, 2);
    }
    Save(first, "TempQDF" + Number(firstPartNumber_) + ".xml");
    return true;
  });
}

// --- The print road ----------------------------------------------------------------------

void RunSpreadsheetReport(const std::string& gridXml, const std::string& displayColWidth, bool metric,
                          const std::function<void(int32_t)>& progress) {
  ReportBusyPointer busy;
  const fs::path runFolder = Trapped(kModule, "Generic_SP_Control1_PrintClick", fs::path(), [&] {
    UpdateUnits();  // the builder shows the values in the unit system of the grid
    const fs::path folder = NewReportRunFolder();
    CreateReportBuilder(folder);
    return folder;
  });
  if (runFolder.empty()) return;
  if (progress) progress(10);
  SpreadsheetReport report(ReportTemplatesPath(), runFolder, metric, progress);
  const bool made = report.GenerateTolvarXML(gridXml, displayColWidth);
  if (progress) progress(100);
  // A grid without a visible space column registers nothing: there is no
  // report to show.
  if (made && gobjReportBuilder->QueuedReports() > 0) DisplayReport("Preview");
  report.DeleteRunFiles();
}

}  // namespace QRD41

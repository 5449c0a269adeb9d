#include "QRD41/model/spreadsheet/SpreadsheetEditor.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/ErrorCatcher.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetDocument.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/DBEngine.h"
#include "dao/Recordset.h"
#include "dao/Transaction.h"
#include "units/MetricPattern.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"

namespace QRD41 {

using VTMSpaceObj10::CSpace;

namespace {

// Where a column holds the cells the unit lists convert with or convert.
constexpr int kFloorAreaCell = 1;                                         // General
constexpr int kLightingCell = 1, kEquipmentCell = 3, kOccupancyCell = 5;  // Internal
constexpr int kRequirement1Cell = 1, kRequirement2Cell = 2;               // OutDoor

int PositionAmongSiblings(xml::Node node) {
  int position = 0;
  for (node = node.previousSibling(); node; node = node.previousSibling()) ++position;
  return position;
}

// The input a unit-list cell holds, by its section and its row.
std::optional<UnitListInput> UnitListInputAt(int section, int cell) {
  if (section == kInternalSection && (cell == kLightingCell || cell == kEquipmentCell)) return UnitListInput::kLoad;
  if (section == kInternalSection && cell == kOccupancyCell) return UnitListInput::kOccupancy;
  if (section == kOutdoorSection && (cell == kRequirement1Cell || cell == kRequirement2Cell))
    return UnitListInput::kOutdoorAirRequirement;
  return std::nullopt;
}

dao::Database OpenIndex(const std::filesystem::path& workFolder) {
  return dao::DBEngine::Instance().OpenDatabase(workFolder /
                                                ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix));
}

// The value columns of the grid text the control gives back, each the text
// of its own `GridValue` element, in order. The control writes its document
// as the XML library writes one (no blanks inside a tag, every "<" of a value
// escaped), so a column's element is found by its tags; each is then read
// alone, since the document of a project of the most spaces read whole would
// take as much memory again as the control's own (6.4 GB).
std::vector<std::string_view> ColumnTexts(std::string_view document) {
  constexpr std::string_view kOpen = "<GridValue>";
  constexpr std::string_view kClose = "</GridValue>";
  std::vector<std::string_view> columns;
  for (size_t at = document.find(kOpen); at != std::string_view::npos; at = document.find(kOpen, at)) {
    const size_t end = document.find(kClose, at);
    if (end == std::string_view::npos) break;
    columns.push_back(document.substr(at, end + kClose.size() - at));
    at = end + kClose.size();
  }
  return columns;
}

// The sections of a column as edited, beside the texts they opened with.
std::vector<EditedCells> EditedSections(const xml::Node& column, const std::vector<std::vector<std::string>>& opened) {
  std::vector<EditedCells> sections;
  for (size_t k = 0; k < SpreadsheetSections().size(); ++k)
    sections.emplace_back(SectionCells(column, static_cast<int>(k)),
                          k < opened.size() ? opened[k] : std::vector<std::string>{});
  return sections;
}

// A metric sheet shows lengths and areas with the digits the zone form and
// the zone's reports show them with: a hundredth of a metre or square metre
// where a tenth of a foot or square foot is shown (92.54 m², never 92.5).
void ShowMetricDimensionsAsTheZoneForm(xml::Node& rows) {
  for (xml::Node row : rows.childNodes()) {
    const std::string unit = row.getAttribute("Unit").value_or("");
    if (row.getAttribute("ControlType").value_or("") != "UnitNum" || (unit != "FT_TO_M" && unit != "SQFT_TO_SQM"))
      continue;
    row.setAttribute("Format",
                     units::MetricPattern(row.getAttribute("Format").value_or(""), units::UnitConverter::CodeOf(unit)));
  }
}

}  // namespace

SpreadsheetEditor::SpreadsheetEditor(std::filesystem::path workFolder, bool metric, std::vector<int16_t> chosen,
                                     std::filesystem::path usageDatabase)
    : workFolder_(std::move(workFolder)), chosen_(std::move(chosen)) {
  context_.metric = metric;
  context_.usageDatabase = std::move(usageDatabase);
}

std::vector<SpreadsheetEditor::Column> SpreadsheetEditor::ReadColumns() const {
  std::vector<Column> columns;
  dao::Database db = OpenIndex(workFolder_);
  dao::Recordset rows = db.OpenRecordset("Select nIndex, szName from SpaceIndex");
  for (; !rows.Eof(); rows.MoveNext()) {
    const int16_t index = rows.Fields("nIndex").AsInteger();
    // A space without a record index has nothing to show or save: it gets no
    // column, so that every later column stays with its own space.
    if (index <= 0) continue;
    if (!chosen_.empty() && std::find(chosen_.begin(), chosen_.end(), index) == chosen_.end()) continue;
    columns.push_back({index, vb::Trim(rows.Fields("szName").AsString())});
  }
  rows.Close();
  db.Close();
  return columns;
}

std::map<int16_t, std::string> SpreadsheetEditor::SystemsOfSpaces() const {
  std::map<int16_t, std::string> systems;
  dao::Database db = OpenIndex(workFolder_);
  dao::Recordset rows = db.OpenRecordset(
      "Select A.Space_Id, B.szName from System_Space_Links A, AirSystemIndex B Where A.System_Id = B.nIndex");
  // A space served by two systems shows the first link's.
  for (; !rows.Eof(); rows.MoveNext())
    systems.emplace(rows.Fields("Space_Id").AsInteger(), vb::Trim(rows.Fields("szName").AsString()));
  rows.Close();
  db.Close();
  return systems;
}

void SpreadsheetEditor::RaiseLeftOutUsages() const { QRD41::RaiseLeftOutUsages(leftOutUsages_); }

std::string SpreadsheetEditor::GenerateXML() {
  const std::vector<Column> columns = ReadColumns();
  {
    dao::Database db = OpenIndex(workFolder_);
    context_.lists = ReadElementLists(db);
    db.Close();
  }
  // The usages as the zone form lists them: the rows of the unit system shown
  // (without the database, only the user-defined entry).
  context_.usages.clear();
  leftOutUsages_.clear();
  if (!context_.usageDatabase.empty()) {
    const SpaceUsageList usages =
        SpaceUsageDatabase(context_.usageDatabase)
            .Usages(context_.metric ? SpaceUsageDatabase::kMetricRows : SpaceUsageDatabase::kEnglishRows);
    for (const SpaceUsageEntry& usage : usages.usages) context_.usages.push_back({usage.id, usage.name});
    leftOutUsages_ = usages.refused;
  }
  indexes_.clear();
  for (const Column& column : columns) indexes_.push_back(column.index);

  xml::DOMDocument doc;
  xml::Node root = doc.appendChild(doc.createElement("xml"));
  root.setAttribute("MeasurementUnit", context_.metric ? "METRIC" : "ENGLISH");
  xml::Node units = root.appendChild(doc.createElement("UnitDropCustomUnits"));
  for (const auto& [english, metric, factor] : {std::tuple{"Watts", "Watts", "1"},
                                                {"People", "People", "1"},
                                                {"ft²/person", "m²/person", "0.09290304"},
                                                {"CFM/person", "L/s/person", "0.4719474"},
                                                {"% of supply air", "% of supply air", "1"},
                                                {"BTU/hr/person", "W/person", "0.293071"},
                                                {"ACH", "ACH", "1"},
                                                {"°", "°", "1"}}) {
    xml::Node unit = units.appendChild(doc.createElement("CustomUnit"));
    unit.setAttribute("EUnit", english);
    unit.setAttribute("MUnit", metric);
    unit.setAttribute("EToMFactor", factor);
  }
  const std::vector<SectionDesign>& sections = SpreadsheetSections();
  xml::Node tree = root.appendChild(doc.createElement("TreeStructure"));
  xml::Node top = tree.appendChild(doc.createElement("Pnode"));
  const auto node = [](xml::Node& element, const std::string& name, const std::string& key, const std::string& grid,
                       const std::string& caption) {
    element.setAttribute("Name", name);
    element.setAttribute("KeyValue", key);
    element.setAttribute("ImageName", "");
    element.setAttribute("GridHeaderKey", grid);
    element.setAttribute("GridValueKey", grid);
    element.setAttribute("Filter", "1");
    element.setAttribute("FilterCaption", caption);
  };
  node(top, Text(3924), "Zones", Text(sections.front().firstTextId + 1), Text(3925));
  for (const SectionDesign& section : sections) {
    xml::Node child = top.appendChild(doc.createElement("Cnode"));
    node(child, Text(section.firstTextId + 2), Text(section.firstTextId), Text(section.firstTextId + 1), Text(3926));
  }
  xml::Node grid = root.appendChild(doc.createElement("GridStructure"));
  xml::Node headers = grid.appendChild(doc.createElement("GridHeaders"));
  for (const SectionDesign& section : sections) {
    xml::Node header = headers.appendChild(doc.createElement("GridHeader"));
    header.setAttribute("Key", Text(section.firstTextId + 1));
    xml::Node columnHeaders = header.appendChild(doc.createElement("ColumnHeaders"));
    xml::Node first = columnHeaders.appendChild(doc.createElement("ColumnHeader"));
    first.setAttribute("HName", Text(4212));
    first.setAttribute("Width", section.firstColumnWidth);
    for (const Column& column : columns) {
      xml::Node space = columnHeaders.appendChild(doc.createElement("ColumnHeader"));
      space.setAttribute("HName", column.name);
      space.setAttribute("Width", std::to_string(section.spaceColumnWidth));
    }
    xml::Node rows = header.appendChild(doc.createElement("RowHeaders"));
    section.rules.AddRowHeaders(doc, rows, context_);
    if (context_.metric) ShowMetricDimensionsAsTheZoneForm(rows);
  }
  xml::Node values = grid.appendChild(doc.createElement("GridValues"));
  BoundElement<CSpace> bound(workFolder_, ProjectSchema::SpaceFileSuffix);
  ErrorCatcher errors(bound.element);
  opened_.clear();
  const std::map<int16_t, std::string> systems = SystemsOfSpaces();
  for (const Column& column : columns) {
    if (!bound.element.Load(column.index)) vb::Raise(vb::err::InvalidProcedureCall, errors.Take());
    const auto served = systems.find(column.index);
    const std::string system = served == systems.end() ? Text(4119) : served->second;
    xml::Node value = values.appendChild(doc.createElement("GridValue"));
    std::vector<std::vector<std::string>>& texts = opened_.emplace_back();
    for (const SectionDesign& section : sections) {
      xml::Node cells = value.appendChild(doc.createElement("CellValues"));
      cells.setAttribute("GridValueKey", Text(section.firstTextId + 1));
      cells.setAttribute("FilterValue", system);
      section.rules.AddNodeValues(doc, cells, bound.element, context_);
      std::vector<std::string>& sectionTexts = texts.emplace_back();
      for (const xml::Node cell : cells.childNodes()) sectionTexts.push_back(cell.text());
    }
  }
  return doc.xml();
}

std::string SpreadsheetEditor::ValidateColumn(xml::Node gridValue) const {
  std::string message;
  for (const SectionDesign& section : SpreadsheetSections()) {
    const std::string said = section.rules.Validate(gridValue, context_);
    if (message.empty()) message = said;
  }
  return message;
}

SpreadsheetEditor::SaveOutcome SpreadsheetEditor::SaveAll(const std::string& documentText) const {
  return WriteColumns(documentText, true);
}

std::string SpreadsheetEditor::CheckSpaces(const std::string& documentText) const {
  return WriteColumns(documentText, false).failure;
}

SpreadsheetEditor::SaveOutcome SpreadsheetEditor::WriteColumns(const std::string& documentText, bool save) const {
  const std::vector<std::string_view> columns = ColumnTexts(documentText);
  if (columns.size() != indexes_.size()) return {Text(4165)};
  BoundElement<CSpace> bound(workFolder_, ProjectSchema::SpaceFileSuffix);
  CSpace& space = bound.element;
  ErrorCatcher errors(space);
  // Nothing is kept unless every space was written: a failure rolls back.
  dao::Transaction transaction(dao::DefaultWorkspace());
  const std::string prefix = save ? Text(4240) : "";  // a check alone saves nothing
  SaveOutcome outcome;
  for (size_t index = 0; index < columns.size(); ++index) {
    std::string name;
    try {
      xml::DOMDocument column;
      column.SetValidateOnParse(false);
      if (!column.loadXML(columns[index])) return {Text(4165)};
      if (!space.Load(indexes_[index])) return {prefix + errors.Take()};
      name = vb::Trim(space.Name());
      const std::vector<EditedCells> sections =
          EditedSections(column.documentElement(),
                         index < opened_.size() ? opened_[index] : std::vector<std::vector<std::string>>{});
      const bool changed = std::any_of(sections.begin(), sections.end(),
                                       [](const EditedCells& cells) { return cells.AnyChanged(0, cells.size()); });
      int k = 0;
      for (const SectionDesign& section : SpreadsheetSections())
        section.rules.Save(sections[static_cast<size_t>(k++)], space, context_);
      if (std::string broken = CheckSpace(space); !broken.empty()) return {prefix + name + ": " + broken};
      // A space whose column did not change stays as stored, byte for byte.
      if (!save || !changed) continue;
      WriteRadiantFractions(space);  // as every save of the zone form
      if (!space.Save()) return {prefix + name + ": " + errors.Take()};
      ++outcome.saved;
    } catch (const SpreadsheetRefusal& refusal) {
      return {prefix + name + ": " + refusal.what()};
    } catch (const vb::Error& error) {
      return {prefix + name + ": " + error.Info().Description};
    }
  }
  if (save) transaction.Commit();
  return outcome;
}

PickedUnitValue UnitCellInPickedUnit(const xml::Node& cell, int unit, double value) {
  const xml::Node section = cell.parentNode();
  const std::optional<UnitListInput> input =
      UnitListInputAt(PositionAmongSiblings(section), PositionAmongSiblings(cell));
  const std::vector<xml::Node> general = SectionCells(section.parentNode(), kGeneralSection);
  if (!input || general.size() <= kFloorAreaCell) return {};
  const double floorArea = LeadingNumber(general[kFloorAreaCell].text());
  if (std::optional<double> converted = ValueInPickedUnit(*input, value, static_cast<int16_t>(unit), floorArea))
    return {converted, {}};
  return {std::nullopt, Text(UnitNotConvertedMessage(*input))};
}

}  // namespace QRD41

// The spreadsheet's outdoor air and infiltration section and its floors
// section: a space's usage with its outdoor-air requirements, its design
// infiltration in the three forms the zone form shows, and its one floor by
// floor type.

#include <algorithm>

#include "QRD41/model/spreadsheet/SpreadsheetCells.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "QRD41/model/zone/ZonePageRules.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace QRD41 {

using VTMSpaceObj10::AIM_DIMENSIONS;
using VTMSpaceObj10::AIM_DIRECT;
using VTMSpaceObj10::CFloorStruct;
using VTMSpaceObj10::CInfiltrationStruct;
using VTMSpaceObj10::CSpace;
using namespace sheet;

namespace {

namespace limits = VTMSpaceObj10::SpaceLimits;

// --- Outdoor air and infiltration -----------------------------------------------

constexpr size_t kOutdoorRows = 13;

// The four units of an outdoor-air requirement (codes 1 to 4), with the
// labels the grid control shows for them.
const UnitChoice& RequirementUnits() {
  // Built once, on the first call. The position in each list is the unit code less 1, and the same
  // order is repeated in the unit, format and limit lists of the two requirement rows in
  // AddRowHeaders; a change to one must be made in all of them.
  static const UnitChoice choice = [] {
    const units::UnitConverter converter;
    constexpr int32_t kCfm = 13, kCfmPerSqft = 15;  // CFM_TO_LPS, CFMSQFT_TO_LSSQM
    return UnitChoice{{converter.UnitLabel(kCfm, units::kEnglish), converter.UnitLabel(kCfmPerSqft, units::kEnglish),
                       "CFM/person", "% of supply air"},
                      {converter.UnitLabel(kCfm, units::kMetric), converter.UnitLabel(kCfmPerSqft, units::kMetric),
                       "L/s/person", "% of supply air"},
                      {"######0.0", "#######0.00", "#######0.0", "##0"}};
  }();
  return choice;
}

// A requirement as its cell shows it: the zone form's shown value (a share
// of supply air in percent) with its unit.
std::string RequirementText(int16_t spec, double stored, bool metric) {
  // A code outside 1 to 4 is shown as unit 1. Codes count from 1 and list positions from 0, so
  // code 3 shows the third unit, "CFM/person" or "L/s/person".
  const int16_t unit = spec >= 1 && spec <= kRequirementPercentOfSupply ? spec : int16_t{1};
  return UnitChoiceText(RequirementUnits(), vb::ToSingle(ShownRequirement(unit, stored)), unit - 1, metric);
}

// The three forms of infiltration, in the order of the rows, and the texts
// that name them in the rows that choose how infiltration is given.
constexpr int16_t kForms[3] = {kInfiltrationAirflow, kInfiltrationPerWallArea, kInfiltrationAirChanges};
// Has the order of kForms. The section also uses a form's code directly as a position, both in
// this list and among the rows, so kForms[f] must stay equal to f.
std::vector<std::string> FormNames(bool metric) {
  return metric ? std::vector<std::string>{"L/s", "L/s/m²", "ACH"} : std::vector<std::string>{"CFM", "CFM/ft²", "ACH"};
}
// The form a specification text names, in either unit system; -1 for none.
int16_t FormOf(const std::string& text) {
  // Both systems are tried, so callers need not know which one the grid shows: "L/s" and "CFM"
  // give the same form. "ACH" is in both lists and matches in the first.
  for (bool metric : {false, true}) {
    const std::vector<std::string> names = FormNames(metric);
    for (size_t f = 0; f < names.size(); ++f)
      if (names[f] == text) return kForms[f];
  }
  return -1;
}
// Picks the figure that belongs to a form; a code other than the first two gets the air changes.
float Figure(const InfiltrationForms& forms, int16_t spec) {
  return spec == kInfiltrationAirflow ? forms.cfm : spec == kInfiltrationPerWallArea ? forms.cfmPerSqft : forms.ach;
}

// The position carries the meaning: 0 for CalcWhenFanOn false, 1 for true. AddNodeValues and Save
// both depend on it.
std::vector<std::string> FanOffChoices() { return {Text(4141), Text(4142)}; }

// The exterior wall area of a column: the gross areas of its used walls.
float ColumnWallArea(const xml::Node& gridValue) {
  // Reads the wall cells of the edited column rather than the stored space, so infiltration
  // follows wall edits that have not been saved.
  const std::vector<xml::Node> walls = SectionCells(gridValue, kWallsSection);
  float area = 0;
  // 14 is the number of rows of one wall in the walls section, with the exposure at offset 0 and
  // the gross area at offset 2; it must change with that layout. Walls of 180 and 120 in use and a
  // third not used give 300.
  for (size_t b = 0; b + 2 < walls.size(); b += 14)
    if (walls[b].text() != gaWallExposures.front().name) area += LeadingSingle(walls[b + 2]);
  return area;
}

// The 13 cells are the usage at 0, the two outdoor-air requirements at 1 and 2, cooling
// infiltration at 3 to 6, heating infiltration at 7 to 10, the fan choice at 11 and direct exhaust
// at 12. Each infiltration block is an entry cell followed by its three forms, which lets Validate
// and Save treat both blocks alike from a starting position of 3 or 7.
class OutdoorRows : public SpreadsheetSection {
 public:
  void AddRowHeaders(xml::DOMDocument& doc, xml::Node& rows, const SpreadsheetContext& context) const override {
    const bool metric = context.metric;
    std::vector<std::string> usages{Text(4035)};
    for (const UsageRow& usage : context.usages) usages.push_back(usage.name);
    const auto list = [&](const std::string& name, const std::string& values) {
      AddRowHeaderElement(doc, rows, name, "ComboBox", kHeight, "", "", "", "", "", values);
    };
    const auto number = [&](const std::string& name, const char* unit, ElementStore::ValueRange range,
                            const char* format) {
      AddRowHeaderElement(doc, rows, name, "UnitNum", kHeight, format, unit, LimitText(range.low),
                          LimitText(range.high), "", "");
    };
    list(Text(4036), Joined(usages, 0));
    // One cell holds a value in one of four units, so formats, units and both limits are lists
    // with one item per unit, in the order of RequirementUnits.
    for (int32_t id : {4037, 4039})
      AddRowHeaderElement(doc, rows, Text(id), "UnitDrop", kHeight, "######0.0;#######0.00;#######0.0;##0",
                          "CFM_TO_LPS;CFMSQFT_TO_LSSQM;CFM/person;% of supply air",
                          LimitList({limits::OutdoorAirflow.low, limits::OutdoorAirPerArea.low,
                                     limits::OutdoorAirPerPerson.low, limits::OutdoorAirOfSupply.low}),
                          LimitList({limits::OutdoorAirflow.high, limits::OutdoorAirPerArea.high,
                                     limits::OutdoorAirPerPerson.high, limits::OutdoorAirOfSupply.high}),
                          "", "");
    const std::string entry = metric ? "[L/s]/[ACH]" : "[CFM]/[ACH]";
    const std::string airflow = metric ? "(L/s)" : "(CFM)", perArea = metric ? "(L/s/m²)" : "(CFM/ft²)";
    // Cooling, then heating: the entry, then the airflow, per wall area, air changes.
    static constexpr int32_t kCaptions[2][4] = {{4041, 4042, 4043, 4044}, {4045, 4047, 4048, 4049}};
    // The ids of a block stand in row order and are not evenly spaced, hence the table. The entry
    // row must come first and the three forms must follow in the order of kForms.
    for (const auto& ids : kCaptions) {
      list(Text(ids[0]) + entry, Joined(FormNames(metric), 0));
      number(Text(ids[1]) + airflow, "CFM_TO_LPS", limits::Airflow, "######0.0");
      number(Text(ids[2]) + perArea, "CFMSQFT_TO_LSSQM", limits::InfiltrationPerWallArea, "##0.00");
      number(Text(ids[3]) + "(ACH)", "ACH", limits::AirChangesPerHour, "##0.00");
    }
    list(Text(4088), Text(4058));
    AddRowHeaderElement(doc, rows, Text(4059) + airflow, "UnitNum", kHeight, "######0.0", "CFM_TO_LPS",
                        LimitText(limits::Airflow.low), LimitText(limits::Airflow.high), "", "");
  }

  void AddNodeValues(xml::DOMDocument& doc, xml::Node& cells, CSpace& space,
                     const SpreadsheetContext& context) const override {
    const bool metric = context.metric;
    // Usage 0 is the user-defined one. Its requirements can be typed; for another usage they
    // belong to the usage and their cells are off.
    const bool typed = space.SpaceUsage() == 0;
    AddCellValueElement(doc, cells, UsageName(context, space.SpaceUsage()), true, true);
    AddCellValueElement(doc, cells, RequirementText(space.OAReq1Spec(), space.OAReq1Value(), metric), typed, false);
    AddCellValueElement(doc, cells, RequirementText(space.OAReq2Spec(), space.OAReq2Value(), metric), typed, false);
    const CInfiltrationStruct& infiltration = space.GetInfiltration();
    const float wallArea = ExteriorWallArea(space);
    for (bool cooling : {true, false}) {
      const int16_t spec = cooling ? infiltration.CoolSpec() : infiltration.HeatSpec();
      // CoolCFM and HeatCFM hold the figure in whichever form the specification names, not
      // necessarily an airflow. That is why the specification goes along with the figure when the
      // three forms are worked out.
      const InfiltrationForms forms = CalculateCFMACH(cooling ? infiltration.CoolCFM() : infiltration.HeatCFM(), spec,
                                                      space.FloorArea(), space.AvgHeight(), wallArea);
      const std::vector<std::string> names = FormNames(metric);
      // A stored code outside 0 to 2 is shown as airflow, which keeps the index into the names
      // within range.
      const int16_t shown = spec >= 0 && spec <= 2 ? spec : int16_t{kInfiltrationAirflow};
      AddCellValueElement(doc, cells, names[static_cast<size_t>(shown)], true, true);
      // Of the three figures, the one in the form chosen is on; the other two are derived from it
      // and off.
      for (int16_t form : kForms) AddCellValueElement(doc, cells, CellNumber(Figure(forms, form)), form == shown, true);
    }
    AddCellValueElement(doc, cells, FanOffChoices()[infiltration.CalcWhenFanOn() ? 1 : 0], true, false);
    AddCellValueElement(doc, cells, CellNumber(infiltration.DirExhaustAir()), true, false);
  }

  // Brings the cells in line with an edit made anywhere in the column, as the derived infiltration
  // figures depend on floor area, height and walls from other sections. The message returned is
  // for the one case the cells cannot explain, infiltration per wall area without a wall.
  std::string Validate(xml::Node& gridValue, const SpreadsheetContext& context) const override {
    std::vector<xml::Node> cells = SectionCells(gridValue, kOutdoorSection);
    if (cells.size() != kOutdoorRows) return {};
    TakeUsage(cells, context);
    const std::vector<xml::Node> general = SectionCells(gridValue, kGeneralSection);
    // Floor area and average height are the second and fifth cells of the general section. If that
    // section is too short for both, both count as 0.
    const float floorArea = general.size() > 4 ? LeadingSingle(general[1]) : 0.0f;
    const float height = general.size() > 4 ? LeadingSingle(general[4]) : 0.0f;
    const float wallArea = ColumnWallArea(gridValue);
    std::string message;
    for (size_t first : {size_t{3}, size_t{7}}) {
      const int16_t spec = FormOf(cells[first].text());
      // An entry text that names no form leaves its block of cells as it stands.
      if (spec < 0) continue;
      // The cell the user fills in: for heating given in air changes, 7 + 1 + 2 = cell 10.
      const size_t given = first + 1 + static_cast<size_t>(spec);
      // Read before the loop below sets the valid marks anew. It tells whether the cell was
      // already refused for want of a wall, so the user is not told again at each edit.
      const bool perAreaWasValid = cells[first + 2].getAttribute("Valid").value_or("") == "1";
      const InfiltrationForms forms = CalculateCFMACH(LeadingSingle(cells[given]), spec, floorArea, height, wallArea);
      for (size_t f = 0; f < 3; ++f) {
        xml::Node& cell = cells[first + 1 + f];
        SetEnabled(cell, first + 1 + f == given);
        // The given cell keeps the text the user typed; only the derived cells are rewritten.
        // Rewriting the given one as well would replace the typed text with a formatted figure.
        if (first + 1 + f != given) cell.SetText(CellNumber(Figure(forms, kForms[f])));
        const double value = LeadingNumber(cell.text());
        const ElementStore::ValueRange range = f == 0   ? limits::Airflow
                                               : f == 1 ? limits::InfiltrationPerWallArea
                                                        : limits::AirChangesPerHour;
        // Derived figures are marked valid whatever they come to, since the user cannot type in
        // them. The limits apply to the given figure alone.
        SetValid(cell, first + 1 + f != given || (value >= range.low && value <= range.high));
      }
      // Airflow per wall area needs a wall to give it: said once, and the
      // cell stays refused until the space has one or another form is chosen.
      if (spec == kInfiltrationPerWallArea && wallArea <= 0) {
        xml::Node& cell = cells[first + 2];
        // Cooling is handled first, so when both blocks lack a wall the message is the cooling
        // one, while both cells are still refused by the next line.
        if (message.empty() && perAreaWasValid) message = NoWallMessage(first == 3);
        SetValid(cell, false);
      }
    }
    return message;
  }

  // Stores the cells that changed, each requirement and infiltration block as a pair of form and
  // figure. A refusal may come after some fields have been set, so the space must not be saved
  // after one.
  void Save(const EditedCells& cells, CSpace& space, const SpreadsheetContext& context) const override {
    if (cells.size() != kOutdoorRows) throw SpreadsheetRefusal(Text(3889));
    // A usage the usage database does not hold (an empty cell) is stored as
    // the user-defined one once its space is saved.
    if (cells.Changed(0) || vb::Trim(cells[0].text()).empty()) space.SetSpaceUsage(UsageId(context, cells[0]));
    if (cells.Changed(1)) {
      // The cell yields a value and the position of its unit, counted from 0, while the stored
      // code counts from 1: the fourth unit has position 3 and code 4.
      const auto [value1, unit1] = ReadUnitChoice(RequirementUnits(), cells[1], Text(4037));
      space.SetOAReq1Spec(static_cast<int16_t>(unit1 + 1));
      // Turns the figure shown back into the stored one, the reverse of what RequirementText does.
      // It needs the unit because a share of supply air is shown in percent.
      space.SetOAReq1Value(StoredRequirement(static_cast<int16_t>(unit1 + 1), value1));
    }
    if (cells.Changed(2)) {
      const auto [value2, unit2] = ReadUnitChoice(RequirementUnits(), cells[2], Text(4039));
      space.SetOAReq2Spec(static_cast<int16_t>(unit2 + 1));
      space.SetOAReq2Value(StoredRequirement(static_cast<int16_t>(unit2 + 1), value2));
    }
    CInfiltrationStruct& infiltration = space.GetInfiltration();
    for (size_t first : {size_t{3}, size_t{7}}) {
      const int16_t spec = FormOf(cells[first].text());
      // FormOf gives -1 for an unknown text. Raising it to 0 keeps the position inside the block,
      // so the check for changes below can still be made.
      const size_t given = first + 1 + static_cast<size_t>(std::max<int16_t>(spec, 0));
      // The two derived forms are never stored: only the form given and its figure.
      if (!cells.Changed(first) && !cells.Changed(given)) continue;
      // Reached only when the block was changed, so an unreadable entry that was already there
      // does not stop the rest of the space from being saved.
      if (spec < 0) throw SpreadsheetRefusal(Text(first == 3 ? 4041 : 4045) + ": " + Text(4241) + cells[first].text());
      const float value = LeadingSingle(cells[given]);
      if (first == 3) {
        infiltration.SetCoolSpec(spec);
        // Form and figure are set together, as the figure means nothing without its form: 0.5 is a
        // small airflow but a usual number of air changes.
        infiltration.SetCoolCFM(value);
      } else {
        infiltration.SetHeatSpec(spec);
        infiltration.SetHeatCFM(value);
      }
    }
    if (cells.Changed(11)) infiltration.SetCalcWhenFanOn(PositionIn(FanOffChoices(), cells[11], Text(4088)) == 1);
    if (cells.Changed(12)) infiltration.SetDirExhaustAir(LeadingSingle(cells[12]));
  }

 private:
  // An id the usage list lacks gives an empty cell, which Save then treats as the user-defined
  // usage.
  static std::string UsageName(const SpreadsheetContext& context, int32_t id) {
    if (id == 0) return Text(4130);
    for (const UsageRow& usage : context.usages)
      if (usage.id == id) return usage.name;
    return "";
  }

  // The usage a cell names, looked up in the list read with the grid (never
  // by a query made of the name); refused when it names none.
  static int32_t UsageId(const SpreadsheetContext& context, const xml::Node& cell) {
    const std::string name = vb::Trim(cell.text());
    // The user-defined usage is recognised before the list is searched, so a database row of the
    // same name cannot take its place.
    if (name == vb::Trim(Text(4207))) return 0;
    for (const UsageRow& usage : context.usages)
      if (usage.name == name) return usage.id;
    if (name.empty()) return 0;
    throw SpreadsheetRefusal(Text(4036) + ": " + Text(4241) + name);
  }

  // A named usage brings its requirements, which are then not typed.
  static void TakeUsage(std::vector<xml::Node>& cells, const SpreadsheetContext& context) {
    // Runs before the infiltration steps but touches only cells 1 and 2. With the user-defined
    // usage the two cells are switched on and keep their texts, so the last usage's figures become
    // the starting point for typing.
    const std::string name = cells[0].text();
    if (name == Text(4207)) {
      SetEnabled(cells[1], true);
      SetEnabled(cells[2], true);
      return;
    }
    for (const UsageRow& usage : context.usages) {
      if (usage.name != name) continue;
      // The requirements are looked up by the id of the first usage with this name, at each
      // validation of the column. The figures are therefore the database's present ones, not those
      // read when the grid was built.
      const auto requirements = SpaceUsageDatabase(context.usageDatabase).Requirements(usage.id);
      // When the database has no requirements for the usage, both cells keep their text and their
      // state.
      if (!requirements) return;
      cells[1].SetText(RequirementText(requirements->first.units, requirements->first.Stored(), context.metric));
      cells[2].SetText(RequirementText(requirements->second.units, requirements->second.Stored(), context.metric));
      SetEnabled(cells[1], false);
      SetEnabled(cells[2], false);
      return;
    }
  }

  static std::string NoWallMessage(bool cooling) { return Text(cooling ? 4243 : 4244); }
};

// --- Floors -----------------------------------------------------------------------

constexpr size_t kFloorRows = 15;

// The position is the stored type code. The empty name at 0 stands for a floor without a type, so
// the real types start at 1.
std::vector<std::string> FloorTypeNames() { return {"", Text(3918), Text(3919), Text(3920), Text(3921)}; }
// Position 0 means carpeted, the opposite sense to the fan choices, where position 1 is true.
std::vector<std::string> CarpetChoices() { return {Text(4143), Text(4144)}; }

// Which of rows 7 to 15 a floor type uses: depth, U-value, the two
// temperatures, perimeter, slab insulation, and the three basement wall rows.
bool UsesRow(int16_t type, size_t row) {
  // Rows are counted from 1 here, so row r is cells[r - 1]. A slab below grade uses 7, 8, 11 and
  // 13 to 15, a slab on grade 8, 11 and 12, a floor above unconditioned space 8 to 10, and one
  // above conditioned space none of them.
  switch (row) {
    case 7:
      return type == kSlabBelowGrade;
    case 8:
      return type != kFloorAboveConditioned;
    case 9:
    case 10:
      return type == kFloorAboveUnconditioned;
    case 11:
      return type == kSlabOnGrade || type == kSlabBelowGrade;
    case 12:
      return type == kSlabOnGrade;
    default:
      return type == kSlabBelowGrade;  // 13 to 15
  }
}

// The type a floor column had before an edit, from the rows it had on.
int16_t TypeShown(const std::vector<xml::Node>& cells) {
  // The cells do not record the earlier type, so it is read from a row that singles it out: area
  // entry off for a floor above conditioned space, then depth, the first temperature and slab
  // insulation for the others. This works only before Validate switches the rows for the new type;
  // 0 means none was recognised.
  if (!IsEnabled(cells[2])) return kFloorAboveConditioned;
  if (IsEnabled(cells[6])) return kSlabBelowGrade;
  if (IsEnabled(cells[8])) return kFloorAboveUnconditioned;
  if (IsEnabled(cells[11])) return kSlabOnGrade;
  return 0;
}

// The 15 cells are the type at 0, carpet 1, area entry 2, area 3, length 4, width 5, and then rows
// 7 to 15 at positions 6 to 14. The type decides which of the later rows are on, and TypeShown
// reads those states back, so AddNodeValues and Validate must both switch them by UsesRow.
class FloorRows : public SpreadsheetSection {
 public:
  void AddRowHeaders(xml::DOMDocument& doc, xml::Node& rows, const SpreadsheetContext& context) const override {
    const bool metric = context.metric;
    const auto list = [&](int32_t id, const std::string& values) {
      AddRowHeaderElement(doc, rows, Text(id), "ComboBox", kHeight, "", "", "", "", "", values);
    };
    list(4089, Joined(FloorTypeNames(), 1));
    list(4061, Text(4062));
    list(4063, Text(3874) + ";" + Text(3875));
    // One entry per number row, from the area on, in the order of the cells and of the setters in
    // Save. Captions differ between the unit systems; unit key, limits and format are shared.
    const struct {
      int32_t english, metricId;
      const char *unitEnglish, *unitMetric, *unit;
      ElementStore::ValueRange range;
      const char* format;
    } numbers[] = {
        {4090, 4091, "(sqft)", "(sqm)", "SQFT_TO_SQM", limits::SurfaceArea, "######0.0"},
        {4064, 4075, "(ft)", "(m)", "FT_TO_M", limits::FloorDimension, "#####0.0"},
        {4065, 4076, "(ft)", "(m)", "FT_TO_M", limits::FloorDimension, "#####0.0"},
        {4066, 4077, "(ft)", "(m)", "FT_TO_M", limits::FloorDepth, "#0.0"},
        {4067, 4078, "(BTU/hr-ft²-F)", "(W/m²-K)", "BTUHRSQFTF_TO_WSQMK", limits::SurfaceUValue, "#0.000"},
        {4068, 4079, "(F)", "(C)", "F_TO_C", limits::NeighbourTemperature, "##0.0"},
        {4069, 4080, "(F)", "(C)", "F_TO_C", limits::NeighbourTemperature, "##0.0"},
        {4070, 4081, "(ft)", "(m)", "FT_TO_M", limits::ExposedPerimeter, "###0.0"},
        {4071, 4082, "(hr-ft²-F/BTU)", "(m²-K/W)", "HRSQFTFBTU_TO_SQMKW", limits::InsulationRValue, "##0.00"},
        {4072, 4083, "(BTU/hr-ft²-F)", "(W/m²-K)", "BTUHRSQFTF_TO_WSQMK", limits::SurfaceUValue, "#0.000"},
        {4073, 4084, "(hr-ft²-F/BTU)", "(m²-K/W)", "HRSQFTFBTU_TO_SQMKW", limits::InsulationRValue, "##0.00"},
        {4074, 4085, "(ft)", "(m)", "FT_TO_M", limits::InsulationDepth, "#0.0"},
    };
    for (const auto& row : numbers)
      AddRowHeaderElement(doc, rows, metric ? Text(row.metricId) + row.unitMetric : Text(row.english) + row.unitEnglish,
                          "UnitNum", kHeight, row.format, row.unit, LimitText(row.range.low), LimitText(row.range.high),
                          "", "");
  }

  void AddNodeValues(xml::DOMDocument& doc, xml::Node& cells, CSpace& space, const SpreadsheetContext&) const override {
    const CFloorStruct& floor = space.GetFloor();
    const int16_t type = floor.FloorType();
    const std::vector<std::string> types = FloorTypeNames();
    // Above conditioned space there is nothing to enter beyond type and carpet: the area entry,
    // area and sides are off here, and UsesRow turns down the remaining rows.
    const bool above = type == kFloorAboveConditioned;
    const bool direct = floor.AreaSpec() == AIM_DIRECT;
    // A type code outside the list is shown as the empty name, while the row states below still go
    // by the stored code.
    const size_t shown = type >= 0 && static_cast<size_t>(type) < types.size() ? static_cast<size_t>(type) : 0;
    AddCellValueElement(doc, cells, types[shown], true, true);
    AddCellValueElement(doc, cells, CarpetChoices()[floor.Carpeted() ? 0 : 1], true, false);
    AddCellValueElement(doc, cells, Text(direct ? 3874 : 3875), !above, true);
    AddCellValueElement(doc, cells, CellNumber(floor.Area()), !above && direct, true);
    AddCellValueElement(doc, cells, CellNumber(floor.Length()), !above && !direct, true);
    AddCellValueElement(doc, cells, CellNumber(floor.Width()), !above && !direct, true);
    // Has to stay in the order of rows 7 to 15, because the loop below takes values[row - 7]. Row
    // 12, for example, takes values[5], the slab insulation.
    const float values[] = {floor.Depth(),        floor.OverallUValue(),    floor.MaxSpaceTemp(),
                            floor.MinSpaceTemp(), floor.ExposedPerimeter(), floor.SlabInsulR(),
                            floor.WallUValue(),   floor.WallInsulR(),       floor.WallInsulDepth()};
    // Rows 9 and 10 also get the check flag; they are the two temperatures that Validate compares
    // with each other.
    for (size_t row = 7; row <= kFloorRows; ++row)
      AddCellValueElement(doc, cells, CellNumber(values[row - 7]), UsesRow(type, row), row == 9 || row == 10);
  }

  // First completes a newly chosen type, then switches the rows for it, then settles the area and
  // checks it. The order matters, since the earlier type can be read only until the rows are
  // switched.
  std::string Validate(xml::Node& gridValue, const SpreadsheetContext&) const override {
    std::vector<xml::Node> cells = SectionCells(gridValue, kFloorsSection);
    if (cells.size() != kFloorRows) return {};
    const std::vector<xml::Node> general = SectionCells(gridValue, kGeneralSection);
    // The floor area of the space is kept as text, so a floor above conditioned space can take it
    // over exactly as the general section shows it.
    const std::string spaceArea = general.size() > 1 ? general[1].text() : "0";
    const std::vector<std::string> types = FloorTypeNames();
    // The search skips the empty name at position 0, so an empty or unknown cell gives type 0 and
    // not a match.
    const auto found = std::find(types.begin() + 1, types.end(), cells[0].text());
    const int16_t type = found == types.end() ? int16_t{0} : static_cast<int16_t>(found - types.begin());
    // Only a real change of type completes the cells. On other edits ChooseType must not run, or a
    // U-value the user has just set to 0 could be filled in again.
    if (type != 0 && type != TypeShown(cells)) ChooseType(cells, type);
    SetEnabled(cells[1], true);
    if (type == kFloorAboveConditioned) {
      for (size_t row = 3; row <= kFloorRows; ++row) SetEnabled(cells[row - 1], false);
      // Such a floor takes the whole floor area of the space. The area is written at each
      // validation, so it follows later changes of the space's own area.
      cells[3].SetText(spaceArea);
      SetValid(cells[3], true);
      return {};
    }
    // Without a recognised type, rows 7 to 15 keep their states, apart from the U-value row, which
    // is switched on below.
    if (type != 0)
      for (size_t row = 7; row <= kFloorRows; ++row) SetEnabled(cells[row - 1], UsesRow(type, row));
    SetEnabled(cells[2], true);
    SetEnabled(cells[7], true);
    const bool direct = cells[2].text() == Text(4163);
    SetEnabled(cells[3], direct);
    SetEnabled(cells[4], !direct);
    SetEnabled(cells[5], !direct);
    if (direct) {
      // With the area entered directly the sides have no say, so they are set to 0 and cannot
      // disagree with it.
      cells[4].SetText("0");
      cells[5].SetText("0");
    } else {
      // The area goes through the zone form's rule for a typed side. The scratch floor only gives
      // that rule something to work on; the area it returns is what the cell needs.
      CFloorStruct floor;
      const float area =
          TypeFloorDimension(floor, type, FloorDimension::Length, LeadingSingle(cells[4]), LeadingSingle(cells[5]));
      cells[3].SetText(vb::Trim(vb::Str(area)));
    }
    // The floor may not be larger than its space: with a space of 500, a floor of 500 is accepted
    // and one of 501 is marked wrong.
    SetValid(cells[3], LeadingNumber(cells[3].text()) <= LeadingNumber(spaceArea));
    // Cell 8 is the highest and cell 9 the lowest temperature of the space below, so 75 under 95
    // is valid and 100 under 95 is not. For other types the mark is set back to valid, since both
    // rows are off and an old error could not be corrected.
    SetValid(cells[9],
             type != kFloorAboveUnconditioned || LeadingNumber(cells[9].text()) <= LeadingNumber(cells[8].text()));
    return {};
  }

  void Save(const EditedCells& cells, CSpace& space, const SpreadsheetContext&) const override {
    if (cells.size() != kFloorRows) throw SpreadsheetRefusal(Text(3892));
    CFloorStruct& floor = space.GetFloor();
    // The position in the list is itself the type code, with the empty name as 0.
    if (cells.Changed(0)) floor.SetFloorType(PositionIn(FloorTypeNames(), cells[0], Text(4089)));
    if (cells.Changed(1)) floor.SetCarpeted(PositionIn(CarpetChoices(), cells[1], Text(4061)) == 0);
    if (cells.Changed(2)) floor.SetAreaSpec(cells[2].text() == Text(3874) ? AIM_DIRECT : AIM_DIMENSIONS);
    // The number rows, each into its own field, in row order from the area.
    void (CFloorStruct::*const numbers[])(float) = {
        &CFloorStruct::SetArea,         &CFloorStruct::SetLength,           &CFloorStruct::SetWidth,
        &CFloorStruct::SetDepth,        &CFloorStruct::SetOverallUValue,    &CFloorStruct::SetMaxSpaceTemp,
        &CFloorStruct::SetMinSpaceTemp, &CFloorStruct::SetExposedPerimeter, &CFloorStruct::SetSlabInsulR,
        &CFloorStruct::SetWallUValue,   &CFloorStruct::SetWallInsulR,       &CFloorStruct::SetWallInsulDepth};
    // Entry i belongs to cells[3 + i]: i = 3 puts cell 6 into the depth. The table and the row
    // order must change together, because the setters share one signature and the compiler would
    // not notice a swap.
    for (size_t i = 0; i < std::size(numbers); ++i)
      if (cells.Changed(3 + i)) (floor.*numbers[i])(LeadingSingle(cells[3 + i]));
  }

 private:
  // A floor type chosen on the column's cells: the floor keeps its area and
  // how it is given, and takes the U-values the type needs when it has none.
  static void ChooseType(std::vector<xml::Node>& cells, int16_t type) {
    // The scratch floor gets the two U-values from the cells, so the zone form's rule can tell
    // which of them are still lacking.
    CFloorStruct floor;
    floor.SetOverallUValue(LeadingSingle(cells[7]));
    floor.SetWallUValue(LeadingSingle(cells[12]));
    ChooseFloorType(floor, type, LeadingSingle(cells[3]));
    // A cell is rewritten only when the rule changed its value, which leaves the user's own text
    // alone otherwise. Both sides of the comparison are read by LeadingSingle, so an untouched
    // value compares equal.
    if (floor.OverallUValue() != LeadingSingle(cells[7])) cells[7].SetText(CellNumber(floor.OverallUValue()));
    if (floor.WallUValue() != LeadingSingle(cells[12])) cells[12].SetText(CellNumber(floor.WallUValue()));
  }
};

// Constant and without data of their own, so one object of each serves all columns and spaces.
const OutdoorRows kOutdoor;
const FloorRows kFloors;

}  // namespace

const SpreadsheetSection& OutdoorSection() { return kOutdoor; }
const SpreadsheetSection& FloorsSection() { return kFloors; }

}  // namespace QRD41

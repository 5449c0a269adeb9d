/*
 * Builds the grid's XML elements for row headers and cells, and holds the general, internal loads
 * and partition sections along with the table of all sections. In each section AddRowHeaders
 * describes the rows, AddNodeValues fills a column from a space, Validate adjusts cells that
 * depend on others after an edit, and Save writes the changed cells back into the space. Cells
 * have no names: they are known by position alone, so a row added or moved in one of these methods
 * must be moved in the other three. The choice texts must also agree, since a choice is recognised
 * by comparing its text.
 */
#include "QRD41/model/spreadsheet/SpreadsheetDocument.h"

#include <array>

#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetCells.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace QRD41 {

using VTMSpaceObj10::CSpace;

// The arguments are all strings and are taken in another order than the attributes are set:
// Height, Format, Unit, then the limits. Two swapped arguments still compile. Each attribute is
// written even when its text is empty.
void AddRowHeaderElement(xml::DOMDocument& doc, xml::Node& parent, const std::string& HName,
                         const std::string& ControlType, const std::string& Height, const std::string& Format,
                         const std::string& Unit, const std::string& MinVal, const std::string& MaxVal,
                         const std::string& MaxLength, const std::string& ListValues) {
  xml::Node row = parent.appendChild(doc.createElement("RowHeader"));
  row.setAttribute("HName", HName);
  row.setAttribute("ControlType", ControlType);
  row.setAttribute("Unit", Unit);
  row.setAttribute("Height", Height);
  row.setAttribute("MinVal", MinVal);
  row.setAttribute("MaxVal", MaxVal);
  row.setAttribute("Format", Format);
  row.setAttribute("MaxLength", MaxLength);
  row.setAttribute("ListValues", ListValues);
}

// A new cell starts as valid whatever its value; a later Validate may mark it otherwise. The flags
// are stored as "1" and "0", the form IsEnabled compares against.
void AddCellValueElement(xml::DOMDocument& doc, xml::Node& parent, const std::string& value, bool enabled,
                         bool applicationValidation) {
  xml::Node cell = parent.appendChild(doc.createElement("CellValue"));
  cell.SetText(value);
  cell.setAttribute("Enabled", enabled ? "1" : "0");
  cell.setAttribute("Valid", "1");
  cell.setAttribute("ApplicationValidation", applicationValidation ? "1" : "0");
}

// Reads with Val, so a unit or other text after the number does not stop it; nothing is refused
// here.
double LeadingNumber(const std::string& text) { return vb::Val(text); }

// `section` is the position of the section's node under gridValue. A missing node gives an empty
// list, which callers catch by checking the number of cells. Validate changes the grid through the
// nodes returned, so they have to refer to the grid's own cells and not to copies of them.
std::vector<xml::Node> SectionCells(const xml::Node& gridValue, int section) {
  std::vector<xml::Node> cells;
  const xml::Node values = gridValue.childNodes().item(section);
  if (!values) return cells;
  for (const xml::Node cell : values.childNodes()) cells.push_back(cell);
  return cells;
}

namespace {

using namespace sheet;
namespace limits = VTMSpaceObj10::SpaceLimits;

// --- General ----------------------------------------------------------------

class GeneralSection : public SpreadsheetSection {
 public:
  void AddRowHeaders(xml::DOMDocument& doc, xml::Node& rows, const SpreadsheetContext& context) const override {
    // The unit system changes only the row names. Limits, format and Unit are the same for both,
    // so the limits stay in the units the space stores and the Unit name, such as SQFT_TO_SQM,
    // tells which conversion belongs to the row.
    const bool metric = context.metric;
    // These two texts are the area choice: 3874 for an area entered directly, 3875 for one worked
    // out from length and width. Validate and Save compare the cell with 3874 and take any other
    // text as dimensions.
    const std::string area = Text(3874) + ";" + Text(3875);
    AddRowHeaderElement(doc, rows, Text(3941), "ComboBox", kHeight, "", "", "", "", "", area);
    AddRowHeaderElement(doc, rows, Text(metric ? 3946 : 3942) + (metric ? "(m²)" : "(ft²)"), "UnitNum", kHeight,
                        "######0.0", "SQFT_TO_SQM", LimitText(limits::FloorArea.low), LimitText(limits::FloorArea.high),
                        "", "");
    AddRowHeaderElement(doc, rows, Text(metric ? 3947 : 3943) + (metric ? "(m)" : "(ft)"), "UnitNum", kHeight,
                        "####0.0", "FT_TO_M", LimitText(limits::SpaceDimension.low),
                        LimitText(limits::SpaceDimension.high), "", "");
    AddRowHeaderElement(doc, rows, Text(metric ? 3948 : 3944) + (metric ? "(m)" : "(ft)"), "UnitNum", kHeight,
                        "####0.0", "FT_TO_M", LimitText(limits::SpaceDimension.low),
                        LimitText(limits::SpaceDimension.high), "", "");
    AddRowHeaderElement(doc, rows, Text(metric ? 3949 : 3945) + (metric ? "(m)" : "(ft)"), "UnitNum", kHeight, "##0.0",
                        "FT_TO_M", LimitText(limits::CeilingHeight.low), LimitText(limits::CeilingHeight.high), "", "");
    AddRowHeaderElement(doc, rows, Text(3950), "ComboBox", kHeight, "", "", "", "", "", Text(3951));
  }

  void AddNodeValues(xml::DOMDocument& doc, xml::Node& cells, CSpace& space, const SpreadsheetContext&) const override {
    const VTMSpaceObj10::CSpaceStruct& record = space.GetSpace();
    // Either the area or the two dimensions can be edited, never both: a direct area enables cell
    // 1 and disables 2 and 3, dimensions the other way round. Validate keeps the same rule when
    // the choice changes.
    const bool direct = record.AreaSpec() == VTMSpaceObj10::AIM_DIRECT;
    AddCellValueElement(doc, cells, Text(direct ? 3874 : 3875), true, true);
    AddCellValueElement(doc, cells, CellNumber(record.FloorArea()), direct, true);
    AddCellValueElement(doc, cells, CellNumber(record.Length()), !direct, true);
    AddCellValueElement(doc, cells, CellNumber(record.Width()), !direct, true);
    AddCellValueElement(doc, cells, CellNumber(record.AvgHeight()), true, true);
    AddCellValueElement(doc, cells, WeightText(record.BuildingWt()), true, false);
  }

  std::string Validate(xml::Node& gridValue, const SpreadsheetContext&) const override {
    std::vector<xml::Node> cells = SectionCells(gridValue, kGeneralSection);
    // A column without exactly the six cells of AddNodeValues is left untouched, since the
    // positions used below would not fit it.
    if (cells.size() != 6) return {};
    if (cells[0].text() == Text(3874)) {
      cells[1].setAttribute("Enabled", "1");
      // The dimensions have no meaning beside a direct area, so they are set to 0 and marked
      // valid; otherwise an earlier bad entry would stay marked in a cell the user can no longer
      // edit.
      for (int i : {2, 3}) {
        cells[i].setAttribute("Enabled", "0");
        cells[i].setAttribute("Valid", "1");
        cells[i].SetText("0");
      }
    } else {
      cells[1].setAttribute("Enabled", "0");
      cells[2].setAttribute("Enabled", "1");
      cells[3].setAttribute("Enabled", "1");
      const double area = LeadingNumber(cells[2].text()) * LeadingNumber(cells[3].text());
      // The product is rounded to one decimal by formatting it and reading it back, and then
      // written as plain text: 10.25 by 10.25 is 105.0625, becomes "105.1" and is stored as 105.1.
      // A whole result loses its decimal, so 20 by 12.5 gives "250".
      cells[1].SetText(vb::Trim(vb::Str(vb::Val(vb::FormatNumber(area, "######0.0")))));
    }
    // The area is read again from the cell, so that a typed area and one just worked out go
    // through the same range check. Both limits are themselves allowed.
    const double area = LeadingNumber(cells[1].text());
    cells[1].setAttribute("Valid", area < limits::FloorArea.low || area > limits::FloorArea.high ? "0" : "1");
    // This must come last, because the floor is compared with the area settled above.
    KeepFloorWithin(gridValue, cells[1]);
    return {};
  }

  void Save(const EditedCells& cells, CSpace& space, const SpreadsheetContext&) const override {
    // The refusal carries text 3877, the id under which this section stands in
    // SpreadsheetSections; the other sections here use their own ids the same way.
    if (cells.size() != 6) throw SpreadsheetRefusal(Text(3877));
    VTMSpaceObj10::CSpaceStruct& record = space.GetSpace();
    // Only changed cells are written, so a stored value the user did not touch keeps all its
    // digits and is not replaced by what its cell reads back as.
    if (cells.Changed(0))
      record.SetAreaSpec(cells[0].text() == Text(3874) ? VTMSpaceObj10::AIM_DIRECT : VTMSpaceObj10::AIM_DIMENSIONS);
    if (cells.Changed(1)) record.SetFloorArea(vb::ToSingle(LeadingNumber(cells[1].text())));
    if (cells.Changed(2)) record.SetLength(vb::ToSingle(LeadingNumber(cells[2].text())));
    if (cells.Changed(3)) record.SetWidth(vb::ToSingle(LeadingNumber(cells[3].text())));
    if (cells.Changed(4)) record.SetAvgHeight(vb::ToSingle(LeadingNumber(cells[4].text())));
    if (cells.Changed(5)) SetWeight(record, cells[5].text());
    // A floor larger than the space's floor area keeps no dimensions, as the zone form has it.
    if (cells.AnyChanged(0, 4)) ResetFloorDimensions(space);
  }

 private:
  // A floor larger than the space is cut back to the space's floor area,
  // entered directly.
  static void KeepFloorWithin(xml::Node& gridValue, const xml::Node& spaceArea) {
    std::vector<xml::Node> floor = SectionCells(gridValue, kFloorsSection);
    // Floor cells 2 to 5 are the area choice, the area and the two dimensions. The test is strict,
    // so a floor exactly as large as the space is kept.
    if (floor.size() < 6 || !(LeadingNumber(floor[3].text()) > LeadingNumber(spaceArea.text()))) return;
    floor[2].SetText(Text(3874));
    // The text is copied as it stands, so the two areas are equal afterwards and a second Validate
    // changes nothing more. With a space of 500 and a floor of 600, the floor becomes a direct
    // area of 500 with dimensions 0 and 0.
    floor[3].SetText(spaceArea.text());
    floor[4].SetText("0");
    floor[5].SetText("0");
    floor[3].setAttribute("Valid", "1");
  }

  // Only a named weight is written.
  static void SetWeight(VTMSpaceObj10::CSpaceStruct& record, const std::string& weight) {
    if (weight == Text(4204))
      record.SetBuildingWt(30);
    else if (weight == Text(4182))
      record.SetBuildingWt(70);
    else if (weight == Text(4183))
      record.SetBuildingWt(130);
  }

  // The comparison with == works because 30, 70 and 130 are exact in a Single. Any other weight
  // shows text 4129.
  static std::string WeightText(float weight) {
    if (weight == 30) return Text(4126);
    if (weight == 70) return Text(4127);
    if (weight == 130) return Text(4128);
    return Text(4129);
  }
};

// --- Internal loads -----------------------------------------------------------

const UnitChoice& LoadUnits() {
  // Built on the first call and kept. Unit 0 is the plain watts and unit 1 the watts per area, the
  // order in which the row header names its units and limits. A converter of its own supplies the
  // labels, so this does not depend on gobjUnitConverter being set.
  static const UnitChoice choice = [] {
    const units::UnitConverter converter;
    constexpr int32_t kWattsPerArea = 30;  // WSQFT_TO_WSQM
    return UnitChoice{{"Watts", converter.UnitLabel(kWattsPerArea, units::kEnglish)},
                      {"Watts", converter.UnitLabel(kWattsPerArea, units::kMetric)},
                      {"######0.0", "#0.00"}};
  }();
  return choice;
}

// Unit 0 is a number of people and unit 1 the floor area for each person. The labels have to match
// those in the row header of InternalSection, because ReadUnitChoice finds the unit by its label.
const UnitChoice& PeopleUnits() {
  static const UnitChoice choice{{"People", "ft²/person"}, {"People", "m²/person"}, {"######0.0", "###0.00"}};
  return choice;
}

// The blank entry 0 makes the stored fixture number the position in the list, 1 to 3 for the named
// ones. The row header leaves it out of the choices by joining from 1.
std::vector<std::string> FixtureList() { return {"", Text(3915), Text(3916), Text(3917)}; }
// A name's position is its activity level. The table is read on each call, so InitializeGlobalData
// must have filled it before the section is used.
std::vector<std::string> ActivityNames() {
  std::vector<std::string> names;
  for (const ActivityLevel& level : gaActivityLevels) names.push_back(level.name);
  return names;
}

// Fourteen cells: 0 to 2 lighting, 3 and 4 equipment, 5 to 9 people, 10 to 13 the miscellaneous
// gains. Cells 1, 3 and 5 hold a value together with its unit, and cell 6, the activity level,
// decides whether 7 and 8 can be edited.
class InternalSection : public SpreadsheetSection {
 public:
  void AddRowHeaders(xml::DOMDocument& doc, xml::Node& rows, const SpreadsheetContext& context) const override {
    const bool metric = context.metric;
    // Takes unit, limits and format in another order than AddRowHeaderElement, and fills in the
    // height and an empty MaxLength for each row.
    const auto row = [&](const std::string& name, const char* type, const char* unit, const std::string& min,
                         const std::string& max, const char* format, const std::string& list = {}) {
      AddRowHeaderElement(doc, rows, name, type, kHeight, format, unit, min, max, "", list);
    };
    // Shared by the lighting and the equipment row. The limits stand in the order of the units
    // "Watts;WSQFT_TO_WSQM"; a changed order would check one unit against the other's range.
    const std::pair<std::string, std::string> power{LimitList({limits::Watts.low, limits::WattsPerArea.low}),
                                                    LimitList({limits::Watts.high, limits::WattsPerArea.high})};
    row(Text(3952), "ComboBox", "", "", "", "", Joined(FixtureList(), 1));
    row(Text(3953), "UnitDrop", "Watts;WSQFT_TO_WSQM", power.first, power.second, "######0.0;#0.00");
    row(Text(3955) + "(%)", "UnitNum", "PCT_TO_PCT", LimitText(limits::UnoccupiedPercent.low),
        LimitText(limits::UnoccupiedPercent.high), "##0.0");
    row(Text(3956), "UnitDrop", "Watts;WSQFT_TO_WSQM", power.first, power.second, "######0.0;#0.00");
    row(Text(3958) + "(%)", "UnitNum", "PCT_TO_PCT", LimitText(limits::UnoccupiedPercent.low),
        LimitText(limits::UnoccupiedPercent.high), "##0.0");
    row(Text(metric ? 3961 : 3959), "UnitDrop", metric ? "People;m²/person" : "People;ft²/person",
        LimitList({limits::People.low, limits::AreaPerPerson.low}),
        LimitList({limits::People.high, limits::AreaPerPerson.high}), "#######0.0;###0.00");
    row(Text(3963), "ComboBox", "", "", "", "", Joined(ActivityNames(), 0));
    // From here on the metric name of a row is its English id plus 7, from 3964 and 3971 to 3970
    // and 3977. Save relies on the English ids for its messages.
    const std::string perPerson = metric ? "(W/person)" : "(BTU/hr/person)";
    row(Text(metric ? 3971 : 3964) + perPerson, "UnitNum", "BTUHR_TO_W", LimitText(limits::GainPerPerson.low),
        LimitText(limits::GainPerPerson.high), "###0.0");
    row(Text(metric ? 3972 : 3965) + perPerson, "UnitNum", "BTUHR_TO_W", LimitText(limits::GainPerPerson.low),
        LimitText(limits::GainPerPerson.high), "###0.0");
    row(Text(metric ? 3973 : 3966) + "(%)", "UnitNum", "PCT_TO_PCT", LimitText(limits::UnoccupiedPercent.low),
        LimitText(limits::UnoccupiedPercent.high), "##0.0");
    const std::string load = metric ? "(W)" : "(BTU/hr)";
    row(Text(metric ? 3974 : 3967) + load, "UnitNum", "BTUHR_TO_W", LimitText(limits::MiscellaneousGain.low),
        LimitText(limits::MiscellaneousGain.high), "######0.0");
    row(Text(metric ? 3975 : 3968) + "(%)", "UnitNum", "PCT_TO_PCT", LimitText(limits::UnoccupiedPercent.low),
        LimitText(limits::UnoccupiedPercent.high), "##0.0");
    row(Text(metric ? 3976 : 3969) + load, "UnitNum", "BTUHR_TO_W", LimitText(limits::MiscellaneousGain.low),
        LimitText(limits::MiscellaneousGain.high), "######0.0");
    row(Text(metric ? 3977 : 3970) + "(%)", "UnitNum", "PCT_TO_PCT", LimitText(limits::UnoccupiedPercent.low),
        LimitText(limits::UnoccupiedPercent.high), "##0.0");
  }

  void AddNodeValues(xml::DOMDocument& doc, xml::Node& cells, CSpace& space,
                     const SpreadsheetContext& context) const override {
    const bool metric = context.metric;
    const VTMSpaceObj10::CLightStruct& light = space.GetLight();
    const VTMSpaceObj10::COtherLoadsStruct& other = space.GetOtherLoads();
    const VTMSpaceObj10::CPeopleStruct& people = space.GetPeople();
    const auto cell = [&](const std::string& text, bool enabled = true, bool check = false) {
      AddCellValueElement(doc, cells, text, enabled, check);
    };
    const std::vector<std::string> fixtures = FixtureList();
    // at() raises an exception for a stored number outside the list instead of reading past its
    // end; a negative number becomes a very large position and is caught too. The activity level
    // below is looked up the same way.
    cell(fixtures.at(static_cast<size_t>(light.OverheadFixture())));
    cell(UnitChoiceText(LoadUnits(), light.OverheadWatt(), light.OverheadSpec(), metric));
    cell(CellNumber(light.OvhdUnoccDiv()));
    cell(UnitChoiceText(LoadUnits(), other.ElecEqptHeatGain(), other.ElecEqptSpec(), metric));
    cell(CellNumber(other.ElecUnoccDiv()));
    cell(UnitChoiceText(PeopleUnits(), people.Occupancy(), people.Spec(), metric));
    // The only cell of this section marked for application validation, because its choice sets the
    // two heat gain cells that follow.
    cell(gaActivityLevels.at(static_cast<size_t>(people.ActLevel())).name, true, true);
    // Level 0 is the user-defined one, so only there are the heat gains the user's own to edit.
    const bool ownHeat = people.ActLevel() == 0;
    cell(CellNumber(people.SensibleHeat()), ownHeat);
    cell(CellNumber(people.LatentHeat()), ownHeat);
    cell(CellNumber(people.UnoccDiv()));
    cell(CellNumber(other.MiscSensibleHeat()));
    cell(CellNumber(other.MiscSensUnoccDiv()));
    cell(CellNumber(other.MiscLatentHeat()));
    cell(CellNumber(other.MiscLatUnoccDiv()));
  }

  std::string Validate(xml::Node& gridValue, const SpreadsheetContext&) const override {
    std::vector<xml::Node> cells = SectionCells(gridValue, kInternalSection);
    if (cells.size() != 14) return {};
    for (size_t level = 0; level < gaActivityLevels.size(); ++level) {
      // The level is found by its name. If no name matches, the loop ends and the heat gain cells
      // stay as they were.
      if (gaActivityLevels[level].name != cells[6].text()) continue;
      // Level 0 has no gains in the table, so the cells are only enabled and keep their numbers as
      // a starting point. For another level they are locked and overwritten with the table's
      // texts.
      if (level == 0) {
        cells[7].setAttribute("Enabled", "1");
        cells[8].setAttribute("Enabled", "1");
      } else {
        cells[7].setAttribute("Enabled", "0");
        cells[8].setAttribute("Enabled", "0");
        cells[7].SetText(gaActivityLevels[level].sensible);
        cells[8].SetText(gaActivityLevels[level].latent);
      }
      return {};
    }
    return {};
  }

  void Save(const EditedCells& cells, CSpace& space, const SpreadsheetContext&) const override {
    if (cells.size() != 14) throw SpreadsheetRefusal(Text(3880));
    VTMSpaceObj10::CLightStruct& light = space.GetLight();
    VTMSpaceObj10::COtherLoadsStruct& other = space.GetOtherLoads();
    VTMSpaceObj10::CPeopleStruct& people = space.GetPeople();
    // The position in the full list is the stored number. The list here must keep its blank first
    // entry, or each fixture would be stored one too low.
    if (cells.Changed(0)) light.SetOverheadFixture(PositionIn(FixtureList(), cells[0], Text(3952)));
    if (cells.Changed(1)) {
      // Value and unit come from the same cell and are stored together, as the number means
      // nothing without its unit. Equipment and people below follow the same pattern.
      const auto [watts, wattSpec] = ReadUnitChoice(LoadUnits(), cells[1], Text(3953));
      light.SetOverheadWatt(watts);
      light.SetOverheadSpec(wattSpec);
    }
    if (cells.Changed(2)) light.SetOvhdUnoccDiv(NumberOf(cells[2], Text(3955)));
    if (cells.Changed(3)) {
      const auto [equipment, equipmentSpec] = ReadUnitChoice(LoadUnits(), cells[3], Text(3956));
      other.SetElecEqptHeatGain(equipment);
      other.SetElecEqptSpec(equipmentSpec);
    }
    if (cells.Changed(4)) other.SetElecUnoccDiv(NumberOf(cells[4], Text(3958)));
    if (cells.Changed(5)) {
      // The message names the row by its English id in either unit system, as the number rows
      // further down do.
      const auto [occupancy, occupancySpec] = ReadUnitChoice(PeopleUnits(), cells[5], Text(3959));
      people.SetOccupancy(occupancy);
      people.SetSpec(occupancySpec);
    }
    if (cells.Changed(6)) people.SetActLevel(PositionIn(ActivityNames(), cells[6], Text(3963)));
    // The number rows, each into its own field.
    const struct {
      int32_t row;
      void (*set)(CSpace&, float);
    } numbers[] = {
        {3964, [](CSpace& s, float v) { s.GetPeople().SetSensibleHeat(v); }},
        {3965, [](CSpace& s, float v) { s.GetPeople().SetLatentHeat(v); }},
        {3966, [](CSpace& s, float v) { s.GetPeople().SetUnoccDiv(v); }},
        {3967, [](CSpace& s, float v) { s.GetOtherLoads().SetMiscSensibleHeat(v); }},
        {3968, [](CSpace& s, float v) { s.GetOtherLoads().SetMiscSensUnoccDiv(v); }},
        {3969, [](CSpace& s, float v) { s.GetOtherLoads().SetMiscLatentHeat(v); }},
        {3970, [](CSpace& s, float v) { s.GetOtherLoads().SetMiscLatUnoccDiv(v); }},
    };
    // For example, a change in cell 9 uses entry 2, named by text 3966, and sets the people's
    // UnoccDiv. NumberOf refuses a cell that holds anything but a number.
    for (size_t i = 0; i < std::size(numbers); ++i)
      if (cells.Changed(7 + i)) numbers[i].set(space, NumberOf(cells[7 + i], Text(numbers[i].row)));
  }
};

// --- Partitions ---------------------------------------------------------------

std::vector<std::string> PartitionTypes() { return {"", Text(3922), Text(3923)}; }

// Two partitions of five cells each, one after the other: type, area, U-value, highest and lowest
// neighbour temperature. Save finds them by that layout.
class PartitionsSection : public SpreadsheetSection {
 public:
  void AddRowHeaders(xml::DOMDocument& doc, xml::Node& rows, const SpreadsheetContext& context) const override {
    const bool metric = context.metric;
    for (int p = 1; p <= 2; ++p) {
      const std::string n = std::to_string(p);
      // A row name is made of two texts with consecutive ids around the partition's number, then
      // the unit. The area of partition 2 is text 4097, "2", text 4098 and "(ft²)", or 4108, "2",
      // 4109 and "(m²)" in metric.
      const auto name = [&](int32_t english, int32_t metricFirst, const char* unit, const char* metricUnit) {
        return metric ? Text(metricFirst) + n + Text(metricFirst + 1) + metricUnit
                      : Text(english) + n + Text(english + 1) + unit;
      };
      // Joining from 1 keeps the blank type out of the choices, though a stored type 0 still shows
      // as an empty cell.
      AddRowHeaderElement(doc, rows, Text(4095) + n + Text(4096), "ComboBox", kHeight, "", "", "", "", "",
                          Joined(PartitionTypes(), 1));
      AddRowHeaderElement(doc, rows, name(4097, 4108, "(ft²)", "(m²)"), "UnitNum", kHeight, "######0.0", "SQFT_TO_SQM",
                          LimitText(limits::SurfaceArea.low), LimitText(limits::SurfaceArea.high), "", "");
      AddRowHeaderElement(doc, rows, name(4100, 4111, "(BTU/hr-ft²-F)", "(W/m²-K)"), "UnitNum", kHeight, "#0.000",
                          "BTUHRSQFTF_TO_WSQMK", LimitText(limits::SurfaceUValue.low),
                          LimitText(limits::SurfaceUValue.high), "", "");
      AddRowHeaderElement(doc, rows, name(4103, 4114, "(F)", "(C)"), "UnitNum", kHeight, "##0.0", "F_TO_C",
                          LimitText(limits::NeighbourTemperature.low), LimitText(limits::NeighbourTemperature.high), "",
                          "");
      AddRowHeaderElement(doc, rows, name(4106, 4117, "(F)", "(C)"), "UnitNum", kHeight, "##0.0", "F_TO_C",
                          LimitText(limits::NeighbourTemperature.low), LimitText(limits::NeighbourTemperature.high), "",
                          "");
    }
  }

  void AddNodeValues(xml::DOMDocument& doc, xml::Node& cells, CSpace& space, const SpreadsheetContext&) const override {
    const std::vector<std::string> types = PartitionTypes();
    for (int16_t p = 1; p <= 2; ++p) {
      const VTMSpaceObj10::CPartitionStruct& partition = *space.GetPartition(p);
      AddCellValueElement(doc, cells, types.at(static_cast<size_t>(partition.PartitionType())), true, false);
      // The maximum temperature comes before the minimum, the order in which Save reads cells
      // first + 3 and first + 4.
      for (float value : {partition.Area(), partition.UValue(), partition.MaxSpaceTemp(), partition.MinSpaceTemp()})
        AddCellValueElement(doc, cells, CellNumber(value), true, false);
    }
  }

  // Partition cells depend on nothing: an edit elsewhere changes none of them.
  std::string Validate(xml::Node&, const SpreadsheetContext&) const override { return {}; }

  void Save(const EditedCells& cells, CSpace& space, const SpreadsheetContext&) const override {
    if (cells.size() != 10) throw SpreadsheetRefusal(Text(3895));
    for (int16_t p = 1; p <= 2; ++p) {
      VTMSpaceObj10::CPartitionStruct& partition = *space.GetPartition(p);
      // The position of the partition's type cell: 0 for the first partition and 5 for the second,
      // whose cells are then 5 to 9.
      const size_t first = static_cast<size_t>(p - 1) * 5;
      if (cells.Changed(first))
        partition.SetPartitionType(
            PositionIn(PartitionTypes(), cells[first], Text(4095) + std::to_string(p) + Text(4096)));
      // These four numbers are taken from the start of the cell's text without a refusal, unlike
      // the number rows of the internal loads. Only the type can be refused for its content.
      if (cells.Changed(first + 1)) partition.SetArea(LeadingSingle(cells[first + 1]));
      if (cells.Changed(first + 2)) partition.SetUValue(LeadingSingle(cells[first + 2]));
      if (cells.Changed(first + 3)) partition.SetMaxSpaceTemp(LeadingSingle(cells[first + 3]));
      if (cells.Changed(first + 4)) partition.SetMinSpaceTemp(LeadingSingle(cells[first + 4]));
    }
  }
};

// One object of each section serves all columns and spaces. The classes declare no fields of their
// own; what they work on comes in through the arguments, and texts are fetched only when a method
// runs.
const GeneralSection kGeneral;
const InternalSection kInternal;
const PartitionsSection kPartitions;

}  // namespace

// The order of this table is the order of the sections in the grid, and it has to agree with the
// positions, such as kGeneralSection and kFloorsSection, that SectionCells is called with. The
// table is built on the first call, so the sections defined in other files are asked for then and
// not while the program's globals are still being set up.
const std::vector<SectionDesign>& SpreadsheetSections() {
  // clang-format off
  static const std::vector<SectionDesign> sections = {
      {3877, "2700", 1500, kGeneral},
      {3880, "4200", 1900, kInternal},
      {3883, "4200", 1500, WallsSection()},
      {3886, "4200", 1500, RoofsSection()},
      {3889, "5000", 1700, OutdoorSection()},
      {3892, "4800", 1500, FloorsSection()},
      {3895, "4800", 1500, kPartitions},
  };
  // clang-format on
  return sections;
}

}  // namespace QRD41

// The spreadsheet's exposure sections: the eight walls (with their windows,
// shades and doors) and the four roofs (with their skylights) of a space,
// each exposure a group of rows. A group whose exposure is "not used" has
// its other cells switched off.

#include "QRD41/model/spreadsheet/SpreadsheetCells.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "vb/Convert.h"

namespace QRD41 {

using VTMSpaceObj10::AIM_DIMENSIONS;
using VTMSpaceObj10::AIM_DIRECT;
using VTMSpaceObj10::CRoofStruct;
using VTMSpaceObj10::CSpace;
using VTMSpaceObj10::CWallWindowStruct;
using namespace sheet;

namespace {

namespace limits = VTMSpaceObj10::SpaceLimits;

// The two choices of an area-entry row: text 3874 for an area entered directly, text 3875 for one
// worked out from two sides. Validate and Save compare a cell with text 3874 alone, so whatever
// else the cell holds counts as given by the sides.
std::string AreaEntryList() { return Text(3874) + ";" + Text(3875); }

// A header "<first> n <second><unit>", the texts of two ids around the
// exposure's number.
std::string GroupCaption(int32_t first, int32_t second, int n, const char* unit = "") {
  return Text(first) + std::to_string(n) + Text(second) + unit;
}
// The usual case, where the text after the number has the next id: GroupCaption(3978, 2) puts a 2
// between texts 3978 and 3979. An id passed here therefore uses up its successor as well.
std::string GroupCaption(int32_t first, int n, const char* unit = "") {
  return GroupCaption(first, first + 1, n, unit);
}
// The first shade row's header texts are not next to each other.
std::string ShadeCaption(int32_t first, int n) {
  return first == 4086 ? GroupCaption(4086, 4000, n) : GroupCaption(first, n);
}

// A row picked from a list has no format, unit or limits; the choices in `values` take their
// place.
void ListRow(xml::DOMDocument& doc, xml::Node& rows, const std::string& caption, const std::string& values) {
  AddRowHeaderElement(doc, rows, caption, "ComboBox", kHeight, "", "", "", "", "", values);
}

// Format, unit key and limits go out the same in either unit system. The caption built by the
// caller is what differs.
void NumberRow(xml::DOMDocument& doc, xml::Node& rows, const std::string& caption, const char* format, const char* unit,
               ElementStore::ValueRange range) {
  AddRowHeaderElement(doc, rows, caption, "UnitNum", kHeight, format, unit, LimitText(range.low), LimitText(range.high),
                      "", "");
}

// The header of an area or a length: the texts of the unit system shown,
// its unit last.
std::string SizeCaption(bool metric, int32_t english, int32_t metricFirst, int n, bool area) {
  // Each unit system has its own pair of texts. For wall 1's area in metric, ids 3982 and 3988
  // give text 3988, "1", text 3989 and "(m²)".
  if (metric) return GroupCaption(metricFirst, n, area ? "(m²)" : "(m)");
  return GroupCaption(english, n, area ? "(ft²)" : "(ft)");
}

// The area of a group given by two sides: the product, as the zone form
// works it out and stores it (in single precision).
std::string AreaOfSides(const xml::Node& first, const xml::Node& second) {
  // vb::Str leaves a blank in front of a number that is not negative, hence the Trim. Sides of
  // 12.5 and 10 give "125".
  return vb::Trim(vb::Str(LeadingSingle(first) * LeadingSingle(second)));
}

// The area cell of a used group follows how its area is given: entered, the
// sides are 0 and off; from the sides, it is their product, off, and valid
// only within the area's limits.
void FollowAreaEntry(std::vector<xml::Node>& cells, size_t entry, size_t area, double minimum) {
  // `entry` and `area` are positions among all cells of the section, and the two sides must follow
  // the area cell directly. The caller has to switch the group's cells on first: this function
  // only switches cells off, so an entered area stays editable because nothing here touches it.
  if (cells[entry].text() == Text(3874)) {
    ClearCell(cells[area + 1]);
    ClearCell(cells[area + 2]);
    return;
  }
  SetEnabled(cells[area], false);
  cells[area].SetText(AreaOfSides(cells[area + 1], cells[area + 2]));
  // The limits are checked against the text just written, so the cell is judged by the figure it
  // shows. Sides of 20 and 9 are checked as 180.
  const double value = LeadingNumber(cells[area].text());
  SetValid(cells[area], value >= minimum && value <= limits::GrossArea.high);
}

// --- Walls ----------------------------------------------------------------------

constexpr size_t kWallRows = 14;
// Shared by walls and roofs: the lower bound for a product of two sides, and for a roof area taken
// from the floor.
constexpr double kMinimumGrossArea = limits::GrossArea.low;

// A wall takes 14 cells in a row, from b = (n - 1) * 14: exposure at 0, area entry 1, gross area
// 2, width 3, height 4, wall type 5, two window slots of quantity, type and shade (6 to 8 and 9 to
// 11), door quantity 12, door type 13. Headers, values, Validate and Save all rely on this order,
// so a row moved in one must move in the others. Wall 3 starts at 28 and its door type is cell 41.
class WallsSection_ : public SpreadsheetSection {
 public:
  void AddRowHeaders(xml::DOMDocument& doc, xml::Node& rows, const SpreadsheetContext& context) const override {
    const ElementLists& lists = context.lists;
    const std::string exposures = Joined(ExposureNames(gaWallExposures), 0);
    const std::string walls = ListValues(lists.walls), windows = ListValues(lists.windows);
    const std::string shades = ListValues(lists.shades), doors = ListValues(lists.doors);
    const bool metric = context.metric;
    for (int n = 1; n <= kWallColumns; ++n) {
      const auto list = [&](int32_t first, const std::string& values) {
        ListRow(doc, rows, ShadeCaption(first, n), values);
      };
      const auto number = [&](const std::string& name, const char* format, const char* unit,
                              ElementStore::ValueRange range) { NumberRow(doc, rows, name, format, unit, range); };
      list(3978, exposures);
      list(3980, AreaEntryList());
      number(SizeCaption(metric, 3982, 3988, n, true), "######0.0", "SQFT_TO_SQM", limits::GrossArea);
      number(SizeCaption(metric, 3984, 3990, n, false), "######0.0", "FT_TO_M", limits::WallWidth);
      number(SizeCaption(metric, 3986, 3992, n, false), "###0.0", "FT_TO_M", limits::WallHeight);
      list(3994, walls);
      number(GroupCaption(3996, n), "###0", "", limits::Quantity);
      list(3998, windows);
      list(4086, shades);
      number(GroupCaption(4001, n), "###0", "", limits::Quantity);
      list(4003, windows);
      list(4005, shades);
      number(GroupCaption(4007, n), "###0", "", limits::Quantity);
      list(4009, doors);
    }
  }

  // The on and off states written here are more than display: Validate later reads the area
  // entry's state to learn whether the wall was in use before an edit, so that cell must be on
  // exactly when the exposure is a used one.
  void AddNodeValues(xml::DOMDocument& doc, xml::Node& cells, CSpace& space,
                     const SpreadsheetContext& context) const override {
    const ElementLists& lists = context.lists;
    for (int16_t n = 1; n <= kWallColumns; ++n) {
      const CWallWindowStruct& wall = *space.GetWall(n);
      const bool used = wall.Exposure() != kExposureNotUsed;
      const bool direct = wall.WallAreaSpec() == AIM_DIRECT;
      const auto cell = [&](const std::string& text, bool enabled, bool check = false) {
        AddCellValueElement(doc, cells, text, enabled, check);
      };
      // The cast turns a negative code into a very large number, so the one comparison below
      // catches codes under and over the table. Such a wall gets an empty exposure cell.
      const size_t exposure = static_cast<size_t>(wall.Exposure());
      cell(exposure < gaWallExposures.size() ? gaWallExposures[exposure].name : "", true, true);
      cell(Text(direct ? 3874 : 3875), used, true);
      // Either the area or the two sides can be typed, never both: the entry cell decides, and
      // Validate keeps the same split after an edit.
      cell(CellNumber(wall.GrossArea()), used && direct, true);
      cell(CellNumber(wall.WallWidth()), used && !direct, true);
      cell(CellNumber(wall.WallHeight()), used && !direct, true);
      cell(ElementName(lists.walls, wall.WallType()), used);
      for (int16_t slot = 1; slot <= 2; ++slot) {
        cell(CellNumber(wall.WindowQty(slot)), used);
        cell(ElementName(lists.windows, wall.WindowType(slot)), used);
        cell(ElementName(lists.shades, wall.WindowShade(slot)), used);
      }
      cell(CellNumber(wall.DoorQty()), used);
      cell(ElementName(lists.doors, wall.DoorType()), used);
    }
  }

  // Works on the cells in place and has no message of its own to return; a wrong figure shows in
  // the cell's valid mark. A section with an unexpected number of cells is left as it is, since
  // the offsets would point at the wrong rows.
  std::string Validate(xml::Node& gridValue, const SpreadsheetContext&) const override {
    std::vector<xml::Node> cells = SectionCells(gridValue, kWallsSection);
    if (cells.size() != kWallRows * kWallColumns) return {};
    for (size_t b = 0; b < cells.size(); b += kWallRows) {
      const bool used = cells[b].text() != gaWallExposures.front().name;
      // The area entry is on exactly while the wall is used: it tells
      // whether the wall was used before this edit.
      const bool wasUsed = IsEnabled(cells[b + 1]);
      for (size_t p = 1; p < kWallRows; ++p) SetEnabled(cells[b + p], used);
      if (used) {
        FollowAreaEntry(cells, b + 1, b + 2, kMinimumGrossArea);
      } else if (wasUsed) {
        // Only the wall just set to "not used" loses its values; a wall not
        // used before keeps what it holds.
        ClearUnused(cells, b);
      }
    }
    return {};
  }

  // Writes a field only when its cell differs from the grid that was opened, so a stored value is
  // not replaced by its own display text. A refusal can come after earlier walls have been set on
  // `space`, so the caller must not save the space once this has thrown.
  void Save(const EditedCells& cells, CSpace& space, const SpreadsheetContext& context) const override {
    if (cells.size() != kWallRows * kWallColumns) throw SpreadsheetRefusal(Text(3883));
    const ElementLists& lists = context.lists;
    const std::vector<std::string> exposures = ExposureNames(gaWallExposures);
    for (int16_t n = 1; n <= kWallColumns; ++n) {
      const size_t b = static_cast<size_t>(n - 1) * kWallRows;
      if (!cells.AnyChanged(b, kWallRows)) continue;  // the wall stays as stored
      CWallWindowStruct& wall = *space.GetWall(n);
      // A wall's exposure is stored as its position in gaWallExposures, the same number
      // AddNodeValues uses as an index. Roofs differ: they store the code of the entry.
      if (cells.Changed(b)) wall.SetExposure(PositionIn(exposures, cells[b], GroupCaption(3978, n)));
      if (cells.Changed(b + 1)) wall.SetWallAreaSpec(cells[b + 1].text() == Text(3874) ? AIM_DIRECT : AIM_DIMENSIONS);
      if (cells.Changed(b + 2)) wall.SetGrossArea(LeadingSingle(cells[b + 2]));
      if (cells.Changed(b + 3)) wall.SetWallWidth(LeadingSingle(cells[b + 3]));
      if (cells.Changed(b + 4)) wall.SetWallHeight(LeadingSingle(cells[b + 4]));
      if (cells.Changed(b + 5)) wall.SetWallType(ElementIndex(lists.walls, cells[b + 5], GroupCaption(3994, n)));
      // Caption ids of the quantity, type and shade rows of each slot, the same as in
      // AddRowHeaders, so a list lookup is given the header of the cell it reads.
      const int32_t slotRows[2][3] = {{3996, 3998, 4086}, {4001, 4003, 4005}};
      for (int16_t slot = 1; slot <= 2; ++slot) {
        // Slot 1 starts at offset 6 and slot 2 at offset 9. For wall 2 the second slot's quantity
        // is cell 14 + 9 = 23.
        const size_t q = b + 6 + static_cast<size_t>(slot - 1) * 3;
        const int32_t* ids = slotRows[slot - 1];
        if (cells.Changed(q)) wall.SetWindowQty(slot, WholeNumber(LeadingNumber(cells[q].text())));
        if (cells.Changed(q + 1))
          wall.SetWindowType(slot, ElementIndex(lists.windows, cells[q + 1], GroupCaption(ids[1], n)));
        if (cells.Changed(q + 2))
          wall.SetWindowShade(slot, ElementIndex(lists.shades, cells[q + 2], ShadeCaption(ids[2], n)));
      }
      if (cells.Changed(b + 12)) wall.SetDoorQty(WholeNumber(LeadingNumber(cells[b + 12].text())));
      if (cells.Changed(b + 13)) wall.SetDoorType(ElementIndex(lists.doors, cells[b + 13], GroupCaption(4009, n)));
      // Has to come after the setters above, when quantities and types both have their new values.
      DropTypesWithoutQuantity(wall);  // as the zone form stores a wall
    }
  }

 private:
  // Puts the cells after the exposure back to an empty wall: area entered directly, sizes and
  // quantities 0, and text 3876 in the list cells. The valid marks are reset too, as the cells are
  // now off and the user could not correct an error in them.
  static void ClearUnused(std::vector<xml::Node>& cells, size_t b) {
    cells[b + 1].SetText(Text(3874));
    for (size_t p : {2, 3, 4, 6, 9, 12}) cells[b + p].SetText("0");
    for (size_t p : {5, 7, 8, 10, 11, 13}) cells[b + p].SetText(Text(3876));
    for (size_t p = 1; p < kWallRows; ++p) SetValid(cells[b + p], true);
  }
};

// --- Roofs ----------------------------------------------------------------------

constexpr size_t kRoofRows = 9;

// The code of a roof exposure row.
int16_t RoofExposureCode(const std::string& name) {
  // The table holds codes as text, so they are turned into numbers here. A name the table lacks
  // gives the "not used" code.
  for (const Exposure& exposure : gaRoofExposures)
    if (exposure.name == name) return static_cast<int16_t>(vb::Val(exposure.code));
  return kExposureNotUsed;
}

// A roof takes 9 cells in a row, from b = (n - 1) * 9: exposure at 0, area entry 1, gross area 2,
// width 3, length 4, slope 5, roof type 6, skylight quantity 7, skylight type 8. Roof 4 starts at
// 27. As with the walls, all four methods depend on this order.
class RoofsSection_ : public SpreadsheetSection {
 public:
  void AddRowHeaders(xml::DOMDocument& doc, xml::Node& rows, const SpreadsheetContext& context) const override {
    const std::string exposures = Joined(ExposureNames(gaRoofExposures), 0);
    const std::string roofs = ListValues(context.lists.roofs), windows = ListValues(context.lists.windows);
    const bool metric = context.metric;
    for (int n = 1; n <= kRoofColumns; ++n) {
      const auto list = [&](int32_t first, const std::string& values) {
        ListRow(doc, rows, GroupCaption(first, n), values);
      };
      const auto number = [&](const std::string& name, const char* format, const char* unit,
                              ElementStore::ValueRange range) { NumberRow(doc, rows, name, format, unit, range); };
      list(4011, exposures);
      list(4013, AreaEntryList());
      number(SizeCaption(metric, 4015, 4021, n, true), "######0.0", "SQFT_TO_SQM", limits::GrossArea);
      number(SizeCaption(metric, 4017, 4023, n, false), "#####0.0", "FT_TO_M", limits::RoofDimension);
      number(SizeCaption(metric, 4019, 4025, n, false), "#####0.0", "FT_TO_M", limits::RoofDimension);
      number(GroupCaption(4027, n, "(°)"), "#0", "°", limits::RoofSlope);
      list(4029, roofs);
      number(GroupCaption(4031, n), "###0", "", limits::Quantity);
      // Skylights are chosen from the window list, and Save looks them up in that same list.
      list(4033, windows);
    }
  }

  void AddNodeValues(xml::DOMDocument& doc, xml::Node& cells, CSpace& space,
                     const SpreadsheetContext& context) const override {
    for (int16_t n = 1; n <= kRoofColumns; ++n) {
      const CRoofStruct& roof = *space.GetRoof(n);
      const bool used = roof.Exposure() != kExposureNotUsed;
      const bool direct = roof.AreaSpec() == AIM_DIRECT;
      const auto cell = [&](const std::string& text, bool enabled, bool check = false) {
        AddCellValueElement(doc, cells, text, enabled, check);
      };
      cell(ExposureName(roof.Exposure()), true, true);
      cell(Text(direct ? 3874 : 3875), used, true);
      cell(CellNumber(roof.GrossArea()), used && direct, true);
      cell(CellNumber(roof.Width()), used && !direct, true);
      cell(CellNumber(roof.Length()), used && !direct, true);
      // An off slope cell in a used roof is how Validate recognises that the roof was horizontal
      // before the edit.
      cell(CellNumber(roof.Slope()), used && roof.Exposure() != kHorizontalRoof);
      cell(ElementName(context.lists.roofs, roof.RoofType()), used);
      cell(CellNumber(roof.SkylightQty()), used);
      cell(ElementName(context.lists.windows, roof.SkylightType()), used);
    }
  }

  std::string Validate(xml::Node& gridValue, const SpreadsheetContext&) const override {
    std::vector<xml::Node> cells = SectionCells(gridValue, kRoofsSection);
    if (cells.size() != kRoofRows * kRoofColumns) return {};
    // The floor area comes from the second cell of the general section as it reads now, or is 0
    // when that section is too short.
    const std::vector<xml::Node> general = SectionCells(gridValue, kGeneralSection);
    const float floorArea = general.size() > 1 ? LeadingSingle(general[1]) : 0.0f;
    for (size_t b = 0; b < cells.size(); b += kRoofRows) {
      const int16_t exposure = RoofExposureCode(cells[b].text());
      const bool used = cells[b].text() != gaRoofExposures.front().name;
      // This state and the slope's must be read before the loop below switches the cells, which
      // overwrites both traces of the roof's earlier state.
      const bool wasUsed = IsEnabled(cells[b + 1]);
      const bool wasHorizontal = wasUsed && !IsEnabled(cells[b + 5]);
      for (size_t p = 1; p < kRoofRows; ++p) SetEnabled(cells[b + p], used);
      if (used) {
        // Must run before Complete, which looks at the area cell to see whether the roof has an
        // area yet.
        FollowAreaEntry(cells, b + 1, b + 2, kMinimumGrossArea);
        // A roof just taken into use, or just tilted, is completed as the
        // zone form completes it when its exposure is chosen.
        if (!wasUsed || (wasHorizontal && exposure != kHorizontalRoof)) Complete(cells, b, exposure, floorArea);
        // Comes after Complete because that writes the slope cell; a horizontal roof must end with
        // its slope at 0 and off.
        if (exposure == kHorizontalRoof) ClearCell(cells[b + 5]);
      } else if (wasUsed) {
        ClearUnused(cells, b);
      }
    }
    return {};
  }

  // Follows the walls' rules: unchanged cells leave their fields alone, and after a refusal the
  // space may be partly changed and must not be saved.
  void Save(const EditedCells& cells, CSpace& space, const SpreadsheetContext& context) const override {
    if (cells.size() != kRoofRows * kRoofColumns) throw SpreadsheetRefusal(Text(3886));
    const std::vector<std::string> exposures = ExposureNames(gaRoofExposures);
    for (int16_t n = 1; n <= kRoofColumns; ++n) {
      const size_t b = static_cast<size_t>(n - 1) * kRoofRows;
      if (!cells.AnyChanged(b, kRoofRows)) continue;  // the roof stays as stored
      CRoofStruct& roof = *space.GetRoof(n);
      if (cells.Changed(b)) {
        // The cell gives a position in the table, while the roof stores that entry's code; the two
        // need not be equal.
        const int16_t row = PositionIn(exposures, cells[b], GroupCaption(4011, n));
        roof.SetExposure(static_cast<int16_t>(vb::Val(gaRoofExposures[static_cast<size_t>(row)].code)));
      }
      if (cells.Changed(b + 1)) roof.SetAreaSpec(cells[b + 1].text() == Text(3874) ? AIM_DIRECT : AIM_DIMENSIONS);
      if (cells.Changed(b + 2)) roof.SetGrossArea(LeadingSingle(cells[b + 2]));
      if (cells.Changed(b + 3)) roof.SetWidth(LeadingSingle(cells[b + 3]));
      if (cells.Changed(b + 4)) roof.SetLength(LeadingSingle(cells[b + 4]));
      if (cells.Changed(b + 5)) roof.SetSlope(WholeNumber(LeadingNumber(cells[b + 5].text())));
      if (cells.Changed(b + 6))
        roof.SetRoofType(ElementIndex(context.lists.roofs, cells[b + 6], GroupCaption(4029, n)));
      if (cells.Changed(b + 7)) roof.SetSkylightQty(WholeNumber(LeadingNumber(cells[b + 7].text())));
      if (cells.Changed(b + 8))
        roof.SetSkylightType(ElementIndex(context.lists.windows, cells[b + 8], GroupCaption(4033, n)));
      DropSkylightWithoutQuantity(roof);  // as the zone form stores a roof
    }
  }

 private:
  static std::string ExposureName(int16_t code) {
    for (const Exposure& exposure : gaRoofExposures)
      if (vb::Val(exposure.code) == code) return exposure.name;
    return "";
  }

  // The zone form's completion of a used roof, on the group's cells: an
  // area taken from the floor is entered directly.
  static void Complete(std::vector<xml::Node>& cells, size_t b, int16_t exposure, float floorArea) {
    // A scratch roof carries the cells' figures through the zone form's own rule. Of the result,
    // the slope is always copied back, the area only when the roof had none.
    CRoofStruct roof;
    roof.SetExposure(exposure);
    roof.SetGrossArea(LeadingSingle(cells[b + 2]));
    roof.SetWidth(LeadingSingle(cells[b + 3]));
    roof.SetLength(LeadingSingle(cells[b + 4]));
    roof.SetSlope(WholeNumber(LeadingNumber(cells[b + 5].text())));
    // Has to be read before CompleteRoofRow, which may fill in the area.
    const bool areaTaken = roof.GrossArea() == 0;
    CompleteRoofRow(roof, floorArea);
    if (areaTaken) {
      // The entry must change to "entered directly" along with the area. Left on the sides, the
      // next edit would replace the area with their product, which is 0 when both sides are 0.
      cells[b + 1].SetText(Text(3874));
      cells[b + 2].SetText(CellNumber(roof.GrossArea()));
      SetEnabled(cells[b + 2], true);
      SetValid(cells[b + 2], roof.GrossArea() >= kMinimumGrossArea);
      ClearCell(cells[b + 3]);
      ClearCell(cells[b + 4]);
    }
    cells[b + 5].SetText(CellNumber(roof.Slope()));
  }

  // The roof counterpart of the walls' reset: offsets 2 to 5 and 7 are figures, 6 and 8 are list
  // choices, and the exposure cell itself is left alone.
  static void ClearUnused(std::vector<xml::Node>& cells, size_t b) {
    cells[b + 1].SetText(Text(3874));
    for (size_t p : {2, 3, 4, 5, 7}) cells[b + p].SetText("0");
    for (size_t p : {6, 8}) cells[b + p].SetText(Text(3876));
    for (size_t p = 1; p < kRoofRows; ++p) SetValid(cells[b + p], true);
  }
};

// The sections hold no data of their own; what they need comes in as arguments. One constant
// object of each can therefore serve any column and space.
const WallsSection_ kWalls;
const RoofsSection_ kRoofs;

}  // namespace

const SpreadsheetSection& WallsSection() { return kWalls; }
const SpreadsheetSection& RoofsSection() { return kRoofs; }

}  // namespace QRD41

/*
 * Edits the wall, roof and floor rows of a zone in place and checks that their openings fit the
 * gross area. The entry functions hand a row and its member-pointer table to two shared templates,
 * which keep the area mode, gross area and sides in agreement. The clearing and completing
 * functions report whether they altered anything. The fit checks look up element sizes in the
 * index database and compare the summed areas with the gross area the row holds, so they belong
 * after the edits that set it.
 */
#include "QRD41/model/zone/ZoneInput.h"

#include <algorithm>
#include <string>

#include "dao/Recordset.h"
#include "vb/Convert.h"

namespace QRD41 {

using VTMSpaceObj10::AIM_DIMENSIONS;
using VTMSpaceObj10::AIM_DIRECT;
using VTMSpaceObj10::CRoofStruct;
using VTMSpaceObj10::CWallWindowStruct;

int ScrollToShowColumn(int column, int columnCount) {
  // Columns count from 0. Column 7 of 8 falls in the group starting at 6, which the clamp pulls
  // back to 5 so that three columns stay in view; column 4 gives 3.
  const int group = column - column % kColumnsInView;
  // The inner max keeps the upper bound from going below 0 when there are fewer columns than fit
  // in view, since std::clamp needs its bounds in order.
  return std::clamp(group, 0, std::max(0, columnCount - kColumnsInView));
}

int16_t WholeNumber(double value) { return vb::CInt(value); }

namespace {

// Sets a value and tells whether it differed.
template <class Row, class T, class Setter>
bool Zero(Row& row, T current, Setter set) {
  if (current == T{}) return false;
  (row.*set)(T{});
  return true;
}

// The area fields of a wall or roof row: how it was entered, the gross
// area and the two sides it is worked out from.
template <class Row>
struct AreaFields {
  // Pointers to the row's own setters and getters let one pair of templates serve walls and roofs,
  // whose members have different names.
  void (Row::*setSpec)(VTMSpaceObj10::AreaInputMode);
  void (Row::*setArea)(float);
  float (Row::*first)() const;
  void (Row::*setFirst)(float);
  float (Row::*second)() const;
  void (Row::*setSecond)(float);
};

constexpr AreaFields<CWallWindowStruct> kWallSides{
    &CWallWindowStruct::SetWallAreaSpec, &CWallWindowStruct::SetGrossArea, &CWallWindowStruct::WallWidth,
    &CWallWindowStruct::SetWallWidth,    &CWallWindowStruct::WallHeight,   &CWallWindowStruct::SetWallHeight};
// For a roof the first side is the width and the second the length; the order must match the
// setFirst and setSecond used by the roof functions below.
constexpr AreaFields<CRoofStruct> kRoofSides{&CRoofStruct::SetAreaSpec, &CRoofStruct::SetGrossArea,
                                             &CRoofStruct::Width,       &CRoofStruct::SetWidth,
                                             &CRoofStruct::Length,      &CRoofStruct::SetLength};

// The area entered last wins: a gross area clears the sides; a side makes
// the area the product of the two.
template <class Row>
void EnterGrossArea(Row& row, const AreaFields<Row>& fields, double area) {
  (row.*fields.setSpec)(AIM_DIRECT);
  (row.*fields.setArea)(vb::ToSingle(area));
  (row.*fields.setFirst)(0);
  (row.*fields.setSecond)(0);
}

// The side is stored before the product is taken, so the getters return the new value. After a
// gross area has cleared both sides, typing a width of 10 gives 10 × 0 = 0, and a height of 8 then
// gives 80.
template <class Row>
void EnterSide(Row& row, const AreaFields<Row>& fields, void (Row::*setSide)(float), double value) {
  (row.*fields.setSpec)(AIM_DIMENSIONS);
  (row.*setSide)(vb::ToSingle(value));
  (row.*fields.setArea)((row.*fields.first)() * (row.*fields.second)());
}

}  // namespace

bool ResetFloorDimensions(VTMSpaceObj10::CSpace& space) {
  VTMSpaceObj10::CFloorStruct& floor = space.GetFloor();
  // A floor exactly as large as the space keeps its dimensions. With a space of 500 ft², a floor
  // of 600 ft² loses them and one of 400 ft² does not. The floor's area itself is left as it is.
  if (floor.Area() != 0 && space.FloorArea() >= floor.Area()) return false;
  const bool changed = floor.Length() != 0 || floor.Width() != 0;
  floor.SetLength(0);
  floor.SetWidth(0);
  return changed;
}

// The exposure is not tested here, so the caller must call this only for a row that is not in use.
bool ClearUnusedWall(CWallWindowStruct& row) {
  bool changed = false;
  // Each |= evaluates its right side whatever the flag already holds. A short-circuiting || would
  // stop clearing fields after the first one that changed.
  changed |= Zero(row, row.GrossArea(), &CWallWindowStruct::SetGrossArea);
  changed |= Zero(row, row.WallWidth(), &CWallWindowStruct::SetWallWidth);
  changed |= Zero(row, row.WallHeight(), &CWallWindowStruct::SetWallHeight);
  for (int16_t slot = 1; slot <= CWallWindowStruct::WindowBounds(); ++slot) {
    // The old values are compared before the writes below erase them. Slots count from 1.
    if (row.WindowType(slot) != 0 || row.WindowQty(slot) != 0 || row.WindowShade(slot) != 0) changed = true;
    row.SetWindowType(slot, 0);
    row.SetWindowQty(slot, 0);
    row.SetWindowShade(slot, 0);
  }
  changed |= Zero(row, row.DoorType(), &CWallWindowStruct::SetDoorType);
  changed |= Zero(row, row.DoorQty(), &CWallWindowStruct::SetDoorQty);
  changed |= Zero(row, row.WallType(), &CWallWindowStruct::SetWallType);
  return changed;
}

void SetWallGrossArea(CWallWindowStruct& row, double area) { EnterGrossArea(row, kWallSides, area); }
void SetWallWidth(CWallWindowStruct& row, double width) { EnterSide(row, kWallSides, kWallSides.setFirst, width); }
void SetWallHeight(CWallWindowStruct& row, double height) {
  EnterSide(row, kWallSides, kWallSides.setSecond, height);
}

bool DropTypesWithoutQuantity(CWallWindowStruct& row) {
  bool dropped = false;
  for (int16_t slot = 1; slot <= CWallWindowStruct::WindowBounds(); ++slot) {
    // A slot is passed over when it has a quantity or is already empty. One that holds only a
    // shade still counts as dropped, so the caller learns of it.
    if (row.WindowQty(slot) != 0 || (row.WindowType(slot) == 0 && row.WindowShade(slot) == 0)) continue;
    row.SetWindowType(slot, 0);
    row.SetWindowShade(slot, 0);
    dropped = true;
  }
  if (row.DoorQty() == 0 && row.DoorType() != 0) {
    row.SetDoorType(0);
    dropped = true;
  }
  return dropped;
}

bool ClearUnusedRoof(CRoofStruct& row) {
  bool changed = false;
  changed |= Zero(row, row.GrossArea(), &CRoofStruct::SetGrossArea);
  changed |= Zero(row, row.Width(), &CRoofStruct::SetWidth);
  changed |= Zero(row, row.Length(), &CRoofStruct::SetLength);
  changed |= Zero(row, row.Slope(), &CRoofStruct::SetSlope);
  changed |= Zero(row, row.RoofType(), &CRoofStruct::SetRoofType);
  changed |= Zero(row, row.SkylightQty(), &CRoofStruct::SetSkylightQty);
  changed |= Zero(row, row.SkylightType(), &CRoofStruct::SetSkylightType);
  return changed;
}

// Meant for a row in use: an exposure of 0 would take the sloped branch and be given the minimum
// slope.
bool CompleteRoofRow(CRoofStruct& row, float floorArea) {
  bool changed = false;
  if (row.GrossArea() == 0) {
    // Worked out before the writes, while the old sides can still be read. With a floor area of 0
    // the gross area stays 0, and only leftover sides count as a change.
    changed = floorArea != 0 || row.Width() != 0 || row.Length() != 0;
    row.SetGrossArea(floorArea);
    // The area now comes from the floor, so a lone side, such as width 20 with length 0, must not
    // remain beside it.
    row.SetWidth(0);
    row.SetLength(0);
  }
  if (row.Exposure() == kHorizontalRoof) {
    changed |= Zero(row, row.Slope(), &CRoofStruct::SetSlope);
  } else if (row.Slope() == 0) {
    row.SetSlope(kMinimumRoofSlope);
    changed = true;
  }
  return changed;
}

void SetRoofGrossArea(CRoofStruct& row, double area) { EnterGrossArea(row, kRoofSides, area); }
void SetRoofWidth(CRoofStruct& row, double width) { EnterSide(row, kRoofSides, kRoofSides.setFirst, width); }
void SetRoofLength(CRoofStruct& row, double length) { EnterSide(row, kRoofSides, kRoofSides.setSecond, length); }

bool DropSkylightWithoutQuantity(CRoofStruct& row) {
  if (row.SkylightQty() != 0 || row.SkylightType() == 0) return false;
  row.SetSkylightType(0);
  return true;
}

namespace {

// The size columns of one library element, or nothing when it has no row.
double ElementSize(dao::Database& db, const char* table, const char* area, int16_t type) {
  // The table name is joined into the text because a query parameter cannot stand for a table; it
  // comes from the literals in the two callers below. The type is passed as a parameter.
  dao::Recordset rows = db.OpenRecordset(std::string("SELECT * FROM ") + table + " WHERE nIndex = ?", {type});
  if (rows.Eof()) return 0.0;
  // Doors name a column that holds the area. Windows pass a null name and get height × width
  // instead.
  if (area) return rows.Fields(area).AsDouble();
  return rows.Fields("fHeight").AsDouble() * rows.Fields("fWidth").AsDouble();
}

}  // namespace

double DoorsArea(dao::Database& db, int16_t doorType, double quantity) {
  // A quantity of 0 or less skips the database read. Two doors of 21 ft² give 42.
  return quantity > 0 ? quantity * ElementSize(db, "DoorIndex", "fArea", doorType) : 0.0;
}

double WindowsArea(dao::Database& db, int16_t windowType, double quantity) {
  return quantity > 0 ? quantity * ElementSize(db, "WindowIndex", nullptr, windowType) : 0.0;
}

bool WallOpeningsFit(dao::Database& db, const CWallWindowStruct& row) {
  // Doors and both window slots share one gross area. Two doors of 21 ft² and four windows of 3 ×
  // 5 ft need 42 + 60 = 102 ft², which just fits a wall of 102. The slots are written out here,
  // while the clearing loops follow WindowBounds, so a change in the number of slots has to be
  // carried into this sum.
  const double openings = DoorsArea(db, row.DoorType(), row.DoorQty()) +
                          WindowsArea(db, row.WindowType(1), row.WindowQty(1)) +
                          WindowsArea(db, row.WindowType(2), row.WindowQty(2));
  return openings <= row.GrossArea();
}

bool SkylightsFit(dao::Database& db, const CRoofStruct& row) {
  // Skylights are sized from the same WindowIndex table as wall windows.
  return WindowsArea(db, row.SkylightType(), row.SkylightQty()) <= row.GrossArea();
}

}  // namespace QRD41

/*
 * Builds the walls page as a grid of controls, one column per wall, and ties every column to one
 * wall record of the space on display. User edits go through the handlers straight into that
 * record, and the record is copied back into the controls whenever a column has to be shown again.
 * The exposure governs the rest of its column: while it is not used, the record is emptied and the
 * other controls are locked. Before a save each column is checked against both its fields and its
 * record. Handlers and checks reach the record through the displayed space, so they need one to be
 * set first.
 */
#include "QRD41/app/zone/ZoneWallsTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "units/UnitTable.h"

namespace QRD41 {
namespace {

namespace limits = VTMSpaceObj10::SpaceLimits;

using units::kArea, units::kLength;
// Numbers of message texts. The first four are looked up with Text for a single refusal, while the
// last two go together to RefuseOpenings.
constexpr int32_t kNoWallType = 3260, kWindowWithoutType = 3262, kWindow2WithoutType = 3266,
                  kDoorWithoutType = 3270, kOpeningsBefore = 3273, kOpeningsAfter = 3274;

}  // namespace

ZoneWallsTab::ZoneWallsTab(ZoneLibraries& libraries, QWidget* parent)
    : ZoneExposureTab(libraries, kWallColumns, parent) {
  setObjectName("fraWalls");
  Build();
  // The control arrays hold null pointers until Build has filled them, and Connect dereferences
  // them, so this order is fixed.
  for (int c = 0; c < kWallColumns; ++c) Connect(c);
  // Build leaves the area, width and height captions empty because their text depends on the unit
  // system; this call gives them their first text.
  UnitsChanged();
}

void ZoneWallsTab::Build() {
  auto* grid = new QGridLayout(this);
  columns_ = new ExposureColumns(*this, *grid, kWallColumns, "lblWallExposureSequence", "hsbWalls");
  lblWallGrossArea = NewCaption(this, "lblWallGrossArea", "");
  lblWallWidth = NewCaption(this, "lblWallWidth", "");
  lblWallHeight = NewCaption(this, "lblWallHeight", "");
  columns_->AddRow(NewCaption(this, "lblWallExposure", "Exposure"),
                   BoxRow(cboWallExposure, "cboWallExposure", "Select Exposure"));
  columns_->AddRow(lblWallGrossArea,
                   FieldRow(csUnitNumWallGrossArea, "csUnitNumWallGrossArea", kArea, "######0.0", limits::GrossArea.low,
                            limits::GrossArea.high, "Enter the gross wall area, windows and doors included."));
  columns_->AddRow(lblWallWidth,
                   FieldRow(csUnitNumWallWidth, "csUnitNumWallWidth", kLength, "######0.0", limits::WallWidth.low,
                            limits::WallWidth.high, "Enter the wall's width; the gross area is width x height."));
  columns_->AddRow(lblWallHeight,
                   FieldRow(csUnitNumWallHeight, "csUnitNumWallHeight", kLength, "######0.0", limits::WallHeight.low,
                            limits::WallHeight.high, "Enter the wall's height; the gross area is width x height."));
  columns_->AddRow(NewCaption(this, "lblWallType", "Wall Type"), BoxRow(cboWallType, "cboWallType", "Select Wall Type"));
  columns_->AddRow(NewCaption(this, "lblWindowQty1", "Window 1 Quantity"),
                   FieldRow(csUnitNumWindowQty1, "csUnitNumWindowQty1", 0, "###0", limits::Quantity.low,
                            limits::Quantity.high, "Enter the number of windows of type 1."));
  columns_->AddRow(NewCaption(this, "lblWindowType1", "Window 1 Type"),
                   BoxRow(cboWindowType1, "cboWindowType1", "Select Window1 Type"));
  columns_->AddRow(NewCaption(this, "lblShadeType1", "Window 1 Shading"),
                   BoxRow(cboShadeType1, "cboShadeType1", "Select Shade 1 Type"));
  columns_->AddRow(NewCaption(this, "lblWindowQty2", "Window 2 Quantity"),
                   FieldRow(csUnitNumWindowQty2, "csUnitNumWindowQty2", 0, "###0", limits::Quantity.low,
                            limits::Quantity.high, "Enter the number of windows of type 2."));
  columns_->AddRow(NewCaption(this, "lblWindowType2", "Window 2 Type"),
                   BoxRow(cboWindowType2, "cboWindowType2", "Select Window2 Type"));
  columns_->AddRow(NewCaption(this, "lblShadeType2", "Window 2 Shading"),
                   BoxRow(cboShadeType2, "cboShadeType2", "Select Shade 2 Type"));
  columns_->AddRow(NewCaption(this, "lblDoorQty", "Door Quantity"),
                   FieldRow(csUnitNumDoorQty, "csUnitNumDoorQty", 0, "###0", limits::Quantity.low,
                            limits::Quantity.high, "Enter the number of doors."));
  columns_->AddRow(NewCaption(this, "lblDoorType", "Door Type"), BoxRow(cboDoorType, "cboDoorType", "Select Door Type"));
  columns_->Finish();

  // One text shared by all the library lists below, whichever kind they show.
  const QString none = QString::fromStdString(Text(3236));
  for (int c = 0; c < kWallColumns; ++c) {
    const size_t i = static_cast<size_t>(c);
    // The position in this list is the exposure number itself: the handler in Connect stores the
    // chosen position and ShowColumn selects by it. Entries must therefore be added in table order
    // without gaps. At most 17 are taken, 0 to 16, even when the table is longer.
    for (size_t e = 0; e <= 16 && e < gaWallExposures.size(); ++e)
      cboWallExposure[i]->addItem(QString::fromStdString(gaWallExposures[e].name));
    columns_->SetFocusTarget(c, *cboWallExposure[i]);
    libraries_.Register(LibraryKind::Wall, *cboWallType[i], none, QString::fromStdString(Text(3206)));
    // Both window lists of a column register under the same kind, and so do both shade lists, so
    // the two slots offer the same library.
    libraries_.Register(LibraryKind::Window, *cboWindowType1[i], none, QString::fromStdString(Text(3207)));
    libraries_.Register(LibraryKind::Window, *cboWindowType2[i], none, QString::fromStdString(Text(3207)));
    libraries_.Register(LibraryKind::Shade, *cboShadeType1[i], none, QString::fromStdString(Text(3208)));
    libraries_.Register(LibraryKind::Shade, *cboShadeType2[i], none, QString::fromStdString(Text(3208)));
    libraries_.Register(LibraryKind::Door, *cboDoorType[i], none, QString::fromStdString(Text(3209)));
  }
}

VTMSpaceObj10::CWallWindowStruct& ZoneWallsTab::Row(int column) const {
  // Columns count from 0 and walls from 1, so column 0 is wall 1. The space pointer is
  // dereferenced as it is, so a space must be on display before this is called.
  return *space_->GetWall(static_cast<int16_t>(column + 1));
}

// The handlers outlive this call, so they capture the column number by value. They look the record
// up through Row at each event instead of keeping a reference, which would still point into the
// former space after another one is displayed.
void ZoneWallsTab::Connect(int c) {
  const size_t i = static_cast<size_t>(c);
  // Qt emits activated only for a choice by the user, not for setCurrentIndex, so ShowColumn can
  // select an exposure without setting off this handler.
  connect(cboWallExposure[i], &QComboBox::activated, this, [this, c](int position) {
    Edit([&](VTMSpaceObj10::CSpace&) {
      // The order matters: SetExposureOptions reads the exposure back from the record, and
      // ShowColumn then shows what is left after a column set to not used was emptied.
      Row(c).SetExposure(static_cast<int16_t>(position));
      SetExposureOptions(c);
      ShowColumn(c);
    });
  });
  OnChoice(*cboWallType[i], LibraryKind::Wall, [this, c](int16_t type) { Row(c).SetWallType(type); });
  OnChoice(*cboWindowType1[i], LibraryKind::Window, [this, c](int16_t type) { Row(c).SetWindowType(1, type); });
  OnChoice(*cboWindowType2[i], LibraryKind::Window, [this, c](int16_t type) { Row(c).SetWindowType(2, type); });
  OnChoice(*cboShadeType1[i], LibraryKind::Shade, [this, c](int16_t type) { Row(c).SetWindowShade(1, type); });
  OnChoice(*cboShadeType2[i], LibraryKind::Shade, [this, c](int16_t type) { Row(c).SetWindowShade(2, type); });
  OnChoice(*cboDoorType[i], LibraryKind::Door, [this, c](int16_t type) { Row(c).SetDoorType(type); });
  OnGrossArea(*csUnitNumWallGrossArea[i], *csUnitNumWallWidth[i], *csUnitNumWallHeight[i],
              [this, c](double area) { SetWallGrossArea(Row(c), area); });
  // The dimension handlers return the area read back from the record after the new width or height
  // is set. The rule linking the three values thus stays in SetWallWidth and SetWallHeight and is
  // not repeated here.
  OnDimension(*csUnitNumWallWidth[i], *csUnitNumWallGrossArea[i], [this, c](double width) {
    SetWallWidth(Row(c), width);
    return Row(c).GrossArea();
  });
  OnDimension(*csUnitNumWallHeight[i], *csUnitNumWallGrossArea[i], [this, c](double height) {
    SetWallHeight(Row(c), height);
    return Row(c).GrossArea();
  });
  OnWholeNumber(*csUnitNumWindowQty1[i], [this, c](int16_t n) { Row(c).SetWindowQty(1, n); });
  OnWholeNumber(*csUnitNumWindowQty2[i], [this, c](int16_t n) { Row(c).SetWindowQty(2, n); });
  OnWholeNumber(*csUnitNumDoorQty[i], [this, c](int16_t n) { Row(c).SetDoorQty(n); });
}

bool ZoneWallsTab::SetExposureOptions(int c) {
  const size_t i = static_cast<size_t>(c);
  const bool used = Row(c).Exposure() != kExposureNotUsed;
  // The short circuit keeps ClearUnusedWall away from a wall in use; for such a wall the result is
  // false and its values stay.
  const bool cleared = !used && ClearUnusedWall(Row(c));
  // The exposure list is left out of this set on purpose of use: it must stay enabled, or an
  // unused column could not be taken into use again.
  for (QWidget* control : std::initializer_list<QWidget*>{
           csUnitNumWallGrossArea[i], csUnitNumWallWidth[i], csUnitNumWallHeight[i], csUnitNumWindowQty1[i],
           csUnitNumWindowQty2[i], csUnitNumDoorQty[i], cboWallType[i], cboWindowType1[i], cboShadeType1[i],
           cboWindowType2[i], cboShadeType2[i], cboDoorType[i]})
    control->setEnabled(used);
  columns_->Highlight(c);
  return cleared;
}

void ZoneWallsTab::ShowColumn(int c) {
  const size_t i = static_cast<size_t>(c);
  const VTMSpaceObj10::CWallWindowStruct& row = Row(c);
  Show([&] {
    // The exposure is selected by position, but the library lists are selected by item data,
    // because a type's record number need not match its place in the list.
    cboWallExposure[i]->setCurrentIndex(row.Exposure());
    csUnitNumWallGrossArea[i]->SetValue(row.GrossArea());
    csUnitNumWallWidth[i]->SetValue(row.WallWidth());
    csUnitNumWallHeight[i]->SetValue(row.WallHeight());
    SelectByItemData(*cboWallType[i], row.WallType());
    csUnitNumWindowQty1[i]->SetValue(row.WindowQty(1));
    SelectByItemData(*cboWindowType1[i], row.WindowType(1));
    SelectByItemData(*cboShadeType1[i], row.WindowShade(1));
    csUnitNumWindowQty2[i]->SetValue(row.WindowQty(2));
    SelectByItemData(*cboWindowType2[i], row.WindowType(2));
    SelectByItemData(*cboShadeType2[i], row.WindowShade(2));
    csUnitNumDoorQty[i]->SetValue(row.DoorQty());
    SelectByItemData(*cboDoorType[i], row.DoorType());
  });
}

void ZoneWallsTab::UnitsChanged() {
  ZoneSpaceTab::UnitsChanged();
  // Only these captions follow the units here; the quantity fields were built with unit kind 0 and
  // keep their fixed captions.
  ShowAreaCaptions(*lblWallGrossArea, *lblWallWidth, *lblWallHeight, 3289, 3292);
}

bool ZoneWallsTab::ValidateColumn(int c) {
  const size_t i = static_cast<size_t>(c);
  VTMSpaceObj10::CWallWindowStruct& row = Row(c);
  // A type chosen for no opening is dropped; the other checks still run.
  if (DropTypesWithoutQuantity(row)) ShowColumn(c);
  // Disabled fields are passed over. They belong to a column not in use, where the user could
  // neither reach nor correct them.
  const auto invalid = [&](controls::csUnitNum* field) { return field->isEnabled() && !field->Validate(); };
  for (controls::csUnitNum* field : {csUnitNumWallGrossArea[i], csUnitNumWallWidth[i], csUnitNumWallHeight[i]})
    if (invalid(field)) return RefuseInColumn(c, *field);
  // A type is required only once there is an area: an area of 20 with type 0 is refused at the
  // type list, while an area of 0 with type 0 passes.
  if (row.GrossArea() > 0 && row.WallType() == 0) return RefuseInColumn(c, *cboWallType[i], Text(kNoWallType));
  // The typeMissing flags are worked out here, after unused types were dropped. A quantity of 2
  // with type 0 sets the flag, a quantity of 0 does not.
  const struct {
    controls::csUnitNum* quantity;
    QComboBox* type;
    bool typeMissing;
    int32_t message;
  } openings[] = {
      {csUnitNumWindowQty1[i], cboWindowType1[i], row.WindowQty(1) > 0 && row.WindowType(1) == 0, kWindowWithoutType},
      {csUnitNumWindowQty2[i], cboWindowType2[i], row.WindowQty(2) > 0 && row.WindowType(2) == 0, kWindow2WithoutType},
      {csUnitNumDoorQty[i], cboDoorType[i], row.DoorQty() > 0 && row.DoorType() == 0, kDoorWithoutType},
  };
  // Each quantity is checked for its limits before its type is asked for, and window 1 comes
  // before window 2 and the doors, as the rows stand on the page.
  for (const auto& opening : openings) {
    if (invalid(opening.quantity)) return RefuseInColumn(c, *opening.quantity);
    if (opening.typeMissing) return RefuseInColumn(c, *opening.type, Text(opening.message));
  }
  // Comparing areas comes last, when quantities and types have passed. The false handed to Trapped
  // is the result if the comparison raises an error, so such a wall is refused and not let
  // through.
  const bool fit = Trapped("frmZone", "CompareWallWindowDoorAreas", false,
                           [&] { return WallOpeningsFit(space_->GetDBHandle(), row); });
  if (!fit) return RefuseOpenings(c, *csUnitNumWallGrossArea[i], kOpeningsBefore, kOpeningsAfter);
  return true;
}

}  // namespace QRD41

/*
 * Builds a grid of roof controls, one column per roof of the space, and keeps each column in step
 * with its roof record. Edits go straight into the record; choosing an exposure also completes or
 * clears the record, locks or unlocks the column and shows it again. Validation works on both
 * sides, the limits from the fields and the type and skylight rules from the record. The controls
 * must be built before they are connected, and a space must be set before a record is looked up.
 */
#include "QRD41/app/zone/ZoneRoofsTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

namespace limits = VTMSpaceObj10::SpaceLimits;

using units::kArea, units::kLength;
// Numbers of message texts. The last two are the parts that go before and after the exposure's
// number in a single message.
constexpr int32_t kNoRoofType = 3276, kSkylightWithoutType = 3278, kSkylightsBefore = 3281, kSkylightsAfter = 3282;

}  // namespace

// Build comes first because Connect dereferences the controls and UnitsChanged the three captions
// it creates.
ZoneRoofsTab::ZoneRoofsTab(ZoneLibraries& libraries, QWidget* parent)
    : ZoneExposureTab(libraries, kRoofColumns, parent) {
  setObjectName("fraRoofs");
  Build();
  for (int c = 0; c < kRoofColumns; ++c) Connect(c);
  UnitsChanged();
}

// The rows appear in the order they are added, and Finish follows the last one because it puts the
// scroll bar beneath it. The area, width and length captions start empty; UnitsChanged gives them
// their texts.
void ZoneRoofsTab::Build() {
  auto* grid = new QGridLayout(this);
  columns_ = new ExposureColumns(*this, *grid, kRoofColumns, "lblRoofExposureSequence", "hsbRoofs");
  lblRoofGrossArea = NewCaption(this, "lblRoofGrossArea", "");
  lblRoofWidth = NewCaption(this, "lblRoofWidth", "");
  lblRoofLength = NewCaption(this, "lblRoofLength", "");
  columns_->AddRow(NewCaption(this, "lblRoofExposure", "Exposure"),
                   BoxRow(cboRoofExposure, "cboRoofExposure", "Select Exposure"));
  columns_->AddRow(lblRoofGrossArea,
                   FieldRow(csUnitNumRoofGrossArea, "csUnitNumRoofGrossArea", kArea, "######0.0", limits::GrossArea.low,
                            limits::GrossArea.high, "Enter the gross roof area, skylights included."));
  columns_->AddRow(lblRoofWidth,
                   FieldRow(csUnitNumRoofWidth, "csUnitNumRoofWidth", kLength, "######0.0", limits::RoofDimension.low,
                            limits::RoofDimension.high, "Enter the roof's width; the gross area is width x length."));
  columns_->AddRow(lblRoofLength,
                   FieldRow(csUnitNumRoofLength, "csUnitNumRoofLength", kLength, "######0.0", limits::RoofDimension.low,
                            limits::RoofDimension.high, "Enter the roof's length; the gross area is width x length."));
  columns_->AddRow(NewCaption(this, "lblRoofSlop", "Roof Slope (°)"),
                   FieldRow(csUnitNumRoofSlop, "csUnitNumRoofSlop", 0, "##0", limits::RoofSlope.low,
                            limits::RoofSlope.high, "Enter the roof's slope from the horizontal, 5 to 85 degrees."));
  columns_->AddRow(NewCaption(this, "lblRoofType", "Roof Type"), BoxRow(cboRoofType, "cboRoofType", "Select Roof Type"));
  columns_->AddRow(NewCaption(this, "lblSkylightQty", "Skylight Quantity"),
                   FieldRow(csUnitNumSkylighQuantity, "csUnitNumSkylighQuantity", 0, "###0", limits::Quantity.low,
                            limits::Quantity.high, "Enter the number of skylights."));
  columns_->AddRow(NewCaption(this, "lblSkylightType", "Skylight Type"),
                   BoxRow(cboSkylightType, "cboSkylightType", "Select SkylightType"));
  columns_->Finish();

  const QString none = QString::fromStdString(Text(3248));
  for (int c = 0; c < kRoofColumns; ++c) {
    const size_t i = static_cast<size_t>(c);
    // The exposure's code, as a number, becomes the item data. The same number is stored in the
    // row and used to find the entry again, so the order of the list does not matter.
    for (const Exposure& exposure : gaRoofExposures)
      cboRoofExposure[i]->addItem(QString::fromStdString(exposure.name), static_cast<int>(vb::Val(exposure.code)));
    columns_->SetFocusTarget(c, *cboRoofExposure[i]);
    // Skylights are chosen from the window library, so their boxes are registered as windows and
    // share that library's new elements.
    libraries_.Register(LibraryKind::Roof, *cboRoofType[i], none, QString::fromStdString(Text(3210)));
    libraries_.Register(LibraryKind::Window, *cboSkylightType[i], none, QString::fromStdString(Text(3211)));
  }
}

// Columns count from 0 and the space's roofs from 1: column 0 is roof 1, column 3 is roof 4.
VTMSpaceObj10::CRoofStruct& ZoneRoofsTab::Row(int column) const {
  return *space_->GetRoof(static_cast<int16_t>(column + 1));
}

// The handlers keep the column number and look the row up on each edit, so they need no
// reconnecting when another space is shown.
void ZoneRoofsTab::Connect(int c) {
  const size_t i = static_cast<size_t>(c);
  // The activated signal comes only from the user's choice, not from a selection made in code. The
  // exposure is stored first because SetExposureOptions decides by it, and ShowColumn then shows
  // what that changed. Its result is not needed here, since Edit reports the edit anyway.
  connect(cboRoofExposure[i], &QComboBox::activated, this, [this, c, i] {
    Edit([&](VTMSpaceObj10::CSpace&) {
      Row(c).SetExposure(SelectedItemData(*cboRoofExposure[i]));
      SetExposureOptions(c);
      ShowColumn(c);
    });
  });
  OnChoice(*cboRoofType[i], LibraryKind::Roof, [this, c](int16_t type) { Row(c).SetRoofType(type); });
  OnChoice(*cboSkylightType[i], LibraryKind::Window, [this, c](int16_t type) { Row(c).SetSkylightType(type); });
  OnGrossArea(*csUnitNumRoofGrossArea[i], *csUnitNumRoofWidth[i], *csUnitNumRoofLength[i],
              [this, c](double area) { SetRoofGrossArea(Row(c), area); });
  // The gross area is read back from the row after the width is stored, so the area field gets the
  // row's own figure.
  OnDimension(*csUnitNumRoofWidth[i], *csUnitNumRoofGrossArea[i], [this, c](double width) {
    SetRoofWidth(Row(c), width);
    return Row(c).GrossArea();
  });
  OnDimension(*csUnitNumRoofLength[i], *csUnitNumRoofGrossArea[i], [this, c](double length) {
    SetRoofLength(Row(c), length);
    return Row(c).GrossArea();
  });
  OnWholeNumber(*csUnitNumRoofSlop[i], [this, c](int16_t n) { Row(c).SetSlope(n); });
  OnWholeNumber(*csUnitNumSkylighQuantity[i], [this, c](int16_t n) { Row(c).SetSkylightQty(n); });
}

// Changes the row as well as the controls, so a caller has to show the column afterwards. The
// result tells whether the row changed, not whether the column is in use.
bool ZoneRoofsTab::SetExposureOptions(int c) {
  const size_t i = static_cast<size_t>(c);
  VTMSpaceObj10::CRoofStruct& row = Row(c);
  const bool used = row.Exposure() != kExposureNotUsed;
  const bool changed = used ? CompleteRoofRow(row, space_->FloorArea()) : ClearUnusedRoof(row);
  for (QWidget* control : std::initializer_list<QWidget*>{
           csUnitNumRoofGrossArea[i], csUnitNumRoofWidth[i], csUnitNumRoofLength[i], csUnitNumRoofSlop[i],
           csUnitNumSkylighQuantity[i], cboRoofType[i], cboSkylightType[i]})
    control->setEnabled(used);
  // Must follow the loop, which unlocks the slope of every used row. For a horizontal roof the
  // loop enables the field and this line locks it again; for an unused one it stays locked.
  csUnitNumRoofSlop[i]->setEnabled(used && row.Exposure() != kHorizontalRoof);
  return changed;
}

// Runs inside Show so that filling the fields is not taken for typing; otherwise setting the gross
// area could count as an edit that clears the two dimensions.
void ZoneRoofsTab::ShowColumn(int c) {
  const size_t i = static_cast<size_t>(c);
  const VTMSpaceObj10::CRoofStruct& row = Row(c);
  Show([&] {
    SelectByItemData(*cboRoofExposure[i], row.Exposure());
    csUnitNumRoofGrossArea[i]->SetValue(row.GrossArea());
    csUnitNumRoofWidth[i]->SetValue(row.Width());
    csUnitNumRoofLength[i]->SetValue(row.Length());
    csUnitNumRoofSlop[i]->SetValue(row.Slope());
    SelectByItemData(*cboRoofType[i], row.RoofType());
    csUnitNumSkylighQuantity[i]->SetValue(row.SkylightQty());
    SelectByItemData(*cboSkylightType[i], row.SkylightType());
  });
}

// Each number starts a run of three texts for area, width and length: 3283 to 3285 for English
// units, 3286 to 3288 for metric.
void ZoneRoofsTab::UnitsChanged() {
  ZoneSpaceTab::UnitsChanged();
  ShowAreaCaptions(*lblRoofGrossArea, *lblRoofWidth, *lblRoofLength, 3283, 3286);
}

// Checks run in the order of the rows on the page and end at the first refusal, so the user gets
// one message at a time.
bool ZoneRoofsTab::ValidateColumn(int c) {
  const size_t i = static_cast<size_t>(c);
  VTMSpaceObj10::CRoofStruct& row = Row(c);
  // Comes before the checks because it may change the row; the column is then shown again so that
  // fields and row agree.
  if (DropSkylightWithoutQuantity(row)) ShowColumn(c);
  // Locked fields are skipped: all of them in an unused column, the slope alone for a horizontal
  // roof.
  const auto invalid = [&](controls::csUnitNum* field) { return field->isEnabled() && !field->Validate(); };
  for (controls::csUnitNum* field :
       {csUnitNumRoofGrossArea[i], csUnitNumRoofWidth[i], csUnitNumRoofLength[i], csUnitNumRoofSlop[i]})
    if (invalid(field)) return RefuseInColumn(c, *field);
  // Type 0 is the none entry. A gross area of 100 with type 0 is refused, while an area of 0 needs
  // no type.
  if (row.GrossArea() > 0 && row.RoofType() == 0) return RefuseInColumn(c, *cboRoofType[i], Text(kNoRoofType));
  if (invalid(csUnitNumSkylighQuantity[i]))
    return RefuseInColumn(c, *csUnitNumSkylighQuantity[i]);
  if (row.SkylightQty() > 0 && row.SkylightType() == 0)
    return RefuseInColumn(c, *cboSkylightType[i], Text(kSkylightWithoutType));
  // Left until last, when the row has a roof type and a skylight type wherever its area and
  // quantity call for one.
  const bool fit = Trapped("frmZone", "CompareRoofsWindowsAreas", false,
                           [&] { return SkylightsFit(space_->GetDBHandle(), row); });
  if (!fit) return RefuseOpenings(c, *csUnitNumRoofGrossArea[i], kSkylightsBefore, kSkylightsAfter);
  return true;
}

}  // namespace QRD41

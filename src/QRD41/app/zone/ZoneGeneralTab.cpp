/*
 * Builds the zone form's general page and writes edits straight into the space on display, with no
 * separate apply step. The constructor creates the fields and then connects them; Display keeps a
 * pointer to the space and fills the fields under Show, while the change handlers store through
 * Edit. Floor area and length × width are two ways to give one value, so each handler updates the
 * other's boxes and records which way was used. Validate checks the boxes and the stored weight,
 * which the buttons may not be able to show.
 */
#include "QRD41/app/zone/ZoneGeneralTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>

#include "ElementStore/RangeText.h"
#include "ElementStore/RecordCheck.h"
#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/zone/ZonePages.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "controls/RefusedMark.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

using units::kArea, units::kLength;
// The box's tooltip spells this length out as text, so the two have to change together.
constexpr int kNameLength = 24;
constexpr int32_t kNoName = 3255, kNameEmptyWarning = 3297, kWeightRefused = 6961;

// The tag is the weight as text: it goes into the button's Tag property and is read back with
// vb::Val, both to store a choice and to find the button for a stored weight.
struct WeightOption {
  const char* caption;
  const char* tag;
  const char* tip;
};
// The order sets each button's place in optBuildingWeight, which has room for exactly these three.
constexpr std::array<WeightOption, 3> kWeights = {{{"Light", "30", "Select Building Weight - Light"},
                                                   {"Medium", "70", "Select Building Weight - Medium"},
                                                   {"Heavy", "130", "Select Building Weight - Heavy"}}};

}  // namespace

// Build has to come first, because Connect uses the widgets it creates.
ZoneGeneralTab::ZoneGeneralTab(QWidget* parent) : ZoneSpaceTab(parent) {
  setObjectName("fraGeneral");
  Build();
  Connect();
}

void ZoneGeneralTab::Build() {
  auto* grid = new QGridLayout(this);
  txtName = new QLineEdit(this);
  txtName->setObjectName("txtName");
  txtName->setMaxLength(kNameLength);
  txtName->setValidator(NewNameValidator(*txtName));
  txtName->setToolTip("Enter Zone Name. Maximum input is 24 chars.");
  txtName->setMinimumWidth(220);
  ShowTipOnFocus(*txtName);
  csUnFloorArea = NewUnitField(this, "csUnFloorArea", kArea, "######0.0", VTMSpaceObj10::SpaceLimits::FloorArea.low,
                               VTMSpaceObj10::SpaceLimits::FloorArea.high,
                               "Enter the zone's floor area (or its length and width).");
  csUnSpaceLength = NewUnitField(
      this, "csUnSpaceLength", kLength, "#####0.0", VTMSpaceObj10::SpaceLimits::SpaceDimension.low,
      VTMSpaceObj10::SpaceLimits::SpaceDimension.high, "Enter the zone's length; the floor area is length x width.");
  csUnSpaceWidth = NewUnitField(
      this, "csUnSpaceWidth", kLength, "#####0.0", VTMSpaceObj10::SpaceLimits::SpaceDimension.low,
      VTMSpaceObj10::SpaceLimits::SpaceDimension.high, "Enter the zone's width; the floor area is length x width.");
  csUnCeilingHeight = NewUnitField(
      this, "csUnCeilingHeight", kLength, "##0.0", VTMSpaceObj10::SpaceLimits::CeilingHeight.low,
      VTMSpaceObj10::SpaceLimits::CeilingHeight.high, "Enter the average ceiling height, floor to ceiling.");
  // Starts the box at the lowest height allowed. No handler is connected yet, so this stores
  // nothing.
  csUnCeilingHeight->SetValue(VTMSpaceObj10::SpaceLimits::CeilingHeight.low);

  grid->addWidget(NewCaption(this, "lblName", "Name"), 0, 0);
  grid->addWidget(txtName, 0, 1, 1, 3);
  grid->addWidget(NewCaption(this, "lblFloorArea", "Floor Area"), 1, 0);
  grid->addWidget(csUnFloorArea, 1, 1);
  grid->addWidget(NewCaption(this, "lblSpaceLength", "Length"), 2, 0);
  grid->addWidget(csUnSpaceLength, 2, 1);
  grid->addWidget(NewCaption(this, "lblSpaceWidth", "Width"), 3, 0);
  grid->addWidget(csUnSpaceWidth, 3, 1);
  grid->addWidget(NewCaption(this, "lblCeilingHeight", "Avg Ceiling Height"), 4, 0);
  grid->addWidget(csUnCeilingHeight, 4, 1);

  auto* weight = new QGroupBox("Building Weight", this);
  weight->setObjectName("fraBuildingWeight");
  fraBuildingWeight_ = weight;
  auto* options = new QHBoxLayout(weight);
  for (size_t i = 0; i < kWeights.size(); ++i) {
    auto* option = new QRadioButton(kWeights[i].caption, weight);
    option->setObjectName(ArrayName("optBuildingWeight", static_cast<int>(i)));
    option->setProperty("Tag", kWeights[i].tag);
    option->setToolTip(kWeights[i].tip);
    ShowTipOnFocus(*option);
    options->addWidget(option);
    optBuildingWeight[i] = option;
  }
  grid->addWidget(weight, 5, 0, 1, 4);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(6, 1);
}

void ZoneGeneralTab::Connect() {
  // textEdited reports typing but not setText, so filling the page does not rename the zone.
  // Spaces at the ends stay in the box but not in the record: " Office " is stored as "Office".
  connect(txtName, &QLineEdit::textEdited, this, [this](const QString& text) {
    Edit([&](VTMSpaceObj10::CSpace& space) {
      const QString name = text.trimmed();
      space.SetName(name.toStdString());
      if (nameChanged) nameChanged(name);
    });
  });
  // This is a warning and leaves the name empty; Validate is what refuses it.
  connect(txtName, &QLineEdit::editingFinished, this, [this] {
    if (txtName->text().trimmed().isEmpty()) WarnUser(Text(kNameEmptyWarning));
  });
  connect(csUnFloorArea, &controls::UnitEntry::Change, this, [this] { FloorAreaTyped(); });
  connect(csUnSpaceLength, &controls::UnitEntry::Change, this, [this] { DimensionTyped(true); });
  connect(csUnSpaceWidth, &controls::UnitEntry::Change, this, [this] { DimensionTyped(false); });
  connect(csUnCeilingHeight, &controls::UnitEntry::Change, this, [this] {
    Edit([&](VTMSpaceObj10::CSpace& space) { space.SetAvgHeight(vb::ToSingle(csUnCeilingHeight->Value())); });
  });
  connect(csUnFloorArea, &controls::UnitEntry::LostFocus, this, [this] { LeaveAreaField(true); });
  for (controls::csUnitNum* field : {csUnSpaceLength, csUnSpaceWidth})
    connect(field, &controls::UnitEntry::LostFocus, this, [this] { LeaveAreaField(false); });
  for (QRadioButton* option : optBuildingWeight)
    connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
      // Both the button going off and the one coming on report a toggle. Going from Light to Heavy
      // gives two signals and a single store, of 130.
      if (!on) return;
      Edit([&](VTMSpaceObj10::CSpace& space) {
        space.SetBuildingWeight(vb::ToSingle(vb::Val(option->property("Tag").toString().toStdString())));
        ShowWeightRefusal(space.BuildingWeight());
      });
    });
}

// A typed floor area replaces length × width; the record keeps the
// dimensions for a later return to them.
void ZoneGeneralTab::FloorAreaTyped() {
  // With 20 × 10 on the page, typing 250 sets both dimension boxes to 0 and stores 250 as a direct
  // area. An area of 0 leaves those boxes alone but is stored as direct too.
  Edit([&](VTMSpaceObj10::CSpace& space) {
    const double area = csUnFloorArea->Value();
    if (area > 0) Show([&] {
        csUnSpaceLength->SetValue(0);
        csUnSpaceWidth->SetValue(0);
      });
    space.SetFloorArea(vb::ToSingle(area));
    space.GetSpace().SetAreaSpec(VTMSpaceObj10::AIM_DIRECT);
  });
}

// The floor area is length × width once both are given: a length typed
// while the width is still 0 keeps the area the space has.
void ZoneGeneralTab::DimensionTyped(bool length) {
  Edit([&](VTMSpaceObj10::CSpace& space) {
    VTMSpaceObj10::CSpaceStruct& general = space.GetSpace();
    // The dimension is stored before the test below, so a length typed first is kept while the
    // width is still missing.
    if (length) general.SetLength(vb::ToSingle(csUnSpaceLength->Value()));
    else general.SetWidth(vb::ToSingle(csUnSpaceWidth->Value()));
    if (!(csUnSpaceLength->Value() > 0 && csUnSpaceWidth->Value() > 0)) return;
    // A length of 20 and a width of 15 give 300, stored as an area that comes from dimensions. The
    // product is taken from the boxes and narrowed to single when stored.
    const double area = csUnSpaceLength->Value() * csUnSpaceWidth->Value();
    Show([&] { csUnFloorArea->SetValue(area); });
    general.SetFloorArea(vb::ToSingle(area));
    general.SetAreaSpec(VTMSpaceObj10::AIM_DIMENSIONS);
  });
}

// Runs after the change handlers have stored their values, so the floor's dimensions are checked
// against the finished entry and not against each keystroke.
void ZoneGeneralTab::LeaveAreaField(bool floorArea) {
  if (IsFilling()) return;
  // An area left at 0 takes no dimensions with it; a dimension left alone does not.
  if (floorArea && csUnFloorArea->Value() == 0) Show([&] {
      csUnSpaceLength->SetValue(0);
      csUnSpaceWidth->SetValue(0);
    });
  // The floor's own dimensions may no longer fit: clearing them is an edit.
  if (ResetFloorDimensions(*space_)) NotifyEdited();
}

// The space is kept by pointer, not copied, so it has to outlive its time on this page.
void ZoneGeneralTab::Display(VTMSpaceObj10::CSpace& space) {
  space_ = &space;
  Show([&] { ShowValues(space); });
}

void ZoneGeneralTab::ShowValues(const VTMSpaceObj10::CSpace& space) {
  txtName->setText(QString::fromStdString(vb::Trim(space.Name())));
  const VTMSpaceObj10::CSpaceStruct& general = space.GetSpace();
  csUnFloorArea->SetValue(general.FloorArea());
  csUnSpaceLength->SetValue(general.Length());
  csUnSpaceWidth->SetValue(general.Width());
  csUnCeilingHeight->SetValue(space.AvgHeight());
  // A stored weight none of the options has leaves all three unchosen.
  for (QRadioButton* option : optBuildingWeight) option->setAutoExclusive(false);
  // In an exclusive group Qt keeps the checked button checked until another one is chosen, so the
  // previous zone's weight would stay marked. With exclusivity off, 70 checks Medium and clears
  // the others, and 100 clears all three.
  for (QRadioButton* option : optBuildingWeight)
    option->setChecked(vb::Val(option->property("Tag").toString().toStdString()) == space.BuildingWeight());
  for (QRadioButton* option : optBuildingWeight) option->setAutoExclusive(true);
  // Called directly because a weight that matches no option checks no button, so no toggle handler
  // would refresh the mark.
  ShowWeightRefusal(space.BuildingWeight());
}

QString ZoneGeneralTab::WeightRefusal(float weight) const {
  const ElementStore::Refusal refusal{{}, "building weight", weight, VTMSpaceObj10::SpaceLimits::BuildingWeight};
  return QString::fromStdString(Text(kWeightRefused) + " " + ElementStore::RefusalText(refusal) + ".");
}

// The limits are tested, not the options: a weight within the limits that matches no button leaves
// the choice blank without a refusal text.
void ZoneGeneralTab::ShowWeightRefusal(float weight) {
  const bool refused = !ElementStore::RecordCheck::HoldsSingle(weight, VTMSpaceObj10::SpaceLimits::BuildingWeight);
  controls::MarkRefused(*fraBuildingWeight_, refused ? WeightRefusal(weight) : QString());
}

// The refusal text quotes the weight and its limits in the units shown, so it is built again after
// the switch. Units can change before a space is displayed, hence the test.
void ZoneGeneralTab::UnitsChanged() {
  ZoneSpaceTab::UnitsChanged();
  if (space_) ShowWeightRefusal(space_->BuildingWeight());
}

// Stops at the first refusal. The weight is read from the space because the buttons are all
// unchecked when it matches none of them, and for the same reason the first button stands in as
// the place to go.
bool ZoneGeneralTab::Validate() {
  if (txtName->text().trimmed().isEmpty()) return Refuse(*txtName, Text(kNoName));
  for (controls::csUnitNum* field : {csUnFloorArea, csUnSpaceLength, csUnSpaceWidth, csUnCeilingHeight})
    if (!field->Validate()) return RefuseValue(*field);
  if (space_ &&
      !ElementStore::RecordCheck::HoldsSingle(space_->BuildingWeight(), VTMSpaceObj10::SpaceLimits::BuildingWeight))
    return Refuse(*optBuildingWeight[0],
                  gstrInvalidValueMsg + "\r\n" + WeightRefusal(space_->BuildingWeight()).toStdString());
  return true;
}

}  // namespace QRD41

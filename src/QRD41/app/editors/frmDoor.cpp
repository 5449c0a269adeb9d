#include "QRD41/app/editors/frmDoor.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/editors/frmElementImpl.h"
#include "QRD41/model/editors/DoorEditor.h"
#include "units/UnitTable.h"

namespace QRD41 {

const ElementFormKind kDoorForm{"frmDoor", "Doors", "lblName", "Enter Door Name. Maximum input is 30 chars.", kDoorTexts,
                                ProjectSchema::DoorFileSuffix, tree::kDoorCategory, false};
const ElementFormKind kDoorModalForm{"FrmDoorModal", "Doors", "lblName", "Enter Door Name. Maximum input is 30 chars.",
                                     kDoorModalTexts, ProjectSchema::DoorFileSuffix, tree::kDoorCategory, true};

namespace Limits = VTMDoorObj10::Limits;

frmDoor::frmDoor(const ElementFormKind& kind, QWidget* parent) : frmElement(kind, parent) {
  // Every field takes at most 11 characters; the help texts are 6100 on.
  // Metric lengths and areas show to the centimetre and the hundredth of a
  // square metre, as the door report's areas and the program's other
  // lengths do: a 7 ft door is 2.13 m high, not 2.1.
  constexpr int kLongest = 11;
  QGroupBox* door = NewBoldFrame(this, "fraDoorDetail", "Door Details");
  csUnDoorHeight = AddFrameField(*door, {"csUnDoorHeight", "lblHeight", "Height", units::kLength, "#####0.0", Limits::Height.low, Limits::Height.high, 6100, kLongest, "#####0.00"});
  csUnDoorWidth = AddFrameField(*door, {"csUnDoorWidth", "lblWidth", "Width", units::kLength, "#####0.0", Limits::Width.low, Limits::Width.high, 6101, kLongest, "#####0.00"});
  csUnDoorArea = AddFrameField(*door, {"csUnDoorArea", "lblDoorArea", "Door Area", units::kArea, "######0.0", Limits::Area.low, Limits::Area.high, 6102, kLongest, "######0.00"});
  csUnDoorUValue = AddFrameField(*door, {"csUnDoorUValue", "lblDoorUValue", "Door U-Value", units::kUValue, "#0.000", Limits::UValue.low, Limits::UValue.high, 6103, kLongest, "#0.000"});
  QGroupBox* glass = NewBoldFrame(this, "fraGlassDetail", "Glass Details");
  csUnGlassArea = AddFrameField(*glass, {"csUnGlassArea", "lblGlassArea", "Glass Area", units::kArea, "######0.0", Limits::Area.low, Limits::Area.high, 6104, kLongest, "######0.00"});
  csUnGlassUValue = AddFrameField(*glass, {"csUnGlassUValue", "lblGlassUValue", "Glass U-Value", units::kUValue, "#0.000", Limits::UValue.low, Limits::UValue.high, 6105, kLongest, "#0.000"});
  csUnGlassSolarHeat = AddFrameField(*glass, {"csUnGlassSolarHeat", "lblSolarHeat", "Overall Shade Coefficient", units::kNoUnit, "0.000", Limits::ShadeCoefficient.low, Limits::ShadeCoefficient.high, 6106, kLongest, "0.000"});
  chkAlldayGlass = new QCheckBox("Glass Shaded All Day", glass);
  chkAlldayGlass->setObjectName("chkAlldayGlass");
  chkAlldayGlass->setToolTip("Select Glass Shaded All Day");
  ShowTipOnFocus(*chkAlldayGlass);
  QFont regular = glass->font();
  regular.setBold(false);
  chkAlldayGlass->setFont(regular);
  static_cast<QGridLayout*>(glass->layout())->addWidget(chkAlldayGlass, 4, 0, 1, 2);
  auto* frames = new QHBoxLayout;
  frames->addWidget(door, 0, Qt::AlignTop);
  frames->addWidget(glass, 0, Qt::AlignTop);
  frames->addStretch();
  Page()->addLayout(frames);
  FinishLayout();

  using VTMDoorObj10::CDoor;
  // Size: a typed area, or height and width whose product is the area.
  connect(csUnDoorArea, &controls::UnitEntry::Change, this, [this] {
    if (!eventsActive_) return;
    Edit([&](CDoor& d) { SetDoorArea(d, csUnDoorArea->Value()); });
    ShowSize();
  });
  connect(csUnDoorHeight, &controls::UnitEntry::Change, this, [this] {
    if (!eventsActive_) return;
    Edit([&](CDoor& d) { SetDoorHeight(d, csUnDoorHeight->Value()); });
    ShowSize();
  });
  connect(csUnDoorWidth, &controls::UnitEntry::Change, this, [this] {
    if (!eventsActive_) return;
    Edit([&](CDoor& d) { SetDoorWidth(d, csUnDoorWidth->Value()); });
    ShowSize();
  });
  Bind({{csUnDoorUValue, &CDoor::SolidUValue, &CDoor::SetSolidUValue},
        {csUnGlassArea, &CDoor::GlassArea, &CDoor::SetGlassArea},
        {csUnGlassUValue, &CDoor::GlassUValue, &CDoor::SetGlassUValue},
        {csUnGlassSolarHeat, &CDoor::GlassShadeCo, &CDoor::SetGlassShadeCo}});
  connect(chkAlldayGlass, &QCheckBox::toggled, this,
          [this](bool shaded) { Edit([&](CDoor& d) { d.SetGlassShaded(shaded); }); });
}

void frmDoor::ShowSize() {
  const bool wasActive = std::exchange(eventsActive_, false);
  ShowFollowingValue(*csUnDoorHeight, element_.Height());
  ShowFollowingValue(*csUnDoorWidth, element_.Width());
  ShowFollowingValue(*csUnDoorArea, element_.GrossArea());
  // The glass field refuses more glass than door, and its limits (shown
  // when it gets the focus) say so, whichever size field changed last.
  csUnGlassArea->SetMax(element_.GrossArea());
  eventsActive_ = wasActive;
}

void frmDoor::DisplayValues() {
  ShowSize();
  chkAlldayGlass->setChecked(element_.GlassShaded());
}

std::optional<ElementCheckFailure> frmDoor::KindChecks() {
  if (!GlassFitsDoor(element_))
    return ElementCheckFailure{kind_.modal ? kGlassLargerThanDoorModal : kGlassLargerThanDoor, "csUnGlassArea"};
  if (auto invalid = FirstInvalid({csUnDoorArea, csUnDoorHeight, csUnDoorWidth, csUnDoorUValue, csUnGlassArea,
                                   csUnGlassUValue, csUnGlassSolarHeat}))
    return invalid;
  return FirstStoredOutsideLimits();
}

// The fields take only numbers within their limits, but the door the form
// saves may hold a value none of them shows (given to it other than by
// typing): a U-value that is not a number would be written as an empty
// summary, and the door could not be read again. What the save would write
// is held to the limits the door store reads it back with, and a value
// outside them is refused with the field that shows it.
std::optional<ElementCheckFailure> frmDoor::FirstStoredOutsideLimits() const {
  const struct {
    controls::csUnitNum* field;
    const char* label;
    float value;
    ElementStore::ValueRange limits;
  } stored[] = {{csUnDoorHeight, "lblHeight", element_.Height(), Limits::Height},
                {csUnDoorWidth, "lblWidth", element_.Width(), Limits::Width},
                {csUnDoorArea, "lblDoorArea", element_.GrossArea(), Limits::Area},
                {csUnDoorUValue, "lblDoorUValue", element_.SolidUValue(), Limits::UValue},
                {csUnGlassArea, "lblGlassArea", element_.GlassArea(), Limits::Area},
                {csUnGlassUValue, "lblGlassUValue", element_.GlassUValue(), Limits::UValue},
                {csUnGlassSolarHeat, "lblSolarHeat", element_.GlassShadeCo(), Limits::ShadeCoefficient}};
  for (const auto& [field, label, value, limits] : stored) {
    if (ElementStore::RecordCheck::HoldsSingle(value, limits)) continue;
    const QString caption = findChild<QLabel*>(label)->text().remove('&');
    return ElementCheckFailure{
        kStoredValueOutsideLimits, field->objectName().toStdString(),
        WithNames(Text(kStoredValueOutsideLimits), {caption.toStdString(), field->LimitsText().toStdString()})};
  }
  return std::nullopt;
}

template class frmElement<VTMDoorObj10::CDoor>;

}  // namespace QRD41

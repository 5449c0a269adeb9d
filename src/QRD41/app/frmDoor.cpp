/*
 * Builds the door editor, either embedded in a parent window or as a quick editor with its own
 * buttons. The constructor lays out a door frame and a glass frame, then connects each input to a
 * setter of the door through Edit. Height, width and area depend on one another, so their handlers
 * show all three again after an edit, with eventsActive_ off so that the refreshed numbers do not
 * come back as edits. The base class calls DisplayValues once a door is loaded and hands
 * KindChecks to the save.
 */
#include "QRD41/app/frmDoor.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "QRD41/app/frmElementImpl.h"
#include "QRD41/model/DoorEditor.h"

namespace QRD41 {

const ElementFormKind kDoorForm{"frmDoor", "Doors", "Enter Door Name. Maximum input is 30 chars.", kDoorTexts,
                                ProjectSchema::DoorFileSuffix, false};
// The quick editor differs from the main one in form name, texts and the modal flag; both use the
// same data file suffix.
const ElementFormKind kDoorModalForm{"FrmDoorModal", "Doors", "Enter Door Name. Maximum input is 30 chars.",
                                     kDoorModalTexts, ProjectSchema::DoorFileSuffix, true};

namespace {

QGroupBox* BoldFrame(QWidget* parent, const char* name, const char* caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  QFont bold = frame->font();
  bold.setBold(true);
  frame->setFont(bold);
  return frame;
}

// A labelled field on the next line of a frame; the field keeps the
// regular font of the form.
controls::csUnitNum* AddField(QGroupBox* frame, const char* name, const char* caption, int32_t units,
                              const char* format, double min, double max) {
  auto* grid = static_cast<QGridLayout*>(frame->layout());
  const int line = grid->rowCount();
  QFont regular = frame->font();
  regular.setBold(false);  // only the frame's caption is bold
  auto* label = new QLabel(caption, frame);
  label->setFont(regular);
  grid->addWidget(label, line, 0);
  controls::csUnitNum* field = NewUnitField(frame, name, units, format);
  field->SetFormatStringMetric(format);
  field->setFont(regular);
  field->SetLabelWidth(1500);  // room for "BTU/hr-ft²-F"
  field->SetMin(min);
  field->SetMax(max);
  grid->addWidget(field, line, 1);
  return field;
}

}  // namespace

frmDoor::frmDoor(const ElementFormKind& kind, QWidget* parent) : frmElement(kind, parent) {
  QGroupBox* door = BoldFrame(this, "fraDoorDetail", "Door Details");
  new QGridLayout(door);
  csUnDoorHeight = AddField(door, "csUnDoorHeight", "Height", 19, "#####0.0", 0, 100000.0);
  csUnDoorWidth = AddField(door, "csUnDoorWidth", "Width", 19, "#####0.0", 0, 100000.0);
  csUnDoorArea = AddField(door, "csUnDoorArea", "Door Area", 1, "######0.0", 0, 9000000.0);
  csUnDoorUValue = AddField(door, "csUnDoorUValue", "Door U-Value", 44, "#0.000", 0.01, 5.0);
  QGroupBox* glass = BoldFrame(this, "fraGlassDetail", "Glass Details");
  new QGridLayout(glass);
  csUnGlassArea = AddField(glass, "csUnGlassArea", "Glass Area", 1, "######0.0", 0, 9000000.0);
  csUnGlassUValue = AddField(glass, "csUnGlassUValue", "Glass U-Value", 44, "#0.000", 0.01, 5.0);
  csUnGlassSolarHeat = AddField(glass, "csUnGlassSolarHeat", "Overall Shade Coefficient", 0, "0.000", 0.01, 1.1);
  chkAlldayGlass = new QCheckBox("Glass Shaded All Day", glass);
  chkAlldayGlass->setObjectName("chkAlldayGlass");
  chkAlldayGlass->setToolTip("Select Glass Shaded All Day");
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
  // These four values go straight to their setters, narrowed to float, and no other field has to
  // be shown again after them.
  const std::array<std::pair<controls::csUnitNum*, void (CDoor::*)(float)>, 4> writeThrough{
      {{csUnDoorUValue, &CDoor::SetSolidUValue},
       {csUnGlassArea, &CDoor::SetGlassArea},
       {csUnGlassUValue, &CDoor::SetGlassUValue},
       {csUnGlassSolarHeat, &CDoor::SetGlassShadeCo}}};
  for (auto [field, set] : writeThrough)
    connect(field, &controls::UnitEntry::Change, this,
            [this, field, set] { Edit([&](CDoor& d) { (d.*set)(static_cast<float>(field->Value())); }); });
  // The glass field refuses more glass than door as it is typed.
  connect(csUnGlassArea, &controls::UnitEntry::GotFocus, this, [this] { csUnGlassArea->SetMax(csUnDoorArea->Value()); });
  connect(chkAlldayGlass, &QCheckBox::toggled, this,
          [this](bool shaded) { Edit([&](CDoor& d) { d.SetGlassShaded(shaded); }); });
}

void frmDoor::ShowSize() {
  // The earlier state is put back rather than simply true: when DisplayValues runs inside
  // ShowValues, events are already off and must stay off for the fields still to be filled.
  const bool wasActive = std::exchange(eventsActive_, false);
  csUnDoorHeight->SetValue(element_.Height());
  csUnDoorWidth->SetValue(element_.Width());
  csUnDoorArea->SetValue(element_.GrossArea());
  eventsActive_ = wasActive;
}

void frmDoor::DisplayValues() {
  ShowSize();
  csUnDoorUValue->SetValue(element_.SolidUValue());
  csUnGlassArea->SetValue(element_.GlassArea());
  csUnGlassUValue->SetValue(element_.GlassUValue());
  csUnGlassSolarHeat->SetValue(element_.GlassShadeCo());
  chkAlldayGlass->setChecked(element_.GlassShaded());
}

// Compares glass with door first, because the limit set on the glass field's focus misses a door
// made smaller afterwards. Only then are the single fields validated, in the order listed, and the
// first bad one is reported.
std::optional<ElementCheckFailure> frmDoor::KindChecks() {
  if (!GlassFitsDoor(element_))
    return ElementCheckFailure{kind_.modal ? kGlassLargerThanDoorModal : kGlassLargerThanDoor, "csUnGlassArea"};
  return FirstInvalid({csUnDoorArea, csUnDoorHeight, csUnDoorWidth, csUnDoorUValue, csUnGlassArea, csUnGlassUValue,
                       csUnGlassSolarHeat});
}

template class frmElement<VTMDoorObj10::CDoor>;

}  // namespace QRD41

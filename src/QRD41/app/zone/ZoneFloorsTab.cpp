// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/CSpace.h"
#include "QRD41/app/zone/ZoneFloorsTab.h"
// clang-format on

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "VTMSpaceObj10/SpaceLimits.h"
#include "controls/csUnitNum.h"
#include "units/UnitTable.h"

namespace QRD41 {
namespace {

namespace limits = VTMSpaceObj10::SpaceLimits;

using VTMSpaceObj10::CFloorStruct;
using VTMSpaceObj10::CSpace;

using units::kArea, units::kLength, units::kTemperature, units::kRValue, units::kUValue;
// The upper limit of length and width while the space's own dimensions do not bound them.
constexpr double kNoDimensionLimit = limits::FloorDimension.high;
// In the order of the floor type numbers, which start at 1, so a type's caption is at type - 1.
constexpr const char* kTypeCaptions[4] = {"Floor Above Conditioned Space", "Floor Above Unconditioned Space",
                                          "Slab Floor On Grade", "Slab Floor Below Grade"};

}  // namespace

// Builds the type options, the carpet options and one frame for each floor type. The frames are
// built in ascending type order, and both the page index in ShowType and the bindings at the end
// of BuildTypeFrame depend on that.
ZoneFloorsTab::ZoneFloorsTab(QWidget* parent) : ZoneFieldsTab(parent) {
  setObjectName("fraMainFloors");
  auto* choices = new QVBoxLayout;
  auto* typeBox = new QGroupBox("Floor Type", this);
  typeBox->setObjectName("fraFloorType");
  auto* typeList = new QVBoxLayout(typeBox);
  optFloorType_ = new QButtonGroup(this);
  for (int16_t type = kFloorAboveConditioned; type <= kSlabBelowGrade; ++type) {
    auto* option = new QRadioButton(kTypeCaptions[type - 1], typeBox);
    option->setObjectName(QString("optFloorType(%1)").arg(type));
    SetHelpText(*option, "Select Floor Type");
    // The type number is the button's id, so checkedId and button(type) work with floor types
    // directly.
    optFloorType_->addButton(option, type);
    typeList->addWidget(option);
    OnChoose(*option, [this, type] { ChooseType(type); });
  }
  auto* carpeted = new QWidget(this);
  carpeted->setObjectName("fraCarpeted");
  auto* carpetedLine = new QHBoxLayout(carpeted);
  carpetedLine->setContentsMargins(0, 0, 0, 0);
  auto* carpetedCaption = new QLabel("Carpeted?", carpeted);
  carpetedCaption->setObjectName("lblCarpeted");
  optCarpetedYes_ = new QRadioButton("Yes", carpeted);
  optCarpetedYes_->setObjectName("optCarpeted(0)");
  optCarpetedNo_ = new QRadioButton("No", carpeted);
  optCarpetedNo_->setObjectName("optCarpeted(1)");
  for (QRadioButton* option : {optCarpetedYes_, optCarpetedNo_}) SetHelpText(*option, "Select Carpeted Option");
  carpetedLine->addWidget(carpetedCaption);
  carpetedLine->addWidget(optCarpetedYes_);
  carpetedLine->addWidget(optCarpetedNo_);
  carpetedLine->addStretch();
  // space_ can be used without a test in these store functions: OnChoose and OnEdit return early
  // while there is no space.
  OnChoose(*optCarpetedYes_, [this] { space_->GetFloor().SetCarpeted(true); });
  OnChoose(*optCarpetedNo_, [this] { space_->GetFloor().SetCarpeted(false); });
  choices->addWidget(typeBox);
  choices->addWidget(carpeted);
  choices->addStretch();

  fraFloors_ = new QStackedWidget(this);
  fraFloors_->setObjectName("fraFloors");
  // The stack numbers its pages as they are added, so type 1 becomes page 0 and type 4 page 3.
  for (int16_t type = kFloorAboveConditioned; type <= kSlabBelowGrade; ++type)
    fraFloors_->addWidget(BuildTypeFrame(type, kTypeCaptions[type - 1]));

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(fraFloors_, 1);
  // Needs the frames in place, since it looks them up among the page's children.
  BoldFrameTitles();
  // Starting choices for an empty page. No space is set yet, so checking them stores nothing.
  optFloorType_->button(kFloorAboveConditioned)->setChecked(true);
  optCarpetedNo_->setChecked(true);
}

// The row number is read before anything is added, so the caption and its field share one new row
// below the existing ones.
void ZoneFloorsTab::AddField(QGridLayout& grid, const char* caption, controls::csUnitNum* field) {
  const int row = grid.rowCount();
  auto* label = new QLabel(caption, field->parentWidget());
  label->setObjectName(QString("lbl") + field->objectName());
  grid.addWidget(label, row, 0);
  grid.addWidget(field, row, 1);
}

// Creates the area, length and width fields of one floor type and ties them together: typing an
// area can clear the two dimensions, and typing a dimension shows the area worked out from both.
// The handlers capture the type and look the fields up again through DimensionsOf.
void ZoneFloorsTab::AddDimensions(QWidget& frame, QGridLayout& grid, int16_t type, const char* area,
                                  const char* length, const char* width) {
  Dimensions& d = DimensionsOf(type);
  d.area = NumberField(&frame, area, kArea, "######0.0", limits::SurfaceArea.low, limits::SurfaceArea.high,
                       "Enter floor area");
  d.length = NumberField(&frame, length, kLength, "#####0.0", limits::FloorDimension.low, kNoDimensionLimit,
                         "Enter floor length");
  d.width = NumberField(&frame, width, kLength, "#####0.0", limits::FloorDimension.low, kNoDimensionLimit,
                        "Enter floor width");
  AddField(grid, "Floor Area", d.area);
  AddField(grid, "L", d.length);
  AddField(grid, "W", d.width);
  OnEdit(*d.area, [this, type](double value) {
    // When TypeFloorArea returns false, the length and width stay as shown.
    if (!TypeFloorArea(space_->GetFloor(), type, static_cast<float>(value))) return;
    // Without this the zeros would count as typed dimensions, and their handlers would work out a
    // new area over the one the user is typing.
    const Filling filling(*this);
    DimensionsOf(type).length->SetValue(0);
    DimensionsOf(type).width->SetValue(0);
  });
  auto typed = [this, type](FloorDimension which) {
    const Dimensions& fields = DimensionsOf(type);
    // Both dimensions are passed whichever was typed, so the area follows from the pair now on
    // show; `which` tells the rule the edited one.
    const float area =
        TypeFloorDimension(space_->GetFloor(), type, which, static_cast<float>(fields.length->Value()),
                           static_cast<float>(fields.width->Value()));
    // Keeps the computed area from being taken as a typed one, which could clear the dimensions it
    // came from.
    const Filling filling(*this);
    fields.area->SetValue(area);
  };
  OnEdit(*d.length, [typed](double) { typed(FloorDimension::Length); });
  OnEdit(*d.width, [typed](double) { typed(FloorDimension::Width); });
}

// Creates the frame and fields of one type. Handlers for the dimensions are connected at once by
// AddDimensions; those for the other fields wait for the last type, because some of them join
// fields from several frames.
QWidget* ZoneFloorsTab::BuildTypeFrame(int16_t type, const char* title) {
  auto* frame = new QGroupBox(title);
  frame->setObjectName(QString("fraFloors(%1)").arg(type - 1));
  auto* grid = new QGridLayout(frame);
  auto uValue = [&](const char* name, const char* format) {
    return NumberField(frame, name, kUValue, format, limits::SurfaceUValue.low, limits::SurfaceUValue.high,
                       "Enter U-value");
  };
  auto perimeter = [&](const char* name) {
    return NumberField(frame, name, kLength, "###0.0", limits::ExposedPerimeter.low, limits::ExposedPerimeter.high,
                       "Enter exposed perimeter");
  };
  switch (type) {
    // This type has no fields at all, so ChooseType and Validate must not ask for its dimensions.
    case kFloorAboveConditioned: {
      auto* note = new QLabel("A floor above a conditioned space has no heat gain or loss.", frame);
      note->setObjectName("lblNoFloorInput");
      grid->addWidget(note, 0, 0);
      break;
    }
    case kFloorAboveUnconditioned:
      AddDimensions(*frame, *grid, type, "csUnitNumFloorArea_2", "csUnitNumFloorLength_2", "csUnitNumFloorWidth_2");
      csUnitNumTotalFloorUValue_ = uValue("csUnitNumTotalFloorUValue", "#0.000");
      csUnitNumMaxTemp_ =
          NumberField(frame, "csUnitNumMaxTemp", kTemperature, "##0.0", limits::NeighbourTemperature.low,
                      limits::NeighbourTemperature.high, "Enter maximum temperature of the unconditioned space");
      csUnitNumMinTemp_ =
          NumberField(frame, "csUnitNumMinTemp", kTemperature, "##0.0", limits::NeighbourTemperature.low,
                      limits::NeighbourTemperature.high, "Enter minimum temperature of the unconditioned space");
      AddField(*grid, "Total Floor U-value", csUnitNumTotalFloorUValue_);
      AddField(*grid, "Max Temp. of Unconditioned Space", csUnitNumMaxTemp_);
      AddField(*grid, "Min Temp. of Unconditioned Space", csUnitNumMinTemp_);
      break;
    case kSlabOnGrade:
      AddDimensions(*frame, *grid, type, "csUnFloorFA", "csUnFloorLen", "csUnFloorWidth");
      csUnTotalFloorUValue_3_ = uValue("csUnTotalFloorUValue_3", "#0.000");
      csUnExposedPerimeter_3_ = perimeter("csUnExposedPerimeter_3");
      csUnEdgeInsulationRValue_ =
          NumberField(frame, "csUnEdgeInsulationRValue", kRValue, "##0.00", limits::InsulationRValue.low,
                      limits::InsulationRValue.high, "Enter slab edge insulation R-value");
      AddField(*grid, "Total Floor U-value", csUnTotalFloorUValue_3_);
      AddField(*grid, "Exposed Perimeter", csUnExposedPerimeter_3_);
      AddField(*grid, "Edge Insulation R-value", csUnEdgeInsulationRValue_);
      break;
    case kSlabBelowGrade:
      AddDimensions(*frame, *grid, type, "csUnitNumFloorArea_4", "csUnitNumFloorLength_4", "csUnitNumFloorWidth_4");
      csUnitNumFloorDepth_ = NumberField(frame, "csUnitNumFloorDepth", kLength, "#####0.0", limits::FloorDepth.low,
                                         limits::FloorDepth.high, "Enter floor depth below grade");
      csUnitNumExposedPerimeter_ = perimeter("csUnitNumExposedPerimeter");
      csUnitNumTotalFloorUValue_4_ = uValue("csUnitNumTotalFloorUValue_4", "#0.000");
      csUnitNumBasementWallUValue_ = uValue("csUnitNumBasementWallUValue", "##0.000");
      csUnitNumWallInsulationRValue_ =
          NumberField(frame, "csUnitNumWallInsulationRValue", kRValue, "##0.00", limits::InsulationRValue.low,
                      limits::InsulationRValue.high, "Enter basement wall insulation R-value");
      csUnitNumDepthofWallInsulation_ =
          NumberField(frame, "csUnitNumDepthofWallInsulation", kLength, "#0.0", limits::InsulationDepth.low,
                      limits::InsulationDepth.high, "Enter depth of the wall insulation");
      AddField(*grid, "Floor Depth", csUnitNumFloorDepth_);
      AddField(*grid, "Exposed Perimeter", csUnitNumExposedPerimeter_);
      AddField(*grid, "Total Floor U-value", csUnitNumTotalFloorUValue_4_);
      AddField(*grid, "Basement Wall U-value", csUnitNumBasementWallUValue_);
      AddField(*grid, "Wall Insulation R-value", csUnitNumWallInsulationRValue_);
      AddField(*grid, "Depth of Wall Insulation", csUnitNumDepthofWallInsulation_);
      break;
    default: break;
  }
  // The empty row below the fields and the empty third column take the spare room, which keeps the
  // fields together at the top left.
  grid->setRowStretch(grid->rowCount(), 1);
  grid->setColumnStretch(2, 1);
  // The bindings dereference field pointers of the earlier frames, so the below-grade frame must
  // be the last one built, and built once, or handlers would be connected twice.
  if (type == kSlabBelowGrade) {
    // The fields of every type exist now: bind the shared record fields.
    for (controls::csUnitNum* field : {csUnitNumTotalFloorUValue_, csUnTotalFloorUValue_3_, csUnitNumTotalFloorUValue_4_})
      OnEdit(*field, [this](double v) {
        // The floor record has a single overall U-value that three frames show. Typing 0.05 on one
        // stores 0.05 and puts it in the other two, so a later change of type does not show an old
        // number.
        space_->GetFloor().SetOverallUValue(static_cast<float>(v));
        ShowShared({csUnitNumTotalFloorUValue_, csUnTotalFloorUValue_3_, csUnitNumTotalFloorUValue_4_}, v);
      });
    for (controls::csUnitNum* field : {csUnExposedPerimeter_3_, csUnitNumExposedPerimeter_})
      OnEdit(*field, [this](double v) {
        // The exposed perimeter is shared in the same way by the two slab frames.
        space_->GetFloor().SetExposedPerimeter(static_cast<float>(v));
        ShowShared({csUnExposedPerimeter_3_, csUnitNumExposedPerimeter_}, v);
      });
    OnEdit(*csUnitNumMaxTemp_, [this](double v) {
      space_->GetFloor().SetMaxSpaceTemp(static_cast<float>(v));
      // The highest allowed minimum depends on the maximum. Only the limit moves here; a minimum
      // that now lies above it stays until Validate refuses it.
      csUnitNumMinTemp_->SetMax(limits::NeighbourMinimum(v).high);
    });
    OnEdit(*csUnitNumMinTemp_, [this](double v) { space_->GetFloor().SetMinSpaceTemp(static_cast<float>(v)); });
    OnEdit(*csUnEdgeInsulationRValue_, [this](double v) { space_->GetFloor().SetSlabInsulR(static_cast<float>(v)); });
    OnEdit(*csUnitNumFloorDepth_, [this](double v) { space_->GetFloor().SetDepth(static_cast<float>(v)); });
    OnEdit(*csUnitNumBasementWallUValue_,
           [this](double v) { space_->GetFloor().SetWallUValue(static_cast<float>(v)); });
    OnEdit(*csUnitNumWallInsulationRValue_,
           [this](double v) { space_->GetFloor().SetWallInsulR(static_cast<float>(v)); });
    OnEdit(*csUnitNumDepthofWallInsulation_,
           [this](double v) { space_->GetFloor().SetWallInsulDepth(static_cast<float>(v)); });
  }
  return frame;
}

// Shows one stored value in the fields that share it. The field with the focus is left alone, so
// the text the user is still typing is not rewritten, and Filling keeps the others from storing
// the value again.
void ZoneFloorsTab::ShowShared(std::initializer_list<controls::csUnitNum*> fields, double value) {
  const Filling filling(*this);
  for (controls::csUnitNum* field : fields)
    if (!field->TextBox()->hasFocus()) field->SetValue(value);
}

void ZoneFloorsTab::ShowType(int16_t type) {
  fraFloors_->setCurrentIndex(type - 1);
}

// Changes the type in the record first, then shows the values that go with it. The U-values are
// read back after ChooseFloorType so that the fields show what the record holds after the change.
void ZoneFloorsTab::ChooseType(int16_t type) {
  const float spaceArea = space_->FloorArea();
  ChooseFloorType(space_->GetFloor(), type, spaceArea);
  ShowType(type);
  // Must return before DimensionsOf, since this type has no dimension fields.
  if (type == kFloorAboveConditioned) return;
  const Filling filling(*this);
  const Dimensions& fields = DimensionsOf(type);
  // A newly chosen type starts with the area of the whole space and no dimensions: for a space of
  // 1200 the fields show 1200, 0 and 0.
  fields.area->SetValue(spaceArea);
  fields.length->SetValue(0);
  fields.width->SetValue(0);
  const CFloorStruct& floor = space_->GetFloor();
  for (controls::csUnitNum* field : {csUnitNumTotalFloorUValue_, csUnTotalFloorUValue_3_, csUnitNumTotalFloorUValue_4_})
    field->SetValue(floor.OverallUValue());
  csUnitNumBasementWallUValue_->SetValue(floor.WallUValue());
}

// Sets the upper limits that depend on the space or on another field. With a space entered as 40
// by 30, the floor's length is limited to 40 and its width to 30; with a space entered by its
// area, both go up to kNoDimensionLimit. The limits change with the space, so they are set again
// on display, on showing the page and before checking.
void ZoneFloorsTab::ApplyLimits() {
  const VTMSpaceObj10::CSpaceStruct& general = space_->GetSpace();
  // Dimensions bound the floor's only when the space's area comes from them.
  const bool byDimensions = general.AreaSpec() == VTMSpaceObj10::AIM_DIMENSIONS && general.Length() > 0;
  for (const Dimensions& fields : dimensions_) {
    fields.area->SetMax(limits::FloorWithinSpace(space_->FloorArea()).high);
    fields.length->SetMax(byDimensions ? general.Length() : kNoDimensionLimit);
    fields.width->SetMax(byDimensions ? general.Width() : kNoDimensionLimit);
  }
  // Uses the maximum now in the field, so that field must have its value before this is called.
  csUnitNumMinTemp_->SetMax(limits::NeighbourMinimum(csUnitNumMaxTemp_->Value()).high);
}

// Keeps a pointer to the space, not a copy: later edits go straight into it, so it must outlive
// its use by this page. Everything is filled under Filling, so showing a space neither changes it
// nor marks it as edited.
void ZoneFloorsTab::Display(CSpace& space) {
  space_ = &space;
  const Filling filling(*this);
  const CFloorStruct& floor = space.GetFloor();
  const int16_t type = floor.FloorType();
  // The group returns null for an id it has no button for, which is how an unknown type is
  // noticed.
  if (QAbstractButton* option = optFloorType_->button(type)) {
    option->setChecked(true);
    ShowType(type);
  } else {
    // A type the floor cannot have: none is chosen until the user does.
    optFloorType_->setExclusive(false);
    for (QAbstractButton* other : optFloorType_->buttons()) other->setChecked(false);
    optFloorType_->setExclusive(true);
    ShowType(kFloorAboveConditioned);
  }
  // The record holds one set of dimensions, and the frames of all the types with such fields show
  // it, not just the visible one.
  for (const Dimensions& fields : dimensions_) {
    fields.area->SetValue(floor.Area());
    fields.length->SetValue(floor.Length());
    fields.width->SetValue(floor.Width());
  }
  for (controls::csUnitNum* field : {csUnitNumTotalFloorUValue_, csUnTotalFloorUValue_3_, csUnitNumTotalFloorUValue_4_})
    field->SetValue(floor.OverallUValue());
  csUnitNumMaxTemp_->SetValue(floor.MaxSpaceTemp());
  csUnitNumMinTemp_->SetValue(floor.MinSpaceTemp());
  csUnExposedPerimeter_3_->SetValue(floor.ExposedPerimeter());
  csUnitNumExposedPerimeter_->SetValue(floor.ExposedPerimeter());
  csUnEdgeInsulationRValue_->SetValue(floor.SlabInsulR());
  csUnitNumFloorDepth_->SetValue(floor.Depth());
  csUnitNumBasementWallUValue_->SetValue(floor.WallUValue());
  csUnitNumWallInsulationRValue_->SetValue(floor.WallInsulR());
  csUnitNumDepthofWallInsulation_->SetValue(floor.WallInsulDepth());
  (floor.Carpeted() ? optCarpetedYes_ : optCarpetedNo_)->setChecked(true);
  // Comes last because the limit of the minimum temperature is taken from the maximum temperature
  // field filled above.
  ApplyLimits();
}

// The space's area or dimensions may have changed since Display, so the limits are taken afresh
// whenever the page appears.
void ZoneFloorsTab::showEvent(QShowEvent* event) {
  ZoneFieldsTab::showEvent(event);
  if (space_) ApplyLimits();
}

// Checks the fields of the chosen type alone, since a value on a hidden frame could not be found
// by the user. The lists follow the order on the page, except for small differences in the last
// fields, and the first failing field is the one reported.
bool ZoneFloorsTab::Validate() {
  if (space_) ApplyLimits();
  switch (optFloorType_->checkedId()) {
    case kFloorAboveUnconditioned: {
      const Dimensions& d = DimensionsOf(kFloorAboveUnconditioned);
      return CheckFields({d.area, d.length, d.width, csUnitNumTotalFloorUValue_, csUnitNumMaxTemp_, csUnitNumMinTemp_});
    }
    case kSlabOnGrade: {
      const Dimensions& d = DimensionsOf(kSlabOnGrade);
      return CheckFields(
          {d.area, d.length, d.width, csUnTotalFloorUValue_3_, csUnExposedPerimeter_3_, csUnEdgeInsulationRValue_});
    }
    case kSlabBelowGrade: {
      const Dimensions& d = DimensionsOf(kSlabBelowGrade);
      return CheckFields({d.area, d.length, d.width, csUnitNumFloorDepth_, csUnitNumExposedPerimeter_,
                          csUnitNumTotalFloorUValue_4_, csUnitNumBasementWallUValue_, csUnitNumWallInsulationRValue_,
                          csUnitNumDepthofWallInsulation_});
    }
    // Reached for a floor above a conditioned space and when no type is chosen; neither has fields
    // to check.
    default: return true;
  }
}

}  // namespace QRD41

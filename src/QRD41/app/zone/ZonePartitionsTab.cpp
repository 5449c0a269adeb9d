// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "VTMSpaceObj10/CSpace.h"
#include "QRD41/app/zone/ZonePartitionsTab.h"
#include "QRD41/app/shell/Widgets.h"
// clang-format on

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "VTMSpaceObj10/SpaceLimits.h"
#include "controls/csUnitNum.h"
#include "units/UnitTable.h"

namespace QRD41 {
namespace {

namespace limits = VTMSpaceObj10::SpaceLimits;

using units::kArea, units::kTemperature, units::kUValue;
// The codes a record keeps for its type. Display checks the ceiling button for 1 alone, so a
// record holding another value, such as 0, is shown as a wall.
constexpr int16_t kCeilingPartition = 1, kWallPartition = 2;
// Row 0 holds the partition headings and row 1 the type buttons. The captions and the fields are
// placed in separate loops that both count from here, which keeps them level.
constexpr int kFirstFieldRow = 2;

}  // namespace

// The grid has to be the page's layout before BuildPartition runs, because that method fetches it
// through layout(). No space is attached yet: the handlers connected here reach a record only
// after Display has set one.
ZonePartitionsTab::ZonePartitionsTab(QWidget* parent) : ZoneFieldsTab(parent) {
  setObjectName("fraPartition");
  auto* grid = new QGridLayout(this);
  const char* captions[] = {"Area", "U-Value", "Max Temp. of Unconditioned Space",
                            "Min Temp. of Unconditioned Space"};
  // The order of the captions must match the field list at the end of BuildPartition's grid code:
  // area, U-value, maximum, minimum.
  for (int row = 0; row < 4; ++row)
    grid->addWidget(NewCaption(this, QString("lblPartitionField(%1)").arg(row), captions[row]), kFirstFieldRow + row, 0);
  BuildPartition(1);
  BuildPartition(2);
  // The fields end at row 5 and column 2, so the empty row 6 and column 3 take the spare room and
  // the controls stay together at the top left.
  grid->setRowStretch(kFirstFieldRow + 4, 1);
  grid->setColumnStretch(3, 1);
}

// Takes the partition's number, 1 or 2, while partitions_ counts from 0. Display must have set
// space_ first.
VTMSpaceObj10::CPartitionStruct& ZonePartitionsTab::Record(int16_t number) const {
  return *space_->GetPartition(number);
}

// Creates one partition's controls, then connects them. The handlers keep the number, not the
// record, and look the record up on each edit, so they follow whichever space Display set last.
void ZonePartitionsTab::BuildPartition(int16_t number) {
  auto* grid = static_cast<QGridLayout*>(layout());
  Partition& p = partitions_[static_cast<size_t>(number - 1)];
  const QString n = QString::number(number);
  // Each pair of options in a container of its own: the two are chosen apart.
  auto* types = new QWidget(this);
  types->setObjectName(number == 1 ? "fraPartition1Type" : "Frame3");
  auto* typeLine = new QHBoxLayout(types);
  typeLine->setContentsMargins(0, 0, 0, 0);
  p.ceiling = new QRadioButton("Ceiling Partition", types);
  p.ceiling->setObjectName(QString("optPartition%1Type(1)").arg(n));
  p.wall = new QRadioButton("Wall Partition", types);
  p.wall->setObjectName(QString("optPartition%1Type(2)").arg(n));
  SetHelpText(*p.ceiling, "Select Ceiling Partition");
  SetHelpText(*p.wall, "Select Wall Partition");
  typeLine->addWidget(p.ceiling);
  typeLine->addWidget(p.wall);
  // Done before the handlers are connected below, so this default is not stored as a choice while
  // there is no space to store it in.
  p.ceiling->setChecked(true);

  p.area = NumberField(this, ("csUnPartitionArea" + n).toUtf8().constData(), kArea, "######0.0",
                       limits::SurfaceArea.low, limits::SurfaceArea.high, "Enter partition area");
  p.uValue = NumberField(this, ("csUnPartitionUvalue" + n).toUtf8().constData(), kUValue, "#0.000",
                         limits::SurfaceUValue.low, limits::SurfaceUValue.high, "Enter partition U-value");
  p.maxTemp = NumberField(this, ("csUnPartitionMaxTemp" + n).toUtf8().constData(), kTemperature, "##0.0",
                          limits::NeighbourTemperature.low, limits::NeighbourTemperature.high,
                          "Enter maximum temperature of the unconditioned space");
  p.minTemp = NumberField(this, ("csUnPartitionMinTemp" + n).toUtf8().constData(), kTemperature, "##0.0",
                          limits::NeighbourTemperature.low, limits::NeighbourTemperature.high,
                          "Enter minimum temperature of the unconditioned space");
  // Column 0 belongs to the captions, so partition 1 goes in column 1 and partition 2 in column 2.
  const int column = number;
  grid->addWidget(NewCaption(this, "lblPartition" + n, "Partition " + n), 0, column);
  grid->addWidget(types, 1, column);
  int row = kFirstFieldRow;
  for (controls::csUnitNum* field : {p.area, p.uValue, p.maxTemp, p.minTemp}) grid->addWidget(field, row++, column);

  OnChoose(*p.ceiling, [this, number] { Record(number).SetPartitionType(kCeilingPartition); });
  OnChoose(*p.wall, [this, number] { Record(number).SetPartitionType(kWallPartition); });
  OnEdit(*p.area, [this, number](double v) { Record(number).SetArea(static_cast<float>(v)); });
  OnEdit(*p.uValue, [this, number](double v) { Record(number).SetUValue(static_cast<float>(v)); });
  // The highest minimum allowed depends on the maximum, so each edit of the maximum moves that
  // limit as well. Capturing p by reference is sound because it refers to an element of the member
  // array, which lives as long as the page.
  OnEdit(*p.maxTemp, [this, number, &p](double v) {
    p.minTemp->SetMax(limits::NeighbourMinimum(v).high);
    Record(number).SetMaxSpaceTemp(static_cast<float>(v));
  });
  OnEdit(*p.minTemp, [this, number](double v) { Record(number).SetMinSpaceTemp(static_cast<float>(v)); });
}

// The space is set first because Record reads it. The filling guard then covers both partitions,
// so values put in here do not count as the user's edits.
void ZonePartitionsTab::Display(VTMSpaceObj10::CSpace& space) {
  space_ = &space;
  const Filling filling(*this);
  for (int16_t number = 1; number <= 2; ++number) {
    const Partition& p = partitions_[static_cast<size_t>(number - 1)];
    const VTMSpaceObj10::CPartitionStruct& record = Record(number);
    (record.PartitionType() == kCeilingPartition ? p.ceiling : p.wall)->setChecked(true);
    p.area->SetValue(record.Area());
    p.uValue->SetValue(record.UValue());
    p.maxTemp->SetValue(record.MaxSpaceTemp());
    // The limit is set before the value, so the minimum meets the limit belonging to this space's
    // maximum and not the one left by the space shown before.
    p.minTemp->SetMax(limits::NeighbourMinimum(p.maxTemp->Value()).high);
    p.minTemp->SetValue(record.MinSpaceTemp());
  }
}

// Stops at the first partition with a refused field, so partition 2 is checked only once partition
// 1 passes.
bool ZonePartitionsTab::Validate() {
  for (const Partition& p : partitions_)
    if (!CheckFields({p.area, p.uValue, p.maxTemp, p.minTemp})) return false;
  return true;
}

}  // namespace QRD41

/*
 * Builds a label's text from a unit code, an optional caption and the converter's unit system;
 * every setter stores its value and rebuilds the text.
 */
#include "controls/csUnitLabel.h"

namespace controls {

csUnitLabel::csUnitLabel(QWidget* parent) : QLabel(parent) {}

void csUnitLabel::SetUnits(int32_t code) {
  units_ = code;
  Refresh();
}

void csUnitLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  Refresh();
}

void csUnitLabel::SetUnitCnv(units::UnitConverter* converter) {
  converter_ = converter;
  Refresh();
}

void csUnitLabel::Refresh() {
  // The converter supplies only the flag, so a null one means English units.
  const int32_t system = converter_ ? converter_->MetricFlag() : units::kEnglish;
  const QString unit = QString::fromStdString(units::UnitConverter().UnitLabel(units_, system));
  if (caption_.isEmpty()) {
    setText(unit);
  } else {
    setText(unit.isEmpty() ? caption_ : caption_ + " (" + unit + ")");
  }
}

}  // namespace controls

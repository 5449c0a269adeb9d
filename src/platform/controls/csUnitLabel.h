#pragma once
// A label that names a unit in the current unit system ("ft²" or "m²"),
// with an optional caption in front ("Floor area (ft²)").

#include <QLabel>

#include "units/UnitConverter.h"

namespace controls {

class csUnitLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(int units READ Units WRITE SetUnits)
  Q_PROPERTY(QString caption READ Caption WRITE SetCaption)

 public:
  explicit csUnitLabel(QWidget* parent = nullptr);

  int32_t Units() const { return units_; }
  void SetUnits(int32_t code);
  // Text shown before the unit, which then stands in parentheses.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  void SetUnitCnv(units::UnitConverter* converter);
  units::UnitConverter* UnitCnv() const { return converter_; }
  void Refresh();

 private:
  units::UnitConverter* converter_ = nullptr;
  int32_t units_ = 0;
  QString caption_;
};

}  // namespace controls

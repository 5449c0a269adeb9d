#pragma once
// The hour selector: an hour of the day, 0 to 23, shown as "7:00".

#include "controls/WholeNumberSpin.h"

namespace controls {

class HourSel : public WholeNumberSpin {
  Q_OBJECT

 public:
  explicit HourSel(QWidget* parent = nullptr);

  int Hour() const { return value(); }
  void SetHour(int hour) { setValue(hour); }

 protected:
  QString textFromValue(int hour) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State ValidateNumber(QString& text, int& pos) const override;
};

}  // namespace controls

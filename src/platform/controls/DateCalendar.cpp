/*
 * Pairs a month list with a day box whose range follows the chosen month. A change in either box
 * passes through its handler, which resets the day range and then raises Change; SetDate bypasses
 * both handlers, so that it can show a stored date the handlers would correct.
 */
#include "controls/DateCalendar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <algorithm>

#include "controls/WholeNumberSpin.h"

namespace controls {

int DateCalendar::DaysInMonth(int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The clamp also covers an index of -1 (no month chosen), which gives 31.
  return kDays[std::clamp(month, 0, 11)];
}

DateCalendar::DateCalendar(QWidget* parent) : QWidget(parent) {
  cboMonth_ = new QComboBox(this);
  cboMonth_->setObjectName("cboMonth");
  const QLocale english(QLocale::English);
  for (int m = 1; m <= 12; ++m) cboMonth_->addItem(english.monthName(m));
  spnDay_ = new WholeNumberSpin("days", this);
  spnDay_->setObjectName("spnDay");
  spnDay_->setRange(1, 31);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cboMonth_);
  layout->addWidget(spnDay_);
  setFocusProxy(cboMonth_);
  connect(cboMonth_, &QComboBox::currentIndexChanged, this, [this](int month) {
    spnDay_->setRange(1, DaysInMonth(month));  // clamps the day into the new month
    // If the new range altered the day, the day's handler has already raised Change once: 31
    // January to February sets day 28 and signals twice.
    emit Change();
  });
  connect(spnDay_, &QSpinBox::valueChanged, this, [this] {
    // A day chosen: the box takes the days of its month again.
    if (cboMonth_->currentIndex() >= 0) spnDay_->setRange(1, DaysInMonth(cboMonth_->currentIndex()));
    emit Change();
  });
}

int DateCalendar::Month() const { return cboMonth_->currentIndex(); }
void DateCalendar::SetMonth(int month) { cboMonth_->setCurrentIndex(std::clamp(month, 0, 11)); }
int DateCalendar::Day() const { return style_ == kMonthOnly ? 1 : spnDay_->value(); }
void DateCalendar::SetDay(int day) { spnDay_->setValue(day); }

void DateCalendar::SetDate(int month, int day) {
  // Unblocked, the month's handler would narrow the day range and both boxes would raise Change.
  const QSignalBlocker quietMonth(cboMonth_), quietDay(spnDay_);
  const bool inYear = month >= 0 && month <= 11;
  cboMonth_->setCurrentIndex(inYear ? month : -1);
  cboMonth_->setPlaceholderText(inYear ? QString() : QString::number(month + 1));
  const int days = inYear ? DaysInMonth(month) : 31;
  // The range stretches to hold the stored day: 30 February gives 1 to 30, day 0 in February gives
  // 0 to 28. It must be set before the value, which the old range could clamp.
  spnDay_->setRange(std::min(1, day), std::max(days, day));
  spnDay_->setValue(day);
}

void DateCalendar::SetStyle(int style) {
  style_ = style;
  spnDay_->setVisible(style != kMonthOnly);
}

}  // namespace controls

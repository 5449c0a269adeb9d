#pragma once
// The date selector of the report option dialogs: a month of the design
// year (index 0 January to 11 December) and, in the default style, a day of
// that month. The design year has no 29 February.

#include <QWidget>

class QComboBox;
class QSpinBox;

namespace controls {

class DateCalendar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int style READ Style WRITE SetStyle)

 public:
  enum : int { kMonthAndDay = 0, kMonthOnly = 1 };

  explicit DateCalendar(QWidget* parent = nullptr);

  int Month() const;  // 0 to 11
  void SetMonth(int month);
  int Day() const;  // 1 to the month's length
  void SetDay(int day);
  // Shows month `month` (0 to 11) and day `day` as they stand, also a
  // stored day that is none of the design year (month 13, day 0, 30
  // February), so that the user sees it and corrects it: a month outside
  // the year shows its number with no month chosen (Month() gives -1), and
  // the day box takes in the day shown until the user chooses another
  // month or day. Raises no Change.
  void SetDate(int month, int day);
  int Style() const { return style_; }
  void SetStyle(int style);

  static int DaysInMonth(int month);

 Q_SIGNALS:
  void Change();

 private:
  QComboBox* cboMonth_;
  QSpinBox* spnDay_;
  int style_ = kMonthAndDay;
};

}  // namespace controls

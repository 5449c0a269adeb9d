/*
 * Turns the whole-number spin box into a clock-hour box by replacing how a value is written, read
 * back and checked; one pattern serves both reading and checking, so the two agree on what an hour
 * looks like.
 */
#include "controls/HourSel.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace controls {
namespace {
// Takes "7", "7:", "7:0" and "7:00" as hour 7, but not "7:30".
const QRegularExpression kHour(R"(^\s*(\d{1,2})(:(0{0,2}))?\s*$)");
}

HourSel::HourSel(QWidget* parent) : WholeNumberSpin("hours", parent) {
  setRange(0, 23);
  setWrapping(true);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lineEdit()->setText(textFromValue(value()));  // the base showed it before this class could
}

QString HourSel::textFromValue(int hour) const { return QString::number(hour) + ":00"; }

int HourSel::valueFromText(const QString& text) const {
  const auto match = kHour.match(text);
  return match.hasMatch() ? match.captured(1).toInt() : value();
}

QValidator::State HourSel::ValidateNumber(QString& text, int&) const {
  if (text.trimmed().isEmpty()) return QValidator::Intermediate;
  const auto match = kHour.match(text);
  if (!match.hasMatch()) return QValidator::Invalid;
  // The pattern lets two digits up to 99 through, so 24 and above are refused here.
  return match.captured(1).toInt() <= 23 ? QValidator::Acceptable : QValidator::Invalid;
}

}  // namespace controls

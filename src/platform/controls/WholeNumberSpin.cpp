#include "controls/WholeNumberSpin.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include "controls/UnitFieldMessages.h"

namespace controls {
namespace {
// A decimal comma or point: no whole number, though dropped like a letter
// it would make one of "1,5" or "1.5" (15).
bool HasSeparator(const QString& text) { return text.contains(',') || text.contains('.'); }

// Digits with commas or points, as a fraction is typed on its way to being
// refused (a clock time's ":" among them).
bool TypedFraction(const QString& text) {
  static const QRegularExpression kFraction(R"(^\s*[\d:]*([.,][\d:]*)+\s*$)");
  return kFraction.match(text).hasMatch();
}
}  // namespace

WholeNumberSpin::WholeNumberSpin(const QString& what, QWidget* parent) : QSpinBox(parent), what_(what) {
  setKeyboardTracking(false);
}

QValidator::State WholeNumberSpin::validate(QString& text, int& pos) const {
  if (!HasSeparator(text)) return ValidateNumber(text, pos);
  return TypedFraction(text) ? QValidator::Intermediate : QValidator::Invalid;
}

// The base would drop a separator as the locale's group separator: "1,5" 15.
void WholeNumberSpin::fixup(QString& text) const {
  if (!HasSeparator(text)) QSpinBox::fixup(text);
}

// Before the base puts the value back, which leaves nothing to refuse.
void WholeNumberSpin::RefuseFraction() {
  if (!HasSeparator(lineEdit()->text())) return;
  const QString message = WholeNumberMessage(what_, WholeNumberLimits(minimum(), maximum()));
  if (UnitFieldMessages* messages = CurrentUnitFieldMessages()) messages->Refused(*this, message);
  Q_EMIT Refused(message);
}

void WholeNumberSpin::focusOutEvent(QFocusEvent* event) {
  const bool refused = HasSeparator(lineEdit()->text());
  RefuseFraction();
  QSpinBox::focusOutEvent(event);
  if (!refused) return;
  // Back into the box once the focus has gone where the user sent it, as a
  // unit field does, so that the entry is corrected where it was refused; a
  // box hidden meanwhile (its dialog closed) is left alone.
  QTimer::singleShot(0, this, [box = QPointer<WholeNumberSpin>(this)] {
    if (!box || !box->isVisible()) return;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
  });
}

void WholeNumberSpin::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) RefuseFraction();
  QSpinBox::keyPressEvent(event);
}

}  // namespace controls

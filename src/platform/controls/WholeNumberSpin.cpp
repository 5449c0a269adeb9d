#include "controls/WholeNumberSpin.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "controls/UnitFieldMessages.h"

namespace controls {
namespace {
// A decimal comma or point: no whole number, though dropped like a letter
// it would make one of "1,5" or "1.5" (15).
bool HasSeparator(const QString& text) { return text.contains(',') || text.contains('.'); }
}  // namespace

WholeNumberSpin::WholeNumberSpin(QWidget* parent) : QSpinBox(parent) { setKeyboardTracking(false); }

QValidator::State WholeNumberSpin::validate(QString& text, int& pos) const {
  if (!HasSeparator(text)) return ValidateNumber(text, pos);
  QString number = QString(text).remove(',').remove('.');
  int numberPos = pos;
  return ValidateNumber(number, numberPos) == QValidator::Invalid ? QValidator::Invalid : QValidator::Intermediate;
}

// The base would drop a separator as the locale's group separator: "1,5" 15.
void WholeNumberSpin::fixup(QString& text) const {
  if (!HasSeparator(text)) QSpinBox::fixup(text);
}

// Before the base puts the value back, which leaves nothing to refuse.
void WholeNumberSpin::RefuseComma() {
  const QString text = lineEdit()->text();
  if (!HasSeparator(text)) return;
  if (UnitFieldMessages* messages = CurrentUnitFieldMessages()) messages->Refused(*this, NotANumberMessage(text));
}

void WholeNumberSpin::focusOutEvent(QFocusEvent* event) {
  RefuseComma();
  QSpinBox::focusOutEvent(event);
}

void WholeNumberSpin::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) RefuseComma();
  QSpinBox::keyPressEvent(event);
}

}  // namespace controls

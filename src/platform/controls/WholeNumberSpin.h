#pragma once
// A spin box for a whole number, as the report option dialogs use it for
// hours and days and the report viewer for its page. A comma or a point
// typed in it stays in the box and is never taken: dropped like a letter,
// "1,5" or "1.5" would become 15. Leaving the box, or Enter, refuses it
// through the unit field messages, saying that the box takes whole numbers
// of what it counts within its range, and the box shows its value again.
// The value follows the text only when the box is left or Enter pressed, so
// that it is still the earlier one then.

#include <QSpinBox>

namespace controls {

class WholeNumberSpin : public QSpinBox {
  Q_OBJECT

 public:
  // `what` names what the box counts in its refusal: "hours", "days".
  explicit WholeNumberSpin(const QString& what, QWidget* parent = nullptr);

 Q_SIGNALS:
  // Raised with the refusal's text, also when no unit field messages are installed.
  void Refused(const QString& message);

 protected:
  QValidator::State validate(QString& text, int& pos) const final;
  void fixup(QString& text) const override;
  // What the box takes of a text without commas or points.
  virtual QValidator::State ValidateNumber(QString& text, int& pos) const { return QSpinBox::validate(text, pos); }
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RefuseFraction();

  QString what_;
};

}  // namespace controls

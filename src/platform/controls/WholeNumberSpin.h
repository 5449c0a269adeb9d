#pragma once
// A spin box for a whole number, as the report option dialogs use it for
// hours and days. A comma or a point typed in it stays in the box and is
// never taken: dropped like a letter, "1,5" would become 15. Leaving the
// box, or Enter, refuses it through the unit field messages (a comma named
// as such), and the box shows its value again. The value follows the text only when the
// box is left or Enter pressed, so that it is still the earlier one then.

#include <QSpinBox>

namespace controls {

class WholeNumberSpin : public QSpinBox {
  Q_OBJECT

 public:
  explicit WholeNumberSpin(QWidget* parent = nullptr);

 protected:
  QValidator::State validate(QString& text, int& pos) const final;
  void fixup(QString& text) const override;
  // What the box takes of a text without commas.
  virtual QValidator::State ValidateNumber(QString& text, int& pos) const { return QSpinBox::validate(text, pos); }
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RefuseComma();
};

}  // namespace controls

/*
 * Wraps a line edit so that it yields whole numbers within optional bounds. A text change raises
 * typed_ and emits Change; on leaving the box, CheckText either restores kept_ or lets SetValue
 * clamp the number and store it as the new kept_. Value and CheckText both go through ReadNumber,
 * so they agree on what counts as a number.
 */
#include "VTMSpread10/ctlNumericTextBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "VTMSpread10/SpreadMessages.h"
#include "controls/UnitFieldMessages.h"
#include "vb/Convert.h"

namespace VTMSpread10 {

ctlNumericTextBox::ctlNumericTextBox(QWidget* parent) : QWidget(parent) {
  box_ = new QLineEdit("0", this);
  box_->setObjectName("txtNumericBox");
  box_->installEventFilter(this);
  setFocusProxy(box_);
  SetMaxLength(9);
  connect(box_, &QLineEdit::textChanged, this, [this] {
    typed_ = true;
    emit Change();
  });
  setMinimumHeight(22);
}

// "1 200" reads as 1200, "2.5" as 2 and "3.5" as 4, while "2,5" and "1e3" give nothing.
std::optional<int32_t> ctlNumericTextBox::ReadNumber(const QString& text) {
  const QString number = QString(text).remove(' ');
  if (number.isEmpty()) return 0;
  // The whole text is the number: cut to its leading digits, "2,5" would
  // read as 2.
  static const QRegularExpression kNumber(R"(^[+-]?(\d+\.?\d*|\.\d+)$)");
  if (!kNumber.match(number).hasMatch()) return std::nullopt;
  const double value = number.toDouble();
  // A number past 32 bits stands at the nearest 32-bit one, never wrapped.
  const double limit = static_cast<double>(std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(std::clamp(vb::RoundHalfEven(value), -limit - 1.0, limit));
}

int32_t ctlNumericTextBox::Value() const { return ReadNumber(box_->text()).value_or(kept_); }

bool ctlNumericTextBox::CheckText() {
  if (ReadNumber(box_->text())) return true;
  const QString why = controls::NotANumberMessage(QString(box_->text()).remove(' '));
  if (messages_) messages_->Info(caption_.isEmpty() ? why : caption_ + ": " + why);
  // setText raises typed_ through textChanged, so the flag has to be lowered after it, not before.
  box_->setText(QString::number(kept_));
  typed_ = false;
  return false;
}

void ctlNumericTextBox::SetValue(int32_t value) {
  const auto tell = [this](const QString& text) {
    if (typed_ && messages_) messages_->Info(text);
  };
  if (minValue_ != 0 && value < minValue_) {
    tell("Value cannot be less than " + QString::number(minValue_));
    value = minValue_;
  }
  if (maxValue_ != 0 && value > maxValue_) {
    tell("Value cannot be greater than " + QString::number(maxValue_));
    value = maxValue_;
  }
  const int length = MaxLength();
  if (length == 0 || length >= 4) box_->setText(QString::number(value));
  kept_ = value;
  typed_ = false;
}

int32_t ctlNumericTextBox::MaxLength() const { return box_->maxLength(); }
void ctlNumericTextBox::SetMaxLength(int32_t length) { box_->setMaxLength(std::min(length, 9)); }

bool ctlNumericTextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // This stops ASCII letters alone; pasted text, commas and other letters get in and are left to
    // CheckText.
    if (text.size() == 1 && text[0].isLetter() && text[0].unicode() < 128) {
      emit Change();  // the letter never reaches the text
      return true;
    }
  }
  // CheckText comes first because Value() would quietly return kept_ for a text that is not a
  // number. SetValue then also tidies the text, so "007" becomes "7".
  if (watched == box_ && event->type() == QEvent::FocusOut && CheckText()) SetValue(Value());
  return QWidget::eventFilter(watched, event);
}

void ctlNumericTextBox::resizeEvent(QResizeEvent*) { box_->setGeometry(rect()); }

void ctlNumericTextBox::ReadProperties(const QVariantMap& bag) {
  if (bag.contains("Value")) box_->setText(bag.value("Value").toString());
  if (bag.contains("MaxLength")) box_->setMaxLength(bag.value("MaxLength").toInt());
  minValue_ = bag.value("MinValue", minValue_).toInt();
  maxValue_ = bag.value("MaxValue", maxValue_).toInt();
  typed_ = false;
}

// Stores just what differs from a new box (length 9, text "0", bounds 0), so these constants must
// follow the constructor and the field defaults. ReadProperties leaves a setting alone when its
// entry is absent.
QVariantMap ctlNumericTextBox::WriteProperties() const {
  QVariantMap bag;
  if (MaxLength() != 9) bag.insert("MaxLength", MaxLength());
  if (box_->text() != "0") bag.insert("Value", box_->text());
  if (minValue_ != 0) bag.insert("MinValue", minValue_);
  if (maxValue_ != 0) bag.insert("MaxValue", maxValue_);
  return bag;
}

}  // namespace VTMSpread10

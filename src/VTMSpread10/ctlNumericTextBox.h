#pragma once
// A box for a whole number with an optional lower and upper bound, as the
// control's settings dialog uses it for widths, heights and positions.
// Letters cannot be typed; the number is read and checked against its
// bounds when the box loses the focus, and a typed number out of range is
// replaced by the bound with a message. A text that is not a number (a
// decimal comma among them) is refused with a message naming the setting,
// and the box shows its earlier value again. A number set by code is
// clamped silently. A bound of 0 means none.

#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLineEdit;

namespace VTMSpread10 {

class SpreadMessages;

class ctlNumericTextBox : public QWidget {
  Q_OBJECT

 public:
  explicit ctlNumericTextBox(QWidget* parent = nullptr);

  // The number in the box (blanks ignored, rounded half to even); while the
  // text is not a number, the value the box had before.
  int32_t Value() const;
  void SetValue(int32_t value);
  int32_t MaxLength() const;
  // At most 9 digits are typed, so a typed number stays within 32 bits.
  void SetMaxLength(int32_t length);
  int32_t MinValue() const { return minValue_; }
  void SetMinValue(int32_t value) { minValue_ = value; }
  int32_t MaxValue() const { return maxValue_; }
  void SetMaxValue(int32_t value) { maxValue_ = value; }
  QLineEdit* TextBox() const { return box_; }
  void SetMessages(SpreadMessages* messages) { messages_ = messages; }
  // The setting's name, as a refusal names it.
  void SetCaption(const QString& caption) { caption_ = caption; }
  // Refuses a text that is not a number as leaving the box does: tells
  // why and shows the earlier value again; false then.
  bool CheckText();

  // Persisted as "MaxLength", "Value", "MinValue", "MaxValue"; reading
  // stores the length and the bounds as they stand.
  void ReadProperties(const QVariantMap& bag);
  QVariantMap WriteProperties() const;

  // The number a text is, as the box reads it (an empty text is 0);
  // nothing for a text that is not a number.
  static std::optional<int32_t> ReadNumber(const QString& text);

 signals:
  void Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* box_;
  int32_t minValue_ = 0;
  int32_t maxValue_ = 0;
  int32_t kept_ = 0;    // the value last set, shown again after a refusal
  bool typed_ = false;  // the text changed since the last Value set
  QString caption_;
  SpreadMessages* messages_ = nullptr;
};

}  // namespace VTMSpread10

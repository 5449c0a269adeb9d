#pragma once
// A box for a whole number with an optional lower and upper bound, as the
// control's settings dialog uses it for widths, heights and positions.
// Letters cannot be typed; the number is read and checked against its
// bounds when the box loses the focus, and a typed number out of range is
// replaced by the bound with a message. A number set by code is clamped
// silently. A bound of 0 means none.

#include <QVariantMap>
#include <QWidget>
#include <cstdint>

class QLineEdit;

namespace VTMSpread10 {

class SpreadMessages;

class ctlNumericTextBox : public QWidget {
  Q_OBJECT

 public:
  explicit ctlNumericTextBox(QWidget* parent = nullptr);

  // The number at the start of the text (blanks ignored, rounded half to even).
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

  // Persisted as "MaxLength", "Value", "MinValue", "MaxValue"; reading
  // stores the length and the bounds as they stand.
  void ReadProperties(const QVariantMap& bag);
  QVariantMap WriteProperties() const;

  // The number a text starts with, as the box reads it.
  static int32_t LeadingNumber(const QString& text);

 signals:
  void Change();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* box_;
  int32_t minValue_ = 0;
  int32_t maxValue_ = 0;
  bool typed_ = false;  // the text changed since the last Value set
  SpreadMessages* messages_ = nullptr;
};

}  // namespace VTMSpread10

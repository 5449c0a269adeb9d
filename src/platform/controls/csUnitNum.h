#pragma once
// The unit-aware number field: a value with its unit label beside it.
// Design properties are persisted under the keys "units", "formatstring",
// "formatstringmetric", "max", "min", "value", "enabled", "labelwidth",
// "labelspace" and "textwidth" (widths in twips).

#include <QVariantMap>

#include "controls/UnitEntry.h"

class QLabel;

namespace controls {

class csUnitNum : public UnitEntry {
  Q_OBJECT
  Q_PROPERTY(int units READ Units WRITE SetUnits)
  Q_PROPERTY(QString formatstring READ FormatString WRITE SetFormatString)
  Q_PROPERTY(QString formatstringmetric READ FormatStringMetric WRITE SetFormatStringMetric)
  Q_PROPERTY(double max READ Max WRITE SetMax)
  Q_PROPERTY(double min READ Min WRITE SetMin)
  Q_PROPERTY(double value READ Value WRITE SetValue)
  Q_PROPERTY(int labelwidth READ LabelWidth WRITE SetLabelWidth)
  Q_PROPERTY(int labelspace READ LabelSpace WRITE SetLabelSpace)
  Q_PROPERTY(int textwidth READ TextWidth WRITE SetTextWidth)

 public:
  explicit csUnitNum(QWidget* parent = nullptr);

  // The unit code; 0 for a plain number.
  int32_t Units() const { return units_; }
  void SetUnits(int32_t code);
  QString FormatString() const { return formatString_; }
  void SetFormatString(const QString& pattern);
  QString FormatStringMetric() const { return formatStringMetric_; }
  void SetFormatStringMetric(const QString& pattern);
  // Limits in the inch-pound unit; no maximum and a minimum of 0 at first.
  double Max() const { return max_; }
  void SetMax(double max) {
    max_ = max;
    ShowRefusal();
  }
  double Min() const { return min_; }
  void SetMin(double min) {
    min_ = min;
    ShowRefusal();
  }
  int LabelWidth() const { return labelWidth_; }
  void SetLabelWidth(int twips);
  int LabelSpace() const { return labelSpace_; }
  void SetLabelSpace(int twips);
  int TextWidth() const { return textWidth_; }
  void SetTextWidth(int twips);

  QLabel* UnitLabel() const { return label_; }

  // The persisted design properties, by key; keys not given keep their value.
  void ReadProperties(const QVariantMap& properties);
  QVariantMap WriteProperties() const;

 protected:
  int32_t CurrentCode() const override { return units_; }
  double CurrentMin() const override { return min_; }
  double CurrentMax() const override { return max_; }
  QString CurrentEnglishFormat() const override { return formatString_; }
  QString CurrentMetricFormat() const override { return formatStringMetric_; }
  void UnitShown() override;

 private:
  void ApplyWidths();

  QLabel* label_;
  int32_t units_ = 0;
  QString formatString_ = "#0.00";
  QString formatStringMetric_;
  double max_ = kNoLimit;
  double min_ = 0.0;
  int labelWidth_ = 900;
  int labelSpace_ = 60;
  int textWidth_ = 1200;
};

}  // namespace controls

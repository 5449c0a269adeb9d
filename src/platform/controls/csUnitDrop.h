#pragma once
// The unit-aware number field with a list of units: the value is held in
// the inch-pound form of the unit picked in the list (watts, or watts per
// ft²), each unit with its own limits and display patterns. Picking another
// unit keeps the number and raises UnitsChange.

#include <QComboBox>
#include <vector>

#include "controls/UnitEntry.h"

namespace controls {

class csUnitDrop : public UnitEntry {
  Q_OBJECT
  Q_PROPERTY(int valuewidth READ ValueWidth WRITE SetValueWidth)
  Q_PROPERTY(int unitlistwidth READ UnitListWidth WRITE SetUnitListWidth)

 public:
  explicit csUnitDrop(QWidget* parent = nullptr);

  void ClearUnits();
  // Adds a unit to the list. The last number is accepted for callers that
  // pass it and has no meaning here. A unit code the converter does not
  // know raises vb::Error 5.
  void AddUnit(int32_t code, double max, double min, const QString& englishFormat = "#0.00",
               const QString& metricFormat = {}, double = 0.0);
  // Marks the end of AddUnit calls: the first unit is picked when none is.
  void UnitsAdded();

  // The inner list; its current index is the picked unit.
  QComboBox* UnitList() const { return list_; }
  int ListIndex() const { return list_->currentIndex(); }
  void SetListIndex(int index) { list_->setCurrentIndex(index); }
  int ListCount() const { return list_->count(); }

  // The code of the picked unit (0 when the list is empty); setting a code
  // picks its unit and raises vb::Error 5 when it is not in the list.
  int32_t Units() const;
  void SetUnits(int32_t code);

  // Picks the unit whose label (in the current unit system) is the text;
  // raises vb::Error 5 when no unit of the list has it.
  void SelectUnitLabel(const QString& label);

  // Per unit, by code; an unknown code raises vb::Error 5.
  double Max(int32_t code) const;
  void SetMax(int32_t code, double max);
  double Min(int32_t code) const;
  void SetMin(int32_t code, double min);
  QString UnitFormat(int32_t code) const;
  void SetUnitFormat(int32_t code, const QString& pattern);
  QString UnitFormat2(int32_t code) const;
  void SetUnitFormat2(int32_t code, const QString& pattern);
  // The English pattern of the unit at a list position.
  QString FormatString(int index) const;

  int ValueWidth() const { return valueWidth_; }
  void SetValueWidth(int twips);
  int UnitListWidth() const { return unitListWidth_; }
  void SetUnitListWidth(int twips);

 signals:
  void UnitsChange();
  // The user finished typing an acceptable value.
  void ValueCommit();

 protected:
  int32_t CurrentCode() const override { return Units(); }
  double CurrentMin() const override;
  double CurrentMax() const override;
  QString CurrentEnglishFormat() const override;
  QString CurrentMetricFormat() const override;
  void UnitShown() override;

 private:
  struct Unit {
    int32_t code;
    double max;
    double min;
    QString englishFormat;
    QString metricFormat;
  };
  Unit& UnitOf(int32_t code);
  const Unit& UnitOf(int32_t code) const;
  const Unit* Current() const;

  QComboBox* list_;
  std::vector<Unit> units_;
  int valueWidth_ = 1200;
  int unitListWidth_ = 1200;
};

}  // namespace controls

/*
 * Puts the base field's text box beside a combo box and answers the base's questions about unit
 * code, limits and patterns from the entry picked there. The entries in units_ keep the order of
 * the list items, so one position indexes both. Filling runs ClearUnits, AddUnit per unit, then
 * UnitsAdded, which redraws the field. Afterwards a changed list index, set by the user or by
 * code, raises UnitsChange.
 */
#include "controls/csUnitDrop.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "vb/Error.h"

namespace controls {

csUnitDrop::csUnitDrop(QWidget* parent) : UnitEntry(parent) {
  list_ = new QComboBox(this);
  list_->setObjectName("UnitList");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(TextBox());
  layout->addWidget(list_);
  layout->addStretch();
  SetValueWidth(valueWidth_);
  SetUnitListWidth(unitListWidth_);
  connect(list_, &QComboBox::currentIndexChanged, this, [this] {
    if (!Editing()) ShowValue();  // a number being typed is kept, now in the new unit
    emit UnitsChange();
  });
  // Enter gets here with the edit still pending, but Value already returns an acceptable typed
  // number, so a ValueCommit handler can read it.
  connect(TextBox(), &QLineEdit::editingFinished, this, [this] {
    if (Validate()) emit ValueCommit();
  });
}

void csUnitDrop::ClearUnits() {
  const QSignalBlocker quiet(list_);
  units_.clear();
  list_->clear();
}

void csUnitDrop::AddUnit(int32_t code, double max, double min, const QString& englishFormat,
                         const QString& metricFormat, double) {
  if (!units::UnitConverter::IsKnown(code)) vb::Raise(vb::err::InvalidProcedureCall, "Unknown unit code");
  units_.push_back({code, max, min, englishFormat, metricFormat});
  // Qt itself picks the first item added to an empty list; blocked, that raises no UnitsChange
  // while the list is half filled.
  const QSignalBlocker quiet(list_);
  list_->addItem(Label(code));
}

void csUnitDrop::UnitsAdded() {
  if (list_->currentIndex() < 0 && list_->count() > 0) list_->setCurrentIndex(0);
  // Needed even with an index already set: AddUnit's pick was silent and left the box undrawn.
  Refresh();
}

// Null when nothing is picked. The pointer leads into units_, so it must not be kept across
// AddUnit or ClearUnits.
const csUnitDrop::Unit* csUnitDrop::Current() const {
  const int index = list_->currentIndex();
  if (index < 0 || index >= static_cast<int>(units_.size())) return nullptr;
  return &units_[static_cast<size_t>(index)];
}

int32_t csUnitDrop::Units() const {
  const Unit* unit = Current();
  return unit ? unit->code : units::kNoUnit;
}

// If a code was added twice, the first entry is picked; picking the current unit again raises no
// UnitsChange.
void csUnitDrop::SetUnits(int32_t code) {
  for (size_t i = 0; i < units_.size(); ++i) {
    if (units_[i].code == code) {
      list_->setCurrentIndex(static_cast<int>(i));
      return;
    }
  }
  vb::Raise(vb::err::InvalidProcedureCall, "The unit is not in the list");
}

void csUnitDrop::SelectUnitLabel(const QString& label) {
  const int index = list_->findText(label);
  if (index < 0) vb::Raise(vb::err::InvalidProcedureCall, "No unit is labelled " + label.toStdString());
  list_->setCurrentIndex(index);
}

csUnitDrop::Unit& csUnitDrop::UnitOf(int32_t code) {
  return const_cast<Unit&>(static_cast<const csUnitDrop*>(this)->UnitOf(code));
}

const csUnitDrop::Unit& csUnitDrop::UnitOf(int32_t code) const {
  for (const Unit& unit : units_) {
    if (unit.code == code) return unit;
  }
  vb::Raise(vb::err::InvalidProcedureCall, "The unit is not in the list");
}

double csUnitDrop::Max(int32_t code) const { return UnitOf(code).max; }
void csUnitDrop::SetMax(int32_t code, double max) {
  UnitOf(code).max = max;
  // Rechecks only a box already marked; the stored value is not clamped to the new limit.
  ShowRefusal();
}
double csUnitDrop::Min(int32_t code) const { return UnitOf(code).min; }
void csUnitDrop::SetMin(int32_t code, double min) {
  UnitOf(code).min = min;
  ShowRefusal();
}
QString csUnitDrop::UnitFormat(int32_t code) const { return UnitOf(code).englishFormat; }
QString csUnitDrop::UnitFormat2(int32_t code) const { return UnitOf(code).metricFormat; }

void csUnitDrop::SetUnitFormat(int32_t code, const QString& pattern) {
  UnitOf(code).englishFormat = pattern;
  // This ends a pending edit: text typed but not stored gives way to the stored value.
  ShowValue();
}

void csUnitDrop::SetUnitFormat2(int32_t code, const QString& pattern) {
  UnitOf(code).metricFormat = pattern;
  ShowValue();
}

QString csUnitDrop::FormatString(int index) const {
  if (index < 0 || index >= static_cast<int>(units_.size())) vb::Raise(vb::err::SubscriptOutOfRange);
  return units_[static_cast<size_t>(index)].englishFormat;
}

// With no unit picked, the field takes any number from 0 up.
double csUnitDrop::CurrentMin() const { return Current() ? Current()->min : 0.0; }
double csUnitDrop::CurrentMax() const { return Current() ? Current()->max : kNoLimit; }
QString csUnitDrop::CurrentEnglishFormat() const { return Current() ? Current()->englishFormat : QString("#0.00"); }
QString csUnitDrop::CurrentMetricFormat() const { return Current() ? Current()->metricFormat : QString(); }

void csUnitDrop::UnitShown() {
  for (size_t i = 0; i < units_.size(); ++i) list_->setItemText(static_cast<int>(i), Label(units_[i].code));
}

void csUnitDrop::SetValueWidth(int twips) {
  valueWidth_ = twips;
  // 1200 twips become 80 pixels; valueWidth_ keeps the twips, so the property reads back
  // unrounded.
  TextBox()->setFixedWidth(TwipsToPixels(twips));
}

void csUnitDrop::SetUnitListWidth(int twips) {
  unitListWidth_ = twips;
  list_->setFixedWidth(TwipsToPixels(twips));
}

}  // namespace controls

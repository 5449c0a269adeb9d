#pragma once
// What the unit-aware number fields share: a text box that shows a value
// held in the inch-pound unit of a unit code, converted into the unit system
// of the converter handed over through UnitCnv, and that takes typed values
// in that system.
//
// While the user types, Value follows the text as long as it is a number
// within Min..Max; a text that is not, is never taken: Value is then the
// last value stored. Leaving the box stores an acceptable text; with any
// other the field raises Validating, tells its UnitFieldMessages why (from
// TranslationStrings; a comma, which a desktop with a decimal comma leads
// users to type, is named), shows the stored value again and takes the
// focus back, so that the user corrects the entry where it was refused.

#include <QStringList>
#include <QWidget>
#include <limits>

#include "units/UnitConverter.h"

class QLineEdit;

namespace controls {

// The six limit texts a form hands to its fields: maximum, minimum, no
// limits, value too high, value too low, invalid input.
QStringList DefaultTranslationStrings();

// Twips, the unit of the persisted widths, to pixels.
int TwipsToPixels(int twips);

class UnitEntry : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kNoLimit = std::numeric_limits<double>::max();

  // The value, always in the inch-pound unit of the current unit code.
  // Setting it shows it and raises Change (also from code).
  double Value() const;
  void SetValue(double value);
  // Shows an empty box: a field whose value only the user gives (global
  // replace's old and new value) holds none until a number is typed, so
  // that no click stores a value nobody typed. Validate is false until then,
  // and an entry refused meanwhile leaves the box empty again. Raises Change.
  void ClearValue();

  QLineEdit* TextBox() const { return textBox_; }
  QString ToolTipText() const;

  // False when the shown text is not a number or lies outside the limits.
  bool Validate() const;
  // Marks the text box (RefusedMark.h) when it shows a number outside the
  // limits: a stored value the calculation refuses, which a form opened as
  // it is stored to have it corrected. The mark goes once a value within the
  // limits is typed or shown. True when marked.
  bool MarkIfOutOfRange();
  // The limits as the user reads them, in the unit system shown ("Minimum:
  // 0.6 ft  Maximum: 1000.00 ft"), or "No limits", in the field's
  // TranslationStrings.
  QString LimitsText() const;

  // The converter whose unit system the field shows; not owned. Without one
  // the field shows inch-pound values.
  void SetUnitCnv(units::UnitConverter* converter);
  units::UnitConverter* UnitCnv() const { return converter_; }

  // Shows the value again in the converter's current unit system.
  void Refresh();

  void SetTranslationStrings(const QStringList& texts);
  const QStringList& TranslationStrings() const { return translations_; }

  // The pattern the value is shown with in the current unit system.
  QString DisplayFormat() const;
  // Whether the text box holds a value the user typed, not yet stored.
  bool Editing() const { return editing_; }
  // Whether a typed number outside the limits is kept (Validate still says
  // it is out of range) instead of being refused when the user leaves the
  // box: for editors that show such a value marked rather than drop it.
  bool KeepOutOfRange() const { return keepOutOfRange_; }
  void SetKeepOutOfRange(bool keep) { keepOutOfRange_ = keep; }
  // A field of whole numbers (hours, counts) names what it counts, "hours":
  // a typed fraction, with a point or a comma, is refused saying so with its
  // limits, never rounded to a whole number shown beside a fraction stored.
  // Empty (the default) for a field that takes fractions.
  void SetWholeNumbersOf(const QString& what) { wholeNumbersOf_ = what; }
  // A field whose unit the converter does not know (watts, people, air
  // changes) names it, so that its limits name it too. Empty (the default)
  // for a field in a unit of the converter, or without a unit.
  void SetUnitName(const QString& name) { unitName_ = name; }
  // Whether the Change being raised stores a typed value other than the one
  // the field held: not a keystroke, a refusal, nor the same value typed again.
  bool StoringTypedChange() const { return storingTypedChange_; }
  // What leaving the box does to a typed text, for an editor that takes the
  // value before the box loses the focus: an acceptable text is stored, any
  // other is refused with its reason and the stored value shown again.
  // False for a refusal.
  bool Settle();

 signals:
  void Change();
  void GotFocus();
  void LostFocus();
  // Raised when the user leaves the text box; callers never set cancel.
  void Validating(bool& cancel);

 protected:
  explicit UnitEntry(QWidget* parent);

  // What the current unit of the field is.
  virtual int32_t CurrentCode() const = 0;
  virtual double CurrentMin() const = 0;
  virtual double CurrentMax() const = 0;
  virtual QString CurrentEnglishFormat() const = 0;
  virtual QString CurrentMetricFormat() const = 0;
  // Called after the shown unit system or unit changed.
  virtual void UnitShown() {}

  bool IsMetric() const { return converter_ && converter_->IsMetric(); }
  QString Label(int32_t code) const;
  // The value shown, as the text box shows it when no edit is pending.
  void ShowValue();
  // Keeps a mark of MarkIfOutOfRange while the text box shows a number
  // outside the limits, with the limit it passes, and takes it off once the
  // value holds. Called again when the limits change.
  void ShowRefusal();
  // The metric pattern used when a field has none: the English one with the
  // decimals moved by the unit's order of magnitude.
  static QString MetricFormatFor(const QString& englishFormat, int32_t code);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Check { Valid, NotANumber, DecimalComma, NotWhole, TooHigh, TooLow };
  Check CheckText(double* englishValue) const;
  // Whether a number in the unit shown lies within the limits.
  Check RangeCheck(double shown) const;
  // The text the box shows for the stored value when no edit is pending.
  QString ValueText() const;
  double Shown(double englishValue) const;
  // A value as the user reads it in the field: shown, rounded to its pattern.
  double ShownAsRead(double englishValue) const;
  // The typed number in the inch-pound unit, limits aside.
  double TypedStored(double typed) const;
  QString RefusalMessage(Check check) const;
  // A limit in the pattern and unit shown.
  QString LimitShown(double english) const;
  void TextEdited();
  void Leave();

  QLineEdit* textBox_;
  units::UnitConverter* converter_ = nullptr;
  QStringList translations_;
  double value_ = 0.0;
  bool hasValue_ = true;  // false after ClearValue, until a number is stored
  bool showing_ = false;
  bool refusing_ = false;  // while a refusal is told
  bool editing_ = false;  // the text holds a typed value not yet stored
  bool keepOutOfRange_ = false;
  QString wholeNumbersOf_;
  QString unitName_;
  bool storingTypedChange_ = false;
};

}  // namespace controls

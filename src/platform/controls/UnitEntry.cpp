#include "controls/UnitEntry.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>
#include <utility>

#include "controls/FieldChange.h"
#include "controls/RefusedMark.h"
#include "controls/UnitFieldMessages.h"
#include "units/MetricPattern.h"
#include "vb/NumberFormat.h"

namespace controls {
namespace {

UnitFieldMessages* gMessages = nullptr;
UnitEntry* gRaisingChange = nullptr;

// A plain decimal number: the only text the fields take.
bool ParseNumber(const QString& text, double& value) {
  static const QRegularExpression kNumber(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)");
  if (!kNumber.match(text).hasMatch()) return false;
  bool ok = false;
  value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value);
}

// A number but for its commas: typed as a desktop with a decimal comma (or
// with thousands separators) writes it, where the fields take "." only.
bool NumberWithCommas(const QString& text) {
  double ignored = 0.0;
  return text.contains(',') && ParseNumber(QString(text).replace(',', '.'), ignored);
}

QString DecimalCommaMessage(const QString& invalidInput) {
  return invalidInput + ". Type \".\" as the decimal point, without commas";
}

// The most decimals a value outside its limits is shown with to tell it
// from them: a double's digits.
constexpr int kMostDecimals = 15;

bool Above(double value, double limit) { return value > limit + 1e-9 * std::max(1.0, std::fabs(limit)); }

// Raises the field's Change with the field known as the one raising it.
void RaiseChange(UnitEntry& field) {
  UnitEntry* outer = std::exchange(gRaisingChange, &field);
  emit field.Change();
  gRaisingChange = outer;
}

// A shown value in a field's pattern (none: all its digits).
QString Formatted(double shown, const QString& pattern) {
  return pattern.isEmpty() ? QString::number(shown, 'g', 15)
                           : QString::fromStdString(vb::FormatNumber(shown, pattern.toStdString()));
}

}  // namespace

UnitEntry* FieldRaisingChange() { return gRaisingChange; }

void SetUnitFieldMessages(UnitFieldMessages* messages) { gMessages = messages; }
UnitFieldMessages* CurrentUnitFieldMessages() { return gMessages; }

QString NotANumberMessage(const QString& text) {
  const QString invalid = DefaultTranslationStrings().back();
  return NumberWithCommas(text) ? DecimalCommaMessage(invalid) : invalid;
}

QString WholeNumberMessage(const QString& what, const QString& limits) { return "Whole " + what + " only. " + limits; }

QString WholeNumberLimits(int min, int max) {
  const QStringList texts = DefaultTranslationStrings();
  return texts[1] + QString::number(min) + "  " + texts[0] + QString::number(max);
}

QStringList DefaultTranslationStrings() {
  return {"Maximum: ", "Minimum: ", "No limits", "Value too high. ", "Value too low. ", "Invalid input"};
}

int TwipsToPixels(int twips) { return twips / 15; }

UnitEntry::UnitEntry(QWidget* parent) : QWidget(parent), translations_(DefaultTranslationStrings()) {
  textBox_ = new QLineEdit(this);
  textBox_->setObjectName("TextBox");
  textBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  textBox_->installEventFilter(this);
  setFocusProxy(textBox_);
  connect(textBox_, &QLineEdit::textEdited, this, [this] { TextEdited(); });
}

QString UnitEntry::ToolTipText() const { return textBox_->toolTip(); }

QString UnitEntry::Label(int32_t code) const {
  if (!converter_) return QString::fromStdString(units::UnitConverter().UnitLabel(code, units::kEnglish));
  return QString::fromStdString(converter_->UnitLabel(code));
}

double UnitEntry::Shown(double englishValue) const {
  return IsMetric() ? converter_->Convert(englishValue, CurrentCode(), units::kMetric) : englishValue;
}

QString UnitEntry::MetricFormatFor(const QString& englishFormat, int32_t code) {
  return QString::fromStdString(units::MetricPattern(englishFormat.toStdString(), code));
}

QString UnitEntry::DisplayFormat() const {
  if (!IsMetric()) return CurrentEnglishFormat();
  const QString metric = CurrentMetricFormat();
  return metric.isEmpty() ? MetricFormatFor(CurrentEnglishFormat(), CurrentCode()) : metric;
}

double UnitEntry::Value() const {
  double typed = 0.0;
  if (editing_ && CheckText(&typed) == Check::Valid) return typed;
  return value_;
}

QString UnitEntry::ValueText() const {
  if (!hasValue_) return {};
  const double shown = Shown(value_);
  const QString pattern = DisplayFormat();
  if (RangeCheck(shown) == Check::Valid || RangeCheck(ShownAsRead(value_)) != Check::Valid)
    return Formatted(shown, pattern);
  // A value outside the limits that the pattern rounds onto or within them
  // (1.0004 read as "1.000") would look legal, unmarked, and typing what it
  // shows would change nothing: it takes the decimals that tell it apart.
  QString text;
  double read = 0.0;
  for (int decimals = vb::PatternDecimals(pattern.toStdString()) + 1; decimals <= kMostDecimals; ++decimals) {
    text = QString::number(shown, 'f', decimals);
    if (ParseNumber(text, read) && RangeCheck(read) != Check::Valid) break;
  }
  return text;
}

void UnitEntry::ShowValue() {
  editing_ = false;
  showing_ = true;
  textBox_->setText(ValueText());
  showing_ = false;
  ShowRefusal();
}

void UnitEntry::ShowRefusal() {
  if (MarkedRefused(*textBox_)) MarkIfOutOfRange();
}

bool UnitEntry::MarkIfOutOfRange() {
  const Check check = CheckText(nullptr);
  const bool outside = check == Check::TooHigh || check == Check::TooLow;
  MarkRefused(*textBox_, outside ? RefusalMessage(check) : QString());
  return outside;
}

void UnitEntry::SetValue(double value) {
  value_ = value;
  hasValue_ = true;
  ShowValue();
  RaiseChange(*this);
}

void UnitEntry::ClearValue() {
  hasValue_ = false;
  ShowValue();
  RaiseChange(*this);
}

void UnitEntry::SetUnitCnv(units::UnitConverter* converter) {
  converter_ = converter;
  Refresh();
}

void UnitEntry::Refresh() {
  ShowValue();
  UnitShown();
}

void UnitEntry::SetTranslationStrings(const QStringList& texts) {
  translations_ = DefaultTranslationStrings();
  for (int i = 0; i < std::min<int>(texts.size(), translations_.size()); ++i) translations_[i] = texts[i];
}

UnitEntry::Check UnitEntry::CheckText(double* englishValue) const {
  double typed = 0.0;
  const QString text = textBox_->text();
  const bool separator = text.contains('.') || text.contains(',');
  if (!wholeNumbersOf_.isEmpty() && separator && (ParseNumber(text, typed) || NumberWithCommas(text)))
    return Check::NotWhole;
  if (!ParseNumber(text, typed)) return NumberWithCommas(text) ? Check::DecimalComma : Check::NotANumber;
  if (const Check range = RangeCheck(typed); range != Check::Valid) return range;
  const double max = CurrentMax();
  const double min = CurrentMin();
  if (englishValue) {
    double english = TypedStored(typed);
    // The tolerance above may let a converted value pass its limit by a hair.
    if (max != kNoLimit) english = std::min(english, max);
    if (min != -kNoLimit) english = std::max(english, min);
    *englishValue = english;
  }
  return Check::Valid;
}

UnitEntry::Check UnitEntry::RangeCheck(double shown) const {
  const double max = CurrentMax();
  const double min = CurrentMin();
  // A value typed as the limit reads is within it, though the limit itself
  // may lie a rounding step inside (a zone's 150 m² read back from ft²).
  if (max != kNoLimit && Above(shown, std::max(Shown(max), ShownAsRead(max)))) return Check::TooHigh;
  if (min != -kNoLimit && Above(std::min(Shown(min), ShownAsRead(min)), shown)) return Check::TooLow;
  return Check::Valid;
}

double UnitEntry::ShownAsRead(double english) const {
  const double shown = Shown(english);
  const QString pattern = DisplayFormat();
  if (pattern.isEmpty()) return shown;
  const double scale = std::pow(10.0, vb::PatternDecimals(pattern.toStdString()));
  return std::round(shown * scale) / scale;
}

double UnitEntry::TypedStored(double typed) const {
  return IsMetric() ? converter_->ToStored(typed, CurrentCode()) : typed;
}

bool UnitEntry::Validate() const { return CheckText(nullptr) == Check::Valid; }

QString UnitEntry::LimitShown(double english) const {
  const QString number = Formatted(Shown(english), DisplayFormat());
  const QString label = CurrentCode() != units::kNoUnit ? Label(CurrentCode()) : unitName_;
  return label.isEmpty() ? number : number + " " + label;
}

QString UnitEntry::RefusalMessage(Check check) const {
  switch (check) {
    case Check::TooHigh: return translations_[3] + translations_[0] + LimitShown(CurrentMax());
    case Check::TooLow: return translations_[4] + translations_[1] + LimitShown(CurrentMin());
    case Check::NotANumber: return translations_[5];
    case Check::DecimalComma:
      return DecimalCommaMessage(translations_[5]);
    case Check::NotWhole:
      return WholeNumberMessage(wholeNumbersOf_, LimitsText());
    case Check::Valid: break;
  }
  return {};
}

QString UnitEntry::LimitsText() const {
  QStringList limits;
  if (CurrentMin() != -kNoLimit) limits << translations_[1] + LimitShown(CurrentMin());
  if (CurrentMax() != kNoLimit) limits << translations_[0] + LimitShown(CurrentMax());
  return limits.isEmpty() ? translations_[2] : limits.join("  ");
}

void UnitEntry::TextEdited() {
  if (showing_) return;
  editing_ = true;
  // A number typed within the limits takes the mark off; one on its way to
  // them (the "1" of "12") is told only when the box is left.
  if (CheckText(nullptr) == Check::Valid) MarkRefused(*textBox_, QString());
  // Every edit is a change, as forms cut over-long entries in their handler;
  // Value only follows an acceptable text.
  RaiseChange(*this);
}

void UnitEntry::Leave() {
  bool cancel = false;
  emit Validating(cancel);
  if (Settle()) return;
  // Back into the box once the focus has gone where the user sent it; a box
  // hidden meanwhile (a grid's cell editor, a closed form) is left alone.
  QTimer::singleShot(0, textBox_, [box = QPointer<QLineEdit>(textBox_)] {
    if (!box || !box->isVisible()) return;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
  });
}

bool UnitEntry::Settle() {
  // A message box telling a refusal takes the focus from the box, whose
  // leaving would settle the same text again and tell it twice.
  if (refusing_) return false;
  if (!editing_) return true;
  const double before = value_;
  const bool hadValue = hasValue_;
  double typed = 0.0;
  const Check check = CheckText(&typed);
  const bool kept = keepOutOfRange_ && (check == Check::TooHigh || check == Check::TooLow);
  // The text the field shows for its value, typed again, is that value:
  // the user changed nothing, though the shown digits round it (1027.5 ft
  // read as 313.2 m).
  const bool retyped = hasValue_ && textBox_->text().trimmed() == ValueText().trimmed();
  if (check == Check::Valid) {
    if (!retyped) value_ = typed;
    hasValue_ = true;
  } else if (kept) {
    ParseNumber(textBox_->text(), typed);
    value_ = TypedStored(typed);
    hasValue_ = true;
  } else if (UnitFieldMessages* messages = CurrentUnitFieldMessages()) {
    refusing_ = true;
    messages->Refused(*this, RefusalMessage(check));
    refusing_ = false;
  }
  ShowValue();  // the stored value, in the field's own pattern, or none
  const bool refused = check != Check::Valid && !kept;
  if (value_ != before || hasValue_ != hadValue) {
    storingTypedChange_ = true;
    RaiseChange(*this);
    storingTypedChange_ = false;
  } else if (refused || retyped) {
    // Back to the stored value, which the keys typed on the way had changed.
    RaiseChange(*this);
  }
  return !refused;
}

bool UnitEntry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textBox_) {
    if (event->type() == QEvent::FocusIn) emit GotFocus();
    if (event->type() == QEvent::FocusOut) {
      Leave();
      emit LostFocus();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace controls

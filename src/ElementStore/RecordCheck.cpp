#include "ElementStore/RecordCheck.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <limits>

#include "ElementStore/RangeText.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"

namespace ElementStore {

namespace {

// A refused value is shown with three significant digits, as a form shows
// its fields (30.2 °C, 0.0465 m², 11213 kg/m³: whole digits are never
// rounded off), its limits as they are, to seven; both take more only where
// fewer would print the value within its printed limits (1000000.1 above
// 1000000). A number too large or too small for that is shown as %G shows it.
constexpr int kValueDigits = 3;
constexpr int kLimitDigits = 7;
constexpr int kMostDigits = 17;
constexpr double kLargestFixed = 1e7;
constexpr double kSmallestFixed = 1e-4;

std::atomic<int32_t> refusalUnitSystem{units::kEnglish};

std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// `value` with `digits` significant digits, in fixed notation where it fits.
std::string Number(double value, int digits) {
  const double size = std::fabs(value);
  if (!std::isfinite(value) || size >= kLargestFixed || (size != 0 && size < kSmallestFixed))
    return vb::PrintNumber(value, 'G', std::max(digits, kLimitDigits));
  const int wholeDigits = size == 0 ? 1 : static_cast<int>(std::floor(std::log10(size))) + 1;
  return WithoutTrailingZeros(vb::PrintNumber(value, 'f', std::max(digits - wholeDigits, 0)));
}

// A range's unit in a unit system: a code the converter does not know (a
// custom unit of a program that defined none) is shown as no unit, so that
// a refusal never turns into another error.
class RangeUnit {
 public:
  RangeUnit(ValueRange range, int32_t unitSystem) : unit_(units::UnitConverter::IsKnown(range.unit) ? range.unit : 0) {
    converter_.SetMetricFlag(unitSystem);
    label_ = converter_.UnitLabel(unit_) + std::string(range.suffix);
    if (!label_.empty()) label_.insert(0, " ");
  }
  double Value(double stored) const { return converter_.ConvertValue(stored, unit_); }
  const std::string& Label() const { return label_; }  // " °C", or empty

 private:
  units::UnitConverter converter_;
  int32_t unit_;
  std::string label_;
};

// The limits of a range in a unit system.
struct Shown {
  double low;
  double high;
  std::string label;
};

Shown InUnitSystem(const RangeUnit& unit, ValueRange range) {
  return {unit.Value(range.low), unit.Value(range.high), unit.Label()};
}

// The digits that print `value` outside its limits, each printed with as
// many digits or kLimitDigits.
int DigitsApart(double value, double low, double high) {
  const auto printed = [](double number, int digits) { return *vb::ParseNumber(Number(number, digits)); };
  const auto shownOutside = [&](int digits) {
    const double shown = printed(value, digits);
    const int limitDigits = std::max(digits, kLimitDigits);
    return shown < printed(low, limitDigits) || shown > printed(high, limitDigits);
  };
  int digits = kValueDigits;
  while (digits < kMostDigits && std::isfinite(value) && !shownOutside(digits)) ++digits;
  return digits;
}

std::string RangeText(const Shown& shown, int digits) {
  return Number(shown.low, digits) + " to " + Number(shown.high, digits) + shown.label;
}

}  // namespace

void SetRefusalUnitSystem(int32_t unitSystem) {
  refusalUnitSystem = unitSystem == units::kEnglish ? units::kEnglish : units::kMetric;
}

int32_t RefusalUnitSystem() { return refusalUnitSystem; }

std::string ValueText(double value, ValueRange range, int32_t unitSystem) {
  const RangeUnit unit(range, unitSystem);
  return Number(unit.Value(value), kValueDigits) + unit.Label();
}

std::string RangeText(ValueRange range, int32_t unitSystem) {
  return RangeText(InUnitSystem(RangeUnit(range, unitSystem), range), kLimitDigits);
}

std::string RefusalText(const Refusal& refusal, int32_t unitSystem) {
  if (!refusal.why.empty()) return "its " + refusal.field + " is " + refusal.shown + ", " + refusal.why;
  const RangeUnit unit(refusal.range, unitSystem);
  const Shown limits = InUnitSystem(unit, refusal.range);
  const double value = unit.Value(refusal.value);
  const int digits = DigitsApart(value, limits.low, limits.high);
  const std::string shown = std::isfinite(value) ? Number(value, digits) + limits.label : Number(value, digits);
  return "its " + refusal.field + " is " + shown + ", outside " + RangeText(limits, std::max(digits, kLimitDigits));
}

std::string RefusalMessage(const Refusal& refusal, int32_t unitSystem) {
  const std::string mending = refusal.item.empty() ? "Restore the project from a copy, or enter the element again."
                              : refusal.replacedBySaving
                                  ? "Open " + refusal.item + " and save it: its form does not show its " +
                                        refusal.field + ", and saving gives it the value a new one of its type has."
                                  : "Open " + refusal.item + " and correct its " + refusal.field + ".";
  return "The data of " + refusal.record + " is damaged: " + RefusalText(refusal, unitSystem) + ". " + mending;
}

RecordRefused::RecordRefused(Refusal refusal)
    : vb::Error(DamagedRecordError, RefusalMessage(refusal)), refusal_(std::move(refusal)) {}

std::string RecordCheck::ItemText() const {
  std::string word(kind_);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view name(name_);
  const std::string shown = vb::Trim(name.substr(0, name.find('\0')));  // a fixed text ends at its first NUL
  return "the " + word + " \"" + shown + "\"";
}

std::string RecordCheck::RecordText() const {
  return ItemText() + " (record " + std::to_string(record_) + " of " + file_->filename().string() + ")";
}

Refusal RecordCheck::RefusalOf(std::string_view field, double value, ValueRange range) const {
  Refusal refusal{RecordText(), std::string(field), value, range};
  if (mending_ != Mending::FromACopy) refusal.item = ItemText();
  refusal.replacedBySaving = mending_ == Mending::BySavingItsForm;
  return refusal;
}

void RecordCheck::Refused(Refusal refusal) const {
  if (!listing_) throw RecordRefused(std::move(refusal));
  listing_->push_back(std::move(refusal));
}

void RecordCheck::Require(double value, ValueRange range, std::string_view field) const {
  if (!Holds(value, range)) Refused(RefusalOf(field, value, range));
}

void RecordCheck::RequireCount(double value, ValueRange range, std::string_view field) const {
  if (Holds(value, range)) return;
  Refused(RefusalOf(field, value, range));
  throw ListEnded{};
}

void RecordCheck::Refuse(std::string_view field, std::string_view shown, std::string_view why) const {
  Refusal refusal = RefusalOf(field, std::numeric_limits<double>::quiet_NaN(), {});
  refusal.shown = shown;
  refusal.why = why;
  Refused(std::move(refusal));
  throw ListEnded{};
}

void RecordCheck::RequireSingle(float value, ValueRange range, std::string_view field) const {
  if (!HoldsSingle(value, range)) Require(value, range, field);
}

}  // namespace ElementStore

#include "ElementStore/RecordCheck.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <limits>

#include "ElementStore/RangeText.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"

namespace ElementStore {

namespace {

// Seven significant digits show any value a form takes; a value refused
// takes more only where seven would print it as one of its limits.
constexpr int kShownDigits = 7;
constexpr int kMostDigits = 17;

std::atomic<int32_t> refusalUnitSystem{units::kEnglish};

std::string Number(double value, int digits) { return vb::PrintNumber(value, 'G', digits); }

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

// The digits that print `value` as other than each limit it differs from.
int DigitsApart(double value, double low, double high) {
  const auto printedAs = [&](double limit, int digits) {
    return value != limit && Number(value, digits) == Number(limit, digits);
  };
  int digits = kShownDigits;
  while (digits < kMostDigits && (printedAs(low, digits) || printedAs(high, digits))) ++digits;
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
  return Number(unit.Value(value), kShownDigits) + unit.Label();
}

std::string RangeText(ValueRange range, int32_t unitSystem) {
  return RangeText(InUnitSystem(RangeUnit(range, unitSystem), range), kShownDigits);
}

std::string RefusalText(const Refusal& refusal, int32_t unitSystem) {
  if (!refusal.why.empty()) return "its " + refusal.field + " is " + refusal.shown + ", " + refusal.why;
  const RangeUnit unit(refusal.range, unitSystem);
  const Shown limits = InUnitSystem(unit, refusal.range);
  const double value = unit.Value(refusal.value);
  const int digits = DigitsApart(value, limits.low, limits.high);
  const std::string shown = std::isfinite(value) ? Number(value, digits) + limits.label : Number(value, digits);
  return "its " + refusal.field + " is " + shown + ", outside " + RangeText(limits, digits);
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

#include "ElementStore/RecordCheck.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "ElementStore/RangeText.h"
#include "units/MetricPattern.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace ElementStore {

namespace {

// A refused value is shown with three significant digits, as a form shows
// its fields (30.2 °C, 0.0465 m², 11213 kg/m³: whole digits are never
// rounded off), its limits with the decimals of the field that shows it
// (-17.8 to 60 °C); both take more only where fewer would print the value
// within its printed limits (1000000.1 above 1000000). A number too large or
// too small for that is shown as %G shows it.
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

bool PrintedFixed(double value) {
  const double size = std::fabs(value);
  return std::isfinite(value) && size < kLargestFixed && (size == 0 || size >= kSmallestFixed);
}

// `value` with `digits` significant digits, in fixed notation where it fits.
std::string Number(double value, int digits) {
  if (!PrintedFixed(value)) return vb::PrintNumber(value, 'G', std::max(digits, kLimitDigits));
  const double size = std::fabs(value);
  const int wholeDigits = size == 0 ? 1 : static_cast<int>(std::floor(std::log10(size))) + 1;
  return WithoutTrailingZeros(vb::PrintNumber(value, 'f', std::max(digits - wholeDigits, 0)));
}

// A limit with `decimals` places, in fixed notation where it fits.
std::string LimitNumber(double limit, int decimals) {
  return PrintedFixed(limit) ? vb::DecimalText(limit, decimals) : Number(limit, kLimitDigits);
}

double Printed(const std::string& number) { return *vb::ParseNumber(number); }

// The places a limit of a quantity without a unit takes: those that print it
// as it is, to seven digits (0.01 to 1.1): no field's are known for it.
int PlacesOf(double limit) {
  if (!PrintedFixed(limit)) return 0;
  const std::string text = Number(limit, kLimitDigits);
  const size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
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
    if (unit_ != units::kNoUnit) decimals_ = units::ShownDecimals(unit_, converter_.MetricFlag());
  }
  double Value(double stored) const { return converter_.ConvertValue(stored, unit_); }
  const std::string& Label() const { return label_; }  // " °C", or empty
  // The decimals its fields show, unknown for a quantity without a unit.
  std::optional<int> Decimals() const { return decimals_; }

 private:
  units::UnitConverter converter_;
  int32_t unit_;
  std::string label_;
  std::optional<int> decimals_;
};

// The limits of a range in a unit system, and the places they print with
// where no value refused takes more.
struct Shown {
  double low;
  double high;
  std::string label;
  int decimals;
};

// An inch-pound limit written with a few places more than its unit's fields
// show (0.15 ft²/person) is shown by its field with them; one with more lies
// a hair inside a round one (74.99999) or is worked out, and takes the
// field's.
constexpr int kMostWrittenPlaces = 3;

Shown InUnitSystem(const RangeUnit& unit, ValueRange range, int32_t unitSystem) {
  const double low = unit.Value(range.low);
  const double high = unit.Value(range.high);
  const int places = std::max(PlacesOf(low), PlacesOf(high));
  if (!unit.Decimals()) return {low, high, unit.Label(), places};
  const bool written = unitSystem == units::kEnglish && places <= kMostWrittenPlaces;
  return {low, high, unit.Label(), written ? std::max(*unit.Decimals(), places) : *unit.Decimals()};
}

// The significant digits that print `value` outside its printed limits.
int DigitsApart(double value, double low, double high) {
  const auto shownOutside = [&](int digits) {
    const double shown = Printed(Number(value, digits));
    return shown < low || shown > high;
  };
  int digits = kValueDigits;
  while (digits < kMostDigits && std::isfinite(value) && !shownOutside(digits)) ++digits;
  return digits;
}

struct LimitsText {
  std::string low;
  std::string high;
};

LimitsText PrintedLimits(const Shown& shown, int decimals) {
  return {LimitNumber(shown.low, decimals), LimitNumber(shown.high, decimals)};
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
  const Shown shown = InUnitSystem(RangeUnit(range, unitSystem), range, unitSystem);
  const LimitsText limits = PrintedLimits(shown, shown.decimals);
  return limits.low + " to " + limits.high + shown.label;
}

std::string RefusalText(const Refusal& refusal, int32_t unitSystem) {
  if (!refusal.why.empty()) return "its " + refusal.field + " is " + refusal.shown + ", " + refusal.why;
  const RangeUnit unit(refusal.range, unitSystem);
  const Shown shown = InUnitSystem(unit, refusal.range, unitSystem);
  const double value = unit.Value(refusal.value);
  const LimitsText limits =
      PrintedLimits(shown, vb::DecimalsApart(value, shown.low, shown.high, shown.decimals).limits);
  const std::string number = Number(value, DigitsApart(value, Printed(limits.low), Printed(limits.high)));
  const std::string text = std::isfinite(value) ? number + shown.label : number;
  return "its " + refusal.field + " is " + text + ", outside " + limits.low + " to " + limits.high + shown.label;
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

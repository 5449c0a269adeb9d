/*
 * Converts values between inch-pound and metric units and works out how many decimals to show them
 * with. A unit code leads either to a fixed unit or to a custom one defined at run time; both are
 * reduced to the same labels, factor and offset, so the conversions need not know which kind they
 * have. Custom units live in one registry shared by all converters and guarded by a mutex. The
 * decimals are derived from the same factors, through an ordinary conversion.
 */
#include "units/UnitConverter.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "units/MetricPattern.h"
#include "vb/Error.h"
#include "vb/NumberFormat.h"

namespace units {
namespace {

struct CustomUnit {
  std::string EnglishLabel;
  std::string MetricLabel;
  double Factor;
};

// Custom units of the whole process; code = kFirstCustomCode + position.
class CustomUnits {
 public:
  // Defining the same unit again gives its existing code. Units are only ever appended, so a code
  // stays valid for the life of the process; removing or reordering entries would change what
  // codes already handed out mean.
  int32_t Define(double factor, std::string_view english, std::string_view metric) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < units_.size(); ++i) {
      const CustomUnit& u = units_[i];
      if (u.EnglishLabel == english && u.MetricLabel == metric && u.Factor == factor) return CodeAt(i);
    }
    units_.push_back({std::string(english), std::string(metric), factor});
    return CodeAt(units_.size() - 1);
  }

  // A copy, so the caller needs no lock while it uses it.
  std::optional<CustomUnit> Find(int32_t code) const {
    std::lock_guard lock(mutex_);
    // This test must come before the cast, since a negative difference would turn into a huge
    // unsigned index.
    if (code < kFirstCustomCode) return std::nullopt;
    size_t index = static_cast<size_t>(code - kFirstCustomCode);
    if (index >= units_.size()) return std::nullopt;
    return units_[index];
  }

  // Units may share an English label and differ in factor or metric label; the one defined first
  // is found.
  std::optional<int32_t> FindByEnglishLabel(std::string_view english) const {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < units_.size(); ++i) {
      if (units_[i].EnglishLabel == english) return CodeAt(i);
    }
    return std::nullopt;
  }

 private:
  static int32_t CodeAt(size_t index) { return kFirstCustomCode + static_cast<int32_t>(index); }

  mutable std::mutex mutex_;
  std::vector<CustomUnit> units_;
};

CustomUnits& Registry() {
  // Built on the first call, which the language makes safe across threads and which spares any
  // dependence on the start-up order of other globals.
  static CustomUnits registry;
  return registry;
}

// What a code converts with, whatever kind of unit it is.
struct Conversion {
  std::string EnglishLabel;
  std::string MetricLabel;
  // These defaults are the conversion of kNoUnit: empty labels, and values that pass through
  // unchanged.
  double Factor = 1.0;
  double Offset = 0.0;
};

[[noreturn]] void RaiseUnknownCode(int32_t code) {
  vb::Raise(vb::err::InvalidProcedureCall, "Unknown unit code " + std::to_string(code));
}

Conversion ConversionOf(int32_t code) {
  if (code == kNoUnit) return {};
  if (const UnitDefinition* fixed = FixedUnit(code)) {
    return {std::string(fixed->EnglishLabel), std::string(fixed->MetricLabel), fixed->Factor, fixed->Offset};
  }
  if (auto custom = Registry().Find(code)) return {custom->EnglishLabel, custom->MetricLabel, custom->Factor, 0.0};
  RaiseUnknownCode(code);
}

}  // namespace

std::string UnitConverter::UnitLabel(int32_t code, int32_t metricFlag) const {
  Conversion c = ConversionOf(code);
  return metricFlag == kEnglish ? c.EnglishLabel : c.MetricLabel;
}

double UnitConverter::Convert(double value, int32_t code, int32_t target) const {
  Conversion c = ConversionOf(code);
  // The exact inverse of the line below. With factor 0.5 and offset 10, 40 becomes 30 in metric,
  // and (30 - 10) / 0.5 gives 40 again.
  if (target == kEnglish) return (value - c.Offset) / c.Factor;
  return value * c.Factor + c.Offset;
}

double UnitConverter::ConvertValue(double englishValue, int32_t code) const {
  if (IsMetric()) return Convert(englishValue, code, kMetric);
  ConversionOf(code);  // an unknown code is refused in both systems
  return englishValue;
}

double UnitConverter::ToStored(double shownValue, int32_t code) const {
  if (IsMetric()) return Convert(shownValue, code, kEnglish);
  ConversionOf(code);
  return shownValue;
}

int32_t UnitConverter::DefineCustomUnit(double factor, std::string_view englishLabel, std::string_view metricLabel,
                                        std::string_view /*comment*/) {
  // A zero factor would make the way back to inch-pound divide by zero. The metric label may be
  // empty.
  if (!std::isfinite(factor) || factor == 0.0 || englishLabel.empty()) {
    vb::Raise(vb::err::InvalidProcedureCall, "A custom unit needs an English label and a factor other than 0");
  }
  return Registry().Define(factor, englishLabel, metricLabel);
}

int32_t UnitConverter::CodeOf(std::string_view keyOrCustomLabel) {
  // Fixed keys come first, so a custom label equal to one of them cannot take its place.
  if (auto code = CodeOfKey(keyOrCustomLabel)) return *code;
  if (auto code = Registry().FindByEnglishLabel(keyOrCustomLabel)) return *code;
  vb::Raise(vb::err::InvalidProcedureCall, "Unknown unit " + std::string(keyOrCustomLabel));
}

bool UnitConverter::IsKnown(int32_t code) {
  return code == kNoUnit || FixedUnit(code) != nullptr || Registry().Find(code).has_value();
}

namespace {

// Inch-pound decimals moved by the order of magnitude of the unit's factor.
int MetricDecimals(int englishDecimals, int32_t code) {
  const UnitConverter c;
  // Subtracting the conversion of 0 cancels the offset and leaves the factor alone.
  const double factor = c.Convert(1.0, code, kMetric) - c.Convert(0.0, code, kMetric);
  // A foot is 0.3048 m: log10 is about -0.52, rounded to -1, so one decimal becomes two. A factor
  // of 1000 shifts by 3, and one decimal ends at 0 rather than -2. A negative factor has no
  // logarithm and moves nothing.
  const int shift = factor > 0 ? static_cast<int>(std::lround(std::log10(factor))) : 0;
  return std::max(0, englishDecimals - shift);
}

// The units whose fields show other decimals than a tenth of the
// inch-pound unit as MetricPattern moves it: {code, inch-pound, metric}.
struct FieldDecimals {
  int32_t code;
  int english;
  int metric;
};
// A unit listed here skips the shift altogether. At 25.4 mm to the inch, three decimals would move
// to two, but the row for inches keeps one.
constexpr FieldDecimals kFieldDecimals[] = {
    {kInches, 3, 1}, {kSpecificHeat, 2, 2}, {kRValue, 3, 3}, {kUValue, 3, 3}, {kWeightPerArea, 1, 1}, {kHeatRate, 1, 1},
};

}  // namespace

std::string MetricPattern(std::string_view englishPattern, int32_t code) {
  const int decimals = MetricDecimals(vb::PatternDecimals(std::string(englishPattern)), code);
  // Without a point, find gives npos and the whole pattern is the integer part, to which decimals
  // can still be added. Whatever followed a point is replaced by zeros.
  const size_t point = englishPattern.find('.');
  const std::string integerPart(englishPattern.substr(0, point));
  return decimals == 0 ? integerPart : integerPart + "." + std::string(static_cast<size_t>(decimals), '0');
}

int ShownDecimals(int32_t code, int32_t unitSystem) {
  constexpr int kTenth = 1;
  for (const FieldDecimals& field : kFieldDecimals)
    if (field.code == code) return unitSystem == kEnglish ? field.english : field.metric;
  return unitSystem == kEnglish ? kTenth : MetricDecimals(kTenth, code);
}

}  // namespace units

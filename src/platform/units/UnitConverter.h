#pragma once
// Converts values between the inch-pound units in which the program stores
// them and the unit system the user works in, and names the units.
//
// A unit is named by a code: 0 is no unit (values pass unchanged, the label
// is empty), 1 to 63 are the fixed units of UnitTable.h, and 80 upward are
// custom units that callers define with DefineCustomUnit. Custom units are
// shared by every converter of the process, so a code that one converter
// hands out is understood by all the others and by every unit control. The
// codes between the two (see UnitTable.h) are the report builder's.

#include <cstdint>
#include <string>
#include <string_view>

#include "units/UnitTable.h"

namespace units {

// Unit systems, as the metric flag and the conversion target give them.
inline constexpr int32_t kEnglish = 0;
inline constexpr int32_t kMetric = 1;

class UnitConverter {
 public:
  // The unit system values are shown in: 1 metric, 0 English. Any other
  // value counts as metric.
  int32_t MetricFlag() const { return metricFlag_; }
  void SetMetricFlag(int32_t flag) { metricFlag_ = flag == kEnglish ? kEnglish : kMetric; }
  bool IsMetric() const { return metricFlag_ == kMetric; }

  // The label of a unit in a unit system ("ft²" or "m²"); empty for code 0.
  // An unknown code raises error 5.
  std::string UnitLabel(int32_t code, int32_t metricFlag) const;
  std::string UnitLabel(int32_t code) const { return UnitLabel(code, metricFlag_); }

  // A stored (inch-pound) value in the unit system of MetricFlag.
  double ConvertValue(double englishValue, int32_t code) const;

  // A value into the target system: kMetric takes an inch-pound value to
  // metric, kEnglish takes a metric value back to inch-pound.
  double Convert(double value, int32_t code, int32_t target) const;

  // A shown value (in the unit system of MetricFlag) back to the stored
  // inch-pound value.
  double ToStored(double shownValue, int32_t code) const;

  // Registers a unit whose metric value is the English value times factor
  // and returns its code. Defining the same labels and factor again returns
  // the code given the first time. The comment is not used. A factor that is
  // zero or not finite, or an empty English label, raises error 5.
  int32_t DefineCustomUnit(double factor, std::string_view englishLabel, std::string_view metricLabel,
                           std::string_view comment = {});

  // The same registration under the name the desktop program uses.
  int32_t DefineUnit(double factor, std::string_view englishLabel, std::string_view metricLabel,
                     std::string_view comment = {}) {
    return DefineCustomUnit(factor, englishLabel, metricLabel, comment);
  }

  // The code of a fixed unit's key ("CFM_TO_LPS" is 13; case is ignored) or
  // of a custom unit's English label; 0 for the empty text. An unknown name
  // raises error 5.
  static int32_t CodeOf(std::string_view keyOrCustomLabel);

  // Whether a code names a unit (0 included).
  static bool IsKnown(int32_t code);

 private:
  int32_t metricFlag_ = kEnglish;
};

}  // namespace units

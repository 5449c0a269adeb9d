#pragma once
// The pattern a value is shown with in metric when only its inch-pound
// pattern is given: the decimals move by the unit's order of magnitude, so
// the metric value shows as much as the inch-pound one (a tenth of a foot,
// "#0.0", is a hundredth of a metre, "#0.00"; a tenth of a square foot a
// hundredth of a square metre).

#include <cstdint>
#include <string>
#include <string_view>

namespace units {

std::string MetricPattern(std::string_view englishPattern, int32_t code);

// The decimals the program's fields show a value of a unit with, in a unit
// system (kEnglish or kMetric), for a message that names the value or its
// limits away from the field: a tenth of the inch-pound unit, but for the
// quantities whose fields show more (U-values, R-values, thicknesses,
// specific heats), and in metric as MetricPattern moves them, but where the
// fields keep another (a tenth of a millimetre, of a watt).
int ShownDecimals(int32_t code, int32_t unitSystem);

}  // namespace units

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

}  // namespace units

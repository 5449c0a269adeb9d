#pragma once
// The months of the engine's calendar by their English names, January
// first: as the report choices, the reports and the messages name them.

#include <array>
#include <string_view>

namespace Quorril {

inline constexpr std::array<std::string_view, 12> kMonthNames{"January", "February", "March",     "April",
                                                              "May",     "June",     "July",      "August",
                                                              "September", "October", "November", "December"};

}  // namespace Quorril

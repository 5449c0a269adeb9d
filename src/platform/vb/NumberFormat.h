#pragma once
// Numbers shown through a display pattern, as VB's Format does it for the
// patterns the forms and reports use: "0" a digit always shown, "#" a digit
// shown only when significant, "." the decimal point, "," (in the integer
// part) thousands grouping; any other character stands as it is. Rounding
// is half away from zero on the decimal value (2.675 with "0.00" gives
// "2.68", as the value reads, not as its binary neighbour would).

#include <string>
#include <string_view>

namespace vb {

// What a value that is not a finite number (an infinity, NaN) shows as,
// whatever the pattern: a damaged value is seen, never taken for a number.
inline constexpr std::string_view kNotANumberText = "-";

std::string FormatNumber(double value, std::string_view pattern);

// The number of digits the pattern shows at most after the point.
int PatternDecimals(std::string_view pattern);

// `value` to at most `decimals` places, rounded as FormatNumber rounds,
// without the zeros that would end its fraction: "60", "-17.8".
std::string DecimalText(double value, int decimals);

// The places a message prints a value refused by its limits `low` to `high`
// with, and the limits: `decimals`, those of the field that shows the value,
// or as many more as keep the value outside the limits as printed (74.999995
// refused by 74.99999 is not outside "35 to 75"; 1.0004 is outside "0 to 1").
struct RefusedDecimals {
  int limits;
  int value;
};
RefusedDecimals DecimalsApart(double value, double low, double high, int decimals);

}  // namespace vb

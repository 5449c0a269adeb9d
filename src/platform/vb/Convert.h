#pragma once
// Numeric conversions with the rules the stored data and the worked numbers
// rely on: banker's rounding, overflow and division by zero as errors.

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

// Rounds half to even (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Round half to even into 16 / 32 bits; outside the range (or NaN) raises Overflow (6).
int16_t CInt(double value);
int32_t CLng(double value);
// Narrows an integer to 16 bits; outside the range raises Overflow (6).
int16_t ToInt16(int64_t value);

namespace detail {
[[noreturn]] void RaiseOverflow();
}

// Stores a computed value in single precision; a finite value beyond the
// single range, or a non-finite one, raises Overflow (6). Inline: the load
// engine stores every hour of every load through it.
inline float ToSingle(double value) {
  if (!(value <= static_cast<double>(FLT_MAX) && value >= -static_cast<double>(FLT_MAX))) [[unlikely]]
    detail::RaiseOverflow();  // NaN fails both comparisons
  return static_cast<float>(value);
}

// Checked division: a zero divisor raises Division by zero (11).
double Divide(double numerator, double denominator);

// Numbers in the texts the program stores, exchanges or parses: always with
// a "." decimal point, whatever the process locale (an engineer's desktop in
// Germany reads the same project files, report data and settings as one in
// the US). Every conversion between a number and such a text goes through
// these and the functions below built on them, never through strtod, atof,
// std::stod or printf's floating conversions (see CONVENTIONS.md).

// The number a text starts with, read as C reads it in its "C" locale:
// leading white space, a sign, digits with a point, an exponent, "inf" or
// "nan". `used` receives the characters read; 0 means no number (and 0).
double ReadNumber(std::string_view text, size_t& used);

// The number a whole text is (leading white space aside); nothing when it
// holds anything else.
std::optional<double> ParseNumber(std::string_view text);

// One number as printf("%.*f"), ("%.*e"), ("%.*g") writes it in the "C"
// locale; 'E' and 'G' write the letters in upper case.
std::string PrintNumber(double value, char conversion, int precision);

// Text of a number with a leading blank for non-negative values and no
// leading zero before the decimal point (" 5", "-2.5", " .25").
std::string Str(double value);  // up to 15 significant digits
std::string Str(float value);   // up to 7 significant digits
std::string Str(int32_t value);
inline std::string Str(int16_t value) { return Str(static_cast<int32_t>(value)); }

// Upper-case hexadecimal; negative values in two's complement of their width.
std::string Hex(int32_t value);
std::string Hex(int16_t value);

// The number at the start of a text: blanks, tabs and line feeds are skipped
// anywhere, "&H" and "&O" prefixes are read (typed as a literal would be:
// "&HFFFF" is -1, "&HFFFF&" is 65535; past 32 bits is overflow), and reading stops at the first
// character that cannot continue the number; no number gives 0.
double Val(std::string_view text);

// Trims blanks (and NUL padding of never-set fixed strings) at both ends.
std::string Trim(std::string_view text);
std::string RTrim(std::string_view text);

// Case-insensitive comparison of two texts (ASCII letters).
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace vb

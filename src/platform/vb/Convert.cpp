#include "vb/Convert.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "vb/Error.h"

namespace vb {

double RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction > 0.5) return lower + 1.0;
  if (fraction < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

namespace {
template <class Int>
Int RoundChecked(double value) {
  if (std::isnan(value)) Raise(err::Overflow);
  const double r = RoundHalfEven(value);
  if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
      r > static_cast<double>(std::numeric_limits<Int>::max()))
    Raise(err::Overflow);
  return static_cast<Int>(r);
}

// Formats with %.*G, then writes it the way the language prints numbers:
// no leading zero before the point and a blank in place of a plus sign.
std::string FormatNumber(double value, int digits) {
  std::string text = PrintNumber(value, 'G', digits);
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  if (text == "-0") text = "0";
  return text[0] == '-' ? text : " " + text;
}

// A number too large or too small for a double, as C reads it: infinity
// when its first significant digit, with the exponent, stands at or above
// the units, zero below it.
double OutOfRange(std::string_view number, bool negative) {
  const size_t e = std::min(number.find_first_of("eE"), number.size());
  const std::string_view digits = number.substr(0, e);
  const long long point = static_cast<long long>(std::min(digits.find('.'), digits.size()));
  const long long first = static_cast<long long>(std::min(digits.find_first_not_of("0."), digits.size()));
  // 1 for "5", 0 for ".5", -1 for ".05"
  const long long magnitude = first < point ? point - first : point + 1 - first;
  std::string_view exponentText = e < number.size() ? number.substr(e + 1) : std::string_view();
  const bool negativeExponent = !exponentText.empty() && exponentText[0] == '-';
  if (!exponentText.empty() && (exponentText[0] == '+' || exponentText[0] == '-')) exponentText.remove_prefix(1);
  long long exponent = 0;
  // An exponent past a long long is far past any double either way.
  if (e < number.size() &&
      std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent).ec != std::errc())
    exponent = std::numeric_limits<long long>::max() / 4;
  if (negativeExponent) exponent = -exponent;
  const double value = magnitude + exponent > 0 ? HUGE_VAL : 0.0;
  return negative ? -value : value;
}

std::chars_format FormatOf(char conversion) {
  switch (std::tolower(static_cast<unsigned char>(conversion))) {
    case 'f':
      return std::chars_format::fixed;
    case 'e':
      return std::chars_format::scientific;
    case 'g':
      return std::chars_format::general;
  }
  Raise(err::InvalidProcedureCall, std::string("No number conversion '") + conversion + "'.");
}
}  // namespace

double ReadNumber(std::string_view text, size_t& used) {
  used = 0;
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  // std::from_chars takes a "-" but not a "+": the plus is passed over here,
  // and a second sign after it is no number, as in C.
  const bool plus = start < text.size() && text[start] == '+';
  if (plus && (start + 1 == text.size() || text[start + 1] == '-')) return 0;
  const char* first = text.data() + start + (plus ? 1 : 0);
  const char* last = text.data() + text.size();
  double value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::invalid_argument) return 0;
  used = static_cast<size_t>(end - text.data());
  if (ec == std::errc::result_out_of_range) {
    const bool negative = *first == '-';
    return OutOfRange(std::string_view(first + (negative ? 1 : 0), end), negative);
  }
  return value;
}

std::optional<double> ParseNumber(std::string_view text) {
  size_t used = 0;
  const double value = ReadNumber(text, used);
  if (used == 0 || used != text.size()) return std::nullopt;
  return value;
}

std::string PrintNumber(double value, char conversion, int precision) {
  // std::to_chars writes as printf does in the "C" locale. A fixed text of
  // a large number is long: the text grows until it fits.
  const std::chars_format format = FormatOf(conversion);
  std::string text(64, '\0');
  for (;;) {
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
    if (result.ec == std::errc()) {
      text.resize(static_cast<size_t>(result.ptr - text.data()));
      break;
    }
    text.resize(text.size() * 4);
  }
  if (std::isupper(static_cast<unsigned char>(conversion)))
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

int16_t CInt(double value) { return RoundChecked<int16_t>(value); }
int32_t CLng(double value) { return RoundChecked<int32_t>(value); }

int16_t ToInt16(int64_t value) {
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) Raise(err::Overflow);
  return static_cast<int16_t>(value);
}

void detail::RaiseOverflow() { Raise(err::Overflow); }

double Divide(double numerator, double denominator) {
  if (denominator == 0.0) Raise(err::DivisionByZero);
  return numerator / denominator;
}

std::string Str(double value) { return FormatNumber(value, 15); }
std::string Str(float value) { return FormatNumber(static_cast<double>(value), 7); }
std::string Str(int32_t value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

std::string Hex(int32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", static_cast<uint32_t>(value));
  return buffer;
}

std::string Hex(int16_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(static_cast<uint16_t>(value)));
  return buffer;
}

double Val(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;

  if (compact.size() >= 2 && compact[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(compact[1])));
    const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
    if (base == 0) return 0.0;
    int64_t result = 0;
    size_t i = 2;
    for (; i < compact.size(); ++i) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(compact[i])));
      int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
      if (digit >= base) break;
      result = result * base + digit;
      if (result > 0xFFFFFFFF) Raise(err::Overflow);
    }
    // Like a literal, the value is an Integer when it fits in 16 bits (unless
    // a trailing & makes it a Long), else a Long: the top bit is the sign.
    const bool asLong = i < compact.size() && compact[i] == '&';
    if (!asLong && result <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(result));
    return static_cast<int32_t>(static_cast<uint32_t>(result));
  }

  // Longest prefix of the form [sign] digits [. digits] [(E|D) [sign] digits].
  size_t i = 0;
  std::string number;
  auto take_digits = [&] {
    size_t start = i;
    while (i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]))) number += compact[i++];
    return i > start;
  };
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number += compact[i++];
  bool digits = take_digits();
  if (i < compact.size() && compact[i] == '.') {
    number += compact[i++];
    digits = take_digits() || digits;
  }
  if (!digits) return 0.0;
  if (i < compact.size() && (std::toupper(static_cast<unsigned char>(compact[i])) == 'E' ||
                             std::toupper(static_cast<unsigned char>(compact[i])) == 'D')) {
    std::string exponent = "E";
    size_t j = i + 1;
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exponent += compact[j++];
    size_t start = j;
    while (j < compact.size() && std::isdigit(static_cast<unsigned char>(compact[j]))) exponent += compact[j++];
    if (j > start) number += exponent;
  }
  size_t used = 0;
  return ReadNumber(number, used);
}

namespace {
bool IsPadding(char c) { return c == ' ' || c == '\0'; }
}  // namespace

std::string Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsPadding(text[begin])) ++begin;
  while (end > begin && IsPadding(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string RTrim(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsPadding(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

// Equal characters are taken without folding them: names are looked up by
// the thousand (a recordset's fields, by name, on every row).
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] &&
        std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace vb

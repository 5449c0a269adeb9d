#include "vb/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "vb/Convert.h"

namespace vb {
namespace {

struct Pattern {
  std::string prefix, suffix;
  int minInteger = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouping = false;
  bool point = false;
};

bool IsDigitPlace(char c) { return c == '0' || c == '#'; }

Pattern Parse(std::string_view text) {
  Pattern p;
  size_t first = 0;
  while (first < text.size() && !IsDigitPlace(text[first]) && text[first] != '.') p.prefix += text[first++];
  size_t last = text.size();
  while (last > first && !IsDigitPlace(text[last - 1]) && text[last - 1] != '.') --last;
  p.suffix = std::string(text.substr(last));
  bool afterPoint = false;
  for (size_t i = first; i < last; ++i) {
    const char c = text[i];
    if (c == '.') {
      afterPoint = p.point = true;
    } else if (c == ',' && !afterPoint) {
      p.grouping = true;
    } else if (IsDigitPlace(c)) {
      if (!afterPoint) {
        if (c == '0') ++p.minInteger;
      } else {
        ++p.maxDecimals;
        if (c == '0') p.minDecimals = p.maxDecimals;
      }
    }
  }
  return p;
}

// |value| rounded to `decimals` places as decimal digits: integer part and
// exactly `decimals` fraction digits. The value is read as its shortest
// 15-digit decimal form first, the precision VB works with.
void RoundDecimal(double value, int decimals, std::string& integer, std::string& fraction) {
  // The digits printf("%.14e") gives, without its format parsing and
  // locale lookups (reports format many thousands of numbers).
  char buffer[64];
  *std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific, 14).ptr = '\0';
  std::string digits;
  digits += buffer[0];
  digits.append(buffer + 2, 14);
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // value = 0.<digits> x 10^(exponent + 1)
  const int integerLength = exponent + 1;
  const int keep = integerLength + decimals;
  if (keep <= 0) {
    // The value rounds to zero or to one unit in the last place shown.
    const bool up = keep == 0 && digits[0] >= '5';
    integer = (up && decimals == 0) ? "1" : "0";
    fraction = std::string(static_cast<size_t>(decimals), '0');
    if (up && decimals > 0) fraction.back() = '1';
    return;
  }
  std::string kept;
  if (keep < static_cast<int>(digits.size())) {
    kept = digits.substr(0, static_cast<size_t>(keep));
    if (digits[static_cast<size_t>(keep)] >= '5') {
      int i = keep - 1;
      while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++kept[static_cast<size_t>(i)];
      } else {
        kept.insert(kept.begin(), '1');
      }
    }
  } else {
    kept = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
  }
  // A value below one place of its own magnitude keeps fewer digits than
  // decimals shown (0.0734 to three places keeps "73"): the rest are zeros.
  if (kept.size() < static_cast<size_t>(decimals)) kept.insert(0, static_cast<size_t>(decimals) - kept.size(), '0');
  const size_t fractionStart = kept.size() - static_cast<size_t>(decimals);
  integer = fractionStart == 0 ? "0" : kept.substr(0, fractionStart);
  fraction = kept.substr(fractionStart);
}

std::string Group(const std::string& integer) {
  std::string out;
  for (size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out;
}

}  // namespace

int PatternDecimals(std::string_view pattern) { return Parse(pattern).maxDecimals; }

std::string FormatNumber(double value, std::string_view patternText) {
  if (!std::isfinite(value)) return std::string(kNotANumberText);
  if (patternText.find_first_of("0#") == std::string_view::npos) return PrintNumber(value, 'g', 15);
  const Pattern p = Parse(patternText);
  std::string integer, fraction;
  RoundDecimal(value, p.maxDecimals, integer, fraction);
  while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') fraction.pop_back();
  integer.erase(0, integer.find_first_not_of('0'));
  if (static_cast<int>(integer.size()) < p.minInteger) {
    integer.insert(0, static_cast<size_t>(p.minInteger) - integer.size(), '0');
  }
  const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  std::string out = p.prefix;
  if (value < 0 && !zero) out += '-';
  out += p.grouping ? Group(integer) : integer;
  if (p.point) out += '.';
  out += fraction;
  return out + p.suffix;
}

std::string DecimalText(double value, int decimals) {
  std::string text = FormatNumber(value, "0." + std::string(static_cast<size_t>(std::max(decimals, 0)), '#'));
  if (text.back() == '.') text.pop_back();
  return text;
}

RefusedDecimals DecimalsApart(double value, double low, double high, int decimals) {
  // A double holds no more places than this that tell it from its neighbour.
  constexpr int kMostDecimals = 15;
  const auto printed = [](double number, int places) {
    return ParseNumber(DecimalText(number, places)).value_or(number);
  };
  const auto within = [](double number, double from, double to) { return number >= from && number <= to; };
  RefusedDecimals apart{decimals, decimals};
  if (!std::isfinite(value)) return apart;
  while (apart.limits < kMostDecimals && within(value, printed(low, apart.limits), printed(high, apart.limits)))
    ++apart.limits;
  const double shownLow = printed(low, apart.limits);
  const double shownHigh = printed(high, apart.limits);
  apart.value = apart.limits;
  while (apart.value < kMostDecimals && within(printed(value, apart.value), shownLow, shownHigh)) ++apart.value;
  return apart;
}

}  // namespace vb

#pragma once
// Reading the comma-separated tables the generators build from: fields split
// with double quotes honoured, and numbers parsed whole or not at all.

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zelkor::tools {

// The fields of one line. A field may be quoted, so that it can hold commas;
// a doubled quote inside it stands for one quote.
inline std::vector<std::string> SplitCsvLine(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') fields.back() += c;
      else if (i + 1 < line.size() && line[i + 1] == '"') fields.back() += line[++i];
      else quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Drops the carriage return of a line read from a file with DOS line ends.
inline void TrimLineEnd(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

template <class Number>
Number ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::runtime_error("not a number: \"" + std::string(text) + "\"");
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) throw std::runtime_error("not a finite number: \"" + std::string(text) + "\"");
  }
  return value;
}

}  // namespace zelkor::tools

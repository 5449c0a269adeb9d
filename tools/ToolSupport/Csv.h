#pragma once
// Reading the comma-separated tables the generators build from: fields split
// with double quotes honoured, and numbers parsed whole or not at all.

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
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

// A row of a table whose first line names its columns.
struct CsvRow {
  int line = 0;  // in the file, for messages
  std::map<std::string, std::string> fields;

  const std::string& operator[](const std::string& column) const {
    const auto found = fields.find(column);
    if (found == fields.end()) throw std::runtime_error("line " + std::to_string(line) + ": no column " + column);
    return found->second;
  }
};

// The rows of such a table, in file order; blank lines are skipped, and a row
// with more or fewer fields than the header fails.
inline std::vector<CsvRow> ReadCsvRows(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string line;
  std::getline(in, line);
  TrimLineEnd(line);
  const std::vector<std::string> header = SplitCsvLine(line);
  std::vector<CsvRow> rows;
  for (int number = 2; std::getline(in, line); ++number) {
    TrimLineEnd(line);
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitCsvLine(line);
    if (fields.size() != header.size())
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected " +
                               std::to_string(header.size()) + " fields");
    CsvRow& row = rows.emplace_back();
    row.line = number;
    for (std::size_t i = 0; i < header.size(); ++i) row.fields[header[i]] = fields[i];
  }
  return rows;
}

}  // namespace zelkor::tools

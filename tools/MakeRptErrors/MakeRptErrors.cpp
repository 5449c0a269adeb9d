// Builds the report error database of the program folder ("RPTERR42.MDB",
// table RPTErrors) from its text source. Every error number the input checks
// report must have one text carrying exactly the mark the check fills, so a
// text the checks cannot complete fails the build instead of a user's run.
//
// Usage: MakeRptErrors <text source> <database file>

#include <ToolSupport/BuildAside.h>
#include <ToolSupport/SqliteFile.h>
#include <sqlite3.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "QRD41SCM/DBDEFS.h"

namespace fs = std::filesystem;
using QRD41SCM::TextMark;
using zelkor::tools::SqliteFile;
using zelkor::tools::SqliteStatement;

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE RPTErrors (
  nErrID           INTEGER PRIMARY KEY CHECK (nErrID BETWEEN -32768 AND 32767),
  szErrDescription TEXT NOT NULL COLLATE NOCASE CHECK (szErrDescription <> ''));
)sql";

// "205 A space in zone ##0 ..." -> {205, "A space in zone ##0 ..."}.
std::pair<int16_t, std::string> ParseLine(std::string_view line) {
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos) throw std::runtime_error("expected a number, a blank and a text");
  int16_t number = 0;
  const std::string_view digits = line.substr(0, blank);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size())
    throw std::runtime_error("not an error number: \"" + std::string(digits) + "\"");
  const std::string_view text = line.substr(blank + 1);
  if (text.empty() || text.front() == ' ' || text.back() == ' ')
    throw std::runtime_error("the text must be one blank after the number, with no blank at its end");
  return {number, std::string(text)};
}

std::map<int16_t, std::string> ReadTexts(const fs::path& source) {
  std::ifstream in(source);
  if (!in) throw std::runtime_error("cannot read " + source.string());
  std::map<int16_t, std::string> texts;
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    try {
      auto [number, text] = ParseLine(line);
      if (!texts.emplace(number, std::move(text)).second)
        throw std::runtime_error("error " + std::to_string(number) + " has a text already");
    } catch (const std::exception& e) {
      throw std::runtime_error(source.string() + ":" + std::to_string(lineNumber) + ": " + e.what());
    }
  }
  return texts;
}

// The marks a text carries, as the checks recognise them.
bool HasNumberMark(const std::string& text) { return text.find(QRD41SCM::NumberMark) != std::string::npos; }
bool HasTrailingMark(const std::string& text) { return text.back() == QRD41SCM::TrailingMark; }

// Each number the checks report has a text with its own mark and no other;
// no text is there for a number they never report.
void CheckTexts(const std::map<int16_t, std::string>& texts) {
  std::map<int16_t, TextMark> rules;
  for (const QRD41SCM::ErrorTextRule& rule : QRD41SCM::ErrorTextRules) rules.emplace(rule.number, rule.mark);
  for (const auto& [number, text] : texts)
    if (!rules.contains(number)) throw std::runtime_error("error " + std::to_string(number) + " is never reported");
  for (const auto& [number, mark] : rules) {
    const auto found = texts.find(number);
    const std::string which = "error " + std::to_string(number);
    if (found == texts.end()) throw std::runtime_error(which + " has no text");
    const std::string& text = found->second;
    if (HasNumberMark(text) != (mark == TextMark::Number))
      throw std::runtime_error(which + (mark == TextMark::Number ? " needs" : " must not have") + " the mark \"##0\"");
    if (HasTrailingMark(text) != (mark == TextMark::Trailing))
      throw std::runtime_error(which + (mark == TextMark::Trailing ? " must" : " must not") + " end with \"#\"");
  }
}

void Build(const fs::path& source, const fs::path& file) {
  const std::map<int16_t, std::string> texts = ReadTexts(source);
  CheckTexts(texts);
  SqliteFile db(file);
  db.Execute("BEGIN");
  db.Execute(kSchema);
  SqliteStatement insert(db, "INSERT INTO RPTErrors (nErrID, szErrDescription) VALUES (?, ?)");
  for (const auto& [number, text] : texts) {
    sqlite3_bind_int(insert.get(), 1, number);
    sqlite3_bind_text(insert.get(), 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    db.Check(sqlite3_step(insert.get()));
    sqlite3_reset(insert.get());
  }
  db.Execute("COMMIT");
}

}  // namespace

int main(int argc, char* argv[]) { return zelkor::tools::BuildAside("MakeRptErrors", "text source", argc, argv, Build); }

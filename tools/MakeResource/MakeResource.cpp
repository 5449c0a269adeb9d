// Builds the user-interface text database of the program folder
// ("Resource.mdb": tables Languages and Translations) from its text sources:
//
//   messages/*.txt one message text a line: "<id> <text>", "<id> \"<text>\""
//                  for a text that begins or ends with a blank, or "<id> = <id>"
//                  for a text that must read exactly as another one (the
//                  program compares the two); one file per part of the
//                  program;
//   text-ids.txt   every id the program asks for, one a line ("<id> ...");
//                  the build fails when one of them has no text;
//   forms/*.txt    texts of form controls, one a line:
//                  "<form> | <control> | <index> | <property> | <flags> | <text>"
//                  flags: any of "metric", "disabled", "unit=<code>".
//
// Lines starting with "#" and empty lines are ignored everywhere.
//
// Usage: MakeResource <source folder> <database file>

#include <ToolSupport/BuildAside.h>
#include <ToolSupport/SqliteFile.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "QRD41/model/shell/ResourceSchema.h"

namespace fs = std::filesystem;
using zelkor::tools::SqliteFile;
using zelkor::tools::SqliteStatement;

namespace {


struct ControlRow {
  std::string form, control, index, property;
  bool metric = false, disabled = false;
  int32_t unit = 0;
  std::string text;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

int32_t ParseNumber(std::string_view digits, const char* what) {
  int32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw std::runtime_error("not " + std::string(what) + ": \"" + std::string(digits) + "\"");
  return number;
}

// Calls parse(line) for every line that is not a comment, naming the file and
// line in any error it throws.
template <class Parse>
void ForEachLine(const fs::path& source, Parse&& parse) {
  std::ifstream in(source);
  if (!in) throw std::runtime_error("cannot read " + source.string());
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(line).empty() || line.front() == '#') continue;
    try {
      parse(std::string_view(line));
    } catch (const std::exception& e) {
      throw std::runtime_error(source.string() + ":" + std::to_string(lineNumber) + ": " + e.what());
    }
  }
}

// "<id> <text>" or "<id> = <other id>".
struct MessageSource {
  std::map<int32_t, std::string> texts;
  std::map<int32_t, int32_t> sameAs;
};

void ReadMessages(const fs::path& source, MessageSource& messages) {
  ForEachLine(source, [&](std::string_view line) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) throw std::runtime_error("expected an id, a blank and a text");
    const int32_t id = ParseNumber(line.substr(0, blank), "an id");
    if (messages.texts.contains(id) || messages.sameAs.contains(id))
      throw std::runtime_error("id " + std::to_string(id) + " has a text already");
    const std::string_view rest = line.substr(blank + 1);
    if (rest.starts_with("= ")) {
      messages.sameAs.emplace(id, ParseNumber(Trim(rest.substr(2)), "an id"));
    } else if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
      messages.texts.emplace(id, std::string(rest.substr(1, rest.size() - 2)));
    } else {
      if (rest.empty() || rest.front() == ' ' || rest.back() == ' ')
        throw std::runtime_error("the text must follow the id after one blank, with no blank at its end "
                                 "(quote a text that has blanks at its ends)");
      messages.texts.emplace(id, std::string(rest));
    }
  });
}

// Resolves "= <id>" lines: each takes the text of the id it names, following
// further "=" lines; an id that names no text, or a circle, fails the build.
std::map<int32_t, std::string> ResolveMessages(const MessageSource& messages) {
  std::map<int32_t, std::string> texts = messages.texts;
  for (const auto& [id, first] : messages.sameAs) {
    int32_t other = first;
    for (size_t steps = 0; !messages.texts.contains(other); ++steps) {
      const auto next = messages.sameAs.find(other);
      if (next == messages.sameAs.end() || steps > messages.sameAs.size())
        throw std::runtime_error("id " + std::to_string(id) + " reads as " + std::to_string(first) +
                                 ", which leads to no text");
      other = next->second;
    }
    texts.emplace(id, messages.texts.at(other));
  }
  return texts;
}

std::set<int32_t> ReadIds(const fs::path& source) {
  std::set<int32_t> ids;
  ForEachLine(source, [&](std::string_view line) {
    const size_t blank = line.find(' ');
    ids.insert(ParseNumber(line.substr(0, blank), "an id"));
  });
  return ids;
}

void CheckEveryIdHasText(const std::set<int32_t>& ids, const std::map<int32_t, std::string>& texts) {
  std::string missing;
  for (int32_t id : ids)
    if (!texts.contains(id)) missing += " " + std::to_string(id);
  if (!missing.empty()) throw std::runtime_error("ids the program asks for without a text:" + missing);
}

std::vector<std::string_view> SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (size_t bar; cells.size() < 5 && (bar = line.find('|', start)) != std::string_view::npos; start = bar + 1)
    cells.push_back(Trim(line.substr(start, bar - start)));
  cells.push_back(Trim(line.substr(start)));  // the text may hold "|"
  return cells;
}

void ApplyFlags(std::string_view flags, ControlRow& row) {
  while (!flags.empty()) {
    const size_t blank = flags.find(' ');
    const std::string_view flag = flags.substr(0, blank);
    flags = blank == std::string_view::npos ? std::string_view() : Trim(flags.substr(blank + 1));
    if (flag == "metric") row.metric = true;
    else if (flag == "disabled") row.disabled = true;
    else if (flag.starts_with("unit=")) row.unit = ParseNumber(flag.substr(5), "a unit code");
    else throw std::runtime_error("unknown flag \"" + std::string(flag) + "\"");
  }
}

void ReadControls(const fs::path& source, std::vector<ControlRow>& rows) {
  ForEachLine(source, [&](std::string_view line) {
    const std::vector<std::string_view> cells = SplitCells(line);
    if (cells.size() != 6) throw std::runtime_error("expected form | control | index | property | flags | text");
    ControlRow row;
    row.form = cells[0];
    row.control = cells[1];
    row.index = cells[2];
    row.property = cells[3];
    if (row.form.empty() || row.control.empty() || row.property.empty())
      throw std::runtime_error("form, control and property must not be empty");
    ApplyFlags(cells[4], row);
    row.text = cells[5];
    rows.push_back(std::move(row));
  });
}

void InsertMessages(const SqliteFile& db, const std::map<int32_t, std::string>& texts) {
  SqliteStatement insert(db,
                         std::string("INSERT INTO Translations VALUES (?1, '', CAST(?1 AS TEXT), '', '") +
                                 QRD41::kMessageProperty + "', 0, 0, 0, ?2)");
  for (const auto& [id, text] : texts) {
    sqlite3_bind_int(insert.get(), 1, id);
    sqlite3_bind_text(insert.get(), 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    db.Check(sqlite3_step(insert.get()));
    sqlite3_reset(insert.get());
  }
}

void InsertControls(const SqliteFile& db, const std::vector<ControlRow>& rows) {
  SqliteStatement insert(db, "INSERT INTO Translations VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?)");
  for (const ControlRow& row : rows) {
    const std::string* texts[] = {&row.form, &row.control, &row.index, &row.property};
    for (int i = 0; i < 4; ++i)
      sqlite3_bind_text(insert.get(), i + 1, texts[i]->data(), static_cast<int>(texts[i]->size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert.get(), 5, row.metric ? 1 : 0);
    sqlite3_bind_int(insert.get(), 6, row.disabled ? 1 : 0);
    sqlite3_bind_int(insert.get(), 7, row.unit);
    sqlite3_bind_text(insert.get(), 8, row.text.data(), static_cast<int>(row.text.size()), SQLITE_TRANSIENT);
    const int result = sqlite3_step(insert.get());
    if (result == SQLITE_CONSTRAINT)
      throw std::runtime_error("two rows for " + row.form + " | " + row.control + " | " + row.index + " | " +
                               row.property + (row.metric ? " (metric)" : ""));
    db.Check(result);
    sqlite3_reset(insert.get());
  }
}

// The text sources of a sub-folder, in name order.
std::vector<fs::path> SourcesIn(const fs::path& folder) {
  std::vector<fs::path> sources;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".txt") sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  return sources;
}

void Build(const fs::path& folder, const fs::path& file) {
  MessageSource messages;
  for (const fs::path& source : SourcesIn(folder / "messages")) ReadMessages(source, messages);
  const std::map<int32_t, std::string> texts = ResolveMessages(messages);
  CheckEveryIdHasText(ReadIds(folder / "text-ids.txt"), texts);
  std::vector<ControlRow> controls;
  for (const fs::path& source : SourcesIn(folder / "forms")) ReadControls(source, controls);
  SqliteFile db(file);
  db.Execute("BEGIN");
  db.Execute(QRD41::kResourceSchema);
  db.Execute(QRD41::kEnglishLanguage);
  InsertMessages(db, texts);
  InsertControls(db, controls);
  db.Execute("COMMIT");
}

}  // namespace

int main(int argc, char* argv[]) { return zelkor::tools::BuildAside("MakeResource", "source folder", argc, argv, Build); }

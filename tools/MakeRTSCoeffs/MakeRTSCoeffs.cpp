// Builds the radiant time series database of the program folder from the
// tables in data/rts. Every series is checked before the file is replaced:
// 24 factors, one per hour, summing to 1. Run by the build.
//
// Usage: MakeRTSCoeffs <data folder> <database file>

#include <ToolSupport/BuildAside.h>
#include <ToolSupport/Csv.h>
#include <ToolSupport/SqliteFile.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Loads three CSV tables into a new SQLite database inside one transaction. The entries of kTables
// drive each load: their column lists give the header a CSV file must carry, the INSERT statement
// and the way each field is parsed and bound. The constraints below reject a bad row as it is
// inserted, while CheckSeries judges whole series once all rows are in. An exception from any of
// these steps leaves Build before its COMMIT.
constexpr const char* kSchema = R"sql(
CREATE TABLE BldgWts (
  ID INTEGER PRIMARY KEY,
  BldgWt REAL NOT NULL);
CREATE TABLE PctGlass (
  ID INTEGER PRIMARY KEY,
  PctGlass REAL NOT NULL);
CREATE TABLE RTSValues (
  CoeffType TEXT NOT NULL COLLATE NOCASE CHECK (CoeffType IN ('Solar', 'NonSolar')),
  ZoneType TEXT NOT NULL COLLATE NOCASE CHECK (ZoneType IN ('Exterior', 'Interior')),
  BldgWtID INTEGER NOT NULL REFERENCES BldgWts (ID),
  Carpeted INTEGER NOT NULL CHECK (Carpeted IN (0, 1)),
  PctGlassID INTEGER REFERENCES PctGlass (ID),
  Hour INTEGER NOT NULL CHECK (Hour BETWEEN 0 AND 23),
  RTSCoefficient REAL NOT NULL,
  CHECK ((ZoneType = 'Interior') = (PctGlassID IS NULL)));
CREATE INDEX RTSValuesBySeries ON RTSValues (CoeffType, ZoneType, BldgWtID, Carpeted, PctGlassID, Hour);
)sql";

enum class Kind { Integer, Real, Text, Boolean };

struct Column {
  std::string_view name;
  Kind kind;
  // An empty field becomes NULL where this is set and an error elsewhere. Only PctGlassID sets it,
  // since the schema wants NULL there for exactly the Interior rows.
  bool nullable = false;
};

struct Table {
  std::string_view name;
  std::string_view csvFile;
  // The order counts: it is the field order of the CSV file and the order of the statement's
  // parameters. The names must also be those of the schema.
  std::vector<Column> columns;
};

// Parents before children, so that every reference finds its row.
const Table kTables[] = {
    {"BldgWts", "bldg-wts.csv", {{"ID", Kind::Integer}, {"BldgWt", Kind::Real}}},
    {"PctGlass", "pct-glass.csv", {{"ID", Kind::Integer}, {"PctGlass", Kind::Real}}},
    {"RTSValues",
     "rts-values.csv",
     {{"CoeffType", Kind::Text},
      {"ZoneType", Kind::Text},
      {"BldgWtID", Kind::Integer},
      {"Carpeted", Kind::Boolean},
      {"PctGlassID", Kind::Integer, true},
      {"Hour", Kind::Integer},
      {"RTSCoefficient", Kind::Real}}},
};

using zelkor::tools::ParseNumber;
using zelkor::tools::SqliteFile;
using zelkor::tools::SqliteStatement;

// Booleans are stored as 1 and 0.
int ParseBoolean(std::string_view text) {
  // The match is exact, so "true" or "1" is refused.
  if (text == "True") return 1;
  if (text == "False") return 0;
  throw std::runtime_error("not True or False: \"" + std::string(text) + "\"");
}

// Positions count from 1, as SQLite numbers its parameters.
void BindField(sqlite3_stmt* insert, int position, const Column& column, std::string_view text) {
  if (text.empty()) {
    if (!column.nullable) throw std::runtime_error(std::string(column.name) + " is empty");
    sqlite3_bind_null(insert, position);
    return;
  }
  switch (column.kind) {
    case Kind::Integer: sqlite3_bind_int64(insert, position, ParseNumber<long long>(text)); break;
    case Kind::Real: sqlite3_bind_double(insert, position, ParseNumber<double>(text)); break;
    case Kind::Boolean: sqlite3_bind_int(insert, position, ParseBoolean(text)); break;
    // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how long the
    // caller's string lives.
    case Kind::Text: sqlite3_bind_text(insert, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

// For BldgWts this gives "INSERT INTO BldgWts (ID, BldgWt) VALUES (?, ?)".
std::string InsertSql(const Table& table) {
  std::string names, places;
  for (const Column& column : table.columns) {
    names += (names.empty() ? "" : ", ") + std::string(column.name);
    places += places.empty() ? "?" : ", ?";
  }
  return "INSERT INTO " + std::string(table.name) + " (" + names + ") VALUES (" + places + ")";
}

// For BldgWts this gives "ID,BldgWt"; the comparison is exact, so a blank after a comma fails.
std::string ExpectedHeader(const Table& table) {
  std::string header;
  for (const Column& column : table.columns) header += (header.empty() ? "" : ",") + std::string(column.name);
  return header;
}

// Loads the table's CSV file: a header naming the columns in order, then one
// row per line. Errors name the file and line.
void LoadTable(const SqliteFile& db, const Table& table, const fs::path& dataFolder) {
  const fs::path file = dataFolder / table.csvFile;
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  // Prepared once and reused for each row; the table must exist by now, so the schema has to run
  // first.
  SqliteStatement insert(db, InsertSql(table));
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    zelkor::tools::TrimLineEnd(line);
    const std::string where = file.string() + ":" + std::to_string(lineNumber) + ": ";
    if (lineNumber == 1) {
      if (line != ExpectedHeader(table))
        throw std::runtime_error(where + "the header must be " + ExpectedHeader(table));
      continue;
    }
    if (line.empty()) continue;
    const std::vector<std::string> fields = zelkor::tools::SplitCsvLine(line);
    // The loop below indexes the columns by field, and a reset statement keeps its old bindings,
    // so a short row would otherwise inherit values from the row before.
    if (fields.size() != table.columns.size())
      throw std::runtime_error(where + "expected " + std::to_string(table.columns.size()) + " fields");
    try {
      for (std::size_t i = 0; i < fields.size(); ++i)
        BindField(insert.get(), static_cast<int>(i) + 1, table.columns[i], fields[i]);
    } catch (const std::exception& e) {
      throw std::runtime_error(where + e.what());
    }
    // Broken CHECK and foreign key rules surface here, so the message can name the CSV line. The
    // result is kept because the statement is reset before it is examined.
    const int result = sqlite3_step(insert.get());
    sqlite3_reset(insert.get());
    if (result != SQLITE_DONE) throw std::runtime_error(where + sqlite3_errmsg(db.get()));
  }
}

// Every series must have each hour once and factors that sum to 1.
void CheckSeries(const SqliteFile& db) {
  // Both counts are needed: hour 5 twice with hour 6 missing still makes 24 rows, and a repeated
  // hour among 25 rows still makes 24 distinct hours. With Hour held to 0 to 23 by the schema,
  // passing both means each hour occurs once. GROUP BY treats NULLs as equal, so Interior rows
  // group properly. A sum of 1.0000005 passes, 1.00001 does not.
  SqliteStatement bad(db,
                      "SELECT CoeffType, ZoneType, BldgWtID, Carpeted, IFNULL(PctGlassID, ''), COUNT(*),"
                      " SUM(RTSCoefficient) FROM RTSValues"
                      " GROUP BY CoeffType, ZoneType, BldgWtID, Carpeted, PctGlassID"
                      " HAVING COUNT(*) <> 24 OR COUNT(DISTINCT Hour) <> 24 OR ABS(SUM(RTSCoefficient) - 1) > 1e-6");
  if (sqlite3_step(bad.get()) != SQLITE_ROW) return;
  std::string series;
  // IFNULL in the query keeps the fifth column from yielding a null pointer, which must not be
  // appended to a string.
  for (int i = 0; i < 5; ++i)
    series += std::string(i ? " " : "") + reinterpret_cast<const char*>(sqlite3_column_text(bad.get(), i));
  throw std::runtime_error("series " + series + ": " + std::to_string(sqlite3_column_int(bad.get(), 5)) +
                           " factors summing to " + std::to_string(sqlite3_column_double(bad.get(), 6)) +
                           "; expected 24 hours, one each, summing to 1");
}

void Build(const fs::path& dataFolder, const fs::path& file) {
  SqliteFile db(file);
  db.Execute("PRAGMA foreign_keys = ON");
  db.Execute("BEGIN");
  db.Execute(kSchema);
  for (const Table& table : kTables) LoadTable(db, table, dataFolder);
  CheckSeries(db);
  db.Execute("COMMIT");
}

}  // namespace

int main(int argc, char* argv[]) { return zelkor::tools::BuildAside("MakeRTSCoeffs", "data folder", argc, argv, Build); }

// The same tables held in a SQLite file: how the program's own tests, and
// projects whose older databases were already moved to SQLite, present them.

#include <sqlite3.h>

#include "dao/Errors.h"
#include "jet/Identifiers.h"
#include "jet/Sources.h"
#include "vb/Error.h"

namespace jet {
namespace fs = std::filesystem;
namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Looks for words inside the declared type, and the order of the tests decides: "varchar(50)" is
// Text, "DATETIME" is DateTime, and "DECIMAL(10,2)" matches none of them and falls through to
// Double. A column declared without a type counts as Bytes.
ColumnType TypeOfDeclared(std::string declared) {
  for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto has = [&](const char* word) { return declared.find(word) != std::string::npos; };
  if (has("BOOL") || declared == "BIT" || declared == "YESNO") return ColumnType::Boolean;
  if (has("INT")) return ColumnType::Integer;
  if (has("CHAR") || has("TEXT") || has("CLOB")) return ColumnType::Text;
  if (has("DATE") || has("TIME")) return ColumnType::DateTime;
  if (has("BLOB") || declared.empty()) return ColumnType::Bytes;
  return ColumnType::Double;
}

// Each method prepares its own statement and finalizes it before returning, so none is left open
// when the destructor closes the connection; sqlite3_close would refuse otherwise.
class SqliteSource final : public SourceDatabase {
 public:
  SqliteSource(const fs::path& file, const fs::path& shownAs) : file_(shownAs) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // The message belongs to the connection, so it is copied before the close. SQLite usually
      // hands back a connection even when opening fails, and it must be closed here since the
      // destructor will not run.
      const std::string what = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      vb::Raise(dao::err::CorruptDatabase, "Cannot read the database '" + file_.string() + "': " + what);
    }
  }
  ~SqliteSource() override { sqlite3_close(db_); }

  std::vector<std::string> TableNames() const override {
    std::vector<std::string> names;
    // An underscore is a wildcard in LIKE, hence the escape: "sqlite_sequence" is left out, but a
    // user table "sqlitebooks" stays listed.
    Statement s = Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY rowid");
    while (Step(s.get())) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    return names;
  }

  std::vector<Column> Columns(const std::string& table) const override {
    RequireTable(table);
    std::vector<Column> columns;
    Statement s = Prepare("SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
    sqlite3_bind_text(s.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (Step(s.get())) {
      const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
      columns.push_back(
          {reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)), TypeOfDeclared(declared ? declared : "")});
    }
    return columns;
  }

  void ReadRows(const std::string& table, const std::function<void(const Row&)>& row) const override {
    const std::vector<Column> columns = Columns(table);
    // A table name cannot be bound as a parameter, so it is quoted into the text. Values are
    // matched to columns by position, which relies on SELECT * giving them in the order Columns
    // lists them.
    Statement s = Prepare("SELECT * FROM " + QuoteIdentifier(table) + " ORDER BY rowid");
    Row values(columns.size());
    while (Step(s.get())) {
      for (size_t i = 0; i < columns.size(); ++i) values[i] = ValueAt(s.get(), static_cast<int>(i), columns[i].Type);
      row(values);
    }
  }

 private:
  // The type SQLite stored for this value decides, not the declared one, since a column may hold
  // mixed types. The declared type matters just for integers in a Boolean column: 0 becomes false
  // and 5 true, while a 5 in a Double column stays an int64_t.
  static dao::Value ValueAt(sqlite3_stmt* s, int i, ColumnType type) {
    switch (sqlite3_column_type(s, i)) {
      case SQLITE_NULL:
        return nullptr;
      case SQLITE_INTEGER:
        if (type == ColumnType::Boolean) return sqlite3_column_int64(s, i) != 0;
        return static_cast<int64_t>(sqlite3_column_int64(s, i));
      case SQLITE_FLOAT:
        return sqlite3_column_double(s, i);
      case SQLITE_BLOB: {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(s, i));
        return dao::Bytes(data, data + sqlite3_column_bytes(s, i));
      }
      default:
        // The length comes from SQLite, so a text with a zero byte inside is not cut short there.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                           static_cast<size_t>(sqlite3_column_bytes(s, i)));
    }
  }

  void RequireTable(const std::string& table) const {
    // NOCASE folds ASCII letters only, so accented letters must match exactly.
    Statement s = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    sqlite3_bind_text(s.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    if (!Step(s.get()))
      vb::Raise(dao::err::TableNotFound, "The table '" + table + "' is not in '" + file_.string() + "'.");
  }

  Statement Prepare(const std::string& sql) const {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail();
    return Statement(s);
  }

  // True while there is a row to read, false at the end. Any other result raises, so a loop over
  // Step cannot mistake a read error for the last row.
  bool Step(sqlite3_stmt* s) const {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
  }

  // sqlite3_errmsg describes the latest call on the connection, so this must be called right after
  // the one that failed.
  [[noreturn]] void Fail() const {
    vb::Raise(dao::err::CorruptDatabase, "Cannot read the database '" + file_.string() + "': " + sqlite3_errmsg(db_));
  }

  fs::path file_;  // as errors name it
  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<SourceDatabase> OpenSqliteSource(const fs::path& file, const fs::path& shownAs) {
  return std::make_unique<SqliteSource>(file, shownAs);
}

}  // namespace jet

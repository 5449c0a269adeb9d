/*
 * Copies the tables of a source database into a SQLite file inside a single transaction.
 * Destination owns the connection and turns the SQLite failures it checks into DestinationError.
 * For each table, CopyTable finds or creates the target, matches columns by name, then feeds the
 * source's rows through one prepared INSERT. An exception from either side unwinds to CopyTables,
 * which rolls back and passes it on.
 */
#include "jet/CopyTables.h"

#include <sqlite3.h>

#include "dao/Errors.h"
#include "jet/Identifiers.h"
#include "vb/Error.h"

namespace jet {
namespace fs = std::filesystem;
namespace {

// sqlite3_close refuses to close a connection that still has unfinalized statements, so every
// Statement must be destroyed before its Destination.
struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

class Destination {
 public:
  explicit Destination(const fs::path& file) : file_(file) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails. Owning it before the check
    // lets Fail read its message and still gets it closed; a null one means there was no memory
    // for it.
    db_.reset(db);
    if (rc != SQLITE_OK) Fail();
  }

  void Execute(const std::string& sql) {
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
  }

  Statement Prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail();
    return Statement(s);
  }

  // Runs a statement that returns no rows, then leaves it ready for the next set of values. After
  // a failure it is not reset: the exception finalizes it in CopyTable, before the rollback.
  void Run(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) Fail();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

  // The destination's columns of a table; none when it has no such table.
  std::vector<std::string> ColumnsOf(const std::string& table) {
    std::vector<std::string> names;
    Statement s = Prepare("SELECT name FROM pragma_table_info(?) ORDER BY cid");
    sqlite3_bind_text(s.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    }
    return names;
  }

  // Ends the transaction undone; a failure here changes nothing more.
  void RollBack() { sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

  [[noreturn]] void Fail() { throw DestinationError(file_, db_ ? sqlite3_errmsg(db_.get()) : "out of memory"); }

 private:
  fs::path file_;
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
};

const char* DeclaredType(ColumnType type) {
  switch (type) {
    case ColumnType::Boolean:
      return "BOOLEAN";
    case ColumnType::Integer:
      return "INTEGER";
    case ColumnType::Double:
      return "REAL";
    case ColumnType::Bytes:
      return "BLOB";
    case ColumnType::DateTime:
      // Read back as a date and time, not as a text.
      return "DATETIME";
    case ColumnType::Text:
      break;
  }
  // Texts compare without case, as the older engine compared them.
  return "TEXT COLLATE NOCASE";
}

// Positions count from 1. True is stored as 1 here, though Value gives -1 for it as a number.
void Bind(sqlite3_stmt* s, int position, const dao::Value& value) {
  switch (value.Type()) {
    case dao::ValueType::Null:
      sqlite3_bind_null(s, position);
      break;
    case dao::ValueType::Boolean:
      sqlite3_bind_int(s, position, value.AsBool() ? 1 : 0);
      break;
    case dao::ValueType::Integer:
      sqlite3_bind_int64(s, position, value.AsInt64());
      break;
    case dao::ValueType::Double:
      sqlite3_bind_double(s, position, value.AsDouble());
      break;
    case dao::ValueType::Text: {
      const std::string text = value.AsString();
      // SQLITE_TRANSIENT makes SQLite take its own copy, needed because `text` is gone before the
      // statement runs. Passing the size keeps any zero characters inside the text.
      sqlite3_bind_text(s, position, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case dao::ValueType::Bytes: {
      const dao::Bytes& bytes = value.AsBytes();
      sqlite3_bind_blob(s, position, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

void CopyTable(const SourceDatabase& source, const std::string& table, Destination& destination) {
  const std::vector<Column> columns = source.Columns(table);
  std::vector<std::string> existing = destination.ColumnsOf(table);
  if (existing.empty()) {
    std::string create = "CREATE TABLE " + QuoteIdentifier(table) + " (";
    for (size_t i = 0; i < columns.size(); ++i) {
      create += (i ? ", " : "") + QuoteIdentifier(columns[i].Name) + " " + DeclaredType(columns[i].Type);
    }
    destination.Execute(create + ")");
    for (const Column& c : columns) existing.push_back(c.Name);
  }
  // The columns both have, by their place in the source's rows.
  std::vector<size_t> taken;
  std::string names, marks;
  std::vector<Column> targets;
  // Wrapped as Columns only so that ColumnIndex can search them; the type is not used here.
  for (const std::string& name : existing) targets.push_back({name, ColumnType::Text});
  for (size_t i = 0; i < columns.size(); ++i) {
    // For columns A, B, A the lookup of the third finds 0, not 2, so only the first A is copied.
    // This matters for tables already present, since CREATE TABLE refuses a repeated name.
    if (SourceDatabase::ColumnIndex(columns, columns[i].Name) != static_cast<int>(i)) continue;  // a repeated name
    const int target = SourceDatabase::ColumnIndex(targets, columns[i].Name);
    if (target < 0) continue;
    // Source columns id, old, name against existing name, id give taken = {0, 2}, names id, name
    // and marks "?, ?". The destination's spelling of the name is used.
    names += (taken.empty() ? "" : ", ") + QuoteIdentifier(targets[static_cast<size_t>(target)].Name);
    marks += taken.empty() ? "?" : ", ?";
    taken.push_back(i);
  }
  // With no column in common the table's rows are skipped without an error.
  if (taken.empty()) return;
  Statement insert =
      destination.Prepare("INSERT INTO " + QuoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")");
  source.ReadRows(table, [&](const Row& row) {
    // Parameter k + 1 receives the source column taken[k], so names, marks and taken must stay in
    // step.
    for (size_t k = 0; k < taken.size(); ++k) Bind(insert.get(), static_cast<int>(k + 1), row[taken[k]]);
    destination.Run(insert.get());
  });
}

}  // namespace

// The base is initialized before reason_, so the message is built from `reason` before it is moved
// away.
DestinationError::DestinationError(const fs::path& destination, std::string reason)
    : vb::Error(dao::err::EngineError, "Cannot write the database '" + destination.string() + "': " + reason),
      reason_(std::move(reason)) {}

void CopyTables(const SourceDatabase& source, const fs::path& destination, std::string_view schemaSql) {
  Destination db(destination);
  db.Execute("BEGIN");
  try {
    // The schema goes first so that ColumnsOf finds its tables. It must hold no BEGIN or COMMIT of
    // its own, as it already runs inside the transaction.
    if (!schemaSql.empty()) db.Execute(std::string(schemaSql));
    for (const std::string& table : source.TableNames()) CopyTable(source, table, db);
    db.Execute("COMMIT");
  } catch (...) {
    // RollBack ignores its own result, so the error that caused it is the one rethrown.
    db.RollBack();
    throw;
  }
}

}  // namespace jet

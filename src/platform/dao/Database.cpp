/*
 * Runs SQL for a database handle and keeps the books on the connection that handles of one file
 * share. A handle's state counts itself in on construction and out on close, and its connection
 * pointer doubles as the open flag. Execute translates the whole text once, then prepares, checks,
 * binds and runs one statement at a time. Queries that return rows go to Recordset, which is given
 * the handle's read-only flag.
 */
#include "dao/Database.h"

#include <algorithm>
#include <cctype>

#include "dao/DatabaseState.h"
#include "dao/Errors.h"
#include "dao/JetSql.h"
#include "dao/Sqlite.h"
#include "vb/Error.h"

namespace dao {

namespace detail {

DatabaseState::DatabaseState(std::shared_ptr<Connection> connection, bool readOnly, bool exclusive)
    : connection(std::move(connection)), readOnly(readOnly), exclusive(exclusive) {
  // The parameter of the same name was moved from and is null here, so the member needs this->.
  ++this->connection->handles;
  if (exclusive) this->connection->exclusive = true;
}

DatabaseState::~DatabaseState() { Close(); }

// Runs again from the destructor after an explicit close; the null check keeps the handle from
// being counted out twice.
void DatabaseState::Close() {
  if (!connection) return;
  --connection->handles;
  if (exclusive) connection->exclusive = false;
  connection.reset();
}

}  // namespace detail

namespace {

bool OnlySeparators(std::string_view sql) {
  return std::all_of(sql.begin(), sql.end(), [](char c) { return c == ';' || std::isspace(static_cast<unsigned char>(c)); });
}

// Several statements of one Execute run inside a savepoint of their own, so
// that a failing statement leaves none of them done.
constexpr std::string_view kExecuteSavepoint = "zelkor_execute";

}  // namespace

Database::Database() = default;

Database::Database(std::shared_ptr<detail::DatabaseState> state) : state_(std::move(state)) {}

detail::DatabaseState& Database::State() const {
  if (!state_ || !state_->connection) vb::Raise(err::ObjectClosed, "Object invalid or no longer set.");
  return *state_;
}

int64_t Database::Execute(std::string_view sql, const Params& params) {
  detail::DatabaseState& state = State();
  detail::Connection& connection = *state.connection;
  // A read left open by a ReadScope is a transaction: without ending it first, these changes would
  // not commit by themselves.
  connection.BeforeWrite();
  sqlite3* db = connection.Handle();
  const detail::JetTranslation translation =
      detail::TranslateJetSql(sql, 1, [&](std::string_view name) { return connection.IsYesNoColumn(name); });
  std::string_view rest = translation.sql;
  int64_t changed = 0;
  int parameters = 0;  // the highest parameter number seen
  bool grouped = false;
  try {
    while (true) {
      std::string_view next;
      // Prepared only when its turn comes, since a statement may use a table that the one before
      // it creates.
      detail::Statement statement = connection.Prepare(rest, detail::SqlKind::Query, &next);
      if (!statement) break;
      const bool last = OnlySeparators(next);
      if (!last && !grouped) {
        connection.Exec("SAVEPOINT " + std::string(kExecuteSavepoint));
        grouped = true;
      }
      if (state.readOnly && !sqlite3_stmt_readonly(statement.get()))
        vb::Raise(err::ReadOnly, "Cannot update. Database or object is read-only.");
      if (statement.ColumnCount() > 0 && sqlite3_stmt_readonly(statement.get()))
        vb::Raise(err::CannotExecuteSelect, "Cannot execute a select query.");
      const int count = statement.ParameterCount();
      parameters = std::max(parameters, count);
      if (static_cast<size_t>(count) > params.size()) detail::CheckParameterCount(count, params.size());
      // Surplus values show only at the last statement: if the first uses ?1 and the second ?2,
      // two values are right and three fail here.
      if (last && params.size() > static_cast<size_t>(parameters)) detail::CheckParameterCount(parameters, params.size());
      for (int i = 1; i <= count; ++i) statement.Bind(i, params[static_cast<size_t>(i - 1)]);
      // The engine's count of changed rows is that of the last INSERT,
      // UPDATE or DELETE run: a statement that changed nothing keeps it.
      const int64_t changesBefore = sqlite3_total_changes64(db);
      while (statement.Step()) {
      }
      // INSERT of 3 rows, then CREATE INDEX: the total stands still at the second, so the result
      // is 3, not 6.
      if (sqlite3_total_changes64(db) != changesBefore) changed += sqlite3_changes64(db);
      if (last) break;
      rest = next;
    }
    if (grouped) connection.Exec("RELEASE " + std::string(kExecuteSavepoint));
  } catch (...) {
    if (grouped) {
      const std::string undo = "ROLLBACK TO " + std::string(kExecuteSavepoint) + "; RELEASE " + std::string(kExecuteSavepoint);
      // ROLLBACK TO leaves the savepoint open, hence the RELEASE. The result is ignored so that
      // the first error is the one rethrown.
      sqlite3_exec(db, undo.c_str(), nullptr, nullptr, nullptr);
    }
    throw;
  }
  return changed;
}

Recordset Database::OpenRecordset(std::string_view source, const Params& params) {
  detail::DatabaseState& state = State();
  return Recordset::Open(state.connection, source, params, state.readOnly);
}

ReadScope::ReadScope(const Database& db) {
  if (!db.IsOpen()) return;
  // Holding the connection itself lets the scope end properly even if the database is closed
  // before it.
  connection_ = db.State().connection;
  connection_->OpenReadScope();
}

ReadScope::~ReadScope() {
  if (connection_) connection_->CloseReadScope();
}

void Database::Close() {
  if (state_) state_->Close();
}

bool Database::IsOpen() const { return state_ && state_->connection; }

std::string Database::Name() const { return State().connection->File().string(); }

}  // namespace dao

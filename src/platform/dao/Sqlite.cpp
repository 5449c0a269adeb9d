/*
 * Wraps SQLite's prepared statements and turns its failures into the numbered errors of the
 * original engine. A Statement is prepared from SQL text, bound, stepped and read column by
 * column, and is released when it is destroyed or assigned over. One built on a StatementCache
 * takes an idle statement of the same text if there is one, and goes back to the cache on release.
 * Failures in preparing, binding and stepping all go through RaiseEngineError, which looks first
 * for an error raised by a registered function, then at the result code, and for general SQL
 * errors at SQLite's message.
 */
#include "dao/Sqlite.h"

#include <algorithm>
#include <utility>

#include "dao/Errors.h"
#include "dao/SqlFunctions.h"
#include "vb/Error.h"

namespace dao::detail {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The name after "no such table: " and the like, without the schema prefix.
std::string NameAfter(std::string_view message, std::string_view prefix) {
  // The message must begin with `prefix`, which the callers have tested. "no such table:
  // main.Walls" gives "Walls".
  std::string_view name = message.substr(prefix.size());
  if (StartsWith(name, "main.")) name.remove_prefix(5);
  return std::string(name);
}

// Gives an empty name for a null handle, so error texts can be built even when no connection
// exists.
std::string FileOf(sqlite3* db) {
  const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
  return file ? file : "";
}

// SQLite reports these failures under the one code SQLITE_ERROR, so only the wording of its
// message tells them apart. A message that matches nothing here ends as EngineError with the SQL
// attached.
[[noreturn]] void RaiseStatementError(std::string_view message, std::string_view sql, SqlKind kind) {
  if (StartsWith(message, "no such table: "))
    vb::Raise(err::TableNotFound, "The database engine cannot find the input table or query '" +
                                      NameAfter(message, "no such table: ") +
                                      "'. Make sure it exists and that its name is spelled correctly.");
  if (StartsWith(message, "no such column: ")) {
    const std::string name = NameAfter(message, "no such column: ");
    // In criteria an unknown name is an unknown field. In a query Jet takes a name it cannot
    // resolve for a parameter without a value, hence the other number below.
    if (kind == SqlKind::Criteria)
      vb::Raise(err::UnknownName,
                "The database engine does not recognize '" + name + "' as a valid field name or expression.");
    vb::Raise(err::TooFewParameters, "Too few parameters. Expected 1: '" + name + "' is no field of the query.");
  }
  if (StartsWith(message, "no such function: "))
    vb::Raise(err::UndefinedFunction, "Undefined function '" + NameAfter(message, "no such function: ") +
                                          "' in expression.");
  if (message.find("already exists") != std::string_view::npos) vb::Raise(err::TableExists, std::string(message));
  if (message.find("syntax error") != std::string_view::npos || message.find("incomplete input") != std::string_view::npos ||
      message.find("unrecognized token") != std::string_view::npos ||
      message.find("wrong number of arguments") != std::string_view::npos) {
    if (kind == SqlKind::Criteria)
      vb::Raise(err::SyntaxErrorInCriteria,
                "Syntax error in criteria expression '" + std::string(sql) + "': " + std::string(message) + ".");
    vb::Raise(err::SyntaxErrorInQuery,
              "Syntax error in query expression '" + std::string(sql) + "': " + std::string(message) + ".");
  }
  vb::Raise(err::EngineError, std::string(message) + " (in '" + std::string(sql) + "')");
}

}  // namespace

void RaiseEngineError(sqlite3* db, int rc, std::string_view sql, SqlKind kind) {
  // A function's error reaches SQLite only as text with a general code. Taking it first keeps its
  // real number, such as Overflow, and empties the slot so that it cannot be reported for a later
  // failure.
  if (auto raised = TakeFunctionError()) throw vb::Error(std::move(*raised));
  const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // These are extended codes and arrive only if the connection has them switched on; a plain
  // SQLITE_CONSTRAINT would end as ValidationRule in the second switch.
  switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
      vb::Raise(err::DuplicateKey,
                "The changes were not made because they would create duplicate values in the index, primary key "
                "or relationship (" + message + ").");
    case SQLITE_CONSTRAINT_NOTNULL:
      vb::Raise(err::NullNotAllowed, "A required field cannot contain a Null value (" + message + ").");
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      vb::Raise(err::RelatedRecordRequired, "A related record is required (" + message + ").");
    default: break;
  }
  // The low byte is the primary code: a failed CHECK gives 275, and 275 & 0xff is 19,
  // SQLITE_CONSTRAINT.
  switch (rc & 0xff) {
    case SQLITE_ERROR: RaiseStatementError(message, sql, kind);
    case SQLITE_CONSTRAINT: vb::Raise(err::ValidationRule, "The values are prohibited by a validation rule (" + message + ").");
    case SQLITE_READONLY: vb::Raise(err::ReadOnly, "Cannot update. Database or object is read-only.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: vb::Raise(err::Locked, "Could not update; currently locked (" + message + ").");
    case SQLITE_NOTADB: vb::Raise(err::UnrecognizedFormat, "Unrecognized database format '" + FileOf(db) + "'.");
    case SQLITE_CORRUPT:
      vb::Raise(err::CorruptDatabase, "The database '" + FileOf(db) + "' is damaged and needs to be repaired.");
    case SQLITE_IOERR:
    case SQLITE_FULL: vb::Raise(err::DiskError, "Disk or network error (" + message + ").");
    case SQLITE_CANTOPEN: vb::Raise(err::CannotOpenFile, "Cannot open the file '" + FileOf(db) + "' (" + message + ").");
    case SQLITE_MISMATCH: vb::Raise(err::DataTypeMismatch, "Data type mismatch (" + message + ").");
    case SQLITE_NOMEM: vb::Raise(vb::err::OutOfMemory);
    default: vb::Raise(err::EngineError, message + " (in '" + std::string(sql) + "')");
  }
}

// Both directions are errors. With 2 expected, 1 value raises TooFewParameters and 3 raise
// InvalidArgument; the number in the first message is the total expected, not how many are
// missing.
void CheckParameterCount(int expected, size_t given) {
  if (given < static_cast<size_t>(expected))
    vb::Raise(err::TooFewParameters, "Too few parameters. Expected " + std::to_string(expected) + ".");
  if (given > static_cast<size_t>(expected))
    vb::Raise(err::InvalidArgument, "Invalid argument: " + std::to_string(given) + " values given for " +
                                        std::to_string(expected) + " parameters.");
}

// Doubles each quote inside the name, so that it cannot end the identifier early: a"b becomes
// "a""b".
std::string QuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Prepares outside any cache, so home_ stays empty and Release finalizes. Only the first statement
// of `sql` is compiled; `rest` gets what follows it, which lets a caller walk through a script.
// Text holding only blanks or comments succeeds with a null stmt_.
Statement::Statement(sqlite3* db, std::string_view sql, SqlKind kind, std::string_view* rest) : db_(db), kind_(kind) {
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
  if (rc != SQLITE_OK) RaiseEngineError(db, rc, sql, kind);
  if (rest) *rest = sql.substr(static_cast<size_t>(tail - sql.data()));
}

Statement::Statement(const std::shared_ptr<StatementCache>& cache, std::string_view sql, SqlKind kind,
                     std::string_view* rest)
    : db_(cache->Db()), kind_(kind) {
  // Taking removes the statement from the idle list, so two live Statements with equal text never
  // share one sqlite3_stmt; the second prepares its own.
  stmt_ = cache->Take(sql, tail_, described_);
  if (!stmt_) {
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt_, &tail);
    if (rc != SQLITE_OK) RaiseEngineError(db_, rc, sql, kind);
    // Kept as an offset, not a pointer, because the next user's equal text lies at another
    // address.
    tail_ = static_cast<size_t>(tail - sql.data());
  }
  // Text without a statement leaves nothing to give back, so it gets no home.
  if (stmt_) {
    home_ = cache;
    text_ = std::string(sql);
  }
  if (rest) *rest = sql.substr(tail_);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      kind_(other.kind_),
      home_(std::move(other.home_)),
      text_(std::move(other.text_)),
      tail_(other.tail_),
      described_(std::move(other.described_)) {}

// The statement held so far is released first. Without the self-assignment test that would release
// the very one to be kept.
Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    Release();
    db_ = other.db_;
    stmt_ = std::exchange(other.stmt_, nullptr);
    kind_ = other.kind_;
    home_ = std::move(other.home_);
    text_ = std::move(other.text_);
    tail_ = other.tail_;
    described_ = std::move(other.described_);
  }
  return *this;
}

Statement::~Statement() { Release(); }

// Leaves stmt_ null, so a second call does nothing. home_ does not keep the cache alive; once the
// cache is gone the statement is finalized here.
void Statement::Release() noexcept {
  if (!stmt_) return;
  if (const auto cache = home_.lock()) {
    // Reset ends its read of the file; no value stays bound for the next user.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    cache->Give(std::move(text_), std::exchange(stmt_, nullptr), tail_, std::move(described_));
  } else {
    sqlite3_finalize(std::exchange(stmt_, nullptr));
  }
  home_.reset();
  described_.reset();
}

// StatementCache -------------------------------------------------------------

namespace {
// Limits only the idle statements; those in use are not counted.
constexpr std::size_t kIdleStatements = 256;
}

// sqlite3_close refuses a connection that still has unfinalized statements, so the idle ones must
// go first.
StatementCache::~StatementCache() {
  for (const Idle& idle : idle_) sqlite3_finalize(idle.stmt);
}

// Matches the whole text exactly, including case and blanks. On a miss it returns null and leaves
// `tail` and `described` untouched.
sqlite3_stmt* StatementCache::Take(std::string_view text, std::size_t& tail,
                                   std::shared_ptr<const DescribedColumns>& described) {
  for (auto it = idle_.begin(); it != idle_.end(); ++it) {
    if (it->text != text) continue;
    sqlite3_stmt* stmt = it->stmt;
    tail = it->tail;
    described = std::move(it->described);
    *it = std::move(idle_.back());
    // The last entry has filled the gap; order in the list does not matter, since age is kept in
    // `used`.
    idle_.pop_back();
    return stmt;
  }
  return nullptr;
}

// Owns `stmt` from the call on, whatever happens, and must not throw because destructors reach it
// through Release. When 256 are idle, the one given back longest ago is finalized to make room.
void StatementCache::Give(std::string text, sqlite3_stmt* stmt, std::size_t tail,
                          std::shared_ptr<const DescribedColumns> described) noexcept {
  try {
    if (idle_.size() >= kIdleStatements) {
      const auto oldest = std::min_element(idle_.begin(), idle_.end(),
                                           [](const Idle& a, const Idle& b) { return a.used < b.used; });
      sqlite3_finalize(oldest->stmt);
      *oldest = std::move(idle_.back());
      idle_.pop_back();
    }
    idle_.push_back({std::move(text), stmt, tail, ++clock_, std::move(described)});
  } catch (...) {
    sqlite3_finalize(stmt);  // no memory to keep it: it is prepared again next time
  }
}

// `index` counts from 1. SQLite refuses to bind a statement that has been stepped and not reset,
// so Reset comes before new values.
void Statement::Bind(int index, const Value& value) {
  int rc = SQLITE_OK;
  switch (value.Type()) {
    case ValueType::Null: rc = sqlite3_bind_null(stmt_, index); break;
    case ValueType::Boolean: rc = sqlite3_bind_int(stmt_, index, value.AsBool() ? 1 : 0); break;
    case ValueType::Integer: rc = sqlite3_bind_int64(stmt_, index, value.AsInt64()); break;
    case ValueType::Double: rc = sqlite3_bind_double(stmt_, index, value.AsDouble()); break;
    case ValueType::Text: {
      const std::string text = value.AsString();
      // SQLite copies the text, since the local string is gone before the statement is stepped.
      rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case ValueType::Bytes: {
      const Bytes& bytes = value.AsBytes();
      rc = sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
      break;
    }
  }
  if (rc != SQLITE_OK) RaiseEngineError(db_, rc, sqlite3_sql(stmt_), kind_);
}

// Two values with `first` 3 go to parameters 3 and 4. The count is not checked here; an index out
// of range raises from Bind.
void Statement::BindAll(const Params& values, int first) {
  for (size_t i = 0; i < values.size(); ++i) Bind(first + static_cast<int>(i), values[i]);
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Ends the failed run before the exception leaves, so the statement holds no lock meanwhile. The
  // connection still has the failure's message afterwards, and `rc` was saved above.
  sqlite3_reset(stmt_);
  RaiseEngineError(db_, rc, sqlite3_sql(stmt_), kind_);
}

// With `boolean` set, a stored 2 or -1 reads as True and 0 as False; Null, text and blobs ignore
// the flag.
Value Statement::Column(int i, bool boolean) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: {
      const int64_t number = sqlite3_column_int64(stmt_, i);
      return boolean ? Value(number != 0) : Value(number);
    }
    case SQLITE_FLOAT: {
      const double number = sqlite3_column_double(stmt_, i);
      return boolean ? Value(number != 0.0) : Value(number);
    }
    case SQLITE_BLOB: {
      // For an empty blob SQLite returns a null pointer and a size of 0, which makes an empty
      // Bytes, not a Null.
      const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, i));
      return Value(Bytes(bytes, bytes + sqlite3_column_bytes(stmt_, i)));
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
      return Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, i))));
    }
  }
}

// Bound values survive a reset, so a statement can run again with only the changed parameters
// bound anew.
void Statement::Reset() { sqlite3_reset(stmt_); }

}  // namespace dao::detail

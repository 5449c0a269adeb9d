#include "dao/Connection.h"

#include <cctype>
#include <string>

#include "dao/Errors.h"
#include "dao/JetSql.h"
#include "dao/Sqlite.h"
#include "dao/SqlFunctions.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace dao::detail {

namespace {
// Another process writing the file makes us wait this long before failing.
constexpr int kBusyTimeoutMs = 2000;
// Query texts kept worked out; texts that carry numbers of their own are
// built afresh each time, and would fill it.
constexpr std::size_t kKeptQueries = 512;
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

// Compared in place: every recordset asks it of each of its columns.
bool IsBooleanType(const char* declared) {
  if (!declared) return false;
  const std::string_view type(declared);
  constexpr std::string_view kBool = "BOOL";
  for (std::size_t at = 0; at + kBool.size() <= type.size(); ++at)
    if (vb::EqualsNoCase(type.substr(at, kBool.size()), kBool)) return true;
  return vb::EqualsNoCase(type, "BIT") || vb::EqualsNoCase(type, "YESNO");
}

Connection::Connection(const std::filesystem::path& file, Mode mode) : file_(file) {
  const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    vb::Raise(err::CannotOpenFile, "Cannot open the file '" + file.string() + "' (" + message + ").");
  }
  statements_ = std::make_shared<StatementCache>(db_);
  try {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    RegisterJetFunctions(db_);
    // Reading the schema is where a file that is not a database shows it.
    Exec("SELECT count(*) FROM sqlite_master");
    // The libraries delete index rows before the rows that refer to them,
    // and keep references to deleted elements; relations are not enforced.
    Exec("PRAGMA foreign_keys = OFF");
  } catch (...) {
    statements_.reset();
    sqlite3_close_v2(db_);
    throw;
  }
}

Connection::~Connection() {
  BeforeWrite();
  statements_.reset();
  if (wal_) sqlite3_exec(db_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db_);
}

Statement Connection::Prepare(std::string_view sql, SqlKind kind, std::string_view* rest) {
  return Statement(statements_, sql, kind, rest);
}

void Connection::Exec(std::string_view sql) {
  while (!sql.empty()) {
    std::string_view rest;
    Statement statement = Prepare(sql, SqlKind::Query, &rest);
    if (!statement) return;  // only blanks or comments were left
    while (statement.Step()) {
    }
    sql = rest;
  }
}

const QueryText& Connection::Query(std::string_view source) {
  if (const auto found = queries_.find(source); found != queries_.end()) return found->second;
  QueryText query;
  query.singleName = SingleName(source);
  bool askedYesNo = false;
  if (!query.singleName) {
    query.translated = TranslateJetSql(source, 1, [&](std::string_view name) {
                         askedYesNo = true;
                         return IsYesNoColumn(name);
                       }).sql;
    query.withRowid = WithRowid(query.translated);
  }
  if (askedYesNo) return uncached_ = std::move(query);
  if (queries_.size() >= kKeptQueries) queries_.clear();
  return queries_.emplace(std::string(source), std::move(query)).first->second;
}

void Connection::CloseReadScope() noexcept {
  if (--readScopes_ == 0) BeforeWrite();
}

void Connection::BeforeRead() {
  if (readScopes_ == 0 || sharedRead_ || levels > 0 || !sqlite3_get_autocommit(db_)) return;
  Exec("BEGIN");
  sharedRead_ = true;
}

void Connection::BeforeWrite() noexcept {
  if (!sharedRead_) return;
  sharedRead_ = false;
  // Only read in it: ending it changes nothing, whichever way it ends.
  if (!sqlite3_get_autocommit(db_) && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::PrepareForWriting() {
  BeforeWrite();
  if (wal_ || sqlite3_db_readonly(db_, "main") == 1) return;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    wal_ = mode && std::string_view(mode) == "wal";
  }
  sqlite3_finalize(statement);  // a folder that cannot take the WAL files keeps the rollback journal
}

Connection::ChangeMark Connection::Changes() {
  // data_version moves with the changes of other connections, the schema
  // version with every change of the schema; the connection's own row
  // changes are counted apart. Inside a transaction this takes no new lock.
  Statement versions = Prepare("SELECT * FROM pragma_data_version, pragma_schema_version");
  if (!versions.Step()) return {};
  return {sqlite3_total_changes64(db_), sqlite3_column_int64(versions.get(), 0),
          sqlite3_column_int64(versions.get(), 1)};
}

bool Connection::IsYesNoColumn(std::string_view name) {
  Statement version = Prepare("PRAGMA schema_version");
  const int64_t current = version.Step() ? version.Column(0).AsInt64() : 0;
  if (current != yesNoSchemaVersion_) {
    yesNoColumns_.clear();
    Statement columns = Prepare("SELECT p.name, p.type FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                                "WHERE m.type = 'table'");
    while (columns.Step())
      if (IsBooleanType(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1))))
        yesNoColumns_.insert(Upper(columns.Column(0).AsString()));
    yesNoSchemaVersion_ = current;
  }
  return yesNoColumns_.contains(Upper(name));
}

void Connection::LockExclusively() {
  BeforeWrite();
  Exec("PRAGMA locking_mode = EXCLUSIVE");
  Exec("SELECT count(*) FROM sqlite_master");  // takes the lock now, not at the first later read
}

}  // namespace dao::detail

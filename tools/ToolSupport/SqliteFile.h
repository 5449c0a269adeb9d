#pragma once
// A database file the build writes, with errors as exceptions that fail the
// build with SQLite's own message.

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace zelkor::tools {

class SqliteFile {
 public:
  enum class Access { Create, ReadOnly };

  // Opens the file, creating it when it does not exist; or, read-only, a
  // file another step of the build wrote.
  explicit SqliteFile(const std::filesystem::path& file, Access access = Access::Create) {
    const int flags = access == Access::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      const std::string what = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("cannot " + std::string(access == Access::Create ? "create " : "open ") + file.string() +
                               ": " + what);
    }
  }
  ~SqliteFile() { sqlite3_close(db_); }
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  sqlite3* get() const { return db_; }

  // Throws with the connection's last error unless `result` reports success.
  void Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  }

  // Runs one or more statements without parameters.
  void Execute(const char* sql) const { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

 private:
  sqlite3* db_ = nullptr;
};

// A prepared statement, finalised however the scope is left.
class SqliteStatement {
 public:
  SqliteStatement(const SqliteFile& db, const std::string& sql) {
    db.Check(sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement_, nullptr));
  }
  ~SqliteStatement() { sqlite3_finalize(statement_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace zelkor::tools

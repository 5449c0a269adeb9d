#pragma once
// Internal: one SQLite connection to one database file, shared by every
// handle of that file in the workspace (reference-counted through
// std::shared_ptr) so that a workspace transaction covers them all and two
// handles never lock each other out.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "dao/Sqlite.h"

namespace dao::detail {

// Whether a declared column type is a Yes/No type (BOOLEAN, BOOL, BIT, YESNO).
bool IsBooleanType(const char* declared);

class Connection {
 public:
  enum class Mode { OpenExisting, Create };

  // Opens the file and checks that it is a database: Unrecognized database
  // format (3343) when it is not.
  Connection(const std::filesystem::path& file, Mode mode);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  sqlite3* Handle() const { return db_; }
  const std::filesystem::path& File() const { return file_; }

  // The first statement of `sql`, parsed only the first time the connection
  // runs that text (see Statement).
  Statement Prepare(std::string_view sql, SqlKind kind = SqlKind::Query, std::string_view* rest = nullptr);

  // Runs statements without parameters, discarding any rows.
  void Exec(std::string_view sql);

  // Called when a handle that may write opens: the file goes to WAL mode
  // (readers never wait for the writer) as long as the connection is open,
  // and back to a rollback journal when it closes, so that the file at rest
  // is one self-contained file that can be copied, archived or opened from
  // a read-only folder. Files only ever read are not touched.
  void PrepareForWriting();

  // Puts the file under an exclusive lock for as long as the connection is
  // open; another process then cannot open it.
  void LockExclusively();

  // Whether some table of the file has a Yes/No column of that name (names
  // compare without case). Read from the schema again after it changes.
  bool IsYesNoColumn(std::string_view name);

  int handles = 0;         // open Database handles
  bool exclusive = false;  // an exclusive handle is open
  int levels = 0;          // workspace transaction levels it holds (savepoints)

 private:
  sqlite3* db_ = nullptr;
  std::shared_ptr<StatementCache> statements_;
  std::filesystem::path file_;
  bool wal_ = false;
  std::set<std::string> yesNoColumns_;  // upper case
  int64_t yesNoSchemaVersion_ = -1;     // of the schema they were read from
};

}  // namespace dao::detail

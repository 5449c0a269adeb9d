#pragma once
// Internal: one SQLite connection to one database file, shared by every
// handle of that file in the workspace (reference-counted through
// std::shared_ptr) so that a workspace transaction covers them all and two
// handles never lock each other out.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "dao/Sqlite.h"

namespace dao::detail {

// Whether a declared column type is a Yes/No type (BOOLEAN, BOOL, BIT, YESNO).
bool IsBooleanType(const char* declared);

// What a query text opened as a recordset comes to: the table it names when
// it is a single name; otherwise its SQLite SQL and, for the rows of one
// table, the same with the rowid first.
struct QueryText {
  std::optional<std::string> singleName;
  std::string translated;
  std::optional<std::string> withRowid;
};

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

  // `source` read as a recordset's query; worked out once per text, unless
  // its reading depends on which fields are Yes/No fields. Valid until the
  // next call.
  const QueryText& Query(std::string_view source);

  // Called when a handle that may write opens: the file goes to WAL mode
  // (readers never wait for the writer) as long as the connection is open,
  // and back to a rollback journal when it closes, so that the file at rest
  // is one self-contained file that can be copied, archived or opened from
  // a read-only folder. Files only ever read are not touched.
  void PrepareForWriting();

  // Puts the file under an exclusive lock for as long as the connection is
  // open; another process then cannot open it.
  void LockExclusively();

  // Read scopes (see dao::ReadScope). While one is open, a recordset opened
  // outside a workspace transaction starts one read of the file, kept for the
  // recordsets after it, instead of each statement locking and unlocking the
  // file; anything that writes or begins a transaction ends that read first,
  // so writes commit as they always do.
  void OpenReadScope() { ++readScopes_; }
  void CloseReadScope() noexcept;
  void BeforeRead();
  void BeforeWrite() noexcept;

  // What the file is now: equal marks mean that neither this connection nor
  // any other changed its rows or its schema in between. An unknown mark
  // equals no other.
  struct ChangeMark {
    int64_t ownChanges = -1;
    int64_t dataVersion = -1;
    int64_t schemaVersion = -1;
    bool operator==(const ChangeMark& other) const {
      return dataVersion >= 0 && ownChanges == other.ownChanges && dataVersion == other.dataVersion &&
             schemaVersion == other.schemaVersion;
    }
  };
  ChangeMark Changes();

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
  int readScopes_ = 0;
  bool sharedRead_ = false;  // the read a scope started is open
  std::map<std::string, QueryText, std::less<>> queries_;
  QueryText uncached_;
  std::set<std::string> yesNoColumns_;  // upper case
  int64_t yesNoSchemaVersion_ = -1;     // of the schema they were read from
};

}  // namespace dao::detail

#pragma once
// An open database: a handle on the shared connection to its file (see
// DBEngine.h). Copies of a Database are the same handle, as object
// references were: closing one closes it for all; the last copy to go away
// closes it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dao/Recordset.h"
#include "dao/Value.h"

namespace dao {

namespace detail {
struct DatabaseState;
class Connection;
}

class Database {
 public:
  Database();  // not open

  // Runs action statements (several, separated by ";", run as one: all or
  // none). Jet SQL; ? parameters take `params` in order. Answers the number
  // of records changed. A read-only database refuses writes (3027).
  int64_t Execute(std::string_view sql, const Params& params = {});

  // A table name opens a table-type recordset; anything else is SQL (or the
  // name of a query) and opens a dynaset. Missing table: 3078.
  Recordset OpenRecordset(std::string_view source, const Params& params = {});

  void Close();
  bool IsOpen() const;
  // The full path of the file.
  std::string Name() const;

 private:
  friend class Workspace;
  friend class ReadScope;
  explicit Database(std::shared_ptr<detail::DatabaseState> state);
  detail::DatabaseState& State() const;

  std::shared_ptr<detail::DatabaseState> state_;
};

// Many reads of one database in a row, as a calculation run makes them: while
// the scope lives, the recordsets opened through any handle of the file
// outside a transaction read it under one lock, taken at the first of them,
// instead of each statement taking and dropping it. Whatever writes to the
// file, or begins a transaction, ends that read first (the next recordset
// starts another), so a write is never held back and commits as before. The
// reads see the file as it stood when the read began, with this program's
// own writes. Leaving the scope, on any path, ends the read. A database not
// open has nothing to read: the scope then does nothing.
class ReadScope {
 public:
  explicit ReadScope(const Database& db);
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;
  ~ReadScope();

 private:
  std::shared_ptr<detail::Connection> connection_;
};

}  // namespace dao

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
  explicit Database(std::shared_ptr<detail::DatabaseState> state);
  detail::DatabaseState& State() const;

  std::shared_ptr<detail::DatabaseState> state_;
};

}  // namespace dao

#pragma once
// Internal: what a Database handle holds.

#include <memory>

#include "dao/Connection.h"

namespace dao::detail {

struct DatabaseState {
  DatabaseState(std::shared_ptr<Connection> connection, bool readOnly, bool exclusive);
  DatabaseState(const DatabaseState&) = delete;
  DatabaseState& operator=(const DatabaseState&) = delete;
  ~DatabaseState();
  void Close();

  std::shared_ptr<Connection> connection;  // empty once closed
  bool readOnly;
  bool exclusive;
};

}  // namespace dao::detail

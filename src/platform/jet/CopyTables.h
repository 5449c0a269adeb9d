#pragma once
// An older database brought into this version's format: its tables copied
// into a SQLite database.

#include <filesystem>
#include <string_view>

#include "jet/SourceDatabase.h"
#include "vb/Error.h"

namespace jet {

// A row or table the destination refused (a name twice, a name it reserves,
// a full disk). Numbered and described as the engine's failure on the
// destination; `Reason()` is the engine's own words without the file's name,
// for a caller whose destination the user never sees.
class DestinationError : public vb::Error {
 public:
  DestinationError(const std::filesystem::path& destination, std::string reason);
  const std::string& Reason() const noexcept { return reason_; }

 private:
  std::string reason_;
};

// Copies every table of `source` into the SQLite file `destination` (created
// when missing), in one transaction: all or nothing. `schemaSql`, when
// given, is run first in the same transaction (the tables of this version). A table the destination
// has already (made from the program's schema) receives the source's rows in
// the columns both have, so it keeps this version's types and columns; any
// other table is created with the source's columns. Raises DestinationError
// when the destination refuses a table or a row.
void CopyTables(const SourceDatabase& source, const std::filesystem::path& destination,
                std::string_view schemaSql = {});

}  // namespace jet

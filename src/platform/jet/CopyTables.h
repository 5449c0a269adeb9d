#pragma once
// An older database brought into this version's format: its tables copied
// into a SQLite database.

#include <filesystem>
#include <string_view>

#include "jet/SourceDatabase.h"

namespace jet {

// Copies every table of `source` into the SQLite file `destination` (created
// when missing), in one transaction: all or nothing. `schemaSql`, when
// given, is run first in the same transaction (the tables of this version). A table the destination
// has already (made from the program's schema) receives the source's rows in
// the columns both have, so it keeps this version's types and columns; any
// other table is created with the source's columns. Raises vb::Error with
// the database's description when a row does not fit.
void CopyTables(const SourceDatabase& source, const std::filesystem::path& destination,
                std::string_view schemaSql = {});

}  // namespace jet

#pragma once
// An element a report asks for by its index that does not load. Its store
// says why when the element's record cannot be read; an element without a
// row in its index table (its nIndex damaged) is one the load cannot find,
// as a deleted one, and it says nothing: the report would stop without a word.

#include <cstdint>
#include <string>
#include <string_view>

#include "dao/Database.h"

namespace QRD41 {

// After a load of element `index` of `table` failed: False when
// `indexDatabase` has its row (the load said why); otherwise raises, naming
// the database, the table, the row that is gone and `user`, what refers to it
// ("the air system "AHU-1" serves the zone"), and saying to restore the project.
bool NotLoaded(dao::Database& indexDatabase, std::string_view table, int16_t index, const std::string& user);

}  // namespace QRD41

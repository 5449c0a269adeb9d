#pragma once
// Internal: the language's functions that Jet SQL texts call (Mid, Left,
// Right, Len, UCase, LCase, Trim, CInt, CLng, Val), registered on every
// connection.

#include <sqlite3.h>

#include <optional>

#include "vb/Error.h"

namespace dao::detail {

void RegisterJetFunctions(sqlite3* db);

// The error a registered function raised during the last failed statement
// (Overflow from CInt, Invalid use of Null, ...); cleared by taking it.
std::optional<vb::ErrorInfo> TakeFunctionError();

}  // namespace dao::detail

#pragma once
// Internal: Jet SQL as the libraries write it, turned into SQLite SQL.
//  - "text" is a text literal in Jet (SQLite would take it for a name first):
//    it becomes 'text', with its quotes escaped.
//  - Left( and Right( call the language's functions (in SQLite they are join
//    keywords); the $ of Mid$, Left$ ... is dropped.
//  - the Jet wildcards * and ? of a LIKE pattern literal become % and _;
//    its % and _ (plain characters in Jet) are escaped.
//  - Jet's True, -1, compared with (= or <>) or assigned to a Yes/No field
//    becomes TRUE, since those fields hold 1: "bSized = -1" finds the sized.
//  - each ? parameter is numbered, from `firstParameter` on, so that a caller
//    can bind values of its own before them.
// [bracketed names], 'text', TRUE/FALSE and Is [Not] Null pass unchanged:
// SQLite reads them as Jet does.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dao::detail {

struct JetTranslation {
  std::string sql;
  int parameters = 0;  // number of ? parameters numbered
};

// Whether a field name (without brackets) names a Yes/No field.
using IsYesNoField = std::function<bool(std::string_view name)>;

JetTranslation TranslateJetSql(std::string_view jet, int firstParameter = 1, const IsYesNoField& isYesNo = {});

// The table name when `source` is a single name, plain or in brackets.
std::optional<std::string> SingleName(std::string_view source);

// For a plain SELECT from one table (no DISTINCT, grouping, aggregate,
// compound or join at its top level) the statement with the table's rowid as
// its first result column; nothing for any other statement. Takes SQLite SQL.
std::optional<std::string> WithRowid(std::string_view sql);

}  // namespace dao::detail

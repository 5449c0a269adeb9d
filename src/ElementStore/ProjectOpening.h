#pragma once
// The step every road into a project takes before anything reads it: the
// program's open, the retrieval of an archive, an upgrade or a conversion.
// A project is outside input (it travels between engineers, and its files
// get damaged): its two databases are checked before they are used, and
// the changes its save journal still holds are finished or set aside.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ProjectSchema/Schema.h"
#include "dao/Database.h"
#include "vb/Error.h"

namespace ElementStore {

// The error a program raises when it refuses a project whose database is
// damaged.
inline constexpr int32_t DamagedProjectError = vb::vbObjectError + 3;

// A project database that cannot be used, and why.
struct DatabaseDamage {
  std::filesystem::path file;
  std::string reason;  // "the file is missing", "the table TREEVIEW is missing", ...
};

// What is wrong with a project database, or nothing when it can be used:
// the file is missing or not a database, fails the database's quick check,
// or lacks a table of the schema (other than the save journal, which a
// project that predates it gets at its first save); or the index database
// holds a row no program writes (an element without a name, a zone of an
// air system without its space's row).
std::optional<DatabaseDamage> CheckDatabase(const std::filesystem::path& file, ProjectSchema::ProjectDatabase which);

// What is wrong when `table` of the index database `db` has no row whose
// nIndex is `index`, naming the database, the table and `user` (what refers
// to the element: "the air system \"AHU-1\" serves the zone"), and saying to
// restore the project; nothing when it has one. An element whose row is gone
// (its nIndex damaged) loads as none without a word: a reader whose load
// failed asks this before it reports the failure as its own.
std::optional<std::string> MissingIndexRow(dao::Database& db, std::string_view table, int32_t index,
                                           std::string_view user);
// Raises what MissingIndexRow says, when it says anything.
void RequireIndexRow(dao::Database& db, std::string_view table, int32_t index, std::string_view user);

struct PreparedProject {
  std::optional<DatabaseDamage> damage;  // set: the project must not be used, its journal was left alone
  std::vector<std::string> setAside;     // journal entries refused (FinishSaves), one text each
};

// Checks the index and then the tree database of the project in `folder`
// (whose files start with `programCode`); when both can be used, finishes
// the save journal on the index database, then removes what writes stopped
// before their end left in the folder (vb::IsPendingFileName).
PreparedProject PrepareProject(const std::filesystem::path& folder, std::string_view programCode);

}  // namespace ElementStore

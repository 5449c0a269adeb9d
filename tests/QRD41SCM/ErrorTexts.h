#pragma once
// Report error databases for the tests: the one the build put in the program
// folder, and small ones with texts of a test's own.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "QRD41SCM/DBDEFS.h"
#include "dao/DBEngine.h"
#include "dao/Database.h"

namespace scmtest {

inline std::filesystem::path ProgramErrorDatabase() {
  return std::filesystem::path(ZELKOR_PROG_DIR) / std::string(QRD41SCM::ErrorDatabaseName);
}

// A copy of the program folder's error database with some texts replaced.
inline std::filesystem::path ErrorDatabaseWith(const std::filesystem::path& folder,
                                               const std::vector<std::pair<int16_t, std::string>>& texts) {
  const std::filesystem::path copy = folder / "RPTERR42.MDB";
  std::filesystem::copy_file(ProgramErrorDatabase(), copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(copy);
  for (const auto& [number, text] : texts)
    db.Execute("UPDATE RPTErrors SET szErrDescription = ? WHERE nErrID = ?", {text, number});
  db.Close();
  return copy;
}

}  // namespace scmtest

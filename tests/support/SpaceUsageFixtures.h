#pragma once
// A space usage database with one damaged row, for the tests of the forms
// that list the usages: the office's English row holds the unit code 7.

#include <filesystem>

#include "dao/Database.h"

namespace zelkor::test {

// Copies the program folder's space usage database to `copy` and damages the
// English row of "Office Buildings: Office space" as a damaged file would hold it.
inline void CopyWithDamagedOfficeUsage(const std::filesystem::path& copy) {
  std::filesystem::copy_file(std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41VNT.MDB", copy);
  dao::Database damaged = dao::DBEngine::Instance().OpenDatabase(copy);
  damaged.Execute("PRAGMA ignore_check_constraints = ON");
  damaged.Execute(
      "UPDATE SPACEUSAGE SET OAReq1Units = 7 WHERE SpaceUsage = 'Office Buildings: Office space'"
      " AND UnitsSystemID = 1");
  damaged.Close();
}

}  // namespace zelkor::test

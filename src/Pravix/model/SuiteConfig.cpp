#include "Pravix/model/SuiteConfig.h"

#include <filesystem>

namespace SuiteConfig {

const std::array<Table, 3>& Tables() {
  static const std::array<Table, 3> tables = {{
      {"Installed", {"sPDSG", "sName", "fVersion", "nDataStyle"}},
      {"ProgSpecification", {"sPDSG", "sFileName"}},
      {"DataSpecification",
       {"sPDSG", "sFileName", "bRequiredFlag", "bVerifyFlag", "bArchiveFlag", "bEraseFlag", "nCreateMethod",
        "sSourceFileName"}},
  }};
  return tables;
}

void CreateTables(dao::Database& db) {
  db.Execute("CREATE TABLE Installed (sPDSG TEXT NOT NULL, sName TEXT, fVersion REAL, nDataStyle INTEGER)");
  db.Execute("CREATE INDEX sPDSG ON Installed (sPDSG)");
  db.Execute("CREATE TABLE ProgSpecification (sPDSG TEXT NOT NULL, sFileName TEXT)");
  db.Execute(
      "CREATE TABLE DataSpecification (sPDSG TEXT NOT NULL, sFileName TEXT, bRequiredFlag BOOLEAN,"
      " bVerifyFlag BOOLEAN, bArchiveFlag BOOLEAN, bEraseFlag BOOLEAN, nCreateMethod INTEGER, sSourceFileName TEXT)");
}

bool StaysInside(std::string_view fileName) {
  const std::filesystem::path path(fileName);
  if (fileName.empty() || path.has_root_path() || !path.has_filename()) return false;
  for (const std::filesystem::path& part : path)
    if (part == "..") return false;
  return true;
}

}  // namespace SuiteConfig

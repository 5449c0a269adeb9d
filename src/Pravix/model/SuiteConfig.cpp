/*
 * Defines the layout of the suite configuration database and reads project templates out of it.
 * The table list and the SQL that creates the tables spell out the same names separately, so a
 * column changed in one must be changed in the other. Reading templates opens the given database,
 * walks one program's rows and puts both file names of each row through the path check before it
 * is kept.
 */
#include "Pravix/model/SuiteConfig.h"

#include <filesystem>
#include <stdexcept>

#include "dao/DBEngine.h"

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

// Compares whole path components, so "a..b.dat" passes while "sub/../x.dat" is refused even though
// it would resolve inside. A name ending in a separator, such as "sub/", has no file name and
// fails too.
bool StaysInside(std::string_view fileName) {
  const std::filesystem::path path(fileName);
  if (fileName.empty() || path.has_root_path() || !path.has_filename()) return false;
  for (const std::filesystem::path& part : path)
    if (part == "..") return false;
  return true;
}

std::filesystem::path ConfigurationToRead(const std::filesystem::path& suiteFolder,
                                          const std::filesystem::path& programFolder) {
  const std::filesystem::path suite = suiteFolder / kConfigFileName;
  return std::filesystem::exists(suite) ? suite : programFolder / kDefaultFileName;
}

std::vector<ProjectTemplate> ProjectTemplates(const std::filesystem::path& configuration,
                                              std::string_view programCode) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(configuration, false, true);
  std::vector<ProjectTemplate> templates;
  // Rows with a NULL source have no template and are skipped; an empty source is not NULL, so it
  // reaches the check below and raises.
  for (dao::Recordset rows = db.OpenRecordset("SELECT sSourceFileName, sFileName FROM DataSpecification"
                                              " WHERE sPDSG = ? AND sSourceFileName IS NOT NULL ORDER BY rowid",
                                              {std::string(programCode)});
       !rows.Eof(); rows.MoveNext()) {
    ProjectTemplate entry{rows.Fields("sSourceFileName").AsString(), rows.Fields("sFileName").AsString()};
    // One bad name abandons the whole call, including templates already collected, so a caller
    // never gets a partial list.
    for (const std::string& name : {entry.source, entry.target})
      if (!StaysInside(name))
        throw std::runtime_error(configuration.filename().string() + ": DataSpecification names \"" + name +
                                 "\", which leaves its folder");
    templates.push_back(std::move(entry));
  }
  return templates;
}

}  // namespace SuiteConfig

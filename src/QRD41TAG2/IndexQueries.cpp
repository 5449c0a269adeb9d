/*
 * Finds the index database of a project and asks it, through DAO, which air systems can be
 * exported.
 */
#include "QRD41TAG2/IndexQueries.h"

#include "ProjectSchema/ProjectFiles.h"
#include "dao/DBEngine.h"
#include "dao/Recordset.h"

namespace QRD41TAG2 {

std::filesystem::path IndexDatabasePath(const std::filesystem::path& workFolder, const std::string& filePrefix) {
  return workFolder / (filePrefix + std::string(ProjectSchema::IndexDatabaseSuffix));
}

int32_t CountValidSystems(const std::filesystem::path& workFolder, const std::string& filePrefix) {
  dao::Workspace workspace;
  dao::Database db = workspace.OpenDatabase(IndexDatabasePath(workFolder, filePrefix));
  // The engine stores a Yes as -1. A COUNT query gives one row even when nothing matches, so the
  // field is read without an Eof test.
  dao::Recordset rs = db.OpenRecordset(
      "SELECT COUNT(*) AS [ValidSystems] FROM AirSystemIndex WHERE bSized = -1 AND bDesHasChanged = 0");
  const int32_t count = rs.Fields("ValidSystems").AsLong();
  rs.Close();
  db.Close();
  return count;
}

std::vector<ExportableSystem> GetSystemsFromIndexDB(dao::Database& db) {
  // Keep this condition the same as in CountValidSystems, or the count and the list would
  // disagree.
  dao::Recordset rs = db.OpenRecordset(
      "SELECT szName,nIndex FROM AirSystemIndex WHERE bSized = -1 AND bDesHasChanged = 0 ORDER BY szName");
  std::vector<ExportableSystem> systems;
  for (; !rs.Eof(); rs.MoveNext()) systems.push_back({rs.Fields("szName").AsString(), rs.Fields("nIndex").AsInteger()});
  rs.Close();
  return systems;
}

}  // namespace QRD41TAG2

/*
 * Reads and updates the project's index database over a connection opened for each call, and opens
 * and closes the shared tree connection, which callers must pair themselves.
 */
#include "QRD41/model/shell/ProjectState.h"

#include "dao/DBEngine.h"
#include "vb/Convert.h"

namespace QRD41 {

std::filesystem::path IndexDatabasePath(const std::string& workFolder, const std::string& filePrefix) {
  return std::filesystem::path(workFolder) / (filePrefix + "INX.MDB");
}

void UpdateINXStatusFlags(const std::filesystem::path& indexDatabase, int16_t systemIndex, bool sized,
                          bool designChanged) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(indexDatabase);
  dao::Recordset rs = db.OpenRecordset("select bSized,bDesHasChanged from AirSystemIndex where nIndex = ?",
                                       {static_cast<int32_t>(systemIndex)});
  // Edit needs a current row, so an unknown system index changes nothing.
  if (!rs.Eof()) {
    rs.Edit();
    rs.Fields("bSized").SetValue(sized);
    rs.Fields("bDesHasChanged").SetValue(designChanged);
    rs.Update();
  }
  rs.Close();
}

int16_t ZonesDefined(const std::filesystem::path& indexDatabase) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(indexDatabase);
  dao::Recordset rs = db.OpenRecordset("Select * from spaceindex");
  int32_t count = 0;
  if (!rs.Eof()) {
    // DAO counts only the rows visited so far, so the last one is visited first; the Eof test
    // keeps MoveLast off an empty recordset.
    rs.MoveLast();
    count = rs.RecordCount();
  }
  rs.Close();
  return vb::CInt(count);
}

void LibTreeviewOpenCon(const std::string& treeviewDBPath) {
  gdbTreeview = dao::DBEngine::Instance().OpenDatabase(treeviewDBPath);
}

void LibTreeviewCloseCon() {
  // Closing with no connection open is allowed.
  if (gdbTreeview.IsOpen()) gdbTreeview.Close();
  gdbTreeview = dao::Database();
}

}  // namespace QRD41

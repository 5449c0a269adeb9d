// Project state kept in the index database: zone count and an air system's
// sized and changed flags.

#include <gtest/gtest.h>

#include "QRD41/model/shell/ProjectState.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"

namespace QRD41 {
namespace {

TEST(ProjectStateTest, ZoneCountAndSystemFlags) {
  zelkor::test::BlankProject project;
  const std::filesystem::path index = project.File("INX.MDB");
  EXPECT_EQ(ZonesDefined(index), 0);
  {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(index);
    db.Execute("INSERT INTO SpaceIndex (nIndex, szName) VALUES (1, 'Lobby'), (2, 'Office')");
    db.Execute("INSERT INTO AirSystemIndex (nIndex, szName, bSized, bDesHasChanged) VALUES (3, 'AHU-1', 0, 1)");
  }
  EXPECT_EQ(ZonesDefined(index), 2);

  UpdateINXStatusFlags(index, 3, true, false);
  UpdateINXStatusFlags(index, 9, true, true);  // no such system: nothing changes
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(index);
  dao::Recordset rs = db.OpenRecordset("SELECT bSized, bDesHasChanged FROM AirSystemIndex");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_TRUE(rs.Fields("bSized").AsBool());
  EXPECT_FALSE(rs.Fields("bDesHasChanged").AsBool());
}

}  // namespace
}  // namespace QRD41

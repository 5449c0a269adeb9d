/*
 * Runs one scenario on the two databases of a blank project: a bound query counts rows in the tree
 * database, then two handles on the index database insert, find and edit a single row inside
 * nested transactions, and the first handle reads the result.
 */
#include "DaoTest.h"

#include "support/BlankProject.h"

namespace dao::test {
namespace {

// The project databases as the libraries meet them: opened by several
// handles at once, changed in nested transactions, flags set through finds.
TEST(BlankProject, ItsDatabasesWorkThroughTheLayer) {
  zelkor::test::BlankProject project;
  DBEngine engine;
  Workspace& ws = engine.Workspaces(0);
  Database tree = ws.OpenDatabase(project.TreeDatabase());
  EXPECT_EQ(tree.OpenRecordset("SELECT * from TreeView WHERE Category = ?", {"lib"}).RecordCount(), 5);

  Database host = ws.OpenDatabase(project.IndexDatabase());
  Database library = ws.OpenDatabase(project.IndexDatabase());
  ws.BeginTrans();
  host.Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (?, ?)", {1, "System 1"});
  ws.BeginTrans();
  // The second handle sees the row inserted through the first although nothing is committed yet,
  // because both handles belong to the workspace whose transactions are open.
  Recordset systems = library.OpenRecordset("SELECT * FROM AirSystemIndex ORDER BY nIndex ASC");
  systems.FindFirst("nIndex = 1");
  ASSERT_FALSE(systems.NoMatch());
  systems.Edit();
  systems.Fields("bDesHasChanged").SetValue(true);
  systems.Update();
  ws.CommitTrans();
  ws.CommitTrans();

  Recordset stored = host.OpenRecordset("SELECT * FROM AirSystemIndex WHERE bDesHasChanged = True AND bSized = False");
  ASSERT_EQ(stored.RecordCount(), 1);
  EXPECT_EQ(stored.Fields("szName").AsString(), "System 1");
  EXPECT_TRUE(stored.Fields("bDesHasChanged").AsBool());
}

}  // namespace
}  // namespace dao::test

// The node keys and tree table rows of library elements that quick editors
// create: numbered after the largest key of the kind (gaps not reused),
// NodeSeq after the largest of the whole table (1 for an empty table), one
// row per element however often it is registered.

#include "QRD41/model/tree/LibraryNodes.h"

#include <gtest/gtest.h>

#include "dao/Recordset.h"
#include "support/OpenProject.h"

namespace {

using namespace QRD41::tree;

TEST(LibraryNodes, KeysNumberOnFromTheLargestOfTheKind) {
  struct Case {
    std::string_view word;
    std::vector<std::string> keys;
    std::string expected;
  } const cases[] = {
      {"DOOR", {}, "DOOR1"},
      {"DOOR", {"PROJ", "LIB", "DOOR", "WALL9"}, "DOOR1"},
      {"DOOR", {"DOOR1", "DOOR7", "WALL12"}, "DOOR8"},  // gaps are not reused
      {"SHADE", {"SHADE3", "shade12 "}, "SHADE13"},     // letter case and blanks aside
      {"WIND", {"WIND2", "WIND10"}, "WIND11"},
  };
  for (const Case& c : cases) EXPECT_EQ(NextNodeKey(c.word, c.keys), c.expected) << c.word;
}

class LibraryRows : public ::testing::Test {
 protected:
  LibraryRows() : db(dao::DBEngine::Instance().OpenDatabase(project.TreeDatabase())) {}
  ~LibraryRows() override { db.Close(); }
  int32_t Count(const std::string& where) {
    return db.OpenRecordset("SELECT COUNT(*) FROM TREEVIEW WHERE " + where).Fields(0).AsLong();
  }
  zelkor::test::OpenProject project;
  dao::Database db;
};

TEST_F(LibraryRows, AnEmptyTableStartsAtOne) {
  db.Execute("DELETE FROM TREEVIEW");
  EXPECT_EQ(AppendLibraryRow(db, kDoorCategory, "  Service door ", 1), "DOOR1");
  dao::Recordset row = db.OpenRecordset("SELECT * FROM TREEVIEW");
  ASSERT_FALSE(row.Eof());
  EXPECT_EQ(row.Fields("NodeSeq").AsLong(), 1);
  EXPECT_EQ(row.Fields("NodeName").AsString(), "Service door");
  EXPECT_EQ(row.Fields("Category").AsString(), "DOOR");
  EXPECT_EQ(row.Fields("IndentLevel").AsLong(), 2);
  EXPECT_EQ(row.Fields("ImageIndex1").AsLong(), 12);
  EXPECT_EQ(row.Fields("ImageIndex2").AsLong(), 12);
  EXPECT_TRUE(row.Fields("Visible").Value().AsBool());
  EXPECT_EQ(row.Fields("RecIndex").AsLong(), 1);
}

TEST_F(LibraryRows, OneRowPerElementNumberedAfterTheWholeTable) {
  db.Execute("DELETE FROM TREEVIEW");
  db.Execute("INSERT INTO TREEVIEW (NodeKey, NodeName, NodeSeq, Category, RecIndex) VALUES "
             "('PROJ', 'Project', 40, NULL, 0), ('DOOR1', 'A', 3, 'DOOR', 1), ('DOOR7', 'B', 4, 'DOOR', 7)");
  EXPECT_EQ(AppendLibraryRow(db, kDoorCategory, "C", 8), "DOOR8");
  EXPECT_EQ(Count("NodeKey = 'DOOR8' AND NodeSeq = 41"), 1);
  EXPECT_EQ(AppendLibraryRow(db, kDoorCategory, "C", 8), "DOOR8") << "registered once";
  EXPECT_EQ(Count("Category = 'DOOR'"), 3);
  EXPECT_EQ(AppendLibraryRow(db, kShadeCategory, "Fins", 8), "SHADE1");
  EXPECT_EQ(Count("NodeKey = 'SHADE1' AND NodeSeq = 42 AND ImageIndex1 = 13"), 1);
}

}  // namespace

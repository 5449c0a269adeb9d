// The project tree's rules: the kind and editor of each node, the commands a
// selection makes available, the pop-up menu of a right-click, and the tree
// table read and written back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRD41/model/tree/ProjectTree.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/ErrorOf.h"

namespace QRD41::tree {
namespace {

// The two flags of a NodePlace say whether it has a parent and a grandparent: both are false for
// the root, only the first is true right under PROJ, and both are true further down. A node deeper
// than two levels is told by its nearest two ancestors alone, as with a zone under SYS2 under SYS.
NodePlace Root() { return {"PROJ", "", "", false, false}; }
NodePlace UnderRoot(const std::string& key) { return {key, "PROJ", "", true, false}; }
NodePlace Deep(const std::string& key, const std::string& parent, const std::string& grandparent) {
  return {key, parent, grandparent, true, true};
}

// The kind follows from a node's place as well as its key. SHADE under LIB is a folder while
// SHADE1 under SHADE is a shade, and ZONE9 under X1 is no zone although its key starts like one,
// because neither UAZ nor an air system is above it.
TEST(NodeKindTest, EachNodeOpensItsEditor) {
  struct Case {
    NodePlace node;
    NodeKind kind;
    const char* form;
  } cases[] = {
      {Root(), NodeKind::Project, "frmProject"},
      {UnderRoot("WEA"), NodeKind::Weather, "frmWeather"},
      {UnderRoot("UAZ"), NodeKind::Folder, "frmGrid"},
      {UnderRoot("LIB"), NodeKind::Folder, "frmGrid"},
      {Deep("SHADE", "LIB", "PROJ"), NodeKind::Folder, "frmGrid"},
      {Deep("ZONE3", "UAZ", "PROJ"), NodeKind::Zone, "frmZone"},
      {{"ZONE4", "SYS2", "SYS", true, true}, NodeKind::Zone, "frmZone"},
      {Deep("SYS2", "SYS", "PROJ"), NodeKind::AirSystem, "frmSystem"},
      {Deep("WALL7", "WALL", "LIB"), NodeKind::Wall, "frmWall"},
      {Deep("ROOF1", "ROOF", "LIB"), NodeKind::Roof, "frmRoof"},
      {Deep("WIND1", "WIND", "LIB"), NodeKind::Window, "frmWindow"},
      {Deep("DOOR1", "DOOR", "LIB"), NodeKind::Door, "frmDoor"},
      {Deep("SHADE1", "SHADE", "LIB"), NodeKind::Shade, "frmShading"},
      {UnderRoot("SCHED"), NodeKind::UnknownRootChild, ""},
      {Deep("X1", "SCHED", "PROJ"), NodeKind::Other, ""},
      {Deep("ZONE9", "X1", "SCHED"), NodeKind::Other, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node.key + " under " + c.node.parent);
    EXPECT_EQ(KindOf(c.node), c.kind);
    // The form is asked for the expected kind, not for the one KindOf returned, so a wrong kind
    // does not also show up as a wrong form.
    EXPECT_EQ(EditorFormOf(c.kind), c.form);
  }
}

// Each row gives the whole command state of one node, so a command that becomes available in the
// wrong place fails as surely as one that is missing. The tip is a text number and is 0 just where
// inputs is false; the weather has a tip of its own, 3346, and the items share 3347.
TEST(CommandStateTest, EachKindOfNodeMakesItsCommandsAvailable) {
  struct Case {
    NodePlace node;
    bool addNew, inputs;
    int32_t tip;
    bool duplicateDelete, printViewInputs, replaceRotate, loadResults, inputReports;
  } cases[] = {
      {Root(), false, false, 0, false, false, false, false, false},
      {UnderRoot("WEA"), false, true, 3346, false, true, false, false, false},
      // The unassigned zones and a library folder report all their items.
      {UnderRoot("UAZ"), true, false, 0, false, false, false, false, true},
      {UnderRoot("SYS"), true, false, 0, false, false, false, false, false},
      {UnderRoot("LIB"), false, false, 0, false, false, false, false, false},
      {Deep("WALL", "LIB", "PROJ"), true, false, 0, false, false, false, false, true},
      {Deep("ZONE1", "UAZ", "PROJ"), false, true, 3347, true, false, true, false, true},
      {Deep("SYS1", "SYS", "PROJ"), false, true, 3347, true, false, false, true, true},
      {{"ZONE2", "SYS1", "SYS", true, true}, false, true, 3347, true, false, true, false, true},
      {Deep("DOOR4", "DOOR", "LIB"), false, true, 3347, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node.key);
    // False means that no duplicate or delete is running; the next test passes true.
    const CommandState state = CommandStateFor(c.node, false);
    EXPECT_EQ(state.addNew, c.addNew);
    EXPECT_EQ(state.inputs, c.inputs);
    EXPECT_EQ(state.inputsTip, c.tip);
    EXPECT_EQ(state.duplicateDelete, c.duplicateDelete);
    EXPECT_EQ(state.inputReports, c.inputReports);
    EXPECT_EQ(state.printViewInputs, c.printViewInputs);
    EXPECT_EQ(state.replaceRotate, c.replaceRotate);
    EXPECT_EQ(state.loadResults, c.loadResults);
    // No column of its own: in these cases the system replace command is hidden exactly where
    // results can be loaded, which is on an air system.
    EXPECT_EQ(state.hideSystemReplace, c.loadResults);
  }
}

// The same zone has duplicateDelete and inputReports true in the table above. The running
// operation takes away just those two, while editing and replacing stay available.
TEST(CommandStateTest, WhileADuplicateOrDeleteRunsItemsCannotBeDuplicatedOrDeleted) {
  const CommandState zone = CommandStateFor(Deep("ZONE1", "UAZ", "PROJ"), true);
  EXPECT_TRUE(zone.inputs);
  EXPECT_TRUE(zone.replaceRotate);
  EXPECT_FALSE(zone.duplicateDelete);
  EXPECT_FALSE(zone.inputReports);
}

// The five library folders share one menu, so the number of its add-new caption has to tell them
// apart, for example 3343 for walls and 3344 for roofs. Elsewhere the caption is 0, and LIB itself
// has no menu, given as an empty name.
TEST(PopupMenuTest, TheMenuFollowsTheNodeClicked) {
  struct Case {
    NodePlace node;
    const char* menu;
    int32_t addNewCaption;
  } cases[] = {
      {Root(), "mnuProjectPopup", 0},
      {UnderRoot("WEA"), "mnuWeatherPopup", 0},
      {UnderRoot("UAZ"), "mnuUnzonespopup", 0},
      {Deep("ZONE1", "UAZ", "PROJ"), "mnuzonespopup", 0},
      {{"ZONE2", "SYS1", "SYS", true, true}, "mnuzonespopup", 0},
      {UnderRoot("SYS"), "mnuSystemspopup", 0},
      {Deep("SYS1", "SYS", "PROJ"), "mnuIndSystemspopup", 0},
      {Deep("WALL", "LIB", "PROJ"), "mnuWallsPopup", 3343},
      {Deep("ROOF", "LIB", "PROJ"), "mnuWallsPopup", 3344},
      {Deep("WIND", "LIB", "PROJ"), "mnuWallsPopup", 3345},
      {Deep("DOOR", "LIB", "PROJ"), "mnuWallsPopup", 3325},
      {Deep("SHADE", "LIB", "PROJ"), "mnuWallsPopup", 3326},
      {Deep("ROOF3", "ROOF", "LIB"), "mnuIndwallspopup", 0},
      {UnderRoot("LIB"), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node.key);
    const PopupChoice choice = PopupMenuFor(c.node, 1);
    EXPECT_EQ(choice.menu, c.menu);
    EXPECT_EQ(choice.addNewCaption, c.addNewCaption);
  }
  // The second argument matters to an air system: with 1 its menu offers a new zone, with 3 it
  // does not.
  EXPECT_TRUE(PopupMenuFor(Deep("SYS1", "SYS", "PROJ"), 1).systemNewZone);
  EXPECT_FALSE(PopupMenuFor(Deep("SYS1", "SYS", "PROJ"), 3).systemNewZone);
}

// ---- The table ----

class TreeTableTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, not of this list: project first, then
  // workspace, then db. The database file must exist before it is opened, so project has to stay
  // declared above db.
  TreeTableTest() : db(workspace.OpenDatabase(project.TreeDatabase())) {}
  // The body runs before any member is destroyed, so the database is closed while the project
  // holding its file still exists.
  ~TreeTableTest() override { db.Close(); }

  // The blank project's tree as nodes, with a zone under "UAZ", an air
  // system holding two zones and a wall.
  static std::vector<TreeNodeState> SampleTree() {
    // The order is that of the tree, each parent before its children, and the writer numbers rows
    // by it. Brick has key WALL1 but tag 4, so a record index wrongly taken from the key would be
    // noticed. ZONE3 is the one node whose last field is true.
    return {
        {"PROJ", "", "Office", 0, 1, false},
        {"WEA", "PROJ", "Weather", 0, 2, false},
        {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
        {"ZONE3", "UAZ", "Lobby", 3, kImageZone, true},
        {"SYS", "PROJ", "Air Systems", 0, 19, false},
        {"SYS1", "SYS", "AHU-1", 1, kImageAirSystem, false},
        {"ZONE1", "SYS1", "Ann's office", 1, kImageZone, false},
        {"ZONE2", "SYS1", "Plant room", 2, kImageZone, false},
        {"LIB", "PROJ", "Libraries", 0, 19, false},
        {"WALL", "LIB", "Walls", 0, 20, false},
        {"WALL1", "WALL", "Brick", 4, 9, false},
        {"ROOF", "LIB", "Roofs", 0, 20, false},
        {"WIND", "LIB", "Windows", 0, 20, false},
        {"DOOR", "LIB", "Doors", 0, 20, false},
        {"SHADE", "LIB", "External Shades", 0, 20, false},
    };
  }
  // The condition becomes part of the statement's text, while values given in params are bound to
  // its question marks.
  int64_t Count(const std::string& where, const dao::Params& params = {}) {
    return db.OpenRecordset("SELECT COUNT(*) AS n FROM TREEVIEW WHERE " + where, params)
        .Fields("n")
        .Value()
        .AsInt64();
  }
  int32_t Seq(const std::string& key) {
    return db.OpenRecordset("SELECT NodeSeq FROM TREEVIEW WHERE NodeKey = ?", {key}).Fields("NodeSeq").AsLong();
  }

  zelkor::test::BlankProject project;
  dao::Workspace& workspace = dao::DBEngine::Instance().Workspaces(0);
  dao::Database db;
};

TEST_F(TreeTableTest, ABlankProjectReadsAsItsFixedFoldersRootFirst) {
  const std::vector<TreeRow> rows = ReadTreeRows(db);
  std::vector<std::string> keys;
  // Key and parent are joined so that one comparison checks both the order and the parentage. The
  // root's missing parent reads as an empty string, hence "PROJ<".
  for (const TreeRow& row : rows) keys.push_back(row.key + "<" + row.category);
  EXPECT_EQ(keys, (std::vector<std::string>{"PROJ<", "WEA<PROJ", "UAZ<PROJ", "SYS<PROJ", "LIB<PROJ", "WALL<LIB",
                                            "ROOF<LIB", "WIND<LIB", "DOOR<LIB", "SHADE<LIB"}));
  EXPECT_EQ(rows[2].image, kImageOpenFolder);
  EXPECT_EQ(rows[5].selectedImage, kImageClosedFolder);
}

TEST_F(TreeTableTest, ATreeWrittenReadsBackAsTheSameTree) {
  const std::vector<TreeNodeState> nodes = SampleTree();
  const std::vector<bool> checked = WriteTreeRows(workspace, db, nodes, true);
  const std::vector<TreeRow> rows = ReadTreeRows(db);
  ASSERT_EQ(rows.size(), nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(nodes[i].key);
    EXPECT_EQ(rows[i].key, nodes[i].key);
    EXPECT_EQ(rows[i].category, nodes[i].parentKey);
    EXPECT_EQ(rows[i].name, nodes[i].text);
    // The root's record index is not held to its tag; for every other row the tag must come back
    // as RecIndex.
    if (i > 0) {
      EXPECT_EQ(rows[i].recIndex, nodes[i].tag);
    }
    EXPECT_EQ(rows[i].image, nodes[i].image);
    EXPECT_EQ(rows[i].selectedImage, nodes[i].image);
    // Rows are numbered from 1 without gaps, in the order of the list.
    EXPECT_EQ(rows[i].seq, static_cast<int32_t>(i + 1));
  }
  // The returned flags are indexed by NodeSeq, not by position in the list: ZONE3 is at position 3
  // but has number 4.
  EXPECT_TRUE(checked[4]);
  EXPECT_FALSE(checked[1]);
  // The root's parent is stored as NULL, not as an empty string. Levels count from 0 at the root,
  // so SYS is 1, SYS1 is 2 and its zones are 3.
  EXPECT_EQ(Count("Category IS NULL AND IndentLevel = 0"), 1);
  EXPECT_EQ(Count("Category = 'SYS1' AND IndentLevel = 3"), 2);
  EXPECT_EQ(Count("NodeKey = 'ZONE3' AND IndentLevel = 2"), 1);
}

TEST_F(TreeTableTest, WithTheLibraryHiddenItsRowsStayAfterTheTreesRows) {
  WriteTreeRows(workspace, db, SampleTree(), true);
  // A wall a quick editor appended while the library was hidden.
  db.Execute("INSERT INTO TREEVIEW (RecIndex, NodeKey, NodeName, NodeSeq, IndentLevel, ImageIndex1, ImageIndex2, "
             "Category, Visible) VALUES (5, 'WALL2', 'Stone', 99, 2, 9, 9, 'WALL', TRUE)");
  std::vector<TreeNodeState> shown;
  // Testing for the parents LIB and WALL is enough here, since WALL is the only library folder
  // with an item in the sample.
  for (const TreeNodeState& node : SampleTree())
    if (node.key != "LIB" && node.parentKey != "LIB" && node.parentKey != "WALL") shown.push_back(node);
  // ZONE5 comes last in the list although its parent UAZ stands near the top; its number follows
  // the list, not the parent.
  shown.push_back({"ZONE5", "UAZ", "New zone", 5, kImageZone, false});
  WriteTreeRows(workspace, db, shown, false);

  // Eight of the 15 sample nodes lie outside the library, and ZONE5 makes n = 9.
  const auto n = static_cast<int32_t>(shown.size());
  EXPECT_EQ(Count("1 = 1"), n + 8);  // LIB, five folders, two walls
  EXPECT_EQ(Count("Category IS NULL"), 1);
  // LIB had number 9 after the first write, which ZONE5 now takes, so the kept library rows must
  // be renumbered. All eight end up above 9 + 4 = 13, clear of the tree's 1 to 9.
  EXPECT_EQ(Count("NodeSeq > ? AND (NodeKey = 'LIB' OR Category IN ('LIB', 'WALL'))", {n + 4}), 8);
  EXPECT_EQ(Count("NodeSeq <= ?", {n}), n);
  EXPECT_EQ(Seq("ZONE5"), n);
  const std::vector<TreeRow> rows = ReadTreeRows(db);
  // WALL2 had the highest number, 99, and is still last, so renumbering keeps the library's own
  // order.
  EXPECT_EQ(rows.back().key, "WALL2");  // the library comes back whole when shown
}

TEST_F(TreeTableTest, AWriteThatFailsLeavesTheTableAsItWas) {
  WriteTreeRows(workspace, db, SampleTree(), true);
  // The trigger lets other rows pass and aborts the insert of ZONE9 alone, which makes the write
  // fail midway.
  db.Execute("CREATE TRIGGER refuse BEFORE INSERT ON TREEVIEW WHEN NEW.NodeKey = 'ZONE9' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  std::vector<TreeNodeState> nodes = SampleTree();
  // ZONE9 goes in fifth, after ZONE3, so the failure comes with rows on both sides of it in the
  // list. The count of 15 below shows that the old rows were neither lost nor mixed with new ones.
  nodes.insert(nodes.begin() + 4, {"ZONE9", "UAZ", "Refused", 9, kImageZone, false});
  EXPECT_ANY_THROW(WriteTreeRows(workspace, db, nodes, true));
  EXPECT_EQ(Count("1 = 1"), static_cast<int64_t>(SampleTree().size()));
  EXPECT_EQ(Seq("ZONE3"), 4);
}

TEST_F(TreeTableTest, ANumberingBeyondTheLargestStoredNumberIsRefusedBeforeWriting) {
  std::vector<TreeNodeState> nodes = SampleTree();
  // Fills the list to one node more than can be numbered. The offset of 100 makes the first added
  // key ZONE115, clear of the sample's ZONE1 to ZONE3.
  for (int i = static_cast<int>(nodes.size()); i < kMaxNodeSeq + 1; ++i)
    nodes.push_back({"ZONE" + std::to_string(i + 100), "UAZ", "Z", i, kImageZone, false});
  // Caught by hand rather than with ErrorOf because the message is checked too: it must name the
  // limit.
  try {
    WriteTreeRows(workspace, db, nodes, true);
    ADD_FAILURE() << "not refused";
  } catch (const vb::Error& error) {
    EXPECT_EQ(error.Number(), vb::err::Overflow);
    EXPECT_NE(std::string(error.what()).find("32767"), std::string::npos);
  }
  EXPECT_EQ(Count("1 = 1"), 10);  // the blank project's rows
  // With the library hidden its kept rows count too.
  nodes.resize(kMaxNodeSeq - 6);
  EXPECT_EQ(zelkor::test::ErrorOf([&] { WriteTreeRows(workspace, db, nodes, false); }), vb::err::Overflow);
}

TEST_F(TreeTableTest, MissingUnassignedZoneRowsAreAppendedWithBoundNames) {
  db.Execute("INSERT INTO TREEVIEW (RecIndex, NodeKey, NodeName, NodeSeq, IndentLevel, ImageIndex1, ImageIndex2, "
             "Category, Visible) VALUES (1, 'ZONE1', 'A', 11, 2, 3, 3, 'UAZ', TRUE)");
  const std::vector<TreeNodeState> zones = {
      {"ZONE1", "UAZ", "A", 1, kImageZone, false},
      {"ZONE2", "UAZ", "O'Brien's ' OR 1=1 --", 2, kImageZone, false},
      {"ZONE4", "UAZ", "C", 4, kImageZone, false},
  };
  AppendMissingZoneRows(db, zones);
  EXPECT_EQ(Count("NodeKey = 'ZONE1'"), 1);
  // ZONE2 and ZONE4 get 11, the number of ZONE1's row, plus their places in the list, 2 and 3.
  // ZONE1 is already there and gets no second row, but its place still counts, so 12 stays unused.
  EXPECT_EQ(Seq("ZONE2"), 13);
  EXPECT_EQ(Seq("ZONE4"), 14);
  // The name contains quotes and a comment mark that would break a statement if pasted into it. It
  // must be stored unchanged, so it is also bound for the comparison.
  EXPECT_EQ(Count("NodeName = ? AND RecIndex = 2 AND IndentLevel = 2 AND Category = 'UAZ'", {zones[1].text}), 1);
}

TEST_F(TreeTableTest, ATableWithoutAVisibleRootCannotBeRead) {
  // The other nine rows stay visible, but without their root they are no tree: the read raises an
  // error instead of returning them.
  db.Execute("UPDATE TREEVIEW SET Visible = FALSE WHERE NodeKey = 'PROJ'");
  EXPECT_EQ(zelkor::test::ErrorOf([&] { ReadTreeRows(db); }), 3021);
}

}  // namespace
}  // namespace QRD41::tree

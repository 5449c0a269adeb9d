// The tree commands' rules without the tree: keys and names of new items and
// copies, element records copied and removed through the libraries, the
// rotation of exposures and the check of a project's databases.

#include <gtest/gtest.h>

#include "ProjectElements.h"
#include "QRD41/model/tree/BuildingRotation.h"
#include "QRD41/model/tree/ProjectCheck.h"
#include "QRD41/model/tree/TreeCommands.h"
#include "support/ErrorOf.h"
#include "support/OpenProject.h"

namespace QRD41 {
namespace {

using tree::Category;
using tree::NamedNode;

TEST(NewItems, KeyTakesTheNextNumberOverEveryZoneAndTextComesFromTheFolder) {
  // The highest number counts and gaps stay open: after ZONE1, zone2 and ZONE7 comes ZONE8. The
  // bare folder key "SYS" carries no number, and a list without any zone starts at 1.
  const std::vector<std::string> keys = {"PROJ", "UAZ", "ZONE1", "zone2", "SYS1", "ZONE7", "SYS"};
  EXPECT_EQ(tree::NextItemKey(keys, "ZONE"), "ZONE8");
  EXPECT_EQ(tree::NextItemKey(keys, "SYS"), "SYS2");
  EXPECT_EQ(tree::NextItemKey({"PROJ", "UAZ"}, "ZONE"), "ZONE1");
  EXPECT_EQ(tree::NewItemText("Zones"), "DefaultZone");
  EXPECT_EQ(tree::NewItemText("Air Systems"), "Default Air System");
}

TEST(CopyNames, FollowTheHighestNumberOfTheSameBase) {
  // The name and the key are numbered apart from each other: with "Zone 1(1)" stored under ZONE4,
  // the copy becomes "Zone 1(2)" under ZONE5.
  struct Case {
    const char* name;
    std::vector<NamedNode> candidates;
    int16_t width;
    const char* copy;
    const char* key;
  };
  // Case keeps bare character pointers, so both strings have to outlive the table. To fit "(1)"
  // into 24 characters, this base is cut to 21.
  const std::string long24 = "Conference Room North 12";        // 24 characters
  // Going from 9 to 10 needs one more character, so the base shrinks from 21 to 20.
  const std::string long24With9 = "Conference Room North(9)";   // 24 characters
  // Bases compare with case, so "Office(4)" does not raise the number of "office", though its key
  // still counts towards ZONE3. Outer blanks are trimmed, but the blank before "(2)" belongs to
  // the base.
  const Case cases[] = {
      {"Zone 1", {{"ZONE1", "Zone 1"}}, 24, "Zone 1(1)", "ZONE2"},
      {"Zone 1", {{"ZONE1", "Zone 1"}, {"ZONE4", "Zone 1(1)"}}, 24, "Zone 1(2)", "ZONE5"},
      {"Zone 1(1)", {{"ZONE1", "Zone 1"}, {"ZONE2", "Zone 1(1)"}}, 24, "Zone 1(2)", "ZONE3"},
      {"Office", {{"ZONE1", "Office"}, {"ZONE2", "Office(4)"}}, 24, "Office(5)", "ZONE3"},
      {"office", {{"ZONE1", "office"}, {"ZONE2", "Office(4)"}}, 24, "office(1)", "ZONE3"},
      {"Office (2)", {{"ZONE1", "Office (2)"}}, 24, "Office (3)", "ZONE2"},
      {"  Lobby ", {{"ZONE3", " Lobby  "}}, 24, "Lobby(1)", "ZONE4"},
      {long24.c_str(), {{"ZONE1", long24}}, 24, "Conference Room North(1)", "ZONE2"},
      {long24With9.c_str(), {{"ZONE1", long24With9}}, 24, "Conference Room Nort(10)", "ZONE2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const tree::CopyName copy = tree::UniqueCopyName(c.name, Category::Zone, c.candidates, c.width);
    EXPECT_EQ(copy.name, c.copy);
    EXPECT_EQ(copy.key, c.key);
    EXPECT_LE(copy.name.size(), static_cast<size_t>(c.width));
  }
}

TEST(CopyNames, CandidatesAreTheKindsFolderAndEveryZone) {
  const tree::NodePlace wall{"WALL3", "WALL", "LIB", true, true};
  // An assigned zone has an air system as its parent, not a folder, and must still count among the
  // zones when a copy is named.
  const tree::NodePlace assigned{"ZONE2", "SYS1", "SYS", true, true};
  const tree::NodePlace system{"SYS1", "SYS", "PROJ", true, true};
  EXPECT_TRUE(tree::IsNamingCandidate(wall, Category::Wall));
  EXPECT_FALSE(tree::IsNamingCandidate(wall, Category::Zone));
  EXPECT_TRUE(tree::IsNamingCandidate(assigned, Category::Zone));
  EXPECT_TRUE(tree::IsNamingCandidate(system, Category::AirSystem));
  EXPECT_EQ(tree::CategoryOfNode(assigned), Category::Zone);
  EXPECT_EQ(tree::CategoryOfNode(system), Category::AirSystem);
  EXPECT_EQ(tree::CategoryOfNode(wall), Category::Wall);
  // A folder node is not an element itself and has no category.
  EXPECT_EQ(tree::CategoryOfNode({"WALL", "LIB", "PROJ", true, true}), std::nullopt);
}

// Positions from 0 to 99 lie inside a width of 100, so x = 100 is already outside and gives no
// bits. In a corner the bits of both axes combine. At a width of 15, x = 7 is below 10 and not
// below 15 - 10 = 5, so it falls in both bands.
TEST(DragScroll, TheBandsAlongTheEdgesGiveTheirBits) {
  struct Case {
    int32_t x, y, edges;
  };
  // A 100 x 50 area with a band of 10.
  for (const Case& c : {Case{50, 25, 0}, Case{5, 25, tree::kEdgeLeft}, Case{95, 25, tree::kEdgeRight},
                        Case{50, 3, tree::kEdgeTop}, Case{50, 45, tree::kEdgeBottom},
                        Case{2, 48, tree::kEdgeLeft | tree::kEdgeBottom}, Case{100, 25, 0}, Case{-1, 25, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(tree::HitTestEdges(0, 0, 100, 50, 10, c.x, c.y), c.edges);
  }
  // Narrower than two bands: both bits of the axis.
  EXPECT_EQ(tree::HitTestEdges(0, 0, 15, 50, 10, 7, 25), tree::kEdgeLeft | tree::kEdgeRight);
}

// GoogleTest builds a new fixture object for each test, so every test gets its own project and a
// trigger or dropped table does not reach the next one.
class TreeRecordsTest : public ::testing::Test {
 protected:
  tree::ProjectFiles Files() const { return {project.Folder(), "QRD41"}; }
  // Returns the single value of a query as a number; it serves for counts and, once a single row
  // is left, for reading its index.
  int32_t Rows(const std::string& sql, const dao::Params& params = {}) { return project.Scalar(sql, params).AsLong(); }
  // A trigger that refuses every delete from a table, as a damaged or locked database would.
  void RefuseDeletes(const std::string& table) {
    // The table's name is part of the trigger's name, so a test can drop it again. In SQLite,
    // ABORT undoes just the refused statement; earlier changes of the same transaction stay until
    // the code under test rolls them back. The message is what a test looks for in the reported
    // error.
    project.db.Execute("CREATE TRIGGER refuse_" + table + " BEFORE DELETE ON " + table +
                       " BEGIN SELECT RAISE(ABORT, 'the database refused the delete'); END");
  }
  // An air system has a data file beside its index row, so a test of copying or deleting has to
  // look at both.
  bool SystemFileExists(int16_t index) { return std::filesystem::exists(project.Folder() / ProjectSchema::SystemFileName("QRD41A", index)); }

  zelkor::test::OpenProject project;
};

TEST_F(TreeRecordsTest, CopiesAreNewRecordsUnderTheirNewNames) {
  const int16_t wall = test::StoreWall(project.Folder(), "Brick");
  const int16_t zone = test::StoreZone(project.Folder(), "Office", {5, 9});
  const int16_t system = test::StoreAirSystem(project.Folder(), "AHU-1", {zone});

  const tree::RecordResult wallCopy = tree::CopyElementRecord(Files(), Category::Wall, wall, "Brick(1)");
  ASSERT_TRUE(wallCopy.done) << wallCopy.error;
  EXPECT_NE(wallCopy.index, wall);
  EXPECT_EQ(vb::Trim(project.Scalar("SELECT szName FROM WallIndex WHERE nIndex = ?", {wallCopy.index}).AsString()),
            "Brick(1)");

  const tree::RecordResult zoneCopy = tree::CopyElementRecord(Files(), Category::Zone, zone, "Office(1)");
  ASSERT_TRUE(zoneCopy.done) << zoneCopy.error;
  VTMSpaceObj10::CSpace copied;
  // Loading the copy from the project again shows what was stored, not what the copying code held
  // in memory.
  BindToProject(copied, project.Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(copied.Load(zoneCopy.index));
  EXPECT_EQ(vb::Trim(copied.Name()), "Office(1)");
  // Slots count from 1, so the second exposure given to StoreZone, 9, is found in slot 2.
  EXPECT_EQ(copied.GetWall(2)->Exposure(), 9);
  // This element was bound without the BoundElement wrapper, so its database handle is closed by
  // hand.
  copied.GetDBHandle().Close();

  const tree::RecordResult systemCopy = tree::CopyElementRecord(Files(), Category::AirSystem, system, "AHU-1(1)");
  ASSERT_TRUE(systemCopy.done) << systemCopy.error;
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM AirSystemIndex"), 2);
  EXPECT_TRUE(SystemFileExists(systemCopy.index));

  // An item whose editor never stored it has nothing to copy, and says nothing.
  const tree::RecordResult none = tree::CopyElementRecord(Files(), Category::Wall, 0, "x");
  EXPECT_FALSE(none.done);
  // An empty error does not mean success: a caller has to look at done first, and has a message to
  // show just when error holds text.
  EXPECT_TRUE(none.error.empty());
}

TEST_F(TreeRecordsTest, DeleteRemovesRowsAndLinksAndAFailureSaysWhyAndKeepsThem) {
  const int16_t wall = test::StoreWall(project.Folder(), "Brick");
  // The link rows are written directly and no space 3 is stored; the delete is judged by the
  // Wall_ID alone.
  project.Link("Space_Wall_Links", "Space_ID", "Wall_ID", 3, wall);
  const int16_t other = test::StoreWall(project.Folder(), "Block");
  project.Link("Space_Wall_Links", "Space_ID", "Wall_ID", 3, other);

  ASSERT_TRUE(tree::DeleteElementRecord(Files(), Category::Wall, wall).done);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM WallIndex WHERE nIndex = ?", {wall}), 0);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Space_Wall_Links WHERE Wall_ID = ?", {wall}), 0);

  // Set after the first delete, which the trigger would have refused as well.
  RefuseDeletes("WallIndex");
  const tree::RecordResult refused = tree::DeleteElementRecord(Files(), Category::Wall, other);
  EXPECT_FALSE(refused.done);
  // The database's own message has to come through in the result, since it is the reason the user
  // can be told.
  EXPECT_NE(refused.error.find("refused the delete"), std::string::npos) << refused.error;
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM WallIndex WHERE nIndex = ?", {other}), 1);
  // The link must survive along with the row: a wall still in the index but cut off from its space
  // would be a half-done delete.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Space_Wall_Links WHERE Wall_ID = ?", {other}), 1);
}

TEST_F(TreeRecordsTest, AnAirSystemGoesWithItsZonesOrNothingGoes) {
  std::vector<int16_t> zones;
  for (const char* name : {"A", "B", "C"}) zones.push_back(test::StoreZone(project.Folder(), name));
  // Belongs to no air system and is not in the list passed to the delete, so it has to survive
  // both attempts.
  const int16_t kept = test::StoreZone(project.Folder(), "Kept");
  const int16_t system = test::StoreAirSystem(project.Folder(), "AHU-1", zones);
  ASSERT_EQ(Rows("SELECT COUNT(*) FROM System_Space_Links WHERE System_ID = ?", {system}), 3);

  // The air system's own delete refused: its zones stay with it, rows, links and file.
  RefuseDeletes("AirSystemIndex");
  // The trigger guards AirSystemIndex alone, so nothing refuses the deletes of the zones. That
  // they are all still there shows that zones and system stand or fall together.
  EXPECT_FALSE(tree::DeleteAirSystemWithZones(Files(), system, zones).done);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM SpaceIndex"), 4);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM System_Space_Links WHERE System_ID = ?", {system}), 3);
  // A database rollback cannot bring back a file, so the file may go only when the database side
  // has succeeded.
  EXPECT_TRUE(SystemFileExists(system));

  project.db.Execute("DROP TRIGGER refuse_AirSystemIndex");
  // The same call with the same arguments goes through once the trigger is gone, so the failed
  // attempt left nothing behind that blocks a second one.
  ASSERT_TRUE(tree::DeleteAirSystemWithZones(Files(), system, zones).done);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM SpaceIndex"), 1);
  // The count above is 1, so this query has one row to read: the zone outside the system.
  EXPECT_EQ(Rows("SELECT nIndex FROM SpaceIndex"), kept);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM AirSystemIndex"), 0);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM System_Space_Links"), 0);
  EXPECT_FALSE(SystemFileExists(system));
}

TEST(Rotation, ExposuresTurnAroundTheCompassWithinZeroToSixteenSteps) {
  struct Case {
    int16_t exposure;
    int32_t steps;
    int16_t turned;
  };
  // Codes run from 1 to 16 and wrap past 16: 15 + 3 = 18 becomes 2. A full turn brings 16 back to
  // 16, not to 0.
  for (const Case& c : {Case{15, 3, 2}, Case{4, 3, 7}, Case{16, 16, 16}, Case{1, 0, 1}, Case{16, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.exposure) + " + " + std::to_string(c.steps));
    EXPECT_EQ(NewExposure(c.exposure, c.steps), c.turned);
  }
  // Steps outside 0 to 16 raise an error instead of being wrapped, even 32, which would be two
  // full turns.
  for (int32_t steps : {-1, 17, 32}) {
    EXPECT_EQ(zelkor::test::ErrorOf([&] { NewExposure(1, steps); }), vb::err::InvalidProcedureCall) << steps;
  }
}

TEST_F(TreeRecordsTest, RotationTurnsWallsAndCompassRoofsAndStoresTheZones) {
  // The lists are wall exposures, then roof exposures. Code 0 in either list and code 17 on a roof
  // are not compass directions and must come through unturned.
  const int16_t turned = test::StoreZone(project.Folder(), "Turned", {15, 4, 0}, {17, 3, 0});
  const int16_t flat = test::StoreZone(project.Folder(), "Flat", {}, {17});
  // Loads the zone from the project on each call, so it sees what was saved. The result holds wall
  // slots 1 to 3 followed by roof slots 1 to 3.
  auto exposures = [&](int16_t zone) {
    BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    EXPECT_TRUE(bound.element.Load(zone));
    std::vector<int16_t> codes;
    for (int16_t k = 1; k <= 3; ++k) codes.push_back(bound.element.GetWall(k)->Exposure());
    for (int16_t k = 1; k <= 3; ++k) codes.push_back(bound.element.GetRoof(k)->Exposure());
    return codes;
  };
  // No zone is stored under index 99; it stands for a record that cannot be loaded.
  const std::vector<ZoneToTurn> zones = {{turned, "Turned"}, {flat, "Flat"}, {99, " Gone "}};

  // Refused steps and no steps change nothing.
  EXPECT_EQ(zelkor::test::ErrorOf([&] { RotateZones(Files(), zones, 17); }), vb::err::InvalidProcedureCall);
  const RotationReport none = RotateZones(Files(), zones, 0);
  EXPECT_EQ(none.walls + none.roofs, 0);
  EXPECT_EQ(exposures(turned), (std::vector<int16_t>{15, 4, 0, 17, 3, 0}));

  const RotationReport report = RotateZones(Files(), zones, 3);
  // With three steps 15 becomes 2, 4 becomes 7 and the roof's 3 becomes 6, which makes the two
  // walls and one roof counted below.
  EXPECT_EQ(exposures(turned), (std::vector<int16_t>{2, 7, 0, 17, 6, 0}));
  EXPECT_EQ(report.walls, 2);
  EXPECT_EQ(report.roofs, 1);
  EXPECT_EQ(report.rotated, std::vector<int16_t>{turned});  // the flat zone had nothing to turn
  // The zone that could not be turned is reported by its name, trimmed, so the blanks around "
  // Gone " are lost.
  EXPECT_EQ(report.notSaved, std::vector<std::string>{"Gone"});
}

class ProjectCheckTest : public TreeRecordsTest {
 protected:
  // The base class has already opened the project when this runs. The elements are stored first
  // because the tree rows written at the end carry their indexes.
  ProjectCheckTest() {
    zone1 = test::StoreZone(project.Folder(), "Office");
    zone2 = test::StoreZone(project.Folder(), "Lobby");
    zone3 = test::StoreZone(project.Folder(), "Store");
    system = test::StoreAirSystem(project.Folder(), "AHU-1", {zone1, zone2});
    wall = test::StoreWall(project.Folder(), "Brick");
    WriteTree({});
  }
  // The tree of the project, less the keys given.
  void WriteTree(const std::vector<std::string>& left) {
    // Each node starts with its key, its parent's key, its text and the index of its record, which
    // is 0 for folders. ZONE3 hangs under the unassigned zones because the air system serves just
    // the first two.
    std::vector<tree::TreeNodeState> nodes = {
        {"PROJ", "", "Project", 0, 1, false},        {"WEA", "PROJ", "Weather", 0, 2, false},
        {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false}, {"ZONE3", "UAZ", "Store", zone3, 3, false},
        {"SYS", "PROJ", "Air Systems", 0, 19, false}, {"SYS1", "SYS", "AHU-1", system, 4, false},
        {"ZONE1", "SYS1", "Office", zone1, 3, false}, {"ZONE2", "SYS1", "Lobby", zone2, 3, false},
        {"LIB", "PROJ", "Libraries", 0, 19, false},   {"WALL", "LIB", "Walls", 0, 19, false},
        {"WALL1", "WALL", "Brick", wall, 9, false},   {"ROOF", "LIB", "Roofs", 0, 19, false},
        {"WIND", "LIB", "Windows", 0, 19, false},     {"DOOR", "LIB", "Doors", 0, 19, false},
        {"SHADE", "LIB", "External Shades", 0, 19, false},
    };
    // Removes the named rows alone; children of a removed node would stay, so leave out leaves.
    std::erase_if(nodes, [&](const tree::TreeNodeState& node) {
      return std::find(left.begin(), left.end(), node.key) != left.end();
    });
    tree::WriteTreeFile(project.TreeDatabase(), nodes, true);
  }
  // Opens the tree database for this one check and closes it again, so a test can rewrite the tree
  // and check anew.
  ProjectCheckResult Check() {
    dao::Database treeDb = dao::DBEngine::Instance().OpenDatabase(project.TreeDatabase());
    ProjectCheckResult result = CheckProject(project.db, treeDb);
    treeDb.Close();
    return result;
  }
  static TableCheck Kind(const ProjectCheckResult& result, CheckedKind kind) {
    // A kind that was not checked reads as -1, -1 and not ok, so it cannot pass for an empty
    // table, whose counts are 0.
    return result.kinds[static_cast<size_t>(kind)].value_or(TableCheck{-1, -1, false});
  }

  int16_t zone1 = 0, zone2 = 0, zone3 = 0, system = 0, wall = 0;
};

TEST_F(ProjectCheckTest, AnAgreeingProjectIsOkEverywhere) {
  const ProjectCheckResult result = Check();
  EXPECT_EQ(result.error, "");
  for (CheckedKind kind : {CheckedKind::AirSystems, CheckedKind::Zones, CheckedKind::Walls, CheckedKind::Roofs,
                           CheckedKind::Windows, CheckedKind::Doors, CheckedKind::Shades}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_TRUE(Kind(result, kind).ok);
  }
  EXPECT_EQ(Kind(result, CheckedKind::Zones).indexCount, 3);
  // Zones count wherever they hang in the tree: two under the air system and one unassigned.
  EXPECT_EQ(Kind(result, CheckedKind::Zones).treeCount, 3);
  // No roofs in the index and none in the tree is agreement, not a failure.
  EXPECT_EQ(Kind(result, CheckedKind::Roofs).indexCount, 0);
  // linksOk is optional, and an empty optional does not equal true, so a skipped link check fails
  // here too.
  EXPECT_EQ(result.linksOk, true);
}

TEST_F(ProjectCheckTest, DamageShowsAsFailOfItsKind) {
  // A wall without its tree row.
  WriteTree({"WALL1"});
  ProjectCheckResult result = Check();
  EXPECT_FALSE(Kind(result, CheckedKind::Walls).ok);
  EXPECT_EQ(Kind(result, CheckedKind::Walls).indexCount, 1);
  EXPECT_EQ(Kind(result, CheckedKind::Walls).treeCount, 0);

  // Equal counts, but one tree row names a zone the index lacks.
  WriteTree({});
  project.db.Execute("DELETE FROM SpaceIndex WHERE nIndex = ?", {zone3});
  // Row 50 replaces the deleted zone, which keeps the index at three rows. Only comparing the
  // indexes themselves reveals that the tree still names the old one.
  project.AddRows("SpaceIndex", {50});
  result = Check();
  EXPECT_EQ(Kind(result, CheckedKind::Zones).indexCount, Kind(result, CheckedKind::Zones).treeCount);
  EXPECT_FALSE(Kind(result, CheckedKind::Zones).ok);

  // A link row the tree does not show under its air system.
  project.Link("System_Space_Links", "System_ID", "Space_ID", system, zone3);
  // The tree shows this zone among the unassigned ones, so the new row contradicts it. Comparing
  // with false also rules out an empty result.
  EXPECT_EQ(Check().linksOk, false);

  // A missing table ends the check with its error; what came before stays.
  project.db.Execute("DROP TABLE RoofIndex");
  result = Check();
  EXPECT_NE(result.error, "");
  // Walls are checked before roofs, so their result is already there when the missing table stops
  // the check. Roofs and links then stay empty rather than reading as failed.
  EXPECT_TRUE(result.kinds[static_cast<size_t>(CheckedKind::Walls)].has_value());
  EXPECT_FALSE(result.kinds[static_cast<size_t>(CheckedKind::Roofs)].has_value());
  EXPECT_FALSE(result.linksOk.has_value());
}

}  // namespace
}  // namespace QRD41

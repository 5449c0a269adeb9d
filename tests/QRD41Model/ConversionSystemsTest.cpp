// A whole version-3.0 project converted: its weather, zones and air systems
// (tables held in SQLite, read through the same interface as the older
// format), the systems of the mapped types with their zones, the numbered
// copies of a zone that serves a second system, the tree rows and the log.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "QMV42WOL/CWeather.h"
#include "QRD41/model/conversion/DataConversion.h"
#include "QRD41/model/conversion/SystemConversion.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/tree/ProjectTree.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/ScriptedMessages.h"
#include "support/Version30Project.h"

namespace QRD41 {
namespace {
namespace fs = std::filesystem;

struct SilentProgress : conversion::ConversionProgress {
  void StartStep(const std::string&) override {}
  void SetProgress(int32_t value) override { highest = std::max(highest, value); }
  int32_t highest = 0;
};

constexpr const char* kOldProject = R"sql(
INSERT INTO Project VALUES ('United States', 'Illinois', 'Chicago/O''Hare Arpt', 41.98, 673, 91, 74, 20, -1.5, 1, 6, 9);
INSERT INTO Zones VALUES (1, 'North', 1000, 40, 1, 1.2, 0, 0, 0.5, 0, 0, 100, 0, 1, 250, 200, 0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0), (2, 'South', 800, 60, 1, 1.2, 0, 0, 0.5, 0, 0, 100, 0, 1, 250, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (3, 'Core', 600, 120, 1, 1.2, 0, 0, 0.5, 0, 0, 100, 0, 1, 250, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO GrossArea VALUES (1, 1, 400, 1, 0, 0, 1, 0, 20, 0, 0), (2, 1, 300, 5, 0, 0, 2, 0, 30, 0, 0);
INSERT INTO Partitions VALUES (3, 100, 0.3, 1, 80, 1, 65);
INSERT INTO FenestrationType VALUES (1, 1, 0.55, 0.6, 0, 0, 0, 0, 0), (2, 2, 0.45, 0.4, 0, 0, 0, 0, 0);
INSERT INTO Hvacs VALUES (1, 2, 'Yes', 'AHU-1', 7, 12, 55, 2, 0.1, 1, 2.5, 1, 75, 85, 70, 1, 30, 20, 10, 5, 10, 15),
  (2, 1, 'Yes', 'RTU-2', 6, 14, 1000, 1, 0.05, 0, 1.5, 9, 76, 86, 69, 0, 0, 0, 0, 0, 0, 0),
  (3, 9, 'Yes', 'Odd', 6, 14, 1000, 1, 0.05, 0, 1.5, 9, 76, 86, 69, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO Connect VALUES (1, 1), (1, 2), (2, 2), (3, 3);
)sql";

class WholeConversion : public testing::Test {
 protected:
  WholeConversion() {
    gobjMessages = &messages;
    ChangeOldProject(std::string(zelkor::test::kVersion30Tables) + kOldProject);
  }
  ~WholeConversion() override { gobjMessages = nullptr; }

  bool Convert() {
    conversion::cDataConversion conversion(progress, log);
    return conversion.StartConversion(source, project.Folder(), "QRD41", ZELKOR_PROG_DIR);
  }

  void ChangeOldProject(const std::string& sql) { EXPECT_EQ(zelkor::test::ChangeVersion30Project(source, sql), ""); }

  // The index of the converted item named `name` in an index table.
  int16_t IndexOf(dao::Database& db, const std::string& table, const std::string& name) {
    for (dao::Recordset rs = db.OpenRecordset("SELECT nIndex, szName FROM " + table); !rs.Eof(); rs.MoveNext()) {
      if (vb::Trim(rs.Fields("szName").AsString()) == name) return rs.Fields("nIndex").AsInteger();
    }
    ADD_FAILURE() << name << " is not in " << table;
    return 0;
  }

  // An air system of the converted project; the project's default one when `name` is empty.
  void Load(VTMSystemObj10::CAirSystem& system, dao::Database& db, const std::string& name) {
    system.SetWorkPath(project.Folder().string());
    system.SetDBHandle(db);
    system.SetFilePrefix("QRD41A");
    system.SetDefFileName("QRD41A00.Dat");
    system.SetMask(0x3FFFFF, 0);
    ASSERT_TRUE(name.empty() ? system.CreateDefault() : system.Load(IndexOf(db, "AirSystemIndex", name)));
  }

  zelkor::test::BlankProject project;
  zelkor::test::TempDir dir;
  fs::path source = dir / "OLD.MDB";
  zelkor::test::ScriptedMessages messages;
  SilentProgress progress;
  std::ostringstream log;
};

TEST(SystemTypes, TheOldTypesMapAsTheTableSays) {
  using conversion::MapSystemType;
  struct Case {
    int16_t old, zones;
    const char* common;
    int16_t type;
    bool cooling, heating, reheat;
  };
  const Case cases[] = {
      {2, 1, "Yes", 1, true, true, false},   {2, 2, "Yes", 8, true, false, true},
      {3, 5, "No", 14, true, true, false},   {3, 5, "false", 14, true, true, false},
      {3, 5, "NO", 8, true, false, true},    {4, 1, "Yes", 8, true, false, false},
      {4, 1, "No", 14, true, false, false},  {6, 0, "Yes", 1, false, true, false},
      {7, 3, "Yes", 8, true, false, true},   {5, 3, "No", 14, false, true, false},
      {0, 1, "Yes", 0, false, false, false}, {8, 1, "Yes", 0, false, false, false},
  };
  for (const Case& c : cases) {
    const conversion::SystemTypeChoice choice = MapSystemType(c.old, c.zones, c.common);
    EXPECT_EQ(choice.type, c.type) << c.old << " " << c.zones << " " << c.common;
    EXPECT_EQ(choice.coolingUsed, c.cooling) << c.old << " " << c.zones << " " << c.common;
    EXPECT_EQ(choice.heatingUsed, c.heating) << c.old << " " << c.zones << " " << c.common;
    EXPECT_EQ(choice.reheat, c.reheat) << c.old << " " << c.zones << " " << c.common;
  }
}

TEST_F(WholeConversion, SystemsOfTheMappedTypesHoldTheirZonesAndCopies) {
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_LE(progress.highest, 100);

  dao::Database db = dao::DefaultWorkspace().OpenDatabase(project.IndexDatabase());
  std::map<std::string, int32_t> systems;
  for (dao::Recordset rs = db.OpenRecordset("SELECT nIndex, szName FROM AirSystemIndex"); !rs.Eof(); rs.MoveNext()) {
    systems[vb::Trim(rs.Fields("szName").AsString())] = rs.Fields("nIndex").AsLong();
  }
  ASSERT_EQ(systems.size(), 2u) << "the system of an old type outside 1 to 7 is left out";
  VTMSystemObj10::CAirSystem ahu;
  ahu.SetWorkPath(project.Folder().string());
  ahu.SetDBHandle(db);
  ahu.SetFilePrefix("QRD41A");
  ahu.SetDefFileName("QRD41A00.Dat");
  ahu.SetMask(0x3FFFFF, 0);
  ASSERT_TRUE(ahu.Load(static_cast<int16_t>(systems.at("AHU-1"))));
  EXPECT_EQ(static_cast<int>(ahu.GetAirSystem().SystemType()), 8);
  EXPECT_EQ(ahu.GetAirSystem().NumZones(), 2);
  EXPECT_FLOAT_EQ(ahu.GetSafetyFactor().Heating(), 0.15f);
  EXPECT_FLOAT_EQ(ahu.GetZoneData(2)->OccCoolSetpt(), 75.0f);
  EXPECT_TRUE(ahu.GetZoneData(1)->ReheatCoil());

  // South serves both systems: RTU-2 gets a numbered copy of it.
  std::map<std::string, std::string> parents;
  for (const tree::TreeRow& row : tree::ReadTreeFile(project.TreeDatabase())) parents[row.name] = row.category;
  EXPECT_EQ(parents.at("North"), "SYS1");
  EXPECT_EQ(parents.at("South"), "SYS1");
  EXPECT_EQ(parents.at("South(1)"), "SYS2");
  EXPECT_EQ(parents.at("Core"), "UAZ");
  EXPECT_EQ(parents.at("AHU-1"), "SYS");

  const std::string text = log.str();
  EXPECT_NE(text.find("* Odd" + Text(3387) + "9\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("* " + Text(3366) + "\r\n"), std::string::npos);
}

// Fault mended: a converted system's zones kept the default's names ("Zone
// 1") while the project tree showed them by their spaces, so its warnings
// named zones the engineer could not find. Each zone, a numbered copy too,
// is named as its row in the tree.
TEST_F(WholeConversion, EveryZoneOfASystemIsNamedAsTheTreeShowsIt) {
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  dao::Database db = dao::DefaultWorkspace().OpenDatabase(project.IndexDatabase());
  VTMSystemObj10::CAirSystem ahu, rtu;
  Load(ahu, db, "AHU-1");
  Load(rtu, db, "RTU-2");
  std::map<std::string, std::vector<std::string>> shown;  // by the system's tree key
  for (const tree::TreeRow& row : tree::ReadTreeFile(project.TreeDatabase())) shown[row.category].push_back(row.name);
  const auto zoneNames = [](VTMSystemObj10::CAirSystem& system) {
    std::vector<std::string> names;
    for (int16_t n = 1; n <= system.GetAirSystem().NumZones(); ++n)
      names.push_back(vb::Trim(system.GetZoneData(n)->Name()));
    return names;
  };
  EXPECT_EQ(zoneNames(ahu), (std::vector<std::string>{"North", "South"}));
  EXPECT_EQ(zoneNames(rtu), (std::vector<std::string>{"South(1)"}));
  EXPECT_EQ(zoneNames(ahu), shown.at("SYS1"));
  EXPECT_EQ(zoneNames(rtu), shown.at("SYS2"));
}

// Fault mended: the stores' saves now refuse what their reads refuse, so a
// version-3.0 value today's limits refuse (a coil bypass factor of 0.9, a
// zone of 0.5 ft²) would stop the conversion, or, before, came over without
// a word and could then not be opened. Each is kept as it was; the
// conversion succeeds, and one notice names each item and field once, to be
// corrected in its form.
TEST_F(WholeConversion, ValuesTodaysFormsRefuseAreKeptAndNamedOnce) {
  ChangeOldProject(
      "UPDATE Hvacs SET CoilFactor = 0.9 WHERE ID = 1; UPDATE Zones SET FloorArea = 0.5 WHERE Id = 3;"
      "UPDATE Project SET daily_range = 60;");
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& notice = messages.shown[0].text;
  for (const std::string said :
       {"The air system \"AHU-1\": its cooling coil bypass factor is 0.9, outside 0.01 to 0.5.",
        "The zone \"Core\": its floor area is 0.5 ft², outside ", "its daily range is 60 °F, outside 0 to 50 °F."}) {
    size_t count = 0;
    for (size_t at = notice.find(said); at != std::string::npos; at = notice.find(said, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << said << "\n" << notice;
  }

  dao::Database db = dao::DefaultWorkspace().OpenDatabase(project.IndexDatabase());
  VTMSystemObj10::CAirSystem ahu;
  ahu.SetWorkPath(project.Folder().string());
  ahu.SetDBHandle(db);
  ahu.SetFilePrefix("QRD41A");
  ahu.SetMask(0x3FFFFF, 0);
  ASSERT_TRUE(ahu.LoadAsStored(IndexOf(db, "AirSystemIndex", "AHU-1")));
  EXPECT_EQ(ahu.GetCoolSys().CoilBypass(), 0.9f);
  VTMSpaceObj10::CSpace core;
  core.SetDBHandle(db);
  core.SetFileName(project.File(ProjectSchema::SpaceFileSuffix));
  ASSERT_TRUE(core.LoadAsStored(IndexOf(db, "SpaceIndex", "Core")));
  EXPECT_EQ(core.FloorArea(), 0.5f);
  QMV42WOL::CWeather site;
  site.SetDBHandle(db);
  site.SetDesFileName(project.File(ProjectSchema::DesignWeatherFileSuffix));
  ASSERT_TRUE(site.LoadAsStored(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS));
  EXPECT_EQ(site.DailyRange(), 60.0f);
}

TEST_F(WholeConversion, AMissingSourceOrTableStopsTheConversion) {
  // A source that is no file the conversion could read is named for what it is.
  fs::create_directory(dir / "folder.mdb");
  for (const auto& [name, said] : {std::pair{std::string("none.mdb"), "Could not find file"},
                                   {"folder.mdb", "is a folder, not a database file"},
                                   {std::string(300, 'x') + ".mdb", "is longer than the system allows"}}) {
    conversion::cDataConversion conversion(progress, log);
    messages.shown.clear();
    EXPECT_FALSE(conversion.StartConversion(dir / name, project.Folder(), "QRD41", ZELKOR_PROG_DIR));
    EXPECT_TRUE(log.str().empty());
    ASSERT_EQ(messages.shown.size(), 1u) << said;
    EXPECT_NE(messages.shown[0].text.find(said), std::string::npos) << messages.shown[0].text;
  }
  messages.shown.clear();

  sqlite3* db = nullptr;
  sqlite3_open(source.c_str(), &db);
  sqlite3_exec(db, "DROP TABLE Hvacs", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(Convert());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("SystemDataConversion"), std::string::npos);
}

// A blank where the old program only compared a value is no value it
// compared with: the air system keeps its default units, and takes an old
// value in them only where they can hold it (1,000 is no supply air
// temperature, 1.5 is a fan's total static pressure); its supply fan draws
// through, its plenum is used; an envelope or partition row with a blank
// size is not converted; a partition with a blank kind code takes the design
// temperature.
TEST_F(WholeConversion, BlanksInComparedColumnsGoTheWayOfAnyOtherValue) {
  ChangeOldProject(
      "UPDATE Hvacs SET SupplyUnits = NULL, Configuration = NULL, PressureUnits = NULL, Airplenum = NULL WHERE ID = 2;"
      "UPDATE GrossArea SET WallType = NULL WHERE ZoneId = 2;"
      "INSERT INTO GrossArea VALUES (2, 1, NULL, 3, 0, 0, 0, 0, 0, 0, 1);"
      "DELETE FROM Partitions;"
      "INSERT INTO Partitions VALUES (3, NULL, 0.3, 1, 80, 1, 65), (3, 100, 0.3, NULL, 80, 1, 65);");
  ASSERT_TRUE(Convert()) << (messages.shown.empty() ? "" : messages.shown[0].text);

  dao::Database db = dao::DefaultWorkspace().OpenDatabase(project.IndexDatabase());
  VTMSystemObj10::CAirSystem standard, rtu;
  Load(standard, db, "");
  Load(rtu, db, "RTU-2");
  EXPECT_EQ(rtu.GetCoolSys().SupAirSpec(), standard.GetCoolSys().SupAirSpec());
  EXPECT_EQ(rtu.GetCoolSys().SupAirVal(), standard.GetCoolSys().SupAirVal());
  EXPECT_EQ(rtu.GetSupplyFan().PerfUnits(), standard.GetSupplyFan().PerfUnits());
  EXPECT_FLOAT_EQ(rtu.GetSupplyFan().Value(), 1.5f);
  EXPECT_EQ(rtu.GetSupplyFan().Configuration(), VTMSystemObj10::FanConfig_Types::DrawThru);
  EXPECT_TRUE(rtu.GetRetPlenum().Used());

  VTMSpaceObj10::CSpace south, core;
  for (auto [space, name] : {std::pair{&south, "South"}, {&core, "Core"}}) {
    space->SetDBHandle(db);
    space->SetFileName(project.File("SPC.DAT"));
    ASSERT_TRUE(space->Load(IndexOf(db, "SpaceIndex", name))) << name;
  }
  EXPECT_EQ(south.GetWall(1)->WallType(), 0);
  EXPECT_FLOAT_EQ(core.GetPartition(1)->Area(), 100.0f);
  EXPECT_FLOAT_EQ(core.GetPartition(1)->MaxSpaceTemp(), 91.0f);  // the summer design dry-bulb
  EXPECT_FLOAT_EQ(core.GetPartition(1)->MinSpaceTemp(), 65.0f);
}

// Old data no converted project can hold stop the conversion with an error
// that names the row it came from.
struct Refusal {
  const char* change;
  std::vector<const char*> named;
};

class RefusedOldData : public WholeConversion, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedOldData, StopsTheConversionNamingTheRow) {
  ChangeOldProject(GetParam().change);
  EXPECT_FALSE(Convert());
  ASSERT_EQ(messages.shown.size(), 1u);
  for (const char* named : GetParam().named) {
    EXPECT_NE(messages.shown[0].text.find(named), std::string::npos) << named << " in " << messages.shown[0].text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedOldData,
    testing::Values(Refusal{"INSERT INTO Connect VALUES (2, 7)", {"\"RTU-2\"", "zone Id 7"}},
                    Refusal{"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32766) "
                            "INSERT INTO Connect SELECT 1, 3 FROM n",
                            {"\"AHU-1\"", "32768 zones"}},
                    Refusal{"UPDATE Project SET Country = 'Atlantis'", {"\"Atlantis\"", "QRD4030Wth.mdb"}},
                    Refusal{"UPDATE Project SET StartMonth = 0", {"Chicago/O'Hare Arpt", "design months 0 to 9"}},
                    Refusal{"UPDATE Project SET EndMonth = 13", {"Chicago/O'Hare Arpt", "design months 6 to 13"}},
                    Refusal{"UPDATE Zones SET FloorArea = -1 WHERE Id = 2", {"\"South\" (Id 2)", "FloorArea"}},
                    Refusal{"UPDATE Zones SET SlabArea = -1 WHERE Id = 3", {"\"Core\" (Id 3)", "SlabArea"}}));

// The project's real capacity: a tree of at most 32767 rows and as many
// spaces. A project that cannot fit is refused before anything is converted;
// one that runs out of room on the way fails whole, never reported done with
// rows or copies missing.
class Capacity : public WholeConversion {
 protected:
  // Places the blank project's tree rows so that the last one stands at `seq`.
  void LastTreeRowAt(int32_t seq) {
    dao::Database db = dao::DefaultWorkspace().OpenDatabase(project.TreeDatabase());
    db.Execute("UPDATE TREEVIEW SET NodeSeq = ? WHERE NodeSeq = (SELECT Max(NodeSeq) FROM TREEVIEW)", {seq});
  }
  int32_t Spaces() {
    dao::Database db = dao::DefaultWorkspace().OpenDatabase(project.IndexDatabase());
    return db.OpenRecordset("SELECT Count(*) FROM SpaceIndex").Fields(0).AsLong();
  }
  std::string Told() { return messages.shown.empty() ? std::string() : messages.shown.front().text; }
};

TEST_F(Capacity, AnAirHandlerOfTheMostZonesIsRefusedBeforeAnythingIsConvertedForWantOfTreeRows) {
  const fs::path big = dir / "BIG.MDB";
  ASSERT_EQ(zelkor::test::ChangeVersion30Project(big, zelkor::test::Version30Building(32767, 0)), "");
  conversion::cDataConversion conversion(progress, log);
  EXPECT_FALSE(conversion.StartConversion(big, project.Folder(), "QRD41", ZELKOR_PROG_DIR));
  ASSERT_EQ(messages.shown.size(), 1u);
  for (const char* named : {"32767 zones", "0 copies", "1 air systems", "project tree", "at most 32767"})
    EXPECT_NE(Told().find(named), std::string::npos) << named << " in " << Told();
  EXPECT_EQ(Spaces(), 0);
  EXPECT_TRUE(log.str().empty()) << "nothing converted, not even the log's banner";
}

// Every row the conversion makes is counted before it starts: a source
// whose zones, copy and systems fit in the last rows while their wall and
// windows do not is refused up front, not when the tree is full.
TEST_F(Capacity, ASourceWhoseWallsAndWindowsCannotFitIsRefusedFirst) {
  LastTreeRowAt(tree::kMaxNodeSeq - 6);
  EXPECT_FALSE(Convert());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(Told().find("needs 32770 rows in the project tree (3 zones and 1 copies of zones that serve more than one "
                        "air system, 2 air systems, 3 walls, roofs, shades and windows and the tree's own rows)"),
            std::string::npos)
      << Told();
  EXPECT_EQ(Spaces(), 0);
  EXPECT_TRUE(log.str().empty()) << "nothing converted, not even the log's banner";
}

// Zones of one wall with its window each, on one air handler: one row more
// than the tree holds (the zones, their windows, the wall, the air handler
// and the tree's own rows) is refused before the first zone is converted.
TEST_F(Capacity, ZonesWhoseWindowsFillTheTreeAreRefusedBeforeAnythingIsConverted) {
  const int zones = 16375;
  LastTreeRowAt(tree::kMaxNodeSeq + 1 - (2 * zones + 2));
  const fs::path big = dir / "WALLS.MDB";
  ASSERT_EQ(zelkor::test::ChangeVersion30Project(big, zelkor::test::Version30Building(zones, 0)), "");
  conversion::cDataConversion conversion(progress, log);
  EXPECT_FALSE(conversion.StartConversion(big, project.Folder(), "QRD41", ZELKOR_PROG_DIR));
  ASSERT_EQ(messages.shown.size(), 1u);
  for (const char* named : {"needs 32768 rows", "16375 zones", "1 air systems", "16376 walls, roofs, shades and windows"})
    EXPECT_NE(Told().find(named), std::string::npos) << named << " in " << Told();
  EXPECT_EQ(Spaces(), 0);
  EXPECT_EQ(progress.highest, 0) << "refused before the bar moved";
}

TEST_F(Capacity, ASourceWhoseZonesAndSystemsCannotFitIsRefusedFirst) {
  LastTreeRowAt(tree::kMaxNodeSeq - 5);
  EXPECT_FALSE(Convert());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(Told().find("needs 32771 rows in the project tree (3 zones and 1 copies"), std::string::npos) << Told();
  EXPECT_EQ(Spaces(), 0);
}

}  // namespace
}  // namespace QRD41

// A space in a project: its SpaceIndex row, its record in the space data file
// and its rows in the six link tables, kept consistent through Save, Load and
// Delete, and the change marks on the air systems that hold it.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Bytes.h"
#include "VTMSpaceObj10/CSpace.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"
#include "vb/Convert.h"

using VTMSpaceObj10::CSpace;
using zelkor::test::ErrorLog;
using zelkor::test::FileBytes;

namespace {

constexpr int32_t RecordLength = 682;

struct LinkTable {
  const char* table;
  const char* column;
};
const LinkTable kLinkTables[] = {
    {"Space_Door_Links", "Door_ID"}, {"Space_Roof_Links", "Roof_ID"},     {"Space_Schedule_Links", "Schedule_ID"},
    {"Space_Wall_Links", "Wall_ID"}, {"Space_Window_Links", "Window_ID"}, {"Space_Shade_Links", "Shade_ID"},
};

class SpaceStore : public ::testing::Test {
 protected:
  SpaceStore() { Bind(space); }

  // The store's rows, links and cascades, whatever the space holds: a blank
  // space has no ceiling height.
  void Bind(CSpace& s) {
    s.SetDBHandle(project.db);
    s.SetFileName(project.File("SPC.DAT"));
    s.TakeRecordsAsStored();
  }
  std::unique_ptr<CSpace> NewSpace() {
    auto s = std::make_unique<CSpace>();
    Bind(*s);
    return s;
  }


  // The elements a link table names for one space, in ascending order.
  std::vector<int> Linked(const LinkTable& links, int spaceIndex) {
    std::vector<int> ids;
    dao::Recordset rows = project.db.OpenRecordset(std::string("SELECT ") + links.column + " FROM " + links.table +
                                                       " WHERE Space_ID = ?",
                                                   {spaceIndex});
    for (; !rows.Eof(); rows.MoveNext()) ids.push_back(rows.Fields(0).AsLong());
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Every row of the given tables as text, to see that nothing changed.
  std::string Dump(std::initializer_list<const char*> tables) {
    std::string text;
    for (const char* table : tables) {
      text += std::string(table) + ":";
      dao::Recordset rows = project.db.OpenRecordset(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2");
      for (; !rows.Eof(); rows.MoveNext()) {
        for (int32_t i = 0; i < rows.Fields().Count(); ++i) text += " " + rows.Fields(i).Value().AsString();
        text += ";";
      }
    }
    return text;
  }
  std::string DumpAll() {
    return Dump({"SpaceIndex", "Space_Door_Links", "Space_Roof_Links", "Space_Schedule_Links", "Space_Wall_Links",
                 "Space_Window_Links", "Space_Shade_Links", "System_Space_Links", "AirSystemIndex"});
  }

  zelkor::test::OpenProject project;
  CSpace space;
  ErrorLog errors{space.OnError};
};

// A space that uses one element of every kind, some twice, and holds data
// that no element can use.
void FillSpace(CSpace& s) {
  s.SetName("Office");
  s.SetFloorArea(1000);
  s.SetAvgHeight(10);
  s.SetBuildingWeight(70);

  auto& w1 = *s.GetWall(1);  // wall 3 with window 5 (shade 7) and door 3
  w1.SetExposure(1);
  w1.SetGrossArea(200);
  w1.SetWallType(3);
  w1.SetWindowType(1, 5);
  w1.SetWindowQty(1, 2);
  w1.SetWindowShade(1, 7);
  w1.SetWindowType(2, 6);  // no quantity: neither window 6 nor shade 8 is used
  w1.SetWindowShade(2, 8);
  w1.SetDoorType(3);
  w1.SetDoorQty(2);

  auto& w2 = *s.GetWall(2);  // wall 3 again, window 9; a door without quantity
  w2.SetGrossArea(100);
  w2.SetWallType(3);
  w2.SetWindowType(2, 9);
  w2.SetWindowQty(2, 1);
  w2.SetDoorType(4);

  auto& w3 = *s.GetWall(3);  // no area: its types are kept, its door and window quantity cleared
  w3.SetGrossArea(-10);
  w3.SetWallType(4);
  w3.SetWindowType(1, 10);
  w3.SetWindowQty(1, 3);
  w3.SetDoorType(11);
  w3.SetDoorQty(1);

  auto& r1 = *s.GetRoof(1);  // roof 2 with skylight 5, the window of wall 1
  r1.SetGrossArea(1000);
  r1.SetRoofType(2);
  r1.SetSkylightType(5);
  r1.SetSkylightQty(4);
  auto& r2 = *s.GetRoof(2);  // no area: roof 13 and skylight 14 are kept for it
  r2.SetRoofType(13);
  r2.SetSkylightType(14);
  r2.SetSkylightQty(1);
  auto& r3 = *s.GetRoof(3);  // skylight 12 alone
  r3.SetGrossArea(50);
  r3.SetSkylightType(12);
  r3.SetSkylightQty(1);
  auto& r4 = *s.GetRoof(4);  // skylight 15 without quantity
  r4.SetGrossArea(50);
  r4.SetSkylightType(15);

  s.GetPeople().SetOccupancy(10);
  s.GetPeople().SetSchedule(1);
  s.GetLight().SetOverheadWatt(1.5f);
  s.GetLight().SetOverheadSchedule(1);  // the people's schedule again
  s.GetLight().SetTaskSchedule(2);      // no task lighting
  s.GetOtherLoads().SetMiscSensibleHeat(-500);  // a negative gain is a load
  s.GetOtherLoads().SetMiscSensibleSchedule(4);
  s.GetOtherLoads().SetMiscLatentHeat(20);
  s.GetOtherLoads().SetMiscLatentSchedule(5);
  s.GetOtherLoads().SetElecEqptHeatGain(0);  // no equipment gain: its schedule is not linked
  s.GetOtherLoads().SetElecEqptSchedule(6);
}

TEST_F(SpaceStore, SaveWritesOneLinkRowPerElementInUse) {
  FillSpace(space);
  ASSERT_TRUE(space.Save());
  ASSERT_EQ(space.Index(), 1);
  const std::map<std::string, std::vector<int>> expected = {
      {"Space_Door_Links", {3}},    {"Space_Roof_Links", {2, 13}},               {"Space_Schedule_Links", {1, 4, 5}},
      {"Space_Wall_Links", {3, 4}}, {"Space_Window_Links", {5, 9, 10, 12, 14}}, {"Space_Shade_Links", {7}},
  };
  for (const LinkTable& links : kLinkTables) EXPECT_EQ(Linked(links, 1), expected.at(links.table)) << links.table;

  // Door and window data that no element can use are cleared, in the object
  // and in the record; window types stay.
  const auto loaded = NewSpace();
  ASSERT_TRUE(loaded->Load(1));
  for (const CSpace* s : {&space, loaded.get()}) {
    EXPECT_EQ(s->GetWall(2)->DoorType(), 0);  // no quantity
    EXPECT_EQ(s->GetWall(3)->DoorType(), 0);  // no area
    EXPECT_EQ(s->GetWall(3)->DoorQty(), 0);
    EXPECT_EQ(s->GetWall(3)->GrossArea(), 0.0f);
    EXPECT_EQ(s->GetWall(3)->WindowQty(1), 0);
    EXPECT_EQ(s->GetWall(1)->DoorQty(), 2);
  }
  EXPECT_EQ(space.GetWall(3)->WindowType(1), 10);
  EXPECT_EQ(space.GetWall(1)->WindowType(2), 6);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SpaceStore, ResavingReplacesOnlyThisSpacesLinks) {
  FillSpace(space);
  ASSERT_TRUE(space.Save());
  auto other = NewSpace();
  FillSpace(*other);
  ASSERT_TRUE(other->Save());

  space.GetWall(1)->SetWallType(8);
  space.GetWall(2)->SetGrossArea(0);
  space.GetPeople().SetOccupancy(0);
  space.GetRoof(1)->SetSkylightQty(0);
  ASSERT_TRUE(space.Save());
  EXPECT_EQ(Linked(kLinkTables[3], 1), (std::vector<int>{3, 4, 8}));  // wall 3 kept on a row without area now
  EXPECT_EQ(Linked(kLinkTables[4], 1), (std::vector<int>{5, 9, 10, 12, 14}));  // window 5 still on wall 1
  EXPECT_EQ(Linked(kLinkTables[2], 1), (std::vector<int>{1, 4, 5}));  // schedule 1 still lights
  EXPECT_EQ(Linked(kLinkTables[3], 2), (std::vector<int>{3, 4}));
  EXPECT_EQ(Linked(kLinkTables[4], 2), (std::vector<int>{5, 9, 10, 12, 14}));
}

TEST_F(SpaceStore, NewSpacesTakeTheFirstFreeIndexAndADefaultName) {
  project.AddRows("SpaceIndex", {1, 2, 4});
  space.SetFloorArea(250);
  ASSERT_TRUE(space.Save());
  EXPECT_EQ(space.Index(), 3);
  const std::string expected = "Space 3" + std::string(17, ' ');
  EXPECT_EQ(space.Name(), expected);
  EXPECT_EQ(project.Scalar("SELECT szName FROM SpaceIndex WHERE nIndex = 3").AsString(), expected);
  const std::vector<uint8_t> file = FileBytes(project.File("SPC.DAT"));
  ASSERT_EQ(file.size(), 4u * RecordLength);
  EXPECT_EQ(std::string(file.begin() + 3 * RecordLength, file.begin() + 3 * RecordLength + 24), expected);

  struct Case {
    std::string given, saved;
  };
  for (const Case& c : {Case{"Atrium", "Atrium"}, Case{" lobby", "Space 6"}, Case{"", "Space 7"}}) {
    auto s = NewSpace();
    s->SetName(c.given);
    ASSERT_TRUE(s->Save()) << c.given;
    EXPECT_EQ(vb::Trim(s->Name()), c.saved);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SpaceStore, SummaryColumnsHoldAreaPeopleAndLightingWatts) {
  struct Case {
    int16_t peopleSpec;
    float occupancy;
    int16_t lightSpec;
    float overhead;
    float people, watts;
  };
  const Case cases[] = {
      {1, 200, 1, 1.5f, 5, 1500},  // 200 ft² per person, 1.5 W/ft²
      {0, 12, 0, 800, 12, 800},    // a head count and watts
      {1, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto s = NewSpace();
    s->SetFloorArea(1000);
    s->GetPeople().SetSpec(c.peopleSpec);
    s->GetPeople().SetOccupancy(c.occupancy);
    s->GetLight().SetOverheadSpec(c.lightSpec);
    s->GetLight().SetOverheadWatt(c.overhead);
    ASSERT_TRUE(s->Save());
    dao::Recordset row = project.db.OpenRecordset("SELECT * FROM SpaceIndex WHERE nIndex = ?", {s->Index()});
    EXPECT_FLOAT_EQ(row.Fields("fFloorArea").AsSingle(), 1000.0f);
    EXPECT_FLOAT_EQ(row.Fields("fNumPeople").AsSingle(), c.people) << c.occupancy;
    EXPECT_FLOAT_EQ(row.Fields("fLightingDensity").AsSingle(), c.watts) << c.overhead;
  }
}

TEST_F(SpaceStore, LoadDropsReferencesToDeletedElements) {
  FillSpace(space);
  ASSERT_TRUE(space.Save());
  // What the element libraries remove when they delete door 3, wall 3,
  // window 5, shade 7, roof 2 and schedule 4.
  project.db.Execute("DELETE FROM Space_Door_Links WHERE Door_ID = 3");
  project.db.Execute("DELETE FROM Space_Wall_Links WHERE Wall_ID = 3");
  project.db.Execute("DELETE FROM Space_Window_Links WHERE Window_ID = 5");
  project.db.Execute("DELETE FROM Space_Shade_Links WHERE Shade_ID = 7");
  project.db.Execute("DELETE FROM Space_Roof_Links WHERE Roof_ID = 2");
  project.db.Execute("DELETE FROM Space_Schedule_Links WHERE Schedule_ID = 4");
  const std::string tables = DumpAll();
  const std::vector<uint8_t> file = FileBytes(project.File("SPC.DAT"));

  auto loaded = NewSpace();
  ASSERT_TRUE(loaded->Load(1));
  const auto& w1 = *loaded->GetWall(1);
  EXPECT_EQ(w1.WallType(), 0);
  EXPECT_EQ(w1.DoorType(), 0);  // looked up while the wall type was still 3
  EXPECT_EQ(w1.DoorQty(), 2);
  EXPECT_EQ(w1.WindowType(1), 0);
  EXPECT_EQ(w1.WindowQty(1), 2);
  EXPECT_EQ(w1.WindowShade(1), 0);
  EXPECT_EQ(w1.WindowType(2), 0);  // saved without quantity, so never linked
  EXPECT_EQ(w1.WindowShade(2), 0);
  EXPECT_EQ(loaded->GetWall(2)->WallType(), 0);
  EXPECT_EQ(loaded->GetWall(2)->WindowType(2), 9);
  EXPECT_EQ(loaded->GetRoof(1)->RoofType(), 0);
  EXPECT_EQ(loaded->GetRoof(1)->SkylightType(), 0);
  EXPECT_EQ(loaded->GetRoof(1)->SkylightQty(), 4);
  EXPECT_EQ(loaded->GetRoof(3)->SkylightType(), 12);
  EXPECT_EQ(loaded->GetPeople().Schedule(), 1);
  EXPECT_EQ(loaded->GetLight().OverheadSchedule(), 1);
  EXPECT_EQ(loaded->GetLight().TaskSchedule(), 0);  // never linked
  EXPECT_EQ(loaded->GetOtherLoads().MiscSensibleSchedule(), 0);
  EXPECT_EQ(loaded->GetOtherLoads().MiscLatentSchedule(), 5);
  EXPECT_EQ(loaded->GetOtherLoads().ElecEqptSchedule(), 0);  // never linked
  EXPECT_EQ(loaded->Index(), 1);
  EXPECT_EQ(vb::Trim(loaded->Name()), "Office");
  EXPECT_FLOAT_EQ(loaded->FloorArea(), 1000.0f);
  // Loading changes neither the tables nor the file.
  EXPECT_EQ(DumpAll(), tables);
  EXPECT_EQ(FileBytes(project.File("SPC.DAT")), file);

  // A clone of a stored space loads it the same way, as a new space.
  auto clone = space.Clone(1);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->Index(), 0);
  EXPECT_EQ(clone->GetWall(1)->WindowType(1), 0);
  EXPECT_EQ(vb::Trim(clone->Name()), "Copy of Office");
}

// A row the engineer (or a global replace) gave types before its area: the
// types come back on the next load until their library deletes them.
TEST_F(SpaceStore, ARowWithoutAreaKeepsTheTypesChosenForIt) {
  FillSpace(space);
  space.GetWall(3)->SetWindowShade(1, 7);
  space.GetWall(4)->SetExposure(5);
  space.GetWall(4)->SetWallType(6);
  ASSERT_TRUE(space.Save());
  auto loaded = NewSpace();
  ASSERT_TRUE(loaded->Load(1));
  const auto& w3 = *loaded->GetWall(3);
  EXPECT_EQ(w3.WallType(), 4);
  EXPECT_EQ(w3.WindowType(1), 10);
  EXPECT_EQ(w3.WindowShade(1), 7);
  EXPECT_EQ(w3.WindowQty(1), 0);
  EXPECT_EQ(w3.DoorType(), 0) << "a row without area holds no door";
  EXPECT_EQ(loaded->GetWall(4)->WallType(), 6);
  EXPECT_EQ(loaded->GetRoof(2)->RoofType(), 13);
  EXPECT_EQ(loaded->GetRoof(2)->SkylightType(), 14);

  // What the libraries remove when they delete wall 4, window 10 and roof 13.
  project.db.Execute("DELETE FROM Space_Wall_Links WHERE Wall_ID = 4");
  project.db.Execute("DELETE FROM Space_Window_Links WHERE Window_ID = 10");
  project.db.Execute("DELETE FROM Space_Roof_Links WHERE Roof_ID = 13");
  ASSERT_TRUE(loaded->Load(1));
  EXPECT_EQ(loaded->GetWall(3)->WallType(), 0);
  EXPECT_EQ(loaded->GetWall(3)->WindowType(1), 0);
  EXPECT_EQ(loaded->GetRoof(2)->RoofType(), 0);
  EXPECT_EQ(loaded->GetRoof(2)->SkylightType(), 14);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SpaceStore, DeleteRemovesTheRowAndEveryLinkRowOfTheSpace) {
  FillSpace(space);
  ASSERT_TRUE(space.Save());
  auto other = NewSpace();
  FillSpace(*other);
  ASSERT_TRUE(other->Save());
  project.Link("System_Space_Links", "System_ID", "Space_ID", 4, 1);
  project.Link("System_Space_Links", "System_ID", "Space_ID", 4, 2);
  const auto fileSize = std::filesystem::file_size(project.File("SPC.DAT"));

  auto loaded = NewSpace();
  ASSERT_TRUE(loaded->Load(1));
  ASSERT_TRUE(loaded->Delete());
  EXPECT_EQ(loaded->Index(), 0);
  EXPECT_EQ(loaded->Name()[0], '\0');
  EXPECT_EQ(project.Count("SpaceIndex"), 1);
  for (const LinkTable& links : kLinkTables) {
    EXPECT_TRUE(Linked(links, 1).empty()) << links.table;
    EXPECT_FALSE(Linked(links, 2).empty()) << links.table;
  }
  EXPECT_EQ(project.Scalar("SELECT COUNT(*) FROM System_Space_Links WHERE Space_ID = 1").AsLong(), 0);
  EXPECT_EQ(project.Scalar("SELECT COUNT(*) FROM System_Space_Links WHERE Space_ID = 2").AsLong(), 1);
  EXPECT_EQ(std::filesystem::file_size(project.File("SPC.DAT")), fileSize);  // the record stays

  ASSERT_TRUE(loaded->Save());  // the freed index is taken again
  EXPECT_EQ(loaded->Index(), 1);
}

// A space held by air systems 2 and 5 (and 9, which has no row): plant 1
// serves system 5 and belongs to building 3; building 4 holds system 2.
class SpaceCascade : public SpaceStore {
 protected:
  SpaceCascade() {
    project.AddRows("AirSystemIndex", {2, 5, 6});
    project.AddRows("PlantIndex", {1, 7});
    project.AddRows("BuildingIndex", {3, 4, 8});
    for (int system : {2, 5, 9}) project.Link("System_Space_Links", "System_ID", "Space_ID", system, 1);
    project.Link("System_Space_Links", "System_ID", "Space_ID", 6, 2);
    project.Link("Plant_System_Links", "Plant_ID", "System_ID", 1, 5);
    project.Link("Plant_System_Links", "Plant_ID", "System_ID", 1, 9);
    project.Link("Building_Plant_Links", "Building_ID", "Plant_ID", 3, 1);
    project.Link("Building_System_Links", "Building_ID", "System_ID", 4, 2);
  }

  void ExpectMarked(bool marked) {
    for (const char* column : {"bDesHasChanged", "bSimHasChanged"}) {
      EXPECT_EQ(project.Flag("AirSystemIndex", column, 2), marked) << column;
      EXPECT_EQ(project.Flag("AirSystemIndex", column, 5), marked) << column;
      EXPECT_FALSE(project.Flag("AirSystemIndex", column, 6)) << column;
      EXPECT_EQ(project.Flag("PlantIndex", column, 1), marked) << column;
      EXPECT_FALSE(project.Flag("PlantIndex", column, 7)) << column;
    }
    EXPECT_EQ(project.Flag("BuildingIndex", "bHasChanged", 3), marked);
    EXPECT_EQ(project.Flag("BuildingIndex", "bHasChanged", 4), marked);
    EXPECT_FALSE(project.Flag("BuildingIndex", "bHasChanged", 8));
  }
};

TEST_F(SpaceCascade, SaveMarksTheSystemsPlantsAndBuildingsThatHoldTheSpace) {
  ASSERT_TRUE(space.Save());
  ExpectMarked(true);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SpaceCascade, DeleteMarksBeforeItRemovesTheSystemLinks) {
  project.AddRows("SpaceIndex", {1});
  ASSERT_TRUE(space.Delete(1));
  ExpectMarked(true);
  EXPECT_EQ(project.Scalar("SELECT COUNT(*) FROM System_Space_Links WHERE Space_ID = 1").AsLong(), 0);
}

// A save that fails after the index row and the links were written (here in
// the cascade) leaves the space, every table and the data file as they were.
TEST_F(SpaceCascade, AFailedSaveLeavesSpaceTablesAndFileAsTheyWere) {
  FillSpace(space);
  space.GetWall(3)->SetGrossArea(50);  // stored with its door and window in use
  ASSERT_TRUE(space.Save());
  project.db.Execute("UPDATE AirSystemIndex SET bDesHasChanged = 0, bSimHasChanged = 0");
  project.db.Execute("DROP TABLE Building_System_Links");
  const std::string tables = DumpAll();
  const std::vector<uint8_t> file = FileBytes(project.File("SPC.DAT"));

  // Changes that Save would make and keep: a default name, cleared door and
  // window data, new links and summary values.
  space.SetName(" lobby");
  space.SetFloorArea(2000);
  space.GetWall(3)->SetGrossArea(0);
  space.GetWall(1)->SetDoorQty(0);
  space.GetWall(4)->SetWallType(9);
  std::vector<std::vector<uint8_t>> walls;
  for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) walls.push_back(vb::Pack(space.GetWall(row)->GetStruct()));

  EXPECT_FALSE(space.Save());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.entries.front().procedure, "UpdateDependencies()");
  EXPECT_EQ(errors.entries.front().cls, "CSpace");
  EXPECT_EQ(space.Index(), 1);
  EXPECT_EQ(space.Name(), " lobby" + std::string(18, ' '));
  for (int16_t row = 1; row <= CSpace::NumWalls(); ++row)
    EXPECT_EQ(vb::Pack(space.GetWall(row)->GetStruct()), walls[row - 1]) << "wall " << row;
  EXPECT_EQ(DumpAll(), tables);
  EXPECT_EQ(FileBytes(project.File("SPC.DAT")), file);

  auto fresh = NewSpace();  // would be space 2
  EXPECT_FALSE(fresh->Save());
  EXPECT_EQ(fresh->Index(), 0);
  EXPECT_EQ(fresh->Name()[0], '\0');
  EXPECT_EQ(DumpAll(), tables);
  EXPECT_EQ(FileBytes(project.File("SPC.DAT")), file);
}

// Files may grow no further than `bytes` while it lives (writes beyond fail
// instead of raising SIGXFSZ), so that a commit cannot write its log.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// The record is written before the commit; a commit that then fails takes it
// off the file again: the old record comes back, a new one is cut off.
TEST_F(SpaceStore, ACommitThatFailsLeavesTheDataFileAsItWas) {
  FillSpace(space);
  ASSERT_TRUE(space.Save());
  const std::string tables = DumpAll();
  const std::vector<uint8_t> file = FileBytes(project.File("SPC.DAT"));
  ASSERT_EQ(file.size(), 2u * RecordLength);

  space.SetFloorArea(2000);
  auto fresh = NewSpace();
  fresh->SetFloorArea(300);
  {
    // Room for a third record, not for the database's log of the commit.
    const FileSizeLimit limit(3 * RecordLength);
    EXPECT_FALSE(space.Save());
    EXPECT_FALSE(fresh->Save());
  }
  EXPECT_EQ(FileBytes(project.File("SPC.DAT")), file);
  EXPECT_EQ(DumpAll(), tables);
  EXPECT_EQ(space.Index(), 1);
  EXPECT_EQ(fresh->Index(), 0);
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().procedure, "Save()");

  ASSERT_TRUE(fresh->Save());  // the project is sound afterwards
  EXPECT_EQ(fresh->Index(), 2);
}

}  // namespace

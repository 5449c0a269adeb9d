// The element store and the change cascade, shown on the door.

#include <gtest/gtest.h>

#include <string>

#include <filesystem>

#include "VTMDoorObj10/CDoor.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"

using VTMDoorObj10::CDoor;
using zelkor::test::ErrorLog;

namespace {

// Gives each test its own project and one door bound to it, with the door's errors collected in a
// log. Doors made by NewDoor share the project but not the log, so a test that expects an error
// from one of them must attach an ErrorLog of its own.
class DoorStore : public ::testing::Test {
 protected:
  DoorStore() { Bind(door); }

  // A door as the editors start one: the default door's values, not yet named.
  void Bind(CDoor& d) {
    d.SetDBHandle(project.db);
    d.SetFileName(project.File("DOR.DAT"));
    // The order matters: the struct brings in the whole default record, name included, and
    // Reset(true) follows it. The tests rely on the door then keeping the default's values while
    // its name is blank enough for Save to supply one such as "Door 1".
    d.SetDoorStruct(VTMDoorObj10::DefaultDoorRecord());
    d.Reset(true);
  }
  std::unique_ptr<CDoor> NewDoor() {
    auto d = std::make_unique<CDoor>();
    Bind(*d);
    return d;
  }


  // Declaration order is construction order. The door's binding needs the open project, and the
  // log needs the door's OnError; on the way out they are destroyed in reverse, so the project
  // outlives both.
  zelkor::test::OpenProject project;
  CDoor door;
  ErrorLog errors{door.OnError};
};

TEST_F(DoorStore, FreeIndexIsTheSmallestUnusedNumber) {
  EXPECT_EQ(door.GetFreeIndex(), 1);
  // A gap is filled before the range grows: with 1, 2 and 4 taken the answer is 3, and once 3 is
  // taken too it is 5.
  project.AddRows("DoorIndex", {1, 2, 4});
  EXPECT_EQ(door.GetFreeIndex(), 3);
  project.db.Execute("INSERT INTO DoorIndex (nIndex, szName) VALUES (3, 'x')");
  EXPECT_EQ(door.GetFreeIndex(), 5);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DoorStore, NewDoorsGetDefaultNamesAndTheirRecordAtTheirIndex) {
  // These six rows have no records in the file. They only push the next free index to 7.
  project.AddRows("DoorIndex", {1, 2, 3, 4, 5, 6});
  door.SetGrossArea(21.0f);
  door.SetSolidUValue(0.4f);
  door.SetGlassUValue(1.04f);
  ASSERT_TRUE(door.Save());
  EXPECT_EQ(door.Index(), 7);
  // The saved name is padded to the full field, 6 characters and 24 blanks, and the row holds the
  // same padded text.
  const std::string expected = "Door 7" + std::string(24, ' ');
  EXPECT_EQ(door.Name(), expected);
  EXPECT_EQ(project.Scalar("SELECT szName FROM DoorIndex WHERE nIndex = 7").AsString(), expected);
  EXPECT_FLOAT_EQ(project.Scalar("SELECT fArea FROM DoorIndex WHERE nIndex = 7").AsSingle(), 21.0f);
  // A record's place is its index times 62 bytes, with record 0 kept for the default. Writing
  // record 7 therefore makes the file 8 records long, 496 bytes, although records 1 to 6 were not
  // saved.
  EXPECT_EQ(std::filesystem::file_size(project.File("DOR.DAT")), 8u * 62);

  // A second object has to read the values from storage, so they cannot simply be left over in
  // memory.
  auto loaded = NewDoor();
  ASSERT_TRUE(loaded->Load(7));
  EXPECT_EQ(loaded->Index(), 7);
  EXPECT_FLOAT_EQ(loaded->GrossArea(), 21.0f);
  EXPECT_EQ(loaded->Name(), expected);
}

TEST_F(DoorStore, NamesAreKeptUnlessTheyStartBlank) {
  struct Case { std::string given, saved; };
  // The first character decides. " lobby" has text but starts with a blank, so it is replaced just
  // like an empty name. The number comes from the index the door receives: Atrium took 1, so the
  // next two become Door 2 and Door 3.
  for (const Case& c : {Case{"Atrium", "Atrium"}, Case{" lobby", "Door 2"}, Case{"", "Door 3"}}) {
    auto d = NewDoor();
    d->SetName(c.given);
    ASSERT_TRUE(d->Save()) << c.given;
    EXPECT_EQ(vb::Trim(d->Name()), c.saved);
  }
  door.SetName("A door name much longer than thirty characters");
  EXPECT_EQ(door.Name(), "A door name much longer than t");
}

TEST_F(DoorStore, LoadOfAMissingRowChangesNothingAndRaisesNothing) {
  door.SetName("Kept");
  door.SetHeight(7.0f);
  // A row that does not exist is an ordinary answer, told by the return value alone. Callers must
  // check it, since no error event will come.
  EXPECT_FALSE(door.Load(99));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(vb::Trim(door.Name()), "Kept");
  EXPECT_EQ(door.Index(), 0);
}

TEST_F(DoorStore, CloningLoadsLeaveANewElement) {
  ASSERT_TRUE(door.Save());
  auto other = NewDoor();
  // With this flag set, Load takes the values of door 1 but leaves the index at 0. The later Save
  // therefore adds row 2 instead of writing over door 1.
  other->m_bCloning = true;
  ASSERT_TRUE(other->Load(1));
  EXPECT_EQ(other->Index(), 0);
  other->m_bCloning = false;
  ASSERT_TRUE(other->Save());
  EXPECT_EQ(other->Index(), 2);
}

TEST_F(DoorStore, AFailedLoadLeavesTheDoorHeldBefore) {
  door.SetName("Entry");
  door.SetWidth(3.0f);
  ASSERT_TRUE(door.Save());
  auto second = NewDoor();
  second->SetName("Back");
  second->SetWidth(6.0f);
  ASSERT_TRUE(second->Save());
  // The file keeps 134 bytes: records 0 and 1 whole and 10 bytes of record 2. The row of door 2 is
  // still there, so Load gets past the lookup and fails while reading the record.
  std::filesystem::resize_file(project.File("DOR.DAT"), 2 * 62 + 10);  // record 2 cut short

  EXPECT_FALSE(door.Load(2));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.last().error.Number, vb::err::InputPastEndOfFile);
  // Index, name and width must still belong together. If the index had moved to 2 while the values
  // stayed, the next Save would write Entry over Back.
  EXPECT_EQ(door.Index(), 1);
  EXPECT_EQ(vb::Trim(door.Name()), "Entry");
  EXPECT_FLOAT_EQ(door.Width(), 3.0f);
}

TEST_F(DoorStore, MissingDataFileIsError53AndANewDoorStaysNew) {
  // The folder exists but the file does not, and Save must report that rather than create one
  // without a default record.
  door.SetFileName(project.Folder() / "NONE.DAT");
  EXPECT_FALSE(door.Save());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.last().error.Number, vb::err::FileNotFound);
  EXPECT_EQ(errors.last().procedure, "Save()");
  EXPECT_EQ(errors.last().library, "VTMDoorObj10");
  EXPECT_EQ(errors.last().cls, "CDoor");
  EXPECT_EQ(door.Index(), 0);
  EXPECT_FALSE(door.Load(1));
  EXPECT_FALSE(door.CreateDefault());
  // Three calls have failed by now, and three entries are expected, so a failure is not reported
  // again on its way out.
  EXPECT_EQ(errors.entries.size(), 3u);
  // The failed Save must not leave a row behind that points to a record nobody wrote.
  EXPECT_EQ(project.Count("DoorIndex"), 0);
}

// Another program may have deleted the row of a door held open here: saving
// it must fail, not take over the row of some other door.
TEST_F(DoorStore, SavingADoorWhoseRowIsGoneTouchesNoOtherDoor) {
  auto first = NewDoor();
  first->SetName("First");
  ASSERT_TRUE(first->Save());
  door.SetName("Second");
  ASSERT_TRUE(door.Save());
  ASSERT_EQ(door.Index(), 2);
  // The row goes away through the database, so the door object still believes it is number 2.
  project.db.Execute("DELETE FROM DoorIndex WHERE nIndex = 2");

  door.SetName("Changed");
  EXPECT_FALSE(door.Save());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.last().procedure, "Save()");
  // The index stays 2 after the failure. Had it fallen back to 0, a second Save would quietly add
  // the door as a new one.
  EXPECT_EQ(door.Index(), 2);
  EXPECT_EQ(project.Count("DoorIndex"), 1);
  EXPECT_EQ(vb::Trim(project.Scalar("SELECT szName FROM DoorIndex WHERE nIndex = 1").AsString()), "First");
}

TEST_F(DoorStore, CreateDefaultReadsRecordZero) {
  ASSERT_TRUE(door.Save());  // record 1
  // Record 1 now differs from the default, so reading it by mistake in place of record 0 would
  // show in the area.
  door.SetGrossArea(99.0f);
  ASSERT_TRUE(door.Save());
  ASSERT_TRUE(door.CreateDefault());
  // Index 0 marks an element that has no row yet, so saving this door adds one and leaves door 1
  // alone.
  EXPECT_EQ(door.Index(), 0);
  const VTMDoorObj10::DoorRecord expected = VTMDoorObj10::DefaultDoorRecord();
  EXPECT_EQ(door.Name(), expected.Name.Get());
  EXPECT_FLOAT_EQ(door.GrossArea(), expected.GrossArea);
}

TEST_F(DoorStore, CloneAndCopyInstance) {
  door.SetName("Entry");
  door.SetWidth(3.0f);
  ASSERT_TRUE(door.Save());
  auto other = NewDoor();
  other->SetName("Back");
  other->SetWidth(6.0f);
  ASSERT_TRUE(other->Save());

  auto clone = door.Clone();
  ASSERT_TRUE(clone);
  // A clone is a new element with index 0 and the cloning flag cleared again, ready to be saved
  // under a number of its own.
  EXPECT_EQ(clone->Index(), 0);
  EXPECT_FALSE(clone->m_bCloning);
  EXPECT_EQ(vb::Trim(clone->Name()), "Copy of Entry");
  EXPECT_FLOAT_EQ(clone->Width(), 3.0f);

  auto cloneOfOther = door.Clone(2);  // element 2's records, this door's copy name
  EXPECT_EQ(cloneOfOther->Index(), 0);
  EXPECT_FLOAT_EQ(cloneOfOther->Width(), 6.0f);
  EXPECT_EQ(vb::Trim(cloneOfOther->Name()), "Copy of Entry");

  auto copy = door.CopyInstance();
  // Unlike a clone, a copied instance keeps the index and the name, so it stands for the same
  // stored door. Its values are separate: widening the copy to 4 leaves the original at 3.
  EXPECT_EQ(copy->Index(), 1);
  EXPECT_EQ(copy->Name(), door.Name());
  copy->SetWidth(4.0f);
  EXPECT_FLOAT_EQ(door.Width(), 3.0f);
}

// A clone of a door whose record cannot be read is no clone: the fault is
// reported by the door cloned from, and a door that does not exist gives none.
TEST_F(DoorStore, CloneOfAnUnreadableDoorGivesNone) {
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(NewDoor()->Save());
  std::filesystem::resize_file(project.File("DOR.DAT"), 2 * 62 + 10);  // record 2 cut short

  // The fixture's log listens to door, not to the clone made inside the call, so finding the error
  // there shows that the clone's fault was passed on.
  EXPECT_EQ(door.Clone(2), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.last().error.Number, vb::err::InputPastEndOfFile);
  EXPECT_EQ(door.Clone(9), nullptr);
}

TEST_F(DoorStore, DeleteRemovesRowAndLinksButLeavesTheRecord) {
  for (int i = 0; i < 4; ++i) {
    auto d = NewDoor();
    ASSERT_TRUE(d->Save());
  }
  // Delete without an argument acts on the door held, so door 4 has to be loaded first.
  ASSERT_TRUE(door.Load(4));
  // Two links belong to door 4 and one to door 3. Space 2 appears with both, so a delete by space
  // instead of by door would remove too much.
  project.Link("Space_Door_Links", "Space_ID", "Door_ID", 1, 4);
  project.Link("Space_Door_Links", "Space_ID", "Door_ID", 2, 4);
  project.Link("Space_Door_Links", "Space_ID", "Door_ID", 2, 3);
  ASSERT_TRUE(door.Delete());
  EXPECT_EQ(door.Index(), 0);
  // The name is cleared to null characters, not blanks, so a test for an empty name has to look at
  // the first character or allow for both.
  EXPECT_EQ(door.Name()[0], '\0');
  EXPECT_EQ(project.Count("DoorIndex"), 3);
  EXPECT_EQ(project.Count("Space_Door_Links"), 1);
  // Five records, 0 to 4, remain. The place of record 4 is taken again when the next new door gets
  // the freed index.
  EXPECT_EQ(std::filesystem::file_size(project.File("DOR.DAT")), 5u * 62);
  ASSERT_TRUE(door.Save());
  EXPECT_EQ(door.Index(), 4);
}

TEST_F(DoorStore, AreaSpecKeepsSixteenBits) {
  door.SetAreaSpec(5);
  EXPECT_EQ(door.AreaSpec(), 5);
  // 70000 does not fit in 16 bits, whose largest value is 32767. Cutting it down would give 4464,
  // so the setter has to raise an overflow and keep the old 5.
  door.SetAreaSpec(70000);
  EXPECT_EQ(door.AreaSpec(), 5);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.last().error.Number, vb::err::Overflow);
  EXPECT_EQ(errors.last().procedure, "AreaSpec [PropertyLet]");
}

TEST_F(DoorStore, AFullIndexNeverOverwritesTheDefaultRecord) {
  // Takes 1 to 32767, the whole positive range of a 16-bit index, so no number is left for a new
  // door.
  project.db.Execute(
      "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 32767) "
      "INSERT INTO DoorIndex (nIndex, szName) SELECT x, 'd' FROM n");
  const auto before = std::filesystem::file_size(project.File("DOR.DAT"));
  door.SetGrossArea(1234.0f);
  EXPECT_FALSE(door.Save());
  EXPECT_EQ(door.Index(), 0);
  EXPECT_FALSE(errors.empty());
  EXPECT_EQ(std::filesystem::file_size(project.File("DOR.DAT")), before);
  // The file size alone would not reveal an overwritten record 0, since its length would stay the
  // same. Reading the default back does: an area of 1234 would mean the unsaved door had landed
  // there.
  ASSERT_TRUE(door.CreateDefault());
  EXPECT_FLOAT_EQ(door.GrossArea(), VTMDoorObj10::DefaultDoorRecord().GrossArea);
}

// A door used by space 3, which air system 5 serves; system 5 belongs to plant
// 2, plant 2 to building 1, and building 4 holds system 5 directly.
class DoorCascade : public DoorStore {
 protected:
  // The door is saved before its link to space 3 is added, so this first Save reaches nothing and
  // the flags start out clear. The link relies on the door having received index 1.
  DoorCascade() {
    project.AddRows("AirSystemIndex", {5, 6});
    project.AddRows("PlantIndex", {2});
    project.AddRows("BuildingIndex", {1, 4, 9});
    project.Link("System_Space_Links", "System_ID", "Space_ID", 5, 3);
    project.Link("System_Space_Links", "System_ID", "Space_ID", 7, 3);  // a system without a row: skipped
    project.Link("Plant_System_Links", "Plant_ID", "System_ID", 2, 5);
    project.Link("Building_Plant_Links", "Building_ID", "Plant_ID", 1, 2);
    project.Link("Building_System_Links", "Building_ID", "System_ID", 4, 5);
    EXPECT_TRUE(door.Save());
    project.Link("Space_Door_Links", "Space_ID", "Door_ID", 3, 1);
  }
};

TEST_F(DoorCascade, SaveMarksSystemsPlantsAndBuildings) {
  EXPECT_FALSE(project.Flag("AirSystemIndex", "bDesHasChanged", 5));  // not used by any space yet
  ASSERT_TRUE(door.Save());
  for (const char* column : {"bDesHasChanged", "bSimHasChanged"}) {
    EXPECT_TRUE(project.Flag("AirSystemIndex", column, 5)) << column;
    EXPECT_FALSE(project.Flag("AirSystemIndex", column, 6)) << column;
    EXPECT_TRUE(project.Flag("PlantIndex", column, 2)) << column;
  }
  // Building 1 is reached through plant 2 and building 4 straight from system 5, so both routes
  // are covered. Building 9 has no links and shows that the marking is not done to the whole
  // table.
  EXPECT_TRUE(project.Flag("BuildingIndex", "bHasChanged", 1));
  EXPECT_TRUE(project.Flag("BuildingIndex", "bHasChanged", 4));
  EXPECT_FALSE(project.Flag("BuildingIndex", "bHasChanged", 9));
  EXPECT_TRUE(errors.empty());
}

TEST_F(DoorCascade, AHandlerCanOverrideTheCascade) {
  // The handler answers through its reference argument. Setting it to true skips the marking,
  // while the Save itself still succeeds.
  auto c = door.OnUpdateDependencies.Connect([](bool& overrideDefault) { overrideDefault = true; });
  ASSERT_TRUE(door.Save());
  EXPECT_FALSE(project.Flag("AirSystemIndex", "bDesHasChanged", 5));
}

TEST_F(DoorCascade, AFailedCascadeRollsTheSaveBack) {
  // With this table gone, the step from systems to buildings fails after the new door's Save has
  // begun.
  project.db.Execute("DROP TABLE Building_System_Links");
  auto fresh = NewDoor();
  ErrorLog freshErrors{fresh->OnError};
  // Door 2 does not exist yet, but its link must, or its cascade would find no space to follow.
  project.Link("Space_Door_Links", "Space_ID", "Door_ID", 3, 2);  // the next new door's links
  EXPECT_FALSE(fresh->Save());
  EXPECT_EQ(fresh->Index(), 0);
  // Besides the rows, the object goes back too: no index and no generated "Door 2" left in the
  // name.
  EXPECT_EQ(fresh->Name()[0], '\0');
  ASSERT_FALSE(freshErrors.empty());
  EXPECT_EQ(freshErrors.entries.front().procedure, "UpdateDependencies())");
  EXPECT_EQ(project.Count("DoorIndex"), 1);
  EXPECT_FALSE(project.Flag("AirSystemIndex", "bDesHasChanged", 5));
  EXPECT_FALSE(project.Flag("PlantIndex", "bDesHasChanged", 2));
}

TEST_F(DoorCascade, DeleteMarksBeforeItRemovesTheLinks) {
  // The path to the systems starts at the door's own links. Removing those first would leave the
  // cascade with nothing to follow, and the systems would keep outdated results.
  ASSERT_TRUE(door.Delete(1));
  EXPECT_TRUE(project.Flag("AirSystemIndex", "bSimHasChanged", 5));
  EXPECT_TRUE(project.Flag("BuildingIndex", "bHasChanged", 1));
  EXPECT_EQ(project.Count("Space_Door_Links"), 0);
  EXPECT_EQ(project.Count("DoorIndex"), 0);
}

// A door in every space of a large project: the spaces are looked up in the
// system links however many they are.
TEST_F(DoorCascade, ADoorUsedByThousandsOfSpacesStillMarksTheirSystems) {
  // Adds spaces 10 to 2600, 2591 links besides the one to space 3.
  project.db.Execute(
      "WITH RECURSIVE n(x) AS (SELECT 10 UNION ALL SELECT x + 1 FROM n WHERE x < 2600) "
      "INSERT INTO Space_Door_Links (Space_ID, Door_ID) SELECT x, 1 FROM n");
  project.db.Execute("DELETE FROM System_Space_Links");
  // Only the last space leads to a system now, so a lookup that stopped partway through the spaces
  // would miss system 6.
  project.Link("System_Space_Links", "System_ID", "Space_ID", 6, 2600);
  ASSERT_TRUE(door.Save());
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(project.Flag("AirSystemIndex", "bDesHasChanged", 6));
  EXPECT_FALSE(project.Flag("AirSystemIndex", "bDesHasChanged", 5));
}

// A door type holding a value the door editors refuse is refused on Load
// with one error naming the file, the door, the field and the value, and
// nothing of it is taken: the calculation never reads it.
TEST_F(DoorStore, AValueTheEditorsRefuseIsRefusedNamingTheDoorTheFieldAndTheValue) {
  using VTMDoorObj10::DoorRecord;
  // Each case spoils one field of a fresh default door and gives the part of the message that must
  // appear. The upper limit for glass is not fixed but is the door's own area, which is why 30 is
  // refused against 21.
  const struct {
    const char* what;
    void (*damage)(DoorRecord&);
    const char* said;
  } cases[] = {
      {"a shade coefficient of 10^9", [](DoorRecord& d) { d.GlassShadeCo = 1e9f; },
       "its glass shade coefficient is 1E+09, outside 0.01 to 1.1"},
      {"a negative area", [](DoorRecord& d) { d.GrossArea = -21; },
       "its door area is -21 ft², outside 0 to 9000000 ft²"},
      {"more glass than door", [](DoorRecord& d) { d.GlassArea = 30; },
       "its glass area is 30 ft², outside 0 to 21 ft²"},
      {"a U-value of 0", [](DoorRecord& d) { d.SolidUValue = 0; },
       "its door U-value is 0 BTU/hr-ft²-F, outside 0.01 to 5 BTU/hr-ft²-F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DoorRecord damaged = VTMDoorObj10::DefaultDoorRecord();
    damaged.Name = "Loading dock";
    c.damage(damaged);
    auto d = NewDoor();
    d->SetDoorStruct(damaged);
    d->TakeRecordsAsStored();  // stored as a damaged file holds it
    ASSERT_TRUE(d->Save());
    const int k = d->Index();

    // This door has not been told to take records as stored, so its Load checks the values.
    auto loaded = NewDoor();
    ErrorLog log(loaded->OnError);
    EXPECT_FALSE(loaded->Load(static_cast<int16_t>(k)));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, ElementStore::DamagedRecordError);
    const std::string& message = log.last().error.Description;
    // For the first case this gives: the door "Loading dock" (record 1 of DOR.DAT). The file
    // appears without its folder.
    const std::string named = "the door \"Loading dock\" (record " + std::to_string(k) + " of " +
                              project.File("DOR.DAT").filename().string() + ")";
    EXPECT_NE(message.find(named), std::string::npos) << message;
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(loaded->Index(), 0) << "nothing of the damaged record is taken";
  }
}

}  // namespace

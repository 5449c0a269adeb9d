// The schedule as an element of a project: storage, its accessors, the
// profiles in use and its change cascade over every table that names it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VTMSchedObj10/CSchedule.h"
#include "VTMSchedObj10/ScheduleSamples.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"
#include "support/RecordFile.h"

namespace VTMSchedObj10 {
namespace {

using zelkor::test::ErrorLog;

// A null list reads as empty, so a comparison fails with a clear message instead of crashing the
// test. Entries are numbered from 1.
std::vector<double> Numbers(const Corux232::CoruxList* list) {
  std::vector<double> numbers;
  if (list)
    for (int i = 1; i <= list->Count(); ++i) numbers.push_back(list->Number(i));
  return numbers;
}

class ScheduleStore : public ::testing::Test {
 protected:
  // The fixture's own schedule starts blank and has its checks turned off, so tests about rows and
  // links can save it without filling in its months.
  ScheduleStore() {
    Bind(schedule);
    schedule.TakeRecordsAsStored();
  }

  // Sets the database and file but leaves the checking of records on. A test that wants damaged
  // records refused uses Bind alone, and one that wants them let through uses NewSchedule.
  void Bind(CSchedule& s) {
    s.SetDBHandle(project.db);
    s.SetFileName(project.File("SCH.Dat"));
  }
  // The store's rows, links and cascades, whatever the schedule holds: a
  // blank schedule has no profile for its months.
  std::unique_ptr<CSchedule> NewSchedule() {
    auto s = std::make_unique<CSchedule>();
    Bind(*s);
    s->TakeRecordsAsStored();
    return s;
  }

  // The project must be built before the schedule that is bound to it, and the log after the
  // schedule whose errors it collects.
  zelkor::test::OpenProject project;
  CSchedule schedule;
  ErrorLog errors{schedule.OnError};
};

TEST_F(ScheduleStore, RecordsGoToTheirPlaceAndComeBackByteForByte) {
  ScheduleRecord odd = Numbered();
  odd.Name = "Odd";
  odd.Applicable(3, 0) = 9;  // not a profile, kept as it stands in a rate schedule, which no calculation reads
  odd.ProfileName(4) = vb::FixedString<20>();
  for (const ScheduleRecord& stored : {Numbered(), odd}) {
    auto s = NewSchedule();
    s->SetScheduleStruct(stored);
    ASSERT_TRUE(s->Save());
    const int k = s->Index();
    // Reads the bytes straight from the file, so a mistake made alike in Save and Load could not
    // cancel itself out.
    EXPECT_EQ(zelkor::test::StoredRecord<ScheduleRecord>(project.File("SCH.Dat"), k), vb::Pack(stored)) << k;
    // The row repeats the type and the padded name held in the record, so Save has to keep both
    // places in step.
    EXPECT_EQ(project.Scalar("SELECT nScheduleType FROM ScheduleIndex WHERE nIndex = ?", {k}).AsLong(),
              stored.ScheduleType);
    EXPECT_EQ(project.Scalar("SELECT szName FROM ScheduleIndex WHERE nIndex = ?", {k}).AsString(), stored.Name.Get());

    auto back = NewSchedule();
    ASSERT_TRUE(back->Load(static_cast<int16_t>(k)));
    EXPECT_EQ(back->Index(), k);
    EXPECT_EQ(vb::Pack(back->GetScheduleStruct()), vb::Pack(stored)) << k;
  }
  // Record 0 and the two saved here, 2376 bytes.
  EXPECT_EQ(std::filesystem::file_size(project.File("SCH.Dat")), 3u * 792);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScheduleStore, TheRecordsNameAndTypeWinOverTheRow) {
  schedule.SetScheduleStruct(Numbered());
  ASSERT_TRUE(schedule.Save());
  // Makes the row disagree with the record on purpose. Load must take name and type from the
  // record, so changing the row alone does not change a schedule.
  project.db.Execute("UPDATE ScheduleIndex SET szName = 'Renamed', nScheduleType = 1 WHERE nIndex = 1");
  auto back = NewSchedule();
  ASSERT_TRUE(back->Load(1));
  EXPECT_EQ(back->Name(), Numbered().Name.Get());
  EXPECT_EQ(back->ScheduleType(), ST_RATE);
}

TEST_F(ScheduleStore, ADefaultScheduleSavedUnderTheDefaultName) {
  ASSERT_TRUE(schedule.CreateDefault());
  // Clears what would tie the schedule to the default's identity but keeps its profiles: Save then
  // supplies "Schedule 1", while hour 4 still reads 100.
  schedule.Reset(true);
  schedule.SetHourlyValue(1, 3, 0);
  ASSERT_TRUE(schedule.Save());
  EXPECT_EQ(vb::Trim(schedule.Name()), "Schedule 1");
  EXPECT_EQ(vb::Trim(project.Scalar("SELECT szName FROM ScheduleIndex WHERE nIndex = 1").AsString()), "Schedule 1");
  auto back = NewSchedule();
  ASSERT_TRUE(back->Load(1));
  EXPECT_EQ(back->HourlyValue(1, 3), 0);
  EXPECT_EQ(back->HourlyValue(1, 4), 100);
}

TEST_F(ScheduleStore, IndexesOutOfRangeAreSubscriptErrorsAndChangeNothing) {
  // Every table entry of this sample differs from its neighbours, so a stray write would show when
  // the bytes are compared at the end.
  schedule.SetScheduleStruct(Numbered());
  const std::vector<uint8_t> before = vb::Pack(schedule.GetScheduleStruct());
  struct Case {
    std::function<void()> call;
    std::string procedure;
  };
  // Each call is one step outside a bound: months run 1 to 12, day types 0 to 8, profiles 1 to 8
  // and hours 0 to 23. The check must be made per index, because month 13 of day type 0 falls on
  // the same place in the table as month 1 of day type 1. A getter that fails returns 0 or an
  // empty text.
  const Case cases[] = {
      {[&] { EXPECT_EQ(schedule.Applicable(13, 0), 0); }, "Applicable [PropertyGet]"},
      {[&] { EXPECT_EQ(schedule.Applicable(1, 9), 0); }, "Applicable [PropertyGet]"},
      {[&] { schedule.SetApplicable(0, 0, 2); }, "Applicable [PropertyLet]"},
      {[&] { EXPECT_EQ(schedule.HourlyValue(9, 0), 0); }, "HourlyValue [PropertyGet]"},
      {[&] { schedule.SetHourlyValue(1, 24, 7); }, "HourlyValue [PropertyLet]"},
      {[&] { EXPECT_EQ(schedule.ProfileName(0), ""); }, "ProfileName [PropertyGet]"},
      {[&] { schedule.SetProfileName(9, "Night"); }, "ProfileName [PropertyLet]"},
  };
  for (const Case& c : cases) {
    // The log is emptied first so that the count of one belongs to this call.
    errors.entries.clear();
    c.call();
    ASSERT_EQ(errors.entries.size(), 1u) << c.procedure;
    EXPECT_EQ(errors.last().error.Number, vb::err::SubscriptOutOfRange) << c.procedure;
    EXPECT_EQ(errors.last().procedure, c.procedure);
    EXPECT_EQ(errors.last().library, "VTMSchedObj10");
  }
  EXPECT_EQ(vb::Pack(schedule.GetScheduleStruct()), before);

  errors.entries.clear();
  // Too large for the 16-bit field, so the type has to stay as it was rather than take the low
  // bits, 4464.
  schedule.SetScheduleType(70000);
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Number, vb::err::Overflow);
  EXPECT_EQ(errors.last().procedure, "ScheduleType [PropertyLet]");
  EXPECT_EQ(schedule.ScheduleType(), ST_RATE);
  schedule.SetScheduleType(ST_FAN_TSTAT);
  EXPECT_EQ(schedule.ScheduleType(), ST_FAN_TSTAT);
}

TEST_F(ScheduleStore, GetProfilesListsTheProfilesInUseAfreshOnEveryCall) {
  ASSERT_TRUE(schedule.CreateDefault());  // profile 1 all year
  // Profile 3 is put on day type 2 in four months, so it shows up in the full list but not in the
  // one for design days.
  for (int16_t m = 6; m <= 9; ++m) schedule.SetApplicable(m, 2, 3);
  const Corux232::CoruxList* first = schedule.GetProfiles(false);
  EXPECT_EQ(Numbers(first), (std::vector<double>{1, 3}));
  const Corux232::CoruxList* second = schedule.GetProfiles(false);
  // The pointer belongs to the schedule and is refilled by the next call. A caller who needs the
  // numbers later has to copy them, as Numbers does.
  EXPECT_EQ(second, first);  // the schedule's own list
  EXPECT_EQ(Numbers(second), (std::vector<double>{1, 3}));
  EXPECT_EQ(Numbers(schedule.GetProfiles(true)), (std::vector<double>{1}));

  // With the design days moved to profile 2, a list kept from the call before would still say 1.
  for (int16_t m = 1; m <= 12; ++m) schedule.SetApplicable(m, 0, 2);
  EXPECT_EQ(Numbers(schedule.GetProfiles(true)), (std::vector<double>{2}));

  ASSERT_TRUE(schedule.Save());
  // No row 99 exists, so Load returns false without an error. The list is emptied all the same,
  // and the earlier pointer can still be read.
  EXPECT_FALSE(schedule.Load(99));
  EXPECT_EQ(first->Count(), 0);  // Load empties the list, found or not
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScheduleStore, CloneCopiesTheWholeSchedule) {
  schedule.SetScheduleStruct(Numbered());
  ASSERT_TRUE(schedule.Save());
  auto clone = schedule.Clone();
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->Index(), 0);
  EXPECT_EQ(vb::Trim(clone->Name()), "Copy of Office Lighting");
  ScheduleRecord expected = Numbered();
  // The name is the one field meant to differ. Taking it from the clone lets the other bytes be
  // compared in one go.
  expected.Name = clone->Name();
  EXPECT_EQ(vb::Pack(clone->GetScheduleStruct()), vb::Pack(expected));
  ASSERT_TRUE(clone->Save());
  // The clone starts at index 0, so its Save adds schedule 2 and leaves the first as it is.
  EXPECT_EQ(clone->Index(), 2);
}

// Links of schedule 1 and, for contrast, of schedule 2:
//   space 3 uses it; air system 5 serves space 3, air system 6 names it directly;
//   plant 2 holds system 5, plant 8 names it directly;
//   building 1 holds plant 8, building 4 holds system 5, building 7 names it
//   directly, building 11 buys electricity on rate 20 and building 12 fuel on
//   rate 30, both rates naming the schedule.
// Everything numbered 90 and above hangs on schedule 2 only.
class ScheduleCascade : public ScheduleStore {
 protected:
  // The links name schedule 1 before it exists and count on the first Save receiving that index.
  // That very Save then runs the full cascade, so the tests need no second one.
  ScheduleCascade() {
    Rows("AirSystemIndex", {5, 6, 90});
    Rows("PlantIndex", {2, 8, 90});
    Rows("BuildingIndex", {1, 4, 7, 11, 12, 90});
    Link("Space_Schedule_Links", "Space_ID", 3, 1);
    Link("Space_Schedule_Links", "Space_ID", 90, 2);
    Link("System_Space_Links", "System_ID", 5, "Space_ID", 3);
    Link("System_Space_Links", "System_ID", 90, "Space_ID", 90);
    Link("System_Schedule_Links", "System_ID", 6, 1);
    // System 5 has two routes to the schedule, one direct and one by way of space 3, and must
    // still come out marked like the others.
    Link("System_Schedule_Links", "System_ID", 5, 1);  // also reached through space 3
    Link("Plant_System_Links", "Plant_ID", 2, "System_ID", 5);
    Link("Plant_Schedule_Links", "Plant_ID", 8, 1);
    Link("Plant_Schedule_Links", "Plant_ID", 90, 2);
    Link("Building_Plant_Links", "Building_ID", 1, "Plant_ID", 8);
    Link("Building_System_Links", "Building_ID", 4, "System_ID", 5);
    Link("Building_Schedule_Links", "Building_ID", 7, 1);
    Link("ElectricRate_Schedule_Links", "ElectricRate_ID", 20, 1);
    Link("FuelRate_Schedule_Links", "FuelRate_ID", 30, 1);
    Link("Building_ElectricRate_Links", "Building_ID", 11, "ElectricRate_ID", 20);
    Link("Building_FuelRate_Links", "Building_ID", 12, "FuelRate_ID", 30);
    Link("Building_ElectricRate_Links", "Building_ID", 90, "ElectricRate_ID", 91);
  }

  void Rows(const std::string& table, std::initializer_list<int> ids) {
    for (int id : ids) project.db.Execute("INSERT INTO " + table + " (nIndex, szName) VALUES (?, 'x')", {id});
  }
  void Link(const std::string& table, const std::string& a, int x, const std::string& b, int y) {
    project.db.Execute("INSERT INTO " + table + " (" + a + ", " + b + ") VALUES (?, ?)", {x, y});
  }
  // Shorthand for the tables that name a schedule directly; the number of arguments picks between
  // the two forms.
  void Link(const std::string& table, const std::string& a, int x, int schedule) {
    Link(table, a, x, "Schedule_ID", schedule);
  }
  // The nIndex of the rows whose flag is set.
  std::vector<int> Flagged(const std::string& table, const std::string& column) {
    dao::Recordset rows =
        project.db.OpenRecordset("SELECT nIndex FROM " + table + " WHERE " + column + " ORDER BY nIndex");
    std::vector<int> ids;
    for (; !rows.Eof(); rows.MoveNext()) ids.push_back(rows.Fields(0).AsLong());
    return ids;
  }
  // Compares whole lists, so a mark on row 90, which hangs on the other schedule, fails the test
  // just as a missing one does. Plant 2 is reached through system 5, and buildings 11 and 12
  // through their rates.
  void ExpectSchedule1sDependentsMarked() {
    for (const char* column : {"bDesHasChanged", "bSimHasChanged"}) {
      EXPECT_EQ(Flagged("AirSystemIndex", column), (std::vector<int>{5, 6})) << column;
      EXPECT_EQ(Flagged("PlantIndex", column), (std::vector<int>{2, 8})) << column;
    }
    EXPECT_EQ(Flagged("BuildingIndex", "bHasChanged"), (std::vector<int>{1, 4, 7, 11, 12}));
  }
  void ExpectNothingMarked() {
    EXPECT_TRUE(Flagged("AirSystemIndex", "bDesHasChanged").empty());
    EXPECT_TRUE(Flagged("PlantIndex", "bSimHasChanged").empty());
    EXPECT_TRUE(Flagged("BuildingIndex", "bHasChanged").empty());
  }
};

TEST_F(ScheduleCascade, SaveMarksEverythingThatReachesTheSchedule) {
  ASSERT_TRUE(schedule.Save());
  ASSERT_EQ(schedule.Index(), 1);
  ExpectSchedule1sDependentsMarked();
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScheduleCascade, AHandlerCannotSkipTheSchedulesCascade) {
  // The same handler stops the cascade of a door. Here the request has no effect, and the marks
  // are expected in full.
  auto c = schedule.OnUpdateDependencies.Connect([](bool& overrideDefault) { overrideDefault = true; });
  ASSERT_TRUE(schedule.Save());
  ExpectSchedule1sDependentsMarked();
}

TEST_F(ScheduleCascade, ASchedulePutToNoUseMarksNothing) {
  // Taking 1 and 2 gives the new schedule number 3, which no link names.
  Rows("ScheduleIndex", {1, 2});
  schedule.SetName("Unused");
  ASSERT_TRUE(schedule.Save());
  ASSERT_EQ(schedule.Index(), 3);
  ExpectNothingMarked();
}

TEST_F(ScheduleCascade, AFailedCascadeLeavesTheScheduleUnsaved) {
  // The fuel rates are one of several ways to a building. Losing that one table must fail the
  // whole Save, not just leave out building 12.
  project.db.Execute("DROP TABLE Building_FuelRate_Links");
  const auto sizeBefore = std::filesystem::file_size(project.File("SCH.Dat"));
  schedule.SetName("Lights");
  EXPECT_FALSE(schedule.Save());
  ASSERT_FALSE(errors.empty());
  // The first entry is the cause; what follows may come from callers that fail because of it.
  EXPECT_EQ(errors.entries.front().procedure, "UpdateDependencies()");
  EXPECT_EQ(errors.entries.front().cls, "CSchedule");
  // The schedule is still new and keeps the name the user gave it, so the Save can be tried again.
  EXPECT_EQ(schedule.Index(), 0);
  EXPECT_EQ(vb::Trim(schedule.Name()), "Lights");
  EXPECT_EQ(project.Count("ScheduleIndex"), 0);
  // No record may be left at the end of the file for a row that was not kept.
  EXPECT_EQ(std::filesystem::file_size(project.File("SCH.Dat")), sizeBefore);
  ExpectNothingMarked();
}

TEST_F(ScheduleCascade, DeleteMarksThenRemovesTheSchedulesRowsFromEveryLinkTable) {
  ASSERT_TRUE(schedule.Save());
  auto other = NewSchedule();
  ASSERT_TRUE(other->Save());  // schedule 2
  // Both Saves have marked systems, schedule 1 systems 5 and 6 and schedule 2 system 90. Clearing
  // the flags makes sure that the marks seen next come from the Delete.
  project.db.Execute("UPDATE AirSystemIndex SET bDesHasChanged = 0, bSimHasChanged = 0");

  ASSERT_TRUE(schedule.Delete(1));
  // The marks must be made while the links still exist, since they are the way from the schedule
  // to its systems.
  EXPECT_EQ(Flagged("AirSystemIndex", "bSimHasChanged"), (std::vector<int>{5, 6}));
  // Goes by the class's own list of link tables, so a table added to that list is checked here as
  // well.
  for (const ElementStore::LinkColumn& link : CSchedule::ScheduleLinks)
    EXPECT_EQ(project.Scalar("SELECT COUNT(*) FROM " + std::string(link.table) + " WHERE Schedule_ID = 1").AsLong(), 0)
        << link.table;
  EXPECT_EQ(project.Count("Space_Schedule_Links"), 1);  // schedule 2's rows stay
  EXPECT_EQ(project.Count("Plant_Schedule_Links"), 1);
  // Deleting a schedule ends its link to space 3, but system 5 goes on serving that space.
  EXPECT_EQ(project.Count("System_Space_Links"), 2);  // links of others are not the schedule's
  EXPECT_EQ(project.Count("ScheduleIndex"), 1);
  EXPECT_EQ(schedule.Index(), 0);
  EXPECT_EQ(schedule.Name()[0], '\0');
  EXPECT_EQ(std::filesystem::file_size(project.File("SCH.Dat")), 3u * 792);  // the record stays
  EXPECT_TRUE(errors.empty());
}

}  // namespace
// A schedule the program cannot have made is refused on Load with one error
// naming the file, the schedule, the field and the value, and nothing of it
// is taken: the calculation never reads it.
TEST_F(ScheduleStore, AScheduleNoPartOfTheProgramMakesIsRefusedNamingTheFieldAndTheValue) {
  // Each case spoils a default schedule and names a part of the message that has to appear. The
  // wording covers the field, its position and the value; some cases leave out the limits.
  const struct {
    const char* what;
    void (*damage)(ScheduleRecord&);
    const char* said;
  } cases[] = {
      {"an hour of -1 %", [](ScheduleRecord& s) { s.HourlyValue(1, 7) = -1; },
       "its hour 7 of profile 1 is -1 %, outside 0 to 100 %"},
      {"an hour of 1,000 %", [](ScheduleRecord& s) { s.HourlyValue(1, 12) = 1000; },
       "its hour 12 of profile 1 is 1000"},
      {"an hour of 32,767 %", [](ScheduleRecord& s) { s.HourlyValue(1, 0) = 32767; },
       "its hour 0 of profile 1 is 32767"},
      {"a month on profile 9 of 8", [](ScheduleRecord& s) { s.Applicable(3, DesignDay) = 9; },
       "its profile of month 3 is 9, outside 1 to 8"},
      {"a fan schedule's month on profile 0",
       [](ScheduleRecord& s) {
         // The type is switched along with the month because a fan schedule is let off the check
         // of its hours but not that of its months.
         s.ScheduleType = ST_FAN_TSTAT;
         s.Applicable(12, DesignDay) = 0;
       },
       "its profile of month 12 is 0"},
      {"a type no part of the program knows", [](ScheduleRecord& s) { s.ScheduleType = 7; },
       "its schedule type is 7, outside 0 to 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScheduleRecord damaged = DefaultScheduleRecord();
    damaged.Name = "Office hours";
    c.damage(damaged);
    // Takes records as stored, so the damaged schedule can be put in the file at all.
    auto s = NewSchedule();
    s->SetScheduleStruct(damaged);
    ASSERT_TRUE(s->Save());
    const int k = s->Index();

    auto loaded = std::make_unique<CSchedule>();  // a reader that checks what it reads
    Bind(*loaded);
    ErrorLog log(loaded->OnError);
    EXPECT_FALSE(loaded->Load(static_cast<int16_t>(k)));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, ElementStore::DamagedRecordError);
    const std::string& message = log.last().error.Description;
    // In the first case this reads: the schedule "Office hours" (record 1 of SCH.Dat).
    const std::string named = "the schedule \"Office hours\" (record " + std::to_string(k) + " of " +
                              project.File("SCH.Dat").filename().string() + ")";
    EXPECT_NE(message.find(named), std::string::npos) << message;
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(loaded->Index(), 0) << "nothing of the damaged record is taken";
  }

  // A fan schedule's hours tell on from off, and no calculation reads a rate
  // schedule: their values are theirs.
  ScheduleRecord fan = DefaultScheduleRecord();
  fan.ScheduleType = ST_FAN_TSTAT;
  // The same -1 that is refused above in a default schedule is accepted here, because the type has
  // changed.
  fan.HourlyValue(1, 8) = -1;
  // This sample breaks the limits nearly everywhere: hour 23 of profile 8 is 823, and January's
  // design day names profile -1. It passes because of its type alone.
  ScheduleRecord rate = Numbered();
  for (const ScheduleRecord& kept : {fan, rate}) {
    // Neither object takes records as stored, so both Save and Load have to accept these values by
    // their own rules.
    CSchedule saved, read;  // both checking what they store and read
    Bind(saved);
    Bind(read);
    saved.SetScheduleStruct(kept);
    ASSERT_TRUE(saved.Save());
    EXPECT_TRUE(read.Load(saved.Index()));
  }
}

}  // namespace VTMSchedObj10

// The report input check run on real projects: the check context, the result
// codes and the errors found on air systems and their spaces.

#include <gtest/gtest.h>

#include <functional>

#include "QRD41SCM/InputCheckFixture.h"

namespace {

using namespace scmtest;  // the fixture and the names it uses

// ---- The check context -------------------------------------------------------

TEST_F(InputCheck, ContextNeedsEveryValueAndASystemDesignReportRecord) {
  // Missing common values are refused without any log entry, unlike the cases below, each of which
  // must log exactly one.
  EXPECT_FALSE(check.CreateSimContext(nullptr, &reports, &list));
  EXPECT_TRUE(log.empty());

  QMV42RPO::CSimSysReportsStruct simulationReports;
  // Each case blanks one value or passes one wrong argument and leaves the rest complete, so a
  // refusal can only come from the value its name gives. The lambdas run later, inside the loop,
  // after the common values have been restored.
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"no file prefix", [&] { common.SetFilePrefix(""); return check.CreateSimContext(&common, &reports, &list); }},
      {"no work path", [&] { common.SetWorkPath(""); return check.CreateSimContext(&common, &reports, &list); }},
      {"no error database", [&] { common.SetErrorDBName(""); return check.CreateSimContext(&common, &reports, &list); }},
      {"no index database", [&] { common.SetIndexDBName(""); return check.CreateSimContext(&common, &reports, &list); }},
      {"no report record", [&] { return check.CreateSimContext(&common, nullptr, &list); }},
      {"no list", [&] { return check.CreateSimContext(&common, &reports, nullptr); }},
      {"other report family", [&] { return check.CreateSimContext(&common, &simulationReports, &list); }},
  };
  // The complete values are copied before any case runs. Populate() puts them back at the start of
  // each pass; without that, the file prefix blanked by the first case would still be missing in
  // the others and would hide what they test.
  const QRD41SCM::CommonValues complete = common.Values();
  for (const auto& [name, create] : cases) {
    SCOPED_TRACE(name);
    common.Populate(complete);
    log.entries.clear();
    EXPECT_FALSE(create());
    // An ASSERT, because last() below needs an entry to read. The log is cleared at the start of
    // the pass, so the one entry belongs to this case.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, 425);
    EXPECT_EQ(log.last().cls, "CSimControl");
    EXPECT_EQ(log.last().procedure, "CreateSimContext()");
    // A refused context leaves nothing half set up: the object holds no list, and Run() answers as
    // if CreateSimContext() had never been called.
    EXPECT_EQ(check.GetDataList(), nullptr);
    EXPECT_EQ(check.Run(errors), SC_SYSERROR);
  }
}

TEST_F(InputCheck, DatabaseThatCannotBeOpenedFailsTheContext) {
  // The path names a file that was never made. The log then carries 3024, the database engine's
  // own number for a file it cannot find, and not the 425 logged for a missing value.
  common.SetErrorDBName(project.Folder() / "missing.mdb");
  EXPECT_FALSE(check.CreateSimContext(&common, &reports, &list));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error.Number, 3024);
  EXPECT_EQ(log.last().procedure, "CreateSimContext()");
}

TEST_F(InputCheck, AContextServesOneRunAndLeavesTheCallersFileSetAlone) {
  // The vector starts with an entry of the caller's own, so the comparisons below catch a Run()
  // that clears or rewrites it as well as one that adds to it.
  errors = {ErrInfo{"kept", "kept", 1, "kept"}};
  const std::vector<ErrInfo> passedIn = errors;
  EXPECT_EQ(check.Run(errors), SC_SYSERROR);  // no context yet

  const int16_t system = AddAirSystem("AHU-1", {AddSpace("Office")});
  list.Add(system);
  ASSERT_TRUE(check.CreateSimContext(&common, &reports, &list));
  EXPECT_EQ(common.FilePrefix(), "QRD41");
  EXPECT_EQ(check.GetDataList(), &list);
  EXPECT_EQ(check.Pages(), 0);

  EXPECT_EQ(check.Run(errors), SC_OK);
  EXPECT_EQ(errors, passedIn);
  // Run() lets go of the context even when the check passes. A second Run() therefore fails until
  // CreateSimContext() is called again, and it still leaves the caller's errors as they were.
  EXPECT_EQ(check.GetDataList(), nullptr);
  EXPECT_EQ(check.Run(errors), SC_SYSERROR);
  EXPECT_EQ(errors, passedIn);
  EXPECT_TRUE(log.empty());
}

// With no air system to examine there is nothing to fault, so an empty list counts as passed and
// not as bad input.
TEST_F(InputCheck, EmptyListPasses) { EXPECT_EQ(Check({}), SC_OK); }

// ---- Air systems --------------------------------------------------------------

TEST_F(InputCheck, CleanProjectPassesWithoutErrors) {
  // The window is 4 by 3 ft, 12 ft², and the door 12 ft² too. The openings of WallWithOpenings()
  // come to 48 ft² in all, well inside the 200 ft² wall used here.
  const int16_t window = AddWindow(4, 3);
  const int16_t door = AddDoor(12);
  const int16_t lights = AddSchedule(VTMSchedObj10::ST_FRACTIONAL);
  const int16_t office = AddSpace("Office", [&](CSpace& s) {
    WallWithOpenings(s, 1, 200, window, door);
    s.GetLight().SetOverheadWatt(1.2f);
    s.GetLight().SetOverheadSchedule(lights);
  });
  const int16_t lobby = AddSpace("Lobby");
  const int16_t first = AddAirSystem("AHU-1", {office});
  const int16_t second = AddAirSystem("AHU-2", {lobby});

  // One entry is there before the check. A size of 1 with that entry still first afterwards shows
  // that a passing run neither adds to the list nor empties it.
  errors = {ErrInfo{"kept", "kept", 1, "kept"}};
  EXPECT_EQ(Check({first, second}), SC_OK);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Type, "kept");
  EXPECT_EQ(check.GetSimError()->Count(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(InputCheck, ThermostatScheduleOfTheWrongTypeIsReportedAndStopsTheSpaceChecks) {
  const int16_t fractional = AddSchedule(VTMSchedObj10::ST_FRACTIONAL);
  // The space's own fault is not reached: space checks run only after the systems pass.
  const int16_t office = AddSpace("Office", [](CSpace& s) { s.GetPeople().SetSchedule(0); });
  // The fractional schedule goes in as the thermostat schedule, which is the fault under test. The
  // blanks around the name are there on purpose: the error must give it trimmed, as "AHU-1".
  const int16_t system = AddAirSystem("  AHU-1  ", {office}, fractional);

  EXPECT_EQ(Check({system}), SC_SYSERROR);
  // A second entry here would be the office's missing people schedule, error 304, and would mean
  // that the space checks ran although a system had failed.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Errno, 209);
  EXPECT_EQ(errors[0].Type, "Air System");
  EXPECT_EQ(errors[0].Name, "AHU-1");
  EXPECT_EQ(errors[0].Description,
            "The thermostat schedule of the zones is not a fan/thermostat schedule. Choose a schedule of that type.");
}

TEST_F(InputCheck, AirSystemThatCannotBeReadIsAnInputError) {
  const int16_t good = AddAirSystem("AHU-1", {AddSpace("Office")});
  const int16_t broken = AddAirSystem("AHU-2", {AddSpace("Lobby")});
  // Only the data file of the second system is removed. Its index row stays, which is why the
  // error can still name AHU-2, while number 9 has neither and is reported with an empty name.
  std::filesystem::remove(project.File("A02.DAT"));

  EXPECT_EQ(Check({good, broken, 9}), SC_SYSERROR);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Errno, 201);
  EXPECT_EQ(errors[0].Type, "Air System");
  EXPECT_EQ(errors[0].Name, "AHU-2");
  // The blank after the number is part of the search, so that "number 2 " cannot match a longer
  // number such as 20.
  EXPECT_NE(errors[0].Description.find("number 2 "), std::string::npos);
  EXPECT_EQ(errors[1].Errno, 201);
  EXPECT_EQ(errors[1].Name, "");  // no such system at all
  EXPECT_NE(errors[1].Description.find("number 9 "), std::string::npos);
}

// Fault mended: a zone whose only space the load dropped (its link row or
// its space number damaged, or the space deleted) passed the check, and the
// calculation ended in "Division by zero".
TEST_F(InputCheck, AZoneLeftWithoutASpaceIsNamed) {
  const int16_t office = AddSpace("Office");
  const struct {
    const char* what;
    std::function<int16_t()> make;
  } cases[] = {
      {"a zone of no space", [&] { return AddAirSystem("AHU-1", {}); }},
      {"its space's link row damaged",
       [&] {
         const int16_t system = AddAirSystem("AHU-2", {office});
         // The link is damaged after the system has been saved with a real space. 32000 is a
         // number no space of this project has, so the zone is left with no space once the system
         // is loaded.
         project.db.Execute("UPDATE System_Space_Links SET Space_ID = 32000 WHERE System_ID = ?", {system});
         return system;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int16_t system = c.make();
    // Each case has its own control, list and error vector, so the single error counted below
    // cannot be left over from the case before.
    CSimControl run;
    Corux232::CoruxList systems;
    systems.Add(system);
    ASSERT_TRUE(run.CreateSimContext(&common, &reports, &systems));
    std::vector<ErrInfo> found;
    EXPECT_EQ(run.Run(found), SC_SYSERROR);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Errno, 206);
    // rfind() with position 0 can match only at the start of the text, so this tests the beginning
    // and leaves the rest of the sentence free to change.
    EXPECT_EQ(found[0].Description.rfind("Zone 1 has no space", 0), 0u) << found[0].Description;
  }
}

// ---- Spaces -------------------------------------------------------------------

TEST_F(InputCheck, WindowDeletedFromTheProjectIsReportedOnItsWall) {
  const int16_t window = AddWindow(4, 3);
  const int16_t office = AddSpace("Office", [&](CSpace& s) { WallWithWindow(s, 2, window); });
  const int16_t system = AddAirSystem("AHU-1", {office});
  // The window goes only after the space and the system are saved, so the wall still refers to it.
  // Deleted earlier, it would not have been there to link to.
  DeleteWindow(window);

  EXPECT_EQ(Check({system}), SC_SYSERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Errno, 317);
  EXPECT_EQ(errors[0].Type, "Space");
  EXPECT_EQ(errors[0].Name, "Office");
  EXPECT_EQ(errors[0].Description, "A window is missing or has been deleted: wall 2.");
}

// Openings that fill the wall exactly pass; a tenth of a square foot less wall fails.
TEST_F(InputCheck, WindowsAndDoorLargerThanTheirWall) {
  const int16_t window = AddWindow(4, 3);
  const int16_t door = AddDoor(12);
  struct Case {
    float wallArea;
    bool passes;
  };
  for (const Case& c : {Case{48.0f, true}, Case{47.9f, false}}) {
    SCOPED_TRACE(c.wallArea);
    const int16_t space = AddSpace("Office", [&](CSpace& s) { WallWithOpenings(s, 3, c.wallArea, window, door); });
    // The space number makes the system's name differ between the two passes, which share one
    // project.
    const int16_t system = AddAirSystem("AHU " + std::to_string(space), {space});
    CSimControl run;
    Corux232::CoruxList systems;
    systems.Add(system);
    ASSERT_TRUE(run.CreateSimContext(&common, &reports, &systems));
    std::vector<ErrInfo> found;
    EXPECT_EQ(run.Run(found), c.passes ? SC_OK : SC_SYSERROR);
    if (!c.passes) {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].Errno, 322);
      EXPECT_EQ(found[0].Description, "The windows and doors are larger than the gross area of wall 3.");
    }
  }
}

TEST_F(InputCheck, SpaceFaultsAreListedInOrderAndEverySystemIsExamined) {
  const int16_t window = AddWindow(4, 3);
  const int16_t door = AddDoor(12);
  const int16_t rate = AddSchedule(VTMSchedObj10::ST_RATE);
  const int16_t office = AddSpace("Office", [&](CSpace& s) {
    s.GetOtherLoads().SetElecEqptHeatGain(500);
    s.GetOtherLoads().SetElecEqptSchedule(rate);  // 311: not fractional
    s.GetLight().SetTaskSchedule(rate);           // no task lighting: not examined
    WallWithOpenings(s, 1, 40, window, door);     // 322 on wall 1
  });
  const int16_t lobby = AddSpace("Lobby", [&](CSpace& s) {
    s.GetPeople().SetSchedule(0);  // 304: no people schedule
  });
  // The elements of a braced list are evaluated from left to right, so AHU-1 is added and listed
  // before AHU-2. The order of the errors below rests on this.
  EXPECT_EQ(Check({AddAirSystem("AHU-1", {office}), AddAirSystem("AHU-2", {lobby})}), SC_SYSERROR);
  // Within the Office the load schedules come before the walls, so 311 precedes 322. The Lobby's
  // 304 comes last although its number is lower: the order is that of the examination, not of the
  // numbers.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].Errno, 311);
  EXPECT_EQ(errors[0].Name, "Office");
  EXPECT_EQ(errors[1].Errno, 322);
  EXPECT_EQ(errors[2].Errno, 304);
  EXPECT_EQ(errors[2].Name, "Lobby");
  EXPECT_TRUE(log.empty());
}

// A linked schedule gone from the schedule index, and a linked space gone
// from the space index, are input errors, and the check goes on past them.
TEST_F(InputCheck, DamagedProjectDataIsReportedAsInputErrors) {
  const int16_t lights = AddSchedule(VTMSchedObj10::ST_FRACTIONAL);
  const int16_t office = AddSpace("Office", [&](CSpace& s) {
    // With 50 W of task lighting the task schedule is examined, whereas the test above has no task
    // lighting and expects no error for its schedule.
    s.GetLight().SetTaskWatt(50);
    s.GetLight().SetTaskSchedule(lights);
  });
  const int16_t lobby = AddSpace("Lobby");
  const int16_t system = AddAirSystem("AHU-1", {office, lobby});
  // Both rows are deleted behind the back of the saved records, which keep their links. The Office
  // can still be read and is named in the error; the Lobby has lost its index row, and with it the
  // name.
  project.db.Execute("DELETE FROM ScheduleIndex WHERE nIndex = ?", {lights});
  project.db.Execute("DELETE FROM SpaceIndex WHERE nIndex = ?", {lobby});

  EXPECT_EQ(Check({system}), SC_SYSERROR);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Errno, 308);
  EXPECT_EQ(errors[0].Name, "Office");
  EXPECT_EQ(errors[1].Errno, 301);
  EXPECT_EQ(errors[1].Type, "Space");
  EXPECT_EQ(errors[1].Name, "");
  EXPECT_NE(errors[1].Description.find("number " + std::to_string(lobby) + " "), std::string::npos);
}

// A link row that names an element no longer in the project is as broken as a
// missing link: the element's own error is listed for its wall or roof.
TEST_F(InputCheck, LinkToAWallElementGoneFromTheProjectIsReported) {
  for (const GoneElement& c :
       {GoneElement{"WallIndex", 316, "The wall assembly is missing or has been deleted: wall 2."},
        GoneElement{"WindowIndex", 317, "A window is missing or has been deleted: wall 2."},
        GoneElement{"DoorIndex", 319, "The door is missing or has been deleted: wall 2."}}) {
    SCOPED_TRACE(c.indexTable);
    // The elements are made anew in each pass, because the pass before has removed one of its own.
    // The wall is complete until then, so the one error expected can only come from the element
    // taken away.
    const int16_t wall = AddWall();
    const int16_t window = AddWindow(4, 3);
    const int16_t door = AddDoor(12);
    const int16_t space = AddSpace("Office", [&](CSpace& s) {
      WallWithWindow(s, 2, window);
      s.GetWall(2)->SetWallType(wall);
      s.GetWall(2)->SetDoorType(door);
      s.GetWall(2)->SetDoorQty(1);
    });
    const std::string table = c.indexTable;
    // The table name decides which element's number is removed: "DoorIndex" is what remains when
    // the other two do not match, so a new table in the list above needs its own branch here.
    const int16_t gone = table == "WallIndex" ? wall : table == "WindowIndex" ? window : door;
    ExpectOnlyError(CheckSpaceWithout(space, table, gone), c);
  }
}

TEST_F(InputCheck, LinkToARoofElementGoneFromTheProjectIsReported) {
  for (const GoneElement& c :
       {GoneElement{"RoofIndex", 320, "The roof assembly is missing or has been deleted: roof 1."},
        GoneElement{"WindowIndex", 321, "The skylight is missing or has been deleted: roof 1."}}) {
    SCOPED_TRACE(c.indexTable);
    const int16_t roof = AddRoof();
    const int16_t skylight = AddWindow(2, 2);
    const int16_t space = AddSpace("Atrium", [&](CSpace& s) {
      auto& row = *s.GetRoof(1);
      row.SetExposure(1);
      row.SetGrossArea(100);
      row.SetRoofType(roof);
      // A skylight is a window of the library. Its row therefore goes from WindowIndex as in the
      // wall test, yet the error is 321 of the roof and not 317 of the wall.
      row.SetSkylightType(skylight);
      row.SetSkylightQty(2);
    });
    const std::string table = c.indexTable;
    ExpectOnlyError(CheckSpaceWithout(space, table, table == "RoofIndex" ? roof : skylight), c);
  }
}

TEST_F(InputCheck, TextWithoutItsMarkDoesNotStopTheRun) {
  zelkor::test::TempDir folder;
  // The text given for 317 has no place for the wall. The database lies in a temporary folder of
  // its own, declared first so that it lasts for the whole test.
  common.SetErrorDBName(scmtest::ErrorDatabaseWith(folder.path(), {{317, "A window of the space has gone."}}));
  const int16_t window = AddWindow(4, 3);
  const int16_t door = AddDoor(12);
  // Wall 2 gets a separate window, because the first one is deleted below. Its openings take 48
  // ft² of a 20 ft² wall, which gives a second error after the one whose text lacks the mark.
  const int16_t other = AddWindow(4, 3);
  const int16_t office = AddSpace("Office", [&](CSpace& s) {
    WallWithWindow(s, 1, window);
    WallWithOpenings(s, 2, 20, other, door);
  });
  const int16_t system = AddAirSystem("AHU-1", {office});
  DeleteWindow(window);

  EXPECT_EQ(Check({system}), SC_SYSERROR);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Errno, 317);
  // The text comes out as it stands, without a wall number. The next error still gets its number,
  // so one incomplete text affects neither the rest of the list nor the log.
  EXPECT_EQ(errors[0].Description, "A window of the space has gone.");
  EXPECT_EQ(errors[1].Errno, 322);
  EXPECT_EQ(errors[1].Description, "The windows and doors are larger than the gross area of wall 2.");
  EXPECT_TRUE(log.empty());
}

}  // namespace

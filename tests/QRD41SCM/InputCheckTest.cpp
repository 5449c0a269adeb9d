// The report input check run on real projects: the check context, the result
// codes and the errors found on air systems and their spaces.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Corux232/CoruxList.h"
#include "ErrorTexts.h"
#include "QMV42RPO/CDesSysReportsStruct.h"
#include "QMV42RPO/CSimSysReportsStruct.h"
#include "QRD41SCM/CSimControl.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMSchedObj10/CSchedule.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMWallObj10/CWall.h"
#include "VTMWindowObj10/CWindow.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"
#include "support/TempDir.h"

namespace {

using QRD41SCM::CSimControl;
using QRD41SCM::ErrInfo;
using QRD41SCM::SC_OK;
using QRD41SCM::SC_SYSERROR;
using VTMSpaceObj10::CSpace;
using VTMSchedObj10::ScheduleTypes;

// An element removed from the project index, and the error the check lists for it.
struct GoneElement {
  const char* indexTable;
  int16_t errorNumber;
  const char* description;
};

// A project made through the element libraries, and a check run on it.
class InputCheck : public ::testing::Test {
 protected:
  InputCheck() {
    common.Populate({.IndexDBName = project.IndexDatabase(),
                     .WeatherDBName = project.Folder() / "City.mdb",
                     .ErrorDBName = scmtest::ProgramErrorDatabase(),
                     .DesWthFileName = project.File("WTD.DAT"),
                     .SpaceFileName = project.File("SPC.DAT"),
                     .ScheduleFileName = project.File("SCH.Dat"),
                     .ShadeFileName = project.File("SHD.DAT"),
                     .DoorFileName = project.File("DOR.DAT"),
                     .WallFileName = project.File("WAL.DAT"),
                     .WindowFileName = project.File("WIN.DAT"),
                     .RoofFileName = project.File("ROF.DAT"),
                     .SimWeatherFileName = project.File("WTA.DAT"),
                     .WorkPath = project.Folder(),
                     .FilePrefix = "QRD41",
                     .DesLoadFilePrefix = "QRD41D",
                     .ForPeakHour = true,
                     .Month = VTMSystemObj10::Months::July,
                     .Hour = 15});
  }

  template <class Element>
  void Bind(Element& element, std::string_view fileSuffix) {
    element.SetDBHandle(project.db);
    element.SetFileName(project.File(fileSuffix));
  }

  int16_t AddSchedule(ScheduleTypes type) {
    VTMSchedObj10::CSchedule schedule;
    Bind(schedule, "SCH.Dat");
    schedule.SetScheduleType(type);
    EXPECT_TRUE(schedule.Save());
    return schedule.Index();
  }

  // A default wall or roof assembly.
  template <class AssemblyElement>
  int16_t AddAssembly(std::string_view fileSuffix) {
    AssemblyElement assembly;
    Bind(assembly, fileSuffix);
    EXPECT_TRUE(assembly.CreateDefault());
    EXPECT_EQ(assembly.Save(), Assembly::SaveSucceeded);
    return assembly.Index();
  }
  int16_t AddWall() { return AddAssembly<VTMWallObj10::CWall>("WAL.DAT"); }
  int16_t AddRoof() { return AddAssembly<VTMRoofObj10::CRoof>("ROF.DAT"); }

  int16_t AddWindow(float height, float width) {
    VTMWindowObj10::CWindow window;
    Bind(window, "WIN.DAT");
    window.SetHeight(height);
    window.SetWidth(width);
    EXPECT_TRUE(window.Save());
    return window.Index();
  }

  // Deletes the window from the project: its index row and the link rows of the spaces that use it.
  void DeleteWindow(int16_t index) {
    VTMWindowObj10::CWindow window;
    Bind(window, "WIN.DAT");
    EXPECT_TRUE(window.Delete(index));
  }

  int16_t AddDoor(float grossArea) {
    VTMDoorObj10::CDoor door;
    Bind(door, "DOR.DAT");
    door.SetGrossArea(grossArea);
    EXPECT_TRUE(door.Save());
    return door.Index();
  }

  // A space with people on a fractional schedule and whatever `fill` adds.
  int16_t AddSpace(const std::string& name, const std::function<void(CSpace&)>& fill = {}) {
    CSpace space;
    Bind(space, "SPC.DAT");
    space.SetName(name);
    space.SetFloorArea(500);
    space.GetPeople().SetOccupancy(10);
    space.GetPeople().SetSchedule(peopleSchedule);
    if (fill) fill(space);
    EXPECT_TRUE(space.Save());
    return space.Index();
  }

  // An air system with one zone holding `spaces`, on a fan/thermostat schedule unless told otherwise.
  int16_t AddAirSystem(const std::string& name, const std::vector<int16_t>& spaces, int16_t tstatSchedule = 0) {
    VTMSystemObj10::CAirSystem system;
    system.SetDBHandle(project.db);
    system.SetWorkPath(project.Folder().string());
    system.SetFilePrefix("QRD41A");
    system.SetDefFileName("QRD41A00.Dat");
    EXPECT_TRUE(system.CreateDefault());
    system.SetMask(0x3FFFFF, 0);
    system.GetAirSystem().SetName(name);
    system.GetAirSystem().SetNumZones(1);
    VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(1);
    for (size_t s = 0; s < spaces.size(); ++s) zone.SetSpaceID(static_cast<int16_t>(s + 1), spaces[s]);
    zone.SetTotalSpacesInZone(static_cast<int16_t>(spaces.size()));
    system.GetZoneSchedule().SetTstatSchedule(tstatSchedule ? tstatSchedule : fanSchedule);
    EXPECT_TRUE(system.Save());
    return static_cast<int16_t>(system.Index());
  }

  // Creates the context for `systems` and runs it.
  QRD41SCM::SimCtrlResult Check(const std::vector<int16_t>& systems) {
    for (int16_t system : systems) list.Add(system);
    EXPECT_TRUE(check.CreateSimContext(&common, &reports, &list));
    return check.Run(errors);
  }

  // Checks an air system of `space` after the element `index` has gone from
  // `indexTable` (its links stay, as in a damaged project).
  std::vector<ErrInfo> CheckSpaceWithout(int16_t space, const std::string& indexTable, int16_t index) {
    const int16_t system = AddAirSystem("AHU " + std::to_string(space), {space});
    project.db.Execute("DELETE FROM " + indexTable + " WHERE nIndex = ?", {index});
    CSimControl run;
    Corux232::CoruxList systems;
    systems.Add(system);
    EXPECT_TRUE(run.CreateSimContext(&common, &reports, &systems));
    std::vector<ErrInfo> found;
    EXPECT_EQ(run.Run(found), SC_SYSERROR);
    return found;
  }

  static void ExpectOnlyError(const std::vector<ErrInfo>& found, const GoneElement& expected) {
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Errno, expected.errorNumber);
    EXPECT_EQ(found[0].Description, expected.description);
  }

  // A wall of gross area `wallArea` with two 3 ft x 4 ft windows in slot 1, one
  // in slot 2 and one door of 12 ft²: 48 ft² of openings.
  void WallWithOpenings(CSpace& space, int16_t wall, float wallArea, int16_t window, int16_t door) {
    auto& row = *space.GetWall(wall);
    row.SetExposure(1);
    row.SetWallType(wallAssembly);
    row.SetGrossArea(wallArea);
    row.SetWindowType(1, window);
    row.SetWindowQty(1, 2);
    row.SetWindowType(2, window);
    row.SetWindowQty(2, 1);
    row.SetDoorType(door);
    row.SetDoorQty(1);
  }

  // A wall of 100 ft² with one window.
  void WallWithWindow(CSpace& space, int16_t wall, int16_t window) {
    auto& row = *space.GetWall(wall);
    row.SetExposure(1);
    row.SetWallType(wallAssembly);
    row.SetGrossArea(100);
    row.SetWindowType(1, window);
    row.SetWindowQty(1, 1);
  }

  zelkor::test::OpenProject project;
  int16_t peopleSchedule = AddSchedule(VTMSchedObj10::ST_FRACTIONAL);
  int16_t fanSchedule = AddSchedule(VTMSchedObj10::ST_FAN_TSTAT);
  int16_t wallAssembly = AddWall();

  QRD41SCM::CSCCommonData common;
  QMV42RPO::CDesSysReportsStruct reports;
  Corux232::CoruxList list;
  CSimControl check;
  zelkor::test::ErrorLog log{check.OnError};
  std::vector<ErrInfo> errors;
};

// ---- The check context -------------------------------------------------------

TEST_F(InputCheck, ContextNeedsEveryValueAndASystemDesignReportRecord) {
  EXPECT_FALSE(check.CreateSimContext(nullptr, &reports, &list));
  EXPECT_TRUE(log.empty());

  QMV42RPO::CSimSysReportsStruct simulationReports;
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"no file prefix", [&] { common.SetFilePrefix(""); return check.CreateSimContext(&common, &reports, &list); }},
      {"no work path", [&] { common.SetWorkPath(""); return check.CreateSimContext(&common, &reports, &list); }},
      {"no error database", [&] { common.SetErrorDBName(""); return check.CreateSimContext(&common, &reports, &list); }},
      {"no index database", [&] { common.SetIndexDBName(""); return check.CreateSimContext(&common, &reports, &list); }},
      {"no report record", [&] { return check.CreateSimContext(&common, nullptr, &list); }},
      {"no list", [&] { return check.CreateSimContext(&common, &reports, nullptr); }},
      {"other report family", [&] { return check.CreateSimContext(&common, &simulationReports, &list); }},
  };
  const QRD41SCM::CommonValues complete = common.Values();
  for (const auto& [name, create] : cases) {
    SCOPED_TRACE(name);
    common.Populate(complete);
    log.entries.clear();
    EXPECT_FALSE(create());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, 425);
    EXPECT_EQ(log.last().cls, "CSimControl");
    EXPECT_EQ(log.last().procedure, "CreateSimContext()");
    EXPECT_EQ(check.GetDataList(), nullptr);
    EXPECT_EQ(check.Run(errors), SC_SYSERROR);
  }
}

TEST_F(InputCheck, DatabaseThatCannotBeOpenedFailsTheContext) {
  common.SetErrorDBName(project.Folder() / "missing.mdb");
  EXPECT_FALSE(check.CreateSimContext(&common, &reports, &list));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error.Number, 3024);
  EXPECT_EQ(log.last().procedure, "CreateSimContext()");
}

TEST_F(InputCheck, AContextServesOneRunAndLeavesTheCallersFileSetAlone) {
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
  EXPECT_EQ(check.GetDataList(), nullptr);
  EXPECT_EQ(check.Run(errors), SC_SYSERROR);
  EXPECT_EQ(errors, passedIn);
  EXPECT_TRUE(log.empty());
}

TEST_F(InputCheck, EmptyListPasses) { EXPECT_EQ(Check({}), SC_OK); }

// ---- Air systems --------------------------------------------------------------

TEST_F(InputCheck, CleanProjectPassesWithoutErrors) {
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
  const int16_t system = AddAirSystem("  AHU-1  ", {office}, fractional);

  EXPECT_EQ(Check({system}), SC_SYSERROR);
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
  std::filesystem::remove(project.File("A02.DAT"));

  EXPECT_EQ(Check({good, broken, 9}), SC_SYSERROR);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].Errno, 201);
  EXPECT_EQ(errors[0].Type, "Air System");
  EXPECT_EQ(errors[0].Name, "AHU-2");
  EXPECT_NE(errors[0].Description.find("number 2 "), std::string::npos);
  EXPECT_EQ(errors[1].Errno, 201);
  EXPECT_EQ(errors[1].Name, "");  // no such system at all
  EXPECT_NE(errors[1].Description.find("number 9 "), std::string::npos);
}

// ---- Spaces -------------------------------------------------------------------

TEST_F(InputCheck, WindowDeletedFromTheProjectIsReportedOnItsWall) {
  const int16_t window = AddWindow(4, 3);
  const int16_t office = AddSpace("Office", [&](CSpace& s) { WallWithWindow(s, 2, window); });
  const int16_t system = AddAirSystem("AHU-1", {office});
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
  EXPECT_EQ(Check({AddAirSystem("AHU-1", {office}), AddAirSystem("AHU-2", {lobby})}), SC_SYSERROR);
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
    s.GetLight().SetTaskWatt(50);
    s.GetLight().SetTaskSchedule(lights);
  });
  const int16_t lobby = AddSpace("Lobby");
  const int16_t system = AddAirSystem("AHU-1", {office, lobby});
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
      row.SetSkylightType(skylight);
      row.SetSkylightQty(2);
    });
    const std::string table = c.indexTable;
    ExpectOnlyError(CheckSpaceWithout(space, table, table == "RoofIndex" ? roof : skylight), c);
  }
}

TEST_F(InputCheck, TextWithoutItsMarkDoesNotStopTheRun) {
  zelkor::test::TempDir folder;
  common.SetErrorDBName(scmtest::ErrorDatabaseWith(folder.path(), {{317, "A window of the space has gone."}}));
  const int16_t window = AddWindow(4, 3);
  const int16_t door = AddDoor(12);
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
  EXPECT_EQ(errors[0].Description, "A window of the space has gone.");
  EXPECT_EQ(errors[1].Errno, 322);
  EXPECT_EQ(errors[1].Description, "The windows and doors are larger than the gross area of wall 2.");
  EXPECT_TRUE(log.empty());
}

}  // namespace

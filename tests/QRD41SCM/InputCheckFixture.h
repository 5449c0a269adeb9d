#pragma once
// A project made through the element libraries and the report input check
// run on it: for the check's own tests and for the reports of its findings.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Corux232/CoruxList.h"
#include "QRD41SCM/ErrorTexts.h"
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

namespace scmtest {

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

  // A new element starts from the default element's values, not yet named,
  // as the editors start one: its values are within the library's limits.
  template <class Element, class Record>
  static void StartAsTheEditorsDo(Element& element, const Record& defaults, void (Element::*set)(const Record&)) {
    (element.*set)(defaults);
    element.Reset(true);
  }

  int16_t AddSchedule(ScheduleTypes type) {
    VTMSchedObj10::CSchedule schedule;
    Bind(schedule, "SCH.Dat");
    StartAsTheEditorsDo(schedule, VTMSchedObj10::DefaultScheduleRecord(), &VTMSchedObj10::CSchedule::SetScheduleStruct);
    schedule.SetScheduleType(type);
    schedule.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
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
    StartAsTheEditorsDo(window, VTMWindowObj10::DefaultWindowRecord(), &VTMWindowObj10::CWindow::SetWindowStruct);
    window.SetHeight(height);
    window.SetWidth(width);
    window.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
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
    StartAsTheEditorsDo(door, VTMDoorObj10::DefaultDoorRecord(), &VTMDoorObj10::CDoor::SetDoorStruct);
    door.SetGrossArea(grossArea);
    door.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
    EXPECT_TRUE(door.Save());
    return door.Index();
  }

  // A space with people on a fractional schedule and whatever `fill` adds.
  int16_t AddSpace(const std::string& name, const std::function<void(CSpace&)>& fill = {}) {
    CSpace space;
    Bind(space, "SPC.DAT");
    space.SetName(name);
    space.SetFloorArea(500);
    space.SetAvgHeight(10);
    space.GetPeople().SetOccupancy(10);
    space.GetPeople().SetSchedule(peopleSchedule);
    if (fill) fill(space);
    space.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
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
    for (size_t s = 0; s < spaces.size(); ++s) {
      zone.SetSpaceID(static_cast<int16_t>(s + 1), spaces[s]);
      zone.SetSpaceMultiplier(static_cast<int16_t>(s + 1), 1);
    }
    zone.SetTotalSpacesInZone(static_cast<int16_t>(spaces.size()));
    system.GetZoneSchedule().SetTstatSchedule(tstatSchedule ? tstatSchedule : fanSchedule);
    system.TakeRecordsAsStored();  // stored as given: the reading that uses it checks it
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

}  // namespace scmtest

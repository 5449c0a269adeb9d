#pragma once
// The office floor of the design calculation tests as the report run finds
// it: spaces with names of their own and the project tree's rows for the air
// system and its spaces, which the schedule generation looks names up in.

#include <memory>
#include <string>
#include <vector>

#include "DesignDay/OfficeFloor.h"
#include "ProjectSchema/ProjectFiles.h"
#include "dao/DBEngine.h"
#include "dao/Database.h"

namespace QRD41::test {

class OfficeFloorProject : public VTMDesignLoadObj11::test::OfficeFloor {
 public:
  static constexpr const char* SystemKey = "SYS1";

  explicit OfficeFloorProject(std::vector<std::string> names = {"North office", "East office", "South office",
                                                                "West office", "Core"},
                              int16_t zoneCount = Zones, bool everySpaceInEveryZone = false)
      : OfficeFloor(zoneCount, everySpaceInEveryZone ? VTMDesignLoadObj11::test::ZoneSpaces::SharedByAll
                                                     : VTMDesignLoadObj11::test::ZoneSpaces::OnePerZone),
        spaceNames(std::move(names)) {
    for (std::size_t k = 0; k < spaces.size(); ++k) EditSpace(k, [&](VTMSpaceObj10::CSpace& s) { s.SetName(spaceNames[k]); });
    dao::Database tree = dao::DBEngine::Instance().OpenDatabase(project.File(ProjectSchema::TreeDatabaseSuffix));
    AddTreeRow(tree, SystemKey, "AHU-1 Office floor", "SYS", systemIndex);
    for (std::size_t k = 0; k < spaces.size(); ++k)
      AddTreeRow(tree, "SPC" + std::to_string(spaces[k]), spaceNames[k], SystemKey, spaces[k]);
    tree.Close();
  }

  std::unique_ptr<VTMSpaceObj10::CSpace> LoadedSpace(std::size_t k) {
    auto space = std::make_unique<VTMSpaceObj10::CSpace>();
    space->SetDBHandle(project.db);
    space->SetFileName(project.File(ProjectSchema::SpaceFileSuffix));
    if (!space->Load(spaces[k])) throw std::runtime_error("space not loaded");
    return space;
  }
  std::unique_ptr<VTMSchedObj10::CSchedule> LoadedSchedule(int16_t index) {
    auto schedule = std::make_unique<VTMSchedObj10::CSchedule>();
    schedule->SetDBHandle(project.db);
    schedule->SetFileName(project.File(ProjectSchema::ScheduleFileSuffix));
    if (!schedule->Load(index)) throw std::runtime_error("schedule not loaded");
    return schedule;
  }

  // The air system as stored and the results its last calculation stored,
  // as the reports read them: false when there are none to read.
  bool LoadResults(VTMSystemObj10::CAirSystem& system, VTMDesignLoadObj11::CDesignLoad& results) {
    Load(system);
    results.SetAirSystem(system);
    Setup(results);
    return results.Load(static_cast<int16_t>(systemIndex));
  }

  // A space with no loads and no outdoor air, named in the project tree
  // like the floor's own.
  int16_t AddEmptySpace(const char* name) {
    const int16_t empty = SaveEmptySpace(400, name);
    dao::Database tree = dao::DBEngine::Instance().OpenDatabase(project.File(ProjectSchema::TreeDatabaseSuffix));
    AddTreeRow(tree, "SPC" + std::to_string(empty), name, SystemKey, empty);
    tree.Close();
    return empty;
  }

  std::vector<std::string> spaceNames;

 private:
  static void AddTreeRow(dao::Database& tree, const std::string& key, const std::string& name,
                         const std::string& category, int32_t index) {
    tree.Execute(
        "INSERT INTO TREEVIEW (RecIndex, NodeKey, NodeName, NodeSeq, IndentLevel, ImageIndex1, ImageIndex2, "
        "Category, Visible) VALUES (?, ?, ?, ?, 2, 0, 0, ?, TRUE)",
        {index, key, name, index + 100, category});
  }
};

}  // namespace QRD41::test

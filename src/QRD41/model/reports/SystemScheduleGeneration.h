#pragma once
// Brings the schedules of the chosen air systems up to date in the project
// before the input check and the calculation of a report run: the load
// schedules of every space a system serves and the system's thermostat
// schedule, following the system's operating hours. What is refilled and
// what is kept is decided by ScheduleRefillPlan (SystemSchedules.h).
//
// Names come from the project tree's table TREEVIEW: a space's schedules are
// named after the key of the space's tree row, the thermostat schedule after
// the key of the system's own row. Every lookup binds the name as a
// parameter, so a name with an apostrophe is just a name.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QRD41/model/reports/SystemSchedules.h"
#include "VTMSchedObj10/CSchedule.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/Database.h"
#include "vb/Event.h"

namespace VTMSystemObj10 {
class CAirSystem;
}

namespace QRD41 {

// The project files the generation works on.
struct ScheduleGenerationFiles {
  std::filesystem::path indexDatabase;  // "INX.MDB"
  std::filesystem::path treeDatabase;   // "OTH.MDB", with the table TREEVIEW
  std::filesystem::path scheduleFile;   // "SCH.Dat"
  std::filesystem::path spaceFile;      // "SPC.DAT"
};

// The spaces whose schedules follow a system: the spaces of zone 1 for a
// single-zone system (type 1), else the first space of every zone.
std::vector<int16_t> SpacesOfSystem(VTMSystemObj10::CAirSystem& system);

// One report run's generation, over all its systems in run order. The
// databases stay open for the life of the object.
class ScheduleGeneration {
 public:
  explicit ScheduleGeneration(const ScheduleGenerationFiles& files);
  ~ScheduleGeneration();
  ScheduleGeneration(const ScheduleGeneration&) = delete;
  ScheduleGeneration& operator=(const ScheduleGeneration&) = delete;

  // Brings the schedules of `system` (loaded with its header, inputs and
  // zones) up to date and saves what changed. False when it stopped: a space
  // or schedule that does not load, a space or system without a tree row, a
  // save that fails; what was saved before stays saved. Errors the schedule
  // object reports are shown with message 3834 first, the space's with 3252
  // (the zone's); any other error shows the procedure error box.
  bool Generate(VTMSystemObj10::CAirSystem& system);

 private:
  struct SpaceLoad;
  bool GenerateSpace(VTMSystemObj10::CAirSystem& system, int16_t spaceIndex);
  bool GenerateThermostat(VTMSystemObj10::CAirSystem& system);
  // Loads the schedule a load refers to, or the one of the generated name,
  // or a new one from the project's default; nullopt when a load failed.
  // `user` says what refers to it, for the error naming a schedule gone.
  std::optional<ScheduleOrigin> Acquire(int16_t referenced, const std::string& generatedName,
                                        VTMSchedObj10::ScheduleTypes type, const std::string& user);
  // Fills profile 1 from the system's operating hours and saves it.
  bool FillAndSave(VTMSystemObj10::CAirSystem& system, int16_t onValue, int16_t offValue);
  std::optional<std::string> TreeKey(const std::string& name, const char* category);

  dao::Database index_;
  dao::Database tree_;
  // Every space of the run reads both files: each under one read, not one
  // per statement.
  std::optional<dao::ReadScope> indexReads_, treeReads_;
  VTMSchedObj10::CSchedule schedule_;
  VTMSpaceObj10::CSpace space_;
  vb::Connection scheduleErrors_;
  vb::Connection spaceErrors_;
  ScheduleRefillPlan plan_;
};

}  // namespace QRD41

#pragma once
// A schedule of the project library: up to eight 24-hour profiles and, for
// every month and day type, the profile that applies. Spaces, air systems,
// plants, buildings and energy rates refer to schedules, so saving or
// deleting one marks everything that reaches it, through any of those, as
// changed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Corux232/CoruxList.h"
#include "ElementStore/Element.h"
#include "VTMSchedObj10/ScheduleLimits.h"
#include "VTMSchedObj10/VTMSchedObjStruct.h"

namespace VTMSchedObj10 {

class CSchedule : public ElementStore::Element<CSchedule> {
 public:
  // Every table that refers to a schedule by Schedule_ID, in the order
  // Delete clears them.
  static constexpr std::array<ElementStore::LinkColumn, 6> ScheduleLinks = {{
      {"Space_Schedule_Links", "Schedule_ID"},
      {"System_Schedule_Links", "Schedule_ID"},
      {"ElectricRate_Schedule_Links", "Schedule_ID"},
      {"FuelRate_Schedule_Links", "Schedule_ID"},
      {"Plant_Schedule_Links", "Schedule_ID"},
      {"Building_Schedule_Links", "Schedule_ID"},
  }};
  static constexpr ElementStore::KindInfo Kind{
      .library = "VTMSchedObj10",
      .className = "CSchedule",
      .indexTable = "ScheduleIndex",
      .defaultNameWord = ScheduleRecord::DefaultNameWord,
      .spaceLinks = ScheduleLinks[0],
      .deleteLinks = ScheduleLinks,
      .cascadeProcedure = "UpdateDependencies()",
      .defaultIsRecordZero = true,
      .mending = ElementStore::Mending::FromACopy,  // no form edits a schedule
  };
  static constexpr int32_t RecordLength = ScheduleRecord::Length;

  CSchedule() { Reset(true); }

  // Empties the profile list, then loads as every element does.
  [[nodiscard]] bool Load(int16_t nRecNum);
  [[nodiscard]] bool Save() { return SaveElement() == ElementStore::SaveOutcome::Saved; }

  // The profile numbers that the Applicable table names, each once and
  // ascending: over the design day of every month, or over all day types.
  // Returns the schedule's own list (refilled by every call, emptied by
  // Load), or null when the listing failed.
  const Corux232::CoruxList* GetProfiles(bool bDesignOnly);

  // Any 16-bit value is kept; one beyond 16 bits is reported as an overflow
  // and the type stays as it was.
  ScheduleTypes ScheduleType() const { return static_cast<ScheduleTypes>(record_.ScheduleType); }
  void SetScheduleType(int32_t value);

  // Month 1 to 12, day type 0 (design day) to 8: the profile that applies.
  // Indexes out of range are reported as "Subscript out of range": the get
  // gives 0 or an empty text, the let changes nothing. Values are not checked.
  int16_t Applicable(int16_t nMonth, int16_t nDay) const;
  void SetApplicable(int16_t nMonth, int16_t nDay, int16_t value);
  // Profile 1 to 8, hour 0 to 23.
  int16_t HourlyValue(int16_t nProfile, int16_t nHour) const;
  void SetHourlyValue(int16_t nProfile, int16_t nHour, int16_t value);
  // Profile 1 to 8; 20 characters, blank-filled.
  std::string ProfileName(int16_t nIndex) const;
  void SetProfileName(int16_t nIndex, std::string_view value);

  ScheduleRecord GetScheduleStruct() const { return record_; }
  void SetScheduleStruct(const ScheduleRecord& record) { record_ = record; }

 private:
  friend class ElementStore::Element<CSchedule>;
  void ReadSummary(dao::Recordset& row);
  void WriteSummary(dao::Recordset& row) const;

  // The handler receives a copy of OverrideDefault: whatever it does, the
  // schedule's dependents are marked.
  [[nodiscard]] bool UpdateDependencies();
  // Marks the air systems, plants and buildings that reach the schedule
  // directly or through spaces, systems, plants and energy rates.
  void RunCascade();

  ScheduleRecord record_;
  Corux232::CoruxList profiles_;
};

}  // namespace VTMSchedObj10

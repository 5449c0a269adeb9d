/*
 * Gives checked access to a schedule's record and carries a change of the schedule to the systems,
 * plants and buildings that depend on it. Property access goes through the vb helpers, which get
 * the library source and the property name for their error reports. The cascade follows link
 * tables upward from the schedule, gathering record numbers in lists before it marks anything.
 */
#include "VTMSchedObj10/CSchedule.h"

#include "VTMSchedObj10/ScheduleProfiles.h"
#include "vb/ItemProperty.h"

namespace VTMSchedObj10 {
namespace {

using Corux232::CoruxList;
using ElementStore::LinkColumn;
using ElementStore::LinkedIds;

// Adds the numbers of `more` that `into` does not hold yet.
void Merge(CoruxList& into, const CoruxList& more) {
  for (const CoruxList::Value& value : more.Values()) into.Add(value);
  // An element can be reached by several paths; {1, 3} merged with {3, 5} must end as 1, 3, 5.
  into.RemoveDuplicates();
}

// Adds to `into` the `valueColumn` of the rows of `link` whose key is in `keys`.
void MergeLinked(dao::Database& db, CoruxList& into, LinkColumn link, const CoruxList& keys,
                 std::string_view valueColumn) {
  // With no keys no row can match, so the query is skipped and the list stays as it was.
  if (keys.Count() == 0) return;
  Merge(into, LinkedIds(db, link, keys, valueColumn));
}

}  // namespace

bool CSchedule::Load(int16_t nRecNum) {
  // Cleared before loading, so profiles listed for the previous schedule do not remain, even if
  // the load fails.
  profiles_.Clear();
  return Element::Load(nRecNum);
}

const Corux232::CoruxList* CSchedule::GetProfiles(bool bDesignOnly) {
  return vb::Trap(Source(), "GetProfiles()", static_cast<const CoruxList*>(nullptr), [&] {
    ListProfilesInUse(record_, bDesignOnly, profiles_);
    // Points to this object's own list: the caller must not delete it, and a later Load empties
    // it. An error gives null instead.
    return &profiles_;
  });
}

void CSchedule::SetScheduleType(int32_t value) {
  vb::TrapVoid(Source(), "ScheduleType [PropertyLet]", [&] { record_.ScheduleType = vb::ToInt16(value); });
}

int16_t CSchedule::Applicable(int16_t nMonth, int16_t nDay) const {
  return vb::GetItem(Source(), "Applicable", record_.Applicable, nMonth, nDay);
}
void CSchedule::SetApplicable(int16_t nMonth, int16_t nDay, int16_t value) {
  // LetItem takes the new value ahead of the indexes, which keep the order month, day.
  vb::LetItem(Source(), "Applicable", record_.Applicable, value, nMonth, nDay);
}
int16_t CSchedule::HourlyValue(int16_t nProfile, int16_t nHour) const {
  return vb::GetItem(Source(), "HourlyValue", record_.HourlyValue, nProfile, nHour);
}
void CSchedule::SetHourlyValue(int16_t nProfile, int16_t nHour, int16_t value) {
  vb::LetItem(Source(), "HourlyValue", record_.HourlyValue, value, nProfile, nHour);
}
std::string CSchedule::ProfileName(int16_t nIndex) const {
  return vb::GetItem(Source(), "ProfileName", record_.ProfileName, nIndex);
}
void CSchedule::SetProfileName(int16_t nIndex, std::string_view value) {
  vb::LetItem(Source(), "ProfileName", record_.ProfileName, value, nIndex);
}

void CSchedule::ReadSummary(dao::Recordset& row) { record_.ScheduleType = row.Fields("nScheduleType").AsInteger(); }

void CSchedule::WriteSummary(dao::Recordset& row) const {
  row.Fields("nScheduleType").SetValue(int32_t{record_.ScheduleType});
}

bool CSchedule::UpdateDependencies() {
  bool overrideDefault = false;
  OnUpdateDependencies.Raise(overrideDefault);
  return MarkDependents();
}

void CSchedule::RunCascade() {
  dao::Database& db = GetDBHandle();
  const int32_t id = RawIndex();
  // Numbers in `column` from the rows of `table` that name this schedule directly.
  auto direct = [&](std::string_view table, std::string_view column) {
    return LinkedIds(db, {table, "Schedule_ID"}, id, column);
  };
  const CoruxList rates = direct("ElectricRate_Schedule_Links", "ElectricRate_ID");
  const CoruxList fuelRates = direct("FuelRate_Schedule_Links", "FuelRate_ID");
  // Spaces and rates are only stepping stones here: they lead to systems and buildings but are not
  // marked themselves.
  const CoruxList spaces = direct("Space_Schedule_Links", "Space_ID");

  CoruxList systems = direct("System_Schedule_Links", "System_ID");
  // Systems must be complete before plants are gathered, and both before buildings. A schedule
  // used only by space 4 reaches system 2 through that space, then system 2's plants and
  // buildings.
  MergeLinked(db, systems, {"System_Space_Links", "Space_ID"}, spaces, "System_ID");

  CoruxList plants = direct("Plant_Schedule_Links", "Plant_ID");
  MergeLinked(db, plants, {"Plant_System_Links", "System_ID"}, systems, "Plant_ID");

  CoruxList buildings = direct("Building_Schedule_Links", "Building_ID");
  MergeLinked(db, buildings, {"Building_ElectricRate_Links", "ElectricRate_ID"}, rates, "Building_ID");
  MergeLinked(db, buildings, {"Building_FuelRate_Links", "FuelRate_ID"}, fuelRates, "Building_ID");
  MergeLinked(db, buildings, {"Building_System_Links", "System_ID"}, systems, "Building_ID");
  MergeLinked(db, buildings, {"Building_Plant_Links", "Plant_ID"}, plants, "Building_ID");

  // Marking comes last, once all three lists are complete and free of the duplicates that merging
  // would bring.
  ElementStore::MarkSystemsOrPlants(db, "AirSystemIndex", systems);
  ElementStore::MarkSystemsOrPlants(db, "PlantIndex", plants);
  ElementStore::MarkBuildings(db, buildings);
}

}  // namespace VTMSchedObj10

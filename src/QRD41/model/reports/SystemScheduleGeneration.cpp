/*
 * Refills the schedules that follow an air system's operating hours and stores their indexes where
 * the system and its spaces refer to them. Generate lists the spaces, handles the thermostat, then
 * the spaces in turn, and stops at the first failure. In both cases a tree key gives the schedule
 * name, Acquire puts a schedule into the shared schedule_ object, plan_ decides whether to refill
 * it, and FillAndSave writes and saves it. The caller then stores schedule_.Index() and saves the
 * owner. schedule_ and space_ are reused, so each must be finished with before its next load.
 */
#include "QRD41/model/reports/SystemScheduleGeneration.h"

#include <functional>

#include "ElementStore/ProjectOpening.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "dao/DBEngine.h"
#include "dao/Recordset.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/ShownText.h"

namespace QRD41 {

namespace {

constexpr const char* kModule = "cSystemCalcReport";
constexpr int16_t kSingleZoneConstantVolume = 1;
constexpr int32_t kScheduleErrorHeader = 3834, kZoneErrorHeader = 3252;
// An air system or zone the stored tree does not hold: the item is named
// between the two parts.
constexpr int32_t kNotInTreeSystem = 6720, kNotInTreeZone = 6721, kNotInTreeEnd = 6722;

// Passes the key through unchanged and only adds the message when there is none, so callers still
// have to test the result and stop.
std::optional<std::string> Named(std::optional<std::string> key, int32_t kind, const std::string& name) {
  if (!key) MsgBox(Text(kind) + vb::Trim(name) + Text(kNotInTreeEnd), MsgButtons::OK, MsgIcon::Critical);
  return key;
}

// A name as a message quotes it.
std::string Quoted(const std::string& name) { return "\"" + vb::Trim(name) + "\""; }

}  // namespace

// A load of the current space that follows the operating hours.
struct ScheduleGeneration::SpaceLoad {
  ScheduleRole role;
  float load;
  float unoccupiedDiversity;
  int16_t schedule;
  // Writes the new index into the loaded space_; it is stored only by the later space_.Save().
  std::function<void(int16_t)> setSchedule;
};

std::vector<int16_t> SpacesOfSystem(VTMSystemObj10::CAirSystem& system) {
  std::vector<int16_t> spaces;
  const auto type = static_cast<int16_t>(system.GetAirSystem().SystemType());
  if (type == kSingleZoneConstantVolume) {
    if (system.GetAirSystem().NumZones() < 1) return spaces;
    VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(1);
    const int16_t count = zone.TotalSpacesInZone();
    // IDs are copied as stored, and Generate skips those below 1. A list holding only such IDs is
    // not empty, so the thermostat is still handled.
    for (int16_t k = 1; k <= count; ++k) spaces.push_back(zone.SpaceID(k));
  } else {
    const int16_t zones = system.GetAirSystem().NumZones();
    for (int16_t z = 1; z <= zones; ++z) spaces.push_back(system.GetZoneData(z)->SpaceID(1));
  }
  return spaces;
}

ScheduleGeneration::ScheduleGeneration(const ScheduleGenerationFiles& files)
    : index_(dao::DBEngine::Instance().OpenDatabase(files.indexDatabase)),
      // The tree is only read here: opened read-only, a tree the program
      // does not hold open already is not switched to writing and back.
      tree_(dao::DBEngine::Instance().OpenDatabase(files.treeDatabase, false, true)) {
  indexReads_.emplace(index_);
  treeReads_.emplace(tree_);
  schedule_.SetDBHandle(index_);
  schedule_.SetFileName(files.scheduleFile);
  space_.SetDBHandle(index_);
  space_.SetFileName(files.spaceFile);
  // A schedule or a space that cannot be read (its record damaged) stops the
  // generation with its own error, which names it and what is wrong.
  const auto shownUnder = [](int32_t header) {
    return [header](const vb::ErrorInfo& error, std::string_view library, std::string_view cls,
                    std::string_view procedure) { ShowObjectError(error, Text(header), library, cls, procedure); };
  };
  scheduleErrors_ = schedule_.OnError.Connect(shownUnder(kScheduleErrorHeader));
  spaceErrors_ = space_.OnError.Connect(shownUnder(kZoneErrorHeader));
}

ScheduleGeneration::~ScheduleGeneration() {
  // The read scopes rest on the open databases, so they end before Close is called. Leaving them
  // to member destruction would be too late, after this body.
  treeReads_.reset();
  indexReads_.reset();
  tree_.Close();
  index_.Close();
}

bool ScheduleGeneration::Generate(VTMSystemObj10::CAirSystem& system) {
  return Trapped(kModule, "GenerateScheduleData", false, [&] {
    const std::vector<int16_t> spaces = SpacesOfSystem(system);
    if (spaces.empty()) return true;  // nothing follows a system without spaces
    plan_.BeginSystem(system.GetAirSystem().Sized());
    // The thermostat first: saving the system for it clears the sized flag,
    // and the spaces are then refilled as for a system that is not sized.
    if (!GenerateThermostat(system)) return false;
    for (int16_t space : spaces)
      if (space > 0 && !GenerateSpace(system, space)) return false;
    return true;
  });
}

// Without a category the name alone selects the row. Only the first row counts, and a null or
// blank key gives nullopt just like a missing row, so no schedule is named from an empty key.
std::optional<std::string> ScheduleGeneration::TreeKey(const std::string& name, const char* category) {
  std::string sql = "SELECT NodeKey FROM TREEVIEW WHERE Trim(NodeName) = ?";
  dao::Params params{vb::Trim(name)};
  if (category) {
    sql += " AND Category = ?";
    params.emplace_back(std::string(category));
  }
  dao::Recordset rows = tree_.OpenRecordset(sql, params);
  std::optional<std::string> key;
  if (!rows.Eof()) {
    const dao::Value value = rows.Fields("NodeKey").Value();
    if (!value.IsNull() && !vb::Trim(value.AsString()).empty()) key = vb::Trim(value.AsString());
  }
  rows.Close();
  return key;
}

// The only result is false, so that GenerateSpace can return it directly; Acquire ignores it and
// returns nullopt.
bool ScheduleGeneration::NotLoaded(std::string_view table, int16_t index, const std::string& user) {
  // An element whose record cannot be read has said why; one without a row
  // is none the load can find, and says nothing.
  ElementStore::RequireIndexRow(index_, table, index, user);
  return false;
}

std::optional<ScheduleOrigin> ScheduleGeneration::Acquire(int16_t referenced, const std::string& generatedName,
                                                          VTMSchedObj10::ScheduleTypes type, const std::string& user) {
  // A referenced schedule is loaded as it is, with its own name and type, since the caller
  // compares that name with the generated one to tell a user's choice.
  if (referenced >= 1) {
    if (!schedule_.Load(referenced)) {
      NotLoaded("ScheduleIndex", referenced, user);
      return std::nullopt;
    }
    return ScheduleOrigin::Referenced;
  }
  // Without a reference the name is looked up before anything is created, so a schedule generated
  // earlier is reused and not doubled.
  dao::Recordset rows =
      index_.OpenRecordset("SELECT nIndex FROM ScheduleIndex WHERE Trim(szName) = ?", {vb::Trim(generatedName)});
  ScheduleOrigin origin = ScheduleOrigin::Created;
  if (rows.Eof()) {
    if (!schedule_.CreateDefault()) return std::nullopt;
  } else {
    const int16_t found = rows.Fields("nIndex").AsInteger();
    rows.Close();
    if (!schedule_.Load(found)) return std::nullopt;
    origin = ScheduleOrigin::FoundByName;
  }
  // Type and name are set on the object here and stored by FillAndSave. The plan refills both
  // origins that get here, found and created, so the caller goes on to that save.
  schedule_.SetScheduleType(type);
  schedule_.SetName(generatedName);
  return origin;
}

// Overwrites all 24 hours of the profile. With startup 8, duration 10 and values 100 and 20, hours
// 8 to 17 get 100 and the other 14 get 20.
bool ScheduleGeneration::FillAndSave(VTMSystemObj10::CAirSystem& system, int16_t onValue, int16_t offValue) {
  const VTMSystemObj10::CCAirSystem& header = system.GetAirSystem();
  const std::array<int16_t, 24> day =
      OperatingDay(header.SystemStartup(), header.DurationOfOperation(), onValue, offValue);
  for (int16_t hour = 0; hour < 24; ++hour) schedule_.SetHourlyValue(1, hour, day[static_cast<std::size_t>(hour)]);
  return schedule_.Save();
}

bool ScheduleGeneration::GenerateThermostat(VTMSystemObj10::CAirSystem& system) {
  const std::string& systemName = system.GetAirSystem().Name();
  const std::optional<std::string> key = Named(TreeKey(systemName, "SYS"), kNotInTreeSystem, systemName);
  if (!key) return false;
  const std::string name = GeneratedScheduleName(*key, ScheduleRole::Thermostat);
  VTMSystemObj10::CCZoneSchedule& zoneSchedule = system.GetZoneSchedule();
  const std::optional<ScheduleOrigin> origin =
      Acquire(zoneSchedule.TstatSchedule(), name, VTMSchedObj10::ST_FAN_TSTAT,
              "the air system " + Quoted(systemName) + " uses the thermostat schedule");
  if (!origin) return false;
  // When the thermostat schedule is kept, the system is not saved, so its sized flag stays as
  // stored and the spaces are judged by it.
  if (!plan_.RefillThermostat(*origin, schedule_.Name(), name)) return true;
  // Thermostat hours are switch values, -1 with the fan on and 0 with it off, not the percentages
  // the loads use.
  constexpr int16_t FanOn = -1, FanOff = 0;
  if (!FillAndSave(system, FanOn, FanOff)) return false;
  // The index is set only after the schedule itself was saved, so the system is not pointed at a
  // schedule whose save failed.
  zoneSchedule.SetTstatSchedule(schedule_.Index());
  if (!system.Save(false)) return false;
  plan_.SystemSaved();
  return true;
}

bool ScheduleGeneration::GenerateSpace(VTMSystemObj10::CAirSystem& system, int16_t spaceIndex) {
  if (!space_.Load(spaceIndex))
    return NotLoaded("SpaceIndex", spaceIndex,
                     "the air system " + Quoted(system.GetAirSystem().Name()) + " serves the zone");
  const std::optional<std::string> key = Named(TreeKey(space_.Name(), nullptr), kNotInTreeZone, space_.Name());
  if (!key) return false;
  if (!plan_.BeginSpace(spaceIndex)) {
    plan_.EndSpace();  // an earlier system of the run refilled it
    return true;
  }
  auto& light = space_.GetLight();
  auto& people = space_.GetPeople();
  auto& other = space_.GetOtherLoads();
  // The order matters to plan_: a schedule found or created for one load makes the generated
  // schedules of the loads after it refillable, even for a sized system. Values and indexes are
  // read once here; the setters change space_ and not this table.
  const SpaceLoad loads[] = {
      {ScheduleRole::Lighting, light.OverheadWatt(), light.OvhdUnoccDiv(), light.OverheadSchedule(),
       [&](int16_t s) { light.SetOverheadSchedule(s); }},
      {ScheduleRole::Equipment, other.ElecEqptHeatGain(), other.ElecUnoccDiv(), other.ElecEqptSchedule(),
       [&](int16_t s) { other.SetElecEqptSchedule(s); }},
      {ScheduleRole::People, people.Occupancy(), people.UnoccDiv(), people.Schedule(),
       [&](int16_t s) { people.SetSchedule(s); }},
      {ScheduleRole::MiscSensible, other.MiscSensibleHeat(), other.MiscSensUnoccDiv(), other.MiscSensibleSchedule(),
       [&](int16_t s) { other.SetMiscSensibleSchedule(s); }},
      {ScheduleRole::MiscLatent, other.MiscLatentHeat(), other.MiscLatUnoccDiv(), other.MiscLatentSchedule(),
       [&](int16_t s) { other.SetMiscLatentSchedule(s); }},
  };
  const auto systemType = static_cast<int16_t>(system.GetAirSystem().SystemType());
  for (const SpaceLoad& load : loads) {
    if (!LoadIsPresent(load.role, load.load, systemType)) continue;
    const std::string name = GeneratedScheduleName(*key, load.role);
    const std::optional<ScheduleOrigin> origin = Acquire(load.schedule, name, VTMSchedObj10::ST_FRACTIONAL,
                                                         "the zone " + Quoted(space_.Name()) + " uses the schedule");
    if (!origin) return false;
    if (!plan_.RefillLoad(*origin, schedule_.Name(), name)) continue;
    constexpr int16_t FullLoad = 100;
    if (!FillAndSave(system, FullLoad, ScheduleValueOfDiversity(load.unoccupiedDiversity))) return false;
    load.setSchedule(schedule_.Index());
  }
  // Read before EndSpace, which clears the flag. One save covers all loads, and an unchanged space
  // counts as success without a write.
  const bool changed = plan_.SpaceChanged();
  plan_.EndSpace();
  return !changed || space_.Save();
}

}  // namespace QRD41

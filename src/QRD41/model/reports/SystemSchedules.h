#pragma once
// The hourly schedules that follow an air system's operating hours: the
// internal-load schedules of every space it serves (lighting, equipment,
// people, miscellaneous sensible and latent) and its thermostat schedule.
// The report run makes or refreshes them before it checks and calculates.
//
// What is refilled:
// - a schedule made in this run, always;
// - a schedule the program made earlier (named after the space's tree key
//   and its role), when the system is not sized;
// - never a schedule the user chose for a load: a load that refers to a
//   schedule of another name keeps it as it is.
// Whether a schedule was made applies to its own space only: making one for
// a space makes no schedule of the next space refillable.
// A space served by several systems of one run is refilled by the first of
// them only, in the order the run handles them; the later systems of the run
// leave its schedules and references as the first one set them. The
// thermostat schedule belongs to its system: it is named after the system's
// own tree key, so that two systems that serve one space never take each
// other's thermostat schedule.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace QRD41 {

enum class ScheduleRole : int16_t {
  Lighting = 1,
  Equipment = 2,
  People = 3,
  MiscSensible = 4,
  MiscLatent = 5,
  Thermostat = 6,
};
inline constexpr std::array<ScheduleRole, 5> SpaceLoadRoles = {ScheduleRole::Lighting, ScheduleRole::Equipment,
                                                               ScheduleRole::People, ScheduleRole::MiscSensible,
                                                               ScheduleRole::MiscLatent};

// The name the program gives the schedule of `role` for the space with tree
// key `treeKey`: the trimmed key followed by "Schedule1" to "Schedule6".
std::string GeneratedScheduleName(std::string_view treeKey, ScheduleRole role);

// A load gets a schedule when it is present: a positive gain, or for the two
// miscellaneous gains of a single-zone system (type 1) any gain but zero.
bool LoadIsPresent(ScheduleRole role, float load, int16_t systemType);

// A diversity percentage as a schedule value: rounded to the nearest whole
// number, halves to the even neighbour. Throws std::out_of_range beyond
// 16 bits.
int16_t ScheduleValueOfDiversity(float percent);

// The 24 hourly values of a day: `onValue` for the `hours` hours that begin
// at `startHour`, running past midnight, `offValue` for the others.
std::array<int16_t, 24> OperatingDay(int16_t startHour, int16_t hours, int16_t onValue, int16_t offValue);

// How the generation came by a schedule.
enum class ScheduleOrigin {
  Referenced,   // the load or system already referred to it
  FoundByName,  // found in the library under its generated name
  Created,      // made now from the project's default schedule
};

// The refill decisions of one report run, over all its chosen systems.
class ScheduleRefillPlan {
 public:
  // A system of the run, sized or not as stored.
  void BeginSystem(bool sized);
  // Saving the system's inputs clears its sized flag; the later spaces of the
  // system are then refilled as for a system that is not sized.
  void SystemSaved() { sized_ = false; }

  // False when an earlier system of the run already refilled this space: its
  // load schedules are then left alone.
  bool BeginSpace(int32_t spaceIndex);
  // Whether to fill the schedule of a load of the current space, given how
  // it was come by and its name.
  bool RefillLoad(ScheduleOrigin origin, std::string_view scheduleName, std::string_view generatedName);
  // Whether the current space is to be saved: some load schedule of it was
  // refilled or newly referred to.
  bool SpaceChanged() const { return spaceChanged_; }
  void EndSpace();

  // The same for the system's thermostat schedule; a refilled thermostat
  // schedule means the system is to be saved.
  bool RefillThermostat(ScheduleOrigin origin, std::string_view scheduleName, std::string_view generatedName);

 private:
  bool Refill(ScheduleOrigin origin, std::string_view scheduleName, std::string_view generatedName,
              bool madeForThisSpace) const;

  bool sized_ = false;
  std::optional<int32_t> space_;
  bool madeForSpace_ = false;  // a load schedule of the current space was made
  bool spaceChanged_ = false;
  std::set<int32_t> spacesRefilled_;
};

}  // namespace QRD41

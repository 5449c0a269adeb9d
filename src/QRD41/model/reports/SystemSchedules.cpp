/*
 * Decides which schedules of a report run are refilled and works out their names, presence and
 * hourly values. ScheduleRefillPlan expects BeginSystem, then for each space BeginSpace,
 * RefillLoad per present load, and EndSpace. The sized flag lasts for one system and the made and
 * changed flags for one space, while spacesRefilled_ lasts for the whole run.
 */
#include "QRD41/model/reports/SystemSchedules.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "vb/Convert.h"

namespace QRD41 {

// The role's number becomes part of a stored name: key A7 and People give A7Schedule3. Renumbering
// the roles would leave schedules made earlier unrecognised.
std::string GeneratedScheduleName(std::string_view treeKey, ScheduleRole role) {
  return vb::Trim(treeKey) + "Schedule" + std::to_string(static_cast<int>(role));
}

bool LoadIsPresent(ScheduleRole role, float load, int16_t systemType) {
  constexpr int16_t SingleZoneConstantVolume = 1;
  const bool misc = role == ScheduleRole::MiscSensible || role == ScheduleRole::MiscLatent;
  if (misc && systemType == SingleZoneConstantVolume) return load != 0.0f;
  return load > 0.0f;
}

int16_t ScheduleValueOfDiversity(float percent) {
  const double rounded = std::nearbyint(static_cast<double>(percent));  // the default mode: halves to even
  // Written as a negated range test so that NaN, which fails both comparisons, throws too. 12.5
  // passes and gives 12.
  if (!(rounded >= std::numeric_limits<int16_t>::min() && rounded <= std::numeric_limits<int16_t>::max()))
    throw std::out_of_range("diversity " + std::to_string(percent) + " is beyond a schedule value");
  return static_cast<int16_t>(rounded);
}

std::array<int16_t, 24> OperatingDay(int16_t startHour, int16_t hours, int16_t onValue, int16_t offValue) {
  std::array<int16_t, 24> day;
  day.fill(offValue);
  const int on = std::min<int>(hours, 24);
  // Start 20 with 10 hours sets 20 to 23 and 0 to 5. The added 24 brings a negative start into
  // range: -2 gives 22.
  for (int i = 0; i < on; ++i) day[static_cast<std::size_t>(((startHour + i) % 24 + 24) % 24)] = onValue;
  return day;
}

void ScheduleRefillPlan::BeginSystem(bool sized) {
  sized_ = sized;
  space_.reset();
}

bool ScheduleRefillPlan::BeginSpace(int32_t spaceIndex) {
  space_ = spaceIndex;
  madeForSpace_ = false;
  spaceChanged_ = false;
  return !spacesRefilled_.contains(spaceIndex);
}

bool ScheduleRefillPlan::Refill(ScheduleOrigin origin, std::string_view scheduleName,
                                std::string_view generatedName, bool madeForThisSpace) const {
  // A schedule found by name or made now is not yet referred to: it is filled
  // before the load or the system points at it.
  if (origin != ScheduleOrigin::Referenced) return true;
  if (vb::Trim(scheduleName) != vb::Trim(generatedName)) return false;  // the user's own choice
  return !sized_ || madeForThisSpace;
}

bool ScheduleRefillPlan::RefillLoad(ScheduleOrigin origin, std::string_view scheduleName,
                                    std::string_view generatedName) {
  const bool refill = Refill(origin, scheduleName, generatedName, madeForSpace_);
  if (origin != ScheduleOrigin::Referenced) madeForSpace_ = true;
  spaceChanged_ = spaceChanged_ || refill;
  return refill;
}

void ScheduleRefillPlan::EndSpace() {
  // A space where nothing was refilled is not recorded, so a later system of the run can still
  // refill it.
  if (space_ && spaceChanged_) spacesRefilled_.insert(*space_);
  space_.reset();
  madeForSpace_ = false;
  spaceChanged_ = false;
}

bool ScheduleRefillPlan::RefillThermostat(ScheduleOrigin origin, std::string_view scheduleName,
                                          std::string_view generatedName) {
  return Refill(origin, scheduleName, generatedName, false);
}

}  // namespace QRD41

/*
 * Holds the fixed figures for internal gains and two ways to use them: one function returns the
 * heat per person for an activity level, the other stores radiant fractions in a space. The second
 * picks its fractions by the fixture and activity level the space already holds, so those must be
 * set before it is called.
 */
#include "VTMSpaceObj10/InternalGains.h"

#include <array>

#include "VTMSpaceObj10/CSpace.h"

namespace VTMSpaceObj10 {

std::optional<ActivityGains> ActivityLevelGains(int16_t level) {
  static constexpr std::array<ActivityGains, 7> kByLevel = {
      {{230, 120}, {245, 205}, {280, 270}, {295, 455}, {525, 925}, {305, 545}, {710, 1090}}};  // levels 1..7
  if (level < 1 || level > 7) return std::nullopt;
  return kByLevel[static_cast<size_t>(level - 1)];
}

void WriteRadiantFractions(CSpace& space) {
  CLightStruct& light = space.GetLight();
  constexpr std::array<float, 3> kByFixture = {0.63f, 0.59f, 0.67f};  // fixture types 1..3
  if (light.OverheadFixture() >= 1 && light.OverheadFixture() <= 3)
    light.SetOvhdRadConvSplit(kByFixture[static_cast<size_t>(light.OverheadFixture() - 1)]);
  light.SetTskLightRadConvSplit(0.2f);
  space.GetOtherLoads().SetElecRadConvSplit(0.25f);
  CPeopleStruct& people = space.GetPeople();
  constexpr std::array<float, 8> kByActivity = {0.4f, 0.43f, 0.48f, 0.48f, 0.42f, 0.37f, 0.42f, 0.37f};  // levels 0..7
  // Level 0 has an entry here, so the level is the index itself, without the shift by one that the
  // gains table needs.
  if (people.ActLevel() >= 0 && people.ActLevel() <= 7)
    people.SetRadiantConvSplit(kByActivity[static_cast<size_t>(people.ActLevel())]);
  space.GetOtherLoads().SetMiscRadConvSplit(0.3f);
}

}  // namespace VTMSpaceObj10

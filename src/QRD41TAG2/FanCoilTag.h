#pragma once
// The fields of a fan coil system's zone unit tag, from the zone's terminal
// sizing at its cooling coil peak and in the heating design. Values in °F,
// lb/lb, psia, cfm, US gpm and MBH.

#include <cstdint>
#include <vector>

#include "QRD41TAG2/TerminalTag.h"

namespace QRD41TAG2 {

// Dry-bulb and humidity ratio of one air state.
struct AirState {
  float db = 0;
  float w = 0;
};

// The wet-bulb of a state at the site's pressure; DB − 1 when the moist-air
// calculation fails (air drier than it can place), as the tags always did.
float TagWetBulb(float baromPress, const AirState& state);

struct FanCoilUnitSizing {
  float maxCfm = 0;   // the unit's airflow
  float termCfm = 0;  // the zone's terminal airflow, reported as its ventilation share
  float baromPress = 0;
  // Outdoor air reaches the units from a common ventilation system at its
  // leaving (cold duct) state; otherwise as the unit's own ventilation air.
  bool commonVent = false;

  bool coolingUsed = false;
  int32_t coolingSource = 0;
  float coolingCoilTot = 0;
  float coolingCoilSens = 0;
  float coolingEntDB = 0, coolingEntWB = 0, coolingLvgDB = 0, coolingLvgWB = 0;
  float coolingGPM = 0;
  AirState ventAtCoolingPeak, coldDuctAtCoolingPeak, roomAtCoolingPeak;
  float oadbAtCoolingPeak = 0;
  float cwDeltaT = 0;

  bool heatingUsed = false;
  int32_t heatingSource = 0;
  float heatingCoilTot = 0;
  float heatingEntDB = 0, heatingLvgDB = 0;
  float heatingGPM = 0;
  float ventHeatingDB = 0, coldDuctHeatingDB = 0, roomHeatingDB = 0;
  float hwDeltaT = 0;
};

// A zero airflow makes the ventilation percentage a division by zero,
// raised as an error rather than written.
std::vector<TagField> FanCoilUnitFields(const TagCommon& common, const FanCoilUnitSizing& unit);

}  // namespace QRD41TAG2

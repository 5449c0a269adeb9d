#pragma once
// What the controller's procedures share: its constants, the kinds of air
// system, and the air system's zone records by position (a position that does
// not exist raises Subscript out of range, 9).

#include <cstdint>

#include "VTMDesignLoadObj11/results/ObjectList.h"
#include "VTMDesignLoadObj11/results/ResultContainers.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Error.h"

namespace VTMDesignLoadObj11 {

inline constexpr float BtuPerKW = 3412.121f;   // heat of one kW of fan power
inline constexpr int32_t DesignCooling = 0, DesignHeating = 1;  // day types

// The design day and hour a peak found in an hour of `dayType` is stored
// with: a peak found at the heating design has no month and hour of its own,
// and is stored as month 0, hour 0.
struct PeakTime {
  int16_t month, hour;
};
inline PeakTime PeakTimeOf(int32_t dayType, int16_t month, int16_t hour) {
  return dayType == DesignCooling ? PeakTime{month, hour} : PeakTime{0, 0};
}

// Fan coil and heat pump systems: one unit per zone (types 12 to 16).
inline bool IsZoneUnitSystem(int32_t type) { return type >= 12 && type <= 16; }

// Systems whose zones are conditioned by units of their own: zone units and
// convective units (type 17).
inline bool HasZoneUnits(int32_t type) { return type >= 12 && type <= 17; }

// A coil on `water` (chilled or hot water), or on no stated source, has a water flow.
inline bool IsWater(VTMSystemObj10::HeatCoolSource_Types source, VTMSystemObj10::HeatCoolSource_Types water) {
  return source == water || source == VTMSystemObj10::HeatCoolSource_Types::ST_IRRELEVANT;
}

inline VTMSystemObj10::CCZoneData& ZoneOf(VTMSystemObj10::CAirSystem& airSys, int16_t z) {
  VTMSystemObj10::CCZoneData* zone = airSys.GetZoneData(z);
  if (!zone) vb::Raise(vb::err::SubscriptOutOfRange);
  return *zone;
}

inline VTMSystemObj10::CCZoneSizingData& ZoneSizingOf(VTMSystemObj10::CAirSystem& airSys, int16_t z) {
  VTMSystemObj10::CCZoneSizingData* sizing = airSys.GetZoneSizing(z);
  if (!sizing) vb::Raise(vb::err::SubscriptOutOfRange);
  return *sizing;
}

}  // namespace VTMDesignLoadObj11

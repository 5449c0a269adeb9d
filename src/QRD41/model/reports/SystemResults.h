#pragma once
// Reaching an air system's zones and their design results for the reports;
// a zone or space the system or its results lack raises a clear error
// instead of handing the writers nothing.

#include <cstdint>
#include <string>

namespace VTMDesignLoadObj11 {
class CDesignLoad;
class CCSpace;
class CCSSAir;
}  // namespace VTMDesignLoadObj11
namespace VTMSystemObj10 {
class CAirSystem;
class CCZoneData;
}  // namespace VTMSystemObj10

namespace QRD41 {

inline constexpr int16_t kSpaceSlots = 50;  // the space slots of a zone

// The equipment a system has, as its results record it. The results hold
// zeros for what a system lacks, which a report would show as air at 0 °F or
// a coil that carries nothing: the reports show no point of the air path and
// no load of equipment the system does not have.
struct SystemEquipment {
  bool airHandler;       // a central air handler: mixing box, supply fan, return path
  bool preheat, centralCooling, centralHeating;
  bool terminalCooling;  // the cooling coils of zone units or induction units
  bool terminalHeating;  // terminal reheat coils, or the heating coils of the units
  bool zoneHeating;      // zone heating units (baseboards, fan coils)
};
SystemEquipment EquipmentOf(VTMDesignLoadObj11::CCSSAir& air, int32_t systemType);

// The reports of a single-zone system (type 1) have a row per space of its
// zone; those of every other type a row per zone.
bool IsSingleZoneLayout(VTMSystemObj10::CAirSystem& system);
VTMSystemObj10::CCZoneData& RequiredZone(VTMSystemObj10::CAirSystem& system, int16_t zone);
// The design result of the k-th space of a zone.
VTMDesignLoadObj11::CCSpace& RequiredSpaceResult(VTMDesignLoadObj11::CDesignLoad& results, int16_t zone, int16_t space);
// The name a zone's rows carry, trimmed: its space's for a zone of one space
// (every system type but the single-zone one), the zone's own for the one
// zone of a single-zone system; the other when that one is empty.
std::string ZoneName(VTMSystemObj10::CAirSystem& system, VTMDesignLoadObj11::CDesignLoad& results, int16_t zone);

}  // namespace QRD41

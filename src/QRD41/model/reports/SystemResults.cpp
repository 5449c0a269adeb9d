/*
 * Gives the report writers checked access to an air system's zones and their design results,
 * raising an error that names the zone or space when a lookup finds nothing, and derives from the
 * same objects which equipment the system has and what a zone is called.
 */
#include "QRD41/model/reports/SystemResults.h"

#include <string>

#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMDesignLoadObj11/results/ZoneTitle.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {

SystemEquipment EquipmentOf(VTMDesignLoadObj11::CCSSAir& air, int32_t systemType) {
  // Zone units (fan coils, heat pumps) and convective units have no central
  // air handler of their own.
  const bool units = systemType >= static_cast<int32_t>(VTMSystemObj10::System_Types::PackagedDXFanCoil);
  // The values are matched to SystemEquipment by position, so their order must follow its
  // declaration. Terminal reheat and terminal heating are reported as one.
  return {!units,
          air.PreheatUsed(),
          air.CoolCoilUsed(),
          air.HeatCoilUsed(),
          air.TermCoolUsed(),
          air.TermReheatUsed() || air.TermHeatUsed(),
          air.ZoneHtgUsed()};
}

bool IsSingleZoneLayout(VTMSystemObj10::CAirSystem& system) {
  return static_cast<int16_t>(system.GetAirSystem().SystemType()) == 1;
}

VTMSystemObj10::CCZoneData& RequiredZone(VTMSystemObj10::CAirSystem& system, int16_t zone) {
  VTMSystemObj10::CCZoneData* data = system.GetZoneData(zone);
  if (!data) vb::Raise(vb::err::SubscriptOutOfRange, "The air system has no zone " + std::to_string(zone) + ".");
  return *data;
}

// A missing zone and a missing space end in the same error; the zone is tested first because the
// space is reached through it.
VTMDesignLoadObj11::CCSpace& RequiredSpaceResult(VTMDesignLoadObj11::CDesignLoad& results, int16_t zone,
                                                 int16_t space) {
  VTMDesignLoadObj11::CCDLZone* loads = results.DLZone(zone);
  VTMDesignLoadObj11::CCDLSpace* entry = loads ? loads->DLSpace(space) : nullptr;
  if (!entry)
    vb::Raise(vb::err::SubscriptOutOfRange, "The design results hold no space " + std::to_string(space) +
                                                " of zone " + std::to_string(zone) + ".");
  return entry->Space();
}

// Both names are fetched before ZoneTitle chooses, so results without space 1 of the zone raise
// even when the zone's own name would be used.
std::string ZoneName(VTMSystemObj10::CAirSystem& system, VTMDesignLoadObj11::CDesignLoad& results, int16_t zone) {
  return VTMDesignLoadObj11::ZoneTitle(IsSingleZoneLayout(system), RequiredZone(system, zone).Name(),
                                       RequiredSpaceResult(results, zone, 1).Name());
}

}  // namespace QRD41

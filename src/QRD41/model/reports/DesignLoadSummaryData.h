#pragma once
// The data of the air system and zone design load summaries: the design
// cooling and heating loads component by component (envelope, internal
// loads, infiltration, safety allowance; for the system also what it adds
// on the way to the coils and what each coil meets), each row with Details,
// Sensible and Latent cells in a cooling column at one design month and
// hour and a heating column at the heating design condition.
//
// Loads are written in BTU/hr, areas in ft², powers in W, airflows in CFM;
// only temperatures are written in the display unit system.

#include <string>

#include "QRD41/model/reports/SystemReportData.h"

namespace VTMDesignLoadObj11 {
class CDesignLoad;
}
namespace VTMSystemObj10 {
class CAirSystem;
}

namespace QRD41 {

// The cooling column's time: the peak (the central cooling coil's for the
// system, each zone's own for the zone summary) or the chosen month and
// hour. A month below 1 means no cooling design hour.
struct CoolingTime {
  bool peak = true;
  int16_t month = 0;
  int16_t hour = 0;
};

void WriteSystemLoadSummaryData(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results,
                                VTMSystemObj10::CAirSystem& system, const CoolingTime& time,
                                const std::string& tagName);
// One page: zone `firstZone` and, when it differs, `lastZone` (suffix "2").
void WriteZoneLoadSummaryData(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results,
                              VTMSystemObj10::CAirSystem& system, const CoolingTime& time, int16_t firstZone,
                              int16_t lastZone, const std::string& tagName);

}  // namespace QRD41

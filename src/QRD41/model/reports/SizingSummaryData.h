#pragma once
// The data of the air system sizing summary: the system's general data, its
// central cooling, heating and preheat coils, supply fan and outdoor air,
// and a zone table laid out by system type (the spaces of a single-zone
// system, the zones of a VAV system, the zones, coils and fans of a water
// source heat pump system).

#include <cstdint>
#include <string>

#include "QRD41/model/reports/SystemReportData.h"

namespace QMV42WOL {
class CWeather;
}
namespace VTMDesignLoadObj11 {
class CDesignLoad;
}
namespace VTMSystemObj10 {
class CAirSystem;
}

namespace QRD41 {

void WriteSizingSummaryData(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results,
                            VTMSystemObj10::CAirSystem& system, QMV42WOL::CWeather& weather,
                            const std::string& tagName);

}  // namespace QRD41

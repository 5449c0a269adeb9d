#pragma once
// The data of the system psychrometrics table: the state of the air at the
// main points of a system's air path (outdoor air, mixed air, preheat coil,
// cooling coil, heating coil, supply fan, zone, return plenum, and the return
// air that meets the outdoor air: after the return fan, or the return duct
// when there is none) and, per zone,
// its load, operating mode, temperature, airflow and reheat, at one design
// condition: a chosen month and hour, the cooling coil's peak, or the
// heating design condition.

#include <cstdint>
#include <string>

#include "QRD41/model/reports/SystemReportData.h"

namespace VTMDesignLoadObj11 {
class CDesignLoad;
}

namespace QRD41 {

// The design condition of the table: month 1 to 12 and hour 0 to 23 of the
// cooling design day, or month 0 for the heating design condition.
struct DesignCondition {
  int16_t month = 0;
  int16_t hour = 0;
};
// The condition the table shows: the heating design condition when asked;
// else the cooling coil's peak or the chosen time; an hour below 0 is hour
// 0, and a month below 1 (no cooling peak) is the heating design condition.
DesignCondition PsychrometricCondition(bool heating, bool atPeak, int16_t peakMonth, int16_t peakHour,
                                       int16_t chosenMonth, int16_t chosenHour);

// The air factors of the results in the display unit system: 1.08
// BTU/(hr-CFM-F) is 1.2072 W/(L/s-K).
std::string AirSensibleFactorText(float rhoCp, bool metric);
std::string AirLatentFactorText(float rhoHfg, bool metric);

// Writes the table's values from the loaded results at `condition`. Errors
// raise for the report's handler; what was written stays.
void WritePsychrometricTableData(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results,
                                 const DesignCondition& condition, const std::string& tagName);

}  // namespace QRD41

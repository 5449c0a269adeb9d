#pragma once
// The data of the two hourly reports of an air system's design days: the
// system's outdoor temperature, supply airflow and coil loads for every hour
// of a range of design months, and a zone's (or two zones') temperature,
// humidity, airflow and loads for every hour of one design month.
//
// Hour h (1 to 24) of a block reads the results of hour h - 1; its values
// are named "H", h, the column and the block's suffix (none for the first
// block, the block number for the others).

#include <cstdint>
#include <string>
#include <vector>

#include "QRD41/model/reports/SystemReportData.h"

namespace VTMDesignLoadObj11 {
class CDesignLoad;
}

namespace QRD41 {

// "Loads calculated using ..." for the method the results were made by.
std::string CalculationMethodText(int16_t method);
// The relative humidity of an hour of the zone report: "-" for 1 % or less.
std::string HumidityText(int16_t relativeHumidity);

// One block per month of `months`, in that order.
void WriteHourlySystemLoads(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results,
                            const std::vector<int16_t>& months, const std::string& tagName);
// One block per zone from `firstZone` to `lastZone` (one or two zones).
void WriteHourlyZoneLoads(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results, int16_t firstZone,
                          int16_t lastZone, int16_t month, const std::string& tagName);

}  // namespace QRD41

#pragma once
// The data of the ventilation sizing summary report: how the system's
// outdoor air was sized (the multiple-space calculation's figures) and one
// row per zone, or per space of a single-zone system, with its ventilation
// requirements and its uncorrected and corrected outdoor air.

#include <string>

#include "QRD41/model/reports/SystemReportData.h"

namespace VTMDesignLoadObj11 {
class CDesignLoad;
}
namespace VTMSystemObj10 {
class CAirSystem;
}

namespace QRD41 {

// The uncorrected outdoor air of a row: floor area × CFM/ft² + occupants ×
// CFM/person + CFM + the supply-air share × the row's airflow (its design
// supply airflow, or its minimum where the supply does not size it).
double UncorrectedOutdoorAir(double floorArea, double cfmPerSqft, double occupants, double cfmPerPerson, double cfm,
                             double fractionOfSupply, double airflow);

// Writes the report's values from the loaded results of `system`. Errors
// raise for the report's handler; what was written stays.
void WriteVentilationSizingData(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results,
                                VTMSystemObj10::CAirSystem& system, const std::string& tagName);

}  // namespace QRD41

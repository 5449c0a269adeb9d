#pragma once
// The user's choice of plant simulation reports (report family 5), per
// report index 0 to 4 (SIMPLANT_REPORT_TYPES). Unlike the system simulation
// record it does not report the errors of its output list.

#include "QMV42RPO/SimReportsStruct.h"

namespace QMV42RPO {

class CSimPlantReportsStruct final : public SimReportsStruct<4, REPORT_CONTEXT::PlantSimulationReports> {
 public:
  CSimPlantReportsStruct() : SimReportsStruct("CSimPlantReportsStruct", "LastDay [PropertyGet]") {}
};

}  // namespace QMV42RPO

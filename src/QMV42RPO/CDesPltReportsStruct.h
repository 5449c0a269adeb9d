#pragma once
// The user's choice of plant design reports (report family 3), per report
// index 0 to 2 (PLANT_REPORT_TYPES).

#include "QMV42RPO/DesignReportsStruct.h"

namespace QMV42RPO {

class CDesPltReportsStruct final : public DesignReportsStruct<DesPltReportsRecord, REPORT_CONTEXT::PlantDesignReports> {
 public:
  CDesPltReportsStruct() : DesignReportsStruct("CDesPltReportsStruct") {}

  void Restore() override { PlantReportsHashLookup(); }

 private:
  void PlantReportsHashLookup();
};

}  // namespace QMV42RPO

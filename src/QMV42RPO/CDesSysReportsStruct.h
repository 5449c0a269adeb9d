#pragma once
// The user's choice of air system design reports (report family 2), per
// report index 0 to 9 (SYSTEM_REPORT_TYPES).

#include <cstdint>

#include "QMV42RPO/DesignReportsStruct.h"

namespace QMV42RPO {

class CDesSysReportsStruct final
    : public DesignReportsStruct<DesSysReportsRecord, REPORT_CONTEXT::SystemDesignReports> {
 public:
  CDesSysReportsStruct() : DesignReportsStruct("CDesSysReportsStruct") {}

  // True: the report is made for the peak hour; False: for Hour.
  bool ForPeakHour(int32_t nIndex) const;
  void SetForPeakHour(int32_t nIndex, bool value);
  int16_t Hour(int32_t nIndex) const;
  void SetHour(int32_t nIndex, int16_t value);

  void Restore() override { DesignReportsHashLookup(); }

 private:
  void DesignReportsHashLookup();
};

}  // namespace QMV42RPO

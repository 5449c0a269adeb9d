#pragma once
// The user's choice of system simulation reports (report family 4), per
// report index 0 to 5 (SIMSYS_REPORT_TYPES).

#include "QMV42RPO/SimReportsStruct.h"

namespace QMV42RPO {

class CSimSysReportsStruct final : public SimReportsStruct<5, REPORT_CONTEXT::SystemSimulationReports> {
 public:
  // This record reports the errors of its output list as its own.
  CSimSysReportsStruct()
      : SimReportsStruct("CSimSysReportsStruct", "LastDay [PropertyGet]    "),
        m_outputsRelay(vb::Relay(m_outputs.OnError, OnError)) {}

 private:
  vb::Connection m_outputsRelay;
};

}  // namespace QMV42RPO

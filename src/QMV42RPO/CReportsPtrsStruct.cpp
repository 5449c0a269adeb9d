#include "QMV42RPO/CReportsPtrsStruct.h"

namespace QMV42RPO {

// The sections follow the 24-byte header in family order without gaps.
void CReportsPtrsStruct::PointersHashLookup() {
  m_record.PtrWthrReports = 25;
  m_record.PtrDesSysReports = 105;
  m_record.PtrDesPltReports = 245;
  m_record.PtrSimSysReports = 275;
  m_record.PtrSimPlantReports = 365;
  m_record.PtrSimBldgReports = 441;
}

}  // namespace QMV42RPO

#pragma once
// The header of the report options file: where each family's section lies.
// A new object holds 0 everywhere; Restore gives the positions of a new file.

#include <cstdint>

#include "QMV42RPO/ReportStructs.h"

namespace QMV42RPO {

class CReportsPtrsStruct {
 public:
  int32_t PtrWthrReports() const { return m_record.PtrWthrReports; }
  void SetPtrWthrReports(int32_t value) { m_record.PtrWthrReports = value; }
  // The system design position is written through PtrDesSysReport and read
  // through PtrDesSysReports.
  int32_t PtrDesSysReports() const { return m_record.PtrDesSysReports; }
  void SetPtrDesSysReport(int32_t value) { m_record.PtrDesSysReports = value; }
  int32_t PtrDesPltReports() const { return m_record.PtrDesPltReports; }
  void SetPtrDesPltReports(int32_t value) { m_record.PtrDesPltReports = value; }
  int32_t PtrSimSysReports() const { return m_record.PtrSimSysReports; }
  void SetPtrSimSysReports(int32_t value) { m_record.PtrSimSysReports = value; }
  int32_t PtrSimPlantReports() const { return m_record.PtrSimPlantReports; }
  void SetPtrSimPlantReports(int32_t value) { m_record.PtrSimPlantReports = value; }
  int32_t PtrSimBldgReports() const { return m_record.PtrSimBldgReports; }
  void SetPtrSimBldgReports(int32_t value) { m_record.PtrSimBldgReports = value; }

  // The positions of a new file: 25, 105, 245, 275, 365 and 441.
  void Restore() { PointersHashLookup(); }

  ReportsPtrsRecord GetStruct() const { return m_record; }
  void SetStruct(const ReportsPtrsRecord& record) { m_record = record; }

 private:
  void PointersHashLookup();

  ReportsPtrsRecord m_record{};
};

}  // namespace QMV42RPO

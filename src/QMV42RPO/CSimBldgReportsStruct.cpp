#include "QMV42RPO/CSimBldgReportsStruct.h"

#include "vb/Convert.h"

namespace QMV42RPO {

bool CSimBldgReportsStruct::Report(int32_t nIndex) const {
  return GetItem(m_record.Report, nIndex, "Report [PropertyGet]");
}
void CSimBldgReportsStruct::SetReport(int32_t nIndex, bool value) {
  LetItem(m_record.Report, nIndex, value, "Report [PropertyLet]");
}

void CSimBldgReportsStruct::LetEnergyType(int16_t& field, int32_t value, std::string_view procedure) {
  vb::TrapVoid(Errors(), procedure, [&] { field = vb::ToInt16(value); });
}
void CSimBldgReportsStruct::SetBillDetailType(int32_t value) {
  LetEnergyType(m_record.BillDetailType, value, "BillDetailType [PropertyLet]");
}
void CSimBldgReportsStruct::SetUseProfileType(int32_t value) {
  LetEnergyType(m_record.UseProfileType, value, "UseProfileType [PropertyLet]");
}

// The two annual summaries are selected; both energy types are electric and
// the use profiles cover 1 January.
void CSimBldgReportsStruct::SimBldgReportsHashLookup() {
  m_record = SimBldgReportsRecord{};
  m_record.Report(SIMBLDG_REPORT_TYPES::AnnualCostSummary) = true;
  m_record.Report(SIMBLDG_REPORT_TYPES::AnnualEnergyAndEmissionsSummary) = true;
  m_record.BillDetailType = EFT_ELECTRIC;
  m_record.UseProfileType = EFT_ELECTRIC;
  m_record.FirstMonth = 1;
  m_record.FirstDay = 1;
  m_record.LastMonth = 1;
  m_record.LastDay = 1;
}

}  // namespace QMV42RPO

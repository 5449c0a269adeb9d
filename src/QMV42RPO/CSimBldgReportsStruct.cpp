/*
 * Guards the building simulation choices on their way into the record and sets their defaults.
 * Report flags pass through an index check and energy types through a 16-bit conversion, both
 * reporting errors under the property's own name.
 */
#include "QMV42RPO/CSimBldgReportsStruct.h"

#include "vb/Convert.h"

namespace QMV42RPO {

bool CSimBldgReportsStruct::Report(int32_t nIndex) const {
  return GetItem(record_.Report, nIndex, "Report [PropertyGet]");
}
void CSimBldgReportsStruct::SetReport(int32_t nIndex, bool value) {
  LetItem(record_.Report, nIndex, value, "Report [PropertyLet]");
}

// The conversion raises before the assignment takes place, which is why a value such as 40000
// leaves the field as it was.
void CSimBldgReportsStruct::LetEnergyType(int16_t& field, int32_t value, std::string_view procedure) {
  vb::TrapVoid(Errors(), procedure, [&] { field = vb::ToInt16(value); });
}
void CSimBldgReportsStruct::SetBillDetailType(int32_t value) {
  LetEnergyType(record_.BillDetailType, value, "BillDetailType [PropertyLet]");
}
void CSimBldgReportsStruct::SetUseProfileType(int32_t value) {
  LetEnergyType(record_.UseProfileType, value, "UseProfileType [PropertyLet]");
}

// The two annual summaries are selected; both energy types are electric and
// the use profiles cover 1 January.
void CSimBldgReportsStruct::SimBldgReportsHashLookup() {
  // Clearing the whole record first drops earlier choices, so 19 of the 21 reports end up
  // unselected.
  record_ = SimBldgReportsRecord{};
  record_.Report(SIMBLDG_REPORT_TYPES::AnnualCostSummary) = true;
  record_.Report(SIMBLDG_REPORT_TYPES::AnnualEnergyAndEmissionsSummary) = true;
  record_.BillDetailType = EFT_ELECTRIC;
  record_.UseProfileType = EFT_ELECTRIC;
  record_.FirstMonth = 1;
  record_.FirstDay = 1;
  record_.LastMonth = 1;
  record_.LastDay = 1;
}

}  // namespace QMV42RPO

#pragma once
// The user's choice of building simulation reports (report family 6): per
// report index 0 to 20 (SIMBLDG_REPORT_TYPES) whether it is selected, the
// energy types (EnergyFuelTypes) of the billing details and the use
// profiles, and one reporting period.

#include <cstdint>

#include "QMV42RPO/CSelectionRecord.h"

namespace QMV42RPO {

class CSimBldgReportsStruct final
    : public SelectionRecord<SimBldgReportsRecord, REPORT_CONTEXT::BuildingSimulationReports> {
 public:
  CSimBldgReportsStruct() : SelectionRecord("CSimBldgReportsStruct") {}

  bool Report(int32_t nIndex) const;
  void SetReport(int32_t nIndex, bool value);
  // The energy types are kept in 16 bits: a value outside that range is
  // reported as an overflow and the stored type stays.
  int32_t BillDetailType() const { return record_.BillDetailType; }
  void SetBillDetailType(int32_t value);
  int32_t UseProfileType() const { return record_.UseProfileType; }
  void SetUseProfileType(int32_t value);
  int16_t FirstMonth() const { return record_.FirstMonth; }
  void SetFirstMonth(int16_t value) { record_.FirstMonth = value; }
  int16_t FirstDay() const { return record_.FirstDay; }
  void SetFirstDay(int16_t value) { record_.FirstDay = value; }
  int16_t LastMonth() const { return record_.LastMonth; }
  void SetLastMonth(int16_t value) { record_.LastMonth = value; }
  int16_t LastDay() const { return record_.LastDay; }
  void SetLastDay(int16_t value) { record_.LastDay = value; }

  void Restore() override { SimBldgReportsHashLookup(); }
  // The highest report index (20), not the number of reports.
  int16_t TotalReports() const { return decltype(record_.Report)::Upper; }

 private:
  void SimBldgReportsHashLookup();
  void LetEnergyType(int16_t& field, int32_t value, std::string_view procedure);
};

}  // namespace QMV42RPO

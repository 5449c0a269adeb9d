#pragma once
// The system and plant simulation selection records: per report index the
// report versions and the reporting period, the three outputs chosen for the
// graph, and the list of outputs the host can graph (not stored in the file).

#include <cstdint>
#include <string_view>

#include "QMV42RPO/COutputFlagList.h"
#include "QMV42RPO/ReportVersionsStruct.h"

namespace QMV42RPO {

template <int LastReport, int16_t Family>
class SimReportsStruct : public ReportVersionsStruct<SimReportsRecord<LastReport>, Family> {
  using Base = ReportVersionsStruct<SimReportsRecord<LastReport>, Family>;

 protected:
  using Base::GetItem;
  using Base::LetItem;
  using Base::record_;

  SimReportsStruct(std::string_view className, std::string_view lastDayGetProcedure)
      : Base(className), m_lastDayGetProcedure(lastDayGetProcedure) {}

 public:
  int16_t FirstMonth(int32_t nIndex) const {  // 1 = January
    return GetItem(record_.FirstMonth, nIndex, "FirstMonth [PropertyGet]");
  }
  void SetFirstMonth(int32_t nIndex, int16_t value) {
    LetItem(record_.FirstMonth, nIndex, value, "FirstMonth [PropertyLet]");
  }
  int16_t LastMonth(int32_t nIndex) const { return GetItem(record_.LastMonth, nIndex, "LastMonth [PropertyGet]"); }
  void SetLastMonth(int32_t nIndex, int16_t value) {
    LetItem(record_.LastMonth, nIndex, value, "LastMonth [PropertyLet]");
  }
  int16_t FirstDay(int32_t nIndex) const { return GetItem(record_.FirstDay, nIndex, "FirstDay [PropertyGet]"); }
  void SetFirstDay(int32_t nIndex, int16_t value) {
    LetItem(record_.FirstDay, nIndex, value, "FirstDay [PropertyLet]");
  }
  int16_t LastDay(int32_t nIndex) const { return GetItem(record_.LastDay, nIndex, m_lastDayGetProcedure); }
  void SetLastDay(int32_t nIndex, int16_t value) { LetItem(record_.LastDay, nIndex, value, "LastDay [PropertyLet]"); }

  // The IDs (COutputItem::ID) of up to three outputs chosen for the graph,
  // slots 0 to 2; 0 is an empty slot.
  int16_t GraphFlags(int16_t nIndex) const { return GetItem(record_.GraphFlags, nIndex, "GraphFlags [PropertyGet]"); }
  void SetGraphFlags(int16_t nIndex, int16_t value) {
    LetItem(record_.GraphFlags, nIndex, value, "GraphFlags [PropertyLet]");
  }

  // The same list on every call: the host fills it before the dialog reads
  // it. Restore and Load leave it alone.
  COutputFlagList& GetOutputFlagList() { return m_outputs; }

  // Only the monthly results are selected; every period is 1 January.
  void Restore() override {
    record_ = SimReportsRecord<LastReport>{};
    record_.Report(0) = true;
    for (auto* days : {&record_.FirstMonth, &record_.LastMonth, &record_.FirstDay, &record_.LastDay}) days->Fill(1);
  }

 protected:
  COutputFlagList m_outputs;

 private:
  std::string_view m_lastDayGetProcedure;
};

}  // namespace QMV42RPO

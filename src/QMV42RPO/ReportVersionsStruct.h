#pragma once
// The part the design and simulation selection records share: per report
// index whether the report, its graph version and its text-file version are
// selected.

#include <cstdint>

#include "QMV42RPO/CSelectionRecord.h"

namespace QMV42RPO {

template <class Record, int16_t Family>
class ReportVersionsStruct : public SelectionRecord<Record, Family> {
  using Base = SelectionRecord<Record, Family>;

 protected:
  using Base::Base;
  using Base::GetItem;
  using Base::LetItem;
  using Base::record_;

 public:
  bool Report(int32_t nIndex) const { return GetItem(record_.Report, nIndex, "Report [PropertyGet]"); }
  void SetReport(int32_t nIndex, bool value) { LetItem(record_.Report, nIndex, value, "Report [PropertyLet]"); }
  bool Graph(int32_t nIndex) const { return GetItem(record_.Graph, nIndex, "Graph [PropertyGet]"); }
  void SetGraph(int32_t nIndex, bool value) { LetItem(record_.Graph, nIndex, value, "Graph [PropertyLet]"); }
  bool ASCII(int32_t nIndex) const { return GetItem(record_.ASCII, nIndex, "ASCII [PropertyGet]"); }
  void SetASCII(int32_t nIndex, bool value) { LetItem(record_.ASCII, nIndex, value, "ASCII [PropertyLet]"); }

  // The highest report index, not the number of reports: callers loop from
  // 0 to TotalReports.
  int16_t TotalReports() const { return decltype(Record::Report)::Upper; }
};

}  // namespace QMV42RPO

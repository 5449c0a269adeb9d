#pragma once
// The part the two design selection records share: the report versions and
// the first and last month of each report.

#include <cstdint>

#include "QMV42RPO/ReportVersionsStruct.h"

namespace QMV42RPO {

template <class Record, int16_t Family>
class DesignReportsStruct : public ReportVersionsStruct<Record, Family> {
  using Base = ReportVersionsStruct<Record, Family>;

 protected:
  using Base::Base;
  using Base::GetItem;
  using Base::LetItem;
  using Base::record_;

 public:
  int16_t StartMonth(int32_t nIndex) const {  // 1 = January
    return GetItem(record_.StartMonth, nIndex, "StartMonth [PropertyGet]");
  }
  void SetStartMonth(int32_t nIndex, int16_t value) {
    LetItem(record_.StartMonth, nIndex, value, "StartMonth [PropertyLet]");
  }
  int16_t EndMonth(int32_t nIndex) const { return GetItem(record_.EndMonth, nIndex, "EndMonth [PropertyGet]"); }
  void SetEndMonth(int32_t nIndex, int16_t value) {
    LetItem(record_.EndMonth, nIndex, value, "EndMonth [PropertyLet]");
  }
};

}  // namespace QMV42RPO

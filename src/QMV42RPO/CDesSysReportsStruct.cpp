#include "QMV42RPO/CDesSysReportsStruct.h"

#include <array>

namespace QMV42RPO {

bool CDesSysReportsStruct::ForPeakHour(int32_t nIndex) const {
  return GetItem(record_.ForPeakHour, nIndex, "ForPeakHour [PropertyGet]");
}
void CDesSysReportsStruct::SetForPeakHour(int32_t nIndex, bool value) {
  LetItem(record_.ForPeakHour, nIndex, value, "ForPeakHour [PropertyLet]");
}
int16_t CDesSysReportsStruct::Hour(int32_t nIndex) const {
  return GetItem(record_.Hour, nIndex, "Hour [PropertyGet]");
}
void CDesSysReportsStruct::SetHour(int32_t nIndex, int16_t value) {
  LetItem(record_.Hour, nIndex, value, "Hour [PropertyLet]");
}

// The sizing summaries, the system load summary and the psychrometrics are
// selected; the load summaries default to the July peak at 15:00 and the
// hourly load reports to July.
void CDesSysReportsStruct::DesignReportsHashLookup() {
  struct Row {
    bool report, forPeakHour;
    int16_t startMonth, endMonth, hour;
  };
  static constexpr std::array<Row, 10> defaults = {{
      {true, false, 1, 1, 0},
      {true, false, 1, 1, 0},
      {true, true, 7, 1, 15},
      {false, true, 7, 1, 15},
      {false, true, 7, 1, 15},
      {false, false, 7, 7, 0},
      {false, false, 7, 7, 0},
      {true, true, 7, 1, 15},
      {false, false, 1, 1, 0},
      {false, false, 1, 1, 0},
  }};
  record_ = DesSysReportsRecord{};  // no graph or text-file versions
  for (int i = 0; i < static_cast<int>(defaults.size()); ++i) {
    const Row& row = defaults[static_cast<std::size_t>(i)];
    record_.Report(i) = row.report;
    record_.ForPeakHour(i) = row.forPeakHour;
    record_.StartMonth(i) = row.startMonth;
    record_.EndMonth(i) = row.endMonth;
    record_.Hour(i) = row.hour;
  }
}

}  // namespace QMV42RPO

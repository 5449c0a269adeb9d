/*
 * Gives index-checked access to the weather report choices and fills in their defaults. The five
 * arrays run in parallel: one index addresses the flag, start month, start day, end month and end
 * day of the same report. A wrong index is reported under the name of the property used, while the
 * defaults are written straight into the record.
 */
#include "QMV42RPO/CWeatherReportsStruct.h"

#include <array>

namespace QMV42RPO {

bool CWeatherReportsStruct::WthrReportOption(int32_t nIndex) const {
  return GetItem(record_.WthrReportOption, nIndex, "WthReportOption [PropertyGet]");
}
void CWeatherReportsStruct::SetWthrReportOption(int32_t nIndex, bool value) {
  LetItem(record_.WthrReportOption, nIndex, value, "WthrReportOption [PropertyLet]");
}
int16_t CWeatherReportsStruct::WthrStartMonthOption(int32_t nIndex) const {
  return GetItem(record_.WthrStartMonthOption, nIndex, "WthrStartMonthOption [PropertyGet]");
}
void CWeatherReportsStruct::SetWthrStartMonthOption(int32_t nIndex, int16_t value) {
  LetItem(record_.WthrStartMonthOption, nIndex, value, "WthrStartMonthOption [PropertyLet]");
}
int16_t CWeatherReportsStruct::WthrStartDayOption(int32_t nIndex) const {
  return GetItem(record_.WthrStartDayOption, nIndex, "WthrStartDayOption [PropertyGet]");
}
void CWeatherReportsStruct::SetWthrStartDayOption(int32_t nIndex, int16_t value) {
  LetItem(record_.WthrStartDayOption, nIndex, value, "WthrStartDayOption [PropertyLet]");
}
int16_t CWeatherReportsStruct::WthrEndMonthOption(int32_t nIndex) const {
  return GetItem(record_.WthrEndMonthOption, nIndex, "WthrEndMonthOption [PropertyGet]");
}
void CWeatherReportsStruct::SetWthrEndMonthOption(int32_t nIndex, int16_t value) {
  LetItem(record_.WthrEndMonthOption, nIndex, value, "WthrEndMonthOption [PropertyLet]");
}
int16_t CWeatherReportsStruct::WthrEndDayOption(int32_t nIndex) const {
  return GetItem(record_.WthrEndDayOption, nIndex, "WthrEndDayOption [PropertyGet]");
}
void CWeatherReportsStruct::SetWthrEndDayOption(int32_t nIndex, int16_t value) {
  LetItem(record_.WthrEndDayOption, nIndex, value, "WthrEndDayOption [PropertyLet]");
}

// Only the design parameters are selected; the design profile reports carry
// July, the simulation reports 1 January.
void CWeatherReportsStruct::WeatherHashLookup() {
  struct Row {
    bool selected;
    int16_t startMonth, startDay, endMonth, endDay;
  };
  // The row number is the report index, so the order of rows matters. Row 3, for example, leaves
  // its report unselected and stores month 7 as both start and end, with both days 0.
  static constexpr std::array<Row, 8> defaults = {{
      {true, 0, 0, 0, 0},
      {false, 0, 0, 0, 0},
      {false, 7, 0, 0, 0},
      {false, 7, 0, 7, 0},
      {false, 0, 0, 0, 0},
      {false, 1, 1, 1, 1},
      {false, 1, 1, 1, 1},
      {false, 1, 1, 1, 1},
  }};
  // Each pass overwrites all five values of one report, so indexes 0 to 7 are fully replaced and
  // no earlier choice survives, without clearing the record first. A value added to the record
  // would need its own column and assignment here.
  for (int i = 0; i < static_cast<int>(defaults.size()); ++i) {
    const Row& row = defaults[static_cast<std::size_t>(i)];
    record_.WthrReportOption(i) = row.selected;
    record_.WthrStartMonthOption(i) = row.startMonth;
    record_.WthrStartDayOption(i) = row.startDay;
    record_.WthrEndMonthOption(i) = row.endMonth;
    record_.WthrEndDayOption(i) = row.endDay;
  }
}

}  // namespace QMV42RPO

#pragma once
// The user's choice of weather reports (report family 1): per report index
// 0 to 7 (WEATHER_REPORT_TYPES) whether it is selected and its first and last
// month and day.

#include <cstdint>

#include "QMV42RPO/CSelectionRecord.h"

namespace QMV42RPO {

class CWeatherReportsStruct final : public SelectionRecord<WeatherReportsRecord, REPORT_CONTEXT::WeatherReports> {
 public:
  CWeatherReportsStruct() : SelectionRecord("CWeatherReportsStruct") {}

  bool WthrReportOption(int32_t nIndex) const;
  void SetWthrReportOption(int32_t nIndex, bool value);
  int16_t WthrStartMonthOption(int32_t nIndex) const;
  void SetWthrStartMonthOption(int32_t nIndex, int16_t value);
  int16_t WthrStartDayOption(int32_t nIndex) const;
  void SetWthrStartDayOption(int32_t nIndex, int16_t value);
  int16_t WthrEndMonthOption(int32_t nIndex) const;
  void SetWthrEndMonthOption(int32_t nIndex, int16_t value);
  int16_t WthrEndDayOption(int32_t nIndex) const;
  void SetWthrEndDayOption(int32_t nIndex, int16_t value);

  void Restore() override { WeatherHashLookup(); }
  // The highest report index (7), not the number of reports.
  int16_t TotalReports() const { return decltype(record_.WthrReportOption)::Upper; }

 private:
  void WeatherHashLookup();
};

}  // namespace QMV42RPO

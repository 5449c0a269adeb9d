/*
 * Checks a site's clock and moves a year's hours into daylight saving time. The checks build on
 * each other: ClockFault asks TimeZoneFault and then SavingDaysFault, which words the verdict of
 * CheckSavingPeriod. These three report by text, where an empty string means sound, and leave
 * raising to the caller. InSavingPeriod and ShiftSavingDays work on day-of-year numbers instead,
 * and both accept a period that runs over the year's end.
 */
#include "QMV42WOL/SavingTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "QMV42WOL/DesignProfiles.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QMV42WOL {

// The month is tested first because it indexes kDaysInMonth.
bool IsCalendarDay(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= kDaysInMonth[month]; }

SavingPeriodFault CheckSavingPeriod(int firstMonth, int firstDay, int lastMonth, int lastDay) {
  if (!IsCalendarDay(firstMonth, firstDay)) return SavingPeriodFault::kFirstDay;
  if (!IsCalendarDay(lastMonth, lastDay)) return SavingPeriodFault::kLastDay;
  if (firstMonth == lastMonth && firstDay == lastDay) return SavingPeriodFault::kOneDay;
  return SavingPeriodFault::kNone;
}

namespace {

std::string NoDayFault(const char* which, int16_t month, int16_t day) {
  return std::string("Daylight saving time ") + which + " on month " + std::to_string(month) + ", day " +
         std::to_string(day) + ", which is no day of the year (months 1 to 12, no 29 February).";
}

}  // namespace

std::string TimeZoneFault(float tzMeridian) {
  const double meridian = tzMeridian;
  if (meridian >= kEastmostMeridian && meridian <= kWestmostMeridian) return {};
  if (std::isnan(meridian))
    return "The time zone is not a number (its stored meridian is NaN), where UTC-12 to UTC+14 belongs.";
  // West is positive, so the sign turns: a meridian of 195 gives -13 hours, while -225 gives 15
  // and needs its plus sign added.
  const double hours = -meridian / 15;
  const std::string zone = std::isfinite(hours)
                               ? std::string("UTC") + (hours < 0 ? "" : "+") + vb::PrintNumber(hours, 'g', 7)
                               : std::string("an infinite number of hours from UTC");
  return "The time zone is " + zone + " (time-zone meridian " + vb::PrintNumber(meridian, 'g', 7) +
         " degrees), outside UTC-12 to UTC+14.";
}

std::string SavingDaysFault(const DesParmsStruct& parms) {
  switch (CheckSavingPeriod(parms.FirstMonthDST, parms.FirstDayDST, parms.LastMonthDST, parms.LastDayDST)) {
    case SavingPeriodFault::kFirstDay:
      return NoDayFault("starts", parms.FirstMonthDST, parms.FirstDayDST);
    case SavingPeriodFault::kLastDay:
      return NoDayFault("ends", parms.LastMonthDST, parms.LastDayDST);
    case SavingPeriodFault::kOneDay:
      return "Daylight saving time starts and ends on month " + std::to_string(parms.FirstMonthDST) + ", day " +
             std::to_string(parms.FirstDayDST) + ": a period of one day, which no clock keeps.";
    case SavingPeriodFault::kNone:
      break;
  }
  return {};
}

std::string ClockFault(const DesParmsStruct& parms) {
  std::string fault = TimeZoneFault(parms.DesTZMeridian);
  // The dates count just where daylight saving time is kept, and a time zone fault is reported
  // ahead of them.
  if (fault.empty() && parms.DayLightSavings) fault = SavingDaysFault(parms);
  return fault;
}

bool InSavingPeriod(int day, int start, int end) {
  // With start 300 and end 60, day 10 is inside by the last test, and day 200 fails both.
  return start <= end ? (start <= day && day <= end) : (day >= start || day <= end);
}

namespace {

// Calls f with the first of the 24 values of every hourly series of the day:
// dry-bulb, humidity, direct normal, the four radiation arrays surface by
// surface (the hour runs fastest), and the three sun angles.
constexpr int kHourSeries = 3 + 4 * kSurfaces + 3;
// The order must stay the same from call to call and the number of calls must equal kHourSeries (3
// + 4 * 17 + 3 = 74), since ShiftSavingDays matches its carried values by position.
template <class F>
void ForEachHourSeries(WeatherDay& day, F&& f) {
  for (Hourly* series : {&day.DB, &day.SH, &day.IDN}) f(series->data());
  for (HourBySurface* array : {&day.IDIFF, &day.ITOT, &day.SBeamTrn, &day.SBeamAbs})
    for (int s = 1; s <= kSurfaces; ++s) f(&array->at(1, s));
  for (Hourly* series : {&day.AltAngle, &day.AziAngle, &day.HrAngle}) f(series->data());
}

}  // namespace

void ShiftSavingDays(std::span<SimDayStruct, kDaysInYear> year, int start, int end) {
  if (start < 1 || start > kDaysInYear)
    vb::Raise(vb::err::SubscriptOutOfRange,
              "Subscript out of range: daylight saving time starts on day " + std::to_string(start) + " of the year");
  std::array<float, kHourSeries> carried{};
  int d = start;
  for (int moved = 0; moved < kDaysInYear; ++moved) {
    std::size_t k = 0;
    ForEachHourSeries(year[static_cast<std::size_t>(d - 1)], [&](float* hours) {
      const float lastHour = hours[kHours - 1];
      // Copies from the end because the ranges overlap: from the front, hour 1 could spread over
      // the whole day.
      std::copy_backward(hours, hours + kHours - 1, hours + kHours);
      // The first day has no carried value, so its hours 1 and 2 end up equal.
      if (moved > 0) hours[0] = carried[k];
      carried[k++] = lastHour;
    });
    // Tested after the move, so the end day is shifted too; its old hour 24 is dropped.
    if (d == end) break;
    d = d % kDaysInYear + 1;
  }
}

}  // namespace QMV42WOL

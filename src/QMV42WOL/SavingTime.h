#pragma once
// Daylight saving time of the weather: which days it covers, and the shift of
// a simulation year's hours into daylight clock time.

#include <span>
#include <string>

#include "QMV42WOL/WeatherRecords.h"

namespace QMV42WOL {

// Whether month `month`, day `day` is a day of the weather's year of 365
// days (no 29 February): a day daylight saving time may start or end on.
bool IsCalendarDay(int month, int day);

// What keeps a daylight saving period from being one: a first or a last day
// that is no day of the year, or the same day for both (no clock keeps a
// period of one day, and it would move the hours of no design day but one
// that fell on it). The one rule for a period, typed or stored.
enum class SavingPeriodFault { kNone, kFirstDay, kLastDay, kOneDay };
SavingPeriodFault CheckSavingPeriod(int firstMonth, int firstDay, int lastMonth, int lastDay);

// A stored clock the design days cannot run on (error 3003): a project's
// weather file damaged, or written by hand.
inline constexpr int32_t kClockNotValid = 3003;

// The time zones clocks keep, as meridians (15 degrees an hour, west
// positive): UTC+14 lies at -210 degrees, UTC-12 at 180.
inline constexpr double kEastmostMeridian = -210, kWestmostMeridian = 180;

// What is wrong with a stored clock, its stored value named; empty when it
// is sound. The time zone: a meridian that is no number or lies outside
// UTC-12 to UTC+14. The days of daylight saving time: a period that is none
// (CheckSavingPeriod).
std::string TimeZoneFault(float tzMeridian);
std::string SavingDaysFault(const DesParmsStruct& parms);
// The one check of a site's clock, whoever reads it: the time zone, and the
// days of daylight saving time where it is kept; empty for a sound clock.
std::string ClockFault(const DesParmsStruct& parms);

// Whether day of year `day` lies in the period from `start` to `end`, both
// included; a period with start > end runs over the year's end.
bool InSavingPeriod(int day, int start, int end);

// Moves every hourly value (weather, radiation and sun angles) of the days
// from `start` to `end` of the year (day 1 is year[0]; the period may run
// over the year's end) one hour later: hour 1 of each day takes hour 24 of
// the day before it, except on the first day, which keeps its own. However
// the end day falls, at most one year of days is moved. A start outside
// 1..365 raises Subscript out of range (9) and moves nothing.
void ShiftSavingDays(std::span<SimDayStruct, kDaysInYear> year, int start, int end);

}  // namespace QMV42WOL

/*
 * Puts a site's clock, months and longitude into the words of the weather reports. The sentences
 * come from the text table and only their numbers are formed here. ClockText joins UtcName to a
 * daylight saving clause, whose months go through MonthName and so raise outside 1..12.
 */
#include "QRD41/model/weather/basWeatherReport.h"

#include <cmath>

#include "QRD41/model/shell/basZelkor.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/NumberFormat.h"

namespace QRD41 {
namespace {

// Base of twelve consecutive ids: month 1 is 3596, month 12 is 3607.
constexpr int32_t kFirstMonthName = 3596;
constexpr int32_t kNoDaylightSaving = 3202;
// "daylight saving time from %1 to %2"
constexpr int32_t kDaylightSavingDays = 3203;
// "%1° E", "%1° W"
constexpr int32_t kLongitudeEast = 3632, kLongitudeWest = 3633;

std::string DayName(int16_t month, int16_t day) { return MonthName(month) + " " + std::to_string(day); }

}  // namespace

// The sign stays west positive: 90 gives "6.0", the zone UtcName calls "UTC-6".
std::string LocalTimeZone(float meridianDegrees) {
  constexpr float kDegreesPerHour = 15.0f;
  return vb::FormatNumber(meridianDegrees / kDegreesPerHour, "##0.0");
}

std::string MonthName(int month) {
  if (month < 1 || month > 12)
    vb::Raise(vb::err::SubscriptOutOfRange, "Month " + std::to_string(month) + " is no month.");
  return Text(kFirstMonthName + month - 1);
}

std::string UtcName(double utcHours) {
  if (!std::isfinite(utcHours))
    vb::Raise(vb::err::InvalidProcedureCall, "A time zone of " + vb::PrintNumber(utcHours, 'g', 7) + " hours is none.");
  // Rounding comes before the split into hours and minutes, so 5.9999 becomes 360 minutes and
  // "UTC+6", not "UTC+5:60".
  const long minutes = std::lround(std::fabs(utcHours) * 60);
  if (minutes == 0) return "UTC";
  std::string name = std::string("UTC") + (utcHours < 0 ? "-" : "+") + std::to_string(minutes / 60);
  if (minutes % 60 != 0) name += ":" + vb::FormatNumber(static_cast<double>(minutes % 60), "00");
  return name;
}

std::string LongitudeName(double westPositive) {
  // The letter carries the sign; zero counts as west.
  const std::string degrees = vb::Trim(vb::FormatNumber(std::fabs(westPositive), "##0.0"));
  return WithNames(Text(westPositive < 0 ? kLongitudeEast : kLongitudeWest), {degrees});
}

std::string ClockText(double utcHours, bool daylightSaving, const basWeather::SavingDays& days) {
  // The days are not looked at here, so they may be zeros.
  if (!daylightSaving) return UtcName(utcHours) + ", " + Text(kNoDaylightSaving);
  const std::string saving = WithNames(
      Text(kDaylightSavingDays), {DayName(days.firstMonth, days.firstDay), DayName(days.lastMonth, days.lastDay)});
  return UtcName(utcHours) + ", " + saving;
}

std::string ClockNoteText(int32_t note, const std::string& city, const std::string& location) {
  return note == 0 ? std::string() : WithNames(Text(note), {city, location});
}

}  // namespace QRD41

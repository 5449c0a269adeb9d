/*
 * Checks arguments for the solar functions and turns a failed check into a vb::Error with a
 * readable message. The Require functions return normally on good input and otherwise end in Fail,
 * which throws, so callers need no result test. The checks on degrees and on cosines first call
 * RequireFinite, then compare with their limits.
 */
#include "Quorril/SolarError.h"

#include <cmath>
#include <string>

#include "vb/Error.h"

namespace Quorril {
namespace {

std::string Description(int32_t failure) {
  switch (failure) {
    case code::MonthOutOfRange: return "Month must be 1 to 12.";
    case code::DayOutOfRange: return "Day is not a day of the month (the year has 365 days).";
    case code::DayOfYearOutOfRange: return "Day of year must be 1 to 365.";
    case code::LatitudeOutOfRange: return "Latitude must be -90 to 90 degrees.";
    case code::LongitudeOutOfRange:
      return "Longitude must be -180 to 180 degrees.";
    case code::MeridianOutOfRange:
      return "Time-zone meridian must be -210 to 180 degrees (UTC+14 to UTC-12).";
    case code::ClearnessNotPositive: return "Atmospheric clearness must be greater than 0.";
    case code::ReflectanceOutOfRange: return "Ground reflectance must be 0 to 1.";
    case code::CosineOutOfRange: return "A cosine or sine lies outside -1 to 1.";
    case code::NotANumber: return "An argument is not a finite number.";
    default: return "Solar calculation failed.";
  }
}

}  // namespace

// The message is looked up by the plain code; vbObjectError is added only to the number thrown.
void Fail(int32_t failure) { throw vb::Error(vb::vbObjectError + failure, Description(failure)); }

void RequireFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) Fail(code::NotANumber);
}

void RequireMonth(int month) {
  if (month < 1 || month > 12) Fail(code::MonthOutOfRange);
}

// The calendar has no leap day, so December 31 is 365 and 366 is refused.
void RequireDayOfYear(int dayOfYear) {
  if (dayOfYear < 1 || dayOfYear > 365) Fail(code::DayOfYearOutOfRange);
}

void RequireLatitude(double degrees) {
  // Must come first: NaN compares false with everything and would slip through the range test
  // below.
  RequireFinite({degrees});
  if (std::fabs(degrees) > 90.0) Fail(code::LatitudeOutOfRange);
}

void RequireLongitude(double degrees) {
  RequireFinite({degrees});
  if (std::fabs(degrees) > 180.0) Fail(code::LongitudeOutOfRange);
}

void RequireMeridian(double degrees) {
  RequireFinite({degrees});
  constexpr double kEastmost = -210.0, kWestmost = 180.0;
  if (degrees < kEastmost || degrees > kWestmost) Fail(code::MeridianOutOfRange);
}

double RequireUnit(double value) {
  RequireFinite({value});
  // Single-precision cosines and sines can stray a few units of the last place.
  constexpr double kSlack = 1e-5;
  if (std::fabs(value) > 1.0 + kSlack) Fail(code::CosineOutOfRange);
  // Within the slack the value is pulled back, so 1.000005 returns 1, while 1.00002 has already
  // failed.
  return std::fmax(-1.0, std::fmin(1.0, value));
}

}  // namespace Quorril

#include "Quorril/SolarPosition.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Quorril/SolarError.h"

namespace Quorril {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr std::array<int, 12> kDaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Julian date of day 1, 0h UT, of the engine's mean year: 2001 January 1
// less 0.215 day. That shift centres the calendar drift of the leap cycle, so
// the largest error over 2001-2004 is as small as a year-less date allows.
constexpr double kMeanYearStart = 2451910.5 - 0.215;
constexpr double kJ2000 = 2451545.0;

double JulianDate(int dayOfYear, double universalHours) {
  return kMeanYearStart + (dayOfYear - 1) + universalHours / 24.0;
}

// Low-precision solar coordinates (Meeus ch. 25) and the equation of time
// from them (ch. 28).
struct SolarCoordinates {
  double declination;    // rad
  double equationOfTime; // hours
};

SolarCoordinates Coordinates(double julianDate) {
  const double T = (julianDate - kJ2000) / 36525.0;
  const double meanLongitude = std::fmod(280.46646 + T * (36000.76983 + 0.0003032 * T), 360.0) * kDegree;
  const double meanAnomaly = (357.52911 + T * (35999.05029 - 0.0001537 * T)) * kDegree;
  const double eccentricity = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
  const double centre = (1.914602 - T * (0.004817 + 0.000014 * T)) * std::sin(meanAnomaly) +
                        (0.019993 - 0.000101 * T) * std::sin(2 * meanAnomaly) + 0.000289 * std::sin(3 * meanAnomaly);
  const double node = (125.04 - 1934.136 * T) * kDegree;
  const double apparentLongitude = meanLongitude + (centre - 0.00569 - 0.00478 * std::sin(node)) * kDegree;
  const double meanObliquity = 23.0 + (26.0 + (21.448 - T * (46.815 + T * (0.00059 - T * 0.001813))) / 60.0) / 60.0;
  const double obliquity = (meanObliquity + 0.00256 * std::cos(node)) * kDegree;

  const double declination = std::asin(std::sin(obliquity) * std::sin(apparentLongitude));
  const double y = std::pow(std::tan(obliquity / 2), 2);
  const double e = eccentricity, L = meanLongitude, M = meanAnomaly;
  const double equation = y * std::sin(2 * L) - 2 * e * std::sin(M) + 4 * e * y * std::sin(M) * std::cos(2 * L) -
                          0.5 * y * y * std::sin(4 * L) - 1.25 * e * e * std::sin(2 * M);  // rad
  return {declination, equation / kDegree / 15.0};
}

// Universal time of a standard time: west-positive meridians lag Greenwich.
double UniversalHours(double standardHours, double tzMeridian) { return standardHours + tzMeridian / 15.0; }

}  // namespace

int DaysInMonth(int month) {
  RequireMonth(month);
  return kDaysInMonth[month - 1];
}

int DayOfYear(int month, int day) {
  if (day < 1 || day > DaysInMonth(month)) Fail(code::DayOutOfRange);
  int before = 0;
  for (int m = 1; m < month; ++m) before += kDaysInMonth[m - 1];
  return before + day;
}

int DesignDayOfYear(int month) { return DayOfYear(month, 21); }

bool SavingPeriod::Contains(int dayOfYear) const {
  if (!applies) return false;
  return first <= last ? (dayOfYear >= first && dayOfYear <= last) : (dayOfYear >= first || dayOfYear <= last);
}

double SavingPeriod::StandardHours(int dayOfYear, double clockHours) const {
  return Contains(dayOfYear) ? clockHours - 1.0 : clockHours;
}

double Declination(int dayOfYear, double universalHours) {
  RequireDayOfYear(dayOfYear);
  RequireFinite({universalHours});
  return Coordinates(JulianDate(dayOfYear, universalHours)).declination;
}

double DayDeclination(int dayOfYear) { return Declination(dayOfYear, UniversalHours(12.0, 90.0)); }

double EquationOfTime(int dayOfYear, double universalHours) {
  RequireDayOfYear(dayOfYear);
  RequireFinite({universalHours});
  return Coordinates(JulianDate(dayOfYear, universalHours)).equationOfTime;
}

double SolarTime(int dayOfYear, double standardHours, double tzMeridian, double longitude) {
  RequireMeridian(tzMeridian);
  RequireLongitude(longitude);
  RequireFinite({standardHours});
  return standardHours + EquationOfTime(dayOfYear, UniversalHours(standardHours, tzMeridian)) +
         (tzMeridian - longitude) / 15.0;
}

// Taken over a whole day, solar noon at 0: a site whose time zone's
// meridian lies across the date line from its longitude (Apia, 171.8° W on
// UTC+13) has its clock's solar time a day off, -12 h where the sun stands
// at noon. The sun is where the angle puts it, a day more or less.
double HourAngle(double solarHours) {
  RequireFinite({solarHours});
  return std::remainder(15.0 * (solarHours - 12.0), 360.0) * kDegree;
}

double SinAltitude(double cosLatitude, double sinLatitude, double cosDeclination, double sinDeclination,
                   double cosHourAngle) {
  const double s = cosLatitude * cosDeclination * cosHourAngle + sinLatitude * sinDeclination;
  return std::fmax(-1.0, std::fmin(1.0, s));
}

double SolarAzimuth(double cosLatitude, double sinLatitude, double sinDeclination, double hourAngle) {
  const double cosDeclination = std::sqrt(std::fmax(0.0, 1.0 - sinDeclination * sinDeclination));
  // Measured from south toward west, then turned to the east-positive reference.
  const double westward = std::atan2(std::sin(hourAngle) * cosDeclination,
                                     std::cos(hourAngle) * cosDeclination * sinLatitude - sinDeclination * cosLatitude);
  if (westward == 0.0) return 0.0;
  return westward >= std::numbers::pi ? std::numbers::pi : -westward;
}

SunPosition SunAt(int dayOfYear, double standardHours, double latitude, double tzMeridian, double longitude) {
  RequireLatitude(latitude);
  const double solarHours = SolarTime(dayOfYear, standardHours, tzMeridian, longitude);
  const double declination = Declination(dayOfYear, UniversalHours(standardHours, tzMeridian));
  const double hourAngle = HourAngle(solarHours);
  const double cosLat = std::cos(latitude * kDegree), sinLat = std::sin(latitude * kDegree);
  const double sinAlt =
      SinAltitude(cosLat, sinLat, std::cos(declination), std::sin(declination), std::cos(hourAngle));
  return {declination, hourAngle, std::asin(sinAlt), SolarAzimuth(cosLat, sinLat, std::sin(declination), hourAngle)};
}

}  // namespace Quorril

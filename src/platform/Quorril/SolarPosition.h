#pragma once
// The engine's calendar and the position of the sun.
//
// Conventions: a year of 365 days (February has 28); latitudes north
// positive; longitudes and time-zone meridians in degrees WEST positive, as
// the city weather data give them (a meridian of 75 is Eastern Standard
// Time); angles returned in radians; solar azimuth measured from south,
// east positive (the surface azimuths use the same reference); hour angle
// negative before solar noon; times in decimal hours.
//
// The year has no number, so the sun is placed for the mean year of the
// four-year leap cycle: on any date and time of the years 2001 to 2004 the
// sun lies within about 0.2° of its true place, within 0.02° in 2002. Within
// that year the position follows the low-precision solar coordinates of
// Meeus, Astronomical Algorithms, ch. 25 and 28 (as the NOAA solar
// calculator uses them).

namespace Quorril {

int DaysInMonth(int month);
// Day of year (1 January = 1) of a date; throws for a date the year lacks.
int DayOfYear(int month, int day);
// The design day of a month: its 21st, the day of the Handbook's clear-sky
// constants.
int DesignDayOfYear(int month);

// A daylight saving period from day `first` to day `last` of the year, both
// included; it runs over the year's end when first > last.
struct SavingPeriod {
  bool applies = false;
  int first = 0;
  int last = 0;

  bool Contains(int dayOfYear) const;
  // Standard time of a clock time on a day (one hour less inside the period).
  double StandardHours(int dayOfYear, double clockHours) const;
};

// Solar declination (rad) at a universal time of a day.
double Declination(int dayOfYear, double universalHours);
// The one declination a day carries where callers keep one per day: the one
// at its noon at 90° W, the middle of the North American time zones.
double DayDeclination(int dayOfYear);
// Equation of time, hours (apparent less mean solar time).
double EquationOfTime(int dayOfYear, double universalHours);
// Apparent solar time of a standard time at a site.
double SolarTime(int dayOfYear, double standardHours, double tzMeridian, double longitude);
// Hour angle (rad) of an apparent solar time, within a half turn of solar
// noon (-π to π): the solar time of a clock across the date line from its
// site lies a day off.
double HourAngle(double solarHours);

// Sine of the sun's altitude.
double SinAltitude(double cosLatitude, double sinLatitude, double cosDeclination, double sinDeclination,
                   double cosHourAngle);
// Solar azimuth (rad, south 0, east positive, in (-π, π]).
double SolarAzimuth(double cosLatitude, double sinLatitude, double sinDeclination, double hourAngle);

struct SunPosition {
  double declination;  // rad
  double hourAngle;    // rad
  double altitude;     // rad, negative while the sun is down
  double azimuth;      // rad
};

// The sun seen from a site at a standard time of a day.
SunPosition SunAt(int dayOfYear, double standardHours, double latitude, double tzMeridian, double longitude);

}  // namespace Quorril

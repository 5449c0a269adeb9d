#include "Quorril/SolarPosition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Quorril/QuorrilCalc.h"
#include "Quorril/SolarError.h"

namespace {

using namespace Quorril;

constexpr double kDeg = 180.0 / std::numbers::pi;

// Azimuth difference in degrees, brought into (-180, 180].
double AzimuthGap(double a, double b) { return std::remainder(a - b, 360.0); }

// Angle between two places of the sun on the sky, degrees.
double Separation(double altitude1, double azimuth1, double altitude2, double azimuth2) {
  const double c = std::sin(altitude1 / kDeg) * std::sin(altitude2 / kDeg) +
                   std::cos(altitude1 / kDeg) * std::cos(altitude2 / kDeg) * std::cos((azimuth1 - azimuth2) / kDeg);
  return std::acos(std::fmin(1.0, c)) * kDeg;
}

int32_t ErrorOf(auto&& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.Number() - vb::vbObjectError;
  }
  return 0;
}

TEST(Calendar, CountsDaysOfA365DayYear) {
  struct Case { int month, day, dayOfYear; };
  for (auto c : {Case{1, 1, 1}, {2, 28, 59}, {3, 1, 60}, {7, 21, 202}, {12, 31, 365}})
    EXPECT_EQ(DayOfYear(c.month, c.day), c.dayOfYear);
  EXPECT_EQ(DesignDayOfYear(1), 21);
  EXPECT_EQ(DesignDayOfYear(12), 355);
  EXPECT_EQ(ErrorOf([] { DayOfYear(2, 29); }), code::DayOutOfRange);
  EXPECT_EQ(ErrorOf([] { DayOfYear(4, 31); }), code::DayOutOfRange);
  EXPECT_EQ(ErrorOf([] { DayOfYear(13, 1); }), code::MonthOutOfRange);
  EXPECT_EQ(ErrorOf([] { DesignDayOfYear(0); }), code::MonthOutOfRange);
}

TEST(Calendar, SavingPeriodIncludesItsEndsAndWrapsTheYear) {
  const SavingPeriod summer{true, 100, 300}, winter{true, 300, 90}, off{false, 100, 300};
  EXPECT_TRUE(summer.Contains(100));
  EXPECT_TRUE(summer.Contains(300));
  EXPECT_FALSE(summer.Contains(301));
  EXPECT_TRUE(winter.Contains(365));
  EXPECT_TRUE(winter.Contains(1));
  EXPECT_FALSE(winter.Contains(200));
  EXPECT_FALSE(off.Contains(200));
  EXPECT_DOUBLE_EQ(summer.StandardHours(200, 13.0), 12.0);
  EXPECT_DOUBLE_EQ(summer.StandardHours(50, 13.0), 13.0);
}

// Reference positions: the geometric (unrefracted) apparent place of the sun
// from the VSOP87 theory of Bretagnon and Francou, as evaluated by PyEphem
// 4.1.4 (libastro), for the dates and standard times of 2002 given.
// Longitudes and meridians west positive; azimuth from south, east positive.
struct Sighting {
  const char* what;
  int month, day;
  double standardHours, latitude, tzMeridian, longitude;
  double altitude, azimuth;  // degrees
};
constexpr Sighting kSightings[] = {
    {"Chicago 2002-06-21 09:00", 6, 21, 9.0, 41.98, 90, 87.9, 49.652, 76.544},
    {"Chicago 2002-06-21 12:00", 6, 21, 12.0, 41.98, 90, 87.9, 71.407, -4.775},
    {"Chicago 2002-06-21 16:00", 6, 21, 16.0, 41.98, 90, 87.9, 36.151, -90.303},
    {"Chicago 2002-11-08 14:30", 11, 8, 14.5, 41.98, 90, 87.9, 18.837, -44.317},
    {"Miami 2002-02-15 08:00", 2, 15, 8.0, 25.8, 75, 80.3, 12.830, 68.954},
    {"Miami 2002-08-10 17:00", 8, 10, 17.0, 25.8, 75, 80.3, 25.817, -95.391},
    {"Fairbanks 2002-04-15 12:00", 4, 15, 12.0, 64.82, 135, 147.72, 34.398, 15.228},
    {"Quito 2002-10-01 09:00", 10, 1, 9.0, -0.18, 75, 78.47, 44.033, 85.638},
    {"Buenos Aires 2002-09-05 14:00", 9, 5, 14.0, -34.6, 45, 58.38, 45.706, -155.498},
    {"Sydney 2002-12-21 10:00", 12, 21, 10.0, -33.87, -150, -151.21, 63.231, 105.490},
    {"Sydney 2002-07-15 15:00", 7, 15, 15.0, -33.87, -150, -151.21, 20.111, -135.805},
};

TEST(SunPosition, AgreesWithPublishedPositions) {
  for (const auto& s : kSightings) {
    const SunPosition sun =
        SunAt(DayOfYear(s.month, s.day), s.standardHours, s.latitude, s.tzMeridian, s.longitude);
    EXPECT_NEAR(sun.altitude * kDeg, s.altitude, 0.1) << s.what;
    EXPECT_NEAR(AzimuthGap(sun.azimuth * kDeg, s.azimuth), 0, 0.1) << s.what;
  }
}

// The step-by-step operations carry one declination per day, taken at noon in
// the American time zones; there they keep the sun within 0.1 degree.
TEST(SunPosition, StepByStepOperationsAgreeWithPublishedPositions) {
  const QuorrilCalc calc;
  for (const auto& s : kSightings) {
    if (s.longitude < 45) continue;
    const auto day = static_cast<int16_t>(DayOfYear(s.month, s.day));
    const float cosLat = std::cos(s.latitude / kDeg), sinLat = std::sin(s.latitude / kDeg);
    float declination, a, b, solarHours, hourAngle, c, altitude, y, z, azimuth;
    calc.SolarDay(declination, a, b, day);
    calc.SolarTime(day, 1, 1, 0, s.standardHours, s.tzMeridian, s.longitude, solarHours);
    calc.HourAngle(solarHours, hourAngle, c);
    calc.SunAltitude(cosLat, sinLat, a, b, c, altitude, y, z);
    calc.SunAzimuth(s.latitude, cosLat, sinLat, altitude, y, z, b, hourAngle, azimuth);
    EXPECT_LT(Separation(altitude * kDeg, azimuth * kDeg, s.altitude, s.azimuth), 0.1) << s.what;
  }
}

// Reda and Andreas, Solar Position Algorithm for Solar Radiation
// Applications (NREL/TP-560-34302, 2004), worked example: 17 October 2003,
// 12:30:30 at UTC-7, 39.742476 N, 105.1786 W: zenith 50.11162 (refracted),
// azimuth 194.34024 from north. 2003 lies farthest from the engine's mean
// year, and refraction lifts the sun 0.02 degree there: 0.15 degree.
TEST(SunPosition, AgreesWithTheNrelWorkedExample) {
  const SunPosition sun = SunAt(DayOfYear(10, 17), 12.0 + 30.5 / 60, 39.742476, 105, 105.1786);
  EXPECT_NEAR(90 - sun.altitude * kDeg, 50.11162, 0.15);
  EXPECT_NEAR(AzimuthGap(180 - sun.azimuth * kDeg, 194.34024), 0, 0.15);
}

// Obliquity of the ecliptic 23.44 degrees (Astronomical Almanac, 2001-2004).
TEST(SunPosition, DeclinationAtTheSolsticesIsTheObliquity) {
  EXPECT_NEAR(DayDeclination(DayOfYear(6, 21)) * kDeg, 23.44, 0.01);
  EXPECT_NEAR(DayDeclination(DayOfYear(12, 21)) * kDeg, -23.44, 0.01);
}

// Extremes of the equation of time: about -14.2 min near 11 February and
// +16.4 min near 3 November (Astronomical Almanac).
TEST(SunPosition, EquationOfTimeReachesItsPublishedExtremes) {
  EXPECT_NEAR(EquationOfTime(DayOfYear(2, 11), 12) * 60, -14.2, 0.15);
  EXPECT_NEAR(EquationOfTime(DayOfYear(11, 3), 12) * 60, 16.4, 0.15);
}

TEST(SunPosition, NoonAndSymmetryAboutIt) {
  const double lat = 40 / kDeg;
  const double dec = DayDeclination(DayOfYear(7, 21));
  const auto altitude = [&](double h) {
    return std::asin(SinAltitude(std::cos(lat), std::sin(lat), std::cos(dec), std::sin(dec), std::cos(h)));
  };
  const auto azimuth = [&](double h) { return SolarAzimuth(std::cos(lat), std::sin(lat), std::sin(dec), h); };
  EXPECT_EQ(azimuth(HourAngle(12.0)), 0.0);
  EXPECT_NEAR(altitude(0) * kDeg, 90 - 40 + dec * kDeg, 1e-9);
  for (double k : {0.5, 2.0, 4.5, 7.0}) {
    EXPECT_NEAR(altitude(HourAngle(12 - k)), altitude(HourAngle(12 + k)), 1e-12);
    EXPECT_NEAR(azimuth(HourAngle(12 - k)), -azimuth(HourAngle(12 + k)), 1e-12);
    EXPECT_GT(azimuth(HourAngle(12 - k)), 0);  // morning sun in the east
  }
  // South of the sun's path the noon sun stands due north.
  const double south = -34 / kDeg;
  EXPECT_NEAR(std::fabs(SolarAzimuth(std::cos(south), std::sin(south), std::sin(dec), 0.0)), std::numbers::pi, 1e-12);
}

TEST(SunPosition, SolarTimeFollowsMeridianAndSavingTime) {
  const QuorrilCalc calc;
  float standard, daylight;
  // West of its meridian a site's sun runs late: 4 minutes a degree.
  const double offset = SolarTime(100, 12, 75, 80) - SolarTime(100, 12, 75, 75);
  EXPECT_NEAR(offset * 60, -20, 1e-9);
  calc.SolarTime(200, 1, 1, 0, 13, 90, 90, standard);
  calc.SolarTime(200, 100, 300, 1, 14, 90, 90, daylight);
  EXPECT_FLOAT_EQ(standard, daylight);
}

// Fault mended: the zones east of the date line (Tonga UTC+13, Kiribati
// UTC+14, the Chatham Islands UTC+12:45) have meridians beyond 180° E, which
// the engine refused, so their design days could not be built. Their clock
// shows the hours of the zone a day behind (Tonga's those of UTC-11): noon
// on Tonga's clock (175.2° E, 19.8° west of its meridian) is 10:30 sun time.
TEST(SunPosition, ZonesEastOfTheDateLineKeepTheirClock) {
  const double tongaLongitude = -175.2;
  for (double hours : {6.0, 12.0, 17.5})
    EXPECT_NEAR(
        std::remainder(SolarTime(21, hours, -195, tongaLongitude) - SolarTime(21, hours, 165, tongaLongitude), 24), 0,
        0.01)  // the equation of time of a day apart
        << hours;
  EXPECT_NEAR(SolarTime(21, 12, -195, tongaLongitude), 10.5, 0.02);
  EXPECT_NO_THROW(SolarTime(21, 12, -210, -157.4));  // Kiritimati, UTC+14
  EXPECT_EQ(ErrorOf([] { SolarTime(21, 12, -211, -157.4); }), code::MeridianOutOfRange);
}

}  // namespace

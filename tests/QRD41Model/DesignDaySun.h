#pragma once
// The sun of a design day against physics: solar noon on the site's clock,
// the declination of the day and the sun's altitude at each clock hour.

#include <cmath>
#include <numbers>

#include "QMV42WOL/CWeather.h"

namespace zelkor::test {

// The clock hour of solar noon at a site: 12 h + (longitude - meridian) /
// 15 (both west positive) less the equation of time (Spencer's series, as
// Iqbal, "An Introduction to Solar Radiation", 1983, eq. 1.4.1 gives it),
// one hour later in daylight saving time.
inline double SolarNoonOnTheClock(int dayOfYear, double longitude, double meridian, bool daylightTime) {
  const double b = 2 * std::numbers::pi * (dayOfYear - 1) / 365;
  const double minutes = 229.18 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) -
                                   0.014615 * std::cos(2 * b) - 0.040849 * std::sin(2 * b));
  return 12 + (longitude - meridian) / 15 - minutes / 60 + (daylightTime ? 1 : 0);
}

// The sun's declination on a day of the year, degrees (Cooper, 1969:
// 23.45° sin(360° (284 + n) / 365)).
inline double CooperDeclination(int dayOfYear) {
  return 23.45 * std::sin(2 * std::numbers::pi * (284 + dayOfYear) / 365);
}

// The sun's altitude (degrees) at latitude `latitude` (north positive) with
// declination `declination`, `hours` from solar noon:
// sin a = sin(lat) sin(dec) + cos(lat) cos(dec) cos(15° hours).
inline double SolarAltitude(double latitude, double declination, double hours) {
  constexpr double kDegree = std::numbers::pi / 180;
  const double lat = latitude * kDegree, dec = declination * kDegree, omega = 15 * hours * kDegree;
  return std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(omega)) / kDegree;
}

// The clock hours (0 to 23) of a design day's largest horizontal irradiance
// and of its warmest hour.
struct DayPeaks {
  int sun = -1, warmest = -1;
};
inline DayPeaks PeaksOf(const QMV42WOL::CWeather& w, int16_t month) {
  DayPeaks peaks{0, 0};
  for (int16_t h = 2; h <= 24; ++h) {
    if (w.DesITOT(month, h, 17) > w.DesITOT(month, static_cast<int16_t>(peaks.sun + 1), 17)) peaks.sun = h - 1;
    if (w.DesDB(month, h) > w.DesDB(month, static_cast<int16_t>(peaks.warmest + 1))) peaks.warmest = h - 1;
  }
  return peaks;
}

}  // namespace zelkor::test

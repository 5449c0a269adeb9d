/*
 * Wraps the solar functions of the namespace as operations that take and return single-precision
 * values. Each public operation hands its work to Run as a lambda, which reports a failure through
 * OnError and rethrows it. CalcDesignMonthSolar does a whole design day in one call, while the
 * step operations are chained by the caller: SolarDay and HourAngle feed SunAltitude, whose
 * results feed IncidenceCosine and SurfaceRadiation, and that beam goes to RefGlassFactors. No
 * results are kept between calls, so the caller carries them.
 */
#include "Quorril/QuorrilCalc.h"

#include <cmath>

#include "Quorril/Irradiance.h"
#include "Quorril/SolarError.h"
#include "Quorril/SolarPosition.h"

namespace Quorril {
namespace {

// Calculations run in double and are narrowed once, on the way out.
float Single(double value) { return static_cast<float>(value); }

// The days are checked only when the period applies, so a caller without daylight saving may pass
// zeros. A first day after the last is valid and wraps over the year's end: 300 to 90 contains day
// 10.
SavingPeriod Saving(bool applies, int first, int last) {
  if (applies) {
    RequireDayOfYear(first);
    RequireDayOfYear(last);
  }
  return {applies, first, last};
}

void RequireClearness(double clearness) {
  RequireFinite({clearness});
  if (!(clearness > 0)) Fail(code::ClearnessNotPositive);
}

// OnSurface makes the same check, but in CalcDesignMonthSolar that would come after the first
// hour's sun values had been stored.
void RequireReflectance(double reflectance) {
  if (!(reflectance >= 0 && reflectance <= 1)) Fail(code::ReflectanceOutOfRange);
}

}  // namespace

// The bare throw passes on the original exception after the event. For outputs to stay untouched
// on failure, a body must finish everything that can throw before it assigns its first output.
template <class Body>
void QuorrilCalc::Run(const char* procedure, Body&& body) const {
  try {
    body();
  } catch (...) {
    OnError.Raise(vb::CurrentError(), "Quorril", "QuorrilCalc", procedure);
    throw;
  }
}

void QuorrilCalc::DayOfYear(int16_t month, int16_t day, int16_t& dayOfYear) const {
  // The Quorril:: prefix is needed here and in the other same-named operations: inside the class
  // the member hides the namespace function. A day of 1 to 365 fits int16_t.
  Run("DayOfYear()", [&] { dayOfYear = static_cast<int16_t>(Quorril::DayOfYear(month, day)); });
}

// The design day is the 21st, so July gives 181 + 21 = 202.
void QuorrilCalc::DesignDayOfYear(int16_t month, int16_t& dayOfYear) const {
  Run("DesignDayOfYear()", [&] { dayOfYear = static_cast<int16_t>(Quorril::DesignDayOfYear(month)); });
}

void QuorrilCalc::CalcDesignMonthSolar(int16_t month, float latitude, float tzMeridian, float longitude,
                                       bool daylightSaving, int16_t firstSavingDay, int16_t lastSavingDay,
                                       float clearness, float groundReflectance, HourArray& directNormal,
                                       HourSurfaceArray& diffuse, HourSurfaceArray& total,
                                       HourSurfaceArray& beamAbsorbed, HourSurfaceArray& beamTransmitted,
                                       HourArray& altitude, HourArray& azimuth, HourArray& hourAngle,
                                       float& declination) const {
  Run("CalcDesignMonthSolar()", [&] {
    // Every argument is checked before the first array element is written.
    const int day = Quorril::DesignDayOfYear(month);
    RequireLatitude(latitude);
    RequireMeridian(tzMeridian);
    RequireLongitude(longitude);
    RequireClearness(clearness);
    RequireReflectance(groundReflectance);
    const SavingPeriod saving = Saving(daylightSaving, firstSavingDay, lastSavingDay);

    for (int h = 1; h <= 24; ++h) {
      // Hour h stands for clock hour h - 1. Inside the saving period h = 13 becomes standard hour
      // 11, and h = 1 becomes -1; that is harmless, since the hour angle is taken over a whole
      // turn.
      const SunPosition sun = SunAt(day, saving.StandardHours(day, h - 1), latitude, tzMeridian, longitude);
      const double sinAlt = std::sin(sun.altitude), cosAlt = std::cos(sun.altitude);
      // With the sun down this is all zeros, and the surface and glass values below then come out
      // zero as well.
      const ClearSky sky = DesignClearSky(month, sinAlt, clearness);
      directNormal[h] = Single(sky.directNormal);
      altitude[h] = Single(sun.altitude);
      azimuth[h] = Single(sun.azimuth);
      hourAngle[h] = Single(sun.hourAngle);
      for (int s = 1; s <= kSurfaceCount; ++s) {
        const Surface surface = DesignSurface(s);
        // For the horizontal surface the sine of the tilt is 0, so the azimuth drops out and the
        // result is sinAlt.
        const double cosIncidence = Quorril::IncidenceCosine(
            cosAlt, sinAlt, surface.cosTilt, surface.sinTilt,
            std::cos(Quorril::SurfaceSolarAzimuth(sun.azimuth, surface.azimuth)));
        const SurfaceIrradiance on =
            OnSurface(sinAlt, surface.cosTilt, cosIncidence, sky.directNormal, sky.diffuseHorizontal,
                      groundReflectance, surface.sinTilt, GroundViewFactor(surface.cosTilt));
        // Takes the beam already projected on the surface, not the direct normal, so the cosine
        // must not be applied to it again beforehand.
        const GlassBeam glass = ReferenceGlassBeam(cosIncidence, on.beam);
        diffuse.at(h, s) = Single(on.diffuse);
        total.at(h, s) = Single(on.total);
        beamAbsorbed.at(h, s) = Single(glass.absorbed);
        beamTransmitted.at(h, s) = Single(glass.transmitted);
      }
    }
    // The site's solar noon falls near universal time 12 h + longitude / 15.
    declination = Single(Declination(day, 12.0 + longitude / 15.0));
  });
}

void QuorrilCalc::SolarDay(float& declination, float& a, float& b, int16_t dayOfYear) const {
  Run("SolarDay()", [&] {
    // DayDeclination evaluates the day at 18 h universal time, noon on the 90° meridian, whatever
    // the site. The declination from CalcDesignMonthSolar follows the longitude and can differ
    // slightly.
    const double d = DayDeclination(dayOfYear);
    declination = Single(d);
    a = Single(std::cos(d));
    b = Single(std::sin(d));
  });
}

void QuorrilCalc::SolarTime(int16_t dayOfYear, int16_t savingFirst, int16_t savingLast, int16_t savingApplies,
                            float clockHours, float tzMeridian, float longitude, float& solarHours) const {
  Run("SolarTime()", [&] {
    RequireDayOfYear(dayOfYear);
    RequireFinite({clockHours});
    // Clock 13 on a day inside the period is standard hour 12. With meridian 90 and longitude 87,
    // the site then gains (90 - 87) / 15 = 0.2 h, besides the equation of time.
    const SavingPeriod saving = Saving(savingApplies != 0, savingFirst, savingLast);
    solarHours =
        Single(Quorril::SolarTime(dayOfYear, saving.StandardHours(dayOfYear, clockHours), tzMeridian, longitude));
  });
}

void QuorrilCalc::HourAngle(float solarHours, float& hourAngle, float& c) const {
  Run("HourAngle()", [&] {
    // Solar hours outside 0 to 24 are accepted and wrapped. Hour 15 gives 45°, or 0.785 rad, and c
    // = 0.707; mornings are negative.
    const double h = Quorril::HourAngle(solarHours);
    hourAngle = Single(h);
    c = Single(std::cos(h));
  });
}

void QuorrilCalc::SunAltitude(float cosLatitude, float sinLatitude, float a, float b, float c, float& altitude,
                              float& y, float& z) const {
  Run("SunAltitude()", [&] {
    const double sinAlt = SinAltitude(RequireUnit(cosLatitude), RequireUnit(sinLatitude), RequireUnit(a),
                                      RequireUnit(b), RequireUnit(c));
    // SinAltitude clamps its result, so asin is defined. The altitude lies within ±π/2, which
    // keeps y from going negative.
    const double alt = std::asin(sinAlt);
    altitude = Single(alt);
    y = Single(std::cos(alt));
    z = Single(sinAlt);
  });
}

// The azimuth follows from latitude, declination and hour angle alone.
void QuorrilCalc::SunAzimuth(float latitude, float cosLatitude, float sinLatitude, float /*altitude*/, float /*y*/,
                             float /*z*/, float b, float hourAngle, float& azimuth) const {
  Run("SunAzimuth()", [&] {
    // Latitude is only validated here; the calculation uses its cosine and sine, which the caller
    // must keep consistent with it.
    RequireLatitude(latitude);
    RequireFinite({hourAngle});
    azimuth = Single(SolarAzimuth(RequireUnit(cosLatitude), RequireUnit(sinLatitude), RequireUnit(b), hourAngle));
  });
}

void QuorrilCalc::SurfaceSolarAzimuth(float solarAzimuth, float surfaceAzimuth, float& cosG, float& g) const {
  Run("SurfaceSolarAzimuth()", [&] {
    const double gamma = Quorril::SurfaceSolarAzimuth(solarAzimuth, surfaceAzimuth);
    cosG = Single(std::cos(gamma));
    g = Single(gamma);
  });
}

void QuorrilCalc::IncidenceCosine(float y, float z, float cosTilt, float sinTilt, float g, float& cosIncidence) const {
  Run("IncidenceCosine()", [&] {
    RequireFinite({g});
    // y and z serve as cosine and sine of the altitude. The result stays negative for a sun behind
    // the surface, and SurfaceRadiation relies on that sign.
    cosIncidence = Single(Quorril::IncidenceCosine(RequireUnit(y), RequireUnit(z), RequireUnit(cosTilt),
                                                   RequireUnit(sinTilt), std::cos(g)));
  });
}

void QuorrilCalc::SkyFactor(float cosTilt, float& factor) const {
  Run("SkyFactor()", [&] {
    // RequireUnit also clamps, so a cosine rounded just above 1 cannot put a negative number under
    // the root. A cosine of 0.5 gives 0.866.
    const double c = RequireUnit(cosTilt);
    factor = Single(std::sqrt(1.0 - c * c));
  });
}

void QuorrilCalc::GroundFactor(float cosTilt, float& factor) const {
  // A vertical surface gets 0.5, a horizontal one facing up 0.
  Run("GroundFactor()", [&] { factor = Single(GroundViewFactor(RequireUnit(cosTilt))); });
}

void QuorrilCalc::SurfaceRadiation(float z, float cosTilt, float cosIncidence, float directNormal,
                                   float diffuseHorizontal, float groundReflectance, float skyFactor,
                                   float groundFactor, float& u, float& diffuse, float& total) const {
  Run("SurfaceRadiation()", [&] {
    // skyFactor and groundFactor are expected from SkyFactor and GroundFactor for the same
    // cosTilt; nothing here checks that they agree.
    const SurfaceIrradiance on = OnSurface(RequireUnit(z), RequireUnit(cosTilt), RequireUnit(cosIncidence),
                                           directNormal, diffuseHorizontal, groundReflectance, skyFactor, groundFactor);
    u = Single(on.beam);
    diffuse = Single(on.diffuse);
    total = Single(on.total);
  });
}

// The factors are those of the beam alone; the diffuse plays no part.
void QuorrilCalc::RefGlassFactors(float& beamAbsorbed, float& beamTransmitted, float cosIncidence, float /*diffuse*/,
                                  float u) const {
  Run("RefGlassFactors()", [&] {
    // Needed because ReferenceGlassBeam would take a NaN beam as no beam and return zeros instead
    // of failing.
    RequireFinite({u});
    const GlassBeam glass = ReferenceGlassBeam(RequireUnit(cosIncidence), u);
    beamAbsorbed = Single(glass.absorbed);
    beamTransmitted = Single(glass.transmitted);
  });
}

void QuorrilCalc::ExtraterrestrialDaily(int16_t dayOfYear, float latitude, float declination,
                                        float& dailyRadiation) const {
  Run("ExtraterrestrialDaily()",
      [&] { dailyRadiation = Single(Quorril::ExtraterrestrialDaily(dayOfYear, latitude, declination)); });
}

void QuorrilCalc::CosIncidence(float cosAltitude, float sinAltitude, float cosTilt, float sinTilt,
                               float cosAzimuthDifference, float& cosIncidence) const {
  Run("CosIncidence()", [&] {
    // Same relation as IncidenceCosine, but the last argument is already the cosine of the azimuth
    // difference, not the angle.
    cosIncidence = Single(Quorril::IncidenceCosine(RequireUnit(cosAltitude), RequireUnit(sinAltitude),
                                                   RequireUnit(cosTilt), RequireUnit(sinTilt),
                                                   RequireUnit(cosAzimuthDifference)));
  });
}

void QuorrilCalc::SkyDiffuseFactor(float cosIncidence, float tilt, float& factor) const {
  Run("SkyDiffuseFactor()", [&] {
    // Here the tilt is an angle in radians, unlike the cosine taken by the neighbouring
    // operations.
    RequireFinite({tilt});
    factor = Single(SkyDiffuseRatio(RequireUnit(cosIncidence), std::cos(tilt), std::sin(tilt)));
  });
}

void QuorrilCalc::GroundReflectFactor(float cosTilt, float& factor) const {
  Run("GroundReflectFactor()", [&] { factor = Single(GroundViewFactor(RequireUnit(cosTilt))); });
}

}  // namespace Quorril

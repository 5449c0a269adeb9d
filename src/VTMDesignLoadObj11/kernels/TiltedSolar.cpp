/*
 * Builds each hour's beam and diffuse irradiance from the sun's angles, the solar engine's factors
 * and the day's horizontal diffuse. Tilt and ground factor are fixed before the loop; within it
 * the cosine must come first, since both the beam and the sky factor use it.
 */
#include "VTMDesignLoadObj11/kernels/TiltedSolar.h"

#include <cmath>

#include "VTMDesignLoadObj11/kernels/ExternalShading.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

void TiltedSurfaceIrradiance(const Quorril::QuorrilCalc& solar, const psychro::MinMaxHelper& minMax,
                             const DesignDay& day, float groundReflectance, int16_t exposure, float tilt,
                             TiltedIrradiance& sun) {
  // Exposure and tilt arrive in degrees; the day's sun angles enter the trigonometry unconverted,
  // so they must already be radians.
  const float surfaceAzimuth = fnExposureAngle(exposure) * RadiansPerDegree;
  const float tiltRadians = tilt * RadiansPerDegree;
  const float cosTilt = std::cos(tiltRadians);
  const float sinTilt = std::sin(tiltRadians);
  float groundFactor = 0;
  solar.GroundReflectFactor(cosTilt, groundFactor);
  const HourlyProfile& skyDiffuse = day.IDIFF(HorizontalExposure);

  for (int h = 0; h < HoursPerDay; ++h) {
    const float altitude = day.AltAngle[h];
    float sinAltitude = 0;
    sun.Cosines[h] = 0;
    sun.Direct[h] = 0;
    // With the sun down, sinAltitude stays 0 and the beam drops out of the ground term too.
    if (altitude > 0) {
      sinAltitude = std::sin(altitude);
      const float cosAzimuthDifference = std::cos(day.AziAngle[h] - surfaceAzimuth);
      solar.CosIncidence(std::cos(altitude), sinAltitude, cosTilt, sinTilt, cosAzimuthDifference, sun.Cosines[h]);
      // A sun behind the surface keeps its negative cosine, but the beam is stored as 0.
      sun.Direct[h] = vb::ToSingle(
          minMax.MaxOf(static_cast<double>(day.SolarMult) * day.IDN[h] * sun.Cosines[h], 0.0));
    }
    float skyFactor = 0;
    solar.SkyDiffuseFactor(sun.Cosines[h], tiltRadians, skyFactor);
    const float sky = vb::ToSingle(static_cast<double>(day.SolarMult) * skyDiffuse[h] * skyFactor);
    // Left without SolarMult, which the next statement applies once: 250 × 0.6 + 40 = 190.
    const double globalHorizontal = static_cast<double>(day.IDN[h]) * sinAltitude + skyDiffuse[h];
    const float ground =
        vb::ToSingle(globalHorizontal * day.SolarMult * groundReflectance * groundFactor);
    sun.Diffuse[h] = vb::ToSingle(static_cast<double>(sky) + ground);
  }
}

}  // namespace VTMDesignLoadObj11

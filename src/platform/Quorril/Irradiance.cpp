/*
 * Turns a sun position into irradiance on a surface and through reference glass. DesignClearSky
 * supplies direct normal and horizontal diffuse; IncidenceCosine relates sun to surface; OnSurface
 * combines both into beam and diffuse, and its beam feeds ReferenceGlassBeam.
 * ExtraterrestrialDaily stands apart, integrating over a day from latitude and declination. The
 * functions keep no state, and angles are in radians except the latitude in degrees.
 */
#include "Quorril/Irradiance.h"

#include <cmath>
#include <numbers>

#include "Quorril/SolarError.h"
#include "vb/Error.h"

namespace Quorril {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

struct ClearSkyConstants {
  double A;  // apparent extraterrestrial irradiance, Btu/(h ft²)
  double B;  // atmospheric extinction coefficient
  double C;  // diffuse radiation factor
};

constexpr std::array<ClearSkyConstants, 12> kClearSky{{
    {390, 0.142, 0.058}, {385, 0.144, 0.060}, {376, 0.156, 0.071}, {360, 0.180, 0.097},
    {350, 0.196, 0.121}, {345, 0.205, 0.134}, {344, 0.207, 0.136}, {351, 0.201, 0.122},
    {365, 0.177, 0.092}, {378, 0.160, 0.073}, {387, 0.149, 0.063}, {391, 0.142, 0.057},
}};

// Solar constant, 1367 W/m², in Btu/(h ft²).
constexpr double kSolarConstant = 433.33;

// Horner's scheme, hence the reverse walk from the highest power. At x = 1 the sum is that of the
// coefficients, 0.87032 for kDsaTransmittance.
double Polynomial(const std::array<double, 6>& coefficients, double x) {
  double sum = 0;
  for (auto it = coefficients.rbegin(); it != coefficients.rend(); ++it) sum = sum * x + *it;
  return sum;
}

// Vertical-to-horizontal sky diffuse ratio Y.
double VerticalSkyRatio(double cosIncidence) {
  // The floor takes over once the sun is well behind the surface: cosine -0.2 gives 0.475, but
  // -0.3 gives 0.447 and so 0.45.
  return std::fmax(0.45, 0.55 + 0.437 * cosIncidence + 0.313 * cosIncidence * cosIncidence);
}

}  // namespace

ClearSky DesignClearSky(int month, double sinAltitude, double clearness) {
  RequireMonth(month);
  RequireFinite({sinAltitude, clearness});
  if (!(clearness > 0)) Fail(code::ClearnessNotPositive);
  // Must precede the division: zero would divide by zero, and a negative sine would make the
  // exponential grow.
  if (sinAltitude <= 0) return {};
  const auto& k = kClearSky[month - 1];
  const double directNormal = clearness * k.A * std::exp(-k.B / sinAltitude);
  return {directNormal, k.C * directNormal};
}

double IncidenceCosine(double cosAltitude, double sinAltitude, double cosTilt, double sinTilt,
                       double cosSurfaceSolarAzimuth) {
  return cosAltitude * cosSurfaceSolarAzimuth * sinTilt + sinAltitude * cosTilt;
}

double SurfaceSolarAzimuth(double solarAzimuth, double surfaceAzimuth) {
  RequireFinite({solarAzimuth, surfaceAzimuth});
  // std::remainder can return either end of [-π, π], so -π is folded onto π. Azimuths -3 and 3
  // differ by -6, which becomes 0.283.
  double gamma = std::remainder(solarAzimuth - surfaceAzimuth, 2 * kPi);
  if (gamma <= -kPi) gamma += 2 * kPi;
  return gamma;
}

double SkyDiffuseRatio(double cosIncidence, double cosTilt, double sinTilt) {
  return VerticalSkyRatio(cosIncidence) * sinTilt + std::fmax(cosTilt, 0.0);
}

double GroundViewFactor(double cosTilt) { return (1.0 - cosTilt) / 2.0; }

SurfaceIrradiance OnSurface(double sinAltitude, double cosTilt, double cosIncidence, double directNormal,
                            double diffuseHorizontal, double groundReflectance, double skyWeight, double groundFactor) {
  RequireFinite({directNormal, diffuseHorizontal, skyWeight, groundFactor});
  // Written as a negated range so that NaN fails too; the reflectance is not in the finite check
  // above.
  if (!(groundReflectance >= 0 && groundReflectance <= 1)) Fail(code::ReflectanceOutOfRange);
  const double sunUp = sinAltitude > 0 ? 1.0 : 0.0;
  // Zeroed with the sun down, so a negative sinAltitude cannot pull globalHorizontal below the sky
  // diffuse.
  const double normal = std::fmax(directNormal, 0.0) * sunUp;
  const double skyDiffuse = std::fmax(diffuseHorizontal, 0.0);

  SurfaceIrradiance result;
  result.beam = normal * std::fmax(cosIncidence, 0.0);
  const double globalHorizontal = normal * sinAltitude + skyDiffuse;
  result.diffuse = skyDiffuse * SkyDiffuseRatio(cosIncidence, cosTilt, skyWeight) +
                   globalHorizontal * groundReflectance * groundFactor;
  result.total = result.beam + result.diffuse;
  return result;
}

GlassBeam ReferenceGlassBeam(double cosIncidence, double beamOnSurface) {
  if (!(cosIncidence > 0 && beamOnSurface > 0)) return {};
  // Just above grazing the transmittance polynomial dips below zero; no glass
  // gives back radiation.
  return {beamOnSurface * std::fmax(Polynomial(kDsaAbsorptance, cosIncidence), 0.0),
          beamOnSurface * std::fmax(Polynomial(kDsaTransmittance, cosIncidence), 0.0)};
}

double ExtraterrestrialDaily(int dayOfYear, double latitude, double declination) {
  RequireDayOfYear(dayOfYear);
  RequireLatitude(latitude);
  RequireFinite({declination});
  const double phi = latitude * kDegree;
  // Near the poles cc vanishes, so the sign of ss decides between a sunset of π and 0 without
  // dividing. Elsewhere the clamp on -ss / cc keeps acos defined.
  const double cc = std::cos(phi) * std::cos(declination), ss = std::sin(phi) * std::sin(declination);
  // Sunset hour angle; polar day and polar night included.
  const double sunset = cc <= 1e-12 ? (ss > 0 ? kPi : 0.0) : std::acos(std::fmax(-1.0, std::fmin(1.0, -ss / cc)));
  const double normal = kSolarConstant * (1.0 + 0.033 * std::cos(2 * kPi * (dayOfYear - 3) / 365.0));
  return std::fmax(0.0, 24.0 / kPi * normal * (cc * std::sin(sunset) + sunset * ss));
}

Surface DesignSurface(int surface) {
  if (surface < 1 || surface > kSurfaceCount) vb::Raise(vb::err::SubscriptOutOfRange);
  // Handled before the azimuth formula, which holds for 1 to 16 only: surface 5 gives 90°, east,
  // and 16 gives -157.5°.
  if (surface == kSurfaceCount) return {1.0, 0.0, 0.0};
  return {0.0, 1.0, (180.0 - 22.5 * (surface - 1)) * kDegree};
}

}  // namespace Quorril

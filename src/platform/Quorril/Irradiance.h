#pragma once
// Solar radiation on the design day and on building surfaces, in Btu/(h ft²).
//
// - Clear-sky design day: the Handbook's older clear-sky model, direct normal
//   E_DN = CN A exp(-B / sin β) with the clearness number CN, and diffuse on
//   the horizontal C E_DN, with A, B, C of the 21st of each month from
//   ASHRAE Handbook—Fundamentals (2005), ch. 31 "Fenestration", Table 7
//   "Extraterrestrial Solar Radiation Intensity and Related Data" (the last
//   edition to carry this model; the earlier editions give the same values).
// - Sky diffuse on a surface of tilt Σ: E_d,h (Y sin Σ + max(cos Σ, 0)), Y
//   the vertical-to-horizontal ratio max(0.45, 0.55 + 0.437 cos θ + 0.313
//   cos² θ) of ASHRAE Handbook—Fundamentals (2017), ch. 14; it is Y on a
//   vertical surface and 1 on the horizontal.
// - Ground-reflected: global horizontal × reflectance × (1 - cos Σ) / 2.
// - Reference glass: clear double-strength sheet (DSA), its transmittance and
//   absorptance polynomials in the cosine of incidence.

#include <array>

namespace Quorril {

struct ClearSky {
  double directNormal = 0;
  double diffuseHorizontal = 0;
};
// The design day's clear sky of a month for a sun whose altitude has the
// given sine; nothing while the sun is down.
ClearSky DesignClearSky(int month, double sinAltitude, double clearness);

// Cosine of the angle of incidence of the beam on a surface (negative when the
// sun is behind it; not clamped).
double IncidenceCosine(double cosAltitude, double sinAltitude, double cosTilt, double sinTilt,
                       double cosSurfaceSolarAzimuth);
// Solar azimuth less surface azimuth, brought into (-π, π].
double SurfaceSolarAzimuth(double solarAzimuth, double surfaceAzimuth);

// Sky diffuse on a surface per unit of sky diffuse on the horizontal.
double SkyDiffuseRatio(double cosIncidence, double cosTilt, double sinTilt);
// Share of the ground's reflected radiation a surface sees, (1 - cos Σ) / 2.
double GroundViewFactor(double cosTilt);

struct SurfaceIrradiance {
  double beam = 0;     // direct on the surface
  double diffuse = 0;  // sky diffuse plus ground-reflected
  double total = 0;
};
// Radiation on a surface from the direct normal and the horizontal diffuse.
// skyWeight weighs the sun-dependent part of the sky diffuse (the sine of the
// tilt) and groundFactor is the ground's view factor. Negative irradiances
// count as none.
SurfaceIrradiance OnSurface(double sinAltitude, double cosTilt, double cosIncidence, double directNormal,
                            double diffuseHorizontal, double groundReflectance, double skyWeight, double groundFactor);

// The reference glass: T(x) = Σ t_j x^j and A(x) = Σ a_j x^j, x the cosine
// of incidence.
inline constexpr std::array<double, 6> kDsaTransmittance{-0.00885, 2.71235, -0.62062, -7.07329, 9.75995, -3.89922};
inline constexpr std::array<double, 6> kDsaAbsorptance{0.01154, 0.77674, -3.94657, 8.57881, -8.38135, 3.01188};

struct GlassBeam {
  double absorbed = 0;
  double transmitted = 0;
};
// Beam radiation absorbed in and transmitted through the reference glass,
// per ft² of glass, for a beam irradiance on the surface.
GlassBeam ReferenceGlassBeam(double cosIncidence, double beamOnSurface);

// Daily extraterrestrial radiation on a horizontal surface, Btu/ft² per day.
double ExtraterrestrialDaily(int dayOfYear, double latitude, double declination);

// The 17 design surfaces: 1 N ... 16 NNW vertical, 22.5° apart, azimuth
// (180 - 22.5 (s - 1))° (south 0, east positive), and 17 horizontal.
struct Surface {
  double cosTilt;
  double sinTilt;
  double azimuth;  // rad
};
inline constexpr int kSurfaceCount = 17;
Surface DesignSurface(int surface);

}  // namespace Quorril

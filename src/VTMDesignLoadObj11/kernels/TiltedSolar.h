#pragma once
// Solar irradiance on a tilted surface (a sloped roof, a skylight in it) for
// the 24 hours of a design day, from the design day's sun and its direct
// normal and horizontal diffuse irradiance. Vertical exposures and the
// horizontal take the weather's own surface data instead.

#include <cstdint>

#include "Quorril/QuorrilCalc.h"
#include "VTMDesignLoadObj11/kernels/DesignDay.h"
#include "psychro/MinMaxHelper.h"

namespace VTMDesignLoadObj11 {

// Hourly irradiance on one tilted surface, solar multiplier included, Btu/h·ft².
struct TiltedIrradiance {
  // Cosine of the beam's angle of incidence: 0 while the sun is down, negative
  // while it is behind the surface.
  HourlyProfile Cosines;
  HourlyProfile Direct;   // beam on the surface, never negative
  HourlyProfile Diffuse;  // sky diffuse plus ground-reflected
};

// The surface faces the azimuth of `exposure` (fnExposureAngle; the
// horizontal exposure faces south) and rises `tilt` degrees from the
// horizontal. The sky diffuse is the horizontal diffuse times the solar
// engine's sky factor; the ground reflects the global horizontal irradiance
// by `groundReflectance` into the surface's view of the ground. Faults of the
// solar engine propagate; the hours before the fault keep their values.
void TiltedSurfaceIrradiance(const Quorril::QuorrilCalc& solar, const psychro::MinMaxHelper& minMax,
                             const DesignDay& day, float groundReflectance, int16_t exposure, float tilt,
                             TiltedIrradiance& sun);

}  // namespace VTMDesignLoadObj11

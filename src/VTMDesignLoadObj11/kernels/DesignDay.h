#pragma once
// One design day as the load computations read it: by load hour 0..23 (the
// weather's hour h + 1), with the irradiance of the 17 design solar surfaces
// (the 16 vertical exposures, then the horizontal).

#include <cstdint>

#include "VTMDesignLoadObj11/kernels/PeriodicDay.h"
#include "vb/Array.h"

namespace VTMDesignLoadObj11 {

// Exposure numbers: 1..16 the vertical exposures 22.5° apart, 17 the horizontal.
inline constexpr int16_t HorizontalExposure = 17;

// A value per design solar surface and hour.
using SurfaceProfiles = vb::Array<HourlyProfile, 1, HorizontalExposure>;

// One design day. Temperatures °F, humidity ratio lb/lb, irradiance Btu/h·ft²,
// angles radians.
struct DesignDay {
  HourlyProfile DB;        // dry-bulb
  HourlyProfile SH;        // humidity ratio
  HourlyProfile IDN;       // direct normal irradiance
  HourlyProfile AltAngle;  // sun altitude; 0 or less while the sun is down
  HourlyProfile AziAngle;  // sun azimuth
  SurfaceProfiles IDIFF;     // diffuse irradiance on each surface
  SurfaceProfiles ITOT;      // total irradiance on each surface
  SurfaceProfiles SBeamTrn;  // beam transmitted per ft² of the reference glass
  SurfaceProfiles SBeamAbs;  // beam absorbed per ft² of the reference glass
  float SolarMult = 1;       // every irradiance of the month is multiplied by it
};

}  // namespace VTMDesignLoadObj11

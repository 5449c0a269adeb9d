#pragma once
// The design weather as the load engine reads it: the winter design condition
// and, for each month, the design day by load hour 0..23 (the weather's hour
// h + 1) with the irradiance of the 17 design solar surfaces (the 16 vertical
// exposures, then the horizontal). The engine reads the weather object into
// this once per run, so its hour loops index plain arrays.

#include <cstdint>

#include "VTMDesignLoadObj11/PeriodicDay.h"
#include "vb/Array.h"

namespace QMV42WOL {
class CWeather;
}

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

struct DesignWeather {
  float WinterDB = 0;          // winter design dry-bulb, °F
  float WinterWB = 0;          // its coincident wet-bulb, °F
  float DesBaromPress = 14.696f;  // psia
  float GrdReflect = 0;        // ground reflectance
  float SoilConductivity = 0;  // Btu/h·ft·°F
  vb::Array<DesignDay, 1, 12> Months;
};

// Reads the design weather object's winter condition and twelve design days.
// Faults of the weather object are reported through its own OnError and read as 0.
void ReadDesignWeather(const QMV42WOL::CWeather& objWeather, DesignWeather& weather);

}  // namespace VTMDesignLoadObj11

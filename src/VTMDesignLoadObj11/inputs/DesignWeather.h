#pragma once
// The design weather as the load engine reads it: the winter design condition
// and the design day of each month (DesignDay.h). The engine reads the
// weather object into this once per run, so its hour loops index plain arrays.

#include <cstdint>

#include "VTMDesignLoadObj11/kernels/DesignDay.h"
#include "vb/Array.h"

namespace QMV42WOL {
class CWeather;
}

namespace VTMDesignLoadObj11 {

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

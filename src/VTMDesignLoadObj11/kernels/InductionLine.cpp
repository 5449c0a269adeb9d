/*
 * Keeps a running minimum that starts at the supply temperature and meets each zone's room
 * temperature less its load per airflow.
 */
#include "VTMDesignLoadObj11/kernels/InductionLine.h"

#include <cmath>

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

namespace {
constexpr float LeastPrimaryCFM = 0.1f;  // CFM: below it there is no supply temperature
}

float InductionCoolingLine(float supplyTemp, std::span<const InductionZone> zones, float rhoCpK) {
  float line = supplyTemp;
  for (const InductionZone& zone : zones) {
    // The negated test also skips a NaN airflow.
    if (!(zone.cfm > LeastPrimaryCFM)) continue;
    // Load 2160 at 100 CFM, factor 1.08 and room 75 asks for 75 − 20 = 55.
    const float asked = vb::ToSingle(zone.room - vb::Divide(zone.load, double{rhoCpK} * zone.cfm));
    line = static_cast<float>(std::fmin(line, asked));
  }
  return line;
}

}  // namespace VTMDesignLoadObj11

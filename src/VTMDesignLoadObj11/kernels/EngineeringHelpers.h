#pragma once
// Small engineering formulas the calculation's classes share: fan power,
// coil water flow, the largest occupant count and the running number of a
// space over an air system's zones.
//
// Each formula takes its constants as Singles (0.7457 kW/hp, 7.48 gal/ft³,
// 62.3 lb/ft³, 60 min/h, 0.00011732 kW per CFM and in. wg = 0.7457 / 6356),
// evaluates in double precision and rounds the result to a Single. None
// raises an event: a failure (overflow, a result that is not a number, a
// missing zone) gives the function's error value, -999 for fnWaterGPM and
// fnSpaceRefNum and 0 for the others.

#include <concepts>
#include <cstdint>
#include <span>

#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "vb/Array.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace VTMDesignLoadObj11::DLCommonMethods {

inline constexpr float WaterGPMError = -999.0f;
inline constexpr int16_t SpaceRefNumError = -999;

// Brake horsepower of a fan motor that draws `kw`.
float fnFanMotorBHP(float kw);

// Fan performance units are those of the air system's fan records:
// 0 brake horsepower, 1 total static pressure (in. wg), 2 motor input kW.

// The fan's total static pressure (in. wg) when its performance is entered
// as static pressure, else -1.
float fnFanStatic(int32_t perfUnits, float perfValue);

// Water flow (GPM) of a coil with `load` Btu/h and a water temperature
// difference of `deltaT` °F; 0 when the difference is not positive. The load
// keeps its sign.
float fnWaterGPM(float load, float deltaT);

// The largest occupant count (TotPeople) over months 1..12 and hours 0..23;
// never below 0.
float fnMaxPeople(const vb::Array2<ComponentLoadsRec, 1, 12, 0, 23>& componentLoads);

// Fan motor input power (kW) from the fan's entered performance: brake
// horsepower, static pressure (with the efficiency, 0.01 when it is not
// positive, and the airflow in CFM) or kW; 0 for any other unit.
float fnFanMotorKW(int32_t perfUnits, float perfValue, float efficiency, float cfm);

// The running number of space `nSpace` of zone `nZone` over the air system:
// the spaces of zones 1 to nZone - 1 plus nSpace, in 16-bit arithmetic. With
// the last zone and its space count it gives the number of spaces of the air
// system. `spacesInZone(k)` gives the space count of zone k and raises a
// vb::Error when zone k does not exist; any failure or 16-bit overflow gives
// -999.
template <std::invocable<int16_t> SpacesInZone>
int16_t fnSpaceRefNum(int16_t nZone, int16_t nSpace, SpacesInZone&& spacesInZone) {
  try {
    const int16_t before = vb::ToInt16(int32_t{nZone} - 1);
    int16_t sum = 0;
    for (int k = 1; k <= before; ++k) sum = vb::ToInt16(int32_t{sum} + spacesInZone(static_cast<int16_t>(k)));
    return vb::ToInt16(int32_t{sum} + nSpace);
  } catch (...) {
    return SpaceRefNumError;
  }
}

// The same over a list of space counts, zone 1 first.
int16_t fnSpaceRefNum(int16_t nZone, int16_t nSpace, std::span<const int16_t> spacesPerZone);

}  // namespace VTMDesignLoadObj11::DLCommonMethods

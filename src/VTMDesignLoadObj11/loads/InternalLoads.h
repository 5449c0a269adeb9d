#pragma once
// Infiltration and the internal loads of a space (people, lighting, electric
// equipment, miscellaneous heat): how much of each there is, and how an
// internal heat gain reaches the room air under each calculation method.
// The engine's procedures that compute these loads hour by hour live in
// InfiltrationLoads.cpp, PeopleLoads.cpp, LightingLoads.cpp and OtherLoads.cpp.

#include <cstdint>
#include <optional>

#include "VTMSpaceObj10/CSpace.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace VTMDesignLoadObj11 {

// Schedules that the library cannot load.
inline constexpr int32_t ErrCannotLoadTstatSchedule = vb::vbObjectError + 109;
inline constexpr int32_t ErrCannotLoadPeopleSchedule = vb::vbObjectError + 110;
inline constexpr int32_t ErrCannotLoadOverheadSchedule = vb::vbObjectError + 111;
inline constexpr int32_t ErrCannotLoadTaskSchedule = vb::vbObjectError + 112;
inline constexpr int32_t ErrCannotLoadElecSchedule = vb::vbObjectError + 113;
inline constexpr int32_t ErrCannotLoadMiscSensSchedule = vb::vbObjectError + 114;
inline constexpr int32_t ErrCannotLoadMiscLatSchedule = vb::vbObjectError + 115;

// The part of `quantity` in use in an hour whose fractional schedule value
// is `percent`.
inline float Scheduled(int16_t percent, double quantity) {
  return vb::ToSingle(static_cast<double>(percent) * quantity * 0.01);
}

// Btu/h per watt of lighting and equipment.
inline constexpr double BtuhPerWatt = 3.412;

// How an internal heat gain becomes a cooling load. The transfer function
// method delays one share of it through the room transfer function and counts
// the rest in its own hour; the radiant time series method spreads its radiant
// fraction over the day by the non-solar series and counts the rest at once.
struct InternalGainPath {
  double DelayedShare = 0;     // transfer function: share through the room transfer function
  double ImmediateShare = 1;   // transfer function: share counted in its own hour
  double RadiantFraction = 0;  // radiant time series
  // Transfer function: lighting's own numerator v0 (its v1 is 1 + W1 - v0,
  // so a steady gain still gives an equal load); none for the space's solar pair.
  std::optional<float> LightingV0 = std::nullopt;
};

// --- Infiltration ----------------------------------------------------------------

// Infiltration airflow, CFM, from an input mode and value: 0 the airflow
// itself, 1 CFM per ft² of gross exterior wall, 2 air changes per hour of
// the space's volume; any other mode gives 0.
float InfiltrationAirflow(int16_t spec, float value, const VTMSpaceObj10::CSpace& space);

// --- People ----------------------------------------------------------------------

// The number of occupants: the count itself (Spec 0), or the floor area over
// the area per person (Spec 1, when that area is at least 0.1 ft²); 0 otherwise.
float NumberOfPeople(const VTMSpaceObj10::CPeopleStruct& people, float floorArea);

// One met, Btu/h per person: the activity of an occupant is its total heat over it.
inline constexpr float BtuhPerMet = 331.2f;
// CO2 generation per person and met.
inline constexpr float CO2PerMet = 0.00883f;

// --- Lighting --------------------------------------------------------------------

// Numerator v0 of lighting's own room transfer function, by the overhead
// fixture (1 recessed unvented, 2 recessed vented, 3 free hanging; any other
// code 0) and whether the air system has a return plenum, and of task lighting.
struct LightingV0s {
  float Overhead = 0;
  float Task = 0;
};
LightingV0s LightingTFs(int16_t fixture, bool plenumUsed);

// Power, W, entered per ft² of floor (mode 1) or in total (mode 0); any other
// mode gives 0. Task lighting and electric equipment are entered this way.
double WattsByMode(int16_t spec, float watts, float floorArea);

// Overhead lighting power, W: as entered, times the ballast multiplier.
float OverheadLightingWatts(const VTMSpaceObj10::CLightStruct& light, float floorArea);

}  // namespace VTMDesignLoadObj11

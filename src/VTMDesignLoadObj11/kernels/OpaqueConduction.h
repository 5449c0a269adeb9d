#pragma once
// Conduction through the opaque exterior envelope (walls, and roofs after
// them): the sol-air temperatures of an exposure, the heating transmission,
// the split of a wall's gain between the room and the return plenum, and the
// hourly conduction gain of one design month by the assembly's conduction
// transfer function. The assembly is read from its library once per row into
// an OpaqueAssembly, so the month and hour loops touch no file.

#include <cstdint>
#include <string>

#include "VTMDesignLoadObj11/kernels/ConductionTF.h"
#include "VTMDesignLoadObj11/kernels/DesignDay.h"
#include "psychro/MinMaxHelper.h"

namespace VTMDesignLoadObj11 {

// What the load engine needs of a wall or roof assembly.
struct OpaqueAssembly {
  std::string Name;                    // as the library lists it
  float OverallUValue = 0;             // Btu/h·ft²·°F
  float Absorptivity = 0;              // outside solar absorptivity, 0..1
  float OutsideSurfaceResistance = 0;  // h·ft²·°F/Btu
  CtfCoefficients BTrans;              // b(1) current hour .. b(12) eleven hours back
  CtfCoefficients DTrans;              // d(1) (not used) .. d(12)
  float CTrans = 0;                    // sum of the c coefficients
  PeriodicResponse Conduction;         // of BTrans and DTrans (ConductionResponse), prepared once
};

// t_sa(h) = SolarMult × I_tot(h) × absorptivity / h_o + t_db(h) for the
// exposure's design solar surface, with h_o = 1 / outside surface resistance
// (held in single precision). A zero resistance raises Division by zero (11).
// Walls get no long-wave sky correction.
void SolAirTemperatures(const DesignDay& day, int16_t exposure, const OpaqueAssembly& assembly, HourlyProfile& tsa);

// The heat an element of conductance U × A loses at the winter design
// condition, never below 0: (heating set point − winter dry-bulb) × (U × A).
float HeatingTransmission(float heatSetpt, float winterDB, float uValue, float area,
                          const psychro::MinMaxHelper& minMax);

// How a wall's net area divides between the return plenum and the room: the
// plenum percentage applies to the gross area and is capped by the net area.
struct PlenumSplit {
  float PlenumArea = 0;
  float RoomArea = 0;
};
PlenumSplit SplitByPlenumShare(float netArea, float grossArea, int16_t plenumPercent,
                               const psychro::MinMaxHelper& minMax);

// The wall's net opaque area: gross area less its doors (solid and glass) and
// both window slots, subtracted in that order, never below 0.
float NetOpaqueArea(float grossArea, float doorArea, float doorGlassArea, float window1Area, float window2Area,
                    const psychro::MinMaxHelper& minMax);

}  // namespace VTMDesignLoadObj11

#pragma once
// Folding a space's loads into its zone (each space weighted by its
// multiplier) and a zone's loads into the air system. Pure arithmetic on the
// engine's records: every sum is formed in double precision and stored once in
// single precision; a sum beyond single precision raises Overflow (6) with the
// sums stored before it kept. The Month and Hour fields are never touched.

#include <cstdint>

#include "VTMDesignLoadObj11/results/SpaceLoadRecords.h"

namespace VTMDesignLoadObj11 {

// What one space brings to its zone besides its accumulators.
struct SpaceInZone {
  float FloorArea = 0;       // ft²
  float BuildingWeight = 0;  // lb/ft² of floor
  int16_t Multiplier = 1;    // identical spaces this one stands for
};

// zone += m × space for the areas, every cooling field of every month and
// hour, the envelope, infiltration, safety and total fields of the heating
// record, the plenum loads (the lighting share also times the zone's
// diversity factor), the floor area and the conductance. The zone's building
// weight becomes the mean of its spaces' weights weighted by multiplier times
// floor area; while the zone has no floor area it is the last space's weight.
void AddSpaceToZone(const SpaceAccumulators& space, const SpaceInZone& spaceData, ZoneAccumulators& zone);

// The air system's sums, held by the caller of the engine (and the floor
// area and areas, held by the engine).
struct SystemAccumulators {
  LoadDetailsRec& SysDetails;
  ComponentLoadsArray& SysCoolLoads;
  ComponentLoadsRec& SysHeatLoads;
  SystemLoadsArray& SysLoads;
  float& SysFloorArea;
};

// system += zone, without a multiplier: the areas, the cooling fields from
// SolarSens to LatUA (InfilCFM and CO2Generation stay per zone), the heating
// fields that AddSpaceToZone carries, the floor area, and the three plenum
// fields of the system loads.
void AddZoneToSystem(const ZoneAccumulators& zone, SystemAccumulators& system);

}  // namespace VTMDesignLoadObj11

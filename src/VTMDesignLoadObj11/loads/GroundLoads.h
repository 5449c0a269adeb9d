#pragma once
// Heat flow between a space and what lies beyond its partitions and floor:
// an unconditioned region whose temperature follows the outdoor temperature,
// and the ground under a slab on grade or a floor below grade. The engine's
// procedures that use these are in PartitionLoads.cpp and FloorLoads.cpp.

#include <cstdint>
#include <string>

#include "VTMSpaceObj10/CSpace.h"
#include "psychro/MinMaxHelper.h"
#include "vb/Error.h"

namespace VTMDesignLoadObj11 {

// Space input that the load calculation cannot use; the description names
// the space and the field.
inline constexpr int32_t ErrSpaceInput = vb::vbObjectError + 117;

// Raises ErrSpaceInput for space `spaceName`: "Space "<name>": <problem>".
[[noreturn]] void RaiseSpaceInput(const std::string& spaceName, const std::string& problem);

// The temperature of an unconditioned region: the straight line through
// (MinAmbient, MinSpaceTemp) and (MaxAmbient, MaxSpaceTemp) against the
// outdoor temperature, held between the two region temperatures (the lower
// bound first, so MaxSpaceTemp wins when the two are the wrong way round).
class RegionTemperature {
 public:
  // Equal outdoor temperatures give no line: ErrSpaceInput for `spaceName`,
  // naming `element` ("partition 1", "floor").
  template <class Region>
  RegionTemperature(const Region& region, const std::string& spaceName, const std::string& element)
      : RegionTemperature(region.MaxSpaceTemp(), region.MaxAmbient(), region.MinSpaceTemp(), region.MinAmbient(),
                          spaceName, element) {}
  RegionTemperature(float maxSpaceTemp, float maxAmbient, float minSpaceTemp, float minAmbient,
                    const std::string& spaceName, const std::string& element);

  float At(float outdoor, const psychro::MinMaxHelper& minMax) const;

 private:
  float maxSpaceTemp_, minSpaceTemp_, minAmbient_;
  float slope_;
};

// Ground heat loss of a slab floor, Btu/h, never below 0, from the floor's
// area, exposed perimeter, U-value and insulation, the soil conductivity
// (Btu/h·ft·°F) and the indoor-outdoor difference. A soil conductivity or
// U-value of 0 or less is reported as ErrSpaceInput for `spaceName`.
float SlabOnGradeLoss(const VTMSpaceObj10::CFloorStruct& floor, float soilConductivity, float heatSetpt,
                      float winterDB, const std::string& spaceName, const psychro::MinMaxHelper& minMax);

// A floor below grade loses heat through the buried wall, in an insulated
// band from grade down to the insulation depth and an uninsulated band below
// it, and through the floor itself.
struct BelowGradeLoss {
  float T1 = 0;     // conduction factor of the insulated band
  float T2 = 0;     // of the uninsulated band
  float Wall = 0;   // Btu/h
  float Floor = 0;  // Btu/h
  float Total = 0;  // Btu/h, never below 0
};
BelowGradeLoss SlabBelowGradeLoss(const VTMSpaceObj10::CFloorStruct& floor, float soilConductivity,
                                  float heatSetpt, float winterDB, const std::string& spaceName,
                                  const psychro::MinMaxHelper& minMax);

}  // namespace VTMDesignLoadObj11

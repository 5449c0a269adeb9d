#pragma once
// The rules by which a design calculation finishes its results, apart from
// the facade that calls them: the wet-bulb of a design hour, the zone loads
// lowered for diversity, and the space summaries handed to the result tree.
// Each raises a vb::Error on a failure; the facade reports it.

#include <cstdint>
#include <span>

#include "VTMDesignLoadObj11/inputs/SpaceLoadInputs.h"
#include "VTMDesignLoadObj11/results/ObjectList.h"
#include "VTMDesignLoadObj11/results/ResultContainers.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "psychro/PsychroCalc.h"

namespace VTMDesignLoadObj11 {

// Relative humidities (percent) that stand in for a design hour whose
// humidity ratio gives no wet-bulb: air too dry for the moist-air relations
// takes the dry one, any other failure the moist one.
inline constexpr float DrySubstituteRH = 5.0f;
inline constexpr float MoistSubstituteRH = 99.0f;

// The wet-bulb (°F) of air at `dryBulb` (°F) and `humidityRatio` (lb/lb)
// under `pressure` (psia). When the relations give none, the wet-bulb at the
// same dry-bulb and a substitute relative humidity chosen by the failure.
float DesignWetBulb(const psychro::PsychroCalc& psychro, float pressure, float dryBulb, float humidityRatio);

// The zone's loads below this diversity factor are lowered; from it on (and
// at 1, no diversity) they are kept.
inline constexpr float DiversityThreshold = 0.995f;

// Lowers the zone's sensible cooling load of every month and hour by the part
// of its people and lighting loads that diversity takes off:
//   SensLoad -= (1 - factor) × ((TaskLiteSens + OverLiteSens) + PeopleSens),
// each step in single precision, the components read from the zone's design
// loads of the same month and hour. Nothing changes when the factor is not
// below DiversityThreshold.
void AdjustZoneSensForDiversity(float diversityFactor, CCDLZone& designLoads, CCHLZone& hourlyLoads);

// Hands the space summaries to the spaces of the result tree. The summaries
// are numbered over the air system (zone 1's spaces first, each zone's in its
// own order); summary k goes to the Space record of its zone's space. `spacesPerZone` gives each zone's space count, zone 1
// first. A zone, space or summary that is missing raises Subscript out of
// range (9); the spaces before it keep what they were given.
void AssignSpcDesign(ObjectList<CCDLZone>& zones, std::span<const int16_t> spacesPerZone,
                     const OneBasedArray<SpaceSummaryRec>& spaceDesign);

}  // namespace VTMDesignLoadObj11

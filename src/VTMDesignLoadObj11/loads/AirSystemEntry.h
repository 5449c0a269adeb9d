#pragma once
// What the design calculation needs besides the load engine's entry
// (SpaceLoadEngine::SpaceLoadController) to run it on an air system: the
// arrays it lends for the run, sized for the air system's spaces and zones.

#include <memory>

#include "VTMDesignLoadObj11/inputs/SpaceLoadInputs.h"

namespace VTMSystemObj10 {
class CAirSystem;
}

namespace VTMDesignLoadObj11 {

// Cleared arrays for a run over the loaded air system `objAirSys`: one entry
// per space of its zones (the spaces of zone 1 first) and one per zone.
// Raises Overflow (6) beyond 32767 spaces.
std::unique_ptr<SpaceLoadArrays> SpaceLoadArraysFor(VTMSystemObj10::CAirSystem& objAirSys);

}  // namespace VTMDesignLoadObj11

#pragma once
// The return plenum an air system's zones send their air through, as the
// loads and the reports take it.

#include "VTMSystemObj10/CAirSystem.h"

namespace VTMSystemObj10 {

// The return plenum the zones' air passes on its way back, with its shares of
// the roofs', walls' and lights' heat: the record's, or none (a ducted
// return's) where no return air passes a plenum. Zone units and convective
// units draw none through it: each zone unit takes its zone's own air, a
// common ventilation unit too little to carry the plenum's heat. A plenum's
// share stays in their zones, as with a ducted return, where the units' coils
// take it.
inline const CCRetPlenum& PlenumItsAirPasses(CAirSystem& system) {
  static const CCRetPlenum ducted;
  const System_Types type = system.GetAirSystem().SystemType();
  const bool ownUnits = type >= System_Types::PackagedDXFanCoil && type <= System_Types::ConvectiveCoolingHeating;
  return ownUnits ? ducted : system.GetRetPlenum();
}

}  // namespace VTMSystemObj10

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
// take it. Without a plenum the walls and roofs enclose the zones themselves:
// their heat stays in the zones too, whatever shares a converted record still
// carries; the lights' share goes on to the return air, as return-air light
// fixtures give it theirs.
inline RetPlenumRecord PlenumItsAirPasses(CAirSystem& system) {
  const System_Types type = system.GetAirSystem().SystemType();
  const bool ownUnits = type >= System_Types::PackagedDXFanCoil && type <= System_Types::ConvectiveCoolingHeating;
  if (ownUnits) return {};
  RetPlenumRecord plenum = system.GetRetPlenum().GetStruct();
  if (!plenum.Used) plenum.RoofGain = plenum.WallGain = 0;
  return plenum;
}

}  // namespace VTMSystemObj10

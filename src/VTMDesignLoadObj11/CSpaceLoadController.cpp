/*
 * Turns a space's heat gains into cooling loads with room transfer functions, whose coefficients
 * are chosen by building weight and kept in m_RoomTF between calls.
 */
#include "VTMDesignLoadObj11/CSpaceLoadController.h"

namespace VTMDesignLoadObj11 {

void CSpaceLoadController::RoomTFs(float BuildingWeight, RoomTFRec& TF) {
  Procedure("RoomTFs()", [&] { TF = VTMDesignLoadObj11::RoomTFs(BuildingWeight); });
}

void CSpaceLoadController::AirTempTFCalc(const HourlyProfile& Gain, float V0, float V1, float W1, HourlyProfile& Load) {
  Procedure("AirTempTFCalc()", [&] { NoteSettling(VTMDesignLoadObj11::AirTempTFCalc(Gain, V0, V1, W1, Load)); });
}

void CSpaceLoadController::MethodStep(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements&) {
  RoomTFs(objSpace.BuildingWeight(), m_RoomTF);
}

// Reads the coefficients MethodStep left in m_RoomTF, so that must run first for the same space.
void CSpaceLoadController::ConductionGainToLoad(const HourlyProfile& gain, HourlyProfile& load) {
  AirTempTFCalc(gain, m_RoomTF.V0Cond, m_RoomTF.V1Cond, m_RoomTF.W1, load);
}

}  // namespace VTMDesignLoadObj11

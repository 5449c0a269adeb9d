#include "VTMDesignLoadObj11/loads/CSpaceLoadController.h"

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

void CSpaceLoadController::RoomTFs(float BuildingWeight, RoomTFRec& TF) {
  Procedure("RoomTFs()", [&] { TF = VTMDesignLoadObj11::RoomTFs(BuildingWeight); });
}

void CSpaceLoadController::AirTempTFCalc(const HourlyProfile& Gain, float V0, float V1, float W1, HourlyProfile& Load) {
  RoomLoad(RoomResponse(V0, V1, W1), Gain, Load);
}

void CSpaceLoadController::RoomLoad(const PeriodicResponse& response, const HourlyProfile& gain, HourlyProfile& load) {
  Procedure("AirTempTFCalc()", [&] {
    PeriodicHistory("The room transfer function of space", spaceName_,
                    [&] { VTMDesignLoadObj11::AirTempTFCalc(gain, response, load); });
  });
}

const PeriodicResponse& CSpaceLoadController::LightingResponse(float v0) {
  if (!lightingResponse_ || lightingResponse_->first != v0) {
    const float v1 = vb::ToSingle(static_cast<double>(m_RoomTF.W1) + 1 - v0);
    lightingResponse_.emplace(v0, RoomResponse(v0, v1, m_RoomTF.W1));
  }
  return lightingResponse_->second;
}

void CSpaceLoadController::MethodStep(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements&) {
  spaceName_ = vb::RTrim(objSpace.Name());
  RoomTFs(objSpace.BuildingWeight(), m_RoomTF);
  // Spaces of one building weight share the room transfer function: its
  // responses are prepared again only when it changes.
  if (responsesFor_ == m_RoomTF) return;
  condResponse_ = RoomResponse(m_RoomTF.V0Cond, m_RoomTF.V1Cond, m_RoomTF.W1);
  solarResponse_ = RoomResponse(m_RoomTF.V0Solar, m_RoomTF.V1Solar, m_RoomTF.W1);
  lightingResponse_.reset();
  responsesFor_ = m_RoomTF;
}

void CSpaceLoadController::ConductionGainToLoad(const HourlyProfile& gain, HourlyProfile& load) {
  RoomLoad(condResponse_, gain, load);
}

void CSpaceLoadController::InternalGainToLoad(const HourlyProfile& gain, const InternalGainPath& path,
                                              HourlyProfile& load) {
  if (path.DelayedShare == 0) {
    for (int16_t h = 0; h <= LastHour; ++h) load[h] = vb::ToSingle(path.ImmediateShare * gain[h]);
    return;
  }
  // Lighting has its own numerators, chosen so that v0 + v1 = 1 + W1 as for the space's own pairs.
  const PeriodicResponse& response = path.LightingV0 ? LightingResponse(*path.LightingV0) : solarResponse_;
  HourlyProfile delayedGain;
  for (int16_t h = 0; h <= LastHour; ++h) delayedGain[h] = vb::ToSingle(gain[h] * path.DelayedShare);
  HourlyProfile delayed;
  RoomLoad(response, delayedGain, delayed);
  for (int16_t h = 0; h <= LastHour; ++h)
    load[h] = vb::ToSingle(gain[h] * path.ImmediateShare + static_cast<double>(delayed[h]));
}

void CSpaceLoadController::RoofGainToLoad(const HourlyProfile& gain, HourlyProfile& load) {
  ConductionGainToLoad(gain, load);
}

// The transmitted solar, beam and diffuse together, reaches the room as
// radiation unless an internal shade takes it first; the absorbed solar
// reaches it, by its inward-flowing share, as conduction does.
void CSpaceLoadController::SolarGainToLoad(const GlassSolarGains& gains, bool internalShade, HourlyProfile& load) {
  for (int h = 0; h < HoursPerDay; ++h)
    transmitted_[h] = vb::ToSingle(static_cast<double>(gains.BeamTransmitted[h]) + gains.DiffuseTransmitted[h]);
  RoomLoad(internalShade ? condResponse_ : solarResponse_, transmitted_, transmittedLoad_);
  RoomLoad(condResponse_, gains.Absorbed, absorbedLoad_);
  for (int h = 0; h < HoursPerDay; ++h)
    load[h] = vb::ToSingle(transmittedLoad_[h] + InwardFlowingFraction * absorbedLoad_[h]);
}

}  // namespace VTMDesignLoadObj11

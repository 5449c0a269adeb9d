#pragma once
// The space and zone load engine by the transfer function method
// (calculation method 0): each space's room transfer function comes from its
// building weight, and hourly heat gains become cooling loads through it.

#include <string>

#include "VTMDesignLoadObj11/kernels/RoomTransferFunctions.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

namespace VTMDesignLoadObj11 {

class CSpaceLoadController final : public SpaceLoadEngine {
 public:
  CSpaceLoadController() : SpaceLoadEngine("CSpaceLoadController") {}

  // The room transfer function of the space being calculated.
  const RoomTFRec& RoomTF() const { return m_RoomTF; }

  // The procedures of the method; each reports its own faults.
  void RoomTFs(float BuildingWeight, RoomTFRec& TF);
  void AirTempTFCalc(const HourlyProfile& Gain, float V0, float V1, float W1, HourlyProfile& Load);

 private:
  void MethodStep(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements) override;
  void ConductionGainToLoad(const HourlyProfile& gain, HourlyProfile& load) override;
  void RoofGainToLoad(const HourlyProfile& gain, HourlyProfile& load) override;
  void SolarGainToLoad(const GlassSolarGains& gains, bool internalShade, HourlyProfile& load) override;
  void InternalGainToLoad(const HourlyProfile& gain, const InternalGainPath& path, HourlyProfile& load) override;

  RoomTFRec m_RoomTF;
  std::string spaceName_;  // of the space being calculated, for error reports
  HourlyProfile transmitted_;
  HourlyProfile transmittedLoad_;
  HourlyProfile absorbedLoad_;
};

}  // namespace VTMDesignLoadObj11

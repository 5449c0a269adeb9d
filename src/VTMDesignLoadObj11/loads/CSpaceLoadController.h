#pragma once
// The space and zone load engine by the transfer function method
// (calculation method 0): each space's room transfer function comes from its
// building weight, and hourly heat gains become cooling loads through it.

#include <memory>
#include <optional>
#include <string>
#include <utility>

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
  std::unique_ptr<SpaceLoadEngine> NewWorker() const override { return std::make_unique<CSpaceLoadController>(); }
  void MethodStep(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements) override;
  void ConductionGainToLoad(const HourlyProfile& gain, HourlyProfile& load) override;
  void RoofGainToLoad(const HourlyProfile& gain, HourlyProfile& load) override;
  void SolarGainToLoad(const GlassSolarGains& gains, bool internalShade, HourlyProfile& load) override;
  void InternalGainToLoad(const HourlyProfile& gain, const InternalGainPath& path, HourlyProfile& load) override;

  // AirTempTFCalc by a response prepared for the space.
  void RoomLoad(const PeriodicResponse& response, const HourlyProfile& gain, HourlyProfile& load);
  // The response of lighting's own numerator v0 under the space's W1.
  const PeriodicResponse& LightingResponse(float v0);

  RoomTFRec m_RoomTF;
  std::string spaceName_;  // of the space being calculated, for error reports
  // The room transfer function of the space, prepared for its conduction and its solar numerators, and
  // for the lighting numerator last asked for.
  std::optional<RoomTFRec> responsesFor_;  // the function the responses are prepared for
  PeriodicResponse condResponse_;
  PeriodicResponse solarResponse_;
  std::optional<std::pair<float, PeriodicResponse>> lightingResponse_;
  HourlyProfile transmitted_;
  HourlyProfile transmittedLoad_;
  HourlyProfile absorbedLoad_;
};

}  // namespace VTMDesignLoadObj11

#pragma once
// The space and zone load engine by the radiant time series method
// (calculation method 1): each space gets its solar and non-solar radiant
// time series from the program's radiant time series database, by zone type,
// building weight, carpet and glass fraction, and a heat gain becomes a
// cooling load by its convective part in its own hour and its radiant part
// spread over the day by one of the series.

#include <exception>
#include <memory>
#include <string_view>

#include "VTMDesignLoadObj11/inputs/RTSCoeffsSelection.h"
#include "VTMDesignLoadObj11/kernels/RadiantTimeSeries.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

namespace VTMDesignLoadObj11 {

// Radiant fraction of the conduction gains of walls, doors, partitions and
// floors, and of the solar gains of glass other than the transmitted beam.
inline constexpr double EnvelopeRadiantFraction = 0.63;
// Radiant fraction of the transmitted beam solar of glass without an internal shade.
inline constexpr double BeamSolarRadiantFraction = 1.0;

// What the series selection needs of a space: exterior when any wall or roof
// row has a gross area; the glass fraction is the window and skylight area
// over the gross wall area. A window or skylight that was not loaded raises
// "Cannot load window library." (error base + 106).
RTSSpaceClass ClassifyForRTS(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements);

class CSpaceLoadControlRTS final : public SpaceLoadEngine {
 public:
  CSpaceLoadControlRTS() : SpaceLoadEngine("CSpaceLoadControlRTS") {}

  // The radiant time series of the space being calculated.
  const RTSCoeffsRec& RTSCoeffs() const { return m_RTSCoeffs; }

  // The procedures of the method; each reports its own faults.
  void ReadRTSCoeffs(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements, RTSCoeffsRec& RTS);
  void RTSCoolingLoadCalcs(const HourlyProfile& Gain, double RadFraction, std::string_view CoeffType,
                           const RTSCoeffsRec& RTS, HourlyProfile& Load);

 private:
  void BeginRun() override;
  std::unique_ptr<SpaceLoadEngine> NewWorker() const override;
  void MethodStep(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements) override;
  void ConductionGainToLoad(const HourlyProfile& gain, HourlyProfile& load) override;
  void RoofGainToLoad(const HourlyProfile& gain, HourlyProfile& load) override;
  void SolarGainToLoad(const GlassSolarGains& gains, bool internalShade, HourlyProfile& load) override;
  void InternalGainToLoad(const HourlyProfile& gain, const InternalGainPath& path, HourlyProfile& load) override;

  RTSCoeffsRec m_RTSCoeffs;
  HourlyProfile beamLoad_;
  HourlyProfile otherSolar_;
  HourlyProfile otherSolarLoad_;
  // The database's rows, read when the run begins and shared by its engines;
  // the database is read only, so every space selects from these rows. A
  // database that cannot be read fails every space's ReadRTSCoeffs.
  std::shared_ptr<RTSTable> table_;
  std::exception_ptr tableFault_;
};

}  // namespace VTMDesignLoadObj11

#pragma once
// Central cooling of an air system: supply air control and source, monthly
// availability, coil bypass factor, VVT bypass and changeover, and the
// rating and performance curves of the equipment (326 bytes on file).

#include "VTMSystemObj10/EquipmentFields.h"
#include "VTMSystemObj10/RecordClass.h"
#include "airside/AirSide.h"

namespace VTMSystemObj10 {

struct CoolDataRecord : SupplyAirFields, RatedPowerFields, CutoffPairFields, PerformanceCurveFields {
  float CoilBypass = 0;         // fraction of the air that passes the coil untreated
  vb::Boolean UnoccCool;        // cooling also in unoccupied hours
  int16_t BypassFlowRate = 0;   // VVT bypass, percent of the supply fan airflow
  int16_t ChangeoverTime = 0;   // VVT changeover, minutes

  template <class IO>
  void Fields(IO& io) {
    SupplyAirFields::Fields(io);
    io(CoilBypass); io(UnoccCool); io(BypassFlowRate); io(ChangeoverTime);
    RatedPowerFields::Fields(io);
    CutoffPairFields::Fields(io);
    PerformanceCurveFields::Fields(io);
  }
};

class CCCoolData : public RecordClass<CCCoolData, CoolDataRecord> {
 public:
  static constexpr std::string_view ClassName = "CCCoolData";

  VTM_SUPPLY_AIR_PROPERTIES
  VTM_PROPERTY(float, CoilBypass)
  VTM_PROPERTY(bool, UnoccCool)
  VTM_PROPERTY(int16_t, BypassFlowRate)
  VTM_PROPERTY(int16_t, ChangeoverTime)
  VTM_RATED_POWER_PROPERTIES
  VTM_CUTOFF_PAIR_PROPERTIES
  VTM_PERFORMANCE_CURVE_PROPERTIES

  // Apparatus dew point of the central coil when it cools air entering at
  // enteringTemp to leavingTemp (deg F); raises for a bypass factor outside
  // 0 to below 1.
  double ApparatusDewPoint(double leavingTemp, double enteringTemp) const {
    return airside::ApparatusDewPoint(leavingTemp, enteringTemp, record_.CoilBypass);
  }
};

}  // namespace VTMSystemObj10

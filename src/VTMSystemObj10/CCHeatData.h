#pragma once
// Central heating of an air system: supply air control and source, monthly
// availability, the rating and performance curves of the equipment and a
// direct heater (324 bytes on file).

#include "VTMSystemObj10/EquipmentFields.h"
#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct HeatDataRecord : SupplyAirFields, RatedPowerFields, PerformanceCurveFields, DirectHeaterFields {
  float CutoffOAT = 0;  // deg F

  template <class IO>
  void Fields(IO& io) {
    SupplyAirFields::Fields(io);
    RatedPowerFields::Fields(io);
    io(CutoffOAT);
    PerformanceCurveFields::Fields(io);
    DirectHeaterFields::Fields(io);
  }
};

class CCHeatData : public RecordClass<CCHeatData, HeatDataRecord> {
 public:
  static constexpr std::string_view ClassName = "CCHeatData";

  VTM_SUPPLY_AIR_PROPERTIES
  VTM_RATED_POWER_PROPERTIES
  VTM_PROPERTY(float, CutoffOAT)
  VTM_PERFORMANCE_CURVE_PROPERTIES
  VTM_DIRECT_HEATER_PROPERTIES
};

}  // namespace VTMSystemObj10

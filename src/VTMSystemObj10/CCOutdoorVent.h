#pragma once
// Outdoor ventilation of an air system: control, common ventilation system,
// CO2 levels of demand control, sizing method, minimum fraction, schedule,
// dampers and damper leakage (28 bytes on file).

#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct OutdoorVentRecord {
  int16_t VentType = 0;  // VentilationControl_Types
  vb::Boolean CommonSys;
  int32_t MinCO2 = 0;
  int32_t MaxCO2 = 0;
  int32_t OutdoorCO2 = 0;
  int16_t SizingMethod = 0;
  float MinVentRate = 0;  // fraction of the design ventilation airflow
  int16_t Schedule = 0;   // ScheduleIndex.nIndex, used with VentType 3; 0 = none
  vb::Boolean DampersOn;
  int16_t LeakRate = 0;   // closed-damper leakage, percent of the ventilation airflow

  template <class IO>
  void Fields(IO& io) {
    io(VentType); io(CommonSys); io(MinCO2); io(MaxCO2); io(OutdoorCO2); io(SizingMethod); io(MinVentRate);
    io(Schedule); io(DampersOn); io(LeakRate);
  }
};

class CCOutdoorVent : public RecordClass<CCOutdoorVent, OutdoorVentRecord> {
 public:
  static constexpr std::string_view ClassName = "CCOutdoorVent";

  VTM_ENUM_PROPERTY(VentilationControl_Types, VentType)
  VTM_PROPERTY(bool, CommonSys)
  VTM_PROPERTY(int32_t, MinCO2)
  VTM_PROPERTY(int32_t, MaxCO2)
  VTM_PROPERTY(int32_t, OutdoorCO2)
  VTM_PROPERTY(int16_t, SizingMethod)
  VTM_PROPERTY(float, MinVentRate)
  VTM_PROPERTY(int16_t, Schedule)
  VTM_PROPERTY(bool, DampersOn)
  VTM_PROPERTY(int16_t, LeakRate)
};

}  // namespace VTMSystemObj10

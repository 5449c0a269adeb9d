#pragma once
// A central fan: supply fan, return fan or second supply fan (60 bytes on
// file). Its power at design airflow follows from PerfUnits, Value and
// Efficiency; its power at part airflow from the KWValue curve.

#include "VTMSystemObj10/RecordClass.h"
#include "airside/AirSide.h"

namespace VTMSystemObj10 {

struct FanDataRecord {
  vb::Boolean Used;
  int16_t FanType = 0;        // Fan_Types; 0 = no fan in the simulation
  int16_t PerfUnits = 0;      // FanPerfUnits_Types: what Value gives
  float Value = 0;            // BHP, in. of water or kW
  float Efficiency = 0;       // total efficiency, a fraction
  int16_t Configuration = 0;  // FanConfig_Types
  vb::Array<float, 1, 11> KWValue;  // power fraction at 0 %, 10 %, ... 100 % airflow

  template <class IO>
  void Fields(IO& io) {
    io(Used); io(FanType); io(PerfUnits); io(Value); io(Efficiency); io(Configuration); io(KWValue);
  }
};

class CCFanData : public RecordClass<CCFanData, FanDataRecord> {
 public:
  static constexpr std::string_view ClassName = "CCFanData";

  VTM_PROPERTY(bool, Used)
  VTM_ENUM_PROPERTY(Fan_Types, FanType)
  VTM_ENUM_PROPERTY(FanPerfUnits_Types, PerfUnits)
  VTM_PROPERTY(float, Value)
  VTM_PROPERTY(float, Efficiency)
  VTM_ENUM_PROPERTY(FanConfig_Types, Configuration)
  VTM_ELEMENT_PROPERTY(float, KWValue, int16_t)

  // Motor power (kW) at full load and the design airflow.
  double FullLoadKW(double designCfm) const {
    return airside::FanMotorKW(static_cast<airside::FanPerformance>(record_.PerfUnits), record_.Value,
                               record_.Efficiency, designCfm);
  }

  // Motor power (kW) at airflow cfm on the part-load curve; an airflow or a
  // design airflow below 1 cfm draws nothing.
  double PartLoadKW(double designCfm, double cfm) const {
    if (designCfm < 1 || cfm < 1) return 0;
    return airside::PartLoadPowerFraction(record_.KWValue, cfm / designCfm) * FullLoadKW(designCfm);
  }
};

}  // namespace VTMSystemObj10

#pragma once
// A preheat or precool coil (318 bytes on file): whether it is used, its
// leaving-air setpoint, position, source, monthly availability and bypass
// factor, with the rating, curves and direct heater carried for the
// equipment model.

#include "VTMSystemObj10/EquipmentFields.h"
#include "VTMSystemObj10/RecordClass.h"
#include "airside/AirSide.h"

namespace VTMSystemObj10 {

struct CoilDataRecord : RatedPowerFields, CutoffPairFields, PerformanceCurveFields, DirectHeaterFields {
  vb::Boolean Used;
  float Setpoint = 0;      // leaving dry-bulb, deg F
  vb::Boolean DownStream;  // True: after the mixing of return and outdoor air
  int16_t Source = 0;      // HeatCoolSource_Types
  vb::Array<vb::Boolean, 1, 12> Schedule;
  float CoilBypass = 0;    // fraction; read for the precool coil only

  template <class IO>
  void Fields(IO& io) {
    io(Used); io(Setpoint); io(DownStream); io(Source); io(Schedule); io(CoilBypass);
    RatedPowerFields::Fields(io);
    CutoffPairFields::Fields(io);
    PerformanceCurveFields::Fields(io);
    DirectHeaterFields::Fields(io);
  }
};

class CCCoilData : public RecordClass<CCCoilData, CoilDataRecord> {
 public:
  static constexpr std::string_view ClassName = "CCCoilData";

  VTM_PROPERTY(bool, Used)
  VTM_PROPERTY(float, Setpoint)
  VTM_PROPERTY(bool, DownStream)
  VTM_ENUM_PROPERTY(HeatCoolSource_Types, Source)
  VTM_MONTHLY_PROPERTY(Schedule, AllSchedules)
  VTM_PROPERTY(float, CoilBypass)
  VTM_RATED_POWER_PROPERTIES
  VTM_CUTOFF_PAIR_PROPERTIES
  VTM_PERFORMANCE_CURVE_PROPERTIES
  VTM_DIRECT_HEATER_PROPERTIES

  // This class's name for the copy of its whole record.
  CoilDataRecord Struct() const { return record_; }

  // Apparatus dew point of the coil cooling air that enters at enteringTemp
  // down to its Setpoint (deg F); raises for a bypass factor outside 0 to
  // below 1.
  double ApparatusDewPoint(double enteringTemp) const {
    return airside::ApparatusDewPoint(record_.Setpoint, enteringTemp, record_.CoilBypass);
  }

 private:
  using RecordClass::GetStruct;
};

}  // namespace VTMSystemObj10

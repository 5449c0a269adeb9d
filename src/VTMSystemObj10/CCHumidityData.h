/*
 * Holds one system's humidifier inputs as a flat record, which Fields passes member by member to
 * an io object and the class exposes as typed properties.
 */
#pragma once
// Humidifier (14 bytes on file).

#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct HumidityDataRecord {
  vb::Boolean Used;
  float Setpoint = 0;       // lowest relative humidity held, a fraction
  int16_t DeviceType = 0;   // HumidificationDevice_Types
  int16_t HeatSource = 0;   // HeatCoolSource_Types
  float DevicePower = 0;

  // The call order is the file layout: 2 + 4 + 2 + 2 + 4 makes the 14 bytes.
  template <class IO>
  void Fields(IO& io) { io(Used); io(Setpoint); io(DeviceType); io(HeatSource); io(DevicePower); }
};

class CCHumidityData : public RecordClass<CCHumidityData, HumidityDataRecord> {
 public:
  static constexpr std::string_view ClassName = "CCHumidityData";

  VTM_PROPERTY(bool, Used)
  VTM_PROPERTY(float, Setpoint)
  VTM_ENUM_PROPERTY(HumidificationDevice_Types, DeviceType)
  VTM_ENUM_PROPERTY(HeatCoolSource_Types, HeatSource)
  VTM_PROPERTY(float, DevicePower)
};

}  // namespace VTMSystemObj10

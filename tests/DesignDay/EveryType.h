#pragma once
// The office floor's air system made into each of the 17 system types, with
// the terminals and heating that suit the type and a humidifier.

#include <cstdint>

#include "VTMSystemObj10/CAirSystem.h"

namespace VTMDesignLoadObj11::test {

using VTMSystemObj10::SupplyTerminal_Types;
using VTMSystemObj10::System_Types;

inline bool ZoneUnits(int type) { return type >= 12 && type <= 16; }
inline bool CentralSystem(int type) { return type != 6 && type != 7 && type < 12; }

// The office floor's VAV air handler turned into a system of `type`.
inline void MakeType(VTMSystemObj10::CAirSystem& system, int type) {
  system.GetAirSystem().SetSystemType(static_cast<System_Types>(type));
  system.GetSupplyFan2().SetUsed(type == 10);
  // Humidified to 30 % in winter, so that every humidifier has a peak to size.
  system.GetHumidity().SetUsed(true);
  system.GetHumidity().SetSetpoint(0.3f);
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
    VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(z);
    zone.SetReheatCoil(CentralSystem(type));
    if (type <= 6)
      zone.SetTermType(CentralSystem(type) ? SupplyTerminal_Types::DiffuserWithRH : SupplyTerminal_Types::Diffuser);
    if (type == 7) zone.SetTermType(SupplyTerminal_Types::InductionTerminal);
    if (type == 8) zone.SetTermType(SupplyTerminal_Types::VAVBoxWithRH);
    if (type == 9 || type == 10) zone.SetTermType(SupplyTerminal_Types::VAVMixingBox);
    if (type == 11) zone.SetTermType(SupplyTerminal_Types::SupplyTermVVT);
    if (ZoneUnits(type) || type == 17) zone.SetTermType(SupplyTerminal_Types::FanCoil);
  }
}

}  // namespace VTMDesignLoadObj11::test

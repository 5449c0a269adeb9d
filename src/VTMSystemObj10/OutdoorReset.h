#pragma once
// A supply air temperature reset on the outdoor air runs the supply air from
// one end to the other as the outdoor air goes from its low to its high
// temperature. Given two equal temperatures it has no range to run over and
// the supply air at any outdoor temperature is undefined: the calculation
// refuses such a record before it calculates anything (records of version 3.0
// and 4.0 bring them, and the air system form does not show them). Tempering
// and convective systems never reset their supply air and are not refused.

#include <optional>

#include "VTMSystemObj10/CAirSystem.h"

namespace VTMSystemObj10 {

struct OutdoorResetWithoutRange {
  bool cooling = true;      // the central cooling's reset, or else the central heating's
  float low = 0, high = 0;  // the outdoor temperatures, °F
};

// The first reset of the air system, cooling before heating, that has no
// range of outdoor temperature to run over; none when every reset has one.
inline std::optional<OutdoorResetWithoutRange> FindOutdoorResetWithoutRange(CAirSystem& system) {
  const System_Types type = system.GetAirSystem().SystemType();
  if (type == System_Types::TemperingVentilation || type == System_Types::ConvectiveCoolingHeating) return std::nullopt;
  const auto withoutRange = [](const auto& supply) {
    return supply.SupAirReset() == SupplyAirTemp_Types::ResetOnOutdoorAirSchedule &&
           supply.OAMinTemp() == supply.OAMaxTemp();
  };
  if (const CCCoolData& cool = system.GetCoolSys(); withoutRange(cool))
    return OutdoorResetWithoutRange{true, cool.OAMinTemp(), cool.OAMaxTemp()};
  if (const CCHeatData& heat = system.GetHeatSys(); withoutRange(heat))
    return OutdoorResetWithoutRange{false, heat.OAMinTemp(), heat.OAMaxTemp()};
  return std::nullopt;
}

}  // namespace VTMSystemObj10

#include "VTMSystemObj10/AirSystemLimits.h"

#include <string>

#include "VTMSystemObj10/CAirSystem.h"

namespace VTMSystemObj10 {
namespace {

using ElementStore::RecordCheck;
namespace L = AirSystemLimits;

bool InUse(const CCFanData& fan) { return fan.Used() || fan.FanType() != Fan_Types::NotUsed; }

void RequireFan(const CCFanData& fan, const std::string& name, const RecordCheck& check) {
  if (!InUse(fan)) return;
  check.RequireSingle(fan.Value(), L::FanPerformance(static_cast<int32_t>(fan.PerfUnits())), name + " performance");
  check.RequireSingle(fan.Efficiency(), L::FanEfficiency, name + " efficiency");
  for (int16_t k = 1; k <= 11; ++k)
    check.RequireSingle(fan.KWValue(k), L::FanPowerFraction,
                        name + " power at " + std::to_string((k - 1) * 10) + " % airflow");
}

void RequireCoil(const CCCoilData& coil, const std::string& name, const RecordCheck& check) {
  if (coil.Used()) check.RequireSingle(coil.Setpoint(), L::CoilSetpoint, name + " set point");
}

void RequireZone(const CCZoneData& zone, int16_t n, const RecordCheck& check) {
  const std::string name = "zone " + std::to_string(n) + " ";
  check.RequireSingle(zone.OccCoolSetpt(), L::OccupiedCooling, name + "occupied cooling set point");
  check.RequireSingle(zone.UnoccCoolSetpt(), L::UnoccupiedCooling(zone.OccCoolSetpt()),
                      name + "unoccupied cooling set point");
  check.RequireSingle(zone.OccHeatSetpt(), L::OccupiedHeating(zone.OccCoolSetpt()),
                      name + "occupied heating set point");
  check.RequireSingle(zone.UnoccHeatSetpt(), L::UnoccupiedHeating(zone.OccHeatSetpt()),
                      name + "unoccupied heating set point");
  if (!zone.ReheatCoil()) return;
  check.RequireSingle(zone.TermSupTemp(), L::SupplyTemperature, name + "reheat supply air");
  check.RequireSingle(zone.MinAirValue(), L::MinimumAirflow(static_cast<int32_t>(zone.MinAirSpec()) - 1),
                      name + "minimum airflow");
}

}  // namespace

bool AirSystemLimits::TerminalSuits(System_Types type, SupplyTerminal_Types terminal) {
  using S = System_Types;
  using T = SupplyTerminal_Types;
  const bool constantVolume = type >= S::SingleZoneCAV && type <= S::DualDuctCAV;
  const bool dualDuctVAV = type == S::OneFanDualDuctVAV || type == S::TwoFanDualDuctVAV;
  if (terminal == T::SeriesFPMBXWithRH || terminal == T::ParallelFPMBXWithRH) return !constantVolume && !dualDuctVAV;
  const bool deliversByTerminalKind = constantVolume || type == S::FourPipeInduction || type == S::VAV || dualDuctVAV;
  if (terminal == T::SupplyTermVVT) return !deliversByTerminalKind;
  return true;
}

void RequireTerminalsOfItsType(CAirSystem& system, const RecordCheck& check) {
  const System_Types type = system.GetAirSystem().SystemType();
  for (int16_t n = 1; n <= system.GetAirSystem().NumZones(); ++n) {
    const SupplyTerminal_Types terminal = system.GetZoneData(n)->TermType();
    if (L::TerminalSuits(type, terminal)) continue;
    check.Refuse("zone " + std::to_string(n) + " terminal", "\"" + std::string(MemberName(terminal)) + "\"",
                 "which the system type \"" + std::string(MemberName(type)) + "\" does not have");
  }
}

void RequireWithinLimits(CAirSystem& system, const RecordCheck& check) {
  CCAirSystem& header = system.GetAirSystem();
  check.Require(header.SystemStartup(), L::StartupHour, "startup hour");
  check.Require(header.DurationOfOperation(), L::HoursOfOperation, "hours of operation");

  const CCCoolData& cooling = system.GetCoolSys();
  if (cooling.Used()) {
    check.RequireSingle(cooling.SupAirVal(), L::CoolingSupply(static_cast<int32_t>(cooling.SupAirSpec())),
                        "cooling supply air");
    check.RequireSingle(cooling.CoilBypass(), L::CoilBypassFactor, "cooling coil bypass factor");
  }
  const CCHeatData& heating = system.GetHeatSys();
  if (heating.Used()) check.RequireSingle(heating.SupAirVal(), L::SupplyTemperature, "heating supply air");

  RequireFan(system.GetSupplyFan(), "supply fan", check);
  RequireFan(system.GetReturnFan(), "return fan", check);
  RequireFan(system.GetSupplyFan2(), "second supply fan", check);
  RequireCoil(system.GetPreheatCoil(), "preheat coil", check);
  RequireCoil(system.GetPrecoolCoil(), "precool coil", check);

  const CCRetPlenum& plenum = system.GetRetPlenum();
  if (plenum.Used()) {
    check.Require(plenum.RoofGain(), L::Percent, "roof load to the plenum");
    check.Require(plenum.LightGain(), L::Percent, "lighting load to the plenum");
    check.Require(plenum.WallGain(), L::Percent, "wall load to the plenum");
  }
  const CCSafetyFactor& safety = system.GetSafetyFactor();
  check.RequireSingle(safety.Sensible(), L::SafetyFraction, "sensible safety factor");
  check.RequireSingle(safety.Latent(), L::SafetyFraction, "latent safety factor");
  check.RequireSingle(safety.Heating(), L::SafetyFraction, "heating safety factor");

  for (int16_t n = 1; n <= header.NumZones(); ++n) RequireZone(*system.GetZoneData(n), n, check);
  RequireRulesBetweenFields(system, check);
}

void RequireRulesBetweenFields(CAirSystem& system, const RecordCheck& check) {
  RequireTerminalsOfItsType(system, check);
  const CCCoolData& cooling = system.GetCoolSys();
  if (!cooling.Used() || static_cast<int32_t>(cooling.SupAirSpec()) != 0) return;
  for (int16_t n = 1; n <= system.GetAirSystem().NumZones(); ++n)
    check.RequireSingle(cooling.SupAirVal(), L::CoolingSupplyBelow(system.GetZoneData(n)->OccCoolSetpt()),
                        [n] { return "cooling supply air for zone " + std::to_string(n); });
}

}  // namespace VTMSystemObj10

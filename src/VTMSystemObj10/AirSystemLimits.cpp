#include "VTMSystemObj10/AirSystemLimits.h"

#include <string>

#include "VTMSystemObj10/CAirSystem.h"

namespace VTMSystemObj10 {
namespace {

using ElementStore::RecordCheck;
namespace L = AirSystemLimits;

// A code of an enumeration that names none of its members: no form offers
// it, and the calculation has no branch for it.
template <class Code, class FieldName>
void RequireMember(Code code, const RecordCheck& check, FieldName&& field) {
  if (!MemberName(code).empty()) return;
  check.Refuse(std::string(field), std::to_string(static_cast<int32_t>(code)), "which is no code the field has");
}

bool InUse(const CCFanData& fan) { return fan.Used() || fan.FanType() != Fan_Types::NotUsed; }

void RequireFan(const CCFanData& fan, const std::string& name, const RecordCheck& check) {
  if (!InUse(fan)) return;
  RequireMember(fan.FanType(), check, name + " type");
  RequireMember(fan.PerfUnits(), check, name + " performance unit");
  RequireMember(fan.Configuration(), check, name + " configuration");
  check.RequireSingle(fan.Value(), L::FanPerformance(static_cast<int32_t>(fan.PerfUnits())), name + " performance");
  check.RequireSingle(fan.Efficiency(), L::FanEfficiency, name + " efficiency");
  for (int16_t k = 1; k <= 11; ++k)
    check.RequireSingle(fan.KWValue(k), L::FanPowerFraction,
                        name + " power at " + std::to_string((k - 1) * 10) + " % airflow");
}

void RequireCoil(const CCCoilData& coil, const std::string& name, const RecordCheck& check) {
  if (!coil.Used()) return;
  check.RequireSingle(coil.Setpoint(), L::CoilSetpoint, name + " set point");
  RequireMember(coil.Source(), check, name + " source");
}

// A fan of a zone's terminal or heating unit: the calculation draws its
// power from whichever the zone's equipment has.
void RequireZoneFan(FanPerfUnits_Types spec, float value, float efficiency, const std::string& name,
                    const RecordCheck& check) {
  RequireMember(spec, check, name + " performance unit");
  check.RequireSingle(value, L::FanPerformance(static_cast<int32_t>(spec)), name + " performance");
  check.RequireSingle(efficiency, L::FanEfficiency, name + " efficiency");
}

// The zone's spaces, each counted as many times as its multiplier.
void RequireZoneSpaces(const CCZoneData& zone, const std::string& name, const RecordCheck& check) {
  check.RequireCount(zone.TotalSpacesInZone(), L::SpacesInZone, name + "count of spaces");
  for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s)
    check.Require(zone.SpaceMultiplier(s), L::SpaceMultiplier,
                  [&] { return name + "space " + std::to_string(s) + " multiplier"; });
}

void RequireZone(const CCZoneData& zone, int16_t n, const RecordCheck& check) {
  const std::string name = "zone " + std::to_string(n) + " ";
  RequireZoneSpaces(zone, name, check);
  check.RequireSingle(zone.DiversityFactor(), L::DiversityFactor, name + "diversity factor");
  check.RequireSingle(zone.TstatRange(), L::ThrottlingRange, name + "thermostat throttling range");
  check.RequireSingle(zone.ExhaustAirRate(), L::ZoneExhaust, name + "exhaust airflow");
  check.RequireSingle(zone.ExhaustFanKW(), L::FanPerformance(static_cast<int32_t>(FanPerfUnits_Types::MotorInputKW)),
                      name + "exhaust fan power");
  RequireMember(zone.TermType(), check, name + "terminal");
  RequireZoneFan(zone.TermFanSpec(), zone.TermFanVal(), zone.TermFanEff(), name + "terminal fan", check);
  RequireMember(zone.HeatUnitType(), check, name + "heating unit");
  // Only a fan coil unit has a fan and supply air; a baseboard has neither.
  const SupplementalHeatUnit_Types unit = zone.HeatUnitType();
  if (unit == SupplementalHeatUnit_Types::FanCoilOATControl || unit == SupplementalHeatUnit_Types::FanCoilRoomTstat) {
    RequireZoneFan(zone.HeatUnitFanSpec(), zone.HeatUnitFanVal(), zone.HeatUnitFanEff(), name + "heating unit fan",
                   check);
    check.RequireSingle(zone.HeatUnitSupTemp(), L::SupplyTemperature, name + "heating unit supply air");
  }
  check.RequireSingle(zone.OccCoolSetpt(), L::OccupiedCooling, name + "occupied cooling set point");
  check.RequireSingle(zone.UnoccCoolSetpt(), L::UnoccupiedCooling(zone.OccCoolSetpt()),
                      name + "unoccupied cooling set point");
  check.RequireSingle(zone.OccHeatSetpt(), L::OccupiedHeating(zone.OccCoolSetpt()),
                      name + "occupied heating set point");
  check.RequireSingle(zone.UnoccHeatSetpt(), L::UnoccupiedHeating(zone.OccHeatSetpt()),
                      name + "unoccupied heating set point");
  if (!zone.ReheatCoil()) return;
  check.RequireSingle(zone.TermSupTemp(), L::SupplyTemperature, name + "reheat supply air");
  RequireMember(zone.MinAirSpec(), check, name + "minimum airflow unit");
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

void RequireWithinLimits(const CCAirSystem& header, const RecordCheck& check) {
  RequireMember(header.SystemType(), check, "system type");
  check.RequireCount(header.NumZones(), L::ZoneCount, "zone count");
  check.Require(header.NumOutputs(), L::OutputCount, "count of hourly outputs");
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
    RequireMember(cooling.SupAirReset(), check, "cooling supply air control");
    RequireMember(cooling.Source(), check, "cooling source");
  }
  const CCHeatData& heating = system.GetHeatSys();
  if (heating.Used()) {
    check.RequireSingle(heating.SupAirVal(), L::SupplyTemperature, "heating supply air");
    RequireMember(heating.SupAirReset(), check, "heating supply air control");
    RequireMember(heating.Source(), check, "heating source");
  }
  RequireMember(system.GetOutVent().VentType(), check, "ventilation control");
  const CCEconomizerData& economizer = system.GetEconomizer();
  if (economizer.Used()) RequireMember(economizer.EconomizerType(), check, "economizer control");
  const CCHumidityData& humidifier = system.GetHumidity();
  if (humidifier.Used()) {
    check.RequireSingle(humidifier.Setpoint(), L::RelativeHumidity, "humidifier set point");
    RequireMember(humidifier.DeviceType(), check, "humidifier");
  }
  const CCDehumidData& dehumidifier = system.GetDehumid();
  if (dehumidifier.Used())
    check.RequireSingle(dehumidifier.Setpoint(), L::RelativeHumidity, "dehumidification set point");
  const CCVentReclaim& reclaim = system.GetVentReclaim();
  if (reclaim.Used()) {
    RequireMember(reclaim.ReclaimType(), check, "ventilation reclaim");
    check.RequireSingle(reclaim.ThermEff(), L::Effectiveness, "ventilation reclaim effectiveness");
  }
  check.Require(system.GetSupplyDuct().HeatGain(), L::Percent, "supply duct heat gain");
  check.Require(system.GetSupplyDuct().LeakRate(), L::Percent, "supply duct leakage");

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

#include "VTMSystemObj10/AirSystemLimits.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "VTMSystemObj10/CAirSystem.h"

namespace VTMSystemObj10 {
namespace {

using ElementStore::RecordCheck;
namespace L = AirSystemLimits;

}  // namespace

std::string AirSystemLimits::ZoneText(const CCZoneData& zone, int16_t n) {
  const std::string name = zone.Name();
  const std::string shown = TrimBlanks(name.substr(0, name.find('\0')));
  return shown.empty() ? "zone " + std::to_string(n) : "zone \"" + shown + "\"";
}

namespace {

using AirSystemLimits::ZoneText;

// A code of an enumeration that names none of its members: no form offers
// it, and the calculation has no branch for it.
template <class Code>
bool IsMember(Code code) {
  return !MemberName(code).empty();
}
template <class Code, class FieldName>
void RequireMember(Code code, const RecordCheck& check, FieldName&& field) {
  if (IsMember(code)) return;
  check.Refuse(std::string(field), std::to_string(static_cast<int32_t>(code)), "which is no code the field has");
}

template <class Value>
bool Within(Value value, ElementStore::ValueRange range) {
  if constexpr (std::is_same_v<Value, float>)
    return RecordCheck::HoldsSingle(value, range);
  else
    return value >= range.low && value <= range.high;
}

// The checks of one system's inputs. A field the air system form shows goes
// to `shown`; one it does not show to `hidden`, whose refusal says that the
// form's save gives it the value of a new system of the type. Given the
// system of that type `defaults`, such a value is not refused but replaced
// there and then by the same field's value in `defaults`, and listed.
class InputChecks {
 public:
  InputChecks(CAirSystem& system, const RecordCheck& shown, CAirSystem* defaults = nullptr,
              std::vector<ReplacedValue>* replaced = nullptr)
      : system(system), shown(shown), hidden_(shown.ForFieldsNotShown()), defaults_(defaults), replaced_(replaced) {}

  CAirSystem& system;
  const RecordCheck& shown;

  // A number of the record recordOf(system) that the form does not show:
  // get(record) reads it, set(record, value) writes it.
  template <class RecordOf, class Get, class Set, class FieldName>
  void Hidden(RecordOf recordOf, Get get, Set set, ElementStore::ValueRange range, FieldName&& name) const {
    const auto value = std::invoke(get, std::as_const(recordOf(system)));
    if (Within(value, range)) return;
    if (!defaults_) return hidden_.Require(static_cast<double>(value), range, std::string_view(Name(name)));
    ElementStore::Refusals listed;
    RecordCheck(hidden_).ListingIn(listed).Require(static_cast<double>(value), range, std::string_view(Name(name)));
    Replace(recordOf, get, set, std::move(listed));
  }
  // A code of an enumeration that the form does not show.
  template <class RecordOf, class Get, class Set, class FieldName>
  void HiddenCode(RecordOf recordOf, Get get, Set set, FieldName&& name) const {
    const auto code = std::invoke(get, std::as_const(recordOf(system)));
    if (IsMember(code)) return;
    if (!defaults_) return RequireMember(code, hidden_, Name(name));
    ElementStore::Refusals listed;
    const RecordCheck listing = RecordCheck(hidden_).ListingIn(listed);
    listing.Run([&] { RequireMember(code, listing, Name(name)); });
    Replace(recordOf, get, set, std::move(listed));
  }

 private:
  template <class FieldName>
  static std::string Name(FieldName&& name) {
    if constexpr (std::is_invocable_v<FieldName>)
      return name();
    else
      return std::string(name);
  }

  template <class RecordOf, class Get, class Set>
  void Replace(RecordOf recordOf, Get get, Set set, ElementStore::Refusals listed) const {
    const auto replacement = std::invoke(get, std::as_const(recordOf(*defaults_)));
    std::invoke(set, recordOf(system), replacement);
    replaced_->push_back({std::move(listed.front()), static_cast<double>(replacement)});
  }

  RecordCheck hidden_;
  CAirSystem* defaults_;
  std::vector<ReplacedValue>* replaced_;
};

// The record a getter of the system gives, as a function of the system.
template <class Record>
auto Of(Record& (CAirSystem::*getter)()) {
  return [getter](CAirSystem& s) -> Record& { return (s.*getter)(); };
}
// Zone n; a system of one zone (the defaults) answers its zone 1.
auto ZoneOf(int16_t n) {
  return [n](CAirSystem& s) -> CCZoneData& { return *s.GetZoneData(std::min(n, s.GetAirSystem().NumZones())); };
}

bool InUse(const CCFanData& fan) { return fan.Used() || fan.FanType() != Fan_Types::NotUsed; }

// What the form shows of a central fan: of the supply fan its performance,
// in the unit chosen, and its configuration; of the return fan, which it
// shows where the system has one, its performance; of the second supply fan
// nothing. The rest of each fan it does not show.
struct FanShown {
  bool unit = false;
  bool value = false;
  bool configuration = false;
};

void RequireFan(const InputChecks& c, CCFanData& (CAirSystem::*getter)(), const std::string& name, FanShown shown) {
  const CCFanData& fan = (c.system.*getter)();
  if (!InUse(fan)) return;
  const auto record = Of(getter);
  c.HiddenCode(record, &CCFanData::FanType, &CCFanData::SetFanType, name + " type");
  if (shown.unit)
    RequireMember(fan.PerfUnits(), c.shown, name + " performance unit");
  else
    c.HiddenCode(record, &CCFanData::PerfUnits, &CCFanData::SetPerfUnits, name + " performance unit");
  if (shown.configuration)
    RequireMember(fan.Configuration(), c.shown, name + " configuration");
  else
    c.HiddenCode(record, &CCFanData::Configuration, &CCFanData::SetConfiguration, name + " configuration");
  const ElementStore::ValueRange performance = L::FanPerformance(static_cast<int32_t>(fan.PerfUnits()));
  if (shown.value)
    c.shown.RequireSingle(fan.Value(), performance, name + " performance");
  else
    c.Hidden(record, &CCFanData::Value, &CCFanData::SetValue, performance, name + " performance");
  c.Hidden(record, &CCFanData::Efficiency, &CCFanData::SetEfficiency, L::FanEfficiency, name + " efficiency");
  for (int16_t k = 1; k <= 11; ++k)
    c.Hidden(
        record, [k](const CCFanData& f) { return f.KWValue(k); }, [k](CCFanData& f, float v) { f.SetKWValue(k, v); },
        L::FanPowerFraction, [&] { return name + " power at " + std::to_string((k - 1) * 10) + " % airflow"; });
}

// A preheat or precool coil: the form shows neither.
void RequireCoil(const InputChecks& c, CCCoilData& (CAirSystem::*getter)(), const std::string& name) {
  if (!(c.system.*getter)().Used()) return;
  const auto record = Of(getter);
  c.Hidden(record, &CCCoilData::Setpoint, &CCCoilData::SetSetpoint, L::CoilSetpoint, name + " set point");
  c.HiddenCode(record, &CCCoilData::Source, &CCCoilData::SetSource, name + " source");
}

// The supply air control of central cooling or heating that is in use: the
// supply air at no demand, and the outdoor temperatures an outdoor reset runs
// between. The form shows none of them.
template <class Supply>
void RequireSupplyControl(const InputChecks& c, Supply& (CAirSystem::*getter)(), const std::string& name) {
  const auto record = Of(getter);
  c.HiddenCode(record, &Supply::SupAirReset, &Supply::SetSupAirReset, name + " supply air control");
  c.Hidden(record, &Supply::ResetTemp, &Supply::SetResetTemp, L::AirTemperature, name + " supply air at no demand");
  c.HiddenCode(record, &Supply::Source, &Supply::SetSource, name + " source");
  if ((c.system.*getter)().SupAirReset() != SupplyAirTemp_Types::ResetOnOutdoorAirSchedule) return;
  c.Hidden(record, &Supply::OAMinTemp, &Supply::SetOAMinTemp, L::OutdoorTemperature,
           name + " reset's lower outdoor temperature");
  c.Hidden(record, &Supply::OAMaxTemp, &Supply::SetOAMaxTemp, L::OutdoorTemperature,
           name + " reset's upper outdoor temperature");
}

void RequireCooling(const InputChecks& c) {
  const CCCoolData& cooling = c.system.GetCoolSys();
  if (!cooling.Used()) return;
  RequireMember(cooling.SupAirSpec(), c.shown, "cooling supply air unit");
  c.shown.RequireSingle(cooling.SupAirVal(), L::CoolingSupply(static_cast<int32_t>(cooling.SupAirSpec())),
                        "cooling supply air");
  c.shown.RequireSingle(cooling.CoilBypass(), L::CoilBypassFactor, "cooling coil bypass factor");
  RequireSupplyControl(c, &CAirSystem::GetCoolSys, "cooling");
  if (c.system.GetAirSystem().SystemType() != System_Types::VVT) return;
  const auto record = Of(&CAirSystem::GetCoolSys);
  c.Hidden(record, &CCCoolData::BypassFlowRate, &CCCoolData::SetBypassFlowRate, L::BypassAirflow, "VVT bypass airflow");
  c.Hidden(record, &CCCoolData::ChangeoverTime, &CCCoolData::SetChangeoverTime, L::ChangeoverMinutes,
           "VVT changeover time");
}

// Without central cooling the sizing takes the heating's supply air at no
// demand, less a degree, as the cooling supply air.
void RequireHeating(const InputChecks& c) {
  const CCHeatData& heating = c.system.GetHeatSys();
  if (!heating.Used()) {
    if (!c.system.GetCoolSys().Used())
      c.Hidden(Of(&CAirSystem::GetHeatSys), &CCHeatData::ResetTemp, &CCHeatData::SetResetTemp, L::AirTemperature,
               "heating supply air at no demand");
    return;
  }
  c.shown.RequireSingle(heating.SupAirVal(), L::SupplyTemperature, "heating supply air");
  RequireSupplyControl(c, &CAirSystem::GetHeatSys, "heating");
}

// The outdoor air's CO2 level goes into every hour's CO2 balance; the levels
// of demand control and the least airflow only into the controls that use
// them. The form shows only the sizing method.
void RequireVentilation(const InputChecks& c) {
  const CCOutdoorVent& vent = c.system.GetOutVent();
  c.shown.Require(vent.SizingMethod(), L::VentilationSizingMethod, "ventilation sizing method");
  const auto record = Of(&CAirSystem::GetOutVent);
  using V = CCOutdoorVent;
  c.HiddenCode(record, &V::VentType, &V::SetVentType, "ventilation control");
  c.Hidden(record, &V::LeakRate, &V::SetLeakRate, L::Percent, "closed outdoor air damper leakage");
  c.Hidden(record, &V::OutdoorCO2, &V::SetOutdoorCO2, L::CO2Level, "outdoor CO2 level");
  const VentilationControl_Types control = vent.VentType();
  if (control == VentilationControl_Types::DCVProportionalControl) {
    c.Hidden(record, &V::MinCO2, &V::SetMinCO2, L::CO2Level, "CO2 rise at the least outdoor airflow");
    c.Hidden(record, &V::MaxCO2, &V::SetMaxCO2, L::CO2Level, "CO2 rise at the full outdoor airflow");
  }
  if (control == VentilationControl_Types::Proportional || control == VentilationControl_Types::DCVProportionalControl)
    c.Hidden(record, &V::MinVentRate, &V::SetMinVentRate, L::MinimumVentilation, "least outdoor airflow");
}

// The economizer, humidity control, ventilation reclaim and supply duct: the
// form shows none of them.
void RequireAirTreatment(const InputChecks& c) {
  CAirSystem& s = c.system;
  if (s.GetEconomizer().Used()) {
    const auto record = Of(&CAirSystem::GetEconomizer);
    using E = CCEconomizerData;
    c.HiddenCode(record, &E::EconomizerType, &E::SetEconomizerType, "economizer control");
    c.Hidden(record, &E::UpCutoff, &E::SetUpCutoff, L::OutdoorTemperature, "economizer upper cut-off");
    c.Hidden(record, &E::LoCutoff, &E::SetLoCutoff, L::OutdoorTemperature, "economizer lower cut-off");
  }
  if (s.GetHumidity().Used()) {
    const auto record = Of(&CAirSystem::GetHumidity);
    c.Hidden(record, &CCHumidityData::Setpoint, &CCHumidityData::SetSetpoint, L::RelativeHumidity,
             "humidifier set point");
    c.HiddenCode(record, &CCHumidityData::DeviceType, &CCHumidityData::SetDeviceType, "humidifier");
  }
  if (s.GetDehumid().Used())
    c.Hidden(Of(&CAirSystem::GetDehumid), &CCDehumidData::Setpoint, &CCDehumidData::SetSetpoint, L::RelativeHumidity,
             "dehumidification set point");
  if (s.GetVentReclaim().Used()) {
    const auto record = Of(&CAirSystem::GetVentReclaim);
    using R = CCVentReclaim;
    c.HiddenCode(record, &R::ReclaimType, &R::SetReclaimType, "ventilation reclaim");
    c.Hidden(record, &R::ThermEff, &R::SetThermEff, L::Effectiveness, "ventilation reclaim effectiveness");
    c.Hidden(record, &R::DevPower, &R::SetDevPower, L::ReclaimPower, "ventilation reclaim power");
  }
  const auto duct = Of(&CAirSystem::GetSupplyDuct);
  c.Hidden(duct, &CCSupplyDuct::HeatGain, &CCSupplyDuct::SetHeatGain, L::Percent, "supply duct heat gain");
  c.Hidden(duct, &CCSupplyDuct::LeakRate, &CCSupplyDuct::SetLeakRate, L::Percent, "supply duct leakage");
}

// A fan of a zone's terminal or heating unit: the calculation draws its
// power from whichever the zone's equipment has. The form shows neither.
template <class GetSpec, class SetSpec, class GetValue, class SetValue, class GetEfficiency, class SetEfficiency>
void RequireZoneFan(const InputChecks& c, int16_t n, GetSpec getSpec, SetSpec setSpec, GetValue getValue,
                    SetValue setValue, GetEfficiency getEfficiency, SetEfficiency setEfficiency,
                    const std::string& name) {
  const auto zone = ZoneOf(n);
  c.HiddenCode(zone, getSpec, setSpec, name + " performance unit");
  const auto spec = static_cast<int32_t>(std::invoke(getSpec, *c.system.GetZoneData(n)));
  c.Hidden(zone, getValue, setValue, L::FanPerformance(spec), name + " performance");
  c.Hidden(zone, getEfficiency, setEfficiency, L::FanEfficiency, name + " efficiency");
}

// The zone's spaces, each counted as many times as its multiplier.
void RequireZoneSpaces(const CCZoneData& zone, const std::string& name, const RecordCheck& check) {
  check.RequireCount(zone.TotalSpacesInZone(), L::SpacesInZone, name + "count of spaces");
  for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s)
    check.Require(zone.SpaceMultiplier(s), L::SpaceMultiplier,
                  [&] { return name + "space " + std::to_string(s) + " multiplier"; });
}

// Of a zone the form shows the thermostat, the reheat's supply air and the
// minimum airflow.
void RequireZone(const InputChecks& c, int16_t n) {
  const CCZoneData& zone = *c.system.GetZoneData(n);
  const RecordCheck& check = c.shown;
  const std::string name = ZoneText(zone, n) + " ";
  RequireZoneSpaces(zone, name, check);
  const auto record = ZoneOf(n);
  using Z = CCZoneData;
  c.Hidden(record, &Z::DiversityFactor, &Z::SetDiversityFactor, L::DiversityFactor, name + "diversity factor");
  c.Hidden(record, &Z::TstatRange, &Z::SetTstatRange, L::ThrottlingRange, name + "thermostat throttling range");
  c.Hidden(record, &Z::ExhaustAirRate, &Z::SetExhaustAirRate, L::ZoneExhaust, name + "exhaust airflow");
  c.Hidden(record, &Z::ExhaustFanKW, &Z::SetExhaustFanKW,
           L::FanPerformance(static_cast<int32_t>(FanPerfUnits_Types::MotorInputKW)), name + "exhaust fan power");
  c.HiddenCode(record, &Z::TermType, &Z::SetTermType, name + "terminal");
  RequireZoneFan(c, n, &Z::TermFanSpec, &Z::SetTermFanSpec, &Z::TermFanVal, &Z::SetTermFanVal, &Z::TermFanEff,
                 &Z::SetTermFanEff, name + "terminal fan");
  c.HiddenCode(record, &Z::HeatUnitType, &Z::SetHeatUnitType, name + "heating unit");
  // Only a fan coil unit has a fan and supply air; a baseboard has neither.
  // A unit on outdoor control heats below its trip temperature.
  const SupplementalHeatUnit_Types unit = zone.HeatUnitType();
  if (unit == SupplementalHeatUnit_Types::FanCoilOATControl || unit == SupplementalHeatUnit_Types::FanCoilRoomTstat) {
    RequireZoneFan(c, n, &Z::HeatUnitFanSpec, &Z::SetHeatUnitFanSpec, &Z::HeatUnitFanVal, &Z::SetHeatUnitFanVal,
                   &Z::HeatUnitFanEff, &Z::SetHeatUnitFanEff, name + "heating unit fan");
    c.Hidden(record, &Z::HeatUnitSupTemp, &Z::SetHeatUnitSupTemp, L::SupplyTemperature,
             name + "heating unit supply air");
  }
  if (unit == SupplementalHeatUnit_Types::BaseboardOATControl || unit == SupplementalHeatUnit_Types::FanCoilOATControl)
    c.Hidden(record, &Z::HeatUnitTripTemp, &Z::SetHeatUnitTripTemp, L::OutdoorTemperature,
             name + "heating unit trip temperature");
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

// The sizing results open with what the calculation starts from, which a
// template gives and the form does not show: the airflow sizing method and
// the coils' water temperature differences. They are held where they are
// read or written with the inputs.
void RequireSizingInputs(const InputChecks& c) {
  if ((c.system.m_lCurMask & static_cast<int32_t>(SysConstMask::CCM_SIZINGMASK)) == 0) return;
  const auto record = Of(&CAirSystem::GetAirSizing);
  using S = CCAirSizing;
  c.HiddenCode(record, &S::SizingMethod, &S::SetSizingMethod, "airflow sizing method");
  const CCAirSizing& sizing = c.system.GetAirSizing();
  if (sizing.CWDeltaT() != 0)
    c.Hidden(record, &S::CWDeltaT, &S::SetCWDeltaT, L::WaterTemperatureDifference, "chilled-water temperature rise");
  if (sizing.HWDeltaT() != 0)
    c.Hidden(record, &S::HWDeltaT, &S::SetHWDeltaT, L::WaterTemperatureDifference, "hot-water temperature drop");
}

void RequireInputs(const InputChecks& c) {
  CAirSystem& system = c.system;
  CCAirSystem& header = system.GetAirSystem();
  c.shown.Require(header.SystemStartup(), L::StartupHour, "startup hour");
  c.shown.Require(header.DurationOfOperation(), L::HoursOfOperation, "hours of operation");
  c.HiddenCode(Of(&CAirSystem::GetAirSystem), &CCAirSystem::EquipClass, &CCAirSystem::SetEquipClass, "equipment class");
  RequireCooling(c);
  RequireHeating(c);
  RequireVentilation(c);
  RequireAirTreatment(c);

  RequireFan(c, &CAirSystem::GetSupplyFan, "supply fan", {.unit = true, .value = true, .configuration = true});
  RequireFan(c, &CAirSystem::GetReturnFan, "return fan", {.value = true});
  RequireFan(c, &CAirSystem::GetSupplyFan2, "second supply fan", {});
  RequireCoil(c, &CAirSystem::GetPreheatCoil, "preheat coil");
  RequireCoil(c, &CAirSystem::GetPrecoolCoil, "precool coil");
  if (system.GetPrecoolCoil().Used())
    c.Hidden(Of(&CAirSystem::GetPrecoolCoil), &CCCoilData::CoilBypass, &CCCoilData::SetCoilBypass, L::PrecoolCoilBypass,
             "precool coil bypass factor");

  const CCRetPlenum& plenum = system.GetRetPlenum();
  if (plenum.Used()) {
    c.shown.Require(plenum.RoofGain(), L::Percent, "roof load to the plenum");
    c.shown.Require(plenum.LightGain(), L::Percent, "lighting load to the plenum");
    c.shown.Require(plenum.WallGain(), L::Percent, "wall load to the plenum");
  }
  const CCSafetyFactor& safety = system.GetSafetyFactor();
  c.shown.RequireSingle(safety.Sensible(), L::SafetyFraction, "sensible safety factor");
  c.shown.RequireSingle(safety.Latent(), L::SafetyFraction, "latent safety factor");
  c.shown.RequireSingle(safety.Heating(), L::SafetyFraction, "heating safety factor");

  // The sizing and the coil flags read the sources of the zones' reheat and
  // heating units, whether a zone has them or not.
  const auto schedule = Of(&CAirSystem::GetZoneSchedule);
  c.HiddenCode(schedule, &CCZoneSchedule::ReheatSource, &CCZoneSchedule::SetReheatSource, "zone reheat source");
  c.HiddenCode(schedule, &CCZoneSchedule::HeatingSource, &CCZoneSchedule::SetHeatingSource, "zone heating unit source");
  for (int16_t n = 1; n <= header.NumZones(); ++n) RequireZone(c, n);
  RequireSizingInputs(c);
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
    check.Refuse(ZoneText(*system.GetZoneData(n), n) + " terminal", "\"" + std::string(MemberName(terminal)) + "\"",
                 "which the system type \"" + std::string(MemberName(type)) + "\" does not have");
  }
}

void RequireWithinLimits(const CCAirSystem& header, const RecordCheck& check) {
  RequireMember(header.SystemType(), check, "system type");
  check.RequireCount(header.NumZones(), L::ZoneCount, "zone count");
  check.Require(header.NumOutputs(), L::OutputCount, "count of hourly outputs");
}

void RequireWithinLimits(CAirSystem& system, const RecordCheck& check) {
  RequireInputs(InputChecks(system, check));
  RequireRulesBetweenFields(system, check);
}

std::vector<ReplacedValue> ReplaceHiddenFieldsRefused(CAirSystem& system, CAirSystem& defaults,
                                                      const RecordCheck& check) {
  std::vector<ReplacedValue> replaced;
  // Listing: the shown fields are the form's to mark.
  ElementStore::Refusals shown;
  const RecordCheck listing = RecordCheck(check).ListingIn(shown);
  listing.Run([&] { RequireInputs(InputChecks(system, listing, &defaults, &replaced)); });
  return replaced;
}

void RequireRulesBetweenFields(CAirSystem& system, const RecordCheck& check) {
  RequireTerminalsOfItsType(system, check);
  const CCCoolData& cooling = system.GetCoolSys();
  if (!cooling.Used() || static_cast<int32_t>(cooling.SupAirSpec()) != 0) return;
  for (int16_t n = 1; n <= system.GetAirSystem().NumZones(); ++n)
    check.RequireSingle(cooling.SupAirVal(), L::CoolingSupplyBelow(system.GetZoneData(n)->OccCoolSetpt()),
                        [&system, n] { return "cooling supply air for " + ZoneText(*system.GetZoneData(n), n); });
}

}  // namespace VTMSystemObj10

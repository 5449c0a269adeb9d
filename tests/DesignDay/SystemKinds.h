#pragma once
// The kinds of air system the design-day tests calculate the office floor
// with: each of the 17 system types with the terminals, heating and controls
// that suit it, and one maker that turns the floor's stored air system into
// a kind. A test that needs a setting of its own adds it to `Kind` (with a
// default that leaves every other kind as it is) and to `Make`, so that all
// the tests describe a system the same way.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/UndersizedFan.h"
#include "VTMSystemObj10/CAirSystem.h"

namespace VTMDesignLoadObj11::test {

// Where a preheat or precool coil sits: on the outdoor air before it mixes
// with the return air (upstream), or on the mixed air (downstream).
enum class CoilPlace { None, Upstream, Downstream };

// The outdoor air each office asks for: the floor's own (0.06 CFM/ft² and
// 5 CFM a person), none, a rate per ft² of floor alone (more than a zone
// unit's airflow at 1.0), or all of the supply air.
enum class OutdoorAir { Floor, None, HalfCFMPerFt2, OneCFMPerFt2, AllOfTheSupply };

// A system type with the terminals, the heating and the controls that suit it.
struct Kind {
  VTMSystemObj10::System_Types type;
  // A fan-powered box kind is its terminal (series or parallel).
  VTMSystemObj10::SupplyTerminal_Types terminal;
  bool reheat;       // the terminals' reheat coils
  bool centralHeat;  // the system's heating: a multizone's heated hot deck, a zone unit's own coil
  VTMSystemObj10::HeatCoolSource_Types heatSource = VTMSystemObj10::HeatCoolSource_Types::ST_HOT_WATER;
  VTMSystemObj10::HeatCoolSource_Types coolSource = VTMSystemObj10::HeatCoolSource_Types::ST_CHILLED_WATER;
  bool unitControls = false;  // a zone unit's: coils staged from its no-demand temperatures, fan cycled with the thermostat
  float weight = 70;          // lb/ft² of floor
  VTMSystemObj10::SupplementalHeatUnit_Types heater = VTMSystemObj10::SupplementalHeatUnit_Types::NotUsed;
  // Below 1: the supply fan kept, as the engineer's own sizing, at this share
  // of the most air it carried in any stored hour of the calculation as sized.
  float fanShare = 1;
  float humidity = 0;  // the winter humidifier's set point (relative humidity); 0: none
  bool commonVent = false;  // a common ventilation unit delivers the outdoor air
  bool centralCool = true;  // the system's cooling: a central coil, a zone unit's own
  int16_t ductHeatGain = 0, ductLeakage = 0;  // the supply duct's, percent
  bool resetByZones = false;  // the decks reset on the greatest zone demand
  // The air system's own settings; the defaults are what the floor's system
  // (the program's VAV template) holds.
  VTMSystemObj10::EconomizerControl_Types economizer = VTMSystemObj10::EconomizerControl_Types::IntegratedDryBulb;
  VTMSystemObj10::VentilationReclaim_Types reclaim = VTMSystemObj10::VentilationReclaim_Types::Unused;
  float reclaimEffectiveness = 0.7f;
  CoilPlace preheat = CoilPlace::Downstream;  // holds the air at 53 °F
  CoilPlace precool = CoilPlace::None;        // cools the air to 60 °F
  float dehumidification = 0;  // the highest relative humidity held; 0: none
  bool plenum = true;          // the return air passes a ceiling plenum; false: a ducted return
  bool returnFan = true;
  // The cooling and heating supply air control and fan cycling; unset, they
  // follow unitControls and resetByZones.
  std::optional<VTMSystemObj10::SupplyAirTemp_Types> supplyControl = std::nullopt;
  std::optional<bool> fanCycled = std::nullopt;
  OutdoorAir outdoorAir = OutdoorAir::Floor;
  VTMSystemObj10::VentilationControl_Types ventilation = VTMSystemObj10::VentilationControl_Types::ConstantVentilationAirflow;
  float reclaimPower = 0;  // kW the heat reclaim device draws while it runs
  bool unitFan = false;    // a zone unit's fan draws power: 0.5 in. of water at 50 %
  // The zones' unoccupied set points: the template's 85 °F cooling and
  // 60 °F heating, or a night setback to 80 and 65 °F.
  bool nightSetPoints = false;
  // The reset temperatures: Make's, or the cooling one 5 °F warmer (a zone
  // unit's 3 °F cooler) and the heating one 5 °F warmer.
  bool otherResets = false;
};

inline bool ZoneUnits(VTMSystemObj10::System_Types type) {
  using S = VTMSystemObj10::System_Types;
  return type >= S::PackagedDXFanCoil && type <= S::FourPipeFanCoil;
}

inline bool FanPowered(VTMSystemObj10::SupplyTerminal_Types terminal) {
  using T = VTMSystemObj10::SupplyTerminal_Types;
  return terminal == T::SeriesFPMBXWithRH || terminal == T::ParallelFPMBXWithRH;
}

// The types whose zones are served by a central air handler's decks.
inline bool CentralAirHandler(VTMSystemObj10::System_Types type) {
  using S = VTMSystemObj10::System_Types;
  return !ZoneUnits(type) && type != S::TemperingVentilation && type != S::FourPipeInduction &&
         type != S::ConvectiveCoolingHeating;
}

// The types whose zones take air from more than one deck.
inline bool HasDecks(VTMSystemObj10::System_Types type) {
  using S = VTMSystemObj10::System_Types;
  return (type >= S::TwoDeckMultizone && type <= S::DualDuctCAV) || (type >= S::OneFanDualDuctVAV && type <= S::VVT);
}

// Every system type once, with what suits it, and the settings of a type
// that behave apart (fan coils whose fans run on through the occupied hours,
// fan-powered boxes, VVT heated by room heaters or its decks, fans at a limit).
inline const std::vector<Kind>& Kinds() {
  using H = VTMSystemObj10::HeatCoolSource_Types;
  using S = VTMSystemObj10::System_Types;
  using T = VTMSystemObj10::SupplyTerminal_Types;
  using U = VTMSystemObj10::SupplementalHeatUnit_Types;
  static const std::vector<Kind> kinds{
      {S::SingleZoneCAV, T::Diffuser, false, true},
      {S::CAVWithTerminalReheat, T::DiffuserWithRH, true, false},
      {S::VAV, T::VAVBoxWithRH, true, false},
      {S::PackagedDXFanCoil, T::FanCoil, false, true, H::ST_AIRSOURCE_HEAT_PUMP, H::ST_AIR_COOLED_DX, true},
      {S::SplitDXFanCoil, T::FanCoil, false, true, H::ST_AIRSOURCE_HEAT_PUMP, H::ST_AIR_COOLED_DX, true},
      {S::WaterSourceHeatPump, T::FanCoil, false, true, H::ST_WATERSOURCE_HEAT_PUMP, H::ST_WATER_COOLED_DX, true},
      {S::TwoPipeFanCoil, T::FanCoil, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, true},
      {S::FourPipeFanCoil, T::FanCoil, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, true},
      // Fan coils whose fans run on through the occupied hours, on a heavy
      // floor: their supply temperature follows the thermostat over its
      // throttling range, several degrees for each degree of the zone.
      {S::FourPipeFanCoil, T::FanCoil, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 130},
      // The types older projects bring: tempering ventilation with several
      // zones, convective units, multizone and dual duct without central
      // heating (VAV and VVT boxes with the reheat flag), induction without
      // terminal heat.
      {S::TemperingVentilation, T::Diffuser, false, false},
      {S::ConvectiveCoolingHeating, T::FanCoil, false, true},
      // Convective units with a common ventilation unit: the zones' air
      // returns to it with their own moisture.
      {.type = S::ConvectiveCoolingHeating, .terminal = T::FanCoil, .reheat = false, .centralHeat = true,
       .commonVent = true},
      {S::TwoDeckMultizone, T::Diffuser, false, false},
      {S::ThreeDeckMultizone, T::Diffuser, false, false},
      {S::DualDuctCAV, T::DiffuserWithRH, true, false},
      // The one-fan dual-duct VAV system's supply fan is at its limit at the
      // heating design: its mixing boxes get less air than they ask for.
      {S::OneFanDualDuctVAV, T::VAVMixingBox, true, false},
      {S::TwoFanDualDuctVAV, T::VAVMixingBox, true, false},
      {S::VVT, T::SupplyTermVVT, true, false},
      {S::FourPipeInduction, T::InductionTerminal, false, false},
      // Fan-powered boxes with a 0.5 in., 50 % fan, as sized and with the
      // supply fan at 80 % of the most air it carried.
      {S::VAV, T::SeriesFPMBXWithRH, true, false},
      {S::VAV, T::ParallelFPMBXWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 160},
      {S::VAV, T::SeriesFPMBXWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 120, U::NotUsed, 0.8f},
      {S::VAV, T::ParallelFPMBXWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::NotUsed, 0.8f},
      // VVT heated by room-thermostat heaters alone, by its decks, and by its
      // decks with the supply fan at 80 %.
      {S::VVT, T::SupplyTermVVT, false, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::BaseboardRoomTstat},
      {S::VVT, T::SupplyTermVVT, false, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 160, U::FanCoilRoomTstat},
      {S::VVT, T::SupplyTermVVT, false, true},
      {S::VVT, T::SupplyTermVVT, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 120, U::NotUsed, 0.8f},
      // Single-path systems, and multizone and dual-duct systems with their
      // hot decks heated (a three-deck zone that needs less cooling than the
      // bypass deck gives takes hot air, on a heavy floor), as sized and with
      // the supply fan at 80 % (each fan of the two-fan dual duct against its
      // own size).
      {S::SingleZoneCAV, T::Diffuser, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::NotUsed, 0.8f},
      {S::CAVWithTerminalReheat, T::DiffuserWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70,
       U::NotUsed, 0.8f},
      {S::VAV, T::VAVBoxWithRH, true, false, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::NotUsed, 0.8f},
      {S::TwoDeckMultizone, T::Diffuser, false, true},
      {S::TwoDeckMultizone, T::Diffuser, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::NotUsed, 0.8f},
      {S::ThreeDeckMultizone, T::Diffuser, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 160},
      {S::ThreeDeckMultizone, T::Diffuser, false, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 160, U::NotUsed,
       0.8f},
      {S::DualDuctCAV, T::DiffuserWithRH, true, true},
      {S::DualDuctCAV, T::DiffuserWithRH, true, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::NotUsed, 0.8f},
      {S::OneFanDualDuctVAV, T::VAVMixingBox, true, true},
      {S::OneFanDualDuctVAV, T::VAVMixingBox, true, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::NotUsed,
       0.8f},
      {S::TwoFanDualDuctVAV, T::VAVMixingBox, true, true},
      {S::TwoFanDualDuctVAV, T::VAVMixingBox, true, true, H::ST_HOT_WATER, H::ST_CHILLED_WATER, false, 70, U::NotUsed,
       0.8f},
  };
  return kinds;
}

// The kinds that give each system type once, with what suits it (and the
// fan coils whose fans run on): no box fans, room heaters, heated decks,
// fan limits or common ventilation units.
inline bool EveryTypeOnce(const Kind& kind) {
  return !FanPowered(kind.terminal) && kind.heater == VTMSystemObj10::SupplementalHeatUnit_Types::NotUsed &&
         kind.fanShare == 1 && !(HasDecks(kind.type) && kind.centralHeat) && !kind.commonVent;
}

// The kinds of the types older projects bring.
inline bool OlderType(VTMSystemObj10::System_Types type) {
  using S = VTMSystemObj10::System_Types;
  return type == S::TemperingVentilation || type == S::ConvectiveCoolingHeating || type == S::TwoDeckMultizone ||
         type == S::ThreeDeckMultizone || type == S::DualDuctCAV || type == S::OneFanDualDuctVAV ||
         type == S::TwoFanDualDuctVAV || type == S::VVT || type == S::FourPipeInduction;
}

// The positions in Kinds() of the kinds `keep` picks.
template <class Pick>
std::vector<std::size_t> KindsWhere(Pick keep) {
  std::vector<std::size_t> picked;
  for (std::size_t k = 0; k < Kinds().size(); ++k)
    if (keep(Kinds()[k])) picked.push_back(k);
  return picked;
}

inline std::string Percent(float fraction) { return std::to_string(static_cast<int>(fraction * 100 + 0.5f)); }

// The part of a kind's name that gives the air system settings it holds
// apart from the floor's system.
inline std::string SettingsName(const Kind& kind) {
  using E = VTMSystemObj10::EconomizerControl_Types;
  using R = VTMSystemObj10::VentilationReclaim_Types;
  const auto place = [](CoilPlace p) { return p == CoilPlace::Upstream ? "Upstream" : "Downstream"; };
  const auto number = [](auto value) { return std::to_string(static_cast<int>(value)); };
  static const char* const outdoorAir[] = {"", "NoOutdoorAir", "OutdoorAir50", "OutdoorAir100", "AllOutdoorAir"};
  std::string name;
  if (kind.economizer != E::IntegratedDryBulb) name += "Economizer" + number(kind.economizer);
  if (kind.reclaim != R::Unused) name += "Reclaim" + number(kind.reclaim) + "Eff" + Percent(kind.reclaimEffectiveness);
  if (kind.preheat != CoilPlace::Downstream)
    name += kind.preheat == CoilPlace::None ? "NoPreheat" : std::string("Preheat") + place(kind.preheat);
  if (kind.precool != CoilPlace::None) name += std::string("Precool") + place(kind.precool);
  if (kind.humidity > 0) name += "Humidify" + Percent(kind.humidity);
  if (kind.dehumidification > 0) name += "Dehumidify" + Percent(kind.dehumidification);
  if (!kind.plenum) name += "DuctedReturn";
  if (!kind.returnFan) name += "NoReturnFan";
  if (kind.supplyControl) name += "Control" + number(*kind.supplyControl);
  if (kind.fanCycled) name += *kind.fanCycled ? "FanCycled" : "FanOn";
  name += outdoorAir[static_cast<int>(kind.outdoorAir)];
  if (kind.ventilation != VTMSystemObj10::VentilationControl_Types::ConstantVentilationAirflow)
    name += "Ventilation" + number(kind.ventilation);
  if (kind.ductHeatGain > 0) name += "DuctGain" + number(kind.ductHeatGain);
  if (kind.ductLeakage > 0) name += "DuctLeakage" + number(kind.ductLeakage);
  if (kind.unitFan) name += "UnitFan";
  if (kind.nightSetPoints) name += "NightSetPoints";
  if (kind.otherResets) name += "OtherResets";
  if (kind.reclaimPower > 0) name += "ReclaimPower" + number(kind.reclaimPower);
  return name;
}

// A name for a kind in a test's name: its type, and what sets it apart.
inline std::string KindName(const Kind& kind) {
  return "Type" + std::to_string(static_cast<int>(kind.type)) + (kind.unitControls ? "Cycled" : "") +
         (FanPowered(kind.terminal) ? "Terminal" + std::to_string(static_cast<int>(kind.terminal)) : "") +
         (kind.heater != VTMSystemObj10::SupplementalHeatUnit_Types::NotUsed
              ? "Heater" + std::to_string(static_cast<int>(kind.heater))
              : "") +
         (HasDecks(kind.type) && kind.centralHeat ? "HeatedDecks" : "") +
         (kind.fanShare < 1 ? "Fan" + Percent(kind.fanShare) : "") +
         (kind.weight != 70 ? "Weight" + std::to_string(static_cast<int>(kind.weight)) : "") +
         (kind.commonVent ? "CommonVent" : "") + (kind.resetByZones ? "ResetByZones" : "") + SettingsName(kind);
}

// The air path's own components as `kind` has them.
inline void MakeAirPath(VTMSystemObj10::CAirSystem& system, const Kind& kind) {
  using namespace VTMSystemObj10;
  const VariantArray<bool> everyMonth(1, std::vector<bool>(12, true));
  system.GetEconomizer().SetUsed(kind.economizer != EconomizerControl_Types::None);
  system.GetEconomizer().SetEconomizerType(kind.economizer);
  CCVentReclaim& reclaim = system.GetVentReclaim();
  reclaim.SetUsed(kind.reclaim != VentilationReclaim_Types::Unused);
  reclaim.SetReclaimType(kind.reclaim);
  reclaim.SetThermEff(kind.reclaimEffectiveness);
  reclaim.SetDevPower(kind.reclaimPower);
  reclaim.SetAllSchedules(everyMonth);
  const auto place = [&](CCCoilData& coil, CoilPlace where, HeatCoolSource_Types source, float setpoint) {
    coil.SetUsed(where != CoilPlace::None);
    coil.SetDownStream(where == CoilPlace::Downstream);
    coil.SetSource(source);
    coil.SetSetpoint(setpoint);
    coil.SetAllSchedules(everyMonth);
  };
  place(system.GetPreheatCoil(), kind.preheat, HeatCoolSource_Types::ST_HOT_WATER, 53);
  place(system.GetPrecoolCoil(), kind.precool, HeatCoolSource_Types::ST_CHILLED_WATER, 60);
  system.GetPrecoolCoil().SetCoilBypass(0.05f);
  system.GetDehumid().SetUsed(kind.dehumidification > 0);
  system.GetDehumid().SetSetpoint(kind.dehumidification > 0 ? kind.dehumidification : 0.6f);
  // A ducted return takes none of the loads, as the air system form writes it.
  system.GetRetPlenum().SetUsed(kind.plenum);
  system.GetRetPlenum().SetRoofGain(kind.plenum ? 70 : 0);
  system.GetRetPlenum().SetLightGain(kind.plenum ? 30 : 0);
  system.GetRetPlenum().SetWallGain(0);
  system.GetReturnFan().SetUsed(kind.returnFan);
  system.GetReturnFan().SetFanType(kind.returnFan ? Fan_Types::BIAFWithVFD : Fan_Types::NotUsed);
  system.GetOutVent().SetVentType(kind.ventilation);
}

// The floor's air system turned into `kind` (its weight and fan aside: see Prepare).
inline void Make(VTMSystemObj10::CAirSystem& system, const Kind& kind) {
  using VTMSystemObj10::SupplyAirTemp_Types;
  system.GetAirSystem().SetSystemType(kind.type);
  system.GetSupplyFan2().SetUsed(kind.type == VTMSystemObj10::System_Types::TwoFanDualDuctVAV);
  system.GetCoolSys().SetUsed(kind.centralCool);
  system.GetSupplyDuct().SetHeatGain(kind.ductHeatGain);
  system.GetSupplyDuct().SetLeakRate(kind.ductLeakage);
  system.GetCoolSys().SetSource(kind.coolSource);
  system.GetHeatSys().SetUsed(kind.centralHeat);
  system.GetHeatSys().SetSource(kind.heatSource);
  system.GetOutVent().SetCommonSys(kind.commonVent);
  system.GetHumidity().SetUsed(kind.humidity > 0);
  if (kind.humidity > 0) system.GetHumidity().SetSetpoint(kind.humidity);
  // A unit supplies 55 °F air at full cooling and 95 °F at full heating,
  // from 75 and 70 °F at its set points; a central system's reset runs from
  // 60 °F (cooling) and 70 °F (heating), its heating supplying 90 °F.
  const float otherReset = kind.otherResets ? 5 : 0;
  system.GetCoolSys().SetResetTemp(ZoneUnits(kind.type) ? 75 - 0.6f * otherReset : 60 + otherReset);
  system.GetHeatSys().SetSupAirVal(ZoneUnits(kind.type) ? 95 : 90);
  system.GetHeatSys().SetResetTemp(70 + otherReset);
  // A reset on the outdoor air runs over 50-70 °F outdoors for cooling and
  // over 0-60 °F for heating.
  system.GetCoolSys().SetOAMinTemp(50);
  system.GetCoolSys().SetOAMaxTemp(70);
  system.GetHeatSys().SetOAMinTemp(0);
  system.GetHeatSys().SetOAMaxTemp(60);
  const auto control = kind.supplyControl  ? *kind.supplyControl
                       : kind.unitControls ? SupplyAirTemp_Types::CycledOrStagedCoilFanOn
                       : kind.resetByZones ? SupplyAirTemp_Types::ResetOnGreatestZoneDemand
                                           : SupplyAirTemp_Types::ConstantTempFanOn;
  system.GetCoolSys().SetSupAirReset(control);
  system.GetHeatSys().SetSupAirReset(control);
  system.GetCoolSys().SetFanCycled(kind.fanCycled.value_or(kind.unitControls));
  system.GetHeatSys().SetFanCycled(kind.fanCycled.value_or(kind.unitControls));
  MakeAirPath(system, kind);
  using Fan = VTMSystemObj10::FanPerfUnits_Types;
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
    VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(z);
    zone.SetTermType(kind.terminal);
    zone.SetReheatCoil(kind.reheat);
    if (FanPowered(kind.terminal)) {
      zone.SetTermFanSpec(Fan::TotalStaticPressure);
      zone.SetTermFanVal(0.5f);
      zone.SetTermFanEff(0.5f);
    }
    if (ZoneUnits(kind.type)) {
      zone.SetTermFanSpec(Fan::TotalStaticPressure);
      zone.SetTermFanVal(kind.unitFan ? 0.5f : 0.0f);
      zone.SetTermFanEff(0.5f);
    }
    zone.SetUnoccCoolSetpt(kind.nightSetPoints ? 80 : 85);
    zone.SetUnoccHeatSetpt(kind.nightSetPoints ? 65 : 60);
    zone.SetHeatUnitType(kind.heater);
    if (kind.heater == VTMSystemObj10::SupplementalHeatUnit_Types::FanCoilRoomTstat) {
      zone.SetHeatUnitSupTemp(105);
      zone.SetHeatUnitFanSpec(Fan::TotalStaticPressure);
      zone.SetHeatUnitFanVal(0.5f);
      zone.SetHeatUnitFanEff(0.5f);
    }
  }
}

// An office's outdoor air requirements: (requirement unit, value) twice.
inline void SetOutdoorAir(VTMSpaceObj10::CSpace& space, OutdoorAir air) {
  enum : int16_t { CFMPerFt2 = 2, CFMPerPerson = 3, FractionOfSupply = 4 };
  const auto set = [&](int16_t firstUnit, double first, double perPerson) {
    space.SetOAReq1Spec(firstUnit);
    space.SetOAReq1Value(first);
    space.SetOAReq2Spec(CFMPerPerson);
    space.SetOAReq2Value(perPerson);
  };
  switch (air) {
    case OutdoorAir::Floor: return set(CFMPerFt2, 0.06, 5);
    case OutdoorAir::None: return set(CFMPerFt2, 0, 0);
    case OutdoorAir::HalfCFMPerFt2: return set(CFMPerFt2, 0.5, 0);
    case OutdoorAir::OneCFMPerFt2: return set(CFMPerFt2, 1.0, 0);
    case OutdoorAir::AllOfTheSupply: return set(FractionOfSupply, 1.0, 0);
  }
}

// The office floor made ready to calculate `kind` by `method`: its weight,
// its air system, and its fan at the kind's limit.
inline void Prepare(OfficeFloor& floor, const Kind& kind, int16_t method) {
  for (std::size_t space = 0; space < floor.spaces.size(); ++space)
    floor.EditSpace(space, [&](VTMSpaceObj10::CSpace& s) {
      s.SetBuildingWeight(kind.weight);
      SetOutdoorAir(s, kind.outdoorAir);
    });
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
    Make(system, kind);
    // The sizing of an earlier kind is the program's again.
    system.GetAirSizing().SetSource(VTMSystemObj10::SizingSource_Types::ProgramCalculated);
  });
  if (kind.fanShare < 1) UndersizeTheFan(floor, method, kind.fanShare);
}

}  // namespace VTMDesignLoadObj11::test

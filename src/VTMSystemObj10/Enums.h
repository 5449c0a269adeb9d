#pragma once
// The enumerations the air system library publishes. Record fields hold their
// values as 16-bit integers; properties take and return them as these 32-bit
// types. Members<E>() lists every member with the name the library publishes
// for it: the identifier itself (ET_GENERIC, VU_CFM, ...) or, for the lists
// shown to the user, its display text ("8. VAV"). Values that are no member
// are legal in a record and in these types.

#include <cstdint>
#include <span>
#include <string_view>

namespace VTMSystemObj10 {

enum class Months : int32_t {
  January = 1, February, March, April, May, June, July, August, September, October, November, December
};

enum class Equipment_Types : int32_t {
  ET_GENERIC = 1, ET_PKG_RTU = 2, ET_PKG_VERT_UNIT = 3, ET_SPLIT_AHU = 4, ET_CW_AHU = 5, ET_FANCOILS = 6
};

enum class System_Types : int32_t {
  SingleZoneCAV = 1, CAVWithTerminalReheat = 2, TwoDeckMultizone = 3, ThreeDeckMultizone = 4, DualDuctCAV = 5,
  TemperingVentilation = 6, FourPipeInduction = 7, VAV = 8, OneFanDualDuctVAV = 9, TwoFanDualDuctVAV = 10,
  VVT = 11, PackagedDXFanCoil = 12, SplitDXFanCoil = 13, WaterSourceHeatPump = 14, TwoPipeFanCoil = 15,
  FourPipeFanCoil = 16, ConvectiveCoolingHeating = 17
};

enum class SupplyAirTemp_Types : int32_t {
  ConstantTempFanCycled = 0, ConstantTempFanOn = 1, CycledOrStagedCoilFanOn = 2, ResetOnGreatestZoneDemand = 3,
  ResetOnOutdoorAirSchedule = 4
};

// Cooling sources (1 to 3) and heating sources (1 to 8) share values; a field
// holds one or the other by its meaning.
enum class HeatCoolSource_Types : int32_t {
  ST_IRRELEVANT = 0,
  ST_AIR_COOLED_DX = 1, ST_WATER_COOLED_DX = 2, ST_CHILLED_WATER = 3,
  ST_AIRSOURCE_HEAT_PUMP = 1, ST_WATERSOURCE_HEAT_PUMP = 2, ST_ELEC_RESIST = 3, ST_COMBUST_NAT_GAS = 4,
  ST_COMBUST_FUEL_OIL = 5, ST_COMBUST_PROPANE = 6, ST_HOT_WATER = 7, ST_STEAM = 8
};

enum class VentilationControl_Types : int32_t {
  Proportional = 1, ConstantVentilationAirflow = 2, ScheduledControl = 3, DCVProportionalControl = 4
};

enum class VentilationUnits_Types : int32_t {
  VU_CFM = 1, VU_CFMSQFT = 2, VU_CFMPERSON = 3, VU_PERCENT_SUPPLY_AIR = 4, VU_ACH = 5
};

enum class VentilationReclaim_Types : int32_t { Unused = 0, SensibleOnly = 1, SensibleAndLatent = 2 };

enum class Fan_Types : int32_t {
  NotUsed = 0, ForwardCurved = 1, ForwardCurvedWithDampers = 2, ForwardCurvedWithVFD = 3, ForwardCurvedWithVSD = 4,
  ForwardCurvedWithIGV = 5, BackwardInclinedOrAirfoil = 6, BIAFWithIGV = 7, BIAFWithVFD = 8, BIAFWithVSD = 9,
  ControlledPitchAxial = 10, UserDefined = 11
};

enum class FanPerfUnits_Types : int32_t { BrakeHorsepower = 0, TotalStaticPressure = 1, MotorInputKW = 2 };

enum class FanConfig_Types : int32_t { BlowThru = 0, DrawThru = 1 };

enum class EconomizerControl_Types : int32_t {
  None = 0, IntegratedEnthalpy = 1, IntegratedDryBulb = 2, NonIntegratedDryBulb = 3
};

enum class HumidificationDevice_Types : int32_t {
  SteamElectric = 0, SteamNaturalGas = 1, SteamPropane = 2, DirectSteamInjection = 3, HeatedPanSteamHX = 4,
  HeatedPanHotWaterHX = 5
};

enum class SupplyAirSizing_Types : int32_t { SupplyTemperature = 0, SupplyAirflow = 1, SupplyAirflowPerFloorArea = 2 };

enum class SupplementalHeatUnit_Types : int32_t {
  NotUsed = 0, BaseboardOATControl = 1, FanCoilOATControl = 2, BaseboardRoomTstat = 3, FanCoilRoomTstat = 4
};

enum class SupplyTerminal_Types : int32_t {
  Diffuser = 1, DiffuserWithRH = 2, VAVBox = 3, VAVBoxWithRH = 4, SeriesFPMBXWithRH = 5, ParallelFPMBXWithRH = 6,
  VAVMixingBox = 7, CAVMixingBox = 8, CAVMixingBoxWithRH = 9, InductionTerminal = 10, FanCoil = 11,
  SupplyTermVVT = 12
};

enum class SizingMethod_Types : int32_t {
  PeakZoneLoadByZoneCfmPerSqft = 1, PeakZoneLoadCoincidentSpaces = 2, PeakZoneLoadIndividualSpaces = 3,
  SumOfSpaceAirflows = 4
};

enum class SizingSource_Types : int32_t { ProgramCalculated = 1, UserModified = 2 };

enum class UnmetLoadTypes : int32_t {
  UL_PRECOOL = 1, UL_PREHEAT = 2, UL_CENT_CLG = 3, UL_CENT_HTG = 4, UL_TERM_CLG = 5, UL_TERM_HTG = 6
};

enum class DesignPower_Units : int32_t { DP_COP = 0, DP_KW = 1 };

enum class PerformanceModelTypes : int32_t { PMT_COMPUTER_GENERATED = 0, PMT_USED_DEFINED = 1 };

enum class DirectHeatTypes : int32_t { DHT_ELEC_RESIST = 3, DHT_NAT_GAS = 4, DHT_FUEL_OIL = 5, DHT_PROPANE = 6 };

enum class LoopConfigTypes : int32_t { LC_CLOSED_IWSHP = 0, LC_OPEN_WSHP = 1 };

enum class CoolingTypes : int32_t { CT_DIRECT = 0, CT_INDIRECT = 1 };

// The part masks with which the air system chooses what to load and save.
enum class SysConstMask : int32_t {
  CCM_NOTHING = 0, CCM_HEADERMASK = 1, CCM_INPUTMASK = 524286, CCM_SIZINGMASK = 3670016,
  CCM_SIMULATIONMASK = 29360128, CCM_MASKALL = 33554431
};

struct EnumMember {
  int32_t Value;
  std::string_view Name;
};

// Every member of an enumeration in its published order, with its name.
template <class E>
std::span<const EnumMember> Members();

template <> std::span<const EnumMember> Members<Months>();
template <> std::span<const EnumMember> Members<Equipment_Types>();
template <> std::span<const EnumMember> Members<System_Types>();
template <> std::span<const EnumMember> Members<SupplyAirTemp_Types>();
template <> std::span<const EnumMember> Members<HeatCoolSource_Types>();
template <> std::span<const EnumMember> Members<VentilationControl_Types>();
template <> std::span<const EnumMember> Members<VentilationUnits_Types>();
template <> std::span<const EnumMember> Members<VentilationReclaim_Types>();
template <> std::span<const EnumMember> Members<Fan_Types>();
template <> std::span<const EnumMember> Members<FanPerfUnits_Types>();
template <> std::span<const EnumMember> Members<FanConfig_Types>();
template <> std::span<const EnumMember> Members<EconomizerControl_Types>();
template <> std::span<const EnumMember> Members<HumidificationDevice_Types>();
template <> std::span<const EnumMember> Members<SupplyAirSizing_Types>();
template <> std::span<const EnumMember> Members<SupplementalHeatUnit_Types>();
template <> std::span<const EnumMember> Members<SupplyTerminal_Types>();
template <> std::span<const EnumMember> Members<SizingMethod_Types>();
template <> std::span<const EnumMember> Members<SizingSource_Types>();
template <> std::span<const EnumMember> Members<UnmetLoadTypes>();
template <> std::span<const EnumMember> Members<DesignPower_Units>();
template <> std::span<const EnumMember> Members<PerformanceModelTypes>();
template <> std::span<const EnumMember> Members<DirectHeatTypes>();
template <> std::span<const EnumMember> Members<LoopConfigTypes>();
template <> std::span<const EnumMember> Members<CoolingTypes>();
template <> std::span<const EnumMember> Members<SysConstMask>();

// The name of the first member with this value; empty for a value that is no
// member. HeatCoolSource_Types values 1 to 3 answer with their cooling names.
template <class E>
std::string_view MemberName(E value) {
  for (const EnumMember& member : Members<E>())
    if (member.Value == static_cast<int32_t>(value)) return member.Name;
  return {};
}

}  // namespace VTMSystemObj10

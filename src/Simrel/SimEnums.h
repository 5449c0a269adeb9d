#pragma once
// Codes of the air system simulation: system types, controls, fans and
// terminals. The engine stores them as 32-bit integers, so a value outside an
// enumeration can be written and is handled as each step says ("any other
// value").

#include <cstdint>

namespace Simrel {

// Air system types. Types 3 and 4 are the two-deck and three-deck multizone
// systems of the air system records (what stored files hold).
enum class SimSystem_Types : int32_t {
  SingleZoneCAV = 1,
  CAVWithTerminalReheat = 2,
  TwoDeckMultizone = 3,
  ThreeDeckMultizone = 4,
  DualDuctCAV = 5,
  TemperingVentilation = 6,
  FourPipeInduction = 7,
  VAV = 8,
  OneFanDualDuctVAV = 9,
  TwoFanDualDuctVAV = 10,
  VVT = 11,
  PackagedDXFanCoil = 12,
  SplitDXFanCoil = 13,
  WaterSourceHeatPump = 14,
  TwoPipeFanCoil = 15,
  FourPipeFanCoil = 16,
  ConvectiveCoolingHeating = 17,
};

enum class SimSupplyAirTemp_Types : int32_t {
  ConstantFanCycled = 0,
  ConstantFanOn = 1,
  CycledOrStagedCoilFanOn = 2,
  ResetByGreatestZoneDemand = 3,
  ResetByOutdoorAirSchedule = 4,
};

enum class SimVentilationControl_Types : int32_t {
  Proportional = 1,
  ConstantAirflow = 2,
  Scheduled = 3,
  CO2Sensor = 4,
};

enum class SimVentilationReclaim_Types : int32_t { Unused = 0, SensibleOnly = 1, SensibleAndLatent = 2 };

enum class SimFan_Types : int32_t {
  NotUsed = 0,
  ForwardCurved = 1,
  ForwardCurvedDampers = 2,
  ForwardCurvedVFD = 3,
  ForwardCurvedVSD = 4,
  ForwardCurvedInletVanes = 5,
  BackwardInclined = 6,
  BackwardInclinedInletVanes = 7,
  BackwardInclinedVFD = 8,
  BackwardInclinedVSD = 9,
  ControlledPitchAxial = 10,
  UserDefined = 11,
};

enum class SimFanPerfUnits_Types : int32_t { BrakeHorsepower = 0, TotalStaticPressure = 1, MotorInputKW = 2 };

enum class SimFanConfig_Types : int32_t { BlowThru = 0, DrawThru = 1 };

enum class SimEconomizerControl_Types : int32_t {
  None = 0,
  IntegratedEnthalpy = 1,
  IntegratedDryBulb = 2,
  NonIntegratedDryBulb = 3,
};

enum class SimSupplementalHeatUnit_Types : int32_t {
  NotUsed = 0,
  BaseboardOAT = 1,
  FanCoilOAT = 2,
  BaseboardRoomTstat = 3,
  FanCoilRoomTstat = 4,
};

enum class SimSupplyTerminal_Types : int32_t {
  Diffuser = 1,
  DiffuserWithRH = 2,
  VAVBox = 3,
  VAVBoxWithRH = 4,
  SeriesFPMBXWithRH = 5,
  ParallelFPMBXWithRH = 6,
  VAVMixingBox = 7,
  CAVMixingBox = 8,
  CAVMixingBoxWithRH = 9,
  InductionTerminal = 10,
  FanCoil = 11,
  SupplyTermVVT = 12,
};

enum class SimTypeOfDay : int32_t { DesignCooling = 0, DesignHeating = 1 };

}  // namespace Simrel

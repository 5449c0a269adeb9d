#pragma once
// The flat result records of a design load calculation, as the results file
// and the calculation's working arrays hold them: each packed field after
// field with no gaps (see vb/Record.h). Offsets in the comments are byte
// offsets within the packed record. The calculation works in inch-pound
// units: loads Btu/h (MBH where a field says so), airflows CFM, areas ft²,
// temperatures °F. The engines keep arrays of these structs and hand one
// element at a time to the record classes (ResultRecordClasses.h).

#include <cstdint>
#include <string_view>

#include "vb/Array.h"
#include "vb/Boolean.h"
#include "vb/FixedString.h"

namespace VTMDesignLoadObj11 {

inline constexpr std::string_view LibraryName = "VTMDesignLoadObj11";

// The operating mode of a zone in an hour; held in 16 bits in the records.
enum class ZoneOpMode : int32_t { Cooling = 1, Deadband = 2, Heating = 3 };

// Calculation methods of a run, as the results header stores them.
inline constexpr int16_t TransferFunctionMethod = 0;
inline constexpr int16_t RadiantTimeSeriesMethod = 1;

// Thousands of Btu/h per Btu/h: the MBH of the records' fields that are in
// thousands, and of the air system's hours, whose coil loads are its loads
// by component of the same hour in thousands.
inline constexpr float Thousand = 0.001f;

// A value per ventilation design condition, 0 and 1.
template <class T>
using Pair = vb::Array<T, 0, 1>;

// A value per month 1..12 and hour 0..23, the month varying fastest.
using MonthHourSingles = vb::Array2<float, 1, 12, 0, 23>;

// The air at one point of an air system. 16 bytes.
struct PsychroStatePoint {
  float DB = 0;   // 0, dry-bulb, °F
  float SH = 0;   // 4, humidity ratio, lb/lb
  float CFM = 0;  // 8, airflow
  float CO2 = 0;  // 12, carbon dioxide, in the unit of the outdoor CO2 level of the ventilation input

  template <class IO> void Fields(IO& io) { io(DB); io(SH); io(CFM); io(CO2); }
};

// The load components of one hour, or of the heating design, of a space, a zone or the air system. 120 bytes.
// Held by CCComponentLoads.
struct ComponentLoadsRec {
  int16_t Month = 0;         // 0, 1..12 (the engine sets it on a space's cooling record)
  int16_t Hour = 0;          // 2, 0..23
  float SolarSens = 0;       // 4, solar gain through windows and skylights, sensible, Btu/h
  float WallSens = 0;        // 8, wall transmission, sensible, Btu/h
  float RoofSens = 0;        // 12, roof transmission, sensible, Btu/h
  float GlassSens = 0;       // 16, window glass transmission, sensible, Btu/h
  float SkySens = 0;         // 20, skylight transmission, sensible, Btu/h
  float DoorSens = 0;        // 24, doors, sensible, Btu/h
  float FloorSens = 0;       // 28, floor transmission, sensible, Btu/h
  float PartSens = 0;        // 32, partition transmission, sensible, Btu/h
  float CeilSens = 0;        // 36, ceiling transmission, sensible, Btu/h
  float OverLiteSens = 0;    // 40, overhead lighting, sensible, Btu/h
  float TaskLiteSens = 0;    // 44, task lighting, sensible, Btu/h
  float ElecSens = 0;        // 48, electrical equipment, sensible, Btu/h
  float PeopleSens = 0;      // 52, people, sensible, Btu/h
  float InfilSens = 0;       // 56, infiltration, sensible, Btu/h
  float MiscSens = 0;        // 60, miscellaneous loads, sensible, Btu/h
  float SafeSens = 0;        // 64, safety allowance, sensible, Btu/h
  float TotSens = 0;         // 68, total, sensible, Btu/h
  float PeopleLat = 0;       // 72, people, latent, Btu/h
  float InfilLat = 0;        // 76, infiltration, latent, Btu/h
  float MiscLat = 0;         // 80, miscellaneous, latent, Btu/h
  float SafeLat = 0;         // 84, safety allowance, latent, Btu/h
  float TotLat = 0;          // 88, total latent, Btu/h
  float TotPeople = 0;       // 92, occupants
  float OverLiteWatts = 0;   // 96, W
  float TaskLiteWatts = 0;   // 100, W
  float ElecWatts = 0;       // 104, W
  float LatUA = 0;           // 108, infiltration CFM x RhoHfgK: Btu/h per unit of humidity ratio difference
  float InfilCFM = 0;        // 112, CFM
  float CO2Generation = 0;   // 116, CFM of carbon dioxide from the occupants

  template <class IO> void Fields(IO& io) {
    io(Month); io(Hour); io(SolarSens); io(WallSens); io(RoofSens); io(GlassSens); io(SkySens);
    io(DoorSens); io(FloorSens); io(PartSens); io(CeilSens); io(OverLiteSens); io(TaskLiteSens);
    io(ElecSens); io(PeopleSens); io(InfilSens); io(MiscSens); io(SafeSens); io(TotSens); io(PeopleLat);
    io(InfilLat); io(MiscLat); io(SafeLat); io(TotLat); io(TotPeople); io(OverLiteWatts); io(TaskLiteWatts);
    io(ElecWatts); io(LatUA); io(InfilCFM); io(CO2Generation);
  }
};

// The envelope areas behind the loads, ft². 32 bytes. Held by CCLoadDetails.
struct LoadDetailsRec {
  float WallArea = 0;        // 0
  float RoofArea = 0;        // 4
  float GlassArea = 0;       // 8
  float SkylightArea = 0;    // 12
  float DoorArea = 0;        // 16
  float SlabArea = 0;        // 20
  float PartitionArea = 0;   // 24
  float CeilingArea = 0;     // 28

  template <class IO> void Fields(IO& io) {
    io(WallArea); io(RoofArea); io(GlassArea); io(SkylightArea); io(DoorArea); io(SlabArea);
    io(PartitionArea); io(CeilingArea);
  }
};

// The loads of an air system by system component for one hour, or for the heating design: Btu/h, the last four
// CFM. The record computes no total. 128 bytes. Held by CCSystemLoads.
struct SystemLoadsRec {
  float ZoneSensCond = 0;     // 0
  float PlenumWallSens = 0;   // 4
  float PlenumRoofSens = 0;   // 8
  float PlenumLiteSens = 0;   // 12
  float ReturnFanSens = 0;    // 16
  float VentSens = 0;         // 20
  float SupplyFanSens = 0;    // 24
  float SupplyFan2Sens = 0;   // 28
  float SpaceFanSens = 0;     // 32
  float DuctHeatSens = 0;     // 36
  float TotSystemSens = 0;    // 40
  float CoolCoilSens = 0;     // 44
  float HeatCoilSens = 0;     // 48
  float PrecoolSens = 0;      // 52
  float PreheatSens = 0;      // 56
  float ReheatSens = 0;       // 60
  float TermClgSens = 0;      // 64
  float TermHtSens = 0;       // 68
  float SpaceHtSens = 0;      // 72
  float TotCondSens = 0;      // 76
  float ZoneLatCond = 0;      // 80
  float VentLat = 0;          // 84
  float TotSystemLat = 0;     // 88
  float CoolCoilLat = 0;      // 92
  float PrecoolLat = 0;       // 96
  float HumidLat = 0;         // 100
  float TermClgLat = 0;       // 104
  float TotCondLat = 0;       // 108
  float ReturnCFM = 0;        // 112
  float VentCFM = 0;          // 116
  float SupplyCFM = 0;        // 120
  float Supply2CFM = 0;       // 124

  template <class IO> void Fields(IO& io) {
    io(ZoneSensCond); io(PlenumWallSens); io(PlenumRoofSens); io(PlenumLiteSens); io(ReturnFanSens);
    io(VentSens); io(SupplyFanSens); io(SupplyFan2Sens); io(SpaceFanSens); io(DuctHeatSens);
    io(TotSystemSens); io(CoolCoilSens); io(HeatCoilSens); io(PrecoolSens); io(PreheatSens); io(ReheatSens);
    io(TermClgSens); io(TermHtSens); io(SpaceHtSens); io(TotCondSens); io(ZoneLatCond); io(VentLat);
    io(TotSystemLat); io(CoolCoilLat); io(PrecoolLat); io(HumidLat); io(TermClgLat); io(TotCondLat);
    io(ReturnCFM); io(VentCFM); io(SupplyCFM); io(Supply2CFM);
  }
};

// One hour of the air system: coil and unit loads in MBH and the supply airflow in CFM. 36 bytes. Held by
// CCHourlyAir.
struct HourlyAirRec {
  float CentCoolTot = 0;    // 0
  float CentCoolSens = 0;   // 4
  float CentHeat = 0;       // 8
  float Precool = 0;        // 12
  float Preheat = 0;        // 16
  float TermCool = 0;       // 20
  float TermHeat = 0;       // 24
  float ZoneHeat = 0;       // 28
  float AirFlow = 0;        // 32, CFM

  template <class IO> void Fields(IO& io) {
    io(CentCoolTot); io(CentCoolSens); io(CentHeat); io(Precool); io(Preheat); io(TermCool); io(TermHeat);
    io(ZoneHeat); io(AirFlow);
  }
};

// One hour of one zone: air state, operating mode, loads (Btu/h) and airflows (CFM). 80 bytes. Held by
// CCHourlyZone.
struct HourlyZoneRec {
  float DB = 0;                 // 0, °F
  float SH = 0;                 // 4, lb/lb
  int16_t RH = 0;               // 8, percent, whole number
  float CO2Level = 0;           // 10, ppm
  int16_t OpMode = 0;           // 14, ZoneOpMode
  float SensLoad = 0;           // 16
  float TermCoolTot = 0;        // 20
  float TermCoolSens = 0;       // 24
  float TermHeat = 0;           // 28
  float ZoneHeat = 0;           // 32
  float SupplyCFM = 0;          // 36
  float VentCFM = 0;            // 40
  float ZoneCond = 0;           // 44
  float CoolCoilDBIn = 0;       // 48
  float CoolCoilSHIn = 0;       // 52
  float CoolCoilDBOut = 0;      // 56
  float CoolCoilSHOut = 0;      // 60
  float CoolCoilCO2Level = 0;   // 64, ppm
  float HeatCoilDBIn = 0;       // 68
  float HeatCoilDBOut = 0;      // 72
  float HeatCoilCO2Level = 0;   // 76, ppm

  template <class IO> void Fields(IO& io) {
    io(DB); io(SH); io(RH); io(CO2Level); io(OpMode); io(SensLoad); io(TermCoolTot); io(TermCoolSens);
    io(TermHeat); io(ZoneHeat); io(SupplyCFM); io(VentCFM); io(ZoneCond); io(CoolCoilDBIn);
    io(CoolCoilSHIn); io(CoolCoilDBOut); io(CoolCoilSHOut); io(CoolCoilCO2Level); io(HeatCoilDBIn);
    io(HeatCoilDBOut); io(HeatCoilCO2Level);
  }
};

// What a zone's terminal gave the zone in one stored hour of a central air system, so that the extraction the hour
// stores can be rebuilt from it: the air from each deck and from the return plenum at the temperatures the terminal
// took them at, a fan-powered box's fan, the fan of a fan-coil room heater, and a VVT unit's shares of the hour.
// Airflows CFM and powers kW are averages over the hour; a fan's power is heat in the zone. 60 bytes. Held by
// CCZoneTerminalHour; the results file keeps these records after every zone's design section.
struct ZoneTerminalHourRec {
  float ColdDeckCFM = 0;  // 0
  float ColdDeckDB = 0;   // 4, °F
  float HotDeckCFM = 0;   // 8
  float HotDeckDB = 0;    // 12, °F
  float NeutralCFM = 0;   // 16, neutral (bypass) deck; a VVT unit's ventilation-only air
  float NeutralDB = 0;    // 20, °F
  float PlenumCFM = 0;    // 24, plenum air a fan-powered box draws into the zone
  float PlenumDB = 0;     // 28, °F
  float BoxFanCFM = 0;    // 32, air the box fan moves
  float BoxFanRun = 0;    // 36, share of the hour the box fan runs
  float BoxFanKW = 0;     // 40
  float HeaterFanKW = 0;  // 44
  float CoolShare = 0;    // 48, VVT: share of the hour the unit cools
  float HeatShare = 0;    // 52, VVT: share of the hour the unit heats
  float VentShare = 0;    // 56, VVT: share of the hour the unit only ventilates

  template <class IO> void Fields(IO& io) {
    io(ColdDeckCFM); io(ColdDeckDB); io(HotDeckCFM); io(HotDeckDB); io(NeutralCFM); io(NeutralDB); io(PlenumCFM);
    io(PlenumDB); io(BoxFanCFM); io(BoxFanRun); io(BoxFanKW); io(HeaterFanKW); io(CoolShare); io(HeatShare);
    io(VentShare);
  }
};

// What condensed in one zone in one hour: its air holds no more than saturation, and the water its moisture balance
// gives beyond that condenses in the zone. 4 bytes. Held by CCZoneWaterHour.
struct ZoneWaterHourRec {
  // 0, Btu/h: the latent heat of that water (the latent factor x the humidity ratio beyond saturation x the air and
  // infiltration that take the zone's water away); it is the zone's sensible heat in the same hour, part of SensLoad.
  float Condensate = 0;

  template <class IO> void Fields(IO& io) { io(Condensate); }
};

// A space's design summary. The two loads are in thousands of Btu/h (MBH): the load engine stores them so, the
// airflow sizing reads them so, and the reports print them unconverted beside the zone loads in MBH. 94 bytes.
// Held by CCSpace.
struct SpaceSummaryRec {
  vb::FixedString<24> Name;   // 0, blank padded
  int16_t Multiplier = 0;     // 24
  float ClgSensible = 0;      // 26, design cooling sensible load, MBH
  float AirFlow = 0;          // 30, design supply airflow, CFM
  int16_t DesignMonth = 0;    // 34, month of the space's cooling peak
  int16_t DesignHour = 0;     // 36, hour of that peak
  float HeatingLoad = 0;      // 38, design heating load, MBH
  float FloorArea = 0;        // 42, ft²
  float MaxOccupancy = 0;     // 46, people
  double VentCFMPerson = 0;   // 50, CFM per person
  double VentCFMSqft = 0;     // 58, CFM per ft²
  double VentCFM = 0;         // 66, CFM
  double VentPct = 0;         // 74, fraction of the supply air
  float MinAirflow = 0;       // 82, CFM
  float ZFraction = 0;        // 86, outdoor air fraction of the supply air
  float VentAirflow = 0;      // 90, corrected outdoor airflow, CFM

  template <class IO> void Fields(IO& io) {
    io(Name); io(Multiplier); io(ClgSensible); io(AirFlow); io(DesignMonth); io(DesignHour);
    io(HeatingLoad); io(FloorArea); io(MaxOccupancy); io(VentCFMPerson); io(VentCFMSqft); io(VentCFM);
    io(VentPct); io(MinAirflow); io(ZFraction); io(VentAirflow);
  }
};

// One wall exposure of a space at its summary hour: areas ft², U-values Btu/h·ft²·°F, loads Btu/h. 106 bytes.
// Held by CCWallLoads. (The load engine's own wall working record keeps its cooling values by month and hour;
// this is the one hour it hands over.)
struct WallResultRec {
  int16_t Exposure = 0;          // 0, exposure code
  float WallArea = 0;            // 2
  float WallUValue = 0;          // 6
  float WallClgTrans = 0;        // 10
  float WallHtgTrans = 0;        // 14
  float Window1Area = 0;         // 18
  float Window1UValue = 0;       // 22
  float Window1SC = 0;           // 26
  float Window1ClgTrans = 0;     // 30
  float Window1Solar = 0;        // 34
  float Window1HtgTrans = 0;     // 38
  float Window2Area = 0;         // 42
  float Window2UValue = 0;       // 46
  float Window2SC = 0;           // 50
  float Window2ClgTrans = 0;     // 54
  float Window2Solar = 0;        // 58
  float Window2HtgTrans = 0;     // 62
  float DoorArea = 0;            // 66
  float DoorUValue = 0;          // 70
  float DoorClgTrans = 0;        // 74
  float DoorHtgTrans = 0;        // 78
  float DoorGlassArea = 0;       // 82
  float DoorGlassUValue = 0;     // 86
  float DoorGlassSC = 0;         // 90
  float DoorGlassClgTrans = 0;   // 94
  float DoorGlassSolar = 0;      // 98
  float DoorGlassHtgTrans = 0;   // 102

  template <class IO> void Fields(IO& io) {
    io(Exposure); io(WallArea); io(WallUValue); io(WallClgTrans); io(WallHtgTrans); io(Window1Area);
    io(Window1UValue); io(Window1SC); io(Window1ClgTrans); io(Window1Solar); io(Window1HtgTrans);
    io(Window2Area); io(Window2UValue); io(Window2SC); io(Window2ClgTrans); io(Window2Solar);
    io(Window2HtgTrans); io(DoorArea); io(DoorUValue); io(DoorClgTrans); io(DoorHtgTrans);
    io(DoorGlassArea); io(DoorGlassUValue); io(DoorGlassSC); io(DoorGlassClgTrans); io(DoorGlassSolar);
    io(DoorGlassHtgTrans);
  }
};

// One roof exposure of a space at its summary hour, units as the wall exposure. 46 bytes. Held by CCRoofLoads.
struct RoofResultRec {
  int16_t Exposure = 0;      // 0, exposure code
  float ExposureAngle = 0;   // 2, degrees
  float RoofArea = 0;        // 6
  float RoofUValue = 0;      // 10
  float RoofClgTrans = 0;    // 14
  float RoofHtgTrans = 0;    // 18
  float SkyArea = 0;         // 22
  float SkyUValue = 0;       // 26
  float SkySC = 0;           // 30
  float SkyClgTrans = 0;     // 34
  float SkySolar = 0;        // 38
  float SkyHtgTrans = 0;     // 42

  template <class IO> void Fields(IO& io) {
    io(Exposure); io(ExposureAngle); io(RoofArea); io(RoofUValue); io(RoofClgTrans); io(RoofHtgTrans);
    io(SkyArea); io(SkyUValue); io(SkySC); io(SkyClgTrans); io(SkySolar); io(SkyHtgTrans);
  }
};

// The terminal sizing of one zone: coil loads in MBH, water flows in GPM (-1: not computed), temperatures °F.
// 80 bytes. Held by CCTerminalSizing; the calculation keeps one per zone while it runs.
struct ZoneSummaryRec {
  float HeatingCoilTot = 0;       // 0, MBH
  float HeatingGPM = 0;           // 4
  float HeatingCoilEntDB = 0;     // 8
  float HeatingCoilLvgDB = 0;     // 12
  int16_t HeatingCoilMonth = 0;   // 16
  int16_t HeatingCoilHour = 0;    // 18
  float CoolingCoilTot = 0;       // 20, MBH
  float CoolingCoilSens = 0;      // 24, MBH
  float CoolingCoilGPM = 0;       // 28
  int16_t CoolingCoilMonth = 0;   // 32
  int16_t CoolingCoilHour = 0;    // 34
  int16_t CoolingMonth = 0;       // 36, zone cooling peak
  int16_t CoolingHour = 0;        // 38
  float CoolingCoilEntDB = 0;     // 40
  float CoolingCoilEntWB = 0;     // 44
  float CoolingCoilLvgDB = 0;     // 48
  float CoolingCoilLvgWB = 0;     // 52
  float ResultingRoomRH = 0;      // 56, percent, offered as a whole number
  float Reserved1 = 0;            // 60, no property; stays 0
  float SpaceHtgGPM = 0;          // 64
  float Reserved2 = 0;            // 68, no property; stays 0
  float FanMotorBHP = 0;          // 72
  float FanMotorKW = 0;           // 76

  template <class IO> void Fields(IO& io) {
    io(HeatingCoilTot); io(HeatingGPM); io(HeatingCoilEntDB); io(HeatingCoilLvgDB); io(HeatingCoilMonth);
    io(HeatingCoilHour); io(CoolingCoilTot); io(CoolingCoilSens); io(CoolingCoilGPM); io(CoolingCoilMonth);
    io(CoolingCoilHour); io(CoolingMonth); io(CoolingHour); io(CoolingCoilEntDB); io(CoolingCoilEntWB);
    io(CoolingCoilLvgDB); io(CoolingCoilLvgWB); io(ResultingRoomRH); io(Reserved1); io(SpaceHtgGPM);
    io(Reserved2); io(FanMotorBHP); io(FanMotorKW);
  }
};

// The sizing summary of an air system: coil loads in MBH, airflows CFM, temperatures °F, water flows GPM, fan
// power kW and BHP. 402 bytes. Held by CCSSAir.
struct SSAirRec {
  vb::Boolean CoolCoilUsed;                  // 0
  float CoolCoilTot = 0;                     // 2, MBH
  float CoolCoilSens = 0;                    // 6, MBH
  float CoolCoilCFM = 0;                     // 10
  float CoolCoilBlkCFM = 0;                  // 14
  float CoolCoilMaxCFM = 0;                  // 18
  float CoolCoilAreaPerLoad = 0;             // 22, ft²/ton
  float CoolCoilLoadPerArea = 0;             // 26, Btu/h·ft²
  float CoolCoilGPM = 0;                     // 30, -1: no water flow
  int16_t CoolCoilMonth = 0;                 // 34, 0: heating design, -1: no cooling; zone units: their coils' peak
  int16_t CoolCoilHour = 0;                  // 36
  float CoolCoilDBIn = 0;                    // 38
  float CoolCoilWBIn = 0;                    // 42
  float CoolCoilDBOut = 0;                   // 46
  float CoolCoilWBOut = 0;                   // 50
  float CoolCoilADP = 0;                     // 54
  float CoolCoilBypass = 0;                  // 58
  int16_t ResultingRH = 0;                   // 62, %
  int16_t NumZonesOK = 0;                    // 64
  float MaxZoneTempDev = 0;                  // 66
  vb::Boolean HeatCoilUsed;                  // 70
  float HeatCoilTot = 0;                     // 72, MBH, reheat included
  float HeatCoilCFM = 0;                     // 76
  float HeatCoilMaxCFM = 0;                  // 80
  float HeatCoilGPM = 0;                     // 84
  float HeatCoilLoadPerArea = 0;             // 88
  float HeatCoilDBIn = 0;                    // 92
  float HeatCoilDBOut = 0;                   // 96
  int16_t HeatCoilMonth = 0;                 // 100
  int16_t HeatCoilHour = 0;                  // 102
  vb::Boolean PrecoolUsed;                   // 104
  float PrecoolTot = 0;                      // 106, MBH
  float PrecoolSens = 0;                     // 110, MBH
  float PrecoolCFM = 0;                      // 114
  float PrecoolMaxCFM = 0;                   // 118
  float PrecoolGPM = 0;                      // 122
  int16_t PrecoolMonth = 0;                  // 126
  int16_t PrecoolHour = 0;                   // 128
  float PrecoolDBIn = 0;                     // 130
  float PrecoolWBIn = 0;                     // 134
  float PrecoolDBOut = 0;                    // 138
  float PrecoolWBOut = 0;                    // 142
  float PrecoolBypass = 0;                   // 146
  vb::Boolean PreheatUsed;                   // 150
  float PreheatTot = 0;                      // 152, MBH
  float PreheatCFM = 0;                      // 156
  float PreheatMaxCFM = 0;                   // 160
  float PreheatGPM = 0;                      // 164
  float PreheatDBIn = 0;                     // 168
  float PreheatDBOut = 0;                    // 172
  int16_t PreheatMonth = 0;                  // 176
  int16_t PreheatHour = 0;                   // 178
  vb::Boolean HumidUsed;                     // 180
  float HumidStmFlow = 0;                    // 182, lb/h
  float HumidAirMassFlow = 0;                // 186, lb/h
  float HumidGain = 0;                       // 190, lb/lb
  float HumidCFM = 0;                        // 194
  int16_t HumidMonth = 0;                    // 198
  int16_t HumidHour = 0;                     // 200
  vb::Boolean SupplyFanUsed;                 // 202
  float SupplyFanStdCFM = 0;                 // 204
  int16_t SupplyFanMonth = 0;                // 208, -1 under user-defined sizing
  int16_t SupplyFanHour = 0;                 // 210
  float SupplyFanFlowPerArea = 0;            // 212
  float SupplyFanBHP = 0;                    // 216
  float SupplyFanKW = 0;                     // 220
  float SupplyFanStatic = 0;                 // 224, in. wg, -1 unless entered as static pressure
  vb::Boolean SupplyFan2Used;                // 228
  float SupplyFan2StdCFM = 0;                // 230
  int16_t SupplyFan2Month = 0;               // 234
  int16_t SupplyFan2Hour = 0;                // 236
  float SupplyFan2FlowPerArea = 0;           // 238
  float SupplyFan2BHP = 0;                   // 242
  float SupplyFan2KW = 0;                    // 246
  float SupplyFan2Static = 0;                // 250
  vb::Boolean ReturnFanUsed;                 // 254
  float ReturnFanCFM = 0;                    // 256
  float ReturnFanStdCFM = 0;                 // 260
  int16_t ReturnFanMonth = 0;                // 264
  int16_t ReturnFanHour = 0;                 // 266
  float ReturnFanFlowPerArea = 0;            // 268
  float ReturnFanBHP = 0;                    // 272
  float ReturnFanKW = 0;                     // 276
  float ReturnFanStatic = 0;                 // 280
  vb::Boolean VentDataUsed;                  // 284
  float DesignVentCFM = 0;                   // 286
  float DesignVentCFMperSqft = 0;            // 290
  float DesignVentCFMperPerson = 0;          // 294
  float UncorrVentCFM = 0;                   // 298
  Pair<float> ZoneSizingCFM;                 // 302, per ventilation design condition 0 and 1
  Pair<float> XFraction;                     // 310
  Pair<float> YFraction;                     // 318
  Pair<float> ZFraction;                     // 326
  Pair<vb::FixedString<24>> CriticalSpace;   // 334
  Pair<float> ReqdOACFM;                     // 382
  int16_t VentSizingMethod = 0;              // 390
  int16_t VentDesCondition = 0;              // 392, 0 or 1, the governing condition
  vb::Boolean TermCoolUsed;                  // 394
  vb::Boolean TermHeatUsed;                  // 396
  vb::Boolean TermReheatUsed;                // 398
  vb::Boolean ZoneHtgUsed;                   // 400

  template <class IO> void Fields(IO& io) {
    io(CoolCoilUsed); io(CoolCoilTot); io(CoolCoilSens); io(CoolCoilCFM); io(CoolCoilBlkCFM);
    io(CoolCoilMaxCFM); io(CoolCoilAreaPerLoad); io(CoolCoilLoadPerArea); io(CoolCoilGPM);
    io(CoolCoilMonth); io(CoolCoilHour); io(CoolCoilDBIn); io(CoolCoilWBIn); io(CoolCoilDBOut);
    io(CoolCoilWBOut); io(CoolCoilADP); io(CoolCoilBypass); io(ResultingRH); io(NumZonesOK);
    io(MaxZoneTempDev); io(HeatCoilUsed); io(HeatCoilTot); io(HeatCoilCFM); io(HeatCoilMaxCFM);
    io(HeatCoilGPM); io(HeatCoilLoadPerArea); io(HeatCoilDBIn); io(HeatCoilDBOut); io(HeatCoilMonth);
    io(HeatCoilHour); io(PrecoolUsed); io(PrecoolTot); io(PrecoolSens); io(PrecoolCFM); io(PrecoolMaxCFM);
    io(PrecoolGPM); io(PrecoolMonth); io(PrecoolHour); io(PrecoolDBIn); io(PrecoolWBIn); io(PrecoolDBOut);
    io(PrecoolWBOut); io(PrecoolBypass); io(PreheatUsed); io(PreheatTot); io(PreheatCFM); io(PreheatMaxCFM);
    io(PreheatGPM); io(PreheatDBIn); io(PreheatDBOut); io(PreheatMonth); io(PreheatHour); io(HumidUsed);
    io(HumidStmFlow); io(HumidAirMassFlow); io(HumidGain); io(HumidCFM); io(HumidMonth); io(HumidHour);
    io(SupplyFanUsed); io(SupplyFanStdCFM); io(SupplyFanMonth); io(SupplyFanHour); io(SupplyFanFlowPerArea);
    io(SupplyFanBHP); io(SupplyFanKW); io(SupplyFanStatic); io(SupplyFan2Used); io(SupplyFan2StdCFM);
    io(SupplyFan2Month); io(SupplyFan2Hour); io(SupplyFan2FlowPerArea); io(SupplyFan2BHP); io(SupplyFan2KW);
    io(SupplyFan2Static); io(ReturnFanUsed); io(ReturnFanCFM); io(ReturnFanStdCFM); io(ReturnFanMonth);
    io(ReturnFanHour); io(ReturnFanFlowPerArea); io(ReturnFanBHP); io(ReturnFanKW); io(ReturnFanStatic);
    io(VentDataUsed); io(DesignVentCFM); io(DesignVentCFMperSqft); io(DesignVentCFMperPerson);
    io(UncorrVentCFM); io(ZoneSizingCFM); io(XFraction); io(YFraction); io(ZFraction); io(CriticalSpace);
    io(ReqdOACFM); io(VentSizingMethod); io(VentDesCondition); io(TermCoolUsed); io(TermHeatUsed);
    io(TermReheatUsed); io(ZoneHtgUsed);
  }
};

// The air at eighteen points of an air system for one design hour, each state followed by the heat exchanged
// there (Btu/h). 368 bytes. Held by CCSysPsychro.
struct SysPsychroRec {
  PsychroStatePoint Vent;            // 0
  float VentSens = 0;                // 16, Btu/h
  float VentLat = 0;                 // 20, Btu/h
  PsychroStatePoint VentRec;         // 24
  float VentRecSens = 0;             // 40, Btu/h
  float VentRecLat = 0;              // 44, Btu/h
  PsychroStatePoint Precool;         // 48
  float PrecoolSens = 0;             // 64, Btu/h
  float PrecoolLat = 0;              // 68, Btu/h
  PsychroStatePoint Preheat;         // 72
  float PreheatSens = 0;             // 88, Btu/h
  PsychroStatePoint Mix;             // 92
  PsychroStatePoint CoolCoil;        // 108
  float CoolCoilSens = 0;            // 124, Btu/h
  float CoolCoilLat = 0;             // 128, Btu/h
  PsychroStatePoint HeatCoil;        // 132
  float HeatCoilSens = 0;            // 148, Btu/h
  float ReheatCoilSens = 0;          // 152, Btu/h
  PsychroStatePoint SupplyFan;       // 156
  float SupplyFanSens = 0;           // 172, Btu/h
  PsychroStatePoint SupplyFan2;      // 176
  float SupplyFan2Sens = 0;          // 192, Btu/h
  PsychroStatePoint Humid;           // 196
  float HumidLat = 0;                // 212, Btu/h
  PsychroStatePoint ColdDuct;        // 216
  float ColdDuctSens = 0;            // 232, Btu/h
  PsychroStatePoint HotDuct;         // 236
  float HotDuctSens = 0;             // 252, Btu/h
  PsychroStatePoint Zone;            // 256
  float ZoneSens = 0;                // 272, Btu/h
  float ZoneLat = 0;                 // 276, Btu/h
  PsychroStatePoint DirectExhaust;   // 280
  PsychroStatePoint Plenum;          // 296
  float PlenumSens = 0;              // 312, Btu/h
  PsychroStatePoint Bypass;          // 316
  PsychroStatePoint ReturnDuct;      // 332
  PsychroStatePoint ReturnFan;       // 348
  float ReturnFanSens = 0;           // 364, Btu/h

  template <class IO> void Fields(IO& io) {
    io(Vent); io(VentSens); io(VentLat); io(VentRec); io(VentRecSens); io(VentRecLat); io(Precool);
    io(PrecoolSens); io(PrecoolLat); io(Preheat); io(PreheatSens); io(Mix); io(CoolCoil); io(CoolCoilSens);
    io(CoolCoilLat); io(HeatCoil); io(HeatCoilSens); io(ReheatCoilSens); io(SupplyFan); io(SupplyFanSens);
    io(SupplyFan2); io(SupplyFan2Sens); io(Humid); io(HumidLat); io(ColdDuct); io(ColdDuctSens);
    io(HotDuct); io(HotDuctSens); io(Zone); io(ZoneSens); io(ZoneLat); io(DirectExhaust); io(Plenum);
    io(PlenumSens); io(Bypass); io(ReturnDuct); io(ReturnFan); io(ReturnFanSens);
  }
};

// The design weather a run used. 2324 bytes. Held by CCWthr.
struct WeatherSummaryRec {
  MonthHourSingles DB;   // 0, design-day dry-bulb, °F, month fastest
  MonthHourSingles WB;   // 1152, design-day wet-bulb, °F
  float WinterDB = 0;    // 2304, °F
  float WinterWB = 0;    // 2308, °F
  float RhoCpK = 0;      // 2312, Btu/h per CFM·°F at the site pressure
  float RhoHfgK = 0;     // 2316, Btu/h per CFM and unit of humidity ratio
  float Altitude = 0;    // 2320, ft

  template <class IO> void Fields(IO& io) {
    io(DB); io(WB); io(WinterDB); io(WinterWB); io(RhoCpK); io(RhoHfgK); io(Altitude);
  }
};

// The results file header. 34 bytes. Held by CCDXXFileHeader.
struct DxxFileHeaderRec {
  vb::FixedString<32> SystemName;   // 0, blank padded
  int16_t CalculationMethod = 0;    // 32, 0 transfer function, 1 radiant time series

  template <class IO> void Fields(IO& io) {
    io(SystemName); io(CalculationMethod);
  }
};

}  // namespace VTMDesignLoadObj11

#pragma once
// The nine sub-records of a space as the space data file holds them, each
// packed field after field with no gaps (see vb/Record.h). Offsets in the
// comments are byte offsets within the sub-record. Values are inch-pound:
// ft, ft², °F, CFM, W, Btu/h.

#include <cstdint>
#include <string_view>

#include "vb/Array.h"
#include "vb/Boolean.h"
#include "vb/FixedString.h"

namespace VTMSpaceObj10 {

inline constexpr std::string_view LibraryName = "VTMSpaceObj10";

// How an area was entered: as a value, or as two dimensions whose product the
// editors store as the area. Held in 16 bits in the records.
enum AreaInputMode : int32_t { AIM_DIRECT = 0, AIM_DIMENSIONS = 1 };

// General data, 72 bytes.
struct SpaceRecord {
  vb::FixedString<24> Name;   // 0
  float FloorArea = 0;        // 24
  float AvgHeight = 0;        // 28
  float BuildingWt = 0;       // 32, lb per ft² of floor
  int16_t VentCode = 0;       // 36
  int32_t SpaceUsage = 0;     // 38, SpaceUsageId of the space usage table
  double OAReq1Value = 0;     // 42 (unaligned on file)
  int16_t OAReq1Spec = 0;     // 50: 1 CFM, 2 CFM/ft², 3 CFM/person, 4 fraction of supply air
  double OAReq2Value = 0;     // 52
  int16_t OAReq2Spec = 0;     // 60
  int16_t AreaSpec = 0;       // 62, AreaInputMode
  float Length = 0;           // 64
  float Width = 0;            // 68

  template <class IO> void Fields(IO& io) {
    io(Name); io(FloorArea); io(AvgHeight); io(BuildingWt); io(VentCode); io(SpaceUsage);
    io(OAReq1Value); io(OAReq1Spec); io(OAReq2Value); io(OAReq2Spec); io(AreaSpec); io(Length); io(Width);
  }
};

// One exterior wall row with two window slots, their shades and a door, 34 bytes.
struct WallWindowRecord {
  int16_t Exposure = 0;                      // 0: 0 unused, 1..16 compass directions
  float GrossArea = 0;                       // 2
  int16_t WallType = 0;                      // 6, wall library index
  vb::Array<int16_t, 1, 2> WindowType;       // 8, window library index per slot
  vb::Array<int16_t, 1, 2> WindowQty;        // 12
  vb::Array<int16_t, 1, 2> WindowShade;      // 16, shade library index per slot
  int16_t DoorType = 0;                      // 20, door library index
  int16_t DoorQty = 0;                       // 22
  int16_t WallAreaSpec = 0;                  // 24, AreaInputMode
  float WallWidth = 0;                       // 26
  float WallHeight = 0;                      // 30

  template <class IO> void Fields(IO& io) {
    io(Exposure); io(GrossArea); io(WallType); io(WindowType); io(WindowQty); io(WindowShade);
    io(DoorType); io(DoorQty); io(WallAreaSpec); io(WallWidth); io(WallHeight);
  }
};

// One roof row with a skylight, 24 bytes.
struct RoofRecord {
  int16_t Exposure = 0;       // 0: 0 unused, 1..16 compass directions, 17 horizontal
  int16_t Slope = 0;          // 2, degrees
  float GrossArea = 0;        // 4
  int16_t RoofType = 0;       // 8, roof library index
  int16_t SkylightType = 0;   // 10, window library index
  int16_t SkylightQty = 0;    // 12
  int16_t AreaSpec = 0;       // 14, AreaInputMode
  float Length = 0;           // 16
  float Width = 0;            // 20

  template <class IO> void Fields(IO& io) {
    io(Exposure); io(Slope); io(GrossArea); io(RoofType); io(SkylightType); io(SkylightQty);
    io(AreaSpec); io(Length); io(Width);
  }
};

// A partition to an unconditioned space, 26 bytes. The neighbour is at
// MinSpaceTemp when outdoors is at MinAmbient and at MaxSpaceTemp at
// MaxAmbient, on a straight line between.
struct PartitionRecord {
  int16_t PartitionType = 0;  // 0: 1 ceiling, 2 wall
  float Area = 0;             // 2
  float UValue = 0;           // 6
  float MaxSpaceTemp = 0;     // 10
  float MaxAmbient = 0;       // 14
  float MinSpaceTemp = 0;     // 18
  float MinAmbient = 0;       // 22

  template <class IO> void Fields(IO& io) {
    io(PartitionType); io(Area); io(UValue); io(MaxSpaceTemp); io(MaxAmbient); io(MinSpaceTemp); io(MinAmbient);
  }
};

// The floor, 62 bytes.
struct FloorRecord {
  int16_t FloorType = 0;        // 0: 1 above conditioned, 2 above unconditioned, 3 slab on grade, 4 below grade
  float Area = 0;               // 2
  float OverallUValue = 0;      // 6
  float ExposedPerimeter = 0;   // 10
  float SlabInsulR = 0;         // 14
  float Depth = 0;              // 18
  float WallUValue = 0;         // 22
  float WallInsulR = 0;         // 26
  float WallInsulDepth = 0;     // 30
  float MaxSpaceTemp = 0;       // 34
  float MaxAmbient = 0;         // 38
  float MinSpaceTemp = 0;       // 42
  float MinAmbient = 0;         // 46
  int16_t AreaSpec = 0;         // 50, AreaInputMode
  float Length = 0;             // 52
  float Width = 0;              // 56
  vb::Boolean Carpeted;         // 60

  template <class IO> void Fields(IO& io) {
    io(FloorType); io(Area); io(OverallUValue); io(ExposedPerimeter); io(SlabInsulR); io(Depth);
    io(WallUValue); io(WallInsulR); io(WallInsulDepth); io(MaxSpaceTemp); io(MaxAmbient);
    io(MinSpaceTemp); io(MinAmbient); io(AreaSpec); io(Length); io(Width); io(Carpeted);
  }
};

// Infiltration, 24 bytes. Rate codes: 0 CFM, 1 CFM per ft² of gross wall, 2 air changes per hour.
struct InfiltrationRecord {
  int16_t CoolSpec = 0;         // 0
  float CoolCFM = 0;            // 2
  int16_t HeatSpec = 0;         // 6
  float HeatCFM = 0;            // 8
  int16_t TypeSpec = 0;         // 12, carried unchanged
  float TypeCFM = 0;            // 14, carried unchanged
  vb::Boolean CalcWhenFanOn;    // 18: True all hours, False only when the fan is off
  float DirExhaustAir = 0;      // 20

  template <class IO> void Fields(IO& io) {
    io(CoolSpec); io(CoolCFM); io(HeatSpec); io(HeatCFM); io(TypeSpec); io(TypeCFM); io(CalcWhenFanOn);
    io(DirExhaustAir);
  }
};

// Occupants, 26 bytes.
struct PeopleRecord {
  int16_t Spec = 0;               // 0: 0 number of people, otherwise ft² per person
  float Occupancy = 0;            // 2
  int16_t ActLevel = 0;           // 6, activity level code 0..7
  float SensibleHeat = 0;         // 8, Btu/h per person
  float LatentHeat = 0;           // 12, Btu/h per person
  int16_t Schedule = 0;           // 16, schedule library index
  float RadiantConvSplit = 0;     // 18, radiant fraction of the sensible gain
  float UnoccDiv = 0;             // 22, percent in unoccupied hours

  template <class IO> void Fields(IO& io) {
    io(Spec); io(Occupancy); io(ActLevel); io(SensibleHeat); io(LatentHeat); io(Schedule);
    io(RadiantConvSplit); io(UnoccDiv);
  }
};

// Overhead and task lighting, 38 bytes.
struct LightRecord {
  int16_t OverheadSpec = 0;          // 0: 0 W, otherwise W/ft²
  float OverheadWatt = 0;            // 2
  float BallastMult = 0;             // 6
  int16_t OverheadFixture = 0;       // 10: 1 recessed unvented, 2 recessed vented, 3 free hanging
  int16_t OverheadSchedule = 0;      // 12
  int16_t TaskSpec = 0;              // 14
  float TaskWatt = 0;                // 16
  int16_t TaskSchedule = 0;          // 20
  float OvhdRadConvSplit = 0;        // 22
  float OvhdUnoccDiv = 0;            // 26
  float TskLightRadConvSplit = 0;    // 30
  float TskLightUnoccDiv = 0;        // 34

  template <class IO> void Fields(IO& io) {
    io(OverheadSpec); io(OverheadWatt); io(BallastMult); io(OverheadFixture); io(OverheadSchedule);
    io(TaskSpec); io(TaskWatt); io(TaskSchedule); io(OvhdRadConvSplit); io(OvhdUnoccDiv);
    io(TskLightRadConvSplit); io(TskLightUnoccDiv);
  }
};

// Electrical equipment and miscellaneous loads, 40 bytes.
struct OtherLoadsRecord {
  float MiscSensibleHeat = 0;        // 0, Btu/h, may be negative
  int16_t MiscSensibleSchedule = 0;  // 4
  float MiscLatentHeat = 0;          // 6, Btu/h, may be negative
  int16_t MiscLatentSchedule = 0;    // 10
  int16_t ElecEqptSpec = 0;          // 12: 0 W, otherwise W/ft²
  float ElecEqptHeatGain = 0;        // 14
  int16_t ElecEqptSchedule = 0;      // 18
  float ElecRadConvSplit = 0;        // 20
  float ElecUnoccDiv = 0;            // 24
  float MiscRadConvSplit = 0;        // 28
  float MiscSensUnoccDiv = 0;        // 32
  float MiscLatUnoccDiv = 0;         // 36

  template <class IO> void Fields(IO& io) {
    io(MiscSensibleHeat); io(MiscSensibleSchedule); io(MiscLatentHeat); io(MiscLatentSchedule);
    io(ElecEqptSpec); io(ElecEqptHeatGain); io(ElecEqptSchedule); io(ElecRadConvSplit); io(ElecUnoccDiv);
    io(MiscRadConvSplit); io(MiscSensUnoccDiv); io(MiscLatUnoccDiv);
  }
};

}  // namespace VTMSpaceObj10

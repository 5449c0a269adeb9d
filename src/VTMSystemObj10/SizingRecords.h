#pragma once
// The sizing results an air system keeps in its file, after its zones: the
// system's airflows and supply temperatures (CCAirSizing, 54 bytes), one
// record of airflows, capacities and design loads per zone (CCZoneSizingData,
// 62 bytes) and the coil load table (CCCoilSize, 3488 bytes). The design
// calculation writes them; they compute nothing. Capacities and loads are in
// thousands of Btu/h, airflows in cfm, temperatures in deg F.

#include <cstdint>
#include <string_view>

#include "VTMSystemObj10/Enums.h"
#include "VTMSystemObj10/RecordClass.h"
#include "vb/Array.h"
#include "vb/Boolean.h"
#include "vb/RecordObject.h"

namespace VTMSystemObj10 {

struct AirSizingRecord {
  float CoolingSupplyTemp = 0;
  float CoolingTermTemp = 0;
  float HeatingSupplyTemp = 0;
  float SupplyFan1CFM = 0;
  float SupplyFan2CFM = 0;
  float VentCFM = 0;
  float ExhaustCFM = 0;
  float FloorArea = 0;        // ft2
  int16_t SizingMethod = 0;   // SizingMethod_Types
  int16_t Source = 0;         // SizingSource_Types
  float CWDeltaT = 0;         // chilled-water temperature rise for coil water flows
  float HWDeltaT = 0;         // hot-water temperature drop
  int16_t CalcStartMonth = 0; // Months
  int16_t CalcEndMonth = 0;
  vb::Boolean SDLSForPeakHour;  // the system design load summary is taken at the peak hour
  int16_t SDLSMonth = 0;        // Months, when not at the peak hour
  int16_t SDLSHour = 0;         // 0 to 23, when not at the peak hour

  template <class IO>
  void Fields(IO& io) {
    io(CoolingSupplyTemp); io(CoolingTermTemp); io(HeatingSupplyTemp); io(SupplyFan1CFM); io(SupplyFan2CFM);
    io(VentCFM); io(ExhaustCFM); io(FloorArea); io(SizingMethod); io(Source); io(CWDeltaT); io(HWDeltaT);
    io(CalcStartMonth); io(CalcEndMonth); io(SDLSForPeakHour); io(SDLSMonth); io(SDLSHour);
  }
};

class CCAirSizing : public vb::RecordObject<AirSizingRecord> {
 public:
  CCAirSizing() : RecordObject(LibraryName, "CCAirSizing") {}

  VTM_PROPERTY(float, CoolingSupplyTemp)
  VTM_PROPERTY(float, CoolingTermTemp)
  VTM_PROPERTY(float, HeatingSupplyTemp)
  VTM_PROPERTY(float, SupplyFan1CFM)
  VTM_PROPERTY(float, SupplyFan2CFM)
  VTM_PROPERTY(float, VentCFM)
  VTM_PROPERTY(float, ExhaustCFM)
  VTM_PROPERTY(float, FloorArea)
  VTM_ENUM_PROPERTY(SizingMethod_Types, SizingMethod)
  VTM_ENUM_PROPERTY(SizingSource_Types, Source)
  VTM_PROPERTY(float, CWDeltaT)
  VTM_PROPERTY(float, HWDeltaT)
  VTM_ENUM_PROPERTY(Months, CalcStartMonth)
  VTM_ENUM_PROPERTY(Months, CalcEndMonth)
  VTM_PROPERTY(bool, SDLSForPeakHour)
  VTM_ENUM_PROPERTY(Months, SDLSMonth)
  VTM_PROPERTY(int16_t, SDLSHour)

  // Clears what a calculation derives, keeping the inputs the calculation
  // starts from (sizing method, source, water temperature differences) and
  // the calculated month range; the summary returns to the peak hour.
  void ClearCalculatedValues();
};

struct ZoneSizingDataRecord {
  float MaxCFM = 0;
  float MinCFM = 0;
  float TermCFM = 0;
  float ReheatCapacity = 0;     // MBH
  float SpaceHeatCapacity = 0;  // MBH
  int16_t Source = 0;           // SizingSource_Types
  float FloorArea = 0;          // ft2
  float CoolingCoilTot = 0;     // MBH
  float HeatingCoilTot = 0;     // MBH
  float MaxCooling = 0;         // MBH, zone design sensible cooling load
  float MaxHeating = 0;         // MBH
  float MaxPeople = 0;
  float G0 = 0;                 // room air transfer coefficients of the zone, Btu/h per deg F
  float G1 = 0;
  float G2 = 0;
  float P1 = 0;

  template <class IO>
  void Fields(IO& io) {
    io(MaxCFM); io(MinCFM); io(TermCFM); io(ReheatCapacity); io(SpaceHeatCapacity); io(Source); io(FloorArea);
    io(CoolingCoilTot); io(HeatingCoilTot); io(MaxCooling); io(MaxHeating); io(MaxPeople); io(G0); io(G1); io(G2);
    io(P1);
  }
};

class CCZoneSizingData : public vb::RecordObject<ZoneSizingDataRecord> {
 public:
  CCZoneSizingData() : RecordObject(LibraryName, "CCZoneSizingData") {}

  VTM_PROPERTY(float, MaxCFM)
  VTM_PROPERTY(float, MinCFM)
  VTM_PROPERTY(float, TermCFM)
  VTM_PROPERTY(float, ReheatCapacity)
  VTM_PROPERTY(float, SpaceHeatCapacity)
  VTM_ENUM_PROPERTY(SizingSource_Types, Source)
  VTM_PROPERTY(float, FloorArea)
  VTM_PROPERTY(float, CoolingCoilTot)
  VTM_PROPERTY(float, HeatingCoilTot)
  VTM_PROPERTY(float, MaxCooling)
  VTM_PROPERTY(float, MaxHeating)
  VTM_PROPERTY(float, MaxPeople)
  VTM_PROPERTY(float, G0)
  VTM_PROPERTY(float, G1)
  VTM_PROPERTY(float, G2)
  VTM_PROPERTY(float, P1)

  // Clears what a calculation derives; the minimum airflow, the terminal
  // coil loads and the source stay.
  void ClearCalculatedValues();
};

// Loads of month 1 to 12 and hour 0 to 23, the month varying fastest.
using MonthHourLoads = vb::Array2<float, 1, 12, 0, 23>;

struct CoilSizeRecord {
  MonthHourLoads CentralClgCoil;
  MonthHourLoads PrecoolCoil;
  MonthHourLoads TermClgCoil;
  float MaxCentralClg = 0;
  float MaxPrecool = 0;
  float MaxTermClg = 0;
  float CentralHeatCoil = 0;
  float PreheatCoil = 0;
  float TerminalHeatCoil = 0;
  float SpaceHeatCoil = 0;
  float HumidifierLoad = 0;

  template <class IO>
  void Fields(IO& io) {
    io(CentralClgCoil); io(PrecoolCoil); io(TermClgCoil); io(MaxCentralClg); io(MaxPrecool); io(MaxTermClg);
    io(CentralHeatCoil); io(PreheatCoil); io(TerminalHeatCoil); io(SpaceHeatCoil); io(HumidifierLoad);
  }
};

// A coil load of month nMonth (1 to 12) and hour nHour (0 to 23); anything
// else is Subscript out of range through OnError.
#define VTM_COIL_LOAD_PROPERTY(Name)                                                              \
  float Name(Months nMonth, int16_t nHour) const {                                                \
    return GetItem(#Name, &CoilSizeRecord::Name, MonthIndex(nMonth), nHour);                      \
  }                                                                                               \
  void Set##Name(Months nMonth, int16_t nHour, float value) {                                     \
    LetItem(#Name, &CoilSizeRecord::Name, MonthIndex(nMonth), nHour, value);                      \
  }

class CCCoilSize : public vb::RecordObject<CoilSizeRecord> {
 public:
  CCCoilSize() : RecordObject(LibraryName, "CCCoilSize") {}

  VTM_COIL_LOAD_PROPERTY(CentralClgCoil)
  VTM_COIL_LOAD_PROPERTY(PrecoolCoil)
  VTM_COIL_LOAD_PROPERTY(TermClgCoil)
  VTM_PROPERTY(float, MaxCentralClg)
  VTM_PROPERTY(float, MaxPrecool)
  VTM_PROPERTY(float, MaxTermClg)
  VTM_PROPERTY(float, CentralHeatCoil)
  VTM_PROPERTY(float, PreheatCoil)
  VTM_PROPERTY(float, TerminalHeatCoil)
  VTM_PROPERTY(float, SpaceHeatCoil)
  VTM_PROPERTY(float, HumidifierLoad)

 private:
  // The month as the array's first index; a value beyond 16 bits stays out of range.
  static int16_t MonthIndex(Months nMonth) {
    const auto month = static_cast<int32_t>(nMonth);
    return month >= 1 && month <= 12 ? static_cast<int16_t>(month) : int16_t{0};
  }
};

#undef VTM_COIL_LOAD_PROPERTY

}  // namespace VTMSystemObj10

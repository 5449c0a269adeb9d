#pragma once
// Field groups that the central cooling, central heating and coil records
// share name for name and type for type, each with its properties. A record
// derives from the groups it holds and lists their fields in its own record
// order.

#include <cstdint>

#include "VTMSystemObj10/Enums.h"
#include "vb/Array.h"
#include "vb/Boolean.h"

namespace VTMSystemObj10 {

// The supply air control of central cooling and heating (50 bytes, the first
// fields of both records).
struct SupplyAirFields {
  vb::Boolean Used;
  int16_t SupAirSpec = 0;   // SupplyAirSizing_Types
  float SupAirVal = 0;      // deg F, cfm or cfm/ft2 by SupAirSpec
  int16_t SupAirReset = 0;  // SupplyAirTemp_Types
  vb::Boolean FanCycled;
  float ResetTemp = 0;      // deg F, the supply temperature at no demand
  float OAMinTemp = 0;      // deg F
  float OAMaxTemp = 0;      // deg F
  int16_t Source = 0;       // HeatCoolSource_Types
  vb::Array<vb::Boolean, 1, 12> Schedule;

  template <class IO>
  void Fields(IO& io) {
    io(Used); io(SupAirSpec); io(SupAirVal); io(SupAirReset); io(FanCycled); io(ResetTemp); io(OAMinTemp);
    io(OAMaxTemp); io(Source); io(Schedule);
  }
};

// Rating of the equipment: carried for the equipment model, read by nothing.
struct RatedPowerFields {
  float DesignET = 0;
  float DesignCapacity = 0;
  float DesignPower = 0;
  int16_t DesignPowerUnits = 0;  // DesignPower_Units

  template <class IO>
  void Fields(IO& io) { io(DesignET); io(DesignCapacity); io(DesignPower); io(DesignPowerUnits); }
};

// The two outdoor cut-offs and the low-temperature control of cooling
// equipment and coils.
struct CutoffPairFields {
  float CutoffOAT1 = 0;
  vb::Boolean LowTempControlUsed;
  float CutoffOAT2 = 0;

  template <class IO>
  void Fields(IO& io) { io(CutoffOAT1); io(LowTempControlUsed); io(CutoffOAT2); }
};

// Performance curves: how they were made and their coefficients (242 bytes).
struct PerformanceCurveFields {
  int16_t PerfModelType = 0;  // PerformanceModelTypes
  vb::Array<double, 0, 5> EIR1Coeff;
  vb::Array<double, 0, 2> PLR1Coeff;
  vb::Array<double, 0, 5> Cap1Coeff;
  vb::Array<double, 0, 5> EIR2Coeff;
  vb::Array<double, 0, 2> PLR2Coeff;
  vb::Array<double, 0, 5> Cap2Coeff;

  template <class IO>
  void Fields(IO& io) {
    io(PerfModelType); io(EIR1Coeff); io(PLR1Coeff); io(Cap1Coeff); io(EIR2Coeff); io(PLR2Coeff); io(Cap2Coeff);
  }
};

// A direct heater that supplements the equipment.
struct DirectHeaterFields {
  int16_t DirectHeatType = 0;  // DirectHeatTypes
  float DirectHeatCapacity = 0;
  float DirectHeatEff = 0;
  float DirectHeatMiscElec = 0;

  template <class IO>
  void Fields(IO& io) { io(DirectHeatType); io(DirectHeatCapacity); io(DirectHeatEff); io(DirectHeatMiscElec); }
};

}  // namespace VTMSystemObj10

#define VTM_SUPPLY_AIR_PROPERTIES                                       \
  VTM_PROPERTY(bool, Used)                                              \
  VTM_ENUM_PROPERTY(::VTMSystemObj10::SupplyAirSizing_Types, SupAirSpec) \
  VTM_PROPERTY(float, SupAirVal)                                        \
  VTM_ENUM_PROPERTY(::VTMSystemObj10::SupplyAirTemp_Types, SupAirReset) \
  VTM_PROPERTY(bool, FanCycled)                                         \
  VTM_PROPERTY(float, ResetTemp)                                        \
  VTM_PROPERTY(float, OAMinTemp)                                        \
  VTM_PROPERTY(float, OAMaxTemp)                                        \
  VTM_ENUM_PROPERTY(::VTMSystemObj10::HeatCoolSource_Types, Source)     \
  VTM_MONTHLY_PROPERTY(Schedule, AllSchedules)

#define VTM_RATED_POWER_PROPERTIES         \
  VTM_PROPERTY(float, DesignET)            \
  VTM_PROPERTY(float, DesignCapacity)      \
  VTM_PROPERTY(float, DesignPower)         \
  VTM_ENUM_PROPERTY(::VTMSystemObj10::DesignPower_Units, DesignPowerUnits)

#define VTM_CUTOFF_PAIR_PROPERTIES         \
  VTM_PROPERTY(float, CutoffOAT1)          \
  VTM_PROPERTY(bool, LowTempControlUsed)   \
  VTM_PROPERTY(float, CutoffOAT2)

// "PropergyLet" is the published label of that one procedure.
#define VTM_PERFORMANCE_CURVE_PROPERTIES                                                      \
  VTM_ENUM_PROPERTY(::VTMSystemObj10::PerformanceModelTypes, PerfModelType)                   \
  VTM_ELEMENT_PROPERTY(double, EIR1Coeff, int16_t)                                            \
  VTM_ELEMENT_PROPERTY_LABELLED(double, PLR1Coeff, int16_t, "PLR1Coeff [PropertyGet]", "PLR1Coeff [PropergyLet]") \
  VTM_ELEMENT_PROPERTY(double, Cap1Coeff, int16_t)                                            \
  VTM_ELEMENT_PROPERTY(double, EIR2Coeff, int16_t)                                            \
  VTM_ELEMENT_PROPERTY(double, PLR2Coeff, int16_t)                                            \
  VTM_ELEMENT_PROPERTY(double, Cap2Coeff, int16_t)

#define VTM_DIRECT_HEATER_PROPERTIES                                       \
  VTM_ENUM_PROPERTY(::VTMSystemObj10::DirectHeatTypes, DirectHeatType)     \
  VTM_PROPERTY(float, DirectHeatCapacity)                                  \
  VTM_PROPERTY(float, DirectHeatEff)                                       \
  VTM_PROPERTY(float, DirectHeatMiscElec)

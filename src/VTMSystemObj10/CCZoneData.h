/*
 * Keeps all inputs of one zone in a single flat record, reached in two ways. Fields walks the
 * members in file order for an io object, while the class offers them as properties, by element or
 * as whole arrays for the spaces. The two fan methods combine a stored fan description with an
 * airflow given by the caller, so no airflow or fan power result is kept here. Several numbers
 * have meaning only together with a unit code stored beside them, and such pairs have to change
 * together.
 */
#pragma once
// One zone of an air system (364 bytes on file): up to 50 spaces with their
// multipliers under one thermostat, terminal, exhaust, supplemental heating
// unit, terminal cooling and heating units and direct heater.

#include "VTMSystemObj10/RecordClass.h"
#include "airside/AirSide.h"
#include "vb/FixedString.h"

namespace VTMSystemObj10 {

struct ZoneDataRecord {
  vb::FixedString<24> Name;
  // This array and SpaceMultiplier run in parallel from 1: slot k of each describes the same
  // space, so moving or removing a space means shifting both.
  vb::Array<int16_t, 1, 50> SpaceID;          // space library index; 0 = empty slot
  vb::Array<int16_t, 1, 50> SpaceMultiplier;
  int16_t TotalSpacesInZone = 0;              // slots 1 to this count are in use
  vb::Boolean AllZoneTstatSame;
  float OccCoolSetpt = 0;                     // deg F
  float UnoccCoolSetpt = 0;
  float OccHeatSetpt = 0;
  float UnoccHeatSetpt = 0;
  float TstatRange = 0;
  float DiversityFactor = 0;                  // fraction, 1 = no diversity
  // The property fixes the unit, yet the field still takes its two bytes in the record; dropping
  // it would shift everything stored after it.
  int16_t AirRateSpec = 0;                    // VentilationUnits_Types, always VU_CFM through the property
  float ExhaustAirRate = 0;                   // cfm
  float ExhaustFanKW = 0;
  vb::Boolean AllZoneHtgUnitsSame;
  int16_t HeatUnitType = 0;                   // SupplementalHeatUnit_Types
  float HeatUnitTripTemp = 0;
  float HeatUnitSupTemp = 0;
  int16_t HeatUnitFanSpec = 0;                // FanPerfUnits_Types
  float HeatUnitFanVal = 0;
  float HeatUnitFanEff = 0;                   // fraction
  vb::Boolean AllZoneTermsSame;
  int16_t TermType = 0;                       // SupplyTerminal_Types
  // With VU_PERCENT_SUPPLY_AIR the value is a percentage, not a fraction: the VAV template stores
  // 30 for a box that turns down to 30 percent of its design airflow.
  int16_t MinAirSpec = 0;                     // VentilationUnits_Types, unit of MinAirValue
  float MinAirValue = 0;
  int16_t MinDamperPos = 0;
  vb::Boolean ReheatCoil;
  int16_t TermFanSpec = 0;                    // FanPerfUnits_Types
  float TermFanVal = 0;
  float TermFanEff = 0;                       // fraction
  float TermSupTemp = 0;                      // deg F
  vb::Boolean AllZoneTermClgSame;
  float ClgDesignET = 0;
  float ClgDesignCapacity = 0;
  float ClgDesignPower = 0;
  int16_t ClgDesignPowerUnits = 0;            // DesignPower_Units
  float ClgCutoffOAT = 0;
  vb::Boolean AllZoneTermHtgSame;
  float HtgDesignET = 0;
  float HtgDesignCapacity = 0;
  float HtgDesignPower = 0;
  int16_t HtgDesignPowerUnits = 0;            // DesignPower_Units
  float HtgCutoffOAT = 0;
  float DirectHeatCapacity = 0;
  float DirectHeatEff = 0;
  float DirectHeatMiscElec = 0;

  // The order and width of these calls define the record on file, so inserting, removing or
  // reordering one makes existing files read wrongly. The name, both space arrays and the count
  // take 24 + 100 + 100 + 2 = 226 bytes, and the remaining members bring the total to 364.
  template <class IO>
  void Fields(IO& io) {
    io(Name); io(SpaceID); io(SpaceMultiplier); io(TotalSpacesInZone); io(AllZoneTstatSame);
    io(OccCoolSetpt); io(UnoccCoolSetpt); io(OccHeatSetpt); io(UnoccHeatSetpt); io(TstatRange);
    io(DiversityFactor); io(AirRateSpec); io(ExhaustAirRate); io(ExhaustFanKW);
    io(AllZoneHtgUnitsSame); io(HeatUnitType); io(HeatUnitTripTemp); io(HeatUnitSupTemp); io(HeatUnitFanSpec);
    io(HeatUnitFanVal); io(HeatUnitFanEff);
    io(AllZoneTermsSame); io(TermType); io(MinAirSpec); io(MinAirValue); io(MinDamperPos); io(ReheatCoil);
    io(TermFanSpec); io(TermFanVal); io(TermFanEff); io(TermSupTemp);
    // The cooling unit group takes 2 + 4 + 4 + 4 + 2 + 4 = 20 bytes, and the heating unit group
    // after it has the same shape.
    io(AllZoneTermClgSame); io(ClgDesignET); io(ClgDesignCapacity); io(ClgDesignPower); io(ClgDesignPowerUnits);
    io(ClgCutoffOAT);
    io(AllZoneTermHtgSame); io(HtgDesignET); io(HtgDesignCapacity); io(HtgDesignPower); io(HtgDesignPowerUnits);
    io(HtgCutoffOAT);
    io(DirectHeatCapacity); io(DirectHeatEff); io(DirectHeatMiscElec);
  }
};

// Spaces, multipliers and the count are set through separate properties, so a caller that adds a
// space has to fill the ID, the multiplier and TotalSpacesInZone together.
class CCZoneData : public RecordClass<CCZoneData, ZoneDataRecord> {
 public:
  static constexpr std::string_view ClassName = "CCZoneData";

  VTM_TEXT_PROPERTY(Name)
  VTM_ELEMENT_PROPERTY(int16_t, SpaceID, int16_t)
  VTM_WHOLE_ARRAY_PROPERTY(AllSpaces, SpaceID)
  VTM_WHOLE_ARRAY_PROPERTY(AllMultipliers, SpaceMultiplier)
  VTM_ELEMENT_PROPERTY(int16_t, SpaceMultiplier, int16_t)
  VTM_PROPERTY(int16_t, TotalSpacesInZone)
  VTM_PROPERTY(bool, AllZoneTstatSame)
  VTM_PROPERTY(float, OccCoolSetpt)
  VTM_PROPERTY(float, UnoccCoolSetpt)
  VTM_PROPERTY(float, OccHeatSetpt)
  VTM_PROPERTY(float, UnoccHeatSetpt)
  VTM_PROPERTY(float, TstatRange)
  VTM_PROPERTY(float, DiversityFactor)
  VTM_PROPERTY(float, ExhaustAirRate)
  VTM_PROPERTY(float, ExhaustFanKW)
  VTM_PROPERTY(bool, AllZoneHtgUnitsSame)
  VTM_ENUM_PROPERTY(SupplementalHeatUnit_Types, HeatUnitType)
  VTM_PROPERTY(float, HeatUnitTripTemp)
  VTM_PROPERTY(float, HeatUnitSupTemp)
  VTM_ENUM_PROPERTY(FanPerfUnits_Types, HeatUnitFanSpec)
  VTM_PROPERTY(float, HeatUnitFanVal)
  VTM_PROPERTY(float, HeatUnitFanEff)
  VTM_PROPERTY(bool, AllZoneTermsSame)
  VTM_ENUM_PROPERTY(SupplyTerminal_Types, TermType)
  VTM_ENUM_PROPERTY(VentilationUnits_Types, MinAirSpec)
  VTM_PROPERTY(float, MinAirValue)
  VTM_PROPERTY(int16_t, MinDamperPos)
  VTM_PROPERTY(bool, ReheatCoil)
  VTM_ENUM_PROPERTY(FanPerfUnits_Types, TermFanSpec)
  VTM_PROPERTY(float, TermFanVal)
  VTM_PROPERTY(float, TermFanEff)
  VTM_PROPERTY(float, TermSupTemp)
  VTM_PROPERTY(bool, AllZoneTermClgSame)
  VTM_PROPERTY(float, ClgDesignET)
  VTM_PROPERTY(float, ClgDesignCapacity)
  VTM_PROPERTY(float, ClgDesignPower)
  VTM_ENUM_PROPERTY(DesignPower_Units, ClgDesignPowerUnits)
  VTM_PROPERTY(float, ClgCutoffOAT)
  VTM_PROPERTY(bool, AllZoneTermHtgSame)
  VTM_PROPERTY(float, HtgDesignET)
  VTM_PROPERTY(float, HtgDesignCapacity)
  VTM_PROPERTY(float, HtgDesignPower)
  VTM_ENUM_PROPERTY(DesignPower_Units, HtgDesignPowerUnits)
  VTM_PROPERTY(float, HtgCutoffOAT)
  VTM_PROPERTY(float, DirectHeatCapacity)
  VTM_PROPERTY(float, DirectHeatEff)
  VTM_PROPERTY(float, DirectHeatMiscElec)

  // The exhaust airflow is always in cfm.
  VTM_FIXED_VALUE_PROPERTY(VentilationUnits_Types, AirRateSpec, VentilationUnits_Types::VU_CFM)

  // Motor power (kW) of the terminal fan and of the heating unit fan at an
  // airflow of cfm.
  double TermFanKW(double cfm) const {
    // The stored code is cast by number, so FanPerfUnits_Types and airside::FanPerformance must
    // keep matching values; the code decides how TermFanVal is read.
    return airside::FanMotorKW(static_cast<airside::FanPerformance>(record_.TermFanSpec), record_.TermFanVal,
                               record_.TermFanEff, cfm);
  }
  double HeatUnitFanKW(double cfm) const {
    // Relies on the same matching of enum values as TermFanKW, but reads the heating unit's own
    // unit code, value and efficiency.
    return airside::FanMotorKW(static_cast<airside::FanPerformance>(record_.HeatUnitFanSpec), record_.HeatUnitFanVal,
                               record_.HeatUnitFanEff, cfm);
  }
};

}  // namespace VTMSystemObj10

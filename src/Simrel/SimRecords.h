#pragma once
// The per-zone and per-fan records of the simulation engine: plain value
// holders whose members are read and written directly, with no check and no
// side effect. A new record holds 0 (false) everywhere, except the last point
// of a fan's part-load curve, which is 1.
//
// Units: temperatures °F, humidity ratios lb of water per lb of dry air,
// airflows CFM, heat rates Btu/h (positive when heat is removed from a zone),
// powers kW, areas ft², CO2 levels ppm, CO2 generation CFM of CO2.

#include <cstdint>

#include "vb/Array.h"

namespace Simrel {

// Static inputs of one zone, written by the caller once before the first day.
struct CSimEngineInput {
  float TOccCool = 0;      // occupied cooling setpoint, °F
  float TUnoccCool = 0;    // unoccupied cooling setpoint, °F
  float TOccHeat = 0;      // occupied heating setpoint, °F
  float TUnoccHeat = 0;    // unoccupied heating setpoint, °F
  float TstatRange = 0;    // thermostat throttling range, °F
  int32_t HeatUnitType = 0;     // SimSupplementalHeatUnit_Types
  int32_t HeatUnitFanSpec = 0;  // SimFanPerfUnits_Types of HeatUnitFanVal
  float HeatUnitTripTemp = 0;   // °F
  float HeatUnitSupTemp = 0;    // supply air temperature of the heating unit, °F
  float HeatUnitFanVal = 0;     // heating unit fan performance value
  float HeatUnitFanEff = 0;     // fraction
  int32_t TermType = 0;         // SimSupplyTerminal_Types
  int32_t TermFanSpec = 0;      // SimFanPerfUnits_Types of TermFanVal
  float TermFanVal = 0;         // terminal fan performance value
  float TermFanEff = 0;         // fraction
  float TermFanCFM = 0;         // terminal (or zone unit) fan airflow, CFM
  float TermSupTemp = 0;        // °F, stored only
  float MinFlow = 0;            // minimum supply airflow, CFM
  float ExhaustCFM = 0;         // zone exhaust airflow, CFM
  float ExhaustFankW = 0;       // zone exhaust fan power, kW
  float Area = 0;               // floor area, ft²
  float g0 = 0, g1 = 0, g2 = 0, p1 = 0;  // zone air transfer function
  float MaxCooling = 0;         // Btu/h, stored only
  float MaxHeating = 0;         // Btu/h, stored only
  float MaxCFM = 0;             // design supply airflow, CFM
  float ReheatCapy = 0;         // terminal reheat capacity, Btu/h
  float SpaceHtCapy = 0;        // space heating unit capacity, Btu/h
  float MaxPeople = 0;          // stored only
};

// Zone operating modes held in OpMode after an hour.
namespace ZoneOpMode {
inline constexpr int16_t Cooling = 1;
inline constexpr int16_t Deadband = 2;
inline constexpr int16_t Heating = 3;
}  // namespace ZoneOpMode

// What a zone's terminal gave the zone in the current hour, so that the
// extraction it stores can be rebuilt from it: the air from each deck and
// from the return plenum at the temperatures the terminal took them at, and
// the heat of the terminal's box fan and of the room heater's fan. Airflows
// and powers are averages over the hour.
struct TerminalUse {
  float VCold = 0, VHot = 0, VNeutral = 0;  // cold, hot and neutral (bypass, VVT ventilation-only) deck air, CFM
  float TCold = 0, THot = 0, TNeutral = 0;  // their temperatures, °F
  float VPlenum = 0;                        // plenum air a fan-powered box draws into the zone, CFM
  float TPlenum = 0;                        // its temperature, °F
  float VBoxFan = 0;                        // air the box fan moves, CFM
  float BoxFanRun = 0;                      // share of the hour the box fan runs
  float PBoxFan = 0;                        // box fan power, kW: its heat goes to the zone
  float PHeaterFan = 0;                     // fan power of a fan-coil room heater, kW: its heat goes to the zone
  float CoolShare = 0, HeatShare = 0, VentShare = 0;  // a VVT unit's shares of the hour: cooling, heating, ventilation
};

// The state of one zone in the current hour.
struct CCurrentZoneState {
  // Zone sensible load of the hour, Btu/h; Calculate adds the plenum heat
  // the zone takes back.
  float Qz = 0;
  // The return plenum's heat from the zone's roofs, walls and lights in the
  // hour, Btu/h: the zone's part of the hour's plenum heat.
  float QPlenum = 0;
  float ER = 0;        // heat extraction rate of the air system, Btu/h
  float TZone = 0;     // zone air temperature, °F
  float VZone = 0;     // zone supply airflow, CFM
  float QReheat = 0;   // terminal reheat, Btu/h
  float QSpace = 0;    // space heating unit load, Btu/h
  int16_t OpMode = 0;  // ZoneOpMode after the hour (0..4 during the zone analysis)
  float CoolCoilSens = 0, CoolCoilTot = 0;  // zone cooling coil loads, Btu/h
  float CoolCoilDBIn = 0, CoolCoilWBIn = 0, CoolCoilDBOut = 0, CoolCoilWBOut = 0;  // °F
  float HeatCoilTot = 0;                    // zone heating coil load, Btu/h
  float HeatCoilDBIn = 0, HeatCoilDBOut = 0;  // °F
  float ZoneRH = 0;          // zone relative humidity, percent: a zone or convective unit's zone (central: not set)
  float WZone = 0;           // zone humidity ratio, lb/lb: at most saturation at TZone
  float InfilCFM = 0;        // infiltration airflow, CFM
  float QLatent = 0;         // zone latent load of the hour, Btu/h (its share of the system's)
  float LatUA = 0;           // zone latent coefficient: infiltration CFM x latent factor, Btu/h per lb/lb
  float CO2Generation = 0;   // CO2 generated this hour, CFM of CO2
  float CO2Level = 0;        // zone CO2 level, ppm
  float CoolCoilCO2Level = 0;  // ppm; no step writes it
  float HeatCoilCO2Level = 0;  // ppm; no step writes it
  float VPrimary = 0;        // primary (central system) airflow delivered, CFM
  float VOutdoor = 0;  // outdoor airflow of the zone's own unit (zone units) or that reaches it (convective units), CFM
  float UnitLatent = 0;      // latent heat the zone's own unit's air removes from the zone (zone-unit systems), Btu/h
  // The latent heat of the water that condensed in the zone in the hour, its air holding no more than saturation:
  // the latent factor x the humidity ratio its balance gave beyond saturation x what takes its water away, Btu/h.
  // That heat is the zone's sensible heat in the same hour: Qz includes it.
  float Condensate = 0;
  TerminalUse Terminal;      // what a central system's terminal gave the zone
};

// The history of one zone; the engine writes it, and the design-day warm-up
// moves it ahead to where its day-to-day changes lead.
struct CPreviousZoneState {
  float TZoneLastHr = 0;   // °F
  float TZone2HrsAgo = 0;  // °F
  float ERPrev = 0;        // Btu/h
  float QzPrev = 0;        // Btu/h
};

// One fan of the air system.
class CFanSimulation {
 public:
  int32_t Configuration = 0;  // SimFanConfig_Types
  int32_t FanType = 0;        // SimFan_Types; 0 = no fan
  int32_t PerfUnits = 0;      // SimFanPerfUnits_Types of Value
  float Value = 0;            // BHP, total static pressure (in. of water) or motor kW
  float Efficiency = 0;       // fraction

  CFanSimulation() { curve_(11) = 1.0f; }

  // Part-load power as a fraction of full-load power at (n - 1) x 10 % of the
  // design airflow, n = 1 to 11; another n raises Subscript out of range (9).
  float KWValue(int n) const { return curve_(n); }
  void SetKWValue(int n, float value) { curve_(n) = value; }

 private:
  vb::Array<float, 1, 11> curve_;
};

// The inputs of one simulated hour grouped in one record (the counterparts of
// the availability flags and of Calculate's arguments).
struct CHourlyAirSimInput {
  bool ClgCoilAvail = false, HtgCoilAvail = false, PrecoolCoilAvail = false, PreheatCoilAvail = false;
  bool VentReclCoilAvail = false, OccupiedPeriod = false;
  float Tamb = 0, Wamb = 0, SysSens = 0, SysLat = 0, LatUA = 0, QPlenum = 0, VentSched = 0;
};

}  // namespace Simrel

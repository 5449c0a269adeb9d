#pragma once
// What a design calculation found that the engineer must know although the
// run went on: a design that does not hold, a setting the simulation cannot
// honour. Each warning carries the facts it is worded from, the values in
// inch-pound units with what they measure, so that the program words it in
// the engineer's unit system; its description words it in inch-pound units
// for any other listener.
//
// The engine's own warnings (the heat reclaim one) keep travelling as plain
// errors through OnWarning; these go through OnDesignWarning.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "vb/Error.h"
#include "vb/Event.h"

namespace VTMDesignLoadObj11 {

// The numbers of the calculation's own warnings: the component error base plus n.
// A zone rises above its occupied cooling set point plus throttling range in
// an occupied hour of a design day, or in any hour to the simulation's upper
// limit (130 °F). Raised for the worst zone, and for every other zone held at
// the limit. Facts: zone, month, hour, zone temperature, excess.
inline constexpr int32_t WarnZoneAboveCooling = vb::vbObjectError + 140;
// A zone falls below its occupied heating set point less throttling range
// at the heating design (a zone without heating only at or below 30 °F, the
// lower limit of the design days). Raised for the worst zone, and for every
// other zone at or below that limit. Facts: zone, zone temperature, shortfall.
inline constexpr int32_t WarnZoneBelowHeating = vb::vbObjectError + 141;
// An input the air system's type does not simulate. Facts: the setting, an
// UnhonouredSetting.
inline constexpr int32_t WarnSettingWithoutEffect = vb::vbObjectError + 142;
// Terminals whose reheat coils must heat their heating airflow above the
// reheat supply air temperature entered for the zones. Facts: that
// temperature (the first zone's, which the form shows); a row per zone:
// zone, discharge temperature, heating airflow.
inline constexpr int32_t WarnReheatAboveSupply = vb::vbObjectError + 143;
// A cooling design month found no day that repeats the days before within
// the days allowed; of its last days, the one whose zones remove the most
// heat is stored. Facts: month, those last days (Count), the largest change
// of a zone temperature over them (TemperatureChange), of a zone's heat as a
// percentage of its largest (Percent).
inline constexpr int32_t WarnMonthUnsettled = vb::vbObjectError + 144;
// The heating design's steady hour did not repeat within the passes allowed;
// of its last passes, the one whose zones take the most heat is stored.
// Facts: as WarnMonthUnsettled's, without the month.
inline constexpr int32_t WarnHeatingUnsettled = vb::vbObjectError + 145;
// A cooling design month's days go round a cycle instead of repeating; its
// day whose zones remove the most heat is stored, wherever the run stopped.
// Facts: month, the cycle's days (Count), the largest change of a zone
// temperature over the cycle (TemperatureChange), of a zone's heat as a
// percentage of its largest (Percent).
inline constexpr int32_t WarnMonthCycles = vb::vbObjectError + 146;
// The heating design's passes go round a cycle; its pass whose zones take the
// most heat is stored. Facts: as WarnMonthCycles', without the month.
inline constexpr int32_t WarnHeatingCycles = vb::vbObjectError + 147;

// Zones that nothing sized an airflow for (no load, minimum airflow, outdoor
// air or exhaust) and that the sizing gave its least airflow. Facts: that
// airflow; a row per zone: zone.
inline constexpr int32_t WarnZonesAtLeastAirflow = vb::vbObjectError + 150;

// A cooling coil could not reach its leaving set point at its bypass factor:
// the apparatus dew point that takes lies below the floor the coil is held
// at. Facts: month, set point, bypass factor, apparatus dew point asked
// for, the floor, the temperature the coil's air left at; of the hour that
// fell shortest.
inline constexpr int32_t WarnCoolingCoilAtFloor = vb::vbObjectError + 151;
// The same of the precool coil (which stored air system files may hold).
inline constexpr int32_t WarnPrecoolCoilAtFloor = vb::vbObjectError + 156;

// An iteration of the simulation ran out of passes before it settled in
// stored hours, whose results are then those of its last pass. One warning
// for each such iteration. Facts: the iteration (Iteration), the stored hours
// (Count), the hour whose last pass still moved the most (When) and how far,
// in the iteration's own measure (TemperatureChange, Percent or Count), and
// of an iteration that settles the air's humidity too, how far that moved
// (Percent of the humidity ratio); then the air system (Name) and what the
// engineer can change to let the iteration settle (Remedies). A row for
// each design month with such hours, in the order of the months, then one
// for the heating design: its month (Month, 0 the heating design) and hours
// (Hours).
inline constexpr int32_t WarnPassesRanOut = vb::vbObjectError + 157;

// Water condensed in zones whose air could not hold what they give off: its
// latent heat is the zones' sensible heat in the same hours. Facts: none; a
// row per zone: zone, the stored hours it condensed in (Count), the largest
// hourly condensate as latent heat (Heat) and its hour (When).
inline constexpr int32_t WarnZoneCondensate = vb::vbObjectError + 158;

// Zones generated CO2 in stored hours in which neither outdoor air nor
// infiltration reached the air they are given: their CO2 has no steady
// level, and theirs and the air handler's are stored as 0. Facts: the air
// system (Name), those stored hours (Count).
inline constexpr int32_t WarnCO2Undiluted = vb::vbObjectError + 159;

// What a WarnPassesRanOut names for the engineer to change: each a setting
// of the air system that can switch an iteration's air from one pass to the
// next, or make its zones answer each pass less sharply. A bit each.
enum class PassRemedy : int32_t {
  NonIntegratedEconomizer = 1 << 0,  // made integrated, or kept to outdoor air of other hours by its cutoffs
  EconomizerCutoffs = 1 << 1,        // an integrated economizer kept to outdoor air of other hours by its cutoffs
  HeatReclaim = 1 << 2,              // the reclaim scheduled off in those months, or of another type or effectiveness
  Dehumidification = 1 << 3,         // another maximum humidity
  Humidifier = 1 << 4,               // another minimum humidity
  FanCycled = 1 << 5,                // fans that run on through the occupied hours
  ResetByZones = 1 << 6,             // a supply reset on the outdoor air, or a constant supply temperature
  ThrottlingRange = 1 << 7,          // a wider thermostat throttling range in the zones
  CO2Levels = 1 << 8,                // a wider band between the lower and upper CO2 levels
  ZoneDehumidification = 1 << 9,     // zones kept from saturation by dehumidification, or a lower maximum humidity
  Preheat = 1 << 10,                 // a preheat coil set at kPreheatRemedySetpoint or warmer
};

// The preheat set point PassRemedy::Preheat names, °F: a VVT unit's heating
// design, its outdoor air at 50 % of the supply, settled with the coil at
// 53 °F and warmer, not at 45 °F.
inline constexpr double kPreheatRemedySetpoint = 53;

// The settings WarnSettingWithoutEffect names, with the kind of system that
// cannot honour them.
enum class UnhonouredSetting : int32_t {
  VVTHumidifier = 1,
  VVTDehumidification = 2,
  ZoneUnitDehumidification = 3,
  ZoneUnitHumidifier = 4,  // zone or convective units without a common ventilation system
  // Facts also: the reheat supply air temperature the form shows.
  ReheatSupplyTemperature = 5,
  VVTReclaim = 6,
  ZoneUnitReclaim = 7,                  // zone or convective units without a common ventilation system
  ZoneUnitPlenum = 8,                   // zone or convective units: the plenum's share of the heat stays in the zones
  EconomizerWithoutReturnAir = 9,       // tempering, zone and convective units: no return air mixes with outdoor air
  ZoneUnitPreheat = 10,                 // zone or convective units without a common ventilation system
  ZoneUnitPrecool = 11,                 // zone or convective units without a common ventilation system
  ZoneUnitReturnFan = 12,               // zone or convective units without a common ventilation system
  AirHandlerCommonUnit = 13,            // an air handler's zones take their outdoor air through its own mixing box
  FanCycledWithoutFan = 14,             // tempering and convective systems: nothing cycles with the thermostat
  DehumidificationWithoutPrecool = 15,  // tempering and convective systems: only a precool coil dehumidifies
  // A reset on the zones' demand or the outdoor air: tempering, convective and
  // VVT systems, and fans cycled with the thermostat, supply no reset air.
  SupplyResetWithoutReset = 16,
  TemperingCooling = 17,            // a tempering system cools its outdoor air with its precool coil alone
  CentralHeatingWithoutCoil = 18,   // tempering systems (preheat coil alone) and induction units (reheat coils alone)
  ReheatWithoutTerminals = 19,      // tempering and convective systems: no terminal reheats the zone's air
  RoomHeatersWithoutTerminals = 20, // tempering, induction and convective systems: no room-thermostat unit runs
  SupplyDuctWithoutDuct = 21,       // tempering, zone and convective units: their air passes no supply duct
};

struct WarningFact {
  enum class Kind {
    Name,                   // text: a zone's name
    Setting,                // value: an UnhonouredSetting
    Month,                  // value: 1 to 12
    Hour,                   // value: 0 to 23
    Temperature,            // value: °F
    TemperatureDifference,  // value: °F
    TemperatureChange,      // value: °F, shown with DecimalsShowing(value) decimals
    Airflow,                // value: CFM
    Count,                  // value: a whole number
    Percent,                // value: percent, shown with DecimalsShowing(value) decimals
    Fraction,               // value: a ratio such as a bypass factor
    Iteration,              // value: the simulation engine's Simrel::PassLoop
    When,                   // value: month × 100 + hour of a design day; 0 the heating design
    Heat,                   // value: Btu/h
    Hours,                  // value: hours of a design day as bits, hour h as 2^h
    Remedies,               // value: PassRemedy bits
  };
  Kind kind = Kind::Name;
  double value = 0;
  std::string text;
};

struct DesignWarning {
  vb::ErrorInfo warning;                       // its number, and its description in inch-pound units
  std::vector<WarningFact> facts;              // in the order its number lists them
  std::vector<std::vector<WarningFact>> rows;  // of a warning that names many zones, one each
};

using DesignWarningEvent = vb::Event<const DesignWarning&>;

// The hours of an Hours fact as a warning lists them: each run of
// consecutive hours by its first and last hour.
struct HourRun {
  int first = 0, last = 0;
};
inline std::vector<HourRun> HourRuns(uint32_t hours) {
  std::vector<HourRun> runs;
  for (int h = 0; h < 24; ++h) {
    if ((hours >> h & 1u) == 0) continue;
    if (!runs.empty() && runs.back().last == h - 1)
      runs.back().last = h;
    else
      runs.push_back({h, h});
  }
  return runs;
}

// The decimals that show a small change by its first two digits (0.042 and
// 0.41 as they are, not as 0.0 and 0.4), at least one. However small, a
// change that is not zero never shows as one: a last pass that still moved
// the humidity by 0.000031 % did not settle.
inline int DecimalsShowing(double value) {
  int decimals = 1;
  for (double shown = std::fabs(value); shown > 0 && shown < 1; shown *= 10) ++decimals;
  return decimals;
}

}  // namespace VTMDesignLoadObj11

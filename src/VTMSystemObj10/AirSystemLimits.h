#pragma once
// What the numbers of an air system may hold, in the units of the air system
// file (°F, CFM, fractions). The air system form accepts exactly these, and
// the air system store refuses a file holding anything else: one rule in one
// place, so that a value no form can enter never reaches a calculation.
// Values the form does not show but the calculation uses are bounded by what
// they can physically be.

#include <cmath>
#include <cstdint>
#include <vector>

#include "ElementStore/RecordCheck.h"
#include "QMV42WOL/WeatherLimits.h"
#include "VTMSystemObj10/Enums.h"
#include "units/UnitTable.h"

namespace VTMSystemObj10 {

class CAirSystem;
class CCZoneData;
class CCAirSystem;

namespace AirSystemLimits {

using ElementStore::ValueRange;

// Central cooling supply by its SupAirSpec: 0 °F, 1 CFM, 2 CFM/ft².
constexpr ValueRange CoolingSupply(int32_t spec) {
  switch (spec) {
    case 1:
      return {1, 9000000, units::kAirflow};
    case 2:
      return {0.01, 99, units::kAirflowPerArea};
    default:
      return {35, 95, units::kTemperature};
  }
}
inline constexpr ValueRange CoilBypassFactor{0.01, 0.5, units::kNoUnit};
inline constexpr ValueRange SupplyTemperature{40, 150, units::kTemperature};  // central heating and zone reheat

// A fan by its PerfUnits: 0 brake horsepower, 1 total static pressure, 2 motor kW.
constexpr ValueRange FanPerformance(int32_t perfUnits) {
  switch (perfUnits) {
    case 1:
      return {0, 20, units::kStaticPressure};
    case 2:
      return {0, 500, units::kKilowatts};
    default:
      return {0, 650, units::kBrakeHorsepower};
  }
}
inline constexpr ValueRange FanEfficiency{0, 1, units::kNoUnit};
// The power a fan draws at part airflow, as a fraction of its full-load power.
inline constexpr ValueRange FanPowerFraction{0, 1, units::kNoUnit};

// The header's counts place every record after it. The program keeps zone 1
// in a system without spaces; a system may hold more zones than a
// calculation takes (it refuses them, saying so), and its file is held to
// their size. An hourly record is kept for each output channel listed.
inline constexpr ValueRange ZoneCount{1, 32767, units::kNoUnit};
inline constexpr ValueRange OutputCount{0, 35, units::kNoUnit};

inline constexpr ValueRange StartupHour{0, 23, units::kNoUnit};
inline constexpr ValueRange HoursOfOperation{1, 24, units::kNoUnit, "hours"};

// Zone minimum airflow by the form's unit (MinAirSpec less 1): 0 CFM,
// 1 CFM/ft², 2 CFM/person, 3 % of supply air, 4 air changes per hour.
constexpr ValueRange MinimumAirflow(int32_t unit) {
  switch (unit) {
    case 0:
      return {0, 9000000, units::kAirflow};
    case 1:
      return {0, 99, units::kAirflowPerArea};
    case 2:
      return {0, 99, units::kAirflow, "/person"};
    case 3:
      return {0, 100, units::kPercent};
    case 4:
      return {0, 99, units::kNoUnit, "ACH"};
    default:
      return {0, 99, units::kNoUnit};
  }
}

// A zone's space list: slots 1 to its count hold its spaces, each counted
// as many times as its multiplier says. The program puts every space into
// its zone once; an older version's zone may hold more copies of one, but no
// building more than this many.
inline constexpr ValueRange SpacesInZone{0, 50, units::kNoUnit};
inline constexpr ValueRange SpaceMultiplier{1, 9999, units::kNoUnit};
// The share of the zone's people and lighting loads that coincides with the
// system's peak (1: all of it).
inline constexpr ValueRange DiversityFactor{0, 1, units::kNoUnit};
// How far a zone's temperature may float past its set point before the
// terminal acts; the simulation widens the set points by it.
inline constexpr ValueRange ThrottlingRange{0, 20, units::kTemperatureDifference};
// The zone exhaust the calculation writes back: the direct exhaust of each of
// the zone's spaces times its multiplier.
inline constexpr ValueRange ZoneExhaust{0, 50 * SpaceMultiplier.high * 9000000, units::kAirflow};

// Thermostats: unoccupied cooling at or above occupied cooling, occupied
// heating at or below it, unoccupied heating at or below occupied heating.
inline constexpr ValueRange OccupiedCooling{59, 120, units::kTemperature};
constexpr ValueRange UnoccupiedCooling(double occupiedCooling) {
  return {occupiedCooling, OccupiedCooling.high, units::kTemperature};
}
constexpr ValueRange OccupiedHeating(double occupiedCooling) { return {35, occupiedCooling, units::kTemperature}; }
constexpr ValueRange UnoccupiedHeating(double occupiedHeating) { return {35, occupiedHeating, units::kTemperature}; }

// The rules between a system's fields, each the range one field may take
// given another: the air system form holds a field to them, and the store
// refuses a system that breaks one, on reading it and before saving it.
//
// Supply air at or above a room's cooling set point cannot cool it: a
// central cooling supply given as a temperature lies below the occupied
// cooling set point of each zone, both as single precision stores them.
inline ValueRange CoolingSupplyBelow(float occupiedCooling) {
  return {CoolingSupply(0).low, std::nextafter(occupiedCooling, static_cast<float>(CoolingSupply(0).low)),
          units::kTemperature};
}

inline constexpr ValueRange Percent{0, 100, units::kPercent};  // plenum shares, safety factors
inline constexpr ValueRange RelativeHumidity{0, 1, units::kNoUnit};  // humidifier and dehumidification set points
inline constexpr ValueRange Effectiveness{0, 1, units::kNoUnit};     // ventilation reclaim
inline constexpr ValueRange SafetyFraction{Percent.low / 100, Percent.high / 100, units::kNoUnit};

// The fields below are ones the form does not show: a system keeps what its
// template or older version gave it, and each is held to what it can be.
//
// A temperature of the air the system treats: a preheat or precool coil's set
// point (a precool coil at 0 °F among them), a supply air temperature at no
// demand. It is no colder than the coldest a design day can bring and no
// warmer than the warmest supply air.
inline constexpr ValueRange AirTemperature{QMV42WOL::WeatherLimits::DesignDayTemperature.low, SupplyTemperature.high,
                                           units::kTemperature};
inline constexpr ValueRange CoilSetpoint = AirTemperature;
// An outdoor temperature the equipment acts at (an economizer's cut-offs, the
// ends of an outdoor reset, a heating unit's trip): one a design day can bring.
// The templates' economizer has a low cut-off of -100 °F, below every
// design day of the city database: it never locks out.
inline constexpr ValueRange OutdoorTemperature = QMV42WOL::WeatherLimits::DesignDayTemperature;
// A precool coil's bypass factor: the share of the air that passes it
// untreated, short of all of it (the apparatus dew point divides by the rest).
inline constexpr ValueRange PrecoolCoilBypass{0, 0.99, units::kNoUnit};
// The VVT bypass takes at most the supply fan's airflow; the changeover
// between cooling and heating is counted in minutes and takes at most a day.
inline constexpr ValueRange BypassAirflow{0, 100, units::kPercent};
inline constexpr ValueRange ChangeoverMinutes{0, 1440, units::kNoUnit, "minutes"};
// The CO2 levels of demand control, whole ppm: outdoor air, and the rises
// above it at which the control admits its minimum and its full airflow.
// No air a person breathes holds more than 10,000 ppm: an outdoor level of
// -1 ppm or a rise of 40,000 ppm is damage, not climate.
inline constexpr ValueRange CO2Level{0, 10000, units::kNoUnit, "ppm"};
// The ventilation sizing method, a position in the form's list of two.
inline constexpr ValueRange VentilationSizingMethod{0, 1, units::kNoUnit};
// The water temperature differences the coils' water flows are figured
// from (a flow is the coil's load over its difference): the chilled water's
// rise, the hot water's drop. A coil's water changes by degrees (a
// template's: 12 °F and 20 °F), no more than liquid water spans between
// freezing and boiling; a difference of a small fraction of a degree gives a
// flow no number holds. A difference of 0 figures no water flow, and is kept.
inline constexpr ValueRange WaterTemperatureDifference{1, 180, units::kTemperatureDifference};
// The least outdoor airflow proportional and demand control admit, a
// fraction of the design ventilation airflow.
inline constexpr ValueRange MinimumVentilation{0, 1, units::kNoUnit};
// The power a ventilation reclaim device draws while it runs (kW): no more
// than the largest fan motor the form takes.
inline constexpr ValueRange ReclaimPower{0, 500, units::kKilowatts};

// Whether the zones of a system of `type` can have `terminal`.
// A fan-powered box draws its primary air from the cold deck and its fan
// moves the airflow the sizing gives it. The constant-volume systems (single
// zone, terminal reheat, multizone, dual duct CAV) give a box fan no airflow
// (a series box's only in a design whose outdoor air exceeds its supply
// air), and their multi-deck kinds would leave every deck but the cold one
// serving nothing; the dual-duct VAV systems mix their two decks in their
// boxes and size no box fan either. A VVT supply terminal takes its air by
// the VVT system's own rules: the central air handlers that deliver each
// zone's air by its terminal's kind (the constant-volume types, induction,
// VAV and dual-duct VAV) give it none, and its zone would go without air.
bool TerminalSuits(System_Types type, SupplyTerminal_Types terminal);

// Zone `n` as the project tree and the air system form name it: by its name
// (its space's), its number only where it has none ("zone \"South\"").
std::string ZoneText(const CCZoneData& zone, int16_t n);

}  // namespace AirSystemLimits

// Raises ElementStore::DamagedRecordError through `check` at a code of the
// header no system has (equipment class, system type) or a count outside its
// limits. Read before the zones are sized by the count.
void RequireWithinLimits(const CCAirSystem& header, const ElementStore::RecordCheck& check);

// Raises ElementStore::DamagedRecordError through `check` at the first input
// of `system` outside its limits. Inputs of parts the system does not use
// (cooling or heating off, a fan not used, no reheat) are not held to them;
// those of the sizing results only where its mask selects them.
// A field the air system form does not show is refused saying that opening
// the system in the form and saving it mends it (ReplaceHiddenFieldsRefused).
void RequireWithinLimits(CAirSystem& system, const ElementStore::RecordCheck& check);

// A value of a field the air system form does not show, refused, and the
// value that replaced it.
struct ReplacedValue {
  ElementStore::Refusal refusal;
  double replacement;
};
// Gives each field of `system` the form does not show, where its limits
// refuse its value, the value of the same field of `defaults`, a new system
// of its type (zone 1's for each zone), and answers what it replaced, each
// refusal as `check` writes it. The form, opening a system, replaces them so:
// the engineer cannot correct a field not shown, and its save stores them.
std::vector<ReplacedValue> ReplaceHiddenFieldsRefused(CAirSystem& system, CAirSystem& defaults,
                                                      const ElementStore::RecordCheck& check);

// Raises ElementStore::DamagedRecordError through `check` at the first zone
// whose terminal the system's type does not have. The store checks this on
// reading and before saving, so that no such system is kept.
void RequireTerminalsOfItsType(CAirSystem& system, const ElementStore::RecordCheck& check);

// The same for every rule between the system's fields: a terminal its type
// lacks, a cooling supply not below a zone's set point.
void RequireRulesBetweenFields(CAirSystem& system, const ElementStore::RecordCheck& check);

}  // namespace VTMSystemObj10

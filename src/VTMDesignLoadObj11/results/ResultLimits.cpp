#include "VTMDesignLoadObj11/results/ResultLimits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Assembly/AssemblyLimits.h"
#include "QMV42WOL/WeatherLimits.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "VTMDesignLoadObj11/results/PackedOffset.h"
#include "VTMDesignLoadObj11/results/ResultBounds.h"
#include "VTMDesignLoadObj11/results/StoredSizing.h"
#include "VTMDesignLoadObj11/results/SystemLoadTotals.h"
#include "VTMDesignLoadObj11/run/RunContext.h"
#include "VTMDoorObj10/DoorLimits.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "VTMSystemObj10/AirSystemLimits.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMWindowObj10/WindowLimits.h"
#include "airside/AirSide.h"
#include "psychro/MoistAir.h"
#include "psychro/PsychroCalc.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace VTMDesignLoadObj11 {
namespace {

namespace L = QMV42WOL::WeatherLimits;
using ElementStore::ValueRange;

// Keeps the first value of `record` outside its limits. Singles were stored
// from values held in single precision, so they are compared as the stores
// compare them; a name is built only for the one kept.
template <class Record>
class FirstOutside {
 public:
  explicit FirstOutside(const Record& record) : record_(record) {}

  template <class Number, class FieldName>
  void Require(const Number& value, ValueRange limits, FieldName&& fieldName) {
    if (found || Holds(value, limits)) return;
    found = DamagedValue{PackedOffset(record_, value), static_cast<double>(value), fieldName(), limits};
  }

  std::optional<DamagedValue> found;

 private:
  static bool Holds(float value, ValueRange limits) { return ElementStore::RecordCheck::HoldsSingle(value, limits); }
  static bool Holds(int16_t value, ValueRange limits) { return value >= limits.low && value <= limits.high; }
  static bool Holds(double value, ValueRange limits) { return value >= limits.low && value <= limits.high; }

  const Record& record_;
};

auto Named(const char* name) {
  return [name] { return std::string(name); };
}

// A design-day hour's wet-bulb, of its dry-bulb and humidity ratio, is no
// warmer than its dry-bulb. Dry air at the coldest dry-bulb a design day
// holds has a wet-bulb some hundredths of a degree below it, at any site.
constexpr ValueRange DesignDayWetBulb{L::DesignDayTemperature.low - 1, L::DesignDayTemperature.high,
                                      L::DesignDayTemperature.unit};

// Each hour of each design day, in file order (the month varying fastest).
void RequireEachHour(FirstOutside<WeatherSummaryRec>& check, const MonthHourSingles& values, ValueRange limits,
                     std::string_view what) {
  for (int hour = MonthHourSingles::Lower2; hour <= MonthHourSingles::Upper2; ++hour)
    for (int month = MonthHourSingles::Lower1; month <= MonthHourSingles::Upper1; ++month)
      check.Require(values.at(month, hour), limits, [&] {
        return "the " + std::string(QMV42WOL::kDesignMonthNames[month - 1]) + " " + std::to_string(hour) + ":00 " +
               std::string(what) + " of its design weather";
      });
}

// The air's heat factors a run uses are those of the site's pressure, which
// the weather takes from the site's elevation: they lie between those of
// the highest and the lowest elevation the weather holds.
AirFactors AirFactorsAtElevation(double elevation) {
  float pressure = 0;
  int32_t errors = 0;
  bool ok = false;
  psychro::PsychroCalc().PressureFromAltitude(static_cast<float>(elevation), pressure, errors, ok);
  return AirFactorsAt(pressure);
}
struct AirFactorLimits {
  ValueRange sensible, latent;
};
const AirFactorLimits& AirFactorsOfTheWeather() {
  static const AirFactorLimits limits = [] {
    const AirFactors thinnest = AirFactorsAtElevation(L::Elevation.high);
    const AirFactors densest = AirFactorsAtElevation(L::Elevation.low);
    return AirFactorLimits{{thinnest.RhoCpK, densest.RhoCpK, units::kNoUnit},
                           {thinnest.RhoHfgK, densest.RhoHfgK, units::kNoUnit}};
  }();
  return limits;
}

// A peak's month as a run stores it: a design day's, 0 for the heating
// design, or -1 where there is no peak; on a design day, its hour.
constexpr ValueRange PeakMonth{-1, MonthHourSingles::Upper1, units::kNoUnit};
constexpr ValueRange DesignDayHour{MonthHourSingles::Lower2, MonthHourSingles::Upper2, units::kNoUnit};
// A month of the year, as the run's first and last design months are.
constexpr ValueRange kDesignMonth{MonthHourSingles::Lower1, MonthHourSingles::Upper1, units::kNoUnit};

// No air flows backwards through a duct, a coil or a fan, and no air holds
// less than no water: a run stores neither, whatever it calculates.
constexpr ValueRange Airflow{0, std::numeric_limits<double>::infinity(), units::kAirflow};
constexpr ValueRange HumidityRatio{0, std::numeric_limits<double>::infinity(), units::kNoUnit};
// Nor does an envelope have less than no area, nor more than a calculation
// can add up: each space's rows at their largest (a wall row's gross area,
// two windows and a door each as many times as its quantity, a roof's with
// its skylights, the floor, the partitions), every space of every zone as
// many times as its multiplier. The limits of a results file's heat follow
// from its spaces' areas, so the areas are held to what no input can exceed.
constexpr double kLargestWindow = VTMWindowObj10::Limits::Height.high * VTMWindowObj10::Limits::Width.high;
constexpr double kLargestWallRow = VTMSpaceObj10::SpaceLimits::GrossArea.high +
                                   VTMSpaceObj10::SpaceLimits::Quantity.high *
                                       (2 * kLargestWindow + VTMDoorObj10::Limits::Area.high);
constexpr double kLargestSpaceEnvelope =
    VTMSpaceObj10::CSpace::NumWalls() * kLargestWallRow + VTMSpaceObj10::CSpace::NumRoofs() * kLargestWallRow +
    (1 + VTMSpaceObj10::CSpace::NumPartitions()) * VTMSpaceObj10::SpaceLimits::SurfaceArea.high;
constexpr ValueRange Area{0,
                          kLargestSpaceEnvelope * VTMSystemObj10::AirSystemLimits::SpacesInZone.high *
                              VTMSystemObj10::AirSystemLimits::SpaceMultiplier.high *
                              VTMSystemObj10::AirSystemLimits::ZoneCount.high,
                          units::kArea};

template <class Record>
void RequirePeakTime(FirstOutside<Record>& check, const int16_t& month, const int16_t& hour, const char* peak) {
  check.Require(month, PeakMonth, [&] { return "the month of " + std::string(peak); });
  if (month >= MonthHourSingles::Lower1)
    check.Require(hour, DesignDayHour, [&] { return "the hour of " + std::string(peak) + " on a design day"; });
}

namespace S = VTMSpaceObj10::SpaceLimits;

// A space holds two outdoor air requirements, each held to the limits of
// its unit; a run adds the two when both are given in one unit.
constexpr ValueRange TwoRequirements(ValueRange each) { return {2 * each.low, 2 * each.high, each.unit, each.suffix}; }

// An outdoor air requirement in percent of the supply air, as the run
// stores it: a fraction.
constexpr ValueRange OfSupply{S::OutdoorAirOfSupply.low / 100, S::OutdoorAirOfSupply.high / 100, units::kNoUnit};

// A space's people: a count, or its floor area over the floor area per person.
constexpr ValueRange Occupants{0, std::max(S::People.high, S::FloorArea.high / S::AreaPerPerson.low), units::kNoUnit};

// The eighteen points of an hour's air states, in file order. Every point's
// humidity ratio sets the chart's height; the table shows the airflows of the
// points it has rows for. (The bypass air's is the difference of two
// airflows, stored some thousandths of a CFM below 0.)
struct StatePoint {
  const PsychroStatePoint& point;
  const char* name;
  bool airflowShown;
};
std::array<StatePoint, 18> StatePoints(const SysPsychroRec& states) {
  constexpr bool kShown = true, kNotShown = false;
  return {{{states.Vent, "outdoor air", kShown},
           {states.VentRec, "heat reclaim's leaving air", kNotShown},
           {states.Precool, "precool coil's leaving air", kNotShown},
           {states.Preheat, "preheat coil's leaving air", kShown},
           {states.Mix, "mixed air", kShown},
           {states.CoolCoil, "cooling coil's leaving air", kShown},
           {states.HeatCoil, "heating coil's leaving air", kShown},
           {states.SupplyFan, "supply fan's air", kShown},
           {states.SupplyFan2, "second supply fan's air", kNotShown},
           {states.Humid, "humidifier's leaving air", kNotShown},
           {states.ColdDuct, "cold duct's air", kNotShown},
           {states.HotDuct, "hot duct's air", kNotShown},
           {states.Zone, "zones' air", kShown},
           {states.DirectExhaust, "directly exhausted air", kNotShown},
           {states.Plenum, "return plenum's air", kShown},
           {states.Bypass, "bypass air", kNotShown},
           {states.ReturnDuct, "return duct's air", kNotShown},
           {states.ReturnFan, "return fan's air", kShown}}};
}

}  // namespace

std::optional<DamagedValue> FirstOutsideLimits(const WeatherSummaryRec& weather) {
  FirstOutside check(weather);
  RequireEachHour(check, weather.DB, L::DesignDayTemperature, "dry-bulb");
  RequireEachHour(check, weather.WB, DesignDayWetBulb, "wet-bulb");
  check.Require(weather.WinterDB, L::WinterDryBulb, Named("the winter design dry-bulb of its design weather"));
  check.Require(weather.WinterWB, L::WinterWetBulb, Named("the winter coincident wet-bulb of its design weather"));
  const AirFactorLimits& air = AirFactorsOfTheWeather();
  check.Require(weather.RhoCpK, air.sensible, Named("the sensible heat factor of its design weather's air"));
  check.Require(weather.RhoHfgK, air.latent, Named("the latent heat factor of its design weather's air"));
  check.Require(weather.Altitude, L::Elevation, Named("the elevation of its design weather"));
  return check.found;
}

std::optional<DamagedValue> FirstOutsideLimits(const SSAirRec& sizing) {
  FirstOutside check(sizing);
  check.Require(sizing.CoolCoilCFM, Airflow, Named("the central cooling coil's airflow"));
  RequirePeakTime(check, sizing.CoolCoilMonth, sizing.CoolCoilHour, "the central cooling coil's peak");
  check.Require(sizing.HeatCoilCFM, Airflow, Named("the central heating coil's airflow"));
  RequirePeakTime(check, sizing.HeatCoilMonth, sizing.HeatCoilHour, "the central heating coil's peak");
  check.Require(sizing.PreheatCFM, Airflow, Named("the preheat coil's airflow"));
  check.Require(sizing.PreheatMaxCFM, Airflow, Named("the preheat coil's largest airflow"));
  RequirePeakTime(check, sizing.PreheatMonth, sizing.PreheatHour, "the preheat coil's peak");
  RequirePeakTime(check, sizing.PrecoolMonth, sizing.PrecoolHour, "the precool coil's peak");
  RequirePeakTime(check, sizing.HumidMonth, sizing.HumidHour, "the humidifier's peak");
  RequirePeakTime(check, sizing.SupplyFanMonth, sizing.SupplyFanHour, "the supply fan's design");
  RequirePeakTime(check, sizing.SupplyFan2Month, sizing.SupplyFan2Hour, "the second supply fan's design");
  RequirePeakTime(check, sizing.ReturnFanMonth, sizing.ReturnFanHour, "the return fan's design");
  check.Require(sizing.SupplyFanStdCFM, Airflow, Named("the supply fan's standard airflow"));
  check.Require(sizing.ReturnFanCFM, Airflow, Named("the return fan's airflow"));
  check.Require(sizing.ReturnFanStdCFM, Airflow, Named("the return fan's standard airflow"));
  check.Require(sizing.DesignVentCFM, Airflow, Named("the design outdoor airflow"));
  return check.found;
}

std::optional<DamagedValue> FirstOutsideLimits(const SysPsychroRec& states) {
  FirstOutside check(states);
  for (const auto& [point, name, airflowShown] : StatePoints(states)) {
    check.Require(point.SH, HumidityRatio, [&] { return "the humidity ratio of an hour's " + std::string(name); });
    if (airflowShown)
      check.Require(point.CFM, Airflow, [&] { return "the airflow of an hour's " + std::string(name); });
  }
  return check.found;
}

std::optional<DamagedValue> FirstOutsideLimits(const LoadDetailsRec& areas) {
  FirstOutside check(areas);
  const auto area = [&](const float& value, const char* name) {
    check.Require(value, Area, [&] { return std::string(name) + " of an envelope"; });
  };
  area(areas.WallArea, "the wall area");
  area(areas.RoofArea, "the roof area");
  area(areas.GlassArea, "the window area");
  area(areas.SkylightArea, "the skylight area");
  area(areas.DoorArea, "the door area");
  area(areas.SlabArea, "the slab floor area");
  area(areas.PartitionArea, "the partition area");
  area(areas.CeilingArea, "the ceiling area");
  return check.found;
}

std::optional<DamagedValue> FirstOutsideLimits(const ComponentLoadsRec& loads) {
  FirstOutside check(loads);
  RequirePeakTime(check, loads.Month, loads.Hour, "a load record");
  return check.found;
}

std::optional<DamagedValue> FirstOutsideLimits(const HourlyAirRec& hour) {
  FirstOutside check(hour);
  check.Require(hour.AirFlow, Airflow, Named("the supply airflow of an hour of the air system"));
  return check.found;
}

std::optional<DamagedValue> FirstOutsideLimits(const HourlyZoneRec& hour) {
  FirstOutside check(hour);
  check.Require(hour.SupplyCFM, Airflow, Named("the supply airflow of an hour of a zone"));
  return check.found;
}

std::optional<DamagedValue> FirstOutsideLimits(const ZoneSummaryRec& terminal) {
  FirstOutside check(terminal);
  RequirePeakTime(check, terminal.CoolingCoilMonth, terminal.CoolingCoilHour, "a zone's cooling coil peak");
  RequirePeakTime(check, terminal.CoolingMonth, terminal.CoolingHour, "a zone's cooling peak");
  RequirePeakTime(check, terminal.HeatingCoilMonth, terminal.HeatingCoilHour, "a zone's heating coil peak");
  return check.found;
}

std::optional<DamagedValue> FirstOutsideLimits(const SpaceSummaryRec& space) {
  FirstOutside check(space);
  check.Require(space.AirFlow, Airflow, Named("a space's design airflow"));
  RequirePeakTime(check, space.DesignMonth, space.DesignHour, "a space's cooling peak");
  // The copy of the space the run calculated, as the space store held it.
  check.Require(space.FloorArea, S::FloorArea, Named("a space's floor area"));
  check.Require(space.MaxOccupancy, Occupants, Named("a space's people"));
  check.Require(space.VentCFMPerson, TwoRequirements(S::OutdoorAirPerPerson),
                Named("a space's outdoor air per person"));
  check.Require(space.VentCFMSqft, TwoRequirements(S::OutdoorAirPerArea), Named("a space's outdoor air per ft²"));
  check.Require(space.VentCFM, TwoRequirements(S::OutdoorAirflow), Named("a space's outdoor airflow"));
  check.Require(space.VentPct, TwoRequirements(OfSupply), Named("a space's outdoor air share of its supply"));
  check.Require(space.Multiplier, VTMSystemObj10::AirSystemLimits::SpaceMultiplier, Named("a space's multiplier"));
  return check.found;
}

// ---- Bounds that follow from the project -----------------------------------

namespace {

// Air and coils at the temperatures a run keeps: those the moist-air
// relations it finds every state of its air with hold in. (The design days
// and the equipment's limits lie well within them; zones without their
// supply, and air warmed by a fan of the largest power on the least air, do
// not.)
constexpr ValueRange kAirTemperature{psychro::kMinTemperature, psychro::kMaxTemperature, units::kTemperature};

// Airflows no table shows may be stored a little below 0, as the difference
// of two airflows; they are held to the size of the others either way.
ValueRange Unsigned(ValueRange airflow) { return {-airflow.high, airflow.high, airflow.unit}; }

// Shares of an hour, and relative humidities in percent of saturation.
constexpr ValueRange kShareOfHour{0, 1, units::kNoUnit};
constexpr ValueRange kRelativeHumidity{0, 100, units::kPercent};
// No air holds more carbon dioxide than none but it, in ppm.
constexpr ValueRange kCO2Level{0, 1e6, units::kNoUnit, "ppm"};
// Envelopes as the space store holds them: no wall, roof, window or door of
// a space larger than the largest surface it takes, none with a U-value
// above the largest an assembly, a window or a door holds, and no glass
// shading more than the most a window's coefficient gives; a roof tilted
// from flat to upright; a row with nothing in it holds 0.
constexpr ValueRange kEnvelopeArea{0, VTMSpaceObj10::SpaceLimits::GrossArea.high, units::kArea};
constexpr ValueRange kUValue{0, std::max(Assembly::Limits::OverallUValue.high, VTMWindowObj10::Limits::UValue.high),
                             units::kUValue};
constexpr ValueRange kShadeCoefficient{0, VTMWindowObj10::Limits::ShadeCoefficient.high, units::kNoUnit};
// A zone's operating mode of an hour: cooling, dead band or heating, and 0
// in the months outside the run's design months, which it does not simulate.
constexpr ValueRange kOperatingMode{0, static_cast<double>(ZoneOpMode::Heating), units::kNoUnit};
// The azimuth a roof row's exposure faces (fnExposureAngle): -180 to 180
// for the compass points, 202.5 for a code 0 no exposure has.
constexpr ValueRange kExposureAzimuth{-180, 202.5, units::kNoUnit, "degrees"};
// A field no calculation fills.
constexpr ValueRange kReserved{0, 0, units::kNoUnit};
// A coil's bypass factor is the share of its air it leaves untreated.
constexpr ValueRange kBypassFactor{0, 1, units::kNoUnit};
// A coil's water flow carries its load, which the sizing takes as no less
// than none, across the water's temperature change, which the air system
// holds to no least value: any flow of 0 or more, and -1 for a coil that
// takes no chilled or hot water.
constexpr ValueRange kWaterFlow{-1, std::numeric_limits<double>::infinity(), units::kNoUnit, "GPM"};
// A fan's total static pressure as the air system gives it where the fan's
// power is given so; -1 where it is not.
constexpr ValueRange kFanStatic{-1, VTMSystemObj10::AirSystemLimits::FanPerformance(1).high, units::kStaticPressure};
// A share of air of another air: of no air, none.
constexpr ValueRange kAirShare{0, std::numeric_limits<double>::infinity(), units::kNoUnit};

constexpr double kWattsPerKW = 1000, kWattsPerBHP = 745.7;
ValueRange Kilowatts(const ResultBounds& bounds) { return {0, bounds.watts.high / kWattsPerKW, units::kNoUnit, "kW"}; }
ValueRange BrakeHorsepower(const ResultBounds& bounds) {
  return {0, bounds.watts.high / kWattsPerBHP, units::kNoUnit, "BHP"};
}

// The one brake horsepower a fan's motor power `kw` gives, as the sizing stores it.
ValueRange ShaftPowerOf(float kw) {
  const double bhp = StoredBrakeHorsepower(kw);
  return {bhp, bhp, units::kNoUnit, "BHP"};
}

// Hold each named field of one kind to `limits`: `what` names the record the
// field is part of ("of a load record").
template <class Record>
struct FieldsOfAKind {
  FirstOutside<Record>& check;
  ValueRange limits;
  std::string_view what;
  template <class Number>
  void operator()(const Number& value, const char* field) const {
    check.Require(value, limits, [&] { return std::string(field) + " " + std::string(what); });
  }
};

template <class Record>
void RequireAir(FirstOutside<Record>& check, const ResultBounds& bounds, const float& dryBulb, const float& humidity,
                std::string_view air) {
  check.Require(dryBulb, bounds.temperature, [&] { return "the dry-bulb of " + std::string(air); });
  check.Require(humidity, bounds.HumidityAt(dryBulb), [&] { return "the humidity ratio of " + std::string(air); });
}

// The most latent heat each part of a load record holds, Btu/h either way,
// as the load step and the design day work it out from the record's own
// inputs: the people's, of its occupants at the most latent heat a person
// gives; the infiltration's, of its latent factor across the most water
// the weather's air holds (outdoor air wetting the room, or drying it); the
// miscellaneous gains', of every copy of every space at their largest; the
// safety allowance, its largest share of those. Each is a sum of singles
// over the file's spaces; diversity takes a zone's share of the people and
// of their heat back from the system's together, so near none the two
// stray apart by the rounding of all the file's people.
struct LatentLimits {
  double people, infiltration, miscellaneous, safety;
  double Total() const { return people + infiltration + miscellaneous + safety; }
};
LatentLimits LatentLimitsOf(const ComponentLoadsRec& r, const ResultBounds& bounds) {
  namespace Sys = VTMSystemObj10::AirSystemLimits;
  const double rounding = 1 + bounds.sumRounding;
  const double occupants = std::fabs(r.TotPeople) + 4 * bounds.sumRounding * bounds.people.high;
  LatentLimits limits{};
  limits.people = S::GainPerPerson.high * occupants * rounding;
  limits.infiltration = std::fabs(r.LatUA) * L::HumidityRatio.high * rounding;
  limits.miscellaneous = bounds.spaceCopies * std::max(-S::MiscellaneousGain.low, S::MiscellaneousGain.high) * rounding;
  limits.safety = Sys::SafetyFraction.high * (limits.people + limits.infiltration + limits.miscellaneous) * rounding;
  return limits;
}

}  // namespace

std::optional<DamagedValue> FirstBeyond(const ComponentLoadsRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  const FieldsOfAKind<ComponentLoadsRec> heat{check, bounds.heat, "of a load record"};
  heat(r.SolarSens, "the solar load");
  heat(r.WallSens, "the wall load");
  heat(r.RoofSens, "the roof load");
  heat(r.GlassSens, "the window transmission load");
  heat(r.SkySens, "the skylight transmission load");
  heat(r.DoorSens, "the door load");
  heat(r.FloorSens, "the floor load");
  heat(r.PartSens, "the partition load");
  heat(r.CeilSens, "the ceiling load");
  heat(r.OverLiteSens, "the overhead lighting load");
  heat(r.TaskLiteSens, "the task lighting load");
  heat(r.ElecSens, "the electrical equipment load");
  heat(r.PeopleSens, "the people's sensible load");
  heat(r.InfilSens, "the infiltration's sensible load");
  heat(r.MiscSens, "the miscellaneous sensible load");
  heat(r.SafeSens, "the sensible safety allowance");
  heat(r.TotSens, "the total sensible load");
  const LatentLimits latent = LatentLimitsOf(r, bounds);
  const auto latentLoad = [&](const float& value, double limit, const char* field) {
    FieldsOfAKind<ComponentLoadsRec>{check, {-limit, limit, units::kHeatRate}, "of a load record"}(value, field);
  };
  latentLoad(r.PeopleLat, latent.people, "the people's latent load");
  latentLoad(r.InfilLat, latent.infiltration, "the infiltration's latent load");
  latentLoad(r.MiscLat, latent.miscellaneous, "the miscellaneous latent load");
  latentLoad(r.SafeLat, latent.safety, "the latent safety allowance");
  latentLoad(r.TotLat, latent.Total(), "the total latent load");
  const FieldsOfAKind<ComponentLoadsRec> airflow{check, bounds.airflow, "of a load record"};
  airflow(r.InfilCFM, "the infiltration airflow");
  airflow(r.CO2Generation, "the occupants' carbon dioxide");
  FieldsOfAKind<ComponentLoadsRec>{check, bounds.people, "of a load record"}(r.TotPeople, "the occupants");
  const FieldsOfAKind<ComponentLoadsRec> watts{check, bounds.watts, "of a load record"};
  watts(r.OverLiteWatts, "the overhead lighting's power");
  watts(r.TaskLiteWatts, "the task lighting's power");
  watts(r.ElecWatts, "the electrical equipment's power");
  // The infiltration's airflow times the latent heat factor of the run's air.
  const ValueRange latentUA{0, bounds.airflow.high * AirFactorsOfTheWeather().latent.high, units::kNoUnit};
  FieldsOfAKind<ComponentLoadsRec>{check, latentUA, "of a load record"}(r.LatUA, "the infiltration's latent factor");
  return check.found;
}

namespace {

// ---- Totals held to their parts ---------------------------------------------

// A stored value with what it is called in a refusal.
struct NamedValue {
  const float& value;
  const char* name;
};

// How far a stored sum of parts of `magnitude` (their values' sum, each
// taken positive) may stand from the same sum worked again: none where the
// two add up in the same order, as the calculation and the reader share the
// rule; a few units in the last place of the parts' magnitude where an
// earlier run added them up otherwise.
double SumAllowance(std::size_t parts, double magnitude) {
  return static_cast<double>(parts) * std::numeric_limits<float>::epsilon() * magnitude;
}

// The sum of every part but `left`, worked exactly enough to give what a
// part damaged far beyond the others would leave of them.
double OthersSum(std::span<const NamedValue> parts, const NamedValue& left) {
  double sum = 0;
  for (const NamedValue& part : parts)
    if (&part != &left) sum += part.value;
  return sum;
}

// "the outdoor air's latent load 3000, the zones' latent load 2000": each part
// but `left` that holds heat.
std::string NamedValuesText(std::span<const NamedValue> parts, const float* left) {
  std::string text;
  for (const NamedValue& part : parts) {
    if (&part.value == left || part.value == 0) continue;
    text += (text.empty() ? "" : ", ") + std::string(part.name) + " " + vb::PrintNumber(part.value, 'g', 7);
  }
  return text.empty() ? "none" : text;
}

// Keeps a stored total that is not the sum of its stored parts, as `sum`
// gives it from them. One value damaged breaks the sum, and any of them
// could be it: the one named is a part or the total stored as the negative
// of what the others give it (a sign lost), else the one whose value the
// others take furthest towards none, as a value damaged beyond what a
// calculation stores is. The refusal names the total, its parts and what
// the others give the one named.
template <class Record>
void RequireSum(FirstOutside<Record>& check, const Record& record, NamedValue total, float sum,
                std::initializer_list<NamedValue> partList, std::string_view what) {
  if (check.found) return;
  const std::span<const NamedValue> parts(partList.begin(), partList.size());
  double magnitude = 0;
  for (const NamedValue& part : parts) magnitude += std::fabs(part.value);
  const double allowance = SumAllowance(parts.size(), magnitude);
  if (std::fabs(double{total.value} - sum) <= allowance) return;
  struct Candidate {
    const float* value;
    double given, allowance;  // what the other values give it, and how far from that a calculation stores it
    std::string field;
  };
  // What the others give a part, within the allowance of their magnitude:
  // the part may be damaged far beyond them.
  const auto allowanceBeside = [&](const float& part) {
    return SumAllowance(parts.size(), magnitude - std::fabs(part) + std::fabs(total.value));
  };
  std::vector<Candidate> candidates;
  candidates.push_back({&total.value, sum, allowance,
                        std::string(total.name) + " " + std::string(what) + ", the sum of its parts (" +
                            NamedValuesText(parts, nullptr) + ")"});
  for (const NamedValue& part : parts)
    candidates.push_back({&part.value, double{total.value} - OthersSum(parts, part), allowanceBeside(part.value),
                          std::string(part.name) + " " + std::string(what) + ", a part of " + std::string(total.name) +
                              " " + vb::PrintNumber(total.value, 'g', 7) +
                              " (the other parts: " + NamedValuesText(parts, &part.value) + ")"});
  const auto signLost = [](const Candidate& s) {
    return *s.value != 0 && std::fabs(*s.value + s.given) <= s.allowance;
  };
  const auto towardsNone = [](const Candidate& s) { return std::fabs(*s.value) - std::fabs(s.given); };
  auto named = std::ranges::find_if(candidates, signLost);
  if (named == candidates.end()) named = std::ranges::max_element(candidates, {}, towardsNone);
  check.found =
      DamagedValue{PackedOffset(record, *named->value), static_cast<double>(*named->value), std::move(named->field),
                   ValueRange{named->given - named->allowance, named->given + named->allowance, units::kHeatRate}};
}

// The totals of a record of the air system's loads, each the sum of its
// parts, as the calculation adds them up (SystemLoadTotals.h). The reheat
// is in the heating coil's load: its own row holds none.
void RequireSystemLoadTotals(FirstOutside<SystemLoadsRec>& check, const SystemLoadsRec& r) {
  constexpr std::string_view kWhat = "of the air system's loads";
  check.Require(r.ReheatSens, {0, 0, units::kHeatRate}, Named("the reheat load of the air system's loads"));
  const SystemLoadTotals totals = TotalsOf(r);
  RequireSum(check, r, {r.TotSystemSens, "the total sensible load"}, totals.TotSystemSens,
             {{r.ZoneSensCond, "the zones' sensible load"},
              {r.PlenumWallSens, "the plenum's wall load"},
              {r.PlenumRoofSens, "the plenum's roof load"},
              {r.PlenumLiteSens, "the plenum's lighting load"},
              {r.ReturnFanSens, "the return fan's heat"},
              {r.VentSens, "the outdoor air's sensible load"},
              {r.SupplyFanSens, "the supply fan's heat"},
              {r.SupplyFan2Sens, "the second supply fan's heat"},
              {r.SpaceFanSens, "the zone fans' heat"},
              {r.DuctHeatSens, "the duct heat gain"}},
             kWhat);
  RequireSum(check, r, {r.TotSystemLat, "the total latent load"}, totals.TotSystemLat,
             {{r.VentLat, "the outdoor air's latent load"}, {r.ZoneLatCond, "the zones' latent load"}}, kWhat);
  RequireSum(check, r, {r.TotCondSens, "the total sensible conditioning"}, totals.TotCondSens,
             {{r.CoolCoilSens, "the cooling coil's sensible load"},
              {r.HeatCoilSens, "the heating coil's load"},
              {r.PrecoolSens, "the precool coil's sensible load"},
              {r.PreheatSens, "the preheat coil's load"},
              {r.ReheatSens, "the reheat load"},
              {r.TermClgSens, "the terminal cooling's sensible load"},
              {r.TermHtSens, "the terminal heating load"},
              {r.SpaceHtSens, "the zone heating load"}},
             kWhat);
  RequireSum(check, r, {r.TotCondLat, "the total latent conditioning"}, totals.TotCondLat,
             {{r.PrecoolLat, "the precool coil's latent load"},
              {r.CoolCoilLat, "the cooling coil's latent load"},
              {r.HumidLat, "the humidifier's load"},
              {r.TermClgLat, "the terminal cooling's latent load"}},
             kWhat);
}

}  // namespace

std::optional<DamagedValue> FirstBeyond(const SystemLoadsRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  const FieldsOfAKind<SystemLoadsRec> heat{check, bounds.heat, "of the air system's loads"};
  heat(r.ZoneSensCond, "the zones' sensible load");
  heat(r.PlenumWallSens, "the plenum's wall load");
  heat(r.PlenumRoofSens, "the plenum's roof load");
  heat(r.PlenumLiteSens, "the plenum's lighting load");
  heat(r.ReturnFanSens, "the return fan's heat");
  heat(r.VentSens, "the outdoor air's sensible load");
  heat(r.SupplyFanSens, "the supply fan's heat");
  heat(r.SupplyFan2Sens, "the second supply fan's heat");
  heat(r.SpaceFanSens, "the zone fans' heat");
  heat(r.DuctHeatSens, "the duct heat gain");
  heat(r.TotSystemSens, "the total sensible load");
  heat(r.CoolCoilSens, "the cooling coil's sensible load");
  heat(r.HeatCoilSens, "the heating coil's load");
  heat(r.PrecoolSens, "the precool coil's sensible load");
  heat(r.PreheatSens, "the preheat coil's load");
  heat(r.ReheatSens, "the reheat load");
  heat(r.TermClgSens, "the terminal cooling's sensible load");
  heat(r.TermHtSens, "the terminal heating load");
  heat(r.SpaceHtSens, "the zone heating load");
  heat(r.TotCondSens, "the total sensible conditioning");
  heat(r.ZoneLatCond, "the zones' latent load");
  heat(r.VentLat, "the outdoor air's latent load");
  heat(r.TotSystemLat, "the total latent load");
  heat(r.CoolCoilLat, "the cooling coil's latent load");
  heat(r.PrecoolLat, "the precool coil's latent load");
  heat(r.HumidLat, "the humidifier's load");
  heat(r.TermClgLat, "the terminal cooling's latent load");
  heat(r.TotCondLat, "the total latent conditioning");
  const FieldsOfAKind<SystemLoadsRec> airflow{check, bounds.airflow, "of the air system's loads"};
  airflow(r.ReturnCFM, "the return airflow");
  airflow(r.VentCFM, "the outdoor airflow");
  airflow(r.SupplyCFM, "the supply airflow");
  airflow(r.Supply2CFM, "the second supply airflow");
  RequireSystemLoadTotals(check, r);
  return check.found;
}

std::optional<DamagedValue> FirstBeyond(const HourlyAirRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  const FieldsOfAKind<HourlyAirRec> heat{check, bounds.heat, "of an hour of the air system"};
  heat(r.CentCoolTot, "the central cooling load");
  heat(r.CentCoolSens, "the central sensible cooling load");
  heat(r.CentHeat, "the central heating load");
  heat(r.Precool, "the precool load");
  heat(r.Preheat, "the preheat load");
  heat(r.TermCool, "the terminal cooling load");
  heat(r.TermHeat, "the terminal heating load");
  heat(r.ZoneHeat, "the zone heating load");
  FieldsOfAKind<HourlyAirRec>{check, bounds.airflow, "of an hour of the air system"}(r.AirFlow, "the supply airflow");
  return check.found;
}

std::optional<DamagedValue> FirstBeyond(const HourlyZoneRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  RequireAir(check, bounds, r.DB, r.SH, "an hour of a zone's air");
  const FieldsOfAKind<HourlyZoneRec> heat{check, bounds.heat, "of an hour of a zone"};
  heat(r.SensLoad, "the sensible load");
  heat(r.TermCoolTot, "the terminal cooling load");
  heat(r.TermCoolSens, "the terminal sensible cooling load");
  heat(r.TermHeat, "the terminal heating load");
  heat(r.ZoneHeat, "the zone heating load");
  heat(r.ZoneCond, "the zone conditioning");
  const FieldsOfAKind<HourlyZoneRec> airflow{check, bounds.airflow, "of an hour of a zone"};
  airflow(r.SupplyCFM, "the supply airflow");
  airflow(r.VentCFM, "the outdoor airflow");
  RequireAir(check, bounds, r.CoolCoilDBIn, r.CoolCoilSHIn, "an hour of a zone's cooling coil's entering air");
  RequireAir(check, bounds, r.CoolCoilDBOut, r.CoolCoilSHOut, "an hour of a zone's cooling coil's leaving air");
  const FieldsOfAKind<HourlyZoneRec> temperature{check, bounds.temperature, "of an hour of a zone"};
  temperature(r.HeatCoilDBIn, "the heating coil's entering dry-bulb");
  temperature(r.HeatCoilDBOut, "the heating coil's leaving dry-bulb");
  FieldsOfAKind<HourlyZoneRec>{check, kRelativeHumidity, "of an hour of a zone"}(r.RH, "the relative humidity");
  FieldsOfAKind<HourlyZoneRec>{check, kOperatingMode, "of an hour of a zone"}(r.OpMode, "the operating mode");
  const FieldsOfAKind<HourlyZoneRec> co2{check, kCO2Level, "of an hour of a zone"};
  co2(r.CO2Level, "the CO2 level");
  co2(r.CoolCoilCO2Level, "the cooling coil's CO2 level");
  co2(r.HeatCoilCO2Level, "the heating coil's CO2 level");
  return check.found;
}

std::optional<DamagedValue> FirstBeyond(const ZoneTerminalHourRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  const FieldsOfAKind<ZoneTerminalHourRec> airflow{check, bounds.airflow, "of an hour of a zone's terminal"};
  const FieldsOfAKind<ZoneTerminalHourRec> temperature{check, bounds.temperature, "of an hour of a zone's terminal"};
  // A deck that gives the zone no air holds no temperature of it, but for
  // the hot deck, which holds the air it would carry.
  const auto deck = [&](const float& cfm, const float& dryBulb, const char* airflowName, const char* dryBulbName) {
    airflow(cfm, airflowName);
    if (cfm > 0 || &dryBulb == &r.HotDeckDB) temperature(dryBulb, dryBulbName);
  };
  deck(r.ColdDeckCFM, r.ColdDeckDB, "the cold deck's airflow", "the cold deck's dry-bulb");
  deck(r.HotDeckCFM, r.HotDeckDB, "the hot deck's airflow", "the hot deck's dry-bulb");
  deck(r.NeutralCFM, r.NeutralDB, "the neutral deck's airflow", "the neutral deck's dry-bulb");
  deck(r.PlenumCFM, r.PlenumDB, "the plenum airflow", "the plenum air's dry-bulb");
  airflow(r.BoxFanCFM, "the box fan's airflow");
  const FieldsOfAKind<ZoneTerminalHourRec> share{check, kShareOfHour, "of an hour of a zone's terminal"};
  share(r.BoxFanRun, "the box fan's share of the hour");
  share(r.CoolShare, "the cooling share of the hour");
  share(r.HeatShare, "the heating share of the hour");
  share(r.VentShare, "the ventilating share of the hour");
  const FieldsOfAKind<ZoneTerminalHourRec> power{check, Kilowatts(bounds), "of an hour of a zone's terminal"};
  power(r.BoxFanKW, "the box fan's power");
  power(r.HeaterFanKW, "the room heater fan's power");
  return check.found;
}

std::optional<DamagedValue> FirstBeyond(const ZoneWaterHourRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  FieldsOfAKind<ZoneWaterHourRec>{check, bounds.heat, "of an hour of a zone"}(r.Condensate,
                                                                              "the heat of what condensed");
  return check.found;
}

std::optional<DamagedValue> FirstBeyond(const SpaceSummaryRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  const FieldsOfAKind<SpaceSummaryRec> heat{check, bounds.heatMBH, "of a space in MBH"};
  heat(r.ClgSensible, "the design cooling sensible load");
  heat(r.HeatingLoad, "the design heating load");
  const FieldsOfAKind<SpaceSummaryRec> airflow{check, bounds.airflow, "of a space"};
  airflow(r.AirFlow, "the design airflow");
  airflow(r.MinAirflow, "the minimum airflow");
  airflow(r.VentAirflow, "the corrected outdoor airflow");
  FieldsOfAKind<SpaceSummaryRec>{check, kAirShare, "of a space"}(r.ZFraction, "the outdoor air fraction");
  return check.found;
}

std::optional<DamagedValue> FirstBeyond(const WallResultRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  const FieldsOfAKind<WallResultRec> heat{check, bounds.heat, "of a space's wall exposure"};
  heat(r.WallClgTrans, "the wall's cooling load");
  heat(r.WallHtgTrans, "the wall's heating load");
  heat(r.Window1ClgTrans, "the first window's cooling transmission");
  heat(r.Window1Solar, "the first window's solar load");
  heat(r.Window1HtgTrans, "the first window's heating load");
  heat(r.Window2ClgTrans, "the second window's cooling transmission");
  heat(r.Window2Solar, "the second window's solar load");
  heat(r.Window2HtgTrans, "the second window's heating load");
  heat(r.DoorClgTrans, "the door's cooling load");
  heat(r.DoorHtgTrans, "the door's heating load");
  heat(r.DoorGlassClgTrans, "the door glass's cooling transmission");
  heat(r.DoorGlassSolar, "the door glass's solar load");
  heat(r.DoorGlassHtgTrans, "the door glass's heating load");
  // The row's exposure as the space store holds it; 0 for a row not in use.
  FieldsOfAKind<WallResultRec>{check, S::WallExposure, "of a space's wall row"}(r.Exposure, "the exposure");
  const FieldsOfAKind<WallResultRec> area{check, kEnvelopeArea, "of a space's wall exposure"};
  area(r.WallArea, "the wall's area");
  area(r.Window1Area, "the first window's area");
  area(r.Window2Area, "the second window's area");
  area(r.DoorArea, "the door's area");
  area(r.DoorGlassArea, "the door glass's area");
  const FieldsOfAKind<WallResultRec> uValue{check, kUValue, "of a space's wall exposure"};
  uValue(r.WallUValue, "the wall's U-value");
  uValue(r.Window1UValue, "the first window's U-value");
  uValue(r.Window2UValue, "the second window's U-value");
  uValue(r.DoorUValue, "the door's U-value");
  uValue(r.DoorGlassUValue, "the door glass's U-value");
  const FieldsOfAKind<WallResultRec> shading{check, kShadeCoefficient, "of a space's wall exposure"};
  shading(r.Window1SC, "the first window's shade coefficient");
  shading(r.Window2SC, "the second window's shade coefficient");
  shading(r.DoorGlassSC, "the door glass's shade coefficient");
  return check.found;
}

std::optional<DamagedValue> FirstBeyond(const RoofResultRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  const FieldsOfAKind<RoofResultRec> heat{check, bounds.heat, "of a space's roof exposure"};
  heat(r.RoofClgTrans, "the roof's cooling load");
  heat(r.RoofHtgTrans, "the roof's heating load");
  heat(r.SkyClgTrans, "the skylight's cooling transmission");
  heat(r.SkySolar, "the skylight's solar load");
  heat(r.SkyHtgTrans, "the skylight's heating load");
  FieldsOfAKind<RoofResultRec>{check, S::RoofExposure, "of a space's roof row"}(r.Exposure, "the exposure");
  FieldsOfAKind<RoofResultRec>{check, kExposureAzimuth, "of a space's roof exposure"}(r.ExposureAngle,
                                                                                      "the roof's azimuth");
  const FieldsOfAKind<RoofResultRec> area{check, kEnvelopeArea, "of a space's roof exposure"};
  area(r.RoofArea, "the roof's area");
  area(r.SkyArea, "the skylight's area");
  const FieldsOfAKind<RoofResultRec> uValue{check, kUValue, "of a space's roof exposure"};
  uValue(r.RoofUValue, "the roof's U-value");
  uValue(r.SkyUValue, "the skylight's U-value");
  FieldsOfAKind<RoofResultRec>{check, kShadeCoefficient, "of a space's roof exposure"}(
      r.SkySC, "the skylight's shade coefficient");
  return check.found;
}

std::optional<DamagedValue> FirstBeyond(const ZoneSummaryRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  const FieldsOfAKind<ZoneSummaryRec> heat{check, bounds.heatMBH, "of a zone's terminal in MBH"};
  heat(r.HeatingCoilTot, "the heating coil's load");
  heat(r.CoolingCoilTot, "the cooling coil's total load");
  heat(r.CoolingCoilSens, "the cooling coil's sensible load");
  const FieldsOfAKind<ZoneSummaryRec> temperature{check, bounds.temperature, "of a zone's terminal"};
  temperature(r.HeatingCoilEntDB, "the heating coil's entering dry-bulb");
  temperature(r.HeatingCoilLvgDB, "the heating coil's leaving dry-bulb");
  temperature(r.CoolingCoilEntDB, "the cooling coil's entering dry-bulb");
  temperature(r.CoolingCoilEntWB, "the cooling coil's entering wet-bulb");
  temperature(r.CoolingCoilLvgDB, "the cooling coil's leaving dry-bulb");
  temperature(r.CoolingCoilLvgWB, "the cooling coil's leaving wet-bulb");
  FieldsOfAKind<ZoneSummaryRec>{check, kRelativeHumidity, "of a zone's terminal"}(r.ResultingRoomRH,
                                                                                  "the resulting room humidity");
  FieldsOfAKind<ZoneSummaryRec>{check, Kilowatts(bounds), "of a zone's terminal"}(r.FanMotorKW, "the fan's power");
  const FieldsOfAKind<ZoneSummaryRec> reserved{check, kReserved, "of a zone's terminal"};
  reserved(r.Reserved1, "the first reserved field");
  reserved(r.Reserved2, "the second reserved field");
  FieldsOfAKind<ZoneSummaryRec>{check, BrakeHorsepower(bounds), "of a zone's terminal"}(r.FanMotorBHP,
                                                                                        "the fan's brake horsepower");
  FieldsOfAKind<ZoneSummaryRec>{check, ShaftPowerOf(r.FanMotorKW), "of a zone's terminal for the fan's power"}(
      r.FanMotorBHP, "the fan's brake horsepower");
  const FieldsOfAKind<ZoneSummaryRec> water{check, kWaterFlow, "of a zone's terminal"};
  water(r.HeatingGPM, "the heating coil's water flow");
  water(r.CoolingCoilGPM, "the cooling coil's water flow");
  water(r.SpaceHtgGPM, "the zone heating unit's water flow");
  return check.found;
}

namespace {

// The figures of the sizing summary per unit of another, each held by
// what its two parts can be.
//   - The cooling coil's floor per ton: the system's floor area over its
//     load, which has as much floor as the file's spaces and their copies,
//     within single precision; none without a load.
//   - The design outdoor air per person: its airflow over the people, of
//     whom a system with outdoor air per person has a tenth or more.
//   - The humidifier's gain, the water it adds to each pound of its air:
//     its latent load over its air's latent heat factor, and no gain
//     without air.
constexpr double kTonInMBH = 12, kFewestPeople = 0.1, kSinglesRounding = 1.01;
ValueRange FloorPerTon(float coolingMBH, const ResultBounds& bounds) {
  return {0, coolingMBH > 0 ? kSinglesRounding * kTonInMBH * bounds.floorArea.high / coolingMBH : 0, units::kNoUnit,
          "ft²/ton"};
}
ValueRange HumidifierGain(float cfm, const ResultBounds& bounds) {
  const double latent = AirFactorsOfTheWeather().latent.low;
  return {0, cfm > 0 ? bounds.heat.high / (latent * cfm) : 0, units::kNoUnit};
}

// The water a humidifier adds, lb/h: its latent load over the heat
// factors' ratio (the pound of dry air per CFM and hour is the sensible
// factor over its specific heat, 0.24 Btu/lb·°F), and the air it treats at
// the standard density, at the pressure of the lowest site.
constexpr double kAirSpecificHeat = 0.24, kStandardDensity = 0.075, kMinutesPerHour = 60;
ValueRange HumidifierWater(const ResultBounds& bounds) {
  const AirFactorLimits& air = AirFactorsOfTheWeather();
  return {0, bounds.heat.high * air.sensible.high / (kAirSpecificHeat * air.latent.low), units::kNoUnit, "lb/h"};
}
ValueRange HumidifierAirMass(const ResultBounds& bounds) {
  const double densest = psychro::PressureFromAltitude(L::Elevation.low) / psychro::kStandardPressure;
  return {0, bounds.airflow.high * kStandardDensity * kMinutesPerHour * densest, units::kNoUnit, "lb/h"};
}

// The equipment the sizing summary sizes beyond its loads, airflows and
// temperatures: the coils' water flows, the fans' static pressure, the
// humidifier, the ventilation's fractions and the figures per unit.
void RequireSizedEquipment(FirstOutside<SSAirRec>& check, const SSAirRec& r, const ResultBounds& bounds) {
  const FieldsOfAKind<SSAirRec> water{check, kWaterFlow, "of the sizing summary"};
  water(r.CoolCoilGPM, "the central cooling coil's water flow");
  water(r.HeatCoilGPM, "the central heating coil's water flow");
  water(r.PrecoolGPM, "the precool coil's water flow");
  water(r.PreheatGPM, "the preheat coil's water flow");
  const FieldsOfAKind<SSAirRec> staticPressure{check, kFanStatic, "of the sizing summary"};
  staticPressure(r.SupplyFanStatic, "the supply fan's static pressure");
  staticPressure(r.SupplyFan2Static, "the second supply fan's static pressure");
  staticPressure(r.ReturnFanStatic, "the return fan's static pressure");
  FieldsOfAKind<SSAirRec>{check, FloorPerTon(r.CoolCoilTot, bounds), "of the sizing summary"}(
      r.CoolCoilAreaPerLoad, "the central cooling coil's floor area per ton");
  const ValueRange perPerson{0, bounds.airflow.high / kFewestPeople, units::kAirflow, "/person"};
  FieldsOfAKind<SSAirRec>{check, perPerson, "of the sizing summary"}(r.DesignVentCFMperPerson,
                                                                     "the design outdoor air per person");
  FieldsOfAKind<SSAirRec>{check, HumidifierWater(bounds), "of the sizing summary"}(r.HumidStmFlow,
                                                                                   "the humidifier's steam");
  FieldsOfAKind<SSAirRec>{check, HumidifierAirMass(bounds), "of the sizing summary"}(r.HumidAirMassFlow,
                                                                                     "the humidifier's air by mass");
  FieldsOfAKind<SSAirRec>{check, HumidifierGain(r.HumidCFM, bounds), "of the sizing summary"}(r.HumidGain,
                                                                                              "the humidifier's gain");
  // The outdoor air fractions of the ventilation sizing: X, the system's
  // outdoor air over its supply of more than 1 CFM; Z, a space's outdoor air
  // over its own supply. (Y, X over 1 + X - Z, takes either sign, of any
  // size near where Z passes 1 + X: nothing but its being a number holds it.)
  const ValueRange outdoorShare{0, bounds.airflow.high, units::kNoUnit};
  for (int condition = Pair<float>::Lower; condition <= Pair<float>::Upper; ++condition) {
    FieldsOfAKind<SSAirRec>{check, outdoorShare, "of the sizing summary"}(r.XFraction(condition),
                                                                          "a ventilation condition's X fraction");
    FieldsOfAKind<SSAirRec>{check, kAirShare, "of the sizing summary"}(r.ZFraction(condition),
                                                                       "a ventilation condition's Z fraction");
  }
}

}  // namespace

std::optional<DamagedValue> FirstBeyond(const SSAirRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  const FieldsOfAKind<SSAirRec> heat{check, bounds.heatMBH, "of the sizing summary in MBH"};
  const FieldsOfAKind<SSAirRec> airflow{check, bounds.airflow, "of the sizing summary"};
  const FieldsOfAKind<SSAirRec> temperature{check, bounds.temperature, "of the sizing summary"};
  heat(r.CoolCoilTot, "the central cooling coil's total load");
  heat(r.CoolCoilSens, "the central cooling coil's sensible load");
  airflow(r.CoolCoilCFM, "the central cooling coil's airflow");
  airflow(r.CoolCoilBlkCFM, "the central cooling coil's block airflow");
  airflow(r.CoolCoilMaxCFM, "the central cooling coil's largest airflow");
  temperature(r.CoolCoilDBIn, "the central cooling coil's entering dry-bulb");
  temperature(r.CoolCoilWBIn, "the central cooling coil's entering wet-bulb");
  temperature(r.CoolCoilDBOut, "the central cooling coil's leaving dry-bulb");
  temperature(r.CoolCoilWBOut, "the central cooling coil's leaving wet-bulb");
  temperature(r.CoolCoilADP, "the central cooling coil's apparatus dew point");
  heat(r.HeatCoilTot, "the central heating coil's load");
  airflow(r.HeatCoilCFM, "the central heating coil's airflow");
  airflow(r.HeatCoilMaxCFM, "the central heating coil's largest airflow");
  temperature(r.HeatCoilDBIn, "the central heating coil's entering dry-bulb");
  temperature(r.HeatCoilDBOut, "the central heating coil's leaving dry-bulb");
  heat(r.PrecoolTot, "the precool coil's total load");
  heat(r.PrecoolSens, "the precool coil's sensible load");
  airflow(r.PrecoolCFM, "the precool coil's airflow");
  airflow(r.PrecoolMaxCFM, "the precool coil's largest airflow");
  temperature(r.PrecoolDBIn, "the precool coil's entering dry-bulb");
  temperature(r.PrecoolWBIn, "the precool coil's entering wet-bulb");
  temperature(r.PrecoolDBOut, "the precool coil's leaving dry-bulb");
  temperature(r.PrecoolWBOut, "the precool coil's leaving wet-bulb");
  heat(r.PreheatTot, "the preheat coil's load");
  airflow(r.PreheatCFM, "the preheat coil's airflow");
  airflow(r.PreheatMaxCFM, "the preheat coil's largest airflow");
  temperature(r.PreheatDBIn, "the preheat coil's entering dry-bulb");
  temperature(r.PreheatDBOut, "the preheat coil's leaving dry-bulb");
  airflow(r.HumidCFM, "the humidifier's airflow");
  airflow(r.SupplyFanStdCFM, "the supply fan's standard airflow");
  airflow(r.SupplyFan2StdCFM, "the second supply fan's standard airflow");
  airflow(r.ReturnFanCFM, "the return fan's airflow");
  airflow(r.ReturnFanStdCFM, "the return fan's standard airflow");
  airflow(r.DesignVentCFM, "the design outdoor airflow");
  airflow(r.UncorrVentCFM, "the uncorrected outdoor airflow");
  for (int condition = Pair<float>::Lower; condition <= Pair<float>::Upper; ++condition) {
    airflow(r.ZoneSizingCFM(condition), "a ventilation condition's zone airflow");
    airflow(r.ReqdOACFM(condition), "a ventilation condition's required outdoor airflow");
  }
  const FieldsOfAKind<SSAirRec> power{check, Kilowatts(bounds), "of the sizing summary"};
  power(r.SupplyFanKW, "the supply fan's power");
  power(r.SupplyFan2KW, "the second supply fan's power");
  power(r.ReturnFanKW, "the return fan's power");
  const FieldsOfAKind<SSAirRec> shaftPower{check, BrakeHorsepower(bounds), "of the sizing summary"};
  shaftPower(r.SupplyFanBHP, "the supply fan's brake horsepower");
  shaftPower(r.SupplyFan2BHP, "the second supply fan's brake horsepower");
  shaftPower(r.ReturnFanBHP, "the return fan's brake horsepower");
  // Each fan's horsepower is what its power gives: a damaged power or
  // horsepower no longer matches the other.
  const auto givenByPower = [&](const float& bhp, float kw, const char* field) {
    FieldsOfAKind<SSAirRec>{check, ShaftPowerOf(kw), "of the sizing summary for the fan's power"}(bhp, field);
  };
  givenByPower(r.SupplyFanBHP, r.SupplyFanKW, "the supply fan's brake horsepower");
  givenByPower(r.SupplyFan2BHP, r.SupplyFan2KW, "the second supply fan's brake horsepower");
  givenByPower(r.ReturnFanBHP, r.ReturnFanKW, "the return fan's brake horsepower");
  const FieldsOfAKind<SSAirRec> bypass{check, kBypassFactor, "of the sizing summary"};
  bypass(r.CoolCoilBypass, "the central cooling coil's bypass factor");
  bypass(r.PrecoolBypass, "the precool coil's bypass factor");
  FieldsOfAKind<SSAirRec>{check, kRelativeHumidity, "of the sizing summary"}(r.ResultingRH,
                                                                             "the resulting room humidity");
  const ValueRange zones{0, VTMSystemObj10::AirSystemLimits::ZoneCount.high, units::kNoUnit};
  FieldsOfAKind<SSAirRec>{check, zones, "of the sizing summary"}(r.NumZonesOK, "the zones held");
  const ValueRange conditions{Pair<float>::Lower, Pair<float>::Upper, units::kNoUnit};
  FieldsOfAKind<SSAirRec>{check, conditions, "of the sizing summary"}(r.VentDesCondition,
                                                                      "the governing ventilation condition");
  // Per ft² of the system's floor, which is no smaller than the least floor
  // a space holds.
  const double leastFloor = S::FloorArea.low;
  const ValueRange heatPerArea{-bounds.heat.high / leastFloor, bounds.heat.high / leastFloor, units::kNoUnit};
  const FieldsOfAKind<SSAirRec> loadPerArea{check, heatPerArea, "of the sizing summary"};
  loadPerArea(r.CoolCoilLoadPerArea, "the central cooling coil's load per ft²");
  loadPerArea(r.HeatCoilLoadPerArea, "the central heating coil's load per ft²");
  const ValueRange airflowPerArea{0, bounds.airflow.high / leastFloor, units::kAirflowPerArea};
  const FieldsOfAKind<SSAirRec> flowPerArea{check, airflowPerArea, "of the sizing summary"};
  flowPerArea(r.SupplyFanFlowPerArea, "the supply fan's airflow per ft²");
  flowPerArea(r.SupplyFan2FlowPerArea, "the second supply fan's airflow per ft²");
  flowPerArea(r.ReturnFanFlowPerArea, "the return fan's airflow per ft²");
  flowPerArea(r.DesignVentCFMperSqft, "the design outdoor airflow per ft²");
  const double widest = bounds.temperature.high - bounds.temperature.low;
  const ValueRange deviation{-widest, widest, units::kTemperatureDifference};
  FieldsOfAKind<SSAirRec>{check, deviation, "of the sizing summary"}(r.MaxZoneTempDev,
                                                                     "the largest zone temperature deviation");
  RequireSizedEquipment(check, r, bounds);
  return check.found;
}

std::optional<DamagedValue> FirstBeyond(const SysPsychroRec& r, const ResultBounds& bounds) {
  FirstOutside check(r);
  for (const auto& [point, name, airflowShown] : StatePoints(r)) {
    // A point no air passes holds the air it would carry, or none (0 °F and
    // no water): its air is held as any other's.
    RequireAir(check, bounds, point.DB, point.SH, "an hour's " + std::string(name));
    check.Require(point.CFM, airflowShown ? bounds.airflow : Unsigned(bounds.airflow),
                  [&] { return "the airflow of an hour's " + std::string(name); });
    check.Require(point.CO2, kCO2Level, [&] { return "the CO2 level of an hour's " + std::string(name); });
  }
  const FieldsOfAKind<SysPsychroRec> heat{check, bounds.heat, "of an hour's air states"};
  heat(r.VentSens, "the outdoor air's sensible load");
  heat(r.VentLat, "the outdoor air's latent load");
  heat(r.VentRecSens, "the heat reclaim's sensible heat");
  heat(r.VentRecLat, "the heat reclaim's latent heat");
  heat(r.PrecoolSens, "the precool coil's sensible load");
  heat(r.PrecoolLat, "the precool coil's latent load");
  heat(r.PreheatSens, "the preheat coil's load");
  heat(r.CoolCoilSens, "the cooling coil's sensible load");
  heat(r.CoolCoilLat, "the cooling coil's latent load");
  heat(r.HeatCoilSens, "the heating coil's load");
  heat(r.ReheatCoilSens, "the reheat load");
  heat(r.SupplyFanSens, "the supply fan's heat");
  heat(r.SupplyFan2Sens, "the second supply fan's heat");
  heat(r.HumidLat, "the humidifier's load");
  heat(r.ColdDuctSens, "the cold duct's heat gain");
  heat(r.HotDuctSens, "the hot duct's heat gain");
  heat(r.ZoneSens, "the zones' sensible load");
  heat(r.ZoneLat, "the zones' latent load");
  heat(r.PlenumSens, "the return plenum's heat");
  heat(r.ReturnFanSens, "the return fan's heat");
  return check.found;
}

// ---- The bounds a project gives ---------------------------------------------

namespace {

namespace A = Assembly::Limits;
namespace Sys = VTMSystemObj10::AirSystemLimits;
namespace Win = VTMWindowObj10::Limits;

constexpr double kBtuPerWatt = 3.412;

// Air across the widest temperature difference a run stores and holding the
// most water a design day's air holds: the most heat one CFM carries, Btu/h.
double HeatPerCFM(ValueRange temperatures) {
  const AirFactorLimits& air = AirFactorsOfTheWeather();
  return air.sensible.high * (temperatures.high - temperatures.low) + air.latent.high * L::HumidityRatio.high;
}

// Per ft² of a space's floor and envelope: heat through a surface of the
// largest U-value across that difference, and the sun at its strongest
// through glass shading the least (of the sun an opaque surface absorbs, no
// more reaches the room than arrives); lighting with its largest ballast,
// task lighting and equipment at their most per ft² of floor; infiltration
// at the most air changes of the tallest ceiling.
double HeatPerArea(ValueRange temperatures) {
  const double surface =
      A::OverallUValue.high * (temperatures.high - temperatures.low) + L::Radiation.high * Win::ShadeCoefficient.high;
  const double gains = S::WattsPerArea.high * (S::BallastMultiplier.high + 2) * kBtuPerWatt;
  const double infiltration = S::AirChangesPerHour.high * S::CeilingHeight.high / 60 * HeatPerCFM(temperatures);
  return surface + gains + infiltration;
}

// A space's gains that follow no area: lighting and equipment given in
// watts, its miscellaneous gains and its infiltration at their largest.
double HeatPerSpace(ValueRange temperatures) {
  return S::Watts.high * (S::BallastMultiplier.high + 2) * kBtuPerWatt + 2 * S::MiscellaneousGain.high +
         S::Airflow.high * HeatPerCFM(temperatures);
}

// The conduction and room transfer functions spread each hour's gains over
// the hours after it, with weights of either sign: a load is held to ten
// times the gains that make it.
constexpr double kTransferMargin = 10;

// The sizing gives no airflow across less than a quarter of a degree between
// a zone and its supply air.
constexpr double kLeastSizingDifference = 0.25;

// Airflows the inputs give directly: a zone's minimum and the system's
// supply airflow in CFM; per ft² of floor, both of them per ft², the minimum
// as air changes of the tallest ceiling, and two outdoor air requirements;
// per person, the minimum and two outdoor air requirements; per space, its
// infiltration or exhaust and two outdoor airflows.
constexpr double kAirflowPerZone = Sys::MinimumAirflow(0).high + Sys::CoolingSupply(1).high;
constexpr double kAirflowPerArea = Sys::MinimumAirflow(1).high + Sys::CoolingSupply(2).high +
                                   Sys::MinimumAirflow(4).high * S::CeilingHeight.high / 60 +
                                   2 * S::OutdoorAirPerArea.high;
constexpr double kAirflowPerPerson = Sys::MinimumAirflow(2).high + 2 * S::OutdoorAirPerPerson.high;
constexpr double kAirflowPerSpace = S::Airflow.high + 2 * S::OutdoorAirflow.high;

// The calculation adds up its spaces' people and floor areas in single
// precision: each space's copies with a rounding, and each sum of them, by
// zone and for the system, with one more. Each rounding moves the sum by no
// more than a single's epsilon of it, so a sum of `terms` spaces lies that
// far above the same sum worked exactly at most.
double SingleSumAllowance(int64_t terms) {
  return 1 + static_cast<double>(2 * terms + 1) * std::numeric_limits<float>::epsilon();
}
// A floor area the load step stores: the exact sum of `terms` spaces' floors
// and copies, within the rounding of its singles either way.
ValueRange FloorAreaSum(double exact, int64_t terms) {
  const double allowance = SingleSumAllowance(terms);
  return {exact / allowance, exact * allowance, units::kArea};
}

}  // namespace

double SaturatedHumidity(float pressure, float dryBulb) {
  const double t = std::clamp<double>(dryBulb, psychro::kMinTemperature, psychro::kMaxTemperature);
  const double vapour = psychro::SaturationPressure(t);
  if (!(vapour < pressure)) return std::numeric_limits<double>::infinity();
  return psychro::HumidityRatio(pressure, vapour);
}

ValueRange ResultBounds::HumidityAt(float dryBulb) const {
  // A dry-bulb outside the moist-air relations is refused on its own.
  const double saturated = SaturatedHumidity(pressure, dryBulb);
  return {0, saturated * psychro::kSaturationAllowance + psychro::kHumidityTolerance, units::kNoUnit};
}

// ---- The sizing results the air system file keeps, against its results ----

namespace {

namespace Sys10 = VTMSystemObj10;

// A value the calculation stores with the same single-precision arithmetic
// as its rule over the results file works it out again: the same to the
// bit, a few units in the last place allowed for a compiler's ordering.
constexpr int kUnitsInTheLastPlace = 4;
ValueRange Exactly(float expected, std::string_view suffix) {
  float low = expected, high = expected;
  for (int k = 0; k < kUnitsInTheLastPlace; ++k) {
    low = std::nextafter(low, -std::numeric_limits<float>::infinity());
    high = std::nextafter(high, std::numeric_limits<float>::infinity());
  }
  return {low, high, units::kNoUnit, suffix};
}

std::string HourName(int16_t month, int16_t hour) {
  return std::string(QMV42WOL::kDesignMonthNames[month - 1]) + " " + std::to_string(hour) + ":00";
}

// The air system's loads of every cooling design hour the results file holds
// (none: no load) and of its heating design.
struct SystemLoadsOfTheFile {
  explicit SystemLoadsOfTheFile(DesignLoadResults& results) {
    CCDLAir& air = results.DLAir();
    for (int16_t m = FirstMonth; m <= LastMonth; ++m)
      for (int16_t h = 0; h <= LastHour; ++h)
        if (const CCSystemLoads* hour = air.SystemClgLoads(m, h)) cooling.at(m, h) = hour->GetStruct();
    heating = air.SystemHtgLoads().GetStruct();
  }
  SystemLoadsArray cooling;
  SystemLoadsRec heating;
};

// Each cell of the coil load table against the table the design days work
// out from the results file's hourly system loads, its sizing summary and
// the system's inputs, in file order.
std::optional<DamagedValue> FirstCoilLoadApart(Sys10::CAirSystem& system, DesignLoadResults& results) {
  const Sys10::CoilSizeRecord stored = system.GetCoilSize().GetStruct();
  const SystemLoadsOfTheFile loads(results);
  const SystemLoadsOfHour cooling = [&](int16_t m, int16_t h) -> const SystemLoadsRec& {
    return loads.cooling.at(m, h);
  };
  const Sys10::CoilSizeRecord expected =
      CoilTableOf(system, cooling, loads.heating, results.SSAir().GetStruct(), results.Weather().RhoHfgK());
  FirstOutside check(stored);
  const auto hourly = [&](const Sys10::MonthHourLoads Sys10::CoilSizeRecord::*table, const char* coil) {
    for (int16_t h = 0; h <= LastHour; ++h)
      for (int16_t m = FirstMonth; m <= LastMonth; ++m)
        check.Require((stored.*table).at(m, h), Exactly((expected.*table).at(m, h), "MBH"),
                      [&] { return std::string(coil) + " of " + HourName(m, h) + " in the coil table"; });
  };
  hourly(&Sys10::CoilSizeRecord::CentralClgCoil, "the central cooling coil's load");
  hourly(&Sys10::CoilSizeRecord::PrecoolCoil, "the precooling coil's load");
  hourly(&Sys10::CoilSizeRecord::TermClgCoil, "the terminal cooling coils' load");
  const auto single = [&](float Sys10::CoilSizeRecord::*field, const char* name) {
    check.Require(stored.*field, Exactly(expected.*field, "MBH"),
                  [&] { return std::string(name) + " in the coil table"; });
  };
  single(&Sys10::CoilSizeRecord::MaxCentralClg, "the central cooling coil's design load");
  single(&Sys10::CoilSizeRecord::MaxPrecool, "the precooling coil's design load");
  single(&Sys10::CoilSizeRecord::MaxTermClg, "the terminal cooling coils' design load");
  single(&Sys10::CoilSizeRecord::CentralHeatCoil, "the central heating coil's load");
  single(&Sys10::CoilSizeRecord::PreheatCoil, "the preheat coil's load");
  single(&Sys10::CoilSizeRecord::TerminalHeatCoil, "the terminal heating coils' load");
  single(&Sys10::CoilSizeRecord::SpaceHeatCoil, "the zone heating units' load");
  single(&Sys10::CoilSizeRecord::HumidifierLoad, "the humidifier's load");
  return check.found;
}

// Each rounding of a sizing step to single precision moves its value by no
// more than a single's epsilon of it, and no value passes through a
// thousand of them: a thousandth of the bound covers them all.
constexpr double kSizingRounding = 1e-3;

// The design loads of zone `z` (its loads' largest cooling hour and people,
// and its heating design), as the load step keeps them in the zone's sizing.
struct ZoneDesignLoads {
  float cooling = 0, heating = 0, people = 0;  // MBH, MBH, people
};
ZoneDesignLoads DesignLoadsOf(CCDLZone& zone) {
  const ZonePeak peak = PeakOfZoneHours([&](int16_t m, int16_t h) { return zone.CoolingLoads(m, h).GetStruct(); },
                                        psychro::MinMaxHelper{});
  return {InThousands(peak.PeakSens), InThousands(zone.HeatingLoads().TotSens()), peak.MaxPeople};
}

// What a zone's spaces in the results file give its airflows: their
// cooling and heating loads (Btu/h, each copy counted) and their own
// airflows (the largest of each's supply, minimum and outdoor air, CFM), as
// the sizing stored them.
struct SpacesOfAZone {
  double cooling = 0, heating = 0, airflows = 0;
};
SpacesOfAZone SpacesOf(CCDLZone& zone) {
  SpacesOfAZone sum;
  zone.DLSpaces().ForEach([&](CCDLSpace& space) {
    const SpaceSummaryRec s = space.Space().GetStruct();
    const double copies = std::max<int16_t>(s.Multiplier, 1);
    sum.cooling += copies * std::fabs(double{s.ClgSensible}) / Thousand;
    sum.heating += copies * std::fabs(double{s.HeatingLoad}) / Thousand;
    sum.airflows += copies * std::max({0.0f, s.AirFlow, s.MinAirflow, s.VentAirflow});
  });
  return sum;
}

// The most airflow that carries `load` (Btu/h) across the least of the
// temperature differences `differences` the sizing divides it by: one of a
// quarter of a degree or less gives no airflow at all.
double AirflowCarrying(double load, float rhoCpK, std::initializer_list<double> differences) {
  double least = std::numeric_limits<double>::infinity();
  for (const double difference : differences)
    if (std::fabs(difference) > kLeastSizingDifference) least = std::min(least, std::fabs(difference));
  return load / (double{rhoCpK} * least);
}

// The most airflow the sizing's rules give zone `z` from the loads the
// results file holds and the system's inputs. Every airflow the sizing gives
// a zone, its terminal or its minimum is the larger of airflows of these
// kinds, a sum of its spaces' or a share of one, each no more than the sum
// of them all:
// - a load over the air's sensible factor times a temperature difference.
//   The larger of the zone's design cooling load and its spaces' together
//   (a share of the zone's is no more than the zone's), between its occupied
//   cooling set point and the cooling supply air the engineer gave: the
//   sizing raises no supply temperature the store holds to 35 °F or more.
//   Where the engineer gave an airflow instead, the supply temperature
//   follows from it, and only the quarter of a degree below which the sizing
//   gives no airflow bounds the difference. The larger of the zone's design
//   heating load and its spaces', between its occupied heating set point and
//   the heating supply air, or for a parallel box's fan its unoccupied set
//   point and the terminal's supply air;
// - the supply airflow the engineer gave the system, in CFM or per ft² of
//   its floor (a share of it, to a zone or a space, is no more);
// - the zone's minimum airflow as the engineer gave it (a percentage of the
//   zone's airflow is no more than that airflow), its exhaust, and 1 CFM;
// - the outdoor air: the spaces' own and the system's design ventilation
//   airflow, which the ventilation check raises the supply to, the zones
//   and spaces with it in proportion;
// - the spaces' supply, minimum or outdoor airflows as stored, which the
//   zone's airflow is raised to the sum of, one kind at a time;
// - a series fan-powered box's fan heat, over the zone's own temperature
//   difference, pass by pass as the sizing adds it, each pass's airflow no
//   more than the one the bound gives.
double MostZoneAirflow(Sys10::CAirSystem& system, DesignLoadResults& results, int16_t z,
                       const Sys10::ZoneSizingDataRecord& sizing) {
  const Sys10::CCZoneData& zone = *system.GetZoneData(z);
  const float rhoCpK = results.Weather().RhoCpK();
  const SpacesOfAZone spaces = SpacesOf(results.DLZones().Item(z));
  const Sys10::CCCoolData& cooling = system.GetCoolSys();
  const double coolingDifference = double{zone.OccCoolSetpt()} - cooling.SupAirVal();
  const bool givenTemperature = static_cast<int32_t>(cooling.SupAirSpec()) == 0;
  double airflow =
      AirflowCarrying(std::max(std::fabs(double{sizing.MaxCooling}) / Thousand, spaces.cooling), rhoCpK,
                      {givenTemperature ? coolingDifference : kLeastSizingDifference * (1 + kSizingRounding)});
  airflow += AirflowCarrying(std::max(std::fabs(double{sizing.MaxHeating}) / Thousand, spaces.heating), rhoCpK,
                             {double{zone.OccHeatSetpt()} - system.GetHeatSys().SupAirVal(),
                              double{zone.UnoccHeatSetpt()} - zone.TermSupTemp()});

  const double given = std::fabs(double{cooling.SupAirVal()});
  switch (static_cast<int32_t>(cooling.SupAirSpec())) {
    case 1:
      airflow += given;
      break;
    case 2:
      airflow += given * std::max(1.0f, system.GetAirSizing().FloorArea());
      break;
    default:
      break;
  }
  const double minimum = std::fabs(double{zone.MinAirValue()});
  switch (static_cast<int32_t>(zone.MinAirSpec())) {
    case 1:
      airflow += minimum;
      break;
    case 2:
      airflow += minimum * std::fabs(sizing.FloorArea);
      break;
    case 3:
      airflow += minimum * std::fabs(sizing.MaxPeople);
      break;
    // The zone's volume: its floor at most at the tallest ceiling a space has.
    case 5:
      airflow += minimum * std::fabs(sizing.FloorArea) * S::CeilingHeight.high / 60;
      break;
    default:
      break;
  }
  const SSAirRec ss = results.SSAir().GetStruct();
  const double ventilation = std::max({0.0f, ss.DesignVentCFM, ss.UncorrVentCFM, ss.ZoneSizingCFM(0),
                                       ss.ZoneSizingCFM(1), ss.ReqdOACFM(0), ss.ReqdOACFM(1)});
  airflow += std::fabs(double{zone.ExhaustAirRate()}) + ventilation + spaces.airflows + 1;

  // Only a VAV system's series boxes (terminal type 5) add their fan's heat.
  const bool seriesBox =
      system.GetAirSystem().SystemType() == Sys10::System_Types::VAV && static_cast<int32_t>(zone.TermType()) == 5;
  if (seriesBox && coolingDifference > kLeastSizingDifference) {
    const double base = airflow;
    for (int pass = 1; pass <= SeriesFanHeatPasses; ++pass) {
      const double kw = airside::FanMotorKW(static_cast<airside::FanPerformance>(zone.TermFanSpec()), zone.TermFanVal(),
                                            zone.TermFanEff(), airflow);
      airflow = base + std::max(0.0, kw) * SeriesFanBtuPerKWh / (double{rhoCpK} * coolingDifference);
    }
  }
  return airflow * (1 + kSizingRounding);
}

// The most a zone's reheat coil or heating unit is sized for, MBH: the heat
// that brings its least airflow from the cooling supply temperature up to
// its occupied heating set point, both as the sizing stored them, and its
// design heating load; the least, that heating load where it is negative.
ValueRange ZoneHeatingCapacities(const Sys10::CCZoneData& zone, const Sys10::AirSizingRecord& system,
                                 const Sys10::ZoneSizingDataRecord& sizing, float rhoCpK) {
  const double air = double{rhoCpK} * std::max(0.0f, sizing.MinCFM) *
                     std::max(0.0, double{zone.OccHeatSetpt()} - system.CoolingSupplyTemp) * Thousand;
  const double room = sizing.MaxHeating;
  return {std::min(0.0, room) * (1 + kSizingRounding), (air + std::max(0.0, room)) * (1 + kSizingRounding),
          units::kNoUnit, "MBH"};
}

// Zone z's sizing against its results: its design loads and people are the
// load step's of the zone's hours; calculated (not the engineer's) airflows
// and capacities lie within what the sizing's rules give.
std::optional<DamagedValue> FirstZoneSizingApart(Sys10::CAirSystem& system, DesignLoadResults& results, int16_t z) {
  if (z > results.DLZones().Count() || !system.GetZoneData(z)) return std::nullopt;
  const Sys10::ZoneSizingDataRecord zone = system.GetZoneSizing(z)->GetStruct();
  FirstOutside check(zone);
  const std::string what = " of zone " + std::to_string(z) + "'s sizing";
  const ZoneDesignLoads loads = DesignLoadsOf(results.DLZones().Item(z));
  const auto require = [&](const float& value, ValueRange limits, const char* field) {
    check.Require(value, limits, [&] { return std::string(field) + what; });
  };
  require(zone.MaxCooling, Exactly(loads.cooling, "MBH"), "the design cooling load");
  require(zone.MaxHeating, Exactly(loads.heating, "MBH"), "the design heating load");
  require(zone.MaxPeople, Exactly(loads.people, "people"), "the people");
  if (check.found) return check.found;
  const Sys10::AirSizingRecord sizing = system.GetAirSizing().GetStruct();
  if (sizing.Source == static_cast<int16_t>(Sys10::SizingSource_Types::UserModified)) return std::nullopt;
  const ValueRange airflow{0, MostZoneAirflow(system, results, z, zone), units::kAirflow};
  require(zone.MaxCFM, airflow, "the largest airflow");
  require(zone.MinCFM, airflow, "the least airflow");
  require(zone.TermCFM, airflow, "the terminal airflow");
  const ValueRange capacity = ZoneHeatingCapacities(*system.GetZoneData(z), sizing, zone, results.Weather().RhoCpK());
  require(zone.ReheatCapacity, capacity, "the reheat capacity");
  require(zone.SpaceHeatCapacity, capacity, "the heating unit capacity");
  return check.found;
}

// The most airflow the sizing gives the supply fans, CFM: the first the
// larger of its zones' airflows (each at its largest or its least, whose sum
// over the hours of the design days a variable volume fan delivers at most),
// the supply airflow the engineer gave, and the ventilation airflow the
// ventilation check raises it to; the second, of a two-fan dual duct
// system, each zone's hot deck airflow, which carries its design heating
// load and the cooling of its least cold deck air (at the cooling supply air
// the engineer gave) across the difference between the heating supply air
// and its occupied heating set point. Both carry what the supply duct leaks.
struct FanAirflows {
  double first = 0, second = 0;
};
FanAirflows MostFanAirflows(Sys10::CAirSystem& system, DesignLoadResults& results, double deliveredShare) {
  const float rhoCpK = results.Weather().RhoCpK();
  const Sys10::CCCoolData& cooling = system.GetCoolSys();
  const float heatingSupply = system.GetHeatSys().SupAirVal();
  double zones = 0, hotDecks = 0;
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
    const Sys10::CCZoneData* zone = system.GetZoneData(z);
    const Sys10::CCZoneSizingData* sizing = system.GetZoneSizing(z);
    if (!zone || !sizing) continue;
    zones += std::max({0.0f, sizing->MaxCFM(), sizing->MinCFM()});
    const double coldDeck =
        std::max(0.0f, sizing->MinCFM()) * std::fabs(double{zone->OccHeatSetpt()} - cooling.SupAirVal());
    hotDecks += AirflowCarrying(std::fabs(double{sizing->MaxHeating()}) / Thousand, rhoCpK,
                                {double{zone->OccHeatSetpt()} - heatingSupply}) +
                coldDeck / std::max(kLeastSizingDifference, std::fabs(double{zone->OccHeatSetpt()} - heatingSupply));
  }
  double given = 0;
  switch (static_cast<int32_t>(cooling.SupAirSpec())) {
    case 1:
      given = cooling.SupAirVal();
      break;
    case 2:
      given = double{cooling.SupAirVal()} * system.GetAirSizing().FloorArea();
      break;
    default:
      break;
  }
  const double ventilation = results.SSAir().DesignVentCFM();
  return {std::max({zones / deliveredShare, given, ventilation}) * (1 + kSizingRounding),
          hotDecks / deliveredShare * (1 + kSizingRounding)};
}

// The system's sizing against its results: its exhaust is its zones', and
// its supply fan and ventilation airflows those of its sizing summary where
// the summary keeps them; calculated (not the engineer's) supply fans'
// airflows lie within what the sizing's rules give.
std::optional<DamagedValue> FirstSystemSizingApart(Sys10::CAirSystem& system, DesignLoadResults& results) {
  const Sys10::AirSizingRecord sizing = system.GetAirSizing().GetStruct();
  const SSAirRec ss = results.SSAir().GetStruct();
  FirstOutside check(sizing);
  const auto require = [&](const float& value, ValueRange limits, const char* field) {
    check.Require(value, limits, [&] { return std::string(field) + " of the system's sizing"; });
  };
  double exhaust = 0;
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z)
    if (const Sys10::CCZoneData* zone = system.GetZoneData(z)) exhaust += zone->ExhaustAirRate();
  require(sizing.ExhaustCFM, Exactly(vb::ToSingle(exhaust), "CFM"), "the exhaust airflow");
  require(sizing.VentCFM, Exactly(ss.DesignVentCFM, "CFM"), "the ventilation airflow");
  if (ss.ReturnFanUsed) require(sizing.SupplyFan1CFM, Exactly(ss.ReturnFanCFM, "CFM"), "the supply fan airflow");
  if (ss.CoolCoilUsed && ss.CoolCoilTot > 0)
    require(sizing.SupplyFan1CFM, Exactly(ss.CoolCoilBlkCFM, "CFM"), "the supply fan airflow");
  const double leak = system.GetSupplyDuct().LeakRate();
  if (sizing.Source == static_cast<int16_t>(Sys10::SizingSource_Types::UserModified) || !(leak >= 0 && leak < 100))
    return check.found;
  const FanAirflows fans = MostFanAirflows(system, results, 1 - leak * 0.01);
  require(sizing.SupplyFan1CFM, {0, fans.first, units::kAirflow}, "the supply fan airflow");
  // Only a two-fan dual duct system has a second supply fan.
  const bool secondFan = system.GetAirSystem().SystemType() == Sys10::System_Types::TwoFanDualDuctVAV;
  require(sizing.SupplyFan2CFM, secondFan ? ValueRange{0, fans.second, units::kAirflow} : Exactly(0, "CFM"),
          "the second supply fan airflow");
  return check.found;
}

// The sizing summary's fan airflows per ft², each the airflow the sizing
// gave the fan over the system's floor (the return fan's the supply fan's),
// where the sizing gave them: an engineer's airflows are kept apart from
// the summary the calculation wrote.
std::optional<DamagedValue> FirstFanRatioApart(Sys10::CAirSystem& system, DesignLoadResults& results) {
  const Sys10::AirSizingRecord sizing = system.GetAirSizing().GetStruct();
  if (sizing.Source == static_cast<int16_t>(Sys10::SizingSource_Types::UserModified) || !(sizing.FloorArea > 0))
    return std::nullopt;
  const SSAirRec ss = results.SSAir().GetStruct();
  FirstOutside check(ss);
  const auto require = [&](bool used, const float& value, float airflow, const char* field) {
    if (!used) return;
    check.Require(value, Exactly(SizingRatio(airflow, sizing.FloorArea, 0), "CFM/ft²"), [&] {
      return std::string(field) + " of the sizing summary, the fan's airflow over the system's floor";
    });
  };
  require(ss.SupplyFanUsed, ss.SupplyFanFlowPerArea, sizing.SupplyFan1CFM, "the supply fan's airflow per ft²");
  require(ss.SupplyFan2Used, ss.SupplyFan2FlowPerArea, sizing.SupplyFan2CFM, "the second supply fan's airflow per ft²");
  require(ss.ReturnFanUsed, ss.ReturnFanFlowPerArea, sizing.SupplyFan1CFM, "the return fan's airflow per ft²");
  return check.found;
}

}  // namespace

std::optional<DamagedValue> FirstSizingBeyond(VTMSystemObj10::CAirSystem& system, DesignLoadResults& results,
                                              const ResultBounds& bounds) {
  const VTMSystemObj10::AirSizingRecord sizing = system.GetAirSizing().GetStruct();
  FirstOutside check(sizing);
  const FieldsOfAKind<VTMSystemObj10::AirSizingRecord> temperature{check, bounds.temperature, "of the system's sizing"};
  const FieldsOfAKind<VTMSystemObj10::AirSizingRecord> airflow{check, bounds.airflow, "of the system's sizing"};
  temperature(sizing.CoolingSupplyTemp, "the cooling supply air");
  temperature(sizing.CoolingTermTemp, "the terminal cooling supply air");
  temperature(sizing.HeatingSupplyTemp, "the heating supply air");
  airflow(sizing.SupplyFan1CFM, "the supply fan airflow");
  airflow(sizing.SupplyFan2CFM, "the second supply fan airflow");
  airflow(sizing.VentCFM, "the ventilation airflow");
  // The floor of the system's spaces, as the load step adds it up; the
  // months of the weather the run took.
  const FieldsOfAKind<VTMSystemObj10::AirSizingRecord> area{check, bounds.floorArea, "of the system's sizing"};
  area(sizing.FloorArea, "the floor area");
  const FieldsOfAKind<VTMSystemObj10::AirSizingRecord> month{check, kDesignMonth, "of the system's sizing"};
  month(sizing.CalcStartMonth, "the first calculated month");
  month(sizing.CalcEndMonth, "the last calculated month");
  // The zones' exhaust is the engineer's, beside the loads' airflows.
  const int16_t zones = system.GetAirSystem().NumZones();
  check.Require(sizing.ExhaustCFM,
                {0, static_cast<double>(zones) * VTMSystemObj10::AirSystemLimits::ZoneExhaust.high, units::kAirflow},
                Named("the exhaust airflow of the system's sizing"));
  if (check.found) return check.found;
  if (std::optional<DamagedValue> apart = FirstSystemSizingApart(system, results)) return apart;
  if (std::optional<DamagedValue> apart = FirstFanRatioApart(system, results)) return apart;
  for (int16_t z = 1; z <= zones; ++z) {
    const VTMSystemObj10::ZoneSizingDataRecord zone = system.GetZoneSizing(z)->GetStruct();
    FirstOutside zoneCheck(zone);
    const std::string what = "of zone " + std::to_string(z) + "'s sizing", whatMBH = what + " in MBH";
    const FieldsOfAKind<VTMSystemObj10::ZoneSizingDataRecord> zoneAirflow{zoneCheck, bounds.airflow, what};
    const FieldsOfAKind<VTMSystemObj10::ZoneSizingDataRecord> heat{zoneCheck, bounds.heatMBH, whatMBH};
    zoneAirflow(zone.MaxCFM, "the largest airflow");
    zoneAirflow(zone.MinCFM, "the least airflow");
    zoneAirflow(zone.TermCFM, "the terminal airflow");
    heat(zone.ReheatCapacity, "the reheat capacity");
    heat(zone.SpaceHeatCapacity, "the heating unit capacity");
    heat(zone.MaxCooling, "the design cooling load");
    heat(zone.MaxHeating, "the design heating load");
    FieldsOfAKind<VTMSystemObj10::ZoneSizingDataRecord>{zoneCheck, bounds.people, what}(zone.MaxPeople, "the people");
    // Each zone's floor is its own spaces', where the results hold the zone.
    const auto zoneIndex = static_cast<std::size_t>(z - 1);
    if (zoneIndex < bounds.zoneFloorAreas.size())
      FieldsOfAKind<VTMSystemObj10::ZoneSizingDataRecord>{zoneCheck, bounds.zoneFloorAreas[zoneIndex], what}(
          zone.FloorArea, "the floor area");
    if (zoneCheck.found) return zoneCheck.found;
    if (std::optional<DamagedValue> apart = FirstZoneSizingApart(system, results, z)) return apart;
  }
  return FirstCoilLoadApart(system, results);
}

ResultBounds BoundsOf(DesignLoadResults& results) {
  ResultBounds bounds;
  bounds.temperature = kAirTemperature;
  // The run's air factors are in proportion to the pressure of its air.
  bounds.pressure = static_cast<float>(psychro::kStandardPressure * results.Weather().RhoCpK() /
                                       AirFactorsAt(static_cast<float>(psychro::kStandardPressure)).RhoCpK);
  const double perArea = HeatPerArea(bounds.temperature), perSpace = HeatPerSpace(bounds.temperature);
  double gains = 0, inputAirflow = 0, people = 0, floorArea = 0, copiesOfSpaces = 0;
  int64_t spaces = 0;
  std::vector<std::pair<double, int64_t>> zoneFloors;  // each zone's floor and its spaces
  results.DLZones().ForEach([&](const CCDLZone& zone) {
    inputAirflow += kAirflowPerZone;
    auto& [zoneFloor, zoneSpaces] = zoneFloors.emplace_back(0.0, 0);
    zone.DLSpaces().ForEach([&](CCDLSpace& space) {
      ++spaces;
      ++zoneSpaces;
      const SpaceSummaryRec copy = space.Space().GetStruct();
      const LoadDetailsRec areas = space.LoadDetails().GetStruct();
      const double floor = copy.FloorArea;
      const double envelope = floor + areas.WallArea + areas.RoofArea + areas.GlassArea + areas.SkylightArea +
                              areas.DoorArea + areas.SlabArea + areas.PartitionArea + areas.CeilingArea;
      const double copies = std::max<int16_t>(copy.Multiplier, 1);
      // The copy holds the space's people where the run sized its outdoor
      // air; elsewhere as many as the space store takes.
      const double occupants = copy.MaxOccupancy > 0 ? copy.MaxOccupancy : Occupants.high;
      gains += copies * (envelope * perArea + occupants * 2 * S::GainPerPerson.high + perSpace);
      people += copies * occupants;
      copiesOfSpaces += copies;
      floorArea += copies * floor;
      zoneFloor += copies * floor;
      inputAirflow += copies * (floor * kAirflowPerArea + copy.MaxOccupancy * kAirflowPerPerson + kAirflowPerSpace);
    });
  });
  const double loads = kTransferMargin * gains;
  const double airflow = loads / (kLeastSizingDifference * AirFactorsOfTheWeather().sensible.low) + inputAirflow;
  // What the air system's coils, fans, ducts and plenums add or take is
  // carried by its air, within the same temperatures and humidity.
  const double heat = loads + airflow * HeatPerCFM(bounds.temperature);
  bounds.airflow = {0, airflow, units::kAirflow};
  bounds.heat = {-heat, heat, units::kHeatRate};
  bounds.heatMBH = {-heat / 1000, heat / 1000, units::kNoUnit};
  const double sumAllowance = SingleSumAllowance(spaces);
  bounds.sumRounding = sumAllowance - 1;
  bounds.spaceCopies = copiesOfSpaces;
  bounds.people = {0, people * sumAllowance, units::kNoUnit, "people"};
  bounds.floorArea = FloorAreaSum(floorArea, spaces);
  for (const auto& [zoneFloor, zoneSpaces] : zoneFloors)
    bounds.zoneFloorAreas.push_back(FloorAreaSum(zoneFloor, zoneSpaces));
  bounds.watts = {0, heat / kBtuPerWatt, units::kNoUnit, "W"};
  return bounds;
}

}  // namespace VTMDesignLoadObj11

#include "VTMDesignLoadObj11/results/ResultLimits.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>
#include <utility>

#include "QMV42WOL/WeatherLimits.h"
#include "VTMDesignLoadObj11/run/RunContext.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "psychro/PsychroCalc.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace VTMDesignLoadObj11 {
namespace {

namespace L = QMV42WOL::WeatherLimits;
using ElementStore::ValueRange;

// Finds where the bytes of one field of a record start on file: a record
// with 16-bit fields packs them with no gap, so not at the field's place in memory.
class PackedOffsetFinder : public vb::detail::FieldVisitor<PackedOffsetFinder> {
 public:
  explicit PackedOffsetFinder(const void* field) : field_(field) {}
  void Bytes(void* p, std::size_t n) {
    if (p == field_) found = offset_;
    offset_ += n;
  }
  // No optional here: g++ 12 takes the optional's value as maybe unset after
  // the visit, although it is read only when set.
  static constexpr std::size_t kNotFound = std::numeric_limits<std::size_t>::max();
  std::size_t found = kNotFound;

 private:
  const void* field_;
  std::size_t offset_ = 0;
};

template <class Record, class Number>
int64_t PackedOffset(const Record& record, const Number& field) {
  PackedOffsetFinder finder(&field);
  finder(record);
  if (finder.found == PackedOffsetFinder::kNotFound) vb::Raise(vb::err::InvalidProcedureCall);
  return static_cast<int64_t>(finder.found);
}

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

// No air flows backwards through a duct, a coil or a fan, and no air holds
// less than no water: a run stores neither, whatever it calculates.
constexpr ValueRange Airflow{0, std::numeric_limits<double>::infinity(), units::kAirflow};
constexpr ValueRange HumidityRatio{0, std::numeric_limits<double>::infinity(), units::kNoUnit};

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

// A space's people: a count, or its floor area over the floor area per person.
constexpr ValueRange Occupants{0, std::max(S::People.high, S::FloorArea.high / S::AreaPerPerson.low), units::kNoUnit};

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
  check.Require(sizing.SupplyFanStdCFM, Airflow, Named("the supply fan's standard airflow"));
  check.Require(sizing.ReturnFanCFM, Airflow, Named("the return fan's airflow"));
  check.Require(sizing.ReturnFanStdCFM, Airflow, Named("the return fan's standard airflow"));
  check.Require(sizing.DesignVentCFM, Airflow, Named("the design outdoor airflow"));
  return check.found;
}

std::optional<DamagedValue> FirstOutsideLimits(const SysPsychroRec& states) {
  FirstOutside check(states);
  // Every point's humidity ratio sets the chart's height; the table shows
  // the airflows of the points it has rows for. (The bypass air's is the
  // difference of two airflows, stored some thousandths of a CFM below 0.)
  constexpr bool kShown = true, kNotShown = false;
  const struct {
    const PsychroStatePoint& point;
    const char* name;
    bool airflowShown;
  } points[] = {{states.Vent, "outdoor air", kShown},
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
                {states.ReturnFan, "return fan's air", kShown}};
  for (const auto& [point, name, airflowShown] : points) {
    check.Require(point.SH, HumidityRatio, [&] { return "the humidity ratio of an hour's " + std::string(name); });
    if (airflowShown)
      check.Require(point.CFM, Airflow, [&] { return "the airflow of an hour's " + std::string(name); });
  }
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
  return check.found;
}

}  // namespace VTMDesignLoadObj11

/*
 * Holds a project's design weather to the ranges of WeatherLimits. One set of templates walks the
 * records and hands values to a checker passed in: a RecordCheck for the callers of
 * RequireWithinLimits, or FirstOutside, which gives back the first refusal as text. The walk goes
 * from the site's own values through the monthly temperatures to the rules between values, then to
 * the design days, so a refusal names the earliest value at fault rather than one judged by it.
 * The ranges of coincident wet-bulbs and hourly humidity are computed from other values of the
 * same weather.
 */
#include "QMV42WOL/WeatherLimits.h"

#include <algorithm>
#include <concepts>
#include <string>

#include "ElementStore/RangeText.h"
#include "QMV42WOL/DesignAir.h"
#include "QMV42WOL/DesignProfiles.h"
#include "psychro/MoistAir.h"
#include "vb/Convert.h"

namespace QMV42WOL {

ElementStore::ValueRange WeatherLimits::HumidityAtMost(float dryBulb, float pressure) {
  // The design days are built at the site's own pressure, which is checked
  // on read, each hour at most saturated: what is read makes results that
  // read back, held to the same allowance.
  constexpr ElementStore::ValueRange kAny{0, HumidityRatio.high, units::kNoUnit};
  // Written as negated comparisons so that a NaN pressure or dry-bulb also takes this way out,
  // instead of reaching the saturation relation.
  if (!(pressure > 0) || !(dryBulb >= psychro::kMinTemperature && dryBulb <= psychro::kMaxTemperature)) return kAny;
  const double vapour = psychro::SaturationPressure(dryBulb);
  // Where the saturation pressure reaches the total pressure no dry air is left to relate the
  // water to, and the ratio would divide by zero or turn negative.
  if (!(vapour < pressure)) return kAny;
  // The allowance scales with the ratio and the tolerance is added to it, so very cold air, whose
  // saturated ratio is close to zero, still gets some room.
  return {0, psychro::HumidityRatio(pressure, vapour) * psychro::kSaturationAllowance + psychro::kHumidityTolerance,
          units::kNoUnit};
}

namespace {

using ElementStore::RecordCheck;
using ElementStore::ValueRange;
namespace L = WeatherLimits;

// Keeps the first value outside its limits, named with its value and limits,
// instead of refusing the record: what a weather being built is told.
class FirstOutside {
 public:
  void Require(double value, ValueRange range, std::string_view field) const {
    Require(value, range, [field] { return std::string(field); });
  }
  // Takes the name as a callable, so that a loop over hundreds of values builds the text only for
  // the one refused. Strings are not invocable and go to the overload above.
  template <std::invocable FieldName>
  void Require(double value, ValueRange range, FieldName&& fieldName) const {
    // Once something is found, later calls return at once, which keeps the first refusal. A NaN
    // fails both comparisons and so counts as outside.
    if (found || (value >= range.low && value <= range.high)) return;
    found = ElementStore::RefusalText({{}, std::string(fieldName()), value, range});
  }
  // Held as the store holds a single: to the range's ends as single precision rounds them.
  void RequireSingle(float value, ValueRange range, std::string_view field) const {
    // A clearness of 0.7 held as a float is about 0.69999999, below the double 0.7; a plain
    // Require would refuse the very end of the range.
    if (!RecordCheck::HoldsSingle(value, range)) Require(value, range, field);
  }
  // Mutable because the templates take their checker by const reference, as they do a RecordCheck.
  mutable std::optional<std::string> found;
};

// The bounds come from the array type, so the same loop serves the 12 months and the 17 surfaces,
// and the number in the name is the array's own index.
template <class Values, class Check>
void RequireEach(const Values& values, ValueRange range, const std::string& field, const Check& check) {
  for (int i = Values::Lower; i <= Values::Upper; ++i)
    check.Require(values[i], range, [&] { return field + " " + std::to_string(i); });
}

template <class Check>
void RequireEachHour(const Hourly& values, ValueRange range, const std::string& field, const Check& check) {
  for (int hour = 1; hour <= kHours; ++hour)
    check.Require(values[hour], range, [&] { return field + " at hour " + std::to_string(hour); });
}

// Goes through all hours of one surface before the next, the order in which the array stores them:
// hour 24 of surface 1 is reported before hour 1 of surface 2.
template <class Check>
void RequireEachHourAndSurface(const HourBySurface& values, ValueRange range, const std::string& field,
                               const Check& check) {
  for (int surface = 1; surface <= kSurfaces; ++surface)
    for (int hour = 1; hour <= kHours; ++hour)
      check.Require(values(hour, surface), range, [&] {
        return field + " on surface " + std::to_string(surface) + " at hour " + std::to_string(hour);
      });
}

template <class Check>
void RequireSite(const DesParmsStruct& parms, const Check& check) {
  // The order of kSiteValues decides which of several bad values is named first.
  for (const L::SiteValue& site : L::kSiteValues) check.RequireSingle(parms.*site.field, site.limits, site.name);
}

template <class Check>
void RequireRules(const DesParmsStruct& parms, const Check& check) {
  // The ranges here are worked out from the dry-bulbs and the elevation, so RequireSite must come
  // first. With a summer dry-bulb of 90, the wet-bulb may reach 89.5 and the winter dry-bulb 80.
  check.RequireSingle(parms.SummerWB, L::SummerWetBulbWithin(parms.SummerDB, parms.DesElevation),
                      "summer coincident wet-bulb");
  check.RequireSingle(parms.WinterDB, L::WinterDryBulbBelow(parms.SummerDB), "winter design dry-bulb");
  check.RequireSingle(parms.WinterWB, L::WinterWetBulbWithin(parms.WinterDB, parms.DesElevation),
                      "winter coincident wet-bulb");
}

template <class Check>
void RequireParms(const DesParmsStruct& parms, const Check& check) {
  RequireSite(parms, check);
  RequireEach(parms.MaximumDB, L::DesignDayTemperature, "highest dry-bulb of month", check);
  RequireEach(parms.MinimumDB, L::DesignDayTemperature, "lowest dry-bulb of month", check);
  RequireEach(parms.MaximumWB, L::DesignDayTemperature, "wet-bulb at the highest dry-bulb of month", check);
  RequireEach(parms.MinimumWB, L::DesignDayTemperature, "wet-bulb at the lowest dry-bulb of month", check);
  // The months the design cooling calculation runs, as the form picks them.
  check.Require(parms.FirstDesMonth, L::CalculationMonth, "first design cooling calculation month");
  // Each month is held to 1 to 12 by itself; no order between first and last is asked for.
  check.Require(parms.LastDesMonth, L::CalculationMonth, "last design cooling calculation month");
  RequireRules(parms, check);
}

template <class Check>
void RequireMonth(const DesMonthStruct& month, std::string_view monthName, const DesParmsStruct& site,
                  const Check& check) {
  const std::string day = std::string(monthName) + " design day ";
  const WeatherDay& d = month.Day;
  RequireEachHour(d.DB, L::DesignDayTemperature, day + "dry-bulb", check);
  RequireEachHour(d.SH, L::HumidityRatio, day + "humidity ratio", check);
  // A second pass, after dry-bulb and humidity have met their fixed ranges, so a bad temperature
  // is reported as such. If the pressure gives no saturation, the limit falls back to the fixed
  // range and this pass adds nothing.
  for (int hour = 1; hour <= kHours; ++hour)
    check.Require(d.SH[hour], L::HumidityAtMost(d.DB[hour], site.DesBaromPress), [&] {
      // The name ends in a comma because the message carries on after it with the value and its
      // limits.
      return day + "humidity ratio at hour " + std::to_string(hour) + ", above saturated air of that hour's dry-bulb,";
    });
  RequireEachHour(d.IDN, L::Radiation, day + "direct normal radiation", check);
  RequireEachHourAndSurface(d.IDIFF, L::Radiation, day + "diffuse radiation", check);
  RequireEachHourAndSurface(d.ITOT, L::Radiation, day + "total radiation", check);
  RequireEachHourAndSurface(d.SBeamTrn, L::Radiation, day + "transmitted beam radiation", check);
  RequireEachHourAndSurface(d.SBeamAbs, L::Radiation, day + "absorbed beam radiation", check);
  RequireEachHour(d.AltAngle, L::Angle, day + "solar altitude", check);
  RequireEachHour(d.AziAngle, L::Angle, day + "solar azimuth", check);
  RequireEachHour(d.HrAngle, L::Angle, day + "hour angle", check);
  check.Require(d.DecAngle, L::Angle, day + "declination");
  RequireEach(month.DesMaxSol, L::Radiation, day + "largest solar gain on surface", check);
  check.Require(month.DesSolarMult, L::SolarMultiplier, day + "solar multiplier");
}

// Humidity ratio of nearly dry air: the lowest wet-bulb a dry-bulb can have.
constexpr float kDryAirHumidityRatio = 0.00001f;

// The wet-bulb of nearly dry air at `dryBulb` and the pressure of
// `elevation`, as single precision holds it; nothing where either lies
// outside what the moist-air relations take, which its own limits refuse.
std::optional<float> DryAirWetBulb(double dryBulb, double elevation) {
  try {
    // Narrowed to single precision because the wet-bulbs compared with it are stored as singles.
    return static_cast<float>(psychro::WetBulb(SitePressure(static_cast<float>(elevation)), static_cast<float>(dryBulb),
                                               kDryAirHumidityRatio));
  } catch (const vb::Error&) {
    return std::nullopt;
  }
}

}  // namespace

namespace WeatherLimits {

// Where the dry-air wet-bulb cannot be computed, the fixed low end of -55 stands in, so only the
// upper rule still narrows the range.
ValueRange SummerWetBulbWithin(double summerDryBulb, double elevation) {
  const double lowest = DryAirWetBulb(summerDryBulb, elevation).value_or(SummerWetBulb.low);
  return {std::max(SummerWetBulb.low, lowest), summerDryBulb - 0.5, units::kTemperature};
}

ValueRange WinterWetBulbWithin(double winterDryBulb, double elevation) {
  const float saturated = SaturatedDesignWetBulb(static_cast<float>(winterDryBulb));
  // The lower of the two is taken so that a saturated design wet-bulb is accepted even where it
  // falls below the dry-air one; without a dry-air value, the saturated one serves alone.
  const double lowest = std::min<double>(DryAirWetBulb(winterDryBulb, elevation).value_or(saturated), saturated);
  return {std::max(WinterWetBulb.low, lowest), winterDryBulb, units::kTemperature};
}

}  // namespace WeatherLimits

std::optional<std::string> SiteValueOutsideLimits(const DesParmsStruct& parms) {
  const FirstOutside check;
  RequireSite(parms, check);
  return check.found;
}

std::optional<std::string> DesignWeatherOutsideLimits(const DesParmsStruct& parms,
                                                      const vb::Array<DesMonthStruct, 1, kMonths>& months) {
  const FirstOutside check;
  RequireParms(parms, check);
  // Months count from 1 but their names from 0: month 1 takes name 0. The loop runs through all
  // twelve even after a refusal, which later months cannot replace.
  for (int m = 1; m <= kMonths; ++m) RequireMonth(months[m], kDesignMonthNames[m - 1], parms, check);
  return check.found;
}

void RequireWithinLimits(const DesParmsStruct& parms, const RecordCheck& check) { RequireParms(parms, check); }

void RequireWithinLimits(const DesMonthStruct& month, std::string_view monthName, const DesParmsStruct& site,
                         const RecordCheck& check) {
  RequireMonth(month, monthName, site, check);
}

}  // namespace QMV42WOL

#pragma once
// What the numbers of a project's design weather may hold, in the units of
// the design weather file (°F, ft, lb/lb, Btu/(hr ft²), radians). The weather
// form accepts exactly the site values, and the weather store refuses a file
// holding anything else: a value no form can enter never reaches a
// calculation. The design days are made from the site values, so their
// limits follow from the form's.

#include <numbers>
#include <string_view>

#include "ElementStore/RecordCheck.h"
#include "QMV42WOL/WeatherRecords.h"
#include "Quorril/MonthNames.h"
#include "units/UnitTable.h"

namespace QMV42WOL {
namespace WeatherLimits {

using ElementStore::ValueRange;

// The site, as the weather form takes it.
inline constexpr ValueRange Latitude{-90, 90, units::kNoUnit};  // degrees, north positive
inline constexpr ValueRange Longitude{-180, 180, units::kNoUnit};
inline constexpr ValueRange Elevation{-999, 15000, units::kLength};
inline constexpr ValueRange SummerDryBulb{50, 140, units::kTemperature};
inline constexpr ValueRange SummerWetBulb{-55, 140, units::kTemperature};
inline constexpr ValueRange DailyRange{5, 50, units::kTemperatureDifference};
inline constexpr ValueRange WinterDryBulb{-55, 130, units::kTemperature};
inline constexpr ValueRange WinterWetBulb{-55, 130, units::kTemperature};
inline constexpr ValueRange Clearness{0.7, 1.3, units::kNoUnit};

// The rules between the site's values, each the range one value may take
// given another: the weather form holds a value to them, and the weather
// store refuses a site that breaks one, on reading it and before saving it.
// A coincident wet-bulb lies below its dry-bulb (air is never more than
// saturated), and the winter design dry-bulb well below the summer's.
constexpr ValueRange SummerWetBulbBelow(double summerDryBulb) {
  return {SummerWetBulb.low, summerDryBulb - 0.5, units::kTemperature};
}
constexpr ValueRange WinterWetBulbBelow(double winterDryBulb) {
  return {WinterWetBulb.low, winterDryBulb - 0.1, units::kTemperature};
}
constexpr ValueRange WinterDryBulbBelow(double summerDryBulb) {
  return {WinterDryBulb.low, summerDryBulb - 10, units::kTemperature};
}

// The design days: no hour is colder than the coldest winter design
// dry-bulb less the widest daily range, nor warmer than the warmest summer
// design dry-bulb; air at 140 °F saturated holds less than 0.2 lb of water
// per lb; the sun at clearness 1.3 with the ground's reflection gives no
// surface 1,000 Btu/(hr ft²).
inline constexpr ValueRange DesignDayTemperature{WinterDryBulb.low - DailyRange.high, SummerDryBulb.high,
                                                 units::kTemperature};
inline constexpr ValueRange HumidityRatio{0, 0.2, units::kNoUnit};
inline constexpr ValueRange Radiation{0, 1000, units::kNoUnit};
inline constexpr ValueRange Angle{-2 * std::numbers::pi, 2 * std::numbers::pi, units::kNoUnit};
inline constexpr ValueRange SolarMultiplier{0, 1, units::kNoUnit};

}  // namespace WeatherLimits

// The months as the design days and their messages name them.
inline constexpr const auto& kDesignMonthNames = Quorril::kMonthNames;

// Raise ElementStore::DamagedRecordError through `check` at the first value
// outside its limits: the site's design parameters (their rules between
// values among them), or the design day of month `month` (its name in
// `monthName`).
void RequireWithinLimits(const DesParmsStruct& parms, const ElementStore::RecordCheck& check);
// The same for the rules between the site's values alone: what a save must
// not store.
void RequireRulesBetweenFields(const DesParmsStruct& parms, const ElementStore::RecordCheck& check);
void RequireWithinLimits(const DesMonthStruct& month, std::string_view monthName,
                         const ElementStore::RecordCheck& check);

}  // namespace QMV42WOL

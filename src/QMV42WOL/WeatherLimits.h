#pragma once
// What the numbers of a project's design weather may hold, in the units of
// the design weather file (°F, ft, lb/lb, Btu/(hr ft²), radians): the one
// table of a site's limits. The weather form accepts exactly the site values,
// the design days are built only for a site within them, the weather store
// refuses a file holding anything else, and the city weather database holds
// no station outside them: a value no form can enter never reaches a
// calculation, and every city of the database can be entered. The design
// days are made from the site values, so their limits follow from the
// site's.

#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "ElementStore/RecordCheck.h"
#include "QMV42WOL/WeatherRecords.h"
#include "Quorril/MonthNames.h"
#include "psychro/MoistAir.h"
#include "units/UnitTable.h"

namespace QMV42WOL {
namespace WeatherLimits {

using ElementStore::ValueRange;

// The site, as the weather form takes it. Every elevation the standard
// atmosphere gives a pressure for, far beyond the highest station (15,423 ft)
// and the shore of the Dead Sea (-1,412 ft). Winters as cold as the coldest
// station's (a design dry-bulb of -65.6 °F, with its wet-bulb half a degree
// below), summers as cool as the polar ones (31.8 °F on the Antarctic coast,
// colder on its plateau), and days that hardly swing at all (2.3 °F on a
// light ship).
inline constexpr ValueRange Latitude{-90, 90, units::kNoUnit};  // degrees, north positive
inline constexpr ValueRange Longitude{-180, 180, units::kNoUnit};
inline constexpr ValueRange Elevation{psychro::kLowestAltitude, psychro::kHighestAltitude, units::kLength};
inline constexpr ValueRange SummerDryBulb{0, 140, units::kTemperature};
inline constexpr ValueRange SummerWetBulb{-55, 140, units::kTemperature};
inline constexpr ValueRange DailyRange{0, 50, units::kTemperatureDifference};
inline constexpr ValueRange WinterDryBulb{-80, 130, units::kTemperature};
inline constexpr ValueRange WinterWetBulb{-80, 130, units::kTemperature};
inline constexpr ValueRange Clearness{0.7, 1.3, units::kNoUnit};

// The rules between the site's values, each the range one value may take
// given others: the weather form holds a value to them, and the weather
// store refuses a site that breaks one, on reading it and before saving it.
// A coincident wet-bulb lies below its dry-bulb (air is never more than
// saturated) and no lower than that of dry air at the site's elevation, and
// the winter design dry-bulb well below the summer's.
ValueRange SummerWetBulbWithin(double summerDryBulb, double elevation);
// Winter air may be saturated: air so cold holds so little water that its
// wet-bulb at 50 % relative humidity (an older version's design) lies within
// a few hundredths of its dry-bulb (Tompo, -63.4 °F: -63.44 °F). Its lowest
// is the design days' saturated wet-bulb where that lies below the dry air's
// (Tura, -60.7 °F: -61.2).
ValueRange WinterWetBulbWithin(double winterDryBulb, double elevation);
constexpr ValueRange WinterDryBulbBelow(double summerDryBulb) {
  return {WinterDryBulb.low, summerDryBulb - 10, units::kTemperature};
}

// The design days: no hour is colder than the coldest winter design
// dry-bulb less the widest daily range, nor warmer than the warmest summer
// design dry-bulb; air at 140 °F saturated holds 4.6 lb of water per lb at
// the pressure of the highest elevation (0.15 at sea level); the sun at
// clearness 1.3 with the ground's reflection gives no surface 1,000
// Btu/(hr ft²).
inline constexpr ValueRange DesignDayTemperature{WinterDryBulb.low - DailyRange.high, SummerDryBulb.high,
                                                 units::kTemperature};
inline constexpr ValueRange HumidityRatio{0, 5, units::kNoUnit};
// An hour of a design day holds no more water than saturated air of its
// dry-bulb at the site's pressure, as the design days are built, but for the
// allowance the calculation's results are read back with (a tenth, 0.5 % and
// 1e-5 lb/lb): the calculation's outdoor air is that hour's. Any humidity
// when the site's pressure or the hour's dry-bulb gives no saturation.
ValueRange HumidityAtMost(float dryBulb, float pressure);
inline constexpr ValueRange Radiation{0, 1000, units::kNoUnit};
inline constexpr ValueRange Angle{-2 * std::numbers::pi, 2 * std::numbers::pi, units::kNoUnit};
inline constexpr ValueRange SolarMultiplier{0, 1, units::kNoUnit};
// A month of the year: the first and last the design cooling calculation runs.
inline constexpr ValueRange CalculationMonth{1, 12, units::kNoUnit};

// A value of the site: its name as messages give it, its limits and the
// field of the design weather that holds it.
struct SiteValue {
  std::string_view name;
  ValueRange limits;
  float DesParmsStruct::*field;
};
inline constexpr SiteValue kSiteValues[] = {
    {"latitude", Latitude, &DesParmsStruct::DesLatitude},
    {"longitude", Longitude, &DesParmsStruct::DesLongitude},
    {"elevation", Elevation, &DesParmsStruct::DesElevation},
    {"summer design dry-bulb", SummerDryBulb, &DesParmsStruct::SummerDB},
    {"summer coincident wet-bulb", SummerWetBulb, &DesParmsStruct::SummerWB},
    {"daily range", DailyRange, &DesParmsStruct::DailyRange},
    {"winter design dry-bulb", WinterDryBulb, &DesParmsStruct::WinterDB},
    {"winter coincident wet-bulb", WinterWetBulb, &DesParmsStruct::WinterWB},
    {"clearness number", Clearness, &DesParmsStruct::AtmosClear},
};

}  // namespace WeatherLimits

// The first of the site's values `parms` holds outside its limits, named
// with the value and the limits ("its winter design dry-bulb is -90, outside
// -80 to 130 °F"); nothing when every one lies within them.
std::optional<std::string> SiteValueOutsideLimits(const DesParmsStruct& parms);
// The same for the whole design weather, its design days too: what the
// weather store would refuse to read.
std::optional<std::string> DesignWeatherOutsideLimits(const DesParmsStruct& parms,
                                                      const vb::Array<DesMonthStruct, 1, kMonths>& months);

// The months as the design days and their messages name them.
inline constexpr const auto& kDesignMonthNames = Quorril::kMonthNames;

// Raise ElementStore::DamagedRecordError through `check` at the first value
// outside its limits: the site's design parameters (their rules between
// values among them), or the design day of month `month` (its name in
// `monthName`) of the site `site`.
void RequireWithinLimits(const DesParmsStruct& parms, const ElementStore::RecordCheck& check);
void RequireWithinLimits(const DesMonthStruct& month, std::string_view monthName, const DesParmsStruct& site,
                         const ElementStore::RecordCheck& check);

}  // namespace QMV42WOL

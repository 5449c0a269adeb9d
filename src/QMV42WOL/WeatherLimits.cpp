#include "QMV42WOL/WeatherLimits.h"

#include <string>

namespace QMV42WOL {
namespace {

using ElementStore::RecordCheck;
using ElementStore::ValueRange;
namespace L = WeatherLimits;

template <class Values>
void RequireEach(const Values& values, ValueRange range, const std::string& field, const RecordCheck& check) {
  for (int i = Values::Lower; i <= Values::Upper; ++i)
    check.Require(values[i], range, [&] { return field + " " + std::to_string(i); });
}

void RequireEachHour(const Hourly& values, ValueRange range, const std::string& field, const RecordCheck& check) {
  for (int hour = 1; hour <= kHours; ++hour)
    check.Require(values[hour], range, [&] { return field + " at hour " + std::to_string(hour); });
}

void RequireEachHourAndSurface(const HourBySurface& values, ValueRange range, const std::string& field,
                               const RecordCheck& check) {
  for (int surface = 1; surface <= kSurfaces; ++surface)
    for (int hour = 1; hour <= kHours; ++hour)
      check.Require(values(hour, surface), range, [&] {
        return field + " on surface " + std::to_string(surface) + " at hour " + std::to_string(hour);
      });
}

}  // namespace

void RequireWithinLimits(const DesParmsStruct& parms, const RecordCheck& check) {
  check.Require(parms.DesLatitude, L::Latitude, "latitude");
  check.Require(parms.DesLongitude, L::Longitude, "longitude");
  check.Require(parms.DesElevation, L::Elevation, "elevation");
  check.Require(parms.SummerDB, L::SummerDryBulb, "summer design dry-bulb");
  check.Require(parms.SummerWB, L::SummerWetBulb, "summer coincident wet-bulb");
  check.Require(parms.DailyRange, L::DailyRange, "daily range");
  check.Require(parms.WinterDB, L::WinterDryBulb, "winter design dry-bulb");
  check.Require(parms.WinterWB, L::WinterWetBulb, "winter coincident wet-bulb");
  check.Require(parms.AtmosClear, L::Clearness, "clearness number");
  RequireEach(parms.MaximumDB, L::DesignDayTemperature, "highest dry-bulb of month", check);
  RequireEach(parms.MinimumDB, L::DesignDayTemperature, "lowest dry-bulb of month", check);
  RequireEach(parms.MaximumWB, L::DesignDayTemperature, "wet-bulb at the highest dry-bulb of month", check);
  RequireEach(parms.MinimumWB, L::DesignDayTemperature, "wet-bulb at the lowest dry-bulb of month", check);
  RequireRulesBetweenFields(parms, check);
}

void RequireRulesBetweenFields(const DesParmsStruct& parms, const RecordCheck& check) {
  check.RequireSingle(parms.SummerWB, L::SummerWetBulbBelow(parms.SummerDB), "summer coincident wet-bulb");
  check.RequireSingle(parms.WinterDB, L::WinterDryBulbBelow(parms.SummerDB), "winter design dry-bulb");
  check.RequireSingle(parms.WinterWB, L::WinterWetBulbBelow(parms.WinterDB), "winter coincident wet-bulb");
}

void RequireWithinLimits(const DesMonthStruct& month, std::string_view monthName, const RecordCheck& check) {
  const std::string day = std::string(monthName) + " design day ";
  const WeatherDay& d = month.Day;
  RequireEachHour(d.DB, L::DesignDayTemperature, day + "dry-bulb", check);
  RequireEachHour(d.SH, L::HumidityRatio, day + "humidity ratio", check);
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

}  // namespace QMV42WOL

#include "VTMDesignLoadObj11/results/ResultLimits.h"

#include <cstddef>
#include <string_view>

#include "QMV42WOL/WeatherLimits.h"

namespace VTMDesignLoadObj11 {
namespace {

namespace L = QMV42WOL::WeatherLimits;
using ElementStore::ValueRange;

// The record holds only floats, in the order they stand on file, so a value's
// place in memory is its place on file.
static_assert(sizeof(WeatherSummaryRec) == 2324);

// Keeps the first value of `record` outside its limits. The values were
// stored in single precision from values the weather store took, so they are
// compared as the store compares them; a name is built only for the one kept.
class FirstOutside {
 public:
  explicit FirstOutside(const WeatherSummaryRec& record) : record_(record) {}

  template <class FieldName>
  void Require(const float& value, ValueRange limits, FieldName&& fieldName) {
    if (found || ElementStore::RecordCheck::HoldsSingle(value, limits)) return;
    const auto offset = reinterpret_cast<const std::byte*>(&value) - reinterpret_cast<const std::byte*>(&record_);
    found = DamagedValue{offset, value, fieldName(), limits};
  }

  std::optional<DamagedValue> found;

 private:
  const WeatherSummaryRec& record_;
};

// A design-day hour's wet-bulb, of its dry-bulb and humidity ratio, is no
// warmer than its dry-bulb. Dry air at the coldest dry-bulb a design day
// holds has a wet-bulb some hundredths of a degree below it, at any site.
constexpr ValueRange DesignDayWetBulb{L::DesignDayTemperature.low - 1, L::DesignDayTemperature.high,
                                      L::DesignDayTemperature.unit};

// Each hour of each design day, in file order (the month varying fastest).
void RequireEachHour(FirstOutside& check, const MonthHourSingles& values, ValueRange limits, std::string_view what) {
  for (int hour = MonthHourSingles::Lower2; hour <= MonthHourSingles::Upper2; ++hour)
    for (int month = MonthHourSingles::Lower1; month <= MonthHourSingles::Upper1; ++month)
      check.Require(values.at(month, hour), limits, [&] {
        return "the " + std::string(QMV42WOL::kDesignMonthNames[month - 1]) + " " + std::to_string(hour) + ":00 " +
               std::string(what) + " of its design weather";
      });
}

}  // namespace

std::optional<DamagedValue> FirstOutsideLimits(const WeatherSummaryRec& weather) {
  FirstOutside check(weather);
  RequireEachHour(check, weather.DB, L::DesignDayTemperature, "dry-bulb");
  RequireEachHour(check, weather.WB, DesignDayWetBulb, "wet-bulb");
  const auto named = [](const char* name) { return [name] { return std::string(name); }; };
  check.Require(weather.WinterDB, L::WinterDryBulb, named("the winter design dry-bulb of its design weather"));
  check.Require(weather.WinterWB, L::WinterWetBulb, named("the winter coincident wet-bulb of its design weather"));
  check.Require(weather.Altitude, L::Elevation, named("the elevation of its design weather"));
  return check.found;
}

}  // namespace VTMDesignLoadObj11

// The design days' dry-bulb and humidity profiles.

#include <algorithm>
#include <array>
#include <cmath>

#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/DesignAir.h"
#include "QMV42WOL/DesignProfiles.h"
#include "vb/Error.h"

namespace QMV42WOL {

void CWeather::BuildDesignTemps(int16_t month, std::span<const float, kHours> fractionBelowMax) {
  const DesParmsStruct& p = parms();
  WeatherDay& day = records_->months[month].Day;
  const DesignAir air(p.DesBaromPress);
  const double maxDB = p.MaximumDB[month];
  const double minDB = p.MinimumDB[month];
  const double wMax = air.HumRatio(p.MaximumDB[month], p.MaximumWB[month]);
  const double wMin = air.HumRatio(p.MinimumDB[month], p.MinimumWB[month]);
  for (int h = 1; h <= kHours; ++h) {
    const double f = fractionBelowMax[h - 1];
    day.DB[h] = static_cast<float>(maxDB - (maxDB - minDB) * f);
    day.SH[h] = static_cast<float>(std::min(wMax - (wMax - wMin) * f, double{air.SaturationHumRatio(day.DB[h])}));
  }
}

void CWeather::CalcDesignTempsA() {
  vb::TrapVoid(Source(), "CalcDesignTempsA()", [&] {
    for (int16_t m = 1; m <= kMonths; ++m) BuildDesignTemps(m, kDailyRangeFraction);
    if (parms().DayLightSavings) ShiftForDST(false);
  });
}

namespace {

// The wet-bulb of air short of saturation: half a degree below its
// dry-bulb. Air so cold that it cannot hold the driest design humidity
// (kDriestDesignHumRatio; colder than about -5 °F at sea level) may have a
// wet-bulb closer than that even when wholly dry (a summer design dry-bulb
// near 0 °F in its cool months, a day 10 °F below it): it is taken half
// saturated then.
float ShortOfSaturationWetBulb(const DesignAir& air, float dryBulb, float saturated) {
  const float wetBulb = SaturatedDesignWetBulb(dryBulb);
  if (saturated < kDriestDesignHumRatio && wetBulb < air.WetBulb(dryBulb, 0))
    return air.WetBulb(dryBulb, 0.5f * saturated);
  return wetBulb;
}

// The wet-bulb of hour h of a design day whose air holds at most wMax: the
// wet-bulb at that humidity ratio where the air could hold more, else (and
// never closer than that to the dry-bulb) short of saturation.
float DesignWetBulb(const DesignAir& air, float dryBulb, float wMax) {
  const float saturated = air.SaturationHumRatio(dryBulb);
  if (saturated > wMax) {
    const float wetBulb = air.WetBulb(dryBulb, wMax);
    return std::min(wetBulb, ShortOfSaturationWetBulb(air, dryBulb, saturated));
  }
  return ShortOfSaturationWetBulb(air, dryBulb, saturated);
}

}  // namespace

DesignDayExtremes BuildCorrectedDay(const DesignAir& air, float maxDB, float maxWB, double range, WeatherDay& day) {
  DailyProfile(maxDB, range, day.DB);
  // A dry site's cool months may ask for a wet-bulb drier than dry air:
  // their humidity is floored, their dry-bulbs stay as corrected.
  const float wMax = air.DesignHumRatio(maxDB, maxWB);
  Hourly wetBulb;
  for (int h = 1; h <= kHours; ++h) {
    wetBulb[h] = DesignWetBulb(air, day.DB[h], wMax);
    day.SH[h] = air.HumRatio(day.DB[h], wetBulb[h]);
  }
  // The day's extremes, each dry-bulb with the wet-bulb of its own hour.
  DesignDayExtremes e{day.DB[1], day.DB[1], wetBulb[1], wetBulb[1]};
  for (int h = 2; h <= kHours; ++h) {
    if (day.DB[h] > e.maxDB) {
      e.maxDB = day.DB[h];
      e.maxWB = wetBulb[h];
    }
    if (day.DB[h] < e.minDB) {
      e.minDB = day.DB[h];
      e.minWB = wetBulb[h];
    }
  }
  return e;
}

void CWeather::CalcDesignTempsB() {
  vb::TrapVoid(Source(), "CalcDesignTempsB()", [&] {
    if (tempCorrFileName_.empty()) return;
    const TempCorrTable table = ReadTempCorrFile(tempCorrFileName_);
    DesParmsStruct& p = parms();
    const MonthlyCorrections corrections = InterpolateCorrections(table, p.SummerDB, p.WinterDB);
    const DesignAir air(p.DesBaromPress);
    for (int16_t m = 1; m <= kMonths; ++m) {
      const int c = CorrectionMonth(m, p.DesLatitude);
      const auto maxDB = static_cast<float>(p.SummerDB + corrections.DryBulb[c]);
      // A wet-bulb cannot exceed its dry-bulb: a humid site far out on the
      // range scale would otherwise ask for air wetter than saturated.
      const auto maxWB = std::min(maxDB, static_cast<float>(p.SummerWB + corrections.WetBulb[c]));
      // The month's extremes are taken before the daylight saving shift,
      // which only moves the hours.
      const DesignDayExtremes e = BuildCorrectedDay(air, maxDB, maxWB, p.DailyRange, records_->months[m].Day);
      p.MaximumDB[m] = e.maxDB;
      p.MinimumDB[m] = e.minDB;
      p.MaximumWB[m] = e.maxWB;
      p.MinimumWB[m] = e.minWB;
    }
    if (p.DayLightSavings) ShiftForDST(false);
  });
}

void CWeather::CalcDesignTempsC(int16_t nMonth) {
  vb::TrapVoid(Source(), "CalcDesignTempsC()", [&] {
    if (!Months::InBounds(nMonth)) vb::Raise(vb::err::SubscriptOutOfRange);
    const Hourly& dryBulb = records_->months[nMonth].Day.DB;
    float hi = dryBulb[1], lo = dryBulb[1];
    for (int h = 2; h <= kHours; ++h) {
      if (dryBulb[h] > hi) hi = dryBulb[h];
      else if (dryBulb[h] < lo) lo = dryBulb[h];
    }
    const double range = hi - lo;
    std::array<float, kHours> fraction{};  // a flat day stays at the maximum
    if (std::abs(range) >= 0.001)
      for (int h = 1; h <= kHours; ++h) fraction[h - 1] = static_cast<float>((hi - dryBulb[h]) / range);
    BuildDesignTemps(nMonth, fraction);
  });
}

}  // namespace QMV42WOL

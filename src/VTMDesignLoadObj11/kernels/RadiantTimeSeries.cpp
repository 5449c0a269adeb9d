#include "VTMDesignLoadObj11/kernels/RadiantTimeSeries.h"

#include <array>

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

ZELKOR_HOUR_LOOPS void RTSCoolingLoadCalcs(const HourlyProfile& gain, double radFraction, std::string_view coeffType,
                                           const RTSCoeffsRec& rts, HourlyProfile& load) {
  const double convectiveFraction = 1 - radFraction;
  const RTSSeries& series = coeffType == SolarCoeffType ? rts.Solar : rts.NonSolar;
  // Two days of gains in a row, so that the gain j hours before hour t is days[t − j + 24].
  std::array<double, 2 * HoursPerDay> days;
  for (int h = 0; h < HoursPerDay; ++h) days[h] = days[h + HoursPerDay] = gain[h];
  // Every hour's sum runs over j in order, each factor with the radiant fraction folded in; the hours
  // are summed side by side.
  std::array<double, HoursPerDay> sums{};
  for (int j = 0; j < HoursPerDay; ++j) {
    const double factor = series[j] * radFraction;
    const double* before = days.data() + HoursPerDay - j;
    for (int t = 0; t < HoursPerDay; ++t) sums[t] += before[t] * factor;
  }
  for (int t = 0; t < HoursPerDay; ++t) load[t] = vb::ToSingle(sums[t] + gain[t] * convectiveFraction);
}

}  // namespace VTMDesignLoadObj11

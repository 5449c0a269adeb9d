#include "VTMDesignLoadObj11/kernels/RadiantTimeSeries.h"

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

void RTSCoolingLoadCalcs(const HourlyProfile& gain, double radFraction, std::string_view coeffType,
                         const RTSCoeffsRec& rts, HourlyProfile& load) {
  const double convectiveFraction = 1 - radFraction;
  const RTSSeries& series = coeffType == SolarCoeffType ? rts.Solar : rts.NonSolar;
  vb::Array<int16_t, 0, HoursPerDay - 1> lag;
  for (int16_t t = 0; t < HoursPerDay; ++t) {
    PreviousHrs(t, lag);
    double sum = 0;
    for (int j = 0; j < HoursPerDay; ++j) sum += gain[lag[j]] * series[j] * radFraction;
    load[t] = vb::ToSingle(sum + gain[t] * convectiveFraction);
  }
}

}  // namespace VTMDesignLoadObj11

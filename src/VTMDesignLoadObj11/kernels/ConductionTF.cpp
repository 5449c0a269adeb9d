#include "VTMDesignLoadObj11/kernels/ConductionTF.h"

namespace VTMDesignLoadObj11 {

PeriodicSettling ConductionTFCalc(std::span<const float> b, std::span<const float> d, float cSum,
                                  HourlyProfile& flux, const HourlyProfile& solAir, float roomTemp) {
  if (b.empty() || b.size() > static_cast<std::size_t>(HoursPerDay) || d.size() < b.size())
    vb::Raise(vb::err::SubscriptOutOfRange);
  const int pastHours = static_cast<int>(b.size()) - 1;
  const float constantTerm = vb::ToSingle(static_cast<double>(cSum) * roomTemp);

  // The sol-air sum of an hour is the same in every pass: form it once.
  vb::Array<int16_t, 0, HoursPerDay - 1> lag;
  HourlyProfile solAirSum;
  for (int16_t h = 0; h < HoursPerDay; ++h) {
    PreviousHrs(h, lag);
    float sum = 0;
    for (int j = 0; j <= pastHours; ++j) sum = static_cast<float>(sum + static_cast<double>(solAir[lag[j]]) * b[j]);
    solAirSum[h] = sum;
  }

  return SettlePeriodicDay(flux, [&](int16_t h) {
    PreviousHrs(h, lag);
    float fluxSum = 0;
    for (int j = 1; j <= pastHours; ++j)
      fluxSum = static_cast<float>(fluxSum + static_cast<double>(d[j]) * flux[lag[j]]);
    return static_cast<double>(solAirSum[h]) - fluxSum - constantTerm;
  });
}

}  // namespace VTMDesignLoadObj11

#pragma once
// The design day repeats itself: every hourly history of the load engine
// (conduction through walls and roofs, the room air transfer function, the
// radiant time series) wraps past midnight into the same day. This header
// holds that rule once, and the settling loop that the two recursive
// histories share.

#include <cmath>
#include <cstdint>

#include "vb/Array.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

inline constexpr int16_t HoursPerDay = 24;

// One value per hour of the design day; hour h belongs to weather hour h + 1.
using HourlyProfile = vb::Array<float, 0, 23>;

// Fills lags(k) with the hour that lies k hours before `hour`, wrapping past
// midnight: hour 0 with k = 1 gives 23. Every entry of the table is written.
template <int Lo, int Hi>
void PreviousHrs(int16_t hour, vb::Array<int16_t, Lo, Hi>& lags) {
  for (int k = Lo; k <= Hi; ++k) {
    const int before = hour - k;
    lags[k] = static_cast<int16_t>(before < 0 ? before + HoursPerDay : before);
  }
}

// How a periodic history ended: settled within the pass limit, or stopped at
// the limit still moving. The caller reports histories that did not settle.
struct PeriodicSettling {
  int16_t Passes = 0;
  bool Converged = false;
};

// A day that has not settled after this many passes keeps its last pass.
inline constexpr int16_t MaxSettlingPasses = 10;

// Whether one hour kept its value from one pass to the next: a relative
// change of at most 0.001, or, for values of 0.001 and less, an absolute
// change of at most 0.005. Every quantity is held in single precision.
inline bool HourSettled(float now, float before) {
  const float change = now - before;
  if (std::fabs(now) <= 0.001f) return std::fabs(change) <= 0.005f;
  const float relativeChange = change / now;
  return std::fabs(relativeChange) <= 0.001f;
}

// Runs passes over the day until every hour settles or the pass limit is
// reached. `values` starts at zero and is updated in place, so an hour sees
// the values of this pass for the earlier hours of the day and those of the
// pass before for the hours that wrap past midnight. `next(h)` gives the new
// value of hour h in double precision; it is stored in single precision, and
// a value beyond single precision raises Overflow (6) with the earlier hours
// of the pass already stored.
template <class NextValue>
PeriodicSettling SettlePeriodicDay(HourlyProfile& values, NextValue&& next) {
  values.Fill(0.0f);
  for (int16_t pass = 1;; ++pass) {
    bool settled = true;
    for (int16_t h = 0; h < HoursPerDay; ++h) {
      const float before = values[h];
      const float now = vb::ToSingle(next(h));
      values[h] = now;
      if (!HourSettled(now, before)) settled = false;
    }
    if (settled || pass == MaxSettlingPasses) return {pass, settled};
  }
}

}  // namespace VTMDesignLoadObj11

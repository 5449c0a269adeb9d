#pragma once
// Radiant time series of ASHRAE Handbook—Fundamentals (2021), chapter 18:
// light construction, with carpet, 10 % glass, as fractions.

#include "VTMDesignLoadObj11/kernels/RadiantTimeSeries.h"

namespace zelkor::test {

// Table 19, representative non-solar radiant time series.
inline constexpr double kNonSolarLightCarpet10[24] = {0.47, 0.19, 0.11, 0.06, 0.04, 0.03, 0.02, 0.02,
                                                      0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0, 0,
                                                      0,    0,    0,    0,    0,    0,    0, 0};
// Table 20, representative solar radiant time series.
inline constexpr double kSolarLightCarpet10[24] = {0.53, 0.17, 0.09, 0.05, 0.03, 0.02, 0.02, 0.01,
                                                   0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
                                                   0,    0,    0,    0,    0,    0,    0,    0};

inline VTMDesignLoadObj11::RTSCoeffsRec HandbookRTS() {
  VTMDesignLoadObj11::RTSCoeffsRec rts;
  for (int j = 0; j < 24; ++j) {
    rts.Solar(j) = kSolarLightCarpet10[j];
    rts.NonSolar(j) = kNonSolarLightCarpet10[j];
  }
  return rts;
}

}  // namespace zelkor::test

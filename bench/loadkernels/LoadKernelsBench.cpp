// The gain-to-load kernels of the load engine: what one exposure or one gain
// costs over the twelve design months.

#include <benchmark/benchmark.h>

#include <cmath>

#include "VTMDesignLoadObj11/kernels/ConductionTF.h"
#include "VTMDesignLoadObj11/kernels/RadiantTimeSeries.h"
#include "VTMDesignLoadObj11/kernels/RoomTransferFunctions.h"

namespace {

using namespace VTMDesignLoadObj11;

constexpr int kMonths = 12;

// A sol-air day per month: a daily swing around a mean that rises to July.
vb::Array<HourlyProfile, 1, kMonths> SolAirYear() {
  vb::Array<HourlyProfile, 1, kMonths> year;
  for (int month = 1; month <= kMonths; ++month) {
    // The mean is 60 in month 1 and 90 in month 7. The hourly sine below peaks at h = 15 and
    // bottoms at h = 3, so July runs from 65 to 115.
    const double mean = 75 + 15 * std::sin((month - 4) * 3.14159265 / 6);
    for (int h = 0; h < HoursPerDay; ++h)
      year[month][h] = static_cast<float>(mean + 25 * std::sin((h - 9) * 3.14159265 / 12));
  }
  return year;
}

CtfCoefficients Coefficients(std::initializer_list<float> values) {
  CtfCoefficients c;
  // The first value goes to index 1; elements past the end of the list keep what CtfCoefficients
  // starts with.
  int i = 1;
  for (float v : values) c[i++] = v;
  return c;
}

void BM_ConductionTFCalc_TwelveDesignDays(benchmark::State& state) {
  const auto solAir = SolAirYear();
  // A wall of some mass: U = 0.1 Btu/h·ft²·°F, slowest decay 0.8 per hour.
  const CtfCoefficients b = Coefficients({0.00001f, 0.00040f, 0.00180f, 0.00220f, 0.00120f, 0.00040f, 0.00007f});
  // These sum to 0.0608 and the b values to 0.00608, which gives the U of 0.1. The polynomial they
  // form has a root at 0.8, the slowest decay.
  const CtfCoefficients d = Coefficients({1, -1.65f, 0.84f, -0.134f, 0.0048f});
  HourlyProfile flux;
  for (auto _ : state) {
    for (int month = 1; month <= kMonths; ++month) {
      // The third argument is the sum of the b values, so it must change whenever they do.
      ConductionTFCalc(b, d, 0.00608f, flux, solAir[month], 75.0f);
      benchmark::DoNotOptimize(flux);
      benchmark::ClobberMemory();
    }
  }
  // One iteration counts 12 * 24 = 288 items, so the reported rate is per hour of profile.
  state.SetItemsProcessed(state.iterations() * kMonths * HoursPerDay);
}
BENCHMARK(BM_ConductionTFCalc_TwelveDesignDays);

void BM_AirTempTFCalc_TwelveDesignDays(benchmark::State& state) {
  const auto gain = SolAirYear();
  // Looked up before the timed loop, so that only the filter itself is measured.
  const RoomTFRec tf = RoomTFs(70);
  HourlyProfile load;
  for (auto _ : state) {
    for (int month = 1; month <= kMonths; ++month) {
      AirTempTFCalc(gain[month], tf.V0Cond, tf.V1Cond, tf.W1, load);
      benchmark::DoNotOptimize(load);
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kMonths * HoursPerDay);
}
BENCHMARK(BM_AirTempTFCalc_TwelveDesignDays);

void BM_RTSCoolingLoadCalcs_TwelveDesignDays(benchmark::State& state) {
  const auto gain = SolAirYear();
  RTSCoeffsRec rts;  // a geometric series that sums to 1
  // The 24 terms 0.3 * 0.7^j add up to 1 - 0.7^24, so dividing by that brings the sum to exactly
  // 1; the first term becomes about 0.30006. Only NonSolar is filled, because the call below
  // selects NonSolarCoeffType.
  for (int j = 0; j < HoursPerDay; ++j) rts.NonSolar[j] = std::pow(0.7, j) * 0.3 / (1 - std::pow(0.7, 24));
  HourlyProfile load;
  for (auto _ : state) {
    for (int month = 1; month <= kMonths; ++month) {
      RTSCoolingLoadCalcs(gain[month], 0.63, NonSolarCoeffType, rts, load);
      benchmark::DoNotOptimize(load.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kMonths * HoursPerDay);
}
BENCHMARK(BM_RTSCoolingLoadCalcs_TwelveDesignDays);

}  // namespace

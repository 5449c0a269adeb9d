#pragma once
// Radiant time series method: a gain's convective part is a load in its own
// hour, its radiant part is absorbed by the room and released over that hour
// and the 23 that follow, by the space's radiant time series.

#include <string_view>

#include "VTMDesignLoadObj11/kernels/PeriodicDay.h"

namespace VTMDesignLoadObj11 {

// Factor j of a series weights the gain of j hours earlier.
using RTSSeries = vb::Array<double, 0, 23>;

// The two radiant time series of one space: transmitted beam solar gains use
// the solar series, every other radiant gain the non-solar one.
struct RTSCoeffsRec {
  RTSSeries Solar;
  RTSSeries NonSolar;
};

// The series kinds as the load procedures name them; any other text,
// including "'solar'", selects the non-solar series.
inline constexpr std::string_view SolarCoeffType = "'Solar'";
inline constexpr std::string_view NonSolarCoeffType = "'NonSolar'";

// load(t) = Σ_{j=0..23} gain(t−j)·r_j·radFraction + gain(t)·(1 − radFraction),
// hours wrapping past midnight; each sum is formed in double precision and
// stored in single. With factors that sum to 1 the day's loads add up to the
// day's gains. Raises Overflow (6) when a load leaves single precision.
void RTSCoolingLoadCalcs(const HourlyProfile& gain, double radFraction, std::string_view coeffType,
                         const RTSCoeffsRec& rts, HourlyProfile& load);

}  // namespace VTMDesignLoadObj11

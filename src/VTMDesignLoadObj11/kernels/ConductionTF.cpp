/*
 * Turns conduction coefficients into a PeriodicResponse and solves it for a day's fluxes; the span
 * overload checks, prepares and solves in one call, while a prepared response can be reused for
 * further days.
 */
#include "VTMDesignLoadObj11/kernels/ConductionTF.h"

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

namespace {

bool ValidCoefficients(std::span<const float> b, std::span<const float> d) {
  // Surplus d values are accepted and ignored, since the number of b values sets the length of
  // both series.
  return !b.empty() && b.size() <= static_cast<std::size_t>(HoursPerDay) && d.size() >= b.size();
}

}  // namespace

PeriodicResponse ConductionResponse(std::span<const float> b, std::span<const float> d) {
  if (!ValidCoefficients(b, d)) return PeriodicResponse::Failing(vb::err::SubscriptOutOfRange);
  // d(1) stands for the 1 of the current flux.
  return PeriodicResponse({b, d.subspan(1, b.size() - 1)});
}

void ConductionTFCalc(const PeriodicResponse& response, float cSum, HourlyProfile& flux, const HourlyProfile& solAir,
                      float roomTemp) {
  response.Solve(solAir, vb::ToSingle(static_cast<double>(cSum) * roomTemp), flux);
}

void ConductionTFCalc(std::span<const float> b, std::span<const float> d, float cSum, HourlyProfile& flux,
                      const HourlyProfile& solAir, float roomTemp) {
  if (!ValidCoefficients(b, d)) vb::Raise(vb::err::SubscriptOutOfRange);
  ConductionTFCalc(ConductionResponse(b, d), cSum, flux, solAir, roomTemp);
}

}  // namespace VTMDesignLoadObj11

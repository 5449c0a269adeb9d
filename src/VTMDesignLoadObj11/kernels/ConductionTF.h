#pragma once
// Conduction through an opaque assembly (a wall or a roof) by its conduction
// transfer function: the hourly heat flux through one square foot, from the
// hourly sol-air temperatures of a periodic design day.

#include <cstddef>
#include <span>

#include "VTMDesignLoadObj11/kernels/PeriodicDay.h"

namespace VTMDesignLoadObj11 {

// The twelve b or d coefficients a wall or roof library delivers, b(1) to b(12).
using CtfCoefficients = vb::Array<float, 1, 12>;

// The flux into the room (Btu/h per ft²) for each hour of the day:
//   flux(h) = Σ_{j=0..N} b(j+1)·tsa(h−j) − Σ_{j=1..N} d(j+1)·flux(h−j) − Σc·troom
// with hours wrapping past midnight: the periodic day of the assembly, solved
// exactly (SolvePeriodicDay), however slowly the assembly forgets. `b` holds
// b(1)…b(N+1), so N = b.size() − 1; `d` holds d(1)… and needs at least as
// many values (d(1) is not read). The constant term and each flux are stored
// in single precision. Raises Subscript out of range (9) when `b` is empty,
// reaches back more than 23 hours or is longer than `d`, ErrNoPeriodicDay when
// the d coefficients have no periodic day, and Overflow (6) when a flux
// leaves single precision (the fluxes of the hours before it keep their new
// values).
void ConductionTFCalc(std::span<const float> b, std::span<const float> d, float cSum,
                                  HourlyProfile& flux, const HourlyProfile& solAir, float roomTemp);

// The same for coefficient arrays whose first index is 1, as the libraries
// hold them.
template <int BHi, int DHi>
void ConductionTFCalc(const vb::Array<float, 1, BHi>& b, const vb::Array<float, 1, DHi>& d, float cSum,
                      HourlyProfile& flux, const HourlyProfile& solAir, float roomTemp) {
  ConductionTFCalc(std::span<const float>(b.data(), b.Count), std::span<const float>(d.data(), d.Count), cSum, flux,
                   solAir, roomTemp);
}

// The periodic response of an assembly's b and d coefficients, prepared once
// per assembly for every design day; coefficients that ConductionTFCalc
// refuses give a response that raises the same error when it is used.
PeriodicResponse ConductionResponse(std::span<const float> b, std::span<const float> d);
inline PeriodicResponse ConductionResponse(const CtfCoefficients& b, const CtfCoefficients& d) {
  return ConductionResponse(std::span<const float>(b.data(), b.Count), std::span<const float>(d.data(), d.Count));
}

// ConductionTFCalc by a prepared response: the same fluxes, the same errors.
void ConductionTFCalc(const PeriodicResponse& response, float cSum, HourlyProfile& flux, const HourlyProfile& solAir,
                      float roomTemp);

}  // namespace VTMDesignLoadObj11

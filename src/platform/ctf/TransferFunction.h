#pragma once
// Hourly conduction transfer functions of a layer sequence, exact for
// temperatures that vary linearly between the hours:
//
//   q_in,t  = sum b_n T_out,t-n - sum c_n T_in,t-n - sum_{n>=1} d_n q_in,t-n
//   q_out,t = sum a_n T_out,t-n - sum b_n T_in,t-n - sum_{n>=1} d_n q_out,t-n
//
// n = 0 .. Terms - 1, d_0 = 1, fluxes per unit area toward the inside. b is
// the same for an assembly and its reversal (reciprocity); reversing the
// layers swaps a and c.
//
// Method: the poles are the decay rates beta_n of the assembly (zeros of the
// b entry of its transmission matrix). The response to a unit temperature
// ramp is G(0) t + G'(0) + sum K_n exp(-beta_n t), K_n the residues; its
// second difference gives the response to an hourly triangular pulse, and
// with p_n = exp(-beta_n h):
//
//   G(z) = G(0) + (1 - 1/z) [ G'(0) + sum_n K_n p_n (1 - 1/z) / (1 - p_n/z) ] / h
//
// G(z = 1) = G(0) = U whatever is kept of the sum, so the steady state is
// exact. Modes that decay by more than a factor 1e-12 per hour drop out
// through the identity sum of all K_n = -G'(0). Twelve terms leave room for
// ten modes in the denominator (b and c then reach twelve terms). An
// assembly with more modes above the cutoff keeps its slowest ones exactly
// and carries the faster ones by the first terms of their series
// (1 - 1/z) / (1 - p/z) = 1 + (p - 1)(1/z + p/z^2 + ...), cut after as
// many terms as the budget leaves; the split is chosen to make the dropped
// part, about |K| p^(terms + 1) per mode, smallest. For a concrete
// sandwich wall this error is below 1e-6 of the largest response factor.

#include <array>
#include <optional>
#include <span>

#include "ctf/Layer.h"

namespace ctf {

inline constexpr int Terms = 12;
inline constexpr int MaxModesKept = Terms - 2;  // the numerators run two terms longer
inline constexpr double TimeStepHours = 1.0;

struct HourlyTransferFunction {
  std::array<double, Terms> a{};  // outside temperature -> outside flux
  std::array<double, Terms> b{};  // outside temperature -> inside flux
  std::array<double, Terms> c{};  // inside temperature -> inside flux
  std::array<double, Terms> d{};  // flux history, d[0] = 1
  double u = 0;                   // 1 / total resistance, Btu/(h·ft²·°F)
  int terms = 0;                  // coefficients in use, 1 .. Terms
};

// Layers from the inside surface to the outside surface. No result when the
// total resistance is not positive or the result would not be finite.
std::optional<HourlyTransferFunction> ComputeHourlyTransferFunction(std::span<const Layer> insideToOutside);

}  // namespace ctf

#include "ctf/CtfCalculator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ctf/TransferFunction.h"

namespace ctf {

namespace {

bool Physical(double value) { return std::isfinite(value) && value >= 0; }

std::optional<Layer> ToLayer(double conductivity, double density, double specificHeat, double thermalResistance,
                             double thickness) {
  if (!Physical(density) || !Physical(specificHeat) || !Physical(thermalResistance) || !Physical(thickness) ||
      !std::isfinite(conductivity)) {
    return std::nullopt;
  }
  Layer layer;
  if (thermalResistance > 0) {
    layer.resistance = thermalResistance;
  } else if (thickness > 0 && conductivity > 0) {
    layer.resistance = thickness / conductivity;
  }
  layer.capacity = density * specificHeat * thickness;
  return layer;
}

// Stores a series in single precision so that every partial sum
// x(1) + ... + x(n) is exact in single precision and within a rounding of
// the exact partial sum: however a caller adds the terms up, from the first
// on in single precision (as the assembly record adds up c) or exactly (as
// a recursion settles), it gets the true sum. For a massive, well insulated
// assembly the steady state is the small difference of terms near 1 (sum d
// can be 1e-4 with d(2) near -3), so terms rounded one by one would shift
// the U-value the coefficients imply by a few per cent.
//
// Partial sum n is rounded to a grid of a power of two q(n) coarse enough
// that it, the partial sums after it and the terms after it stay below
// 2^22 q(n); the grids only get finer, so the difference of two rounded
// partial sums, the stored term, is a multiple of q(n) below 2^24 q(n) and
// exact in single precision, and so is every running sum.
void StoreWithExactPartialSums(const std::array<double, Terms>& series, CoefficientArray& target) {
  target.Fill(0.0f);
  int last = Terms - 1;
  while (last >= 0 && series[last] == 0) --last;
  std::array<double, Terms + 1> partial{};
  for (int n = 0; n <= last; ++n) partial[n + 1] = partial[n] + series[n];

  std::array<double, Terms> quantum{};
  double bound = 0;
  for (int n = last; n >= 0; --n) {
    bound = std::max({bound, std::abs(series[n]), std::abs(partial[n]), std::abs(partial[n + 1])});
    quantum[n] = std::ldexp(1.0, std::ilogb(bound) - 21);
  }
  double previous = 0;
  for (int n = 0; n <= last; ++n) {
    const double rounded = std::nearbyint(partial[n + 1] / quantum[n]) * quantum[n];
    target[n + 1] = static_cast<float>(rounded - previous);
    previous = rounded;
  }
}

}  // namespace

void CtfCalculator::AddLayer(int16_t /*number*/, bool used, float conductivity, float density, float specificHeat,
                             float thermalResistance, float thickness, float /*weight*/) {
  if (!used) return;
  const std::optional<Layer> layer = ToLayer(conductivity, density, specificHeat, thermalResistance, thickness);
  if (layer) {
    layers_.push_back(*layer);
  } else {
    invalid_ = true;
  }
}

void CtfCalculator::Compute(CoefficientArray& a, CoefficientArray& b, CoefficientArray& c, CoefficientArray& d,
                            float& u, int32_t& terms, bool& success) const {
  for (CoefficientArray* series : {&a, &b, &c, &d}) series->Fill(0.0f);
  u = 0;
  terms = 0;
  success = false;
  if (invalid_ || layers_.empty()) return;
  const std::optional<HourlyTransferFunction> result = ComputeHourlyTransferFunction(layers_);
  if (!result) return;
  StoreWithExactPartialSums(result->a, a);
  StoreWithExactPartialSums(result->b, b);
  StoreWithExactPartialSums(result->c, c);
  StoreWithExactPartialSums(result->d, d);
  u = static_cast<float>(result->u);
  terms = result->terms;
  success = true;
}

}  // namespace ctf

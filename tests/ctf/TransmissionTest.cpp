// Decay rates and transmission matrices against closed forms.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ctf/Transmission.h"

namespace {

using ctf::Layer;

// A bare slab with both faces held at the air temperatures has the modes
// sin(n pi x / L): beta_n = (n pi)^2 alpha / L^2 = (n pi)^2 / (R C).
TEST(DecayRates, BareSlabHasTheFourierModes) {
  for (const Layer slab : {Layer{1.0, 28.0}, Layer{0.333, 5.33}, Layer{4.0, 0.5}}) {
    const std::vector<Layer> layers{slab};
    const double rc = slab.resistance * slab.capacity;
    const double betaMax = 30.0;
    const std::vector<double> rates = ctf::DecayRates(layers, betaMax);
    const int expected = static_cast<int>(std::floor(std::sqrt(betaMax * rc) / std::numbers::pi));
    ASSERT_EQ(static_cast<int>(rates.size()), expected) << "RC " << rc;
    for (int n = 1; n <= expected; ++n) {
      const double exact = std::pow(n * std::numbers::pi, 2) / rc;
      EXPECT_NEAR(rates[n - 1], exact, 1e-12 * exact) << "RC " << rc << " mode " << n;
    }
  }
}

// A lumped capacity between two resistances is one node: it relaxes with
// beta = (R1 + R2) / (C R1 R2) and has no other mode.
TEST(DecayRates, LumpedCapacityBetweenResistancesHasOneMode) {
  const std::vector<Layer> layers{{0.68, 0}, {0, 3.0}, {0.25, 0}};
  const std::vector<double> rates = ctf::DecayRates(layers, 1000.0);
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_NEAR(rates[0], (0.68 + 0.25) / (3.0 * 0.68 * 0.25), 1e-12);
}

// Two heavy slabs with insulation between them have pairs of nearly equal
// modes. Every sign change of the b entry on a fine grid must be a found
// mode, and each found mode a zero of the b entry.
TEST(DecayRates, FindsCloseModePairsOfASandwichWall) {
  const std::vector<Layer> layers{{0.68, 0}, {1.0, 28.0}, {12.0, 0.13}, {1.0, 28.0}, {0.25, 0}};
  const double betaMax = 30.0;
  const std::vector<double> rates = ctf::DecayRates(layers, betaMax);

  int signChanges = 0;
  double previous = ctf::TransmissionAt(layers, 0.0).value.b;
  const int steps = 300000;
  for (int i = 1; i <= steps; ++i) {
    const double b = ctf::TransmissionAt(layers, betaMax * i / steps).value.b;
    if ((b < 0) != (previous < 0)) ++signChanges;
    previous = b;
  }
  EXPECT_EQ(static_cast<int>(rates.size()), signChanges);
  EXPECT_GT(rates.size(), 12u);
  for (std::size_t n = 0; n < rates.size(); ++n) {
    const ctf::TransmissionPoint at = ctf::TransmissionAt(layers, rates[n]);
    EXPECT_LT(std::abs(at.value.b), 1e-9 * std::abs(at.slope.b) * rates[n]) << "mode " << n;
    if (n > 0) {
      EXPECT_GT(rates[n], rates[n - 1]);
    }
  }
}

// The slope feeds the residues; it must be the derivative of the value,
// on both sides of the small-argument series.
TEST(TransmissionAt, SlopeIsTheDerivativeOfTheMatrix) {
  const std::vector<Layer> layers{{0.68, 0}, {0.052, 0.68}, {12.5, 0.13}, {1.0, 28.0}, {0, 2.0}, {0.25, 0}};
  for (const double beta : {1e-4, 0.01, 0.3, 2.0, 17.0}) {
    const double step = 1e-6 * beta;
    const ctf::Matrix2 up = ctf::TransmissionAt(layers, beta + step).value;
    const ctf::Matrix2 down = ctf::TransmissionAt(layers, beta - step).value;
    const ctf::Matrix2 slope = ctf::TransmissionAt(layers, beta).slope;
    const double entries[4][2] = {{slope.a, (up.a - down.a) / (2 * step)},
                                  {slope.b, (up.b - down.b) / (2 * step)},
                                  {slope.c, (up.c - down.c) / (2 * step)},
                                  {slope.d, (up.d - down.d) / (2 * step)}};
    for (const auto& [analytic, numeric] : entries) {
      EXPECT_NEAR(analytic, numeric, 1e-6 * std::max(1.0, std::abs(numeric))) << "beta " << beta;
    }
  }
}

// Every layer matrix has determinant 1 and reversing a sequence swaps the
// diagonal (reciprocity), which is why b does not depend on orientation.
TEST(TransmissionAt, ReversalSwapsTheDiagonal) {
  const std::vector<Layer> layers{{0.68, 0}, {0.052, 0.68}, {12.5, 0.13}, {1.0, 28.0}, {0.25, 0}};
  const std::vector<Layer> reversed(layers.rbegin(), layers.rend());
  for (const double beta : {0.05, 1.3, 9.0}) {
    const ctf::Matrix2 m = ctf::TransmissionAt(layers, beta).value;
    const ctf::Matrix2 r = ctf::TransmissionAt(reversed, beta).value;
    const double scale = std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d);
    EXPECT_NEAR(m.a * m.d - m.b * m.c, 1.0, 1e-12 * scale * scale);
    EXPECT_NEAR(r.a, m.d, 1e-12 * scale);
    EXPECT_NEAR(r.d, m.a, 1e-12 * scale);
    EXPECT_NEAR(r.b, m.b, 1e-12 * scale);
    EXPECT_NEAR(r.c, m.c, 1e-12 * scale);
  }
}

}  // namespace

#pragma once
// Physical identities that every stored set of assembly coefficients must
// satisfy, whoever computed them.
//
// Steady state: equal temperatures on both sides give no flux, so
// sum b = sum c; a steady difference gives U times it, so
// sum c / sum d = U = 1 / (sum of the resistances of the layers in use).
//
// Mean delay: the flux through an assembly, as a function of the Laplace
// variable s, is T_out / B(s) with B(s) = R + s M + O(s^2) and
// M = sum over the layers of C r_o r_i (each elemental capacity times its
// resistance to the outside and to the inside; for a slab of resistance
// R_l and capacity C_l between R_o and R_i this integrates to
// C_l (R_o R_i + (R_o + R_i) R_l / 2 + R_l^2 / 6)). The first moment of the
// response, the mean delay, is M / R hours. Hourly coefficients for
// temperatures linear between the hours keep it exactly (the triangle pulse
// has no first-order term), and G(z) = sum b_n z^(1-n) / sum d_n z^(1-n)
// gives it as sum (n-1) b_n / sum b - sum (n-1) d_n / sum d. A thickness
// handed over in the wrong unit changes every capacity twelvefold.

#include <gtest/gtest.h>

#include <cmath>

#include "Assembly/AssemblyRecords.h"

namespace zelkor::test {

inline double Sum(const Assembly::Coefficients& series) {
  double sum = 0;
  for (float term : series) sum += term;
  return sum;
}

inline double FirstMoment(const Assembly::Coefficients& series) {
  double moment = 0;
  for (int n = 1; n <= 12; ++n) moment += (n - 1) * static_cast<double>(series[n]);
  return moment;
}

inline double Resistance(const Assembly::LayerRecord& layer) {
  return layer.ThermalResistance > 0 ? layer.ThermalResistance : layer.Thickness / layer.Conductivity;
}

inline double TotalResistanceInUse(const Assembly::LayerSlots& slots) {
  double total = 0;
  for (const Assembly::LayerRecord& layer : slots)
    if (layer.LayerUsed) total += Resistance(layer);
  return total;
}

// M / R in hours for the layers in use, thickness in feet.
inline double MeanDelayHours(const Assembly::LayerSlots& slotsInFeet) {
  const double total = TotalResistanceInUse(slotsInFeet);
  double inside = 0, moment = 0;  // inside: resistance between the room and the layer
  for (const Assembly::LayerRecord& layer : slotsInFeet) {
    if (!layer.LayerUsed) continue;
    const double r = Resistance(layer);
    const double outside = total - inside - r;
    const double capacity = double{layer.Density} * layer.SpecificHeat * layer.Thickness;
    moment += capacity * (outside * inside + (outside + inside) * r / 2 + r * r / 6);
    inside += r;
  }
  return moment / total;
}

inline double MeanDelayHours(const Assembly::AssemblyRecord& record) {
  return FirstMoment(record.BTrans) / Sum(record.BTrans) - FirstMoment(record.DTrans) / Sum(record.DTrans);
}

// The coefficients stored in `record` belong to the layers in use of `slotsInFeet`.
inline void ExpectCoefficientsOf(const Assembly::LayerSlots& slotsInFeet, const Assembly::AssemblyRecord& record) {
  const double u = 1 / TotalResistanceInUse(slotsInFeet);
  const double sumB = Sum(record.BTrans);
  EXPECT_EQ(record.DTrans[1], 1.0f);
  EXPECT_NEAR(record.CTrans, sumB, 1e-4 * sumB) << "sum c = sum b";
  EXPECT_NEAR(record.CTrans / Sum(record.DTrans), u, 1e-3 * u) << "sum c / sum d = U";
  const double delay = MeanDelayHours(slotsInFeet);
  EXPECT_NEAR(MeanDelayHours(record), delay, 0.01 * delay + 1e-3) << "mean delay, hours";
}

}  // namespace zelkor::test

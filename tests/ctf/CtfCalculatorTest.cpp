// Conduction transfer functions against physics: the steady state, massless
// assemblies, reciprocity, the periodic response of slabs and layered walls
// under a 24-hour sinusoid against the analytic solution, and the exact
// response to a daily one-hour pulse.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "ctf/CtfCalculator.h"
#include "ctf/Transmission.h"
#include "vb/Error.h"

namespace {

using ctf::CoefficientArray;
using Complex = std::complex<double>;

// Layer properties: thickness in inches, conductivity Btu/(h·ft·°F), density
// lb/ft³, specific heat Btu/(lb·°F), resistance h·ft²·°F/Btu. Materials are
// values typical of the building-material table of ASHRAE Handbook—
// Fundamentals, chapter 26 (Table 1); surface and air-space resistances
// from its surface-film and air-space tables (still air, vertical surface
// 0.68; 7.5 mph wind 0.25; 3/4 in vertical air space about 0.9).
struct Material {
  double inches = 0, conductivity = 0, density = 0, specificHeat = 0, resistance = 0;
};

Material Solid(double inches, double conductivity, double density, double specificHeat) {
  return {inches, conductivity, density, specificHeat, inches / 12.0 / conductivity};
}
Material Resistance(double resistance) { return {0, 0, 0, 0, resistance}; }

const Material InsideFilm = Resistance(0.68);
const Material OutsideFilm = Resistance(0.25);
const Material AirSpace = Resistance(0.90);
Material LightweightConcrete(double in) { return Solid(in, 0.25, 80, 0.20); }
Material HeavyweightConcrete(double in) { return Solid(in, 1.0, 140, 0.20); }
Material CommonBrick(double in) { return Solid(in, 0.42, 120, 0.20); }
Material FaceBrick(double in) { return Solid(in, 0.77, 130, 0.22); }
Material Polystyrene(double in) { return Solid(in, 0.0208, 1.8, 0.29); }
Material Gypsum(double in) { return Solid(in, 0.093, 50, 0.26); }
Material Steel(double in) { return {in, 26.0, 489, 0.12, 0.00006}; }  // the smallest resistance the editors take

using Assembly = std::vector<Material>;  // inside to outside

Assembly FilmsAround(const Assembly& core) {
  Assembly layers{InsideFilm};
  layers.insert(layers.end(), core.begin(), core.end());
  layers.push_back(OutsideFilm);
  return layers;
}

const Assembly TenLayerHeavy{
    InsideFilm,     Gypsum(0.625), AirSpace,     HeavyweightConcrete(4), HeavyweightConcrete(8),
    Polystyrene(3), AirSpace,      FaceBrick(4), FaceBrick(4),           OutsideFilm};
const Assembly ConcreteSandwich = FilmsAround({HeavyweightConcrete(12), Polystyrene(3), HeavyweightConcrete(12)});

// The values as the calculator receives them: Singles, thickness in feet
// (the assembly converts before it computes).
struct LayerInput {
  float thickness, conductivity, density, specificHeat, resistance;
};

LayerInput AsStored(const Material& m) {
  return {static_cast<float>(m.inches / 12.0), static_cast<float>(m.conductivity), static_cast<float>(m.density),
          static_cast<float>(m.specificHeat), static_cast<float>(m.resistance)};
}

struct Coefficients {
  CoefficientArray a, b, c, d;
  float u = -1;
  int32_t terms = -1;
  bool success = false;
};

Coefficients Compute(const Assembly& layers) {
  ctf::CtfCalculator calculator;
  int16_t number = 0;
  for (const Material& m : layers) {
    const LayerInput in = AsStored(m);
    calculator.AddLayer(++number, true, in.conductivity, in.density, in.specificHeat, in.resistance, in.thickness,
                        in.density * in.thickness);
  }
  Coefficients k;
  calculator.Compute(k.a, k.b, k.c, k.d, k.u, k.terms, k.success);
  return k;
}

double OverallU(const Assembly& layers) {
  double r = 0;
  for (const Material& m : layers) r += AsStored(m).resistance;
  return 1.0 / r;
}

double Sum(const CoefficientArray& series) {
  double sum = 0;
  for (float value : series) sum += value;
  return sum;
}

// c as the assembly record keeps it: added up in single precision.
float StoredCSum(const CoefficientArray& c) {
  float sum = 0;
  for (int n = 1; n <= 12; ++n) sum += c(n);
  return sum;
}

struct NamedAssembly {
  std::string name;
  Assembly layers;
};

std::vector<NamedAssembly> SteadyStateCases() {
  return {
      {"4 in lightweight concrete", FilmsAround({LightweightConcrete(4)})},
      {"8 in common brick", FilmsAround({CommonBrick(8)})},
      {"12 in heavyweight concrete", FilmsAround({HeavyweightConcrete(12)})},
      {"bare 12 in concrete, no films", {HeavyweightConcrete(12)}},
      {"frame wall", FilmsAround({Gypsum(0.5), AirSpace, Polystyrene(3.5), Gypsum(0.5), AirSpace})},
      {"concrete with outside insulation",
       FilmsAround({Gypsum(0.625), HeavyweightConcrete(12), Polystyrene(3), FaceBrick(4)})},
      {"ten-layer heavy wall", TenLayerHeavy},
      {"concrete sandwich", ConcreteSandwich},
      {"steel deck roof", {Resistance(0.61), Polystyrene(4), Steel(0.06), OutsideFilm}},
  };
}

// Periodic steady state: sum b = sum c (no flux at equal temperatures) and
// sum c / sum d = U = 1 / sum R (the steady flux is U times the difference).
TEST(CtfCalculator, SteadyStateIsExactInTheStoredSingles) {
  for (const NamedAssembly& assembly : SteadyStateCases()) {
    SCOPED_TRACE(assembly.name);
    const Coefficients k = Compute(assembly.layers);
    ASSERT_TRUE(k.success);
    const double u = OverallU(assembly.layers);
    const double sumB = Sum(k.b);
    const double sumC = StoredCSum(k.c);
    EXPECT_EQ(k.d(1), 1.0f);
    EXPECT_NEAR(sumC, sumB, 1e-4 * sumB);
    EXPECT_NEAR(Sum(k.c), sumB, 1e-4 * sumB);
    EXPECT_NEAR(sumC / Sum(k.d), u, 1e-3 * u);
    EXPECT_NEAR(sumB / Sum(k.d), u, 1e-3 * u);
    EXPECT_NEAR(Sum(k.a) / Sum(k.d), u, 1e-3 * u);
    EXPECT_NEAR(k.u, u, 1e-6 * u);
  }
}

// Without heat capacity the flux follows the temperatures at once.
TEST(CtfCalculator, MasslessAssemblyIsPureConductance) {
  const std::vector<NamedAssembly> cases{
      {"films only", {InsideFilm, OutsideFilm}},
      {"films and air space", {InsideFilm, AirSpace, OutsideFilm}},
      {"insulation without density", FilmsAround({{3, 0.0208, 0, 0.29, 3 / 12.0 / 0.0208}})},
  };
  for (const NamedAssembly& assembly : cases) {
    SCOPED_TRACE(assembly.name);
    const Coefficients k = Compute(assembly.layers);
    ASSERT_TRUE(k.success);
    const float u = static_cast<float>(OverallU(assembly.layers));
    EXPECT_FLOAT_EQ(k.b(1), u);
    EXPECT_FLOAT_EQ(k.c(1), u);
    EXPECT_EQ(k.d(1), 1.0f);
    for (int n = 2; n <= 12; ++n) {
      EXPECT_EQ(k.b(n), 0.0f) << n;
      EXPECT_EQ(k.c(n), 0.0f) << n;
      EXPECT_EQ(k.d(n), 0.0f) << n;
    }
    EXPECT_EQ(k.terms, 1);
  }
}

// --- Periodic response -------------------------------------------------
//
// Analytic solution. For a temperature varying as exp(i w t), a slab of
// thickness L, conductivity k and diffusivity alpha passes temperature and
// flux as (heat transfer matrix; Carslaw and Jaeger, Conduction of Heat in
// Solids, and the same matrix in ISO 13786)
//
//   [T_o]   [ cosh(lL)        sinh(lL) / (k l) ] [T_i]
//   [q_o] = [ k l sinh(lL)    cosh(lL)         ] [q_i],   l = sqrt(i w / alpha),
//
// a resistance R as [[1, R], [0, 1]] and a lumped capacity C as
// [[1, 0], [i w C, 1]]; the assembly's matrix is the product from the
// outside layer to the inside layer. With M = [[A, B], [C, D]] the flux into
// the room is q_i = T_o / B - (A / B) T_i, so an outside temperature
// T_m + T_a cos(w t) gives q_i = U (T_m - T_i) + T_a |1/B| cos(w t - phi):
// decrement factor |1/B| / U and time lag phi / w = arg(B) / w hours. A
// room temperature swing T_a cos(w t) gives -T_a |A/B| cos(w t + arg(A/B)).
//
// The coefficients assume temperatures linear between the hours; on an
// hourly sampled sinusoid that lowers the 24-hour amplitude by
// (sin(pi/24) / (pi/24))^2 = 0.9943 and does not shift it.

const double Omega = 2 * std::numbers::pi / 24;  // rad/h

struct Matrix {
  Complex a{1}, b{0}, c{0}, d{1};
};

Matrix operator*(const Matrix& l, const Matrix& r) {
  return {l.a * r.a + l.b * r.c, l.a * r.b + l.b * r.d, l.c * r.a + l.d * r.c, l.c * r.b + l.d * r.d};
}

// At the frequency of the given harmonic of the day.
Matrix AnalyticMatrix(const Assembly& layers, int harmonic = 1) {
  const Complex s(0, Omega * harmonic);
  Matrix total;
  for (const Material& m : layers) {  // each outer layer multiplies from the left
    const LayerInput in = AsStored(m);
    const double resistance = in.resistance;
    const double capacity = double(in.density) * in.specificHeat * in.thickness;
    Matrix layer;
    if (capacity == 0) {
      layer = {1.0, resistance, 0.0, 1.0};
    } else {
      // l L = sqrt(s R C), k l = sqrt(s R C) / R
      const Complex x = std::sqrt(s * resistance * capacity);
      layer = {std::cosh(x), resistance * std::sinh(x) / x, s * capacity * std::sinh(x) / x, std::cosh(x)};
    }
    total = layer * total;
  }
  return total;
}

// The flux of each hour of a design day that repeats itself, by the
// coefficients' recursion, passes repeated until nothing changes.
std::array<double, 24> PeriodicFlux(const Coefficients& k, const std::array<double, 24>& outside,
                                    const std::array<double, 24>& inside) {
  std::array<double, 24> flux{};
  for (int pass = 0; pass < 100000; ++pass) {
    double change = 0;
    for (int h = 0; h < 24; ++h) {
      double q = 0;
      for (int j = 0; j < 12; ++j) {
        const int lag = (h - j + 24) % 24;
        q += k.b(j + 1) * outside[lag] - k.c(j + 1) * inside[lag];
        if (j > 0) q -= k.d(j + 1) * flux[lag];
      }
      change = std::max(change, std::abs(q - flux[h]));
      flux[h] = q;
    }
    if (change < 1e-13) break;
  }
  return flux;
}

// Mean and the complex amplitude of the 24-hour harmonic.
struct Harmonic {
  double mean = 0;
  Complex amplitude;
};

Harmonic FirstHarmonic(const std::array<double, 24>& values) {
  Harmonic h;
  for (int t = 0; t < 24; ++t) {
    h.mean += values[t] / 24;
    h.amplitude += values[t] * std::polar(2.0 / 24, -Omega * t);
  }
  return h;
}

std::array<double, 24> Sinusoid(double mean, double swing) {
  std::array<double, 24> values{};
  for (int t = 0; t < 24; ++t) values[t] = mean + swing * std::cos(Omega * (t - 15));
  return values;
}

// Within 2 % of the analytic amplitude and 0.25 h of its phase.
void ExpectSameWave(Complex computed, Complex analytic) {
  EXPECT_NEAR(std::abs(computed), std::abs(analytic), 0.02 * std::abs(analytic));
  const double shiftHours = std::arg(computed / analytic) / Omega;
  EXPECT_LT(std::abs(shiftHours), 0.25) << "phase off by " << shiftHours << " h";
}

TEST(CtfCalculator, OutsideSwingMatchesTheAnalyticDecrementAndTimeLag) {
  const std::vector<NamedAssembly> cases{
      {"light: 4 in lightweight concrete", FilmsAround({LightweightConcrete(4)})},
      {"medium: 8 in common brick", FilmsAround({CommonBrick(8)})},
      {"medium: 6 in heavyweight concrete", FilmsAround({HeavyweightConcrete(6)})},
      {"heavy: 12 in heavyweight concrete", FilmsAround({HeavyweightConcrete(12)})},
      {"ten-layer heavy wall", TenLayerHeavy},
      {"concrete sandwich", ConcreteSandwich},
  };
  const double room = 75, mean = 90, swing = 20;
  for (const NamedAssembly& assembly : cases) {
    SCOPED_TRACE(assembly.name);
    const Coefficients k = Compute(assembly.layers);
    ASSERT_TRUE(k.success);
    const std::array<double, 24> outside = Sinusoid(mean, swing);
    const Harmonic q = FirstHarmonic(PeriodicFlux(k, outside, Sinusoid(room, 0)));
    const Harmonic t = FirstHarmonic(outside);
    const double u = OverallU(assembly.layers);
    EXPECT_NEAR(q.mean, u * (mean - room), 1e-4 * u * (mean - room));
    ExpectSameWave(q.amplitude, t.amplitude / AnalyticMatrix(assembly.layers).b);
  }
}

// Exactness beyond the 24-hour harmonic. The coefficients are the exact
// hourly response of the assembly to temperatures linear between the hours.
// A one-hour triangular pulse of outside temperature, repeated daily, has
// the Fourier coefficients sinc^2(pi k / 24) / 24 at every frequency k w, so
// the exact periodic flux at the hours is
//
//   q(t) = sum over all k of sinc^2(pi k / 24) / 24 * G(i k w) exp(i k w t),
//
// G = 1 / B the analytic cross admittance. The recursion must reproduce it
// hour by hour: this checks every response factor, with the heavy walls'
// many modes and the reduction to twelve terms.
TEST(CtfCalculator, DailyPulseResponseMatchesTheExactResponseFactors) {
  const std::vector<NamedAssembly> cases{
      {"4 in lightweight concrete", FilmsAround({LightweightConcrete(4)})},
      {"12 in heavyweight concrete", FilmsAround({HeavyweightConcrete(12)})},
      {"concrete with outside insulation",
       FilmsAround({Gypsum(0.625), HeavyweightConcrete(12), Polystyrene(3), FaceBrick(4)})},
      {"ten-layer heavy wall", TenLayerHeavy},
      {"concrete sandwich", ConcreteSandwich},
      {"steel deck roof", {Resistance(0.61), Polystyrene(4), Steel(0.06), OutsideFilm}},
  };
  std::array<double, 24> pulse{};
  pulse[0] = 1;
  for (const NamedAssembly& assembly : cases) {
    SCOPED_TRACE(assembly.name);
    const Coefficients k = Compute(assembly.layers);
    ASSERT_TRUE(k.success);
    const std::array<double, 24> flux = PeriodicFlux(k, pulse, Sinusoid(0, 0));

    std::array<double, 24> exact{};
    exact.fill(OverallU(assembly.layers) / 24);
    for (int harmonic = 1; harmonic <= 20000; ++harmonic) {
      const double x = std::numbers::pi * harmonic / 24;
      const double weight = std::pow(std::sin(x) / x, 2) / 24;
      const Complex b = AnalyticMatrix(assembly.layers, harmonic).b;
      if (!std::isfinite(std::abs(b))) break;  // the response has long died away
      for (int t = 0; t < 24; ++t) exact[t] += 2 * weight * std::real(std::polar(1.0, Omega * harmonic * t) / b);
    }
    double largest = 0;
    for (double value : exact) largest = std::max(largest, std::abs(value));
    for (int t = 0; t < 24; ++t) EXPECT_NEAR(flux[t], exact[t], 1e-5 * largest) << "hour " << t;
  }
}

// c carries the room side: insulation outside the concrete lets the room
// see the concrete's mass, insulation inside hides it. Both orientations
// must match their own analytic admittance.
TEST(CtfCalculator, RoomSwingMatchesTheAnalyticAdmittanceInBothOrientations) {
  const std::vector<NamedAssembly> cases{
      {"insulation outside the concrete", FilmsAround({HeavyweightConcrete(8), Polystyrene(3)})},
      {"insulation inside the concrete", FilmsAround({Polystyrene(3), HeavyweightConcrete(8)})},
  };
  const double outsideTemperature = 80, room = 75, swing = 3;
  std::vector<double> amplitudes;
  for (const NamedAssembly& assembly : cases) {
    SCOPED_TRACE(assembly.name);
    const Coefficients k = Compute(assembly.layers);
    ASSERT_TRUE(k.success);
    const std::array<double, 24> inside = Sinusoid(room, swing);
    const Harmonic q = FirstHarmonic(PeriodicFlux(k, Sinusoid(outsideTemperature, 0), inside));
    const Matrix m = AnalyticMatrix(assembly.layers);
    ExpectSameWave(q.amplitude, -FirstHarmonic(inside).amplitude * m.a / m.b);
    amplitudes.push_back(std::abs(q.amplitude));
  }
  EXPECT_GT(amplitudes[0], 2 * amplitudes[1]);
}

// Reciprocity: the flux into the room from an outside swing equals the flux
// out of the reversed wall from a room swing, so reversing every layer
// (films included) keeps b and d and swaps a and c. Turning only the core
// round between the fixed films changes the wall: b differs, U does not.
TEST(CtfCalculator, OrientationFollowsReciprocity) {
  const Assembly core{Gypsum(0.625), Polystyrene(3), HeavyweightConcrete(8), FaceBrick(4)};
  const Assembly wall = FilmsAround(core);
  const Coefficients k = Compute(wall);
  const Coefficients reversed = Compute(Assembly(wall.rbegin(), wall.rend()));
  ASSERT_TRUE(k.success && reversed.success);
  const auto expectSame = [](const CoefficientArray& x, const CoefficientArray& y, const char* what) {
    double largest = 0;
    for (float value : y) largest = std::max(largest, double(std::abs(value)));
    for (int n = 1; n <= 12; ++n) EXPECT_NEAR(x(n), y(n), 1e-5 * largest) << what << "(" << n << ")";
  };
  expectSame(reversed.b, k.b, "b");
  expectSame(reversed.d, k.d, "d");
  expectSame(reversed.a, k.c, "a of the reversal against c");
  expectSame(reversed.c, k.a, "c of the reversal against a");

  const Coefficients turned = Compute(FilmsAround(Assembly(core.rbegin(), core.rend())));
  ASSERT_TRUE(turned.success);
  double largestDifference = 0;
  for (int n = 1; n <= 12; ++n) largestDifference = std::max(largestDifference, double(std::abs(turned.b(n) - k.b(n))));
  double largestB = 0;
  for (float value : k.b) largestB = std::max(largestB, double(value));
  EXPECT_GT(largestDifference, 0.05 * largestB);
  EXPECT_NEAR(Sum(turned.b) / Sum(turned.d), Sum(k.b) / Sum(k.d), 1e-4 * k.u);
  EXPECT_NEAR(StoredCSum(turned.c) / Sum(turned.d), StoredCSum(k.c) / Sum(k.d), 1e-4 * k.u);
}

// How the slots' values become a layer: the thermal resistance as given,
// thickness / conductivity when none is given, unused slots and empty new
// layers left out.
TEST(CtfCalculator, LayerInputs) {
  const Coefficients reference = Compute(FilmsAround({HeavyweightConcrete(8)}));

  ctf::CtfCalculator calculator;
  const LayerInput concrete = AsStored(HeavyweightConcrete(8));
  calculator.AddLayer(1, true, 0, 0, 0, 0.68f, 0, 0);
  calculator.AddLayer(2, true, 1.0f, 0, 0, 0, 0, 0);  // a new, empty layer
  calculator.AddLayer(3, false, 0.01f, 500, 1, 40, 1, 500);
  calculator.AddLayer(4, true, concrete.conductivity, concrete.density, concrete.specificHeat, 0, concrete.thickness,
                      0);
  calculator.AddLayer(5, true, 0, 0, 0, 0.25f, 0, 0);
  Coefficients k;
  calculator.Compute(k.a, k.b, k.c, k.d, k.u, k.terms, k.success);
  ASSERT_TRUE(k.success);
  EXPECT_EQ(k.terms, reference.terms);
  for (int n = 1; n <= 12; ++n) {
    EXPECT_FLOAT_EQ(k.b(n), reference.b(n)) << n;
    EXPECT_FLOAT_EQ(k.d(n), reference.d(n)) << n;
  }
}

// No coefficients exist without a positive total resistance or with
// values that are not physical; everything returned is then 0.
TEST(CtfCalculator, ReportsFailureOnlyWithoutCoefficients) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string name;
    std::vector<std::array<float, 5>> layers;  // conductivity, density, specific heat, resistance, thickness
  };
  const std::vector<Case> cases{
      {"no layer", {}},
      {"capacity without resistance", {{0, 140, 0.2f, 0, 0.5f}}},
      {"negative resistance", {{0, 0, 0, 0.68f, 0}, {0, 0, 0, -0.2f, 0}}},
      {"negative density", {{0, 0, 0, 0.68f, 0}, {1, -140, 0.2f, 0.5f, 0.5f}}},
      {"resistance not a number", {{0, 0, 0, nan, 0}}},
      {"infinite thickness", {{0, 0, 0, 0.68f, 0}, {1, 140, 0.2f, 0.5f, std::numeric_limits<float>::infinity()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctf::CtfCalculator calculator;
    int16_t number = 0;
    for (const auto& [conductivity, density, specificHeat, resistance, thickness] : c.layers) {
      calculator.AddLayer(++number, true, conductivity, density, specificHeat, resistance, thickness, 0);
    }
    Coefficients k;
    k.a.Fill(9);
    k.b.Fill(9);
    k.c.Fill(9);
    k.d.Fill(9);
    k.success = true;
    calculator.Compute(k.a, k.b, k.c, k.d, k.u, k.terms, k.success);
    EXPECT_FALSE(k.success);
    EXPECT_EQ(k.u, 0.0f);
    EXPECT_EQ(k.terms, 0);
    for (const CoefficientArray* series : {&k.a, &k.b, &k.c, &k.d}) {
      for (float value : *series) EXPECT_EQ(value, 0.0f);
    }
  }
}

// A layer whose specific heat reads as 6.8e37 (one damaged byte of a
// record) would have more decay rates within an hour's reach than there are
// atoms in it: the calculation stops with an error instead of running on.
TEST(CtfCalculator, PropertiesNoMaterialHasStopTheCalculationWithAnError) {
  const LayerInput concrete = AsStored(HeavyweightConcrete(8));
  for (const float specificHeat : {6.8e37f, 1e9f}) {
    ctf::CtfCalculator calculator;
    calculator.AddLayer(1, true, 0, 0, 0, 0.68f, 0, 0);
    calculator.AddLayer(2, true, concrete.conductivity, concrete.density, specificHeat, 0, concrete.thickness, 0);
    calculator.AddLayer(3, true, 0, 0, 0, 0.25f, 0, 0);
    Coefficients k;
    try {
      calculator.Compute(k.a, k.b, k.c, k.d, k.u, k.terms, k.success);
      ADD_FAILURE() << specificHeat << ": no error";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), ctf::TooManyDecayRatesError) << specificHeat;
    }
  }
}

}  // namespace

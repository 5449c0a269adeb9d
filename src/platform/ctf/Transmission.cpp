#include "ctf/Transmission.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace ctf {

Matrix2 operator*(const Matrix2& l, const Matrix2& r) {
  return {l.a * r.a + l.b * r.c, l.a * r.b + l.b * r.d, l.c * r.a + l.d * r.c, l.c * r.b + l.d * r.d};
}

Matrix2 operator+(const Matrix2& l, const Matrix2& r) { return {l.a + r.a, l.b + r.b, l.c + r.c, l.d + r.d}; }

namespace {

double Sinc(double u) { return u == 0 ? 1.0 : std::sin(u) / u; }

// (sin u - u cos u) / u^3, the slope factor of sin(u)/u; its direct form
// cancels badly for small u, where the series is used instead.
double SlopeFactor(double u) {
  if (u >= 0.5) return (std::sin(u) - u * std::cos(u)) / (u * u * u);
  // sum over m >= 1 of (-1)^(m+1) 2m u^(2m-2) / (2m+1)!
  const double u2 = u * u;
  double power = 1.0;      // u^(2m-2)
  double factorial = 6.0;  // (2m+1)!
  double sum = 0.0;
  for (int m = 1; m <= 12; ++m) {
    const double term = 2.0 * m * power / factorial;
    sum += (m % 2 == 1) ? term : -term;
    power *= u2;
    factorial *= (2.0 * m + 2.0) * (2.0 * m + 3.0);
  }
  return sum;
}

TransmissionPoint LayerAt(const Layer& layer, double beta) {
  const double r = layer.resistance;
  const double c = layer.capacity;
  const double u = std::sqrt(beta * r * c);
  const double cosU = std::cos(u);
  const double sincU = Sinc(u);
  const double f = SlopeFactor(u);
  TransmissionPoint point;
  point.value = {cosU, r * sincU, -beta * c * sincU, cosU};
  const double slopeA = -0.5 * r * c * sincU;
  point.slope = {slopeA, -0.5 * r * r * c * f, -c * sincU + 0.5 * beta * r * c * c * f, slopeA};
  return point;
}

// Zeros of the temperature profile inside one layer, counted on the half-open
// stretch after its inner face up to and including its outer face, for the
// state (t, q) at the inner face.
int ZerosInLayer(const Layer& layer, double beta, double t, double q) {
  const double u = std::sqrt(beta * layer.resistance * layer.capacity);
  if (u > 0) {
    // t cos(theta) + (R q / u) sin(theta) = rho sin(theta + psi), theta in (0, u]
    const double psi = std::atan2(t, layer.resistance * q / u);
    return static_cast<int>(std::floor((psi + u) / std::numbers::pi) - std::floor(psi / std::numbers::pi));
  }
  const double end = t + layer.resistance * q;  // linear through a pure resistance
  return ((t > 0 && end <= 0) || (t < 0 && end >= 0)) ? 1 : 0;
}

// The decay rate in [lo, hi] where the b entry, which changes sign there,
// vanishes: Newton steps kept inside a shrinking bracket.
double RefineDecayRate(std::span<const Layer> layers, double lo, double hi) {
  const double signLo = std::copysign(1.0, TransmissionAt(layers, lo).value.b);
  double x = 0.5 * (lo + hi);
  for (int iteration = 0; iteration < 200; ++iteration) {
    const TransmissionPoint p = TransmissionAt(layers, x);
    const double value = p.value.b;
    if (value == 0) return x;
    if (std::copysign(1.0, value) == signLo) {
      lo = x;
    } else {
      hi = x;
    }
    double next = x - value / p.slope.b;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::abs(next - x) <= 1e-15 * x || hi - lo <= 4e-16 * hi) return next;
    x = next;
  }
  return x;
}

// Splits [lo, hi], which holds countHi - countLo decay rates, until each
// piece holds one, and refines that one; each split spends one of `splits`.
void Isolate(std::span<const Layer> layers, double lo, double hi, int countLo, int countHi,
             std::vector<double>& rates, int64_t& splits) {
  if (countHi == countLo) return;
  if (countHi - countLo == 1) {
    rates.push_back(RefineDecayRate(layers, lo, hi));
    return;
  }
  const double mid = 0.5 * (lo + hi);
  if (mid <= lo || mid >= hi) {  // modes that coincide to double precision
    rates.insert(rates.end(), static_cast<std::size_t>(countHi - countLo), mid);
    return;
  }
  if (--splits < 0)
    vb::Raise(TooManyDecayRatesError, "The decay rates of the layers cannot be told apart: no transfer function");
  const int countMid = CountDecayRatesBelow(layers, mid);
  Isolate(layers, lo, mid, countLo, countMid, rates, splits);
  Isolate(layers, mid, hi, countMid, countHi, rates, splits);
}

// More than the number of decay rates below beta: each massive layer holds
// at most sqrt(beta R C) / pi + 1 zeros of the profile, a pure resistance
// one. Unlike the count itself it cannot overflow.
double DecayRateBound(std::span<const Layer> layers, double beta) {
  double bound = 0;
  for (const Layer& layer : layers) bound += std::sqrt(beta * layer.resistance * layer.capacity) / std::numbers::pi + 1;
  return bound;
}

}  // namespace

TransmissionPoint TransmissionAt(std::span<const Layer> insideToOutside, double beta) {
  TransmissionPoint total;  // identity, slope 0
  total.slope = {0, 0, 0, 0};
  for (const Layer& layer : insideToOutside) {
    const TransmissionPoint m = LayerAt(layer, beta);
    total.slope = m.slope * total.value + m.value * total.slope;
    total.value = m.value * total.value;
  }
  return total;
}

int CountDecayRatesBelow(std::span<const Layer> insideToOutside, double beta) {
  double t = 0;  // the inside air temperature is held
  double q = 1;
  int zeros = 0;
  for (const Layer& layer : insideToOutside) {
    zeros += ZerosInLayer(layer, beta, t, q);
    const Matrix2 m = LayerAt(layer, beta).value;
    const double nextT = m.a * t + m.b * q;
    const double nextQ = m.c * t + m.d * q;
    const double scale = std::max(std::abs(nextT), std::abs(nextQ));
    t = nextT / scale;
    q = nextQ / scale;
  }
  return zeros;
}

std::vector<double> DecayRates(std::span<const Layer> insideToOutside, double betaMax) {
  const double bound = DecayRateBound(insideToOutside, betaMax);
  if (!(bound <= MaxDecayRates))
    vb::Raise(TooManyDecayRatesError, "The layers have more than " + std::to_string(MaxDecayRates) +
                                          " decay rates: a layer's properties lie outside those of any "
                                          "building material, so no transfer function is calculated");
  const int count = CountDecayRatesBelow(insideToOutside, betaMax);
  std::vector<double> rates;
  rates.reserve(static_cast<std::size_t>(count));
  int64_t splits = int64_t{MaxSplitsPerDecayRate} * (count + 1);
  Isolate(insideToOutside, 0.0, betaMax, 0, count, rates, splits);
  return rates;
}

}  // namespace ctf

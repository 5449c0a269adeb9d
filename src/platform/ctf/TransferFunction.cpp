#include "ctf/TransferFunction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ctf/Transmission.h"

namespace ctf {

namespace {

// Modes that decay by more than this factor within one hour count as gone
// after the first hour.
constexpr double NegligibleDecayFactor = 1e-12;

// A polynomial in 1/z, coefficient n multiplying z^-n.
using Series = std::array<double, Terms>;

// series *= (1 - p/z); the caller keeps the degree below Terms.
void MultiplyByFactor(Series& series, double p) {
  for (int n = Terms - 1; n >= 1; --n) series[n] -= p * series[n - 1];
}

// The three responses share the b entry as denominator; their numerators are
// 1 (outside temperature to inside flux), the a entry (inside temperature to
// inside flux) and the d entry (outside temperature to outside flux).
enum Response { Exterior, Cross, Interior, ResponseCount };

double NumeratorOf(Response response, const Matrix2& m) {
  switch (response) {
    case Exterior:
      return m.d;
    case Interior:
      return m.a;
    default:
      return 1.0;
  }
}

struct Mode {
  double decay = 0;                           // p = exp(-beta h)
  std::array<double, ResponseCount> residue;  // K of each response
};

// Residues of G(s) exp(st) / s^2 at s = -beta, G = N / B.
Mode ModeAt(std::span<const Layer> layers, double beta) {
  const TransmissionPoint at = TransmissionAt(layers, beta);
  Mode mode{std::exp(-beta * TimeStepHours), {}};
  for (int g = 0; g < ResponseCount; ++g) {
    mode.residue[g] = -NumeratorOf(Response(g), at.value) / (beta * beta * at.slope.b);
  }
  return mode;
}

// G'(0) with respect to s = -beta: (N B' - N' B) / B^2 at beta = 0, where
// N = 1 and B is the total resistance.
double SlopeAtZero(Response response, const TransmissionPoint& atZero, double resistance) {
  const double numeratorSlope = response == Cross ? 0.0 : NumeratorOf(response, atZero.slope);  // 1 has none
  return (atZero.slope.b - numeratorSlope * resistance) / (resistance * resistance);
}

// How the modes are split: the slowest `kept` ones exactly, in the
// denominator; the others by the first `lumpedTerms` + 1 terms of their
// series.
struct Reduction {
  std::size_t kept = 0;
  int lumpedTerms = 0;
};

// The split with the smallest truncation error: a mode left out of the
// denominator loses about |K| p^(lumpedTerms + 1) of its response, weighed
// against the largest residue of each response.
Reduction ChooseReduction(const std::vector<Mode>& modes) {
  const std::size_t maxKept = MaxModesKept;
  if (modes.size() <= maxKept) return {modes.size(), 0};
  std::array<double, ResponseCount> scale{};
  for (const Mode& mode : modes) {
    for (int g = 0; g < ResponseCount; ++g) scale[g] = std::max(scale[g], std::abs(mode.residue[g]));
  }
  Reduction best{maxKept, 0};
  double bestError = std::numeric_limits<double>::infinity();
  for (std::size_t kept = maxKept + 1; kept-- > 0;) {
    const int lumpedTerms = static_cast<int>(maxKept - kept);
    double error = 0;
    for (std::size_t n = kept; n < modes.size(); ++n) {
      double weight = 0;
      for (int g = 0; g < ResponseCount; ++g) weight = std::max(weight, std::abs(modes[n].residue[g]) / scale[g]);
      error += weight * std::pow(modes[n].decay, lumpedTerms + 1);
    }
    if (error < bestError) {
      bestError = error;
      best = {kept, lumpedTerms};
    }
  }
  return best;
}

//   N(z) = [G(0) + (1 - 1/z) P(z)] D(z) + (1 - 1/z)^2 sum_kept K p / h D(z) / (1 - p/z)
//   P(z) = [G'(0) + sum_lumped K p (1 - 1/z) / (1 - p/z), cut after lumpedTerms] / h
Series Numerator(Response response, double resistance, const TransmissionPoint& atZero, const std::vector<Mode>& modes,
                 Reduction reduction, const Series& denominator) {
  const double h = TimeStepHours;
  Series level{};
  level[0] = SlopeAtZero(response, atZero, resistance) / h;
  for (std::size_t n = reduction.kept; n < modes.size(); ++n) {
    const double p = modes[n].decay;
    const double weight = modes[n].residue[response] * p / h;
    level[0] += weight;
    double power = 1.0;  // p^(k-1)
    for (int k = 1; k <= reduction.lumpedTerms; ++k) {
      level[k] += weight * (p - 1.0) * power;
      power *= p;
    }
  }
  Series bracket = level;  // G(0) + (1 - 1/z) P(z)
  MultiplyByFactor(bracket, 1.0);
  bracket[0] += 1.0 / resistance;

  Series result{};
  for (int i = 0; i < Terms; ++i) {
    for (int j = 0; i + j < Terms; ++j) result[i + j] += bracket[i] * denominator[j];
  }
  for (std::size_t i = 0; i < reduction.kept; ++i) {
    Series term{};
    term[0] = modes[i].residue[response] * modes[i].decay / h;
    for (std::size_t j = 0; j < reduction.kept; ++j) {
      if (j != i) MultiplyByFactor(term, modes[j].decay);
    }
    MultiplyByFactor(term, 1.0);
    MultiplyByFactor(term, 1.0);
    for (int n = 0; n < Terms; ++n) result[n] += term[n];
  }
  return result;
}

}  // namespace

std::optional<HourlyTransferFunction> ComputeHourlyTransferFunction(std::span<const Layer> insideToOutside) {
  double resistance = 0;
  for (const Layer& layer : insideToOutside) resistance += layer.resistance;
  if (!(resistance > 0) || !std::isfinite(resistance)) return std::nullopt;

  std::vector<Mode> modes;  // slowest first
  for (double beta : DecayRates(insideToOutside, -std::log(NegligibleDecayFactor) / TimeStepHours)) {
    modes.push_back(ModeAt(insideToOutside, beta));
  }
  const Reduction reduction = ChooseReduction(modes);

  Series denominator{};
  denominator[0] = 1.0;
  for (std::size_t n = 0; n < reduction.kept; ++n) MultiplyByFactor(denominator, modes[n].decay);

  HourlyTransferFunction result;
  result.u = 1.0 / resistance;
  const TransmissionPoint atZero = TransmissionAt(insideToOutside, 0.0);
  result.a = Numerator(Exterior, resistance, atZero, modes, reduction, denominator);
  result.b = Numerator(Cross, resistance, atZero, modes, reduction, denominator);
  result.c = Numerator(Interior, resistance, atZero, modes, reduction, denominator);
  result.d = denominator;

  for (int n = 0; n < Terms; ++n) {
    for (const Series* series : {&result.a, &result.b, &result.c, &result.d}) {
      if (!std::isfinite((*series)[n])) return std::nullopt;
      if ((*series)[n] != 0) result.terms = n + 1;
    }
  }
  return result;
}

}  // namespace ctf

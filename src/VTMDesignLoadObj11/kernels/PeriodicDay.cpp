#include "VTMDesignLoadObj11/kernels/PeriodicDay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <string>

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

using Complex = std::complex<double>;

// A day of real values is described by its harmonics 0 (the mean) to 12;
// harmonics 13 to 23 are their complex conjugates.
constexpr int Harmonics = HoursPerDay / 2 + 1;

// e^(−2πi·m/24) for m = 0 to 23. Lag or hour n at harmonic k turns by m = k·n mod 24.
const std::array<Complex, HoursPerDay>& RootsOfUnity() {
  static const std::array<Complex, HoursPerDay> roots = [] {
    std::array<Complex, HoursPerDay> r;
    for (int m = 0; m < HoursPerDay; ++m) r[m] = std::polar(1.0, -2 * std::numbers::pi * m / HoursPerDay);
    return r;
  }();
  return roots;
}

// A denominator within the rounding of its single-precision coefficients of
// zero leaves the harmonic undetermined.
bool Vanishes(const Complex& denominator, std::span<const float> coefficients) {
  double scale = 1;
  for (float a : coefficients) scale += std::fabs(a);
  return std::abs(denominator) <= 1e-7 * scale;
}

// The denominator 1 + Σ_j denominator[j−1]·z^−j at harmonics 0 to 12.
using Denominators = std::array<Complex, Harmonics>;

Denominators DenominatorAtHarmonics(std::span<const float> denominator) {
  const auto& roots = RootsOfUnity();
  Denominators d;
  for (int k = 0; k < Harmonics; ++k) {
    d[k] = 1;
    for (std::size_t j = 0; j < denominator.size(); ++j)
      d[k] += static_cast<double>(denominator[j]) * roots[(k * static_cast<int>(j + 1)) % HoursPerDay];
  }
  return d;
}

// The first harmonic at which the denominator vanishes, or −1.
int VanishingHarmonic(const Denominators& d, std::span<const float> denominator) {
  for (int k = 0; k < Harmonics; ++k)
    if (Vanishes(d[k], denominator)) return k;
  return -1;
}

// The periodic day y with y(h) + Σ_j denominator[j−1]·y(h−j) = drive(h): each
// harmonic of the drive divided by the denominator at that harmonic, and back
// to the hours (the mean, twice the real part of harmonics 1 to 11, and
// harmonic 12).
std::array<double, HoursPerDay> DividedByDenominator(const std::array<double, HoursPerDay>& drive,
                                                     const Denominators& d) {
  const auto& roots = RootsOfUnity();
  std::array<Complex, Harmonics> response;
  for (int k = 0; k < Harmonics; ++k) {
    Complex x = 0;
    for (int h = 0; h < HoursPerDay; ++h) x += drive[h] * roots[(k * h) % HoursPerDay];
    response[k] = x / d[k];
  }
  std::array<double, HoursPerDay> day;
  for (int h = 0; h < HoursPerDay; ++h) {
    double value = response[0].real() + (h % 2 == 0 ? 1 : -1) * response[Harmonics - 1].real();
    for (int k = 1; k < Harmonics - 1; ++k) value += 2 * (response[k] * std::conj(roots[(k * h) % HoursPerDay])).real();
    day[h] = value / HoursPerDay;
  }
  return day;
}

}  // namespace

PeriodicResponse::PeriodicResponse(const PeriodicRecursion& recursion) {
  if (recursion.numerator.size() > static_cast<std::size_t>(HoursPerDay) ||
      recursion.denominator.size() >= static_cast<std::size_t>(HoursPerDay)) {
    *this = Failing(vb::err::SubscriptOutOfRange);
    return;
  }
  std::copy(recursion.numerator.begin(), recursion.numerator.end(), unitResponse_.begin());
  const bool noHistory = std::all_of(recursion.denominator.begin(), recursion.denominator.end(),
                                     [](float a) { return a == 0; });
  if (noHistory) return;
  const Denominators d = DenominatorAtHarmonics(recursion.denominator);
  if (const int k = VanishingHarmonic(d, recursion.denominator); k >= 0) {
    error_ = ErrNoPeriodicDay;
    description_ = "The denominator of the transfer function vanishes at harmonic " + std::to_string(k) +
                   " of the day: its hourly history has no periodic day.";
    return;
  }
  unitResponse_ = DividedByDenominator(unitResponse_, d);
  constantResponse_ = 1 / d[0].real();
  stepwise_ = recursion.denominator.size() == 1 && std::fabs(recursion.denominator[0]) < 1 &&
              recursion.numerator.size() <= numerator_.size();
  if (stepwise_) {
    std::copy(recursion.numerator.begin(), recursion.numerator.end(), numerator_.begin());
    numeratorCount_ = recursion.numerator.size();
    hourBack_ = recursion.denominator[0];
  }
}

PeriodicResponse PeriodicResponse::Failing(int32_t error) {
  PeriodicResponse response;
  response.error_ = error;
  return response;
}

ZELKOR_HOUR_LOOPS void PeriodicResponse::Solve(const HourlyProfile& input, double constant, HourlyProfile& output) const {
  if (error_ != 0) {
    if (description_.empty()) vb::Raise(error_);
    vb::Raise(error_, description_);
  }
  // Two days of input in a row, so that hour h − k of the day is day[h − k + 24] for every k.
  std::array<double, 2 * HoursPerDay> days;
  for (int h = 0; h < HoursPerDay; ++h) days[h] = days[h + HoursPerDay] = input[h];
  std::array<double, HoursPerDay> day;
  if (stepwise_) {
    // Hour 0 from the whole response; every later hour from the hour before it. In this one function, so that
    // the wide copy runs no narrow code while its vector registers are in use.
    double value = -constant * constantResponse_;
    for (int k = 0; k < HoursPerDay; ++k) value += unitResponse_[k] * days[HoursPerDay - k];
    day[0] = value;
    for (int h = 1; h < HoursPerDay; ++h) {
      double drive = -constant;
      for (std::size_t j = 0; j < numeratorCount_; ++j) drive += numerator_[j] * days[HoursPerDay + h - j];
      day[h] = drive;
    }
    for (int h = 1; h < HoursPerDay; ++h) day[h] -= hourBack_ * day[h - 1];
  } else {
    day.fill(-constant * constantResponse_);
    for (int k = 0; k < HoursPerDay; ++k) {
      const double weight = unitResponse_[k];
      if (weight == 0) continue;
      const double* shifted = days.data() + HoursPerDay - k;
      for (int h = 0; h < HoursPerDay; ++h) day[h] += weight * shifted[h];
    }
  }
  for (int h = 0; h < HoursPerDay; ++h) output[h] = vb::ToSingle(day[h]);
}

void SolvePeriodicDay(const PeriodicRecursion& recursion, const HourlyProfile& input, HourlyProfile& output) {
  PeriodicResponse(recursion).Solve(input, recursion.constant, output);
}

}  // namespace VTMDesignLoadObj11

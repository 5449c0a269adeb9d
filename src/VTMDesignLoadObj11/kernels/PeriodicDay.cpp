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

// The periodic day y with y(h) + Σ_j denominator[j−1]·y(h−j) = drive(h): each
// harmonic of the drive divided by the denominator at that harmonic, and back
// to the hours (the mean, twice the real part of harmonics 1 to 11, and
// harmonic 12).
std::array<double, HoursPerDay> DividedByDenominator(const std::array<double, HoursPerDay>& drive,
                                                     std::span<const float> denominator) {
  const auto& roots = RootsOfUnity();
  std::array<Complex, Harmonics> response;
  for (int k = 0; k < Harmonics; ++k) {
    Complex d = 1;
    for (std::size_t j = 0; j < denominator.size(); ++j)
      d += static_cast<double>(denominator[j]) * roots[(k * static_cast<int>(j + 1)) % HoursPerDay];
    if (Vanishes(d, denominator))
      vb::Raise(ErrNoPeriodicDay, "The denominator of the transfer function vanishes at harmonic " +
                                      std::to_string(k) + " of the day: its hourly history has no periodic day.");
    Complex x = 0;
    for (int h = 0; h < HoursPerDay; ++h) x += drive[h] * roots[(k * h) % HoursPerDay];
    response[k] = x / d;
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

void SolvePeriodicDay(const PeriodicRecursion& recursion, const HourlyProfile& input, HourlyProfile& output) {
  if (recursion.numerator.size() > static_cast<std::size_t>(HoursPerDay) ||
      recursion.denominator.size() >= static_cast<std::size_t>(HoursPerDay))
    vb::Raise(vb::err::SubscriptOutOfRange);

  // What drives each hour: the weighted inputs of the hour and those before it.
  std::array<double, HoursPerDay> drive;
  for (int h = 0; h < HoursPerDay; ++h) {
    double sum = -recursion.constant;
    for (std::size_t j = 0; j < recursion.numerator.size(); ++j)
      sum += static_cast<double>(recursion.numerator[j]) * input[(h - static_cast<int>(j) + HoursPerDay) % HoursPerDay];
    drive[h] = sum;
  }
  const bool noHistory = std::all_of(recursion.denominator.begin(), recursion.denominator.end(),
                                     [](float a) { return a == 0; });
  if (!noHistory) drive = DividedByDenominator(drive, recursion.denominator);
  for (int h = 0; h < HoursPerDay; ++h) output[h] = vb::ToSingle(drive[h]);
}

}  // namespace VTMDesignLoadObj11

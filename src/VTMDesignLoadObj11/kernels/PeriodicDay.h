#pragma once
// The design day repeats itself: every hourly history of the load engine
// (conduction through walls and roofs, the room air transfer function, the
// radiant time series) wraps past midnight into the same day. This header
// holds that rule once, and the exact periodic solution that the recursive
// histories share.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "vb/Array.h"
#include "vb/Error.h"

namespace VTMDesignLoadObj11 {

inline constexpr int16_t HoursPerDay = 24;

// The hour loops of the periodic day and the radiant time series get a copy
// for processors with 256-bit vectors beside the default one, chosen when the
// program starts. Without fused multiply-add in either, every product and sum
// rounds as in the other: the results are the same on every processor.
// A thread-checking build has one copy: its instrumented chooser would run
// before the checker is ready.
#if defined(__SANITIZE_THREAD__)
#define ZELKOR_HOUR_LOOPS
#else
#define ZELKOR_HOUR_LOOPS __attribute__((target_clones("avx2", "default")))
#endif

// One value per hour of the design day; hour h belongs to weather hour h + 1.
using HourlyProfile = vb::Array<float, 0, 23>;

// A recursion whose denominator vanishes at a harmonic of the day has no
// periodic day (coefficients that are not those of a physical element).
inline constexpr int32_t ErrNoPeriodicDay = vb::vbObjectError + 116;

// A linear recursion with constant coefficients over the repeating day:
//   y(h) = Σ_{j=0..M} numerator[j]·x(h−j) − Σ_{j=1..N} denominator[j−1]·y(h−j) − constant
// hours wrapping past midnight (M and N at most 23).
struct PeriodicRecursion {
  std::span<const float> numerator;    // weights of the input now, an hour back, ...
  std::span<const float> denominator;  // weights of the output an hour back, two hours back, ...
  double constant = 0;
};

// The one day that repeats itself under the recursion, exactly: the 24
// values solve a circulant system, which the discrete Fourier transform of
// the day splits into one division per harmonic. A stable recursion has
// exactly one such day, the one its hour-by-hour iteration tends to from any
// start. Computed in double; each value is stored in single precision in
// hour order, and a value beyond single precision raises Overflow (6) with
// the earlier hours stored. A denominator that vanishes at a harmonic (to the
// precision of its single-precision coefficients) raises ErrNoPeriodicDay
// before anything is stored; histories longer than the day raise Subscript
// out of range (9).
void SolvePeriodicDay(const PeriodicRecursion& recursion, const HourlyProfile& input, HourlyProfile& output);

// The periodic day of one recursion, prepared once for every day it is given:
// the day that answers a unit input in hour 0 (the circulant system solved
// once), and the answer to a unit constant. Each day is then the sum of that
// response, shifted to every hour and weighted by the input of the hour, less
// the constant's answer: the same periodic day as SolvePeriodicDay's, with the
// same errors, raised when a day is asked for (a recursion that has no
// periodic day can be prepared, as a damaged library element can be read).
class PeriodicResponse {
 public:
  // The recursion without coefficients: the day is the constant's.
  PeriodicResponse() = default;
  explicit PeriodicResponse(const PeriodicRecursion& recursion);
  // A response whose every day raises `error`.
  static PeriodicResponse Failing(int32_t error);

  // The periodic day of `input` under the recursion with its constant term
  // `constant`, stored as SolvePeriodicDay stores it.
  void Solve(const HourlyProfile& input, double constant, HourlyProfile& output) const;

 private:
  std::array<double, HoursPerDay> unitResponse_{};
  double constantResponse_ = 1;  // the day of a unit constant: 1 / Σ denominator, for every hour
  // A recursion that looks one hour back and forgets (the room transfer function) is run hour by hour from
  // hour 0's periodic value: the same day for a fraction of the work of the whole response.
  bool stepwise_ = false;
  std::array<double, 4> numerator_{};  // of a stepwise recursion
  std::size_t numeratorCount_ = 0;
  double hourBack_ = 0;  // its one denominator coefficient
  int32_t error_ = 0;            // raised by Solve when not 0
  std::string description_;
};

}  // namespace VTMDesignLoadObj11

#pragma once
// The smaller and the larger of two numbers, for the sizing, load and
// simulation steps that clip and bound their values. A NaN argument yields the
// other argument, so the argument order never changes the result.

#include <cmath>

namespace psychro {

class MinMaxHelper {
 public:
  double MinOf(double a, double b) const { return std::fmin(a, b); }
  double MaxOf(double a, double b) const { return std::fmax(a, b); }
};

}  // namespace psychro

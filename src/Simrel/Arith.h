#pragma once
// Arithmetic of the engine's steps: a division whose divisor can be 0 (an
// airflow, an area, a capacity, a span) raises Division by zero (11), so the
// step takes its error path instead of carrying an infinity on.

#include "vb/Convert.h"
#include "vb/Error.h"

namespace Simrel {

// The quotient is worked out here, where the compiler sees it, since the
// engine divides in its innermost loops; a divisor of 0 takes vb::Divide's
// error path.
inline double Div(double numerator, double denominator) {
  return denominator != 0.0 ? numerator / denominator : vb::Divide(numerator, denominator);
}

}  // namespace Simrel

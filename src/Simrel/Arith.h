#pragma once
// Arithmetic of the engine's steps: a division whose divisor can be 0 (an
// airflow, an area, a capacity, a span) raises Division by zero (11), so the
// step takes its error path instead of carrying an infinity on.

#include "vb/Convert.h"
#include "vb/Error.h"

namespace Simrel {

inline double Div(double numerator, double denominator) { return vb::Divide(numerator, denominator); }

}  // namespace Simrel

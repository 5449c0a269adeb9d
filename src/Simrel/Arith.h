#pragma once
// Arithmetic of the engine's steps: a division whose divisor can be 0 (an
// airflow, an area, a capacity, a span) raises Division by zero (11), so the
// step takes its error path instead of carrying an infinity on.

#include "vb/Convert.h"
#include "vb/Error.h"

namespace Simrel {

inline double Div(double numerator, double denominator) { return vb::Divide(numerator, denominator); }

// Error numbers of the engine's own failures and warnings.
namespace simerr {
// The heat reclaim device found no saturated leaving state.
inline constexpr int32_t ReclaimStateNotFound = vb::vbObjectError + 133;
}  // namespace simerr

}  // namespace Simrel

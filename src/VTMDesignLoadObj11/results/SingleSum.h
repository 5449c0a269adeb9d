#pragma once
// How the load step adds single-precision parts up: each part, weighted,
// added to the sum in double and the sum stored once. The results reader
// adds the stored parts up with the same rule to hold a stored sum to them.

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

inline void AddWeighted(float& sum, double weight, float value) { sum = vb::ToSingle(sum + weight * value); }

}  // namespace VTMDesignLoadObj11

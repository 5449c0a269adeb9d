#pragma once
// The conduction transfer function calculator the wall and roof assemblies
// use: layers are added one by one from the inside surface (inside air film)
// to the outside surface (outside air film), then Compute gives the hourly
// coefficients of the sequence (see ctf/TransferFunction.h for the method).
//
//   q_in,t = sum b(n) T_out,t-n+1 - sum c(n) T_in,t-n+1 - sum_{n>=2} d(n) q_in,t-n+1
//
// with n = 1 .. 12, d(1) = 1, b multiplying the outside (sol-air)
// temperature history and c the room temperature history.

#include <cstdint>
#include <vector>

#include "ctf/Layer.h"
#include "vb/Array.h"

namespace ctf {

using CoefficientArray = vb::Array<float, 1, 12>;

class CtfCalculator {
 public:
  // One layer, inch-pound units: conductivity Btu/(h·ft·°F), density lb/ft³,
  // specific heat Btu/(lb·°F), thermal resistance h·ft²·°F/Btu, thickness ft,
  // weight lb/ft². The resistance is the layer's thermal resistance, or
  // thickness / conductivity when none is given; the heat capacity is
  // density x specific heat x thickness. A layer not in use is left out; the
  // number is the caller's running count and the weight is not needed (the
  // capacity comes from the material properties).
  void AddLayer(int16_t number, bool used, float conductivity, float density, float specificHeat,
                float thermalResistance, float thickness, float weight);

  // Fills a (outside temperature to outside flux), b, c and d with the
  // coefficients of the layers added so far, u with the overall U-value
  // 1 / sum of the resistances (Btu/(h·ft²·°F)), terms with the number of
  // coefficients in use, and success with True. Every partial sum of each
  // series is exact in single precision, so sum b / sum d = U and sum c =
  // sum b hold for the stored Singles, added up in single precision from
  // the first term on or exactly. success is False, and everything else 0,
  // only when no coefficients exist: no layer in use, a total resistance
  // that is not positive, a negative or non-finite resistance, density,
  // specific heat or thickness, or a conductivity that is not finite.
  // Layers with more decay rates than any building assembly (properties far
  // outside those of building materials) raise ctf::TooManyDecayRatesError
  // instead of running on.
  void Compute(CoefficientArray& a, CoefficientArray& b, CoefficientArray& c, CoefficientArray& d, float& u,
               int32_t& terms, bool& success) const;

 private:
  std::vector<Layer> layers_;  // inside to outside
  bool invalid_ = false;
};

}  // namespace ctf

#pragma once
// Transmission matrices of a layer sequence on the negative real axis of the
// Laplace domain, s = -beta, where every pole of a conduction transfer
// function lies: a temperature field that decays as exp(-beta t) passes a
// slab of resistance R and capacity C as
//
//   [T_out]   [ cos u            R sin(u)/u ] [T_in]
//   [q_out] = [ -beta C sin(u)/u  cos u      ] [q_in],   u = sqrt(beta R C),
//
// with q the flux toward the inside surface. C = 0 gives a pure resistance,
// R = 0 a lumped capacity. Layers are always given from the inside surface
// to the outside surface.

#include <cstdint>
#include <span>
#include <vector>

#include "ctf/Layer.h"
#include "vb/Error.h"

namespace ctf {

struct Matrix2 {
  double a = 1, b = 0, c = 0, d = 1;
};

Matrix2 operator*(const Matrix2& left, const Matrix2& right);
Matrix2 operator+(const Matrix2& left, const Matrix2& right);

// The matrix of a sequence at one decay rate and its derivative with respect
// to the decay rate (residues need the slope of the b entry at its zeros).
struct TransmissionPoint {
  Matrix2 value;
  Matrix2 slope;  // d/d beta
};

TransmissionPoint TransmissionAt(std::span<const Layer> insideToOutside, double beta);

// The number of decay rates (zeros of the b entry, the modes of the assembly
// with both air temperatures held) below beta. The zeros of the temperature
// profile that starts from the inside air node count them (Sturm
// oscillation), so no mode is missed however close two of them lie.
int CountDecayRatesBelow(std::span<const Layer> insideToOutside, double beta);

// No building assembly has this many decay rates within an hour's reach:
// layers that would have more hold properties far outside those of any
// material (a damaged record), and their calculation stops with an error
// instead of running on. A metre of dense concrete has about thirty.
inline constexpr int MaxDecayRates = 10000;
// Splits of the search interval allowed per decay rate: rates that lie apart
// by a millionth of the largest are isolated in about twenty.
inline constexpr int MaxSplitsPerDecayRate = 128;

// Raised when the layers have more decay rates than MaxDecayRates, or their
// isolation takes more splits than allowed.
inline constexpr int32_t TooManyDecayRatesError = vb::vbObjectError + 600;

// Every decay rate in (0, betaMax], ascending, to full double precision.
// Raises TooManyDecayRatesError as above.
std::vector<double> DecayRates(std::span<const Layer> insideToOutside, double betaMax);

}  // namespace ctf

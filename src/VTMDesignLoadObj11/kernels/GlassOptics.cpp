/*
 * Evaluates the reference glass's transmittance and absorptance from one pair of six-term
 * coefficient sets, converted to single precision at compile time. The hourly function applies the
 * single-angle one to each cosine, while the diffuse function integrates the same polynomials in
 * closed form.
 */
#include "VTMDesignLoadObj11/kernels/GlassOptics.h"

#include <array>
#include <cmath>

#include "Quorril/Irradiance.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

// The reference glass polynomials of the solar engine, t_j and a_j for
// j = 0…5, held in single precision as the load calculation uses them.
constexpr std::array<float, 6> ToSingles(const std::array<double, 6>& coefficients) {
  std::array<float, 6> singles{};
  for (size_t j = 0; j < singles.size(); ++j) singles[j] = static_cast<float>(coefficients[j]);
  return singles;
}
constexpr std::array<float, 6> kTransmittance = ToSingles(Quorril::kDsaTransmittance);
constexpr std::array<float, 6> kAbsorptance = ToSingles(Quorril::kDsaAbsorptance);

}  // namespace

GlassBeamProps DSAGlassBeam(float cosIncidence) {
  GlassBeamProps props;
  // Written as a negation so that a cosine that is not a number also returns zero properties.
  if (!(cosIncidence > 0)) return props;
  for (int j = 0; j < static_cast<int>(kTransmittance.size()); ++j) {
    const double power = std::pow(static_cast<double>(cosIncidence), j);
    // The sum is rounded after each term, so changing the order of terms or rounding once at the
    // end can alter the last digits.
    props.Transmittance = vb::ToSingle(power * kTransmittance[j] + props.Transmittance);
    props.Absorptance = vb::ToSingle(power * kAbsorptance[j] + props.Absorptance);
  }
  return props;
}

void DSAGlassProps(const HourlyProfile& cosines, HourlyProfile& transmittances, HourlyProfile& absorptances) {
  for (int h = 0; h < HoursPerDay; ++h) {
    const GlassBeamProps props = DSAGlassBeam(cosines[h]);
    transmittances[h] = props.Transmittance;
    absorptances[h] = props.Absorptance;
  }
}

DSAGlassDiffuseProps DSAGlassDiffuse() {
  DSAGlassDiffuseProps diffuse;
  for (int j = 0; j < static_cast<int>(kTransmittance.size()); ++j) {
    // The integral of x^j times x from 0 to 1 is 1 / (j + 2), so the constant term counts one half
    // and the fifth-power term one seventh.
    diffuse.DiffTrans = static_cast<float>(diffuse.DiffTrans + static_cast<double>(kTransmittance[j]) / (j + 2));
    diffuse.DiffAbs = static_cast<float>(diffuse.DiffAbs + static_cast<double>(kAbsorptance[j]) / (j + 2));
  }
  return diffuse;
}

}  // namespace VTMDesignLoadObj11

/*
 * Works out how much sun a reference glass transmits and absorbs, from two fifth-degree
 * polynomials in the cosine of the incidence angle: for one angle, for a day's hours, or
 * integrated for diffuse light.
 */
#include "VTMDesignLoadObj11/GlassOptics.h"

#include <array>
#include <cmath>

namespace VTMDesignLoadObj11 {
namespace {

// Polynomial coefficients t_j and a_j, j = 0…5, held in single precision.
constexpr std::array<float, 6> kTransmittance{-0.00885f, 2.71235f, -0.62062f, -7.07329f, 9.75995f, -3.89922f};
constexpr std::array<float, 6> kAbsorptance{0.01154f, 0.77674f, -3.94657f, 8.57881f, -8.38135f, 3.01188f};

}  // namespace

GlassBeamProps DSAGlassBeam(float cosIncidence) {
  GlassBeamProps props;
  // Written as a negation so that a NaN cosine also returns here, like a sun behind the surface.
  if (!(cosIncidence > 0)) return props;
  for (int j = 0; j < static_cast<int>(kTransmittance.size()); ++j) {
    const double power = std::pow(static_cast<double>(cosIncidence), j);
    // At normal incidence every power is 1, and the coefficients sum to about 0.870 transmitted
    // and 0.051 absorbed.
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
    // Dividing by j + 2 integrates the polynomial times the cosine from 0 to 1, about 0.40 for
    // transmittance.
    diffuse.DiffTrans = static_cast<float>(diffuse.DiffTrans + static_cast<double>(kTransmittance[j]) / (j + 2));
    diffuse.DiffAbs = static_cast<float>(diffuse.DiffAbs + static_cast<double>(kAbsorptance[j]) / (j + 2));
  }
  return diffuse;
}

}  // namespace VTMDesignLoadObj11

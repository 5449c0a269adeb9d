#pragma once
// Solar optics of the reference glass (clear double-strength sheet glass)
// against which every glazed element is computed: its direct transmittance
// and absorptance as polynomials of the cosine of the angle of incidence, and
// their averages for diffuse radiation.

#include "VTMDesignLoadObj11/kernels/PeriodicDay.h"

namespace VTMDesignLoadObj11 {

// Direct solar properties for one angle of incidence.
struct GlassBeamProps {
  float Transmittance = 0;
  float Absorptance = 0;
};

// T(x) = Σ t_j·x^j and A(x) = Σ a_j·x^j for a cosine x above 0, each partial
// sum held in single precision; 0 for a sun at or behind the glass plane.
// Not limited to 0…1: just above x = 0 the transmittance is slightly negative.
GlassBeamProps DSAGlassBeam(float cosIncidence);

// DSAGlassBeam for each hour of the day. Raises Overflow (6) for a cosine so
// large that a property leaves single precision; earlier hours keep their values.
void DSAGlassProps(const HourlyProfile& cosines, HourlyProfile& transmittances, HourlyProfile& absorptances);

// Half the hemispherical (diffuse) properties: Σ p_j / (j + 2). Users apply
// them to twice the diffuse irradiance, so the effective diffuse
// transmittance is 2 × DiffTrans.
struct DSAGlassDiffuseProps {
  float DiffTrans = 0;
  float DiffAbs = 0;
};

DSAGlassDiffuseProps DSAGlassDiffuse();

}  // namespace VTMDesignLoadObj11

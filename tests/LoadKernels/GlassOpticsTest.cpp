// Reference glass (clear double-strength sheet glass) of the ASHRAE solar heat
// gain factor method: about 0.87 transmitted and 0.05 absorbed at normal
// incidence, 0.80 and 0.054 for diffuse radiation. The values to seven places
// are those of the glass polynomials summed in single precision.

#include "VTMDesignLoadObj11/kernels/GlassOptics.h"

#include <gtest/gtest.h>

namespace VTMDesignLoadObj11 {
namespace {

constexpr double kLastPlace = 1.5e-7;

struct BeamCase {
  float cosine;
  double transmittance, absorptance;
};

TEST(DSAGlassBeam, ByAngleOfIncidence) {
  const BeamCase cases[] = {
      {1.0f, 0.8703198, 0.0510502},     // normal incidence
      {0.866f, 0.8709180, 0.0490868},   // 30°
      {0.5f, 0.7961549, 0.0559056},     // 60°
      {0.2f, 0.4665770, 0.0652093},     // about 78°
      {0.0001f, -0.0085788, 0.0116176}, // grazing: the polynomial dips below 0, passed on as it is
      {0.0f, 0, 0},                     // sun in the plane of the glass
      {-0.4f, 0, 0},                    // sun behind it
  };
  for (const BeamCase& c : cases) {
    const GlassBeamProps props = DSAGlassBeam(c.cosine);
    EXPECT_NEAR(props.Transmittance, c.transmittance, kLastPlace) << "cos " << c.cosine;
    EXPECT_NEAR(props.Absorptance, c.absorptance, kLastPlace) << "cos " << c.cosine;
  }
}

TEST(DSAGlassProps, EveryHourOfTheDay) {
  HourlyProfile cosines, transmittances, absorptances;
  transmittances.Fill(9);
  absorptances.Fill(9);
  for (int h = 0; h < HoursPerDay; ++h) cosines[h] = h >= 6 && h <= 18 ? 0.5f : -0.2f;
  DSAGlassProps(cosines, transmittances, absorptances);
  for (int h = 0; h < HoursPerDay; ++h) {
    const bool sunOnGlass = h >= 6 && h <= 18;
    EXPECT_NEAR(transmittances[h], sunOnGlass ? 0.7961549 : 0, kLastPlace) << "hour " << h;
    EXPECT_NEAR(absorptances[h], sunOnGlass ? 0.0559056 : 0, kLastPlace) << "hour " << h;
  }
}

// Half the hemispherical averages Σ p_j / (j + 2); twice them is the diffuse
// transmittance 0.7990 and absorptance 0.05436.
TEST(DSAGlassDiffuse, HalfTheHemisphericalProperties) {
  const DSAGlassDiffuseProps diffuse = DSAGlassDiffuse();
  EXPECT_NEAR(diffuse.DiffTrans, 0.3995055, kLastPlace);
  EXPECT_NEAR(diffuse.DiffAbs, 0.0271798, kLastPlace);
}

}  // namespace
}  // namespace VTMDesignLoadObj11

#include "Quorril/Irradiance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vb/Error.h"

namespace {

using namespace Quorril;

constexpr double kRad = std::numbers::pi / 180.0;

// ASHRAE Handbook—Fundamentals (1989), ch. 27, table of solar position and
// intensity for 40 deg N, noon of the 21st: January altitude 30.0 deg, direct
// normal 294 Btu/(h ft2); July altitude 70.6 deg, 276. The diffuse on the
// horizontal is the model's C times the direct normal with the tabulated C
// (0.058 January, 0.136 July): 17.1 and 37.5.
TEST(ClearSky, AgreesWithTheHandbookTableAt40North) {
  struct Row { int month; double altitude, directNormal, diffuse; };
  for (auto r : {Row{1, 30.0, 294, 17.1}, {7, 70.6, 276, 37.5}}) {
    const ClearSky sky = DesignClearSky(r.month, std::sin(r.altitude * kRad), 1.0);
    EXPECT_NEAR(sky.directNormal / r.directNormal, 1, 0.03) << r.month;
    EXPECT_NEAR(sky.diffuseHorizontal / r.diffuse, 1, 0.03) << r.month;
  }
}

TEST(ClearSky, ScalesWithClearnessAndVanishesAtNight) {
  const double sinAlt = std::sin(50 * kRad);
  EXPECT_NEAR(DesignClearSky(5, sinAlt, 1.1).directNormal, 1.1 * DesignClearSky(5, sinAlt, 1.0).directNormal, 1e-9);
  EXPECT_EQ(DesignClearSky(5, 0.0, 1.0).directNormal, 0);
  EXPECT_EQ(DesignClearSky(5, -0.2, 1.0).diffuseHorizontal, 0);
}

TEST(SurfaceRadiation, HorizontalVerticalAndDownwardSurfaces) {
  const double sinAlt = std::sin(60 * kRad), dn = 250, dh = 30, rho = 0.2;
  const double global = dn * sinAlt + dh;
  // Horizontal: the global horizontal itself, no ground in view.
  const SurfaceIrradiance flat = OnSurface(sinAlt, 1, sinAlt, dn, dh, rho, 0, GroundViewFactor(1));
  EXPECT_NEAR(flat.total, global, 1e-9);
  EXPECT_NEAR(flat.diffuse, dh, 1e-9);
  // Facing the ground: only the reflected radiation, all of it in view.
  const SurfaceIrradiance down = OnSurface(sinAlt, -1, -sinAlt, dn, dh, rho, 0, GroundViewFactor(-1));
  EXPECT_NEAR(down.total, rho * global, 1e-9);
  // Vertical, sun behind it: no beam, half the reflected radiation, and the
  // Handbook's least sky ratio 0.45.
  const SurfaceIrradiance shaded = OnSurface(sinAlt, 0, -0.4, dn, dh, rho, 1, GroundViewFactor(0));
  EXPECT_EQ(shaded.beam, 0);
  EXPECT_NEAR(shaded.diffuse, 0.45 * dh + 0.5 * rho * global, 1e-9);
  // Sun below the horizon: nothing from the beam, even on a surface facing it.
  EXPECT_EQ(OnSurface(-0.1, 0, 0.5, dn, 0, rho, 1, 0.5).total, 0);
}

TEST(SurfaceRadiation, SkyDiffuseIsContinuousOverTheTilt) {
  for (double cosIncidence : {-0.6, 0.0, 0.7}) {
    EXPECT_DOUBLE_EQ(SkyDiffuseRatio(cosIncidence, 1, 0), 1);
    double previous = SkyDiffuseRatio(cosIncidence, 1, 0);
    for (double tilt = 5; tilt <= 180; tilt += 5) {
      const double ratio = SkyDiffuseRatio(cosIncidence, std::cos(tilt * kRad), std::sin(tilt * kRad));
      EXPECT_LT(std::fabs(ratio - previous), 0.12) << tilt;
      previous = ratio;
    }
    EXPECT_NEAR(previous, 0, 1e-12);  // facing straight down sees no sky
  }
}

// Clear double-strength sheet glass at normal incidence: transmittance 0.87,
// absorptance 0.05 (ASHRAE Handbook—Fundamentals (1989), ch. 27).
TEST(ReferenceGlass, BeamFactorsOfDoubleStrengthGlass) {
  const GlassBeam normal = ReferenceGlassBeam(1.0, 200);
  EXPECT_NEAR(normal.transmitted / 200, 0.87, 0.005);
  EXPECT_NEAR(normal.absorbed / 200, 0.05, 0.005);
  const GlassBeam oblique = ReferenceGlassBeam(0.3, 200);
  EXPECT_LT(oblique.transmitted, normal.transmitted);
  EXPECT_LT(oblique.transmitted + oblique.absorbed, 200);
  // Grazing: the polynomial dips below zero, the glass passes nothing.
  EXPECT_EQ(ReferenceGlassBeam(0.0001, 200).transmitted, 0);
  EXPECT_EQ(ReferenceGlassBeam(-0.5, 200).absorbed, 0);
}

// Duffie and Beckman, Solar Engineering of Thermal Processes (4th ed.),
// Example 1.10.1: 43 deg N, 15 April, declination 9.41 deg: 33.8 MJ/m2 a day,
// 2976 Btu/ft2.
TEST(Extraterrestrial, DailyRadiationOnTheHorizontal) {
  EXPECT_NEAR(ExtraterrestrialDaily(105, 43, 9.41 * kRad), 2976, 2976 * 0.005);
  // At the pole: polar night, and under the midnight sun 24 h at sin(declination).
  const double declination = 23.44 * kRad;
  EXPECT_EQ(ExtraterrestrialDaily(355, 90, -declination), 0);
  const double normal = 433.33 * (1 + 0.033 * std::cos(2 * std::numbers::pi * (172 - 3) / 365.0));
  EXPECT_NEAR(ExtraterrestrialDaily(172, 90, declination), 24 * normal * std::sin(declination), 1e-6);
}

TEST(DesignSurfaces, SixteenCompassPointsAndTheHorizontal) {
  EXPECT_NEAR(DesignSurface(1).azimuth, std::numbers::pi, 1e-12);  // north
  EXPECT_NEAR(DesignSurface(5).azimuth, std::numbers::pi / 2, 1e-12);  // east
  EXPECT_EQ(DesignSurface(9).azimuth, 0);  // south
  EXPECT_NEAR(DesignSurface(13).azimuth, -std::numbers::pi / 2, 1e-12);  // west
  EXPECT_EQ(DesignSurface(17).cosTilt, 1);
  EXPECT_THROW(DesignSurface(18), vb::Error);
}

}  // namespace

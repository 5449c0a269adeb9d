#include "VTMDesignLoadObj11/kernels/ExternalShading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/ErrorOf.h"

namespace VTMDesignLoadObj11 {
namespace {

using VTMShadeObj10::ShadeRecord;
using zelkor::test::ErrorOf;

double Radians(double degrees) { return degrees * 3.14159265358979323846 / 180; }

float Shade(const ShadeRecord& shade, float heightFt, float widthFt, double altitudeDeg, double gammaDeg) {
  return fnShade(shade, heightFt, widthFt, static_cast<float>(Radians(altitudeDeg)),
                 static_cast<float>(Radians(gammaDeg)));
}

TEST(fnExposureAngle, CompassPointsOnTheSolarAzimuthReference) {
  const std::pair<int16_t, float> cases[] = {
      {1, -180}, {2, 157.5f}, {5, 90}, {8, 22.5f}, {9, 0}, {10, -22.5f}, {13, -90}, {16, -157.5f}, {17, 0},
  };
  for (const auto& [exposure, angle] : cases) EXPECT_EQ(fnExposureAngle(exposure), angle) << "exposure " << exposure;
}

// Before any geometry: a sun below 1° is not shaded, even behind the wall; a
// sun more than 89.5° off the normal either way leaves the glass in shade.
// Azimuth differences count in one turn: 350° is 10° off the normal.
TEST(fnShade, WhereTheSunStandsToTheWall) {
  const ShadeRecord none;
  struct Case {
    double altitude, gamma;
    float sunlit;
  };
  const Case cases[] = {
      {0.5, 0, 1},   {0.5, 170, 1},  {30, 90, 0},    {30, -90, 0},  {30, 170, 0}, {30, 190, 0},
      {30, 350, 1},  {30, -350, 1},  {30, 370, 1},   {30, 89, 1},   {45, 0, 1},   {89.9, -60, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shade(none, 5, 4, c.altitude, c.gamma), c.sunlit) << "altitude " << c.altitude << ", gamma " << c.gamma;
}

// The azimuth difference a north window (exposure 1, −180°) sees from an
// early summer sun in the north-north-east (azimuth 170°) is 350°: behind a
// 20 in reveal it is shaded as any window with the sun 10° off its normal,
// the left-hand jamb over column 1 and the head over row 10.
TEST(fnShade, ANorthWindowIsNotPutInShadeByTheAzimuthTurn) {
  ShadeRecord reveal;
  reveal.RevealDepth = 20;
  const double gamma = 170 - fnExposureAngle(1);
  ASSERT_DOUBLE_EQ(gamma, 350);
  EXPECT_EQ(Shade(reveal, 5, 4, 20, gamma), 0.81f);
  EXPECT_EQ(Shade(reveal, 5, 4, 20, -10), 0.81f);
}

// Sun straight on (γ = 0), glass 4 ft high and 3 ft wide.
TEST(fnShade, SunStraightOn) {
  struct Case {
    const char* what;
    ShadeRecord shade;
    double altitude;
    float sunlit;
  };
  ShadeRecord revealTop35;  // R·tan 45° = 16.8 in = 35 % of 48 in: rows 7 to 10 in shade
  revealTop35.RevealDepth = 16.8f;
  ShadeRecord deepReveal;  // R·tan β ≥ H
  deepReveal.RevealDepth = 30;
  ShadeRecord rightFinMidGlass;  // fin half the width inside the right-hand edge
  rightFinMidGlass.RHFinSep = -18;
  rightFinMidGlass.RHFinExt = 10;
  ShadeRecord leftFinMidGlass;
  leftFinMidGlass.LHFinSep = -18;
  leftFinMidGlass.LHFinExt = 10;
  ShadeRecord finsBesideGlass;
  finsBesideGlass.RHFinExt = finsBesideGlass.LHFinExt = 24;
  finsBesideGlass.LHFinSep = 6;
  const Case cases[] = {
      {"reveal over 35 % of the height", revealTop35, 45, 0.6f},
      {"reveal deeper than the glass is high", deepReveal, 60, 0},
      {"right-hand fin at -W/2", rightFinMidGlass, 45, 0.5f},
      {"left-hand fin at -W/2", leftFinMidGlass, 45, 0.5f},
      {"fins at and beside the edges", finsBesideGlass, 45, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Shade(c.shade, 4, 3, c.altitude, 0), c.sunlit) << c.what;

  // A sun above 89.5° is taken as 89.5°: a 0.2 in reveal then shades the top 48 % of the glass.
  ShadeRecord shallow;
  shallow.RevealDepth = 0.2f;
  EXPECT_EQ(Shade(shallow, 4, 3, 89.9, 0), Shade(shallow, 4, 3, 89.5, 0));
  EXPECT_EQ(Shade(shallow, 4, 3, 89.5, 0), 0.5f);
}

// An overhang sized for a south window at 40° N: 24 in deep, 6 in above
// 5 ft of glass. At noon the sun stands due south (γ = 0) at 90° − 40° + δ:
// with δ = 23.44° at the June solstice (73.44°) its shadow reaches
// 24·tan 73.44° − 6 = 74.6 in down, past the sill; at the December solstice
// (26.56°) only 24·0.5 − 6 = 6 in, the top tenth of the glass.
TEST(fnShade, AnOverhangShadesASouthWindowInSummerNotInWinter) {
  ShadeRecord overhang;
  overhang.OvhgExt = 24;
  overhang.OvhgHeight = 6;
  overhang.OvhgLHExt = overhang.OvhgRHExt = 12;
  const double noonSunAzimuth = 0;
  const double gamma = noonSunAzimuth - fnExposureAngle(9);
  EXPECT_EQ(Shade(overhang, 5, 4, 90 - 40 + 23.44, gamma), 0);
  EXPECT_EQ(Shade(overhang, 5, 4, 90 - 40 - 23.44, gamma), 0.9f);
}

// An oblique sun (γ = 45°, tan γ = 1) on glass 40 in square behind an 8 in
// reveal: the right-hand jamb's shadow covers x ≥ 40 − 8 = 32 in, columns 9
// and 10; a low sun (2°) keeps the head's shadow within the top cell's upper half.
TEST(fnShade, AnObliqueSunCastsTheJambOntoTheGlass) {
  ShadeRecord reveal;
  reveal.RevealDepth = 8;
  EXPECT_EQ(Shade(reveal, 40.0f / 12, 40.0f / 12, 2.0, 45), 0.8f);
  EXPECT_EQ(Shade(reveal, 40.0f / 12, 40.0f / 12, 2.0, -45), 0.8f);
}

// Away from the normal only the side toward the sun shades: its fin and the
// end of the overhang. A shade and its mirror image under mirrored suns give
// the same sunlit fraction.
TEST(fnShade, OnlyTheSideTowardTheSunShadesAndMirrorsAgree) {
  ShadeRecord right;
  right.RevealDepth = 3;
  right.OvhgExt = 20;
  right.OvhgHeight = 4;
  right.OvhgRHExt = 2;
  right.OvhgLHExt = 30;
  right.RHFinSep = 3;
  right.RHFinExt = 18;
  right.RHFinHeight = 2;
  ShadeRecord left = right;
  std::swap(left.OvhgRHExt, left.OvhgLHExt);
  std::swap(left.RHFinSep, left.LHFinSep);
  std::swap(left.RHFinExt, left.LHFinExt);
  std::swap(left.RHFinHeight, left.LHFinHeight);

  ShadeRecord rightFinOnly;
  rightFinOnly.RHFinExt = 18;
  for (const double altitude : {12.0, 35.0, 61.0}) {
    for (const double gamma : {17.0, 41.0, 68.0}) {
      EXPECT_LT(Shade(rightFinOnly, 5, 4, altitude, gamma), 1.0f) << altitude << " " << gamma;
      EXPECT_EQ(Shade(rightFinOnly, 5, 4, altitude, -gamma), 1.0f) << altitude << " " << gamma;
      EXPECT_EQ(Shade(right, 5, 4, altitude, gamma), Shade(left, 5, 4, altitude, -gamma)) << altitude << " " << gamma;
    }
  }
}

// Whether the ray from a point of the glass toward the sun meets the shade
// before it leaves the recess: the head and the jamb toward the sun at the
// wall face, the overhang's underside between the wall face and its front
// edge, or the fin toward the sun up to its top. Inches; the ray from
// (x, y) reaches (x + z·tg, y + z·tO) at depth z.
bool RayMeetsShade(const ShadeRecord& s, double H, double W, double tg, double tO, double x, double y) {
  const double R = s.RevealDepth;
  if (y + R * tO > H) return true;
  if (tg > 0 ? x + R * tg > W : x + R * tg < 0) return true;
  const double toOverhang = (H + s.OvhgHeight - y) / tO;
  const double underOverhang = x + toOverhang * tg;
  if (toOverhang >= R && toOverhang <= R + s.OvhgExt && underOverhang >= -s.OvhgLHExt &&
      underOverhang <= W + s.OvhgRHExt)
    return true;
  const double finX = tg > 0 ? W + s.RHFinSep : -s.LHFinSep;
  const double finExt = tg > 0 ? s.RHFinExt : s.LHFinExt;
  const double finTop = H + (tg > 0 ? s.RHFinHeight : s.LHFinHeight);
  const double toFin = (finX - x) / tg;
  return toFin >= R && toFin <= R + finExt && y + toFin * tO <= finTop;
}

// Away from the normal every cell is shaded exactly when the ray from its
// centre toward the sun meets the reveal, the overhang or a fin standing
// beside the glass. The suns and shades are chosen with no cell centre on a
// shadow's edge.
TEST(fnShade, ACellIsShadedWhenItsRayToTheSunMeetsTheShade) {
  struct Case {
    float reveal, ovhgExt, ovhgHeight, ovhgRH, ovhgLH, rhSep, rhExt, rhHeight, lhSep, lhExt, lhHeight;
    float heightFt, widthFt;
    double altitude, gamma;
  };
  const Case cases[] = {
      {3, 20, 4, 2, 30, 3, 18, 2, 0, 0, 0, 5, 4, 35.3, 41.7},
      {3, 20, 4, 30, 2, 0, 0, 0, 3, 18, 2, 5, 4, 35.3, -41.7},
      {0, 30, 2, 6, 6, 4, 24, 10, 4, 24, 10, 6, 5, 22.9, 63.1},
      {0, 30, 2, 6, 6, 4, 24, 10, 4, 24, 10, 6, 5, 22.9, -63.1},
      {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3, 52.7, -28.3},
      {2, 36, 8, 0, 0, 2, 12, 30, 2, 12, 30, 5, 6, 64.4, 12.9},
      {2, 36, 8, 0, 0, 2, 12, 30, 2, 12, 30, 5, 6, 64.4, -12.9},
  };
  for (const Case& c : cases) {
    ShadeRecord shade;
    shade.RevealDepth = c.reveal;
    shade.OvhgExt = c.ovhgExt;
    shade.OvhgHeight = c.ovhgHeight;
    shade.OvhgRHExt = c.ovhgRH;
    shade.OvhgLHExt = c.ovhgLH;
    shade.RHFinSep = c.rhSep;
    shade.RHFinExt = c.rhExt;
    shade.RHFinHeight = c.rhHeight;
    shade.LHFinSep = c.lhSep;
    shade.LHFinExt = c.lhExt;
    shade.LHFinHeight = c.lhHeight;
    const double H = 12.0 * c.heightFt, W = 12.0 * c.widthFt;
    const double tg = std::tan(Radians(c.gamma)), tO = std::tan(Radians(c.altitude)) / std::cos(Radians(c.gamma));
    int sunlit = 0;
    for (int column = 1; column <= 10; ++column)
      for (int row = 1; row <= 10; ++row)
        if (!RayMeetsShade(shade, H, W, tg, tO, (column - 0.5) * W / 10, (row - 0.5) * H / 10)) ++sunlit;
    EXPECT_FLOAT_EQ(Shade(shade, c.heightFt, c.widthFt, c.altitude, c.gamma), sunlit / 100.0f)
        << "altitude " << c.altitude << ", gamma " << c.gamma;
  }
}

TEST(fnShade, GlassWithoutSizeCannotBeGridded) {
  ShadeRecord reveal;
  reveal.RevealDepth = 2;
  EXPECT_EQ(ErrorOf([&] { (void)Shade(reveal, 0, 4, 30, 0); }), vb::err::DivisionByZero);
  EXPECT_EQ(ErrorOf([&] { (void)Shade(reveal, 5, 0, 30, 0); }), vb::err::DivisionByZero);
}

}  // namespace
}  // namespace VTMDesignLoadObj11

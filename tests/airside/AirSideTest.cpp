// Fan power, part-load fan curves, coil apparatus dew point and duct leakage:
// the worked numbers that define them, and the identities they must keep.

#include <gtest/gtest.h>

#include "airside/AirSide.h"
#include "vb/Error.h"

namespace airside {
namespace {

using U = FanPerformance;

TEST(FanPower, FollowsWhatTheValueGives) {
  const struct {
    const char* what;
    U units;
    double value, efficiency, cfm, kw;
  } cases[] = {
      {"10 BHP", U::BrakeHorsepower, 10, 0, 0, 7.457},
      {"2 in. wg, 10000 cfm, efficiency 0 counts as 0.01", U::TotalStaticPressure, 2, 0, 10000, 234.64},
      {"negative efficiency counts as 0.01", U::TotalStaticPressure, 2, -0.5, 10000, 234.64},
      {"2 in. wg, 10000 cfm at 60 %", U::TotalStaticPressure, 2, 0.6, 10000, 2 * 10000 * 0.00011732 / 0.6},
      {"motor input", U::MotorInputKW, 5.5, 0, 0, 5.5},
      {"no such unit", U(5), 5.5, 0.6, 10000, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(FanMotorKW(c.units, c.value, c.efficiency, c.cfm), c.kw, 1e-9) << c.what;
  EXPECT_NEAR(BrakeHorsepower(7.457), 10, 1e-12);
}

vb::Array<float, 1, 11> Curve(std::initializer_list<float> points) {
  vb::Array<float, 1, 11> curve;
  int k = 1;
  for (float p : points) curve(k++) = p;
  return curve;
}

TEST(FanPartLoad, InterpolatesTheCurveBetweenTenPercentSteps) {
  const auto linear = Curve({0, .1f, .2f, .3f, .4f, .5f, .6f, .7f, .8f, .9f, 1});
  EXPECT_NEAR(PartLoadPowerFraction(linear, 0.45), 0.45, 1e-6);
  EXPECT_NEAR(PartLoadPowerFraction(linear, 0.3), 0.3, 1e-6);  // on a curve point, from either side

  const auto cubeLaw = Curve({0, .001f, .008f, .027f, .064f, .125f, .216f, .343f, .512f, .729f, 1});
  EXPECT_NEAR(PartLoadPowerFraction(cubeLaw, 0.25), (0.008 + 0.027) / 2, 1e-6);
  EXPECT_NEAR(PartLoadPowerFraction(cubeLaw, 0.95), (0.729 + 1) / 2, 1e-6);
  EXPECT_EQ(PartLoadPowerFraction(cubeLaw, 1.0), 1);
  EXPECT_EQ(PartLoadPowerFraction(cubeLaw, 1.3), 1);  // above design airflow: full load
  EXPECT_THROW(PartLoadPowerFraction(cubeLaw, -0.1), vb::Error);

  // A fitted curve that ends short of full power (the variable-speed
  // template's ends at 0.9991) meets the full-load power at the design
  // airflow instead of jumping to it there.
  const auto fitted = Curve({.0013f, .0159f, .0496f, .1017f, .1717f, .2591f, .3635f, .4842f, .6209f, .7730f, .9991f});
  EXPECT_NEAR(PartLoadPowerFraction(fitted, 1 - 1e-9), 1, 1e-6);
  EXPECT_NEAR(PartLoadPowerFraction(fitted, 0.95), (0.7730 + 1) / 2, 1e-6);
}

TEST(CoilBypass, ApparatusDewPointMixesBackToTheLeavingAir) {
  // Leaving air is the bypassed share at the entering state mixed with the
  // rest at the apparatus dew point.
  for (double bf : {0.0, 0.05, 0.1, 0.3}) {
    const double adp = ApparatusDewPoint(55, 80, bf);
    EXPECT_NEAR(bf * 80 + (1 - bf) * adp, 55, 1e-12) << bf;
  }
  EXPECT_NEAR(ApparatusDewPoint(55, 80, 0.1), 47.0 / 0.9, 1e-12);
  EXPECT_NEAR(CoilLeavingHumidityRatio(0.012, 0.008, 0.1), 0.0084, 1e-12);
  EXPECT_NEAR(CoilLeavingHumidityRatio(0.012, 0.008, 0.0), 0.008, 1e-12);
}

TEST(CoilBypass, AFactorOfOneOrMoreHasNoDewPoint) {
  for (double bf : {1.0, 1.2, -0.1}) {
    try {
      ApparatusDewPoint(55, 80, bf);
      ADD_FAILURE() << bf;
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::InvalidProcedureCall) << bf;
    }
  }
}

TEST(DuctLeakage, AirflowBeforeLeakageLosesTheLeakedShare) {
  EXPECT_NEAR(AirflowBeforeLeakage(1000, 10), 1000 / 0.9, 1e-9);  // 1111.1 cfm
  for (double p : {0.0, 5.0, 25.0, 99.0}) {
    EXPECT_NEAR(AirflowBeforeLeakage(1000, p) * (1 - p / 100), 1000, 1e-9) << p;
    EXPECT_NEAR(AirflowAfterLeakage(AirflowBeforeLeakage(1000, p), p), 1000, 1e-9) << p;
  }
  EXPECT_NEAR(AirflowAfterLeakage(1000, 5), 950, 1e-9);
  for (double p : {100.0, 150.0, -5.0}) {
    EXPECT_THROW(AirflowBeforeLeakage(1000, p), vb::Error) << p;
    EXPECT_THROW(AirflowAfterLeakage(1000, p), vb::Error) << p;
  }
}

}  // namespace
}  // namespace airside

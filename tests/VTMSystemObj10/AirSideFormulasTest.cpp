// Fan power, part-load fan curves, coil apparatus dew point and duct leakage:
// the worked numbers that define them, and the identities they must keep.

#include <gtest/gtest.h>

#include "VTMSystemObj10/InputRecords.h"

namespace VTMSystemObj10 {
namespace {

using U = FanPerfUnits_Types;

// Checks the fan, coil and duct formulas both as free functions with worked numbers and through
// the records that feed them their own fields. The coil and duct tests also put a result back into
// the equation it came from and expect the starting value. A bypass factor or leak rate that
// leaves no answer raises vb::Error, whereas a fan efficiency of 0 or less is counted as 0.01.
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
  // The pressure cases are value × cfm × 0.00011732 / efficiency: 2 × 10000 × 0.00011732 is
  // 2.3464, and divided by 0.01 it is 234.64. One horsepower counts as 0.7457 kW.
  for (const auto& c : cases) EXPECT_NEAR(FanMotorKW(c.units, c.value, c.efficiency, c.cfm), c.kw, 1e-9) << c.what;
  EXPECT_NEAR(BrakeHorsepower(7.457), 10, 1e-12);
}

TEST(FanPower, RecordsUseTheirOwnFields) {
  CCFanData fan;
  fan.SetPerfUnits(U::TotalStaticPressure);
  fan.SetValue(2.0f);
  fan.SetEfficiency(0.f);
  EXPECT_NEAR(fan.FullLoadKW(10000), 234.64, 1e-9);

  CCZoneData zone;
  zone.SetTermFanSpec(U::BrakeHorsepower);
  zone.SetTermFanVal(0.5f);
  zone.SetHeatUnitFanSpec(U::MotorInputKW);
  zone.SetHeatUnitFanVal(0.25f);
  // Half a horsepower is 0.5 × 0.7457 = 0.37285 kW. The 800 cfm play no part in horsepower or
  // motor input.
  EXPECT_NEAR(zone.TermFanKW(800), 0.37285, 1e-9);
  EXPECT_NEAR(zone.HeatUnitFanKW(800), 0.25, 1e-9);
}

// The array counts from 1, so point k is the power share at (k − 1) × 10 % airflow and the
// eleventh is full load.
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
  // 25 % lies midway between the third and fourth points, so the result is their mean, 0.0175, and
  // not the cube of 0.25, 0.0156.
  EXPECT_NEAR(PartLoadPowerFraction(cubeLaw, 0.25), (0.008 + 0.027) / 2, 1e-6);
  EXPECT_NEAR(PartLoadPowerFraction(cubeLaw, 0.95), (0.729 + 1) / 2, 1e-6);
  EXPECT_EQ(PartLoadPowerFraction(cubeLaw, 1.0), 1);
  EXPECT_EQ(PartLoadPowerFraction(cubeLaw, 1.3), 1);  // above design airflow: full load
  EXPECT_THROW(PartLoadPowerFraction(cubeLaw, -0.1), vb::Error);
}

TEST(FanPartLoad, PowerAtPartAirflowScalesTheDesignPower) {
  CCFanData fan;
  fan.SetPerfUnits(U::MotorInputKW);
  fan.SetValue(10.f);
  for (int16_t k = 1; k <= 11; ++k) fan.SetKWValue(k, (k - 1) / 10.f);
  EXPECT_NEAR(fan.PartLoadKW(10000, 4500), 4.5, 1e-5);
  EXPECT_NEAR(fan.PartLoadKW(10000, 12000), 10, 1e-9);
  EXPECT_EQ(fan.PartLoadKW(10000, 0.5), 0);  // below 1 cfm: no power
  // The check for less than 1 cfm has to come before the ratio: 0.5 / 0.5 would be full load.
  EXPECT_EQ(fan.PartLoadKW(0.5, 0.5), 0);
}

TEST(CoilBypass, ApparatusDewPointMixesBackToTheLeavingAir) {
  // Leaving air is the bypassed share at the entering state mixed with the
  // rest at the apparatus dew point.
  for (double bf : {0.0, 0.05, 0.1, 0.3}) {
    const double adp = ApparatusDewPoint(55, 80, bf);
    EXPECT_NEAR(bf * 80 + (1 - bf) * adp, 55, 1e-12) << bf;
  }
  // (55 − 0.1 × 80) / (1 − 0.1) = 47 / 0.9, about 52.2.
  EXPECT_NEAR(ApparatusDewPoint(55, 80, 0.1), 47.0 / 0.9, 1e-12);
  // The same mixing for moisture: 0.1 × 0.012 + 0.9 × 0.008 = 0.0084.
  EXPECT_NEAR(CoilLeavingHumidityRatio(0.012, 0.008, 0.1), 0.0084, 1e-12);
  EXPECT_NEAR(CoilLeavingHumidityRatio(0.012, 0.008, 0.0), 0.008, 1e-12);
}

TEST(CoilBypass, AFactorOfOneOrMoreHasNoDewPoint) {
  for (double bf : {1.0, 1.2, -0.1}) {
    try {
      ApparatusDewPoint(55, 80, bf);
      // Without this line a call that returned a number would pass unnoticed, since the check of
      // the error stands only in the handler.
      ADD_FAILURE() << bf;
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::InvalidProcedureCall) << bf;
    }
  }
  CCCoilData precool;
  precool.SetSetpoint(55.f);
  precool.SetCoilBypass(0.1f);
  // The factor is written as 0.1f because the record keeps single precision, and the tolerance is
  // wider for the same reason.
  EXPECT_NEAR(precool.ApparatusDewPoint(80), (55 - 0.1f * 80) / (1 - 0.1f), 1e-5);
  precool.SetCoilBypass(1.f);
  EXPECT_THROW(precool.ApparatusDewPoint(80), vb::Error);

  CCCoolData cool;
  cool.SetCoilBypass(1.f);
  EXPECT_THROW(cool.ApparatusDewPoint(55, 80), vb::Error);
}

TEST(DuctLeakage, AirflowBeforeLeakageLosesTheLeakedShare) {
  EXPECT_NEAR(AirflowBeforeLeakage(1000, 10), 1000 / 0.9, 1e-9);  // 1111.1 cfm
  for (double p : {0.0, 5.0, 25.0, 99.0}) EXPECT_NEAR(AirflowBeforeLeakage(1000, p) * (1 - p / 100), 1000, 1e-9) << p;

  CCSupplyDuct duct;
  duct.SetLeakRate(10);
  EXPECT_NEAR(duct.AirflowBeforeLeakage(1000), 1111.111, 1e-3);
  // The divisor is 1 − p / 100: 0 at 100 percent and negative at 150. A negative leak rate is
  // refused as well.
  for (int16_t p : {100, 150, -5}) {
    duct.SetLeakRate(p);
    EXPECT_THROW(duct.AirflowBeforeLeakage(1000), vb::Error) << p;
  }
}

}  // namespace
}  // namespace VTMSystemObj10

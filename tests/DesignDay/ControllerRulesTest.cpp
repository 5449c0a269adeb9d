// The controller's own rules, worked by hand: the outdoor-air-controlled
// heating unit, the latent infiltration correction and the heating design
// month.

#include <gtest/gtest.h>

#include "QMV42WOL/CWeather.h"
#include "VTMDesignLoadObj11/designday/CSysSimController.h"

namespace VTMDesignLoadObj11::test {
namespace {

// A unit of 10000 Btu/h that trips off at 60 °F, full at the 0 °F winter design.
SeiDataTYPE SkinHeater(int16_t type) {
  SeiDataTYPE sei;
  sei.HeatUnitType = type;
  sei.SpaceHtCapy = 10000;
  sei.HeatUnitTripTemp = 60;
  sei.HeatUnitSupTemp = 105;
  sei.TOccCool = 75;
  sei.HeatUnitFanSpec = 2;  // kW
  sei.HeatUnitFanVal = 0.5f;
  return sei;
}

TEST(SkinHeater, BaseboardFollowsTheOutdoorTemperatureLine) {
  CSysSimController controller;
  const struct {
    float outdoor, load;
  } cases[] = {{70, 0}, {60, 0}, {30, 5000}, {0, 10000}, {-5, 10000}, {59.99995f, 0}};  // below 1 Btu/h: 0
  for (const auto& c : cases) {
    float load = -1, fanKW = -1;
    controller.CalcSkinHtr(SkinHeater(1), c.outdoor, 0, load, fanKW);
    EXPECT_FLOAT_EQ(load, c.load) << c.outdoor;
    EXPECT_EQ(fanKW, 0);
  }
}

// A fan coil's fan heat counts toward its output: at 30 °F it delivers
// 5000 Btu/h, 0.5 kW of it (1706.06 Btu/h) from the fan. Below 1 % of its
// capacity its fan does not run.
TEST(SkinHeater, FanCoilOutputIncludesItsFanHeat) {
  CSysSimController controller;
  controller.SetBaromPress(14.696f);
  float load = 0, fanKW = 0;
  controller.CalcSkinHtr(SkinHeater(2), 30, 0, load, fanKW);
  EXPECT_FLOAT_EQ(fanKW, 0.5f);
  EXPECT_NEAR(load, 5000 - 0.5 * 3412.121, 0.01);

  controller.CalcSkinHtr(SkinHeater(2), 59.7f, 0, load, fanKW);  // 50 Btu/h
  EXPECT_NEAR(load, 50, 0.01);
  EXPECT_EQ(fanKW, 0);

  controller.CalcSkinHtr(SkinHeater(3), -5, 0, load, fanKW);  // room thermostat: the engine's
  EXPECT_EQ(load, 0);
  EXPECT_EQ(fanKW, 0);
}

TEST(LatentCorrection, InfiltrationAllowanceAndTotalFollowTheCorrection) {
  float infil = 400, safe = 0, total = 0;
  CSysSimController::CalcInfilCorrection(infil, -100, 0, 0, safe, total, 0.1f);
  EXPECT_FLOAT_EQ(infil, 500);
  EXPECT_FLOAT_EQ(safe, 50);
  EXPECT_FLOAT_EQ(total, 550);
}

TEST(WinterMonth, IsTheEarliestMonthOfTheLowestDesignDryBulb) {
  QMV42WOL::CWeather weather;
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 1; h <= 24; ++h) weather.SetDesDB(m, h, 200);
  EXPECT_EQ(CSysSimController::fnFindWinterMonth(weather), 1);  // nothing below 200 °F
  weather.SetDesDB(3, 5, 10);
  weather.SetDesDB(11, 2, 10);
  EXPECT_EQ(CSysSimController::fnFindWinterMonth(weather), 3);
  weather.SetDesDB(12, 24, 9.5f);
  EXPECT_EQ(CSysSimController::fnFindWinterMonth(weather), 12);
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test

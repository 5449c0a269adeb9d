#include "psychro/MoistAir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace psychro;

constexpr double P0 = kStandardPressure;

int32_t FailureOf(auto&& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return FailureCode(e);
  }
  return 0;
}

// Saturation pressure of water vapour, psia. ASHRAE Handbook—Fundamentals
// (2017), ch. 1, Table 3 (IP) is computed from the IAPWS formulations; the
// values here are those formulations (IAPWS SR1-86(1992) over liquid water,
// IAPWS R14-08(2011) sublimation over ice), which the printed table repeats
// to its last digit.
TEST(MoistAir, SaturationPressureAgreesWithTheHandbookTable) {
  struct Row { double t, pws; };
  for (auto r : {Row{-20, 0.00618447}, {0, 0.0184988}, {20, 0.0504848}, {31, 0.084668}, {32, 0.0886403},
                 {40, 0.121729}, {50, 0.178123}, {60, 0.25638}, {70, 0.36334}, {80, 0.507455}, {90, 0.699038},
                 {100, 0.950522}, {120, 1.6951}, {150, 3.72335}, {180, 7.5197}, {200, 11.5376}})
    EXPECT_NEAR(SaturationPressure(r.t) / r.pws - 1, 0, 0.0003) << r.t << " F";
  // At -40 F the Hyland-Wexler ice relation runs 0.032 % above the IAPWS value.
  EXPECT_NEAR(SaturationPressure(-40) / 0.00186245 - 1, 0, 0.00035);
}

// Saturated air at 14.696 psia, ASHRAE Handbook—Fundamentals (2017), ch. 1,
// Table 2 (IP), to four significant figures. The table includes the
// enhancement factor of real moist air (about 1.004 at one atmosphere) that
// the Handbook's ideal-gas relations used here leave out, so the humidity
// ratios come out 0.1 to 0.7 % below the table.
TEST(MoistAir, SaturatedAirAgreesWithTheHandbookTable) {
  struct Row { double t, ws; };
  for (auto r : {Row{0, 0.000787}, {32, 0.003790}, {60, 0.01109}, {70, 0.01583}}) {
    const double ratio = SaturationHumidityRatio(P0, r.t) / r.ws;
    EXPECT_GT(ratio, 0.993) << r.t << " F";
    EXPECT_LT(ratio, 0.999) << r.t << " F";
  }
  EXPECT_NEAR(Enthalpy(0, SaturationHumidityRatio(P0, 0)), 0.835, 0.835 * 0.005);
  EXPECT_NEAR(Enthalpy(32, SaturationHumidityRatio(P0, 32)), 11.76, 11.76 * 0.005);
}

// The water-vapour part of the enthalpy is the enthalpy of saturated steam
// above liquid water at 32 F: ASME Steam Tables, hg in Btu/lb.
TEST(MoistAir, EnthalpyCarriesTheSteamTableVapourEnthalpy) {
  struct Row { double t, hg; };
  for (auto r : {Row{32, 1075.4}, {60, 1087.7}, {100, 1105.1}, {150, 1126.1}})
    EXPECT_NEAR((Enthalpy(r.t, 0.01) - Enthalpy(r.t, 0)) / 0.01, r.hg, r.hg * 0.004) << r.t << " F";
}

TEST(MoistAir, HumidityRatioFromEnthalpyInvertsEnthalpy) {
  for (double t : {-20.0, 32.0, 55.0, 95.0, 140.0})
    for (double w : {0.0, 0.0004, 0.009, 0.021})
      EXPECT_NEAR(HumidityRatioFromEnthalpy(t, Enthalpy(t, w)), w, 1e-12) << t << " F, W " << w;
}

// ASHRAE Handbook—Fundamentals (2017), ch. 1, Table 1 (standard atmosphere),
// to the digits given.
TEST(MoistAir, PressureFollowsTheStandardAtmosphere) {
  struct Row { double z, p, tolerance; };
  for (auto r : {Row{0, 14.696, 0.0005}, {5000, 12.228, 0.0005}, {1000, 14.17, 0.005}, {10000, 10.11, 0.005}})
    EXPECT_NEAR(PressureFromAltitude(r.z), r.p, r.tolerance) << r.z << " ft";
}

TEST(MoistAir, WetBulbAndHumidityRatioRoundTrip) {
  struct Case { double p, t, tWet; };
  // Above and below freezing, at sea level and at 5000 ft.
  for (auto c : {Case{P0, 95, 75}, {P0, 75, 62}, {P0, 120, 70}, {P0, 40, 33}, {P0, 32.5, 32.1}, {12.228, 100, 65},
                 {P0, 45, 30}, {P0, 30, 25}, {P0, 10, 5}, {P0, -10, -12}, {12.228, 20, 15}, {P0, 75, 75}}) {
    const double w = HumidityRatioFromWetBulb(c.p, c.t, c.tWet);
    EXPECT_NEAR(WetBulb(c.p, c.t, w), c.tWet, 0.01) << c.t << " F / " << c.tWet << " F";
  }
}

// The thermodynamic wet-bulb is an adiabatic saturation: air at t with W,
// saturated at t* by water (or ice) supplied at t*, keeps its enthalpy plus
// that of the water taken up. Liquid water: 1 Btu/lb F above 32 F; ice:
// latent heat of fusion 143.4 Btu/lb and 0.487 Btu/lb F (Handbook ch. 1,
// Table 3).
TEST(MoistAir, WetBulbIsAnAdiabaticSaturation) {
  struct Case { double t, tWet; };
  for (auto c : {Case{95, 75}, {80, 67}, {40, 35}, {30, 25}, {10, 5}, {40, 30}}) {
    const double w = HumidityRatioFromWetBulb(P0, c.t, c.tWet);
    const double ws = SaturationHumidityRatio(P0, c.tWet);
    const double water = c.tWet >= 32 ? c.tWet - 32 : -143.4 + 0.487 * (c.tWet - 32);
    EXPECT_NEAR(Enthalpy(c.t, w) + (ws - w) * water, Enthalpy(c.tWet, ws), 0.005) << c.t << " / " << c.tWet;
  }
  // The coil rating point 80 F / 67 F on ASHRAE Psychrometric Chart No. 1:
  // 78 grains (0.0112 lb/lb) and 31.5 Btu/lb.
  EXPECT_NEAR(HumidityRatioFromWetBulb(P0, 80, 67), 0.0112, 0.0112 * 0.01);
  EXPECT_NEAR(Enthalpy(80, HumidityRatioFromWetBulb(P0, 80, 67)), 31.5, 0.15);
}

TEST(MoistAir, WetBulbLiesBetweenDewPointAndDryBulb) {
  for (double t : {15.0, 50.0, 85.0, 110.0})
    for (double share : {0.05, 0.4, 0.9}) {
      const double w = share * SaturationHumidityRatio(P0, t);
      const double tWet = WetBulb(P0, t, w);
      EXPECT_LT(tWet, t);
      EXPECT_GT(tWet, DewPoint(VaporPressureFromW(P0, w)) - 0.01);
    }
  EXPECT_DOUBLE_EQ(WetBulb(P0, 70, SaturationHumidityRatio(P0, 70)), 70);
  // Nearly dry air still has a wet-bulb, over the weather form's whole range
  // of dry-bulbs (-55 to 140 F) and elevations (to 15000 ft, 8.29 psia).
  for (double p : {P0, 8.29})
    for (double t : {-55.0, 10.0, 95.0, 140.0}) {
      const double tWet = WetBulb(p, t, 0.00001);
      EXPECT_LT(tWet, t);
      EXPECT_NEAR(HumidityRatioFromWetBulb(p, t, tWet), 0.00001, 1e-9);
    }
}

// Just below freezing the Handbook's ice and water relations can both fit
// one humidity ratio; the wet-bulb over water is the one returned, and it
// does reproduce the humidity ratio.
TEST(MoistAir, WetBulbNearFreezingPrefersTheWaterRelation) {
  const double w = HumidityRatioFromWetBulb(P0, 40, 31.8);  // over ice
  const double tWet = WetBulb(P0, 40, w);
  EXPECT_GE(tWet, 32);
  EXPECT_NEAR(HumidityRatioFromWetBulb(P0, 40, tWet), w, 1e-9);
}

TEST(MoistAir, DewPointInvertsSaturationPressure) {
  for (double t : {-40.0, -5.0, 31.5, 32.0, 45.0, 77.0, 150.0, 200.0})
    EXPECT_NEAR(DewPoint(SaturationPressure(t)), t, 1e-6) << t << " F";
  const double w = SaturationHumidityRatio(12.228, 55);
  EXPECT_NEAR(DewPoint(VaporPressureFromW(12.228, w)), 55, 1e-6);
}

TEST(MoistAir, RelativeHumidityAndVapourPressureAgree) {
  const double pws = SaturationPressure(80);
  EXPECT_NEAR(RelativeHumidity(VaporPressureFromRH(P0, 50, pws), pws), 50, 1e-9);
  EXPECT_NEAR(RelativeHumidity(VaporPressureFromW(P0, SaturationHumidityRatio(P0, 80)), pws), 100, 1e-9);
  EXPECT_NEAR(HumidityRatio(P0, VaporPressureFromW(P0, 0.0123)), 0.0123, 1e-12);
}

TEST(MoistAir, VolumeAndDensityOfAir) {
  // Dry air at 32 F, 14.696 psia: 12.391 ft3/lb (Handbook ch. 1, Table 2).
  EXPECT_NEAR(SpecificVolume(P0, 32, 0), 12.391, 12.391 * 0.001);
  // Standard air, dry at 68 F and one atmosphere: 0.075 lb/ft3.
  EXPECT_NEAR(Density(P0, 68, 0), 0.075, 0.075 * 0.003);
  // Water vapour is lighter than the dry air it displaces.
  EXPECT_LT(Density(P0, 68, 0.012), Density(P0, 68, 0));
}

TEST(MoistAir, OutOfRangeInputsFailWithTheirCodes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { int32_t failure; std::function<void()> call; };
  const Case cases[] = {
      {code::TemperatureOutOfRange, [] { SaturationPressure(400); }},
      {code::TemperatureOutOfRange, [] { SaturationPressure(-150); }},
      {code::PressureNotPositive, [] { HumidityRatio(0, 0.1); }},
      {code::NotANumber, [nan] { WetBulb(P0, nan, 0.01); }},
      {code::AltitudeOutOfRange, [] { PressureFromAltitude(40000); }},
      {code::SaturationPressureNotPositive, [] { RelativeHumidity(0.1, 0); }},
      {code::HumidityRatioBelowZero, [] { WetBulb(P0, 70, -0.001); }},
      {code::HumidityRatioAboveSaturation, [] { WetBulb(P0, 70, 0.05); }},
      {code::VaporPressureBelowZero, [] { HumidityRatio(P0, -0.1); }},
      {code::VaporPressureBelowZero, [] { DewPoint(0); }},
      {code::RelativeHumidityBelowZero, [] { VaporPressureFromRH(-5, 0.3); }},
      {code::WetBulbTooLow, [] { HumidityRatioFromWetBulb(P0, 100, 40); }},
      {code::WetBulbAboveDryBulb, [] { HumidityRatioFromWetBulb(P0, 70, 75); }},
      {code::VaporPressureNotBelowBarometric, [] { HumidityRatio(P0, P0); }},
      {code::VaporPressureNotBelowBarometric, [] { SaturationHumidityRatio(P0, 215); }},
      {code::RelativeHumidityAbove100, [] { VaporPressureFromRH(120, 0.3); }},
      {code::HumidityRatioBelowZero, [] { HumidityRatioFromEnthalpy(70, 10); }},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureOf(c.call), c.failure);
  for (int32_t dry : {110, 130, 140, 150}) EXPECT_TRUE(IsDrySide(dry));
  for (int32_t other : {101, 103, 120, 160, 170, 180}) EXPECT_FALSE(IsDrySide(other));
}

}  // namespace

// The call shapes of the three moist-air classes as their callers use them.

#include <gtest/gtest.h>

#include <cmath>

#include "psychro/MinMaxHelper.h"
#include "psychro/MoistAir.h"
#include "psychro/PsychroCalc.h"
#include "psychro/PsychroEngine.h"

namespace {

using namespace psychro;

TEST(PsychroEngine, WeatherCompositionsRoundTrip) {
  const PsychroEngine engine;
  float p = 0, pws = 0, ws = 0, w = 0, tWet = 0;
  engine.PressFromAltitude(5000, p);
  EXPECT_NEAR(p, 12.228f, 0.001f);
  // Humidity ratio from dry-bulb 95 F and wet-bulb 72 F, and back.
  engine.SatVapPress(72, pws);
  engine.HumRatioFromVapPress(p, pws, ws);
  engine.HumRatioFromWB(p, 95, ws, 72, w);
  engine.WBFromHumRatio(p, 95, w, tWet);
  EXPECT_NEAR(tWet, 72, 0.01);
  EXPECT_NEAR(w, HumidityRatioFromWetBulb(p, 95, 72), 1e-6);
}

TEST(PsychroEngine, SimulationCompositionsHold) {
  const PsychroEngine engine;
  float p = 0, ws = 0, pw = 0, w = 0, tDew = 0, tWet = 0;
  double pws = 0, rh = 0, h = 0;
  engine.PressureFromAltitude(0, p);
  engine.SaturationPressure(75, pws);
  engine.HumidityRatio(p, static_cast<float>(pws), ws);
  EXPECT_NEAR(ws, SaturationHumidityRatio(kStandardPressure, 75), 1e-6);

  // Humidity ratio at a relative humidity limit, and its relative humidity.
  engine.VaporPressureFromRH(p, 60, static_cast<float>(pws), pw);
  engine.HumidityRatio(p, pw, w);
  engine.VaporPressureFromW(p, w, pw);
  engine.RelativeHumidity(pw, static_cast<float>(pws), rh);
  EXPECT_NEAR(rh, 60, 0.01);

  // Apparatus dew point of air at 75 F: its vapour saturates there.
  engine.DewPoint(pw, tDew);
  EXPECT_NEAR(SaturationPressure(tDew), pw, pw * 1e-5);

  // Linear mixing of enthalpies at one temperature comes back as a humidity ratio.
  engine.Enthalpy(75, w, h);
  engine.HumidityRatioFromEnthalpy(p, 75, static_cast<float>(h), w);
  EXPECT_NEAR(w, HumidityRatioFromWetBulb(p, 75, 75) * 0.6, 2e-4);
  engine.WetBulb(p, 75, ws, tWet);  // saturated, as rounded to single precision
  EXPECT_NEAR(tWet, 75, 1e-3);
}

TEST(PsychroEngine, FailingCallThrowsItsCode) {
  const PsychroEngine engine;
  float w = 0.5f;
  try {
    engine.WetBulb(14.696f, 70, 0.05f, w);
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::vbObjectError + code::HumidityRatioAboveSaturation);
    EXPECT_FALSE(e.Info().Description.empty());
  }
  EXPECT_EQ(w, 0.5f);  // the result is left as it was
}

TEST(PsychroCalc, ReportsResultCodeAndFlag) {
  const PsychroCalc calc;
  int32_t errors = 0;
  bool ok = false;
  float p = 0, pws = 0, pw = 0, w = 0, tWet = 0, w2 = 0;
  // The conversion's chain: winter wet-bulb at 0.5 % relative humidity.
  calc.PressureFromAltitude(1000, p, errors, ok);
  ASSERT_TRUE(ok);
  calc.SaturationPressure(10, pws, errors, ok);
  calc.VapourPressure(0.5f, pws, pw, errors, ok);
  calc.HumidityRatio(p, pw, w, errors, ok);
  calc.WetBulb(p, 10, w, tWet, errors, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(errors, 0);
  EXPECT_LT(tWet, 10);
  calc.HumRatioFromWetBulb(p, 10, tWet, w2, errors, ok);
  EXPECT_NEAR(w2, w, 1e-7);

  // A failure gives 0, the code and a cleared flag; a later success keeps the code.
  calc.WetBulb(p, 70, -0.001f, tWet, errors, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(tWet, 0);
  EXPECT_EQ(errors, code::HumidityRatioBelowZero);
  calc.WetBulb(p, 70, 0.005f, tWet, errors, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(errors, code::HumidityRatioBelowZero);
}

TEST(PsychroCalc, FailureCodesSelectTheSubstituteHumidity) {
  const PsychroCalc calc;
  int32_t code = 0;
  bool ok = true;
  float out = 0;
  calc.WetBulb(14.696f, 70, -0.001f, out, code, ok);  // drier than dry air
  EXPECT_TRUE(IsDrySide(code));
  calc.WetBulb(14.696f, 70, 0.05f, out, code, ok);  // wetter than saturated
  EXPECT_FALSE(IsDrySide(code));
  calc.HumRatioFromWetBulb(14.696f, 100, 40, out, code, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(code, code::WetBulbTooLow);
}

TEST(MinMaxHelper, GivesTheSmallerAndTheLarger) {
  const MinMaxHelper m;
  EXPECT_EQ(m.MaxOf(-5, 0), 0);
  EXPECT_EQ(m.MinOf(-5, 0), -5);
  EXPECT_EQ(m.MaxOf(2.5, 2.5), 2.5);
  EXPECT_EQ(m.MinOf(2.5, 2.5), 2.5);
  const double nan = std::nan("");
  EXPECT_EQ(m.MaxOf(nan, 3), m.MaxOf(3, nan));
  EXPECT_EQ(m.MinOf(nan, 3), m.MinOf(3, nan));
}

}  // namespace

#include "VTMDesignLoadObj11/ConductionTF.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/ErrorOf.h"

namespace VTMDesignLoadObj11 {
namespace {

using zelkor::test::ErrorOf;

HourlyProfile Constant(float value) {
  HourlyProfile p;
  p.Fill(value);
  return p;
}

HourlyProfile HourNumbers() {
  HourlyProfile p;
  for (int h = 0; h < HoursPerDay; ++h) p[h] = static_cast<float>(h);
  return p;
}

CtfCoefficients Coefficients(std::initializer_list<float> values) {
  CtfCoefficients c;
  int i = 1;
  for (float v : values) c(i++) = v;
  return c;
}

TEST(PreviousHrs, GivesTheHoursBeforeWrappingPastMidnight) {
  vb::Array<int16_t, 0, 11> lags;
  lags.Fill(-1);
  PreviousHrs(5, lags);
  const std::array<int16_t, 12> expected{5, 4, 3, 2, 1, 0, 23, 22, 21, 20, 19, 18};
  for (int k = 0; k <= 11; ++k) EXPECT_EQ(lags(k), expected[static_cast<std::size_t>(k)]) << "k = " << k;

  vb::Array<int16_t, 0, 1> hourBefore;
  PreviousHrs(0, hourBefore);
  EXPECT_EQ(hourBefore(1), 23);
}

TEST(ConductionTFCalc, ZeroCoefficientsSettleInTheFirstPass) {
  HourlyProfile flux = Constant(99);
  const PeriodicSettling settling =
      ConductionTFCalc(CtfCoefficients{}, CtfCoefficients{}, 0.0f, flux, HourNumbers(), 75.0f);
  EXPECT_EQ(settling.Passes, 1);
  EXPECT_TRUE(settling.Converged);
  for (float f : flux) EXPECT_EQ(f, 0.0f);
}

// A massless assembly (a single conductance U) passes the temperature
// difference straight through: flux = U·(sol-air − room), hour by hour.
TEST(ConductionTFCalc, MasslessAssemblyFollowsTheTemperatureDifference) {
  const float u = 0.48f;
  HourlyProfile solAir;
  for (int h = 0; h < HoursPerDay; ++h) solAir[h] = 70.0f + 2.5f * static_cast<float>(h);
  HourlyProfile flux;
  const PeriodicSettling settling =
      ConductionTFCalc(Coefficients({u}), Coefficients({1}), u, flux, solAir, 75.0f);
  EXPECT_TRUE(settling.Converged);
  EXPECT_LE(settling.Passes, 2);
  for (int h = 0; h < HoursPerDay; ++h) EXPECT_NEAR(flux[h], u * (solAir[h] - 75.0f), 1e-5) << "hour " << h;
}

// With one coefficient of each kind (N = 0) the history plays no part.
TEST(ConductionTFCalc, OneCoefficientOfEachKind) {
  vb::Array<float, 1, 1> b;
  b(1) = 2;
  HourlyProfile flux;
  const PeriodicSettling settling = ConductionTFCalc(b, b, 0.5f, flux, HourNumbers(), 75.0f);
  EXPECT_TRUE(settling.Converged);
  EXPECT_LE(settling.Passes, 2);
  for (int h = 0; h < HoursPerDay; ++h) EXPECT_FLOAT_EQ(flux[h], 2.0f * static_cast<float>(h) - 37.5f);
}

// b(2) weights the sol-air temperature of the hour before; hour 0 reads hour 23.
TEST(ConductionTFCalc, TheHistoryReachesBackAcrossMidnight) {
  HourlyProfile flux;
  (void)ConductionTFCalc(Coefficients({0, 1}), CtfCoefficients{}, 0.0f, flux, HourNumbers(), 75.0f);
  EXPECT_EQ(flux[0], 23.0f);
  for (int h = 1; h < HoursPerDay; ++h) EXPECT_EQ(flux[h], static_cast<float>(h - 1));
}

// A stable coefficient set with Σb = Σc (denominator roots 0.8, 0.6, 0.2 and
// 0.05): under a constant sol-air temperature every hour reaches the steady
// flux U·(t − troom), U = Σc / Σd.
TEST(ConductionTFCalc, ConstantSolAirReachesTheSteadyFlux) {
  const CtfCoefficients b = Coefficients({0.00001f, 0.00040f, 0.00180f, 0.00220f, 0.00120f, 0.00040f, 0.00007f});
  const CtfCoefficients d = Coefficients({1, -1.65f, 0.84f, -0.134f, 0.0048f});
  const double cSum = 0.00608;
  const double u = cSum / (1 - 1.65 + 0.84 - 0.134 + 0.0048);  // 0.1
  HourlyProfile flux;
  const PeriodicSettling settling =
      ConductionTFCalc(b, d, static_cast<float>(cSum), flux, Constant(100), 75.0f);
  EXPECT_TRUE(settling.Converged);
  for (int h = 0; h < HoursPerDay; ++h) EXPECT_NEAR(flux[h], u * 25, 2.5e-4) << "hour " << h;
}

// b(1) = 1 and d(2) = −1 make each hour one more than the hour before, for
// ever: the day is stopped after ten passes and says it did not settle.
TEST(ConductionTFCalc, AHistoryThatNeverSettlesStopsAfterTenPasses) {
  HourlyProfile flux;
  const PeriodicSettling settling =
      ConductionTFCalc(Coefficients({1}), Coefficients({1, -1}), 0.0f, flux, Constant(1), 75.0f);
  EXPECT_EQ(settling.Passes, 10);
  EXPECT_FALSE(settling.Converged);
  for (int h = 0; h < HoursPerDay; ++h) EXPECT_EQ(flux[h], 217.0f + static_cast<float>(h));
}

TEST(ConductionTFCalc, RaisesWhatItCannotCompute) {
  HourlyProfile flux;
  const std::vector<float> three{1, 0, 0}, two{1, 0};
  EXPECT_EQ(ErrorOf([&] { (void)ConductionTFCalc(three, two, 0.0f, flux, Constant(80), 75.0f); }),
            vb::err::SubscriptOutOfRange)
      << "more b than d coefficients";
  const std::vector<float> dayAndMore(25, 0.0f);
  EXPECT_EQ(ErrorOf([&] { (void)ConductionTFCalc(dayAndMore, dayAndMore, 0.0f, flux, Constant(80), 75.0f); }),
            vb::err::SubscriptOutOfRange)
      << "a history longer than the day";
  EXPECT_EQ(ErrorOf([&] {
              (void)ConductionTFCalc(Coefficients({1e30f}), Coefficients({1}), 0.0f, flux, Constant(1e30f), 75.0f);
            }),
            vb::err::Overflow);
}

}  // namespace
}  // namespace VTMDesignLoadObj11

#include "VTMDesignLoadObj11/kernels/ConductionTF.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "Assembly/LayerTable.h"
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

// --- From the layers of a wall to the flux into the room -------------------

// A layer slot as the wall editors fill it, thickness in feet. Properties are
// typical values of ASHRAE Handbook—Fundamentals, chapter 26; films R 0.68
// inside (still air) and 0.25 outside (7.5 mph wind).
Assembly::LayerRecord Slab(double inches, double conductivity, double density, double specificHeat) {
  Assembly::LayerRecord layer;
  layer.LayerUsed = true;
  layer.Thickness = static_cast<float>(inches / 12);
  layer.Conductivity = static_cast<float>(conductivity);
  layer.Density = static_cast<float>(density);
  layer.SpecificHeat = static_cast<float>(specificHeat);
  layer.ThermalResistance = static_cast<float>(inches / 12 / conductivity);
  return layer;
}
Assembly::LayerRecord Film(double resistance) {
  Assembly::LayerRecord layer;
  layer.LayerUsed = true;
  layer.ThermalResistance = static_cast<float>(resistance);
  return layer;
}
const Assembly::LayerRecord Concrete8 = Slab(8, 1.0, 140, 0.20);
const Assembly::LayerRecord Polystyrene3 = Slab(3, 0.0208, 1.8, 0.29);

// Slot 1 the inside film, then the layers from the inside outward, slot 10
// the outside film.
Assembly::LayerSlots Wall(const std::vector<Assembly::LayerRecord>& insideToOutside) {
  Assembly::LayerSlots slots;
  for (Assembly::LayerRecord& slot : slots) slot = Assembly::UnusedLayer();
  slots[1] = Film(0.68);
  int s = 2;
  for (const Assembly::LayerRecord& layer : insideToOutside) slots[s++] = layer;
  slots[10] = Film(0.25);
  return slots;
}

// The exact periodic response of the layers to a sol-air temperature
// oscillating once a day with the room held: the flux into the room is
// T_out / B(iω), B the resistance entry of the transmission matrix from the
// inside surface to the outside surface.
std::complex<double> RoomSideAdmittance(const Assembly::LayerSlots& slots) {
  using Complex = std::complex<double>;
  const Complex s(0, 2 * std::numbers::pi / 24);
  Complex a = 1, b = 0, c = 0, d = 1;
  for (const Assembly::LayerRecord& layer : slots) {
    if (!layer.LayerUsed) continue;
    const double r = layer.ThermalResistance;
    const double capacity = double{layer.Density} * layer.SpecificHeat * layer.Thickness;
    Complex la = 1, lb = r, lc = 0;
    if (capacity > 0) {
      const Complex g = std::sqrt(s * r * capacity);
      la = std::cosh(g);
      lb = r * std::sinh(g) / g;
      lc = capacity * s * std::sinh(g) / g;
    }
    const Complex na = la * a + lb * c, nb = la * b + lb * d, nc = lc * a + la * c, nd = lc * b + la * d;
    a = na, b = nb, c = nc, d = nd;
  }
  return 1.0 / b;
}

struct DailyWave {
  double amplitude = 0;
  double peakHour = 0;  // hour of the maximum, 0 to 24
};

DailyWave FirstHarmonic(const HourlyProfile& values) {
  std::complex<double> sum = 0;
  for (int h = 0; h < HoursPerDay; ++h) sum += double{values[h]} * std::polar(1.0, -2 * std::numbers::pi * h / 24);
  const double peak = -std::arg(sum) * 24 / (2 * std::numbers::pi);
  return {2 * std::abs(sum) / 24, std::fmod(peak + 24, 24)};
}

// The wall's coefficients as the wall library stores them, through the
// engine's conduction step: each orientation keeps its own decrement and time
// lag. Mass behind the insulation, on the room side, damps the daily swing
// and delays it more than mass outside the insulation.
TEST(ConductionTFCalc, StoredWallCoefficientsGiveTheAnalyticDailyResponse) {
  constexpr double swing = 25, solAirPeakHour = 15, mean = 90, room = 75;
  HourlyProfile solAir;
  for (int h = 0; h < HoursPerDay; ++h)
    solAir[h] = static_cast<float>(mean + swing * std::cos(2 * std::numbers::pi * (h - solAirPeakHour) / 24));

  struct Case {
    const char* name;
    Assembly::LayerSlots slots;
    DailyWave flux;
  };
  std::array<Case, 2> cases{{{"insulation outside the concrete", Wall({Concrete8, Polystyrene3}), {}},
                             {"insulation inside the concrete", Wall({Polystyrene3, Concrete8}), {}}}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Assembly::AssemblyRecord record;
    ASSERT_TRUE(Assembly::CalcTransferCoefficients(c.slots, record));
    HourlyProfile flux;
    (void)ConductionTFCalc(record.BTrans, record.DTrans, record.CTrans, flux, solAir, static_cast<float>(room));
    c.flux = FirstHarmonic(flux);

    const std::complex<double> y = RoomSideAdmittance(c.slots);
    const double lagHours = -std::arg(y) * 24 / (2 * std::numbers::pi);
    EXPECT_NEAR(c.flux.amplitude, swing * std::abs(y), 0.02 * swing * std::abs(y));
    EXPECT_NEAR(c.flux.peakHour, solAirPeakHour + lagHours, 0.25);
    double meanFlux = 0;
    for (float f : flux) meanFlux += f / 24.0;
    const double u = 1 / (0.68 + 8 / 12.0 / 1.0 + 3 / 12.0 / 0.0208 + 0.25);
    EXPECT_NEAR(meanFlux, u * (mean - room), 0.005 * u * (mean - room));
  }
  EXPECT_LT(cases[0].flux.amplitude, 0.7 * cases[1].flux.amplitude);
  EXPECT_GT(cases[0].flux.peakHour, cases[1].flux.peakHour + 0.5);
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

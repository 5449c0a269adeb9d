#include "VTMDesignLoadObj11/kernels/ConductionTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>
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

TEST(ConductionTFCalc, ZeroCoefficientsGiveNoFlux) {
  HourlyProfile flux = Constant(99);
  ConductionTFCalc(CtfCoefficients{}, CtfCoefficients{}, 0.0f, flux, HourNumbers(), 75.0f);
  for (float f : flux) EXPECT_EQ(f, 0.0f);
}

// A massless assembly (a single conductance U) passes the temperature
// difference straight through: flux = U·(sol-air − room), hour by hour.
TEST(ConductionTFCalc, MasslessAssemblyFollowsTheTemperatureDifference) {
  const float u = 0.48f;
  HourlyProfile solAir;
  for (int h = 0; h < HoursPerDay; ++h) solAir[h] = 70.0f + 2.5f * static_cast<float>(h);
  HourlyProfile flux;
  ConductionTFCalc(Coefficients({u}), Coefficients({1}), u, flux, solAir, 75.0f);
  for (int h = 0; h < HoursPerDay; ++h) EXPECT_NEAR(flux[h], u * (solAir[h] - 75.0f), 1e-5) << "hour " << h;
}

// With one coefficient of each kind (N = 0) the history plays no part.
TEST(ConductionTFCalc, OneCoefficientOfEachKind) {
  vb::Array<float, 1, 1> b;
  b(1) = 2;
  HourlyProfile flux;
  ConductionTFCalc(b, b, 0.5f, flux, HourNumbers(), 75.0f);
  for (int h = 0; h < HoursPerDay; ++h) EXPECT_FLOAT_EQ(flux[h], 2.0f * static_cast<float>(h) - 37.5f);
}

// b(2) weights the sol-air temperature of the hour before; hour 0 reads hour 23.
TEST(ConductionTFCalc, TheHistoryReachesBackAcrossMidnight) {
  HourlyProfile flux;
  ConductionTFCalc(Coefficients({0, 1}), CtfCoefficients{}, 0.0f, flux, HourNumbers(), 75.0f);
  EXPECT_EQ(flux[0], 23.0f);
  for (int h = 1; h < HoursPerDay; ++h) EXPECT_EQ(flux[h], static_cast<float>(h - 1));
}

// A stable coefficient set with Σb = Σc (denominator roots 0.8, 0.6, 0.2 and
// 0.05): under a constant sol-air temperature every hour has the steady flux
// U·(t − troom), U = Σc / Σd.
TEST(ConductionTFCalc, ConstantSolAirGivesTheSteadyFlux) {
  const CtfCoefficients b = Coefficients({0.00001f, 0.00040f, 0.00180f, 0.00220f, 0.00120f, 0.00040f, 0.00007f});
  const CtfCoefficients d = Coefficients({1, -1.65f, 0.84f, -0.134f, 0.0048f});
  const double cSum = 0.00608;
  const double u = cSum / (1 - 1.65 + 0.84 - 0.134 + 0.0048);  // 0.1
  HourlyProfile flux;
  ConductionTFCalc(b, d, static_cast<float>(cSum), flux, Constant(100), 75.0f);
  for (int h = 0; h < HoursPerDay; ++h) EXPECT_NEAR(flux[h], u * 25, 2.5e-5) << "hour " << h;
}

// An assembly's response is prepared once and serves every design day and
// room temperature of the run: each day gets its own steady flux.
TEST(ConductionTFCalc, APreparedResponseServesEveryDay) {
  const CtfCoefficients b = Coefficients({0.00001f, 0.00040f, 0.00180f, 0.00220f, 0.00120f, 0.00040f, 0.00007f});
  const CtfCoefficients d = Coefficients({1, -1.65f, 0.84f, -0.134f, 0.0048f});
  const float cSum = 0.00608f;
  const double u = cSum / (1 - 1.65 + 0.84 - 0.134 + 0.0048);
  const PeriodicResponse response = ConductionResponse(b, d);
  for (const auto& [solAir, room] : {std::pair{100.0f, 75.0f}, {80.0f, 75.0f}, {95.0f, 70.0f}}) {
    HourlyProfile flux;
    ConductionTFCalc(response, cSum, flux, Constant(solAir), room);
    for (int h = 0; h < HoursPerDay; ++h) EXPECT_NEAR(flux[h], u * (solAir - room), 2.5e-5) << solAir << " " << room;
  }
}

// Coefficients without a periodic day, or too many of them, can be prepared
// (a damaged library element is read like any other); every day asked of
// them raises, and leaves the fluxes as they were.
TEST(ConductionTFCalc, APreparedResponseRaisesWhenADayIsAskedFor) {
  const std::vector<float> three{1, 0, 0}, two{1, 0};
  const struct {
    const char* name;
    PeriodicResponse response;
    int32_t error;
  } cases[] = {{"no periodic day", ConductionResponse(Coefficients({1}), Coefficients({1, -1})), ErrNoPeriodicDay},
               {"more b than d coefficients", ConductionResponse(three, two), vb::err::SubscriptOutOfRange}};
  for (const auto& c : cases) {
    HourlyProfile flux = Constant(7);
    EXPECT_EQ(ErrorOf([&] { ConductionTFCalc(c.response, 0.0f, flux, Constant(1), 75.0f); }), c.error) << c.name;
    for (float f : flux) EXPECT_EQ(f, 7.0f) << c.name;
  }
}

// d coefficients from a damaged file can leave a harmonic of the day without
// a periodic answer: b(1) = 1 and d(2) = −1 add each hour to the hour before
// for ever. That is an error, and the fluxes are left as they were.
TEST(ConductionTFCalc, ADenominatorThatVanishesAtAHarmonicHasNoPeriodicDay) {
  struct Case {
    const char* name;
    CtfCoefficients d;
  };
  const Case cases[] = {
      {"the daily mean: d(2) = -1", Coefficients({1, -1})},
      {"harmonic 12, the hourly alternation: d(2) = 1", Coefficients({1, 1})},
      {"harmonics 0, 4, 8 and 12: d(7) = -1", Coefficients({1, 0, 0, 0, 0, 0, -1})},
  };
  for (const Case& c : cases) {
    HourlyProfile flux = Constant(7);
    EXPECT_EQ(ErrorOf([&] { ConductionTFCalc(Coefficients({1}), c.d, 0.0f, flux, Constant(1), 75.0f); }),
              ErrNoPeriodicDay)
        << c.name;
    for (float f : flux) EXPECT_EQ(f, 7.0f) << c.name;
  }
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
// oscillating `cyclesPerDay` times a day with the room held: the flux into the
// room is T_out / B(iω), B the resistance entry of the transmission matrix
// from the inside surface to the outside surface.
std::complex<double> RoomSideAdmittance(const Assembly::LayerSlots& slots, double cyclesPerDay = 1) {
  using Complex = std::complex<double>;
  const Complex s(0, 2 * std::numbers::pi * cyclesPerDay / 24);
  Complex a = 1, b = 0, c = 0, d = 1;
  for (const Assembly::LayerRecord& layer : slots) {
    if (!layer.LayerUsed) continue;
    const double r = layer.ThermalResistance;
    const double capacity = double{layer.Density} * layer.SpecificHeat * layer.Thickness;
    Complex la = 1, lb = r, lc = 0;
    if (capacity > 0 && cyclesPerDay != 0) {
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

// The exact periodic flux into the room at each hour, for a sol-air
// temperature that runs straight from one hour's value to the next. Its
// harmonic m carries the hourly values' harmonic m mod 24 times
// sinc²(πm/24), the spectrum of the hour-wide triangle, and passes the layers
// as RoomSideAdmittance(m); harmonics up to 10 a day are summed, as the
// layers pass nothing faster.
std::array<double, 24> ExactPeriodicFlux(const Assembly::LayerSlots& slots, const HourlyProfile& solAir, double room) {
  using Complex = std::complex<double>;
  std::array<Complex, 24> hourly{};
  for (int k = 0; k < 24; ++k)
    for (int h = 0; h < 24; ++h) hourly[k] += double{solAir[h]} * std::polar(1.0 / 24, -2 * std::numbers::pi * k * h / 24);
  std::array<double, 24> flux{};
  const double u = RoomSideAdmittance(slots, 0).real();
  for (int h = 0; h < 24; ++h) {
    flux[h] = u * (hourly[0].real() - room);
    for (int m = 1; m <= 240; ++m) {
      const double x = std::numbers::pi * m / 24, triangle = std::pow(std::sin(x) / x, 2);
      const Complex wave = std::polar(1.0, 2 * std::numbers::pi * m * h / 24);
      flux[h] += 2 * (RoomSideAdmittance(slots, m) * hourly[m % 24] * triangle * wave).real();
    }
  }
  return flux;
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
    ConductionTFCalc(record.BTrans, record.DTrans, record.CTrans, flux, solAir, static_cast<float>(room));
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

// An insulated concrete form wall forgets its history over days (its slowest
// response decays by about 1 % an hour), yet its design day is the exact
// periodic heat flow through its layers, hour by hour, under a west wall's
// sol-air temperatures.
TEST(ConductionTFCalc, AnInsulatedConcreteFormWallGivesItsPeriodicFlux) {
  const Assembly::LayerRecord gypsum = Slab(0.5, 0.0926, 50, 0.26), polystyrene = Slab(2.5, 0.0208, 1.8, 0.29),
                              stucco = Slab(1, 0.4167, 116, 0.20);
  const Assembly::LayerSlots slots = Wall({gypsum, polystyrene, Concrete8, polystyrene, stucco});
  Assembly::AssemblyRecord record;
  ASSERT_TRUE(Assembly::CalcTransferCoefficients(slots, record));

  constexpr double room = 75;
  HourlyProfile solAir;
  for (int h = 0; h < HoursPerDay; ++h) {
    const double dryBulb = 84.5 + 10.5 * std::cos(2 * std::numbers::pi * (h - 14) / 24);
    const double westSun = h > 12 && h < 20 ? 220 * std::sin(std::numbers::pi * (h - 12) / 8) : 0;
    solAir[h] = static_cast<float>(dryBulb + 0.9 * 0.25 * westSun);
  }
  HourlyProfile flux;
  ConductionTFCalc(record.BTrans, record.DTrans, record.CTrans, flux, solAir, static_cast<float>(room));

  const std::array<double, 24> exact = ExactPeriodicFlux(slots, solAir, room);
  const double peak = *std::max_element(exact.begin(), exact.end());
  for (int h = 0; h < HoursPerDay; ++h) EXPECT_NEAR(flux[h], exact[h], 0.005 * peak) << "hour " << h;
}

TEST(ConductionTFCalc, RaisesWhatItCannotCompute) {
  HourlyProfile flux;
  const std::vector<float> three{1, 0, 0}, two{1, 0};
  EXPECT_EQ(ErrorOf([&] { ConductionTFCalc(three, two, 0.0f, flux, Constant(80), 75.0f); }),
            vb::err::SubscriptOutOfRange)
      << "more b than d coefficients";
  const std::vector<float> dayAndMore(25, 0.0f);
  EXPECT_EQ(ErrorOf([&] { ConductionTFCalc(dayAndMore, dayAndMore, 0.0f, flux, Constant(80), 75.0f); }),
            vb::err::SubscriptOutOfRange)
      << "a history longer than the day";
  EXPECT_EQ(ErrorOf([&] {
              ConductionTFCalc(Coefficients({1e30f}), Coefficients({1}), 0.0f, flux, Constant(1e30f), 75.0f);
            }),
            vb::err::Overflow);
}

}  // namespace
}  // namespace VTMDesignLoadObj11

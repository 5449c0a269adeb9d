// Coefficients of a ten-layer assembly, as every save of a wall or roof
// computes them: a frame wall, a lightweight masonry wall and a concrete
// wall with brick facing.

#include <benchmark/benchmark.h>

#include <array>

#include "ctf/CtfCalculator.h"

namespace {

// Thickness ft, conductivity Btu/(h·ft·°F), density lb/ft³, specific heat
// Btu/(lb·°F), resistance h·ft²·°F/Btu; inside film first.
struct Slot {
  float thickness, conductivity, density, specificHeat, resistance;
};
using Assembly = std::array<Slot, 10>;

constexpr Slot Film(float resistance) { return {0, 0, 0, 0, resistance}; }
constexpr Slot Material(float inches, float conductivity, float density, float specificHeat) {
  return {inches / 12, conductivity, density, specificHeat, inches / 12 / conductivity};
}

constexpr Assembly Light{Film(0.68f),
                         Material(0.5f, 0.093f, 50, 0.26f),   // gypsum board
                         Film(0.9f),                          // air space
                         Material(3.5f, 0.025f, 1.0f, 0.2f),  // glass fibre batt
                         Material(0.5f, 0.067f, 34, 0.29f),   // plywood
                         Material(1, 0.0208f, 1.8f, 0.29f),   // polystyrene
                         Film(0.9f),
                         Material(0.5f, 0.054f, 37, 0.28f),  // wood siding
                         Film(0.06f),                        // building paper
                         Film(0.25f)};
constexpr Assembly Medium{Film(0.68f),
                          Material(0.5f, 0.093f, 50, 0.26f),
                          Film(0.9f),
                          Material(4, 0.25f, 80, 0.2f),  // lightweight concrete
                          Material(4, 0.25f, 80, 0.2f),
                          Material(2, 0.0208f, 1.8f, 0.29f),
                          Film(0.9f),
                          Material(4, 0.42f, 120, 0.2f),    // common brick
                          Material(1, 0.4167f, 116, 0.2f),  // stucco
                          Film(0.25f)};
constexpr Assembly Heavy{Film(0.68f),
                         Material(0.625f, 0.093f, 50, 0.26f),
                         Film(0.9f),
                         Material(4, 1.0f, 140, 0.2f),  // heavyweight concrete
                         Material(8, 1.0f, 140, 0.2f),
                         Material(3, 0.0208f, 1.8f, 0.29f),
                         Film(0.9f),
                         Material(4, 0.77f, 130, 0.22f),  // face brick
                         Material(4, 0.77f, 130, 0.22f),
                         Film(0.25f)};

void Compute(benchmark::State& state, const Assembly& assembly) {
  ctf::CoefficientArray a, b, c, d;
  float u = 0;
  int32_t terms = 0;
  bool success = false;
  for (auto _ : state) {
    ctf::CtfCalculator calculator;
    int16_t number = 0;
    for (const Slot& s : assembly) {
      calculator.AddLayer(++number, true, s.conductivity, s.density, s.specificHeat, s.resistance, s.thickness,
                          s.density * s.thickness);
    }
    calculator.Compute(a, b, c, d, u, terms, success);
    benchmark::DoNotOptimize(b);
  }
  if (!success) state.SkipWithError("no coefficients");
}

BENCHMARK_CAPTURE(Compute, light_frame_wall, Light);
BENCHMARK_CAPTURE(Compute, medium_masonry_wall, Medium);
BENCHMARK_CAPTURE(Compute, heavy_concrete_wall, Heavy);

}  // namespace

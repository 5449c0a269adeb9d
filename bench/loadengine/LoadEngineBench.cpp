// A whole run of the space and zone load engine: one air system of 50 zones
// of 4 spaces, each space with a heavy wall on eight exposures, all twelve
// design months, by each method. The counter gives the time per space and
// design month, space and wall reading included.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "LoadEngine/EngineProject.h"

namespace {

using namespace VTMDesignLoadObj11;
using VTMDesignLoadObj11::test::EngineProject;

constexpr int kZones = 50;
constexpr int kSpacesPerZone = 4;

std::unique_ptr<EngineProject> MakeProject() {
  auto project = std::make_unique<EngineProject>();
  const int16_t wall = project->SaveWall({test::Concrete8, test::Insulation});
  test::SpaceSpec spec;
  for (int16_t e = 1; e <= 15; e += 2) spec.walls.push_back({e, 120, wall});
  const int16_t space = project->SaveSpace(spec);
  for (int z = 0; z < kZones; ++z) project->AddZone(std::vector<std::pair<int16_t, int16_t>>(kSpacesPerZone, {space, 1}));
  for (int16_t m = 1; m <= 12; ++m) {
    DesignDay& day = project->weather.Months(m);
    for (int h = 0; h < 24; ++h) {
      day.DB[h] = static_cast<float>(80 + m + 10 * std::sin((h - 9) * std::numbers::pi / 12));
      for (int16_t s = 1; s <= HorizontalExposure; ++s)
        day.ITOT(s)[h] = h >= 6 && h <= 18 ? static_cast<float>(100 + 10 * s * std::sin((h - 6) * std::numbers::pi / 12)) : 0;
    }
  }
  return project;
}

template <class Engine>
void BM_SystemRun(benchmark::State& state) {
  static const std::unique_ptr<EngineProject> project = MakeProject();
  for (auto _ : state) {
    Engine engine;
    benchmark::DoNotOptimize(project->Run(engine));
  }
  state.counters["per_space_month"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kZones * kSpacesPerZone * 12,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SystemRun<CSpaceLoadController>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemRun<CSpaceLoadControlRTS>)->Unit(benchmark::kMillisecond);

}  // namespace

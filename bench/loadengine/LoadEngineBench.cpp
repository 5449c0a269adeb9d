// A whole run of the space and zone load engine: one air system of 50 zones
// of 4 spaces (200 space records), all twelve design months, by each method. Walls only: each
// space with a heavy wall on eight exposures. Envelope: the same walls, each
// with two windows, and a roof with a skylight. Building: the envelope with an
// office's people, lighting and equipment on office-hour schedules. The
// counter gives the time per space and design month, space and element
// reading included.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "LoadEngine/LoadsProject.h"

namespace {

using namespace VTMDesignLoadObj11;
using VTMDesignLoadObj11::test::LoadsProject;

constexpr int kZones = 50;
constexpr int kSpacesPerZone = 4;

enum class Spaces { WallsOnly, Envelope, Building };

// An office's occupants, lighting and equipment, all on the office schedule.
void OfficeInternalLoads(VTMSpaceObj10::CSpace& space, int16_t schedule) {
  test::TenPeople(space, schedule);
  auto& light = space.GetLight();
  light.SetOverheadSpec(1);
  light.SetOverheadWatt(1.2f);
  light.SetBallastMult(1.2f);
  light.SetOverheadFixture(2);
  light.SetOverheadSchedule(schedule);
  light.SetTaskSpec(1);
  light.SetTaskWatt(0.3f);
  light.SetTaskSchedule(schedule);
  auto& other = space.GetOtherLoads();
  other.SetElecEqptSpec(0);
  other.SetElecEqptHeatGain(2000);
  other.SetElecEqptSchedule(schedule);
}

std::unique_ptr<LoadsProject> MakeProject(Spaces kind) {
  auto project = std::make_unique<LoadsProject>();
  const int16_t wall = project->SaveWall({test::Concrete8, test::Insulation});
  test::SpaceSpec spec;
  if (kind == Spaces::WallsOnly) {
    for (int16_t e = 1; e <= 15; e += 2) spec.walls.push_back({e, 120, wall});
  } else {
    const int16_t window = project->SaveWindow(5, 4);
    const int16_t roof = project->SaveRoof({test::Concrete8, test::Insulation}, 0.9f, 0.25f);
    for (int16_t e = 1; e <= 15; e += 2) spec.walls.push_back({e, 120, wall, window, 2});
    spec.roofs.push_back({test::RoofRow{HorizontalExposure, 1000, roof, 0, window, 1}});
  }
  int16_t office = 0;
  if (kind == Spaces::Building) office = project->SaveSchedule(test::Between(8, 17));
  // A space record of its own for every place in a zone, as a real building
  // has: no reading is shared between spaces but the library elements.
  const auto saveSpace = [&] {
    if (kind != Spaces::Building) return project->SaveSpace(spec);
    return project->SaveSpace(spec, [office](VTMSpaceObj10::CSpace& s) { OfficeInternalLoads(s, office); });
  };
  for (int z = 0; z < kZones; ++z) {
    std::vector<std::pair<int16_t, int16_t>> spaces;
    for (int s = 0; s < kSpacesPerZone; ++s) spaces.emplace_back(saveSpace(), 1);
    project->AddZone(spaces);
  }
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

template <class Engine, Spaces Kind>
void BM_SystemRun(benchmark::State& state) {
  static const std::unique_ptr<LoadsProject> project = MakeProject(Kind);
  for (auto _ : state) {
    Engine engine;
    if (!project->Run(engine)) {
      state.SkipWithError("the run reported a fault");
      break;
    }
  }
  state.counters["per_space_month"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kZones * kSpacesPerZone * 12,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SystemRun<CSpaceLoadController, Spaces::WallsOnly>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemRun<CSpaceLoadControlRTS, Spaces::WallsOnly>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemRun<CSpaceLoadController, Spaces::Envelope>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemRun<CSpaceLoadControlRTS, Spaces::Envelope>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemRun<CSpaceLoadController, Spaces::Building>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SystemRun<CSpaceLoadControlRTS, Spaces::Building>)->Unit(benchmark::kMillisecond);

}  // namespace

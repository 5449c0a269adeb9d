// The whole design calculation of one air system of 100 zones of 5 spaces
// (each zone an office floor of its own: four perimeter offices with walls
// and windows and a core, all under a roof, with people, lights, equipment
// and infiltration; 500 space records)
// over all twelve design months of the Chicago design weather, by each
// method: the load engine, the airflow sizing and the design-day simulation,
// as CDesignLoad::Calculate runs them. The counters split the time of one
// calculation (seconds) between its preparation (results header, weather
// summary, zone exhaust) and the three engines, taken when each engine sets
// its step's label in the progress window. Under callgrind the counts are
// split the same way: the preparation is dumped as the first part, the three
// engines as the second (count-preparation.sh).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "DesignDay/OfficeFloor.h"
#include "os/Memory.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(pos_str)
#endif

namespace {

using namespace VTMDesignLoadObj11;
using Clock = std::chrono::steady_clock;

constexpr int16_t kZones = 100;

// Notes when the run and each engine begin, and when the run ends.
class TimingWindow final : public CalcProgressWindow {
 public:
  void Show(CalcRun& run) override {
    step_ = 0;
    CALLGRIND_ZERO_STATS;
    marks_[0] = Clock::now();
    run.RunCalcs();
    marks_[4] = Clock::now();
    CALLGRIND_DUMP_STATS_AT("engines");
  }
  void Close() override {}
  void SetLabel(std::string_view) override {
    if (step_ == 0) CALLGRIND_DUMP_STATS_AT("preparation");
    if (step_ < 3) marks_[++step_] = Clock::now();
  }
  void SetValue(int) override {}
  void DoEvents() override {}

  // Seconds of step k of the last run: 0 preparation, 1 loads, 2 sizing, 3 simulation.
  double Seconds(int k) const { return std::chrono::duration<double>(marks_[k + 1] - marks_[k]).count(); }

 private:
  Clock::time_point marks_[5];
  int step_ = 0;
};

void BM_DesignCalculation(benchmark::State& state, int16_t method) {
  os::KeepFreedMemoryForReuse();  // as the program does at start-up
  static const std::unique_ptr<test::OfficeFloor> floor =
      std::make_unique<test::OfficeFloor>(kZones, test::ZoneSpaces::FiveOfItsOwn);
  TimingWindow window;
  double preparation = 0, loads = 0, sizing = 0, simulation = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto system = std::make_unique<VTMSystemObj10::CAirSystem>();
    floor->Load(*system);
    CDesignLoad facade;
    floor->Setup(facade);
    facade.SetProgressWindow(&window);
    state.ResumeTiming();
    if (!facade.Calculate(*system, floor->weather, method)) state.SkipWithError("the calculation failed");
    preparation += window.Seconds(0);
    loads += window.Seconds(1);
    sizing += window.Seconds(2);
    simulation += window.Seconds(3);
  }
  const auto perRun = [&](double seconds) { return benchmark::Counter(seconds / static_cast<double>(state.iterations())); };
  state.counters["preparation_s"] = perRun(preparation);
  state.counters["loads_s"] = perRun(loads);
  state.counters["sizing_s"] = perRun(sizing);
  state.counters["simulation_s"] = perRun(simulation);
}

BENCHMARK_CAPTURE(BM_DesignCalculation, TransferFunction, TransferFunctionMethod)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DesignCalculation, RadiantTimeSeries, RadiantTimeSeriesMethod)->Unit(benchmark::kMillisecond);

}  // namespace

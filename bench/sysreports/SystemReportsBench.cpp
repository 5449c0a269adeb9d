// Every system design report of one air system of 100 zones (the office
// floor's five spaces in each zone), made from its stored results and saved
// as one rich-text file: the run after the calculation, as an engineer
// repeats it to print (schedules, input check, the stale check that finds
// the results current, the data documents, the merge and the file).

#include <benchmark/benchmark.h>

#include "QRD41SystemReports/ReportRunFixture.h"

namespace {

using namespace QRD41;

constexpr int16_t kZones = 100;

void BM_SystemReports(benchmark::State& state) {
  static test::ReportRunFixture* program = [] {
    auto* p = new test::ReportRunFixture(kZones);
    p->RunReports(SystemReportChoices{});  // the calculation, once
    return p;
  }();
  std::size_t reports = 0;
  for (auto _ : state) {
    const SystemReportRunResult run = program->RunReports(test::EveryReport(true));
    if (!run.produced || !run.calculated.empty()) state.SkipWithError("the reports were not made from stored results");
    reports = run.tags.size();
  }
  state.counters["reports"] = static_cast<double>(reports);
}
BENCHMARK(BM_SystemReports)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

}  // namespace

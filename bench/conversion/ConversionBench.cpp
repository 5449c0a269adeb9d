// The conversion of a version-3.0 project as an engineer brings one: zones
// with a wall, a window and a partition, ten to an air handler, every tenth
// zone also serving the first handler (a copy of it). Its time should grow
// no faster than its zones. Beside it, a source too large for the project
// tree, which must be refused at once.

#include <benchmark/benchmark.h>

#include <sstream>

#include "QRD41/model/conversion/DataConversion.h"
#include "QRD41/model/shell/basZelkor.h"
#include "support/BlankProject.h"
#include "support/ScriptedMessages.h"
#include "support/Version30Project.h"

namespace {

struct NoProgress : QRD41::conversion::ConversionProgress {
  void StartStep(const std::string&) override {}
  void SetProgress(int32_t) override {}
};

void BM_Convert30(benchmark::State& state) {
  zelkor::test::ScriptedMessages messages;
  QRD41::gobjMessages = &messages;
  const int zones = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    zelkor::test::BlankProject project;
    zelkor::test::TempDir dir;
    const std::filesystem::path source = dir / "OLD.MDB";
    if (const std::string error =
            zelkor::test::ChangeVersion30Project(source, zelkor::test::Version30Building(zones, 10));
        !error.empty())
      state.SkipWithError(error.c_str());
    NoProgress progress;
    std::ostringstream log;
    QRD41::conversion::cDataConversion conversion(progress, log);
    state.ResumeTiming();
    if (!conversion.StartConversion(source, project.Folder(), "QRD41", ZELKOR_PROG_DIR))
      state.SkipWithError(messages.shown.empty() ? "not converted" : messages.shown.front().text.c_str());
  }
  QRD41::gobjMessages = nullptr;
  state.counters["zones"] = zones;
}
BENCHMARK(BM_Convert30)->Arg(1000)->Arg(4000)->Unit(benchmark::kSecond)->Iterations(1);

// A source the project tree cannot hold, zones of one wall and its window
// each on one air handler (16,400 or 20,000): refused before anything is
// converted, in the time it takes to count its rows, never after converting
// its zones.
void BM_Refuse30(benchmark::State& state) {
  zelkor::test::ScriptedMessages messages;
  QRD41::gobjMessages = &messages;
  const int zones = static_cast<int>(state.range(0));
  zelkor::test::TempDir dir;
  const std::filesystem::path source = dir / "OLD.MDB";
  if (const std::string error =
          zelkor::test::ChangeVersion30Project(source, zelkor::test::Version30Building(zones, 0));
      !error.empty())
    state.SkipWithError(error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    zelkor::test::BlankProject project;
    NoProgress progress;
    std::ostringstream log;
    QRD41::conversion::cDataConversion conversion(progress, log);
    messages.shown.clear();
    state.ResumeTiming();
    if (conversion.StartConversion(source, project.Folder(), "QRD41", ZELKOR_PROG_DIR))
      state.SkipWithError("converted");
    else if (messages.shown.empty() || messages.shown.front().text.find("project tree") == std::string::npos)
      state.SkipWithError("not refused for the tree");
  }
  QRD41::gobjMessages = nullptr;
  state.counters["zones"] = zones;
}
BENCHMARK(BM_Refuse30)->Arg(16400)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

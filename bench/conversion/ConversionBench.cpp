// The conversion of a version-3.0 project as an engineer brings one: zones
// with a wall, a window and a partition, ten to an air handler, every tenth
// zone also serving the first handler (a copy of it). Its time should grow
// no faster than its zones.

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

}  // namespace

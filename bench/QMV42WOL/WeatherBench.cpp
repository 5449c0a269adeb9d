// The weather as the load engine and the simulation weather input use it:
// reading the design days property by property inside hour loops, computing
// the design solar data, and building a simulation year from an hourly file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/HW1File.h"
#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace {

using namespace QMV42WOL;
namespace fs = std::filesystem;

void SetSite(CWeather& weather) {
  weather.SetDesLatitude(33.64f);
  weather.SetDesLongitude(84.43f);
  weather.SetDesTZMeridian(75);
  weather.SetAtmosClear(1);
  weather.SetGrdReflect(0.2f);
}

// Every value of the twelve design days that a space's load needs, read one
// by one.
void BM_DesignDayPropertyReads(benchmark::State& state) {
  CWeather weather;
  SetSite(weather);
  weather.CalcDesignSolar();
  for (auto _ : state) {
    float sum = 0;
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 1; h <= 24; ++h) {
        sum += weather.DesDB(m, h) + weather.DesSH(m, h) + weather.DesAltAngle(m, h);
        for (int16_t s = 1; s <= 17; ++s) sum += weather.DesITOT(m, h, s) + weather.DesSBeamTrn(m, h, s);
      }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 12 * 24 * (3 + 2 * 17));
}
BENCHMARK(BM_DesignDayPropertyReads);

void BM_CalcDesignSolar(benchmark::State& state) {
  CWeather weather;
  SetSite(weather);
  for (auto _ : state) weather.CalcDesignSolar();
}
BENCHMARK(BM_CalcDesignSolar)->Unit(benchmark::kMillisecond);

// A year of varied hourly weather, built into a simulation weather file.
void BM_CalcSimWeather(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("QMV42WOL_bench_" + std::to_string(std::random_device()()));
  fs::create_directories(dir);
  {
    HW1Header header;
    header.City = "Atlanta";
    header.Latitude = 33.64f;
    header.Longitude = 84.43f;
    header.Elevation = 1027;
    header.TZMeridian = 75;
    header.SourceType = 1;
    std::mt19937 random(7);
    vb::BinaryFile input(dir / "YEAR.HW1", vb::BinaryFile::Mode::CreateIfMissing);
    vb::WriteRecord(input, 1, header);
    HW1Day day;
    for (int d = 1; d <= 365; ++d) {
      for (int h = 1; h <= 24; ++h) {
        day.DryBulb(h) = static_cast<int16_t>(400 + random() % 500);
        day.HumRatio(h) = static_cast<int16_t>(300 + random() % 1200);
        day.DirectNormal(h) = static_cast<int16_t>(random() % 3000);
        day.Radiation2(h) = static_cast<int16_t>(random() % 600);
      }
      vb::WriteRecord(input, 0, day);
    }
    vb::BinaryFile(dir / "QRD41WTA.DAT", vb::BinaryFile::Mode::CreateIfMissing).Close();
  }
  CWeather weather;
  weather.SetGrdReflect(0.2f);
  weather.SetSimInputFileName(dir / "YEAR.HW1");
  weather.SetSimFileName(dir / "QRD41WTA.DAT");
  for (auto _ : state)
    if (!weather.CalcSimWeather()) state.SkipWithError("CalcSimWeather failed");
  fs::remove_all(dir);
}
BENCHMARK(BM_CalcSimWeather)->Unit(benchmark::kMillisecond);

}  // namespace

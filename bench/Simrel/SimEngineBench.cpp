// The air system simulation of a design run: one variable-volume system of
// 100 zones, 24 hours x 6 days (5 to settle the zone history, 1 stored) x 12
// design months. Reported per zone-hour.

#include <benchmark/benchmark.h>

#include <cmath>

#include "Simrel/CSimEngine.h"

namespace {

using namespace Simrel;

// Times hourly calculations on one engine, configured before the timed loop with the system
// settings first and then the inputs of its zones. Each hour's loads are written into the current
// zone states before Calculate reads them. The iterations share the engine, so
// SetInitialConditions runs ahead of each month's first day, and ResetInitialConditions follows
// each hour's Calculate.
constexpr int kZones = 100;

void Configure(CSimEngine& e) {
  for (int z = 0; z < kZones; ++z) {
    // The three collections grow together, so that one zone number, counted from 1, finds the same
    // zone in each.
    e.Sei().Add();
    e.Curr().Add();
    e.Prev().Add();
  }
  e.Setup(600);
  e.SetASSystemType(static_cast<int32_t>(SimSystem_Types::VAV));
  e.SetASNumZones(kZones);
  e.SetASCoolingSupplyTemp(55);
  e.SetASHeatingSupplyTemp(90);
  // 110,000 CFM in all, a tenth above the 100,000 that the zones' MaxCFM values add up to.
  e.SetASSupplyFan1CFM(1100.0f * kZones);
  e.SetASVentCFM(150.0f * kZones);
  e.SetASCoolSysCoilBypass(0.08f);
  e.SetASCoolSysSupAirReset(static_cast<int32_t>(SimSupplyAirTemp_Types::ResetByGreatestZoneDemand));
  e.SetASCoolSysResetTemp(60);
  e.SetASHeatSysResetTemp(85);
  e.SetASSupplyDuctLeakRate(3);
  e.SetASSupplyDuctHeatGain(2);
  e.SetASVentType(static_cast<int32_t>(SimVentilationControl_Types::Proportional));
  e.SetASVentMinRate(0.6f);
  e.SetASEconomizerType(static_cast<int32_t>(SimEconomizerControl_Types::IntegratedDryBulb));
  e.SetASEconomizerUpCutoff(70);
  e.SetASEconomizerLoCutoff(-20);
  e.SetASDehumidUsed(true);
  e.SetASDehumidSetpoint(0.6f);
  e.SetASOutdoorCO2(400);
  for (const auto& fan : {e.ASSupplyFan(), e.ASReturnFan()}) {
    fan->FanType = static_cast<int32_t>(SimFan_Types::BackwardInclinedVFD);
    fan->PerfUnits = static_cast<int32_t>(SimFanPerfUnits_Types::TotalStaticPressure);
    fan->Value = 3;
    fan->Efficiency = 0.6f;
    // A straight line over eleven points: 0.05 at n = 1, 0.525 at n = 6, 1.0 at n = 11.
    for (int n = 1; n <= 11; ++n) fan->SetKWValue(n, 0.05f + 0.095f * (n - 1));
  }
  for (int z = 1; z <= kZones; ++z) {
    CSimEngineInput& sei = e.Sei().Item(z);
    sei.TOccCool = 75;
    sei.TUnoccCool = 85;
    sei.TOccHeat = 70;
    sei.TUnoccHeat = 60;
    sei.TstatRange = 2;
    sei.TermType = static_cast<int32_t>(SimSupplyTerminal_Types::VAVBoxWithRH);
    sei.MaxCFM = 1000;
    sei.MinFlow = 300;
    sei.ReheatCapy = 15000;
    sei.ExhaustCFM = 30;
    sei.Area = 1000;
    sei.g0 = 600;
    sei.g1 = -750;
    sei.g2 = 160;
    sei.p1 = -0.8f;
  }
}

void BM_VariableVolumeSystem_DesignRun(benchmark::State& state) {
  CSimEngine engine;
  Configure(engine);
  ZoneFlags spaceHeat(kZones), reheat(kZones);
  for (int z = 1; z <= kZones; ++z) reheat(z) = true;
  for (auto _ : state) {
    for (int month = 1; month <= 12; ++month) {
      // -1 in January, 0 in April and October, 1 in July.
      const double season = std::sin((month - 4) * 3.14159265 / 6);
      engine.SetInitialConditions();
      for (int day = 1; day <= 6; ++day) {
        for (int hour = 0; hour < 24; ++hour) {
          // Lowest at hour 3 and highest at hour 15, so tamb runs from 40 in January to 100 in
          // July.
          const double daily = std::sin((hour - 9) * 3.14159265 / 12);
          const bool occupied = hour >= 7 && hour < 18;
          const float tamb = static_cast<float>(70 + 20 * season + 10 * daily);
          engine.SetASClgCoilAvail(true);
          engine.SetASHtgCoilAvail(true);
          for (int z = 1; z <= kZones; ++z) {
            CCurrentZoneState& cz = engine.Curr().Item(z);
            // The load changes sign over the year: 2000 - 6000 - 3000 = -7000 in January at hour
            // 3, 18,000 in July at hour 15, plus 0 to 360 by zone number.
            cz.Qz = static_cast<float>((occupied ? 9000 : 2000) + 6000 * season + 3000 * daily + 40 * (z % 10));
            cz.InfilCFM = 20;
            cz.CO2Generation = occupied ? 0.0015f : 0.0f;
          }
          const bool ok = engine.Calculate(0, occupied, tamb, 0.010f, occupied ? 500.0f : 0.0f, 9000.0f * kZones,
                                           occupied ? 1500.0f * kZones : 300.0f * kZones, 0.0f, spaceHeat, reheat,
                                           20000.0f, occupied ? 1.0f : 0.0f);
          benchmark::DoNotOptimize(ok);
          engine.ResetInitialConditions();
        }
      }
    }
  }
  const double zoneHours = 12.0 * 6 * 24 * kZones;
  state.counters["zone_hours"] = zoneHours;
  // The rate counts the zone-hours of all iterations, and the inversion turns zone-hours per
  // second into seconds per zone-hour.
  state.counters["per_zone_hour"] =
      benchmark::Counter(zoneHours, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VariableVolumeSystem_DesignRun)->Unit(benchmark::kMillisecond);

}  // namespace

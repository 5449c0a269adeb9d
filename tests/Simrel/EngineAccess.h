/*
 * Wraps a CSimEngine by reference so that tests can write its inputs, outputs and working fields,
 * call one calculation step directly and read back what it left. The usual path is MakeEngine for
 * an engine with its zone records, a SimEngineAccess around it, inputs set through In() and Sei(),
 * then a step. Nothing here runs the steps in sequence, so a test must first set whatever fields
 * its step reads.
 */
#pragma once
// Reaches the engine's component steps, so each can be tested alone, and
// builds small engines for the tests.

#include <memory>

#include "Simrel/CSimEngine.h"

namespace Simrel {

struct SimEngineAccess {
  // Held by reference, not copied: writes land in the caller's engine, which must outlive this
  // object.
  CSimEngine& e;

  // Inputs and working fields.
  auto& In() { return e.in_; }
  auto& Out() { return e.out_; }
  void SetCoilFlags(bool cool, bool heat) {
    e.m_bCoolCoilOn = cool;
    e.m_bHeatCoilOn = heat;
  }
  bool DampersClosed() const { return e.m_bOADampersClosed; }
  // The water the heat reclaim's exhaust carries off, what condenses in it included.
  float WAhuExhCarried() const { return e.m_fWAhuExhCarried; }
  void SetDampersClosed(bool v) { e.m_bOADampersClosed = v; }
  // Stores the four shares as given; nothing checks that they add up to one.
  void SetFractions(float cool, float heat, float vent, float changeover) {
    e.m_fFracCool = cool;
    e.m_fFracHeat = heat;
    e.m_fFracVent = vent;
    e.m_fFracChangeover = changeover;
  }

  // Moist air at the engine's pressure.
  float SatHumidityRatio(float t) const { return e.SatHumidityRatio(t); }

  // Steps.
  template <class... A> void DuctHeatGain(A&&... a) { e.DuctHeatGain(a...); }
  // The arguments are passed on as named lvalues, without std::forward, so a step's reference
  // parameters write back into the test's own variables, and a literal can stand in for an output
  // the test ignores.
  template <class... A> void DuctLeakage(A&&... a) { e.DuctLeakage(a...); }
  template <class... A> void VentilationAir(A&&... a) { e.VentilationAir(a...); }
  template <class... A> void FanAnalysis(A&&... a) { e.FanAnalysis(a...); }
  template <class... A> void ReturnAir(A&&... a) { e.ReturnAir(a...); }
  template <class... A> void ZonePlenum(A&&... a) { e.ZonePlenum(a...); }
  template <class... A> void MixedAir(A&&... a) { e.MixedAir(a...); }
  template <class... A> void CondenseInAir(A&&... a) { e.CondenseInAir(a...); }
  template <class... A> void Economizer(A&&... a) { e.Economizer(a...); }
  template <class... A> void VentReclaim(A&&... a) { e.VentReclaim(a...); }
  template <class... A> void CalcTempAtEnthalpy(A&&... a) { e.CalcTempAtEnthalpy(a...); }
  template <class... A> void Preheat(A&&... a) { e.Preheat(a...); }
  template <class... A> void Precool(A&&... a) { e.Precool(a...); }
  template <class... A> float MaxHumidity(A&&... a) { return e.fnMaxHumidityLevel(a...); }
  template <class... A> float MinHumidity(A&&... a) { return e.fnMinHumidityLevel(a...); }
  template <class... A> void CoolingCoil(A&&... a) { e.CoolingCoil(a...); }
  template <class... A> void HeatingCoil(A&&... a) { e.HeatingCoil(a...); }
  template <class... A> void DehumidifyingCoil(A&&... a) { e.DehumidifyingCoil(a...); }
  template <class... A> void Humidifier(A&&... a) { e.Humidifier(a...); }
  template <class... A> void CalcZoneRH(A&&... a) { e.CalcZoneRH(a...); }
  template <class... A> void CalcVentLoad(A&&... a) { e.CalcVentLoad(a...); }
  template <class... A> void CalcCO2Levels(A&&... a) { e.CalcCO2Levels(a...); }
  template <class... A> void Terminals(A&&... a) { e.Terminals(a...); }
  template <class... A> void VVTTerminals(A&&... a) { e.VVTTerminals(a...); }
  template <class... A>
  void VVTFractions(A&&... a) {
    e.VVTFractions(a...);
  }
  float HeatShare() const { return e.m_fFracHeat; }
  float VentShare() const { return e.m_fFracVent; }
  template <class... A> void CommonVentSys(A&&... a) { e.CommonVentSys(a...); }
  template <class... A>
  void CalcERMaxERMin(A&&... a) {
    // ERMin, ERMax, the span and the base come back through the caller's arguments.
    e.CalcERMaxERMin(a...);
  }
  void CyclingCorr(float f) { e.CyclingCorr(f); }
  void ZeroSeo() { e.ZeroSeo(); }
};

// An engine at sea level (1.08, 4746.6) with n zones added.
inline std::unique_ptr<CSimEngine> MakeEngine(int zones) {
  auto engine = std::make_unique<CSimEngine>();
  for (int z = 0; z < zones; ++z) {
    // Each zone needs a record in all three collections, at the same position, counted from 1.
    engine->Sei().Add();
    engine->Curr().Add();
    engine->Prev().Add();
  }
  engine->Setup(0);
  // Must match the records added: with a count of 2 and one record, SetInitialConditions reports
  // an error at zone 2.
  engine->SetASNumZones(static_cast<int16_t>(zones));
  return engine;
}

}  // namespace Simrel

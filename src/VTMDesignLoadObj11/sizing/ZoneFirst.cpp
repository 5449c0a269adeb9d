// The zone-first sizing: each zone from its own peak loads, then the spaces
// from their zone; with its paths by system type and the steps the
// space-first sizing shares with it.

#include <cmath>

#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "VTMDesignLoadObj11/results/StoredSizing.h"
#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

namespace {
// The fan heat of a series fan-powered box settles like the engine's other
// iterations: within 0.1 percent, in at most SeriesFanHeatPasses passes (the
// last pass stands).
constexpr float FanHeatTolerance = 0.001f;
}  // namespace

void CSizingController::SizeZoneCFM(float totalLoad, float totalExhaust) {
  Guard("SizeZoneCFM()", [&] {
    SizingWork w(NumZones());
    w.ExhaustCFM = totalExhaust;
    switch (SystemType()) {
      case 1: case 2: ZoneFirstConstantVolume(w, totalLoad); break;
      case 3: case 4: case 5: ZoneFirstMultizone(w, totalLoad); break;
      case 6: ZoneFirstTempering(w); break;
      case 7: Induction(w, false); break;
      case 8: ZoneFirstVAV(w); break;
      case 9: case 10: case 11: ZoneFirstDualDuct(w); break;
      case 12: case 13: case 14: case 15: case 16: ZoneFirstZoneUnits(w); break;
      case 17:
        Convective(w);
        w.DesignMonth = w.DesignHour = -1;
        break;
      default: break;
    }
    HandOff(w);
  });
}

// ---- Zone airflow steps ----------------------------------------------------

float CSizingController::CoolingCFM(int16_t z, float clgT, float extraLoad) {
  return fnCFMFromLoad(vb::ToSingle(ZoneSizing(z).MaxCooling() / 0.001f + double{extraLoad}),
                       ZoneData(z).OccCoolSetpt(), clgT);
}

float CSizingController::HeatingCFM(int16_t z, float htgT) {
  return fnCFMFromLoad(-ZoneSizing(z).MaxHeating() / 0.001f, ZoneData(z).OccHeatSetpt(), htgT);
}

void CSizingController::LargerAirflow(SizingWork& w, int16_t z, LargerOf rule) {
  if (rule != LargerOf::Heating) w.CoolCFM(z) = CoolingCFM(z, w.CoolingSupplyTemp);
  if (rule != LargerOf::Cooling) w.HeatCFM(z) = HeatingCFM(z, w.HeatingSupplyTemp);
  const bool heating = rule == LargerOf::Heating || (rule == LargerOf::Both && w.CoolCFM(z) < w.HeatCFM(z));
  w.ZoneCFM(z) = heating ? w.HeatCFM(z) : w.CoolCFM(z);
  w.Mode(z) = heating ? 2 : 1;
}

CSizingController::ZoneAirflow CSizingController::FinishedZoneAirflow(int16_t z, float cfm, bool oneCfmFloor) {
  const auto& zone = ZoneData(z);
  const auto& sizing = ZoneSizing(z);
  ZoneAirflow result{MaxOf(cfm, zone.ExhaustAirRate()), 0};
  result.minimum = fnMinimumCFM(static_cast<int16_t>(zone.TermType()), static_cast<int16_t>(zone.MinAirSpec()),
                                zone.MinAirValue(), sizing.FloorArea(), sizing.MaxPeople(), result.cfm, ZoneVolume(z));
  result.cfm = MaxOf(result.cfm, result.minimum);
  if (oneCfmFloor) result.cfm = MaxOf(result.cfm, LeastZoneAirflow);
  return result;
}

void CSizingController::FinishZoneAirflow(SizingWork& w, int16_t z, bool oneCfmFloor, bool constantVolume) {
  const ZoneAirflow finished = FinishedZoneAirflow(z, w.ZoneCFM(z), oneCfmFloor);
  w.ZoneCFM(z) = finished.cfm;
  w.ZoneMinCFM(z) = constantVolume ? finished.cfm : finished.minimum;
}

void CSizingController::SpacesAndVentilation(SizingWork& w) {
  SizeSpaces(w.CoolingSupplyTemp, w.HeatingSupplyTemp, w.ZoneCFM, w.Mode);
  w.VentCFM = fnVentilationSpec(1, NumZones(), w.Vent, w.ZoneCFM);
}

void CSizingController::VentilationFloor(SizingWork& w, bool constantVolume) {
  double sum = 0;
  for (int16_t z = 1; z <= NumZones(); ++z) {
    const float v = vb::ToSingle(ZoneSpaceSum(z, &SpaceSummaryRec::VentAirflow));
    w.ZoneCFM(z) = MaxOf(w.ZoneCFM(z), v);
    if (constantVolume) {
      w.ZoneMinCFM(z) = w.ZoneCFM(z);
      sum += w.ZoneCFM(z);
      continue;
    }
    const auto& zone = ZoneData(z);
    if (static_cast<int32_t>(zone.MinAirSpec()) == 4) w.ZoneMinCFM(z) = vb::ToSingle(zone.MinAirValue() * double{w.ZoneCFM(z)} * 0.01);
    w.ZoneMinCFM(z) = MaxOf(w.ZoneMinCFM(z), v);
  }
  // The fan still delivers the zones' air plus what the duct loses.
  if (constantVolume) w.SupplyCFM = fnCFMBeforeLeakage(vb::ToSingle(sum), AirSys().GetSupplyDuct().LeakRate());
}

// ---- Constant volume -------------------------------------------------------

void CSizingController::ConstantVolumeFromLoads(SizingWork& w, LargerOf rule, bool oneCfmFloor) {
  double sum = 0;
  for (int16_t z = 1; z <= NumZones(); ++z) {
    LargerAirflow(w, z, rule);
    FinishZoneAirflow(w, z, oneCfmFloor, true);
    sum += w.ZoneCFM(z);
  }
  w.SupplyCFM = fnCFMBeforeLeakage(vb::ToSingle(sum), AirSys().GetSupplyDuct().LeakRate());
}

void CSizingController::ConstantVolumeFromGivenAirflow(SizingWork& w, float totalLoad, bool checkLoads,
                                                       bool oneCfmFloor) {
  auto& sys = AirSys();
  const bool perFloorArea = static_cast<int32_t>(sys.GetCoolSys().SupAirSpec()) == 2;
  const float given = sys.GetCoolSys().SupAirVal();
  const float systemArea = sys.GetAirSizing().FloorArea();
  w.CoolingSupplyTemp = fnMaxClgSupplyTemp();
  w.SupplyCFM = perFloorArea ? vb::ToSingle(double{systemArea} * given) : given;
  w.DeliveredCFM = fnCFMAfterLeakage(w.SupplyCFM, sys.GetSupplyDuct().LeakRate());
  for (int16_t z = 1; z <= NumZones(); ++z) {
    if (checkLoads) CheckZoneLoad(ZoneSizing(z).MaxCooling());
    // The delivered airflow shared by floor area or by the zones' cooling peaks.
    w.ZoneCFM(z) = perFloorArea ? fnCFMByRatio(w.DeliveredCFM, ZoneSizing(z).FloorArea(), systemArea)
                                : fnCFMByRatio(w.DeliveredCFM, ZoneSizing(z).MaxCooling() / 0.001f, totalLoad);
    w.Mode(z) = 1;
    FinishZoneAirflow(w, z, oneCfmFloor, true);
    TakeLower(w.CoolingSupplyTemp, fnTempFromLoad(ZoneSizing(z).MaxCooling() / 0.001f, w.ZoneCFM(z),
                                                  ZoneData(z).OccCoolSetpt()));
  }
}

void CSizingController::SingleZonePeak(SizingWork& w) {
  if (NumZones() != 1) return;
  w.DesignMonth = m_in->Terminals(1).CoolingMonth;
  w.DesignHour = m_in->Terminals(1).CoolingHour;
}

float CSizingController::HeatingOnlyCoolingTemp() {
  // A cooling value given as an airflow is no temperature: the heating-only
  // system's cooling supply temperature is then one degree below its reset.
  auto& sys = AirSys();
  if (GivenAirflow(static_cast<int32_t>(sys.GetCoolSys().SupAirSpec())))
    return vb::ToSingle(sys.GetHeatSys().ResetTemp() - 1.0);
  return sys.GetCoolSys().SupAirVal();
}

void CSizingController::ZoneFirstConstantVolume(SizingWork& w, float totalLoad) {
  auto& sys = AirSys();
  const bool cooling = sys.GetCoolSys().Used(), heating = sys.GetHeatSys().Used();
  const bool oneSource = cooling != heating;
  if (oneSource && heating) {
    w.CoolingSupplyTemp = HeatingOnlyCoolingTemp();
    w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
    ConstantVolumeFromLoads(w, LargerOf::Heating, false);
    SpacesAndVentilation(w);
    SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
    VentilationEnd(w, true);
    return;
  }
  w.DesignMonth = w.DesignHour = -1;
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  switch (static_cast<int32_t>(sys.GetCoolSys().SupAirSpec())) {
    case 0:
      w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
      ConstantVolumeFromLoads(w, oneSource ? LargerOf::Cooling : LargerOf::Both, true);
      if (oneSource) SingleZonePeak(w);
      break;
    case 1: case 2:
      ConstantVolumeFromGivenAirflow(w, totalLoad, oneSource, !oneSource);
      break;
    default: break;
  }
  SpacesAndVentilation(w);
  SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
  CheckLowTSupply(w.CoolingSupplyTemp, w.SupplyCFM, w.ZoneCFM);
  VentilationEnd(w, true);
}

void CSizingController::ZoneFirstMultizone(SizingWork& w, float totalLoad) {
  auto& sys = AirSys();
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  const bool given = GivenAirflow(static_cast<int32_t>(sys.GetCoolSys().SupAirSpec()));
  if (given) {
    ConstantVolumeFromGivenAirflow(w, totalLoad, false, true);
  } else {
    w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
    ConstantVolumeFromLoads(w, LargerOf::Both, true);
  }
  SpacesAndVentilation(w);
  SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
  // A supply temperature derived from a given airflow may fall below what a coil can deliver.
  if (given) CheckLowTSupply(w.CoolingSupplyTemp, w.SupplyCFM, w.ZoneCFM);
  VentilationEnd(w, true);
  w.DesignMonth = w.DesignHour = -1;
  SingleZonePeak(w);
}

void CSizingController::VentilationEnd(SizingWork& w, bool constantVolume) {
  CheckVentCFM(w.VentCFM, w.SupplyCFM, w.CoolingSupplyTemp, w.HeatingSupplyTemp, w.ZoneCFM, w.TermCFM,
               w.SupplyIncreaseRatio);
  VentilationFloor(w, constantVolume);
  SizeHeatingCoils(w.CoolingSupplyTemp, w.ZoneMinCFM, w.ReheatLoads, w.HeatingUnitLoads);
}

// ---- Variable volume -------------------------------------------------------

void CSizingController::ZoneFirstVAV(SizingWork& w) {
  auto& sys = AirSys();
  w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  for (int16_t z = 1; z <= NumZones(); ++z) {
    w.Mode(z) = 1;
    switch (static_cast<int32_t>(ZoneData(z).TermType())) {
      case 3: case 4:
        w.ZoneCFM(z) = CoolingCFM(z, w.CoolingSupplyTemp);
        FinishZoneAirflow(w, z, true, false);
        w.TermCFM(z) = 0;
        break;
      case 5: {
        const ZoneAirflow box =
            SeriesBoxAirflow(z, w.CoolingSupplyTemp, [&](float cfm) { return FinishedZoneAirflow(z, cfm, true); });
        w.ZoneCFM(z) = w.TermCFM(z) = box.cfm;
        w.ZoneMinCFM(z) = box.minimum;
        break;
      }
      case 6:
        w.ZoneCFM(z) = CoolingCFM(z, w.CoolingSupplyTemp);
        FinishZoneAirflow(w, z, true, false);
        w.TermCFM(z) = ParallelBoxAirflow(z);
        break;
      default: break;  // this terminal takes its airflow from the ventilation floor
    }
  }
  VariableVolumeEnd(w, false, false);
}

void CSizingController::ZoneFirstDualDuct(SizingWork& w) {
  auto& sys = AirSys();
  w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  for (int16_t z = 1; z <= NumZones(); ++z) {
    LargerAirflow(w, z, LargerOf::Both);
    FinishZoneAirflow(w, z, true, false);
    w.TermCFM(z) = 0;
    if (SystemType() == 10) w.SecondFanCFM = vb::ToSingle(w.SecondFanCFM + double{HotDeckAirflow(w, z)});
  }
  VariableVolumeEnd(w, false, false);
}

CSizingController::ZoneAirflow CSizingController::SeriesBoxAirflow(
    int16_t z, float clgT, const std::function<ZoneAirflow(float)>& zoneAirflowFrom) {
  const auto& zone = ZoneData(z);
  float fanHeat = 0;
  ZoneAirflow airflow;
  for (int pass = 1; pass <= SeriesFanHeatPasses; ++pass) {
    const float previous = fanHeat;
    airflow = zoneAirflowFrom(CoolingCFM(z, clgT, fanHeat));
    const float kw = DLCommonMethods::fnFanMotorKW(static_cast<int32_t>(zone.TermFanSpec()), zone.TermFanVal(),
                                                   zone.TermFanEff(), airflow.cfm);
    fanHeat = vb::ToSingle(kw * SeriesFanBtuPerKWh);
    if (fanHeat < 1.0f) break;
    if (vb::ToSingle(std::fabs(double{fanHeat} - previous) / fanHeat) < FanHeatTolerance) break;
  }
  return airflow;
}

float CSizingController::ParallelBoxAirflow(int16_t z) {
  // The box fan's heating airflow, at the unoccupied heating setpoint and the terminal's own supply temperature.
  const auto& zone = ZoneData(z);
  return MaxOf(fnCFMFromLoad(-ZoneSizing(z).MaxHeating() / 0.001f, zone.UnoccHeatSetpt(), zone.TermSupTemp()), 1.0);
}

float CSizingController::HotDeckAirflow(SizingWork& w, int16_t z) {
  // The hot deck covers the zone's heating peak and the cooling of its minimum cold-deck airflow.
  const auto& zone = ZoneData(z);
  const float coldDeck = fnLoadFromCFM(w.ZoneMinCFM(z), zone.OccHeatSetpt(), w.CoolingSupplyTemp);
  return fnCFMFromLoad(vb::ToSingle(-(ZoneSizing(z).MaxHeating() / 0.001f + double{coldDeck})), zone.OccHeatSetpt(),
                       w.HeatingSupplyTemp);
}

void CSizingController::VariableVolumeEnd(SizingWork& w, bool spaceFirst, bool spaceFeedback) {
  FindMaxCFM(w.ZoneCFM, w.ZoneMinCFM, w.SupplyCFM, w.DesignMonth, w.DesignHour);
  const int16_t leak = AirSys().GetSupplyDuct().LeakRate();
  w.SupplyCFM = fnCFMBeforeLeakage(w.SupplyCFM, leak);
  w.SecondFanCFM = fnCFMBeforeLeakage(w.SecondFanCFM, leak);
  if (spaceFirst) w.VentCFM = fnVentilationSpec(1, NumZones(), w.Vent, w.ZoneCFM);
  else SpacesAndVentilation(w);
  if (spaceFeedback) SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
  VentilationEnd(w, false);
}

// ---- Zone units, tempering, induction, convective --------------------------

void CSizingController::ZoneFirstZoneUnits(SizingWork& w) {
  auto& sys = AirSys();
  const bool cooling = sys.GetCoolSys().Used(), heating = sys.GetHeatSys().Used();
  const int32_t spec = static_cast<int32_t>(sys.GetCoolSys().SupAirSpec());
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  if (heating && !cooling) {
    w.CoolingSupplyTemp = HeatingOnlyCoolingTemp();
    for (int16_t z = 1; z <= NumZones(); ++z) {
      LargerAirflow(w, z, LargerOf::Heating);
      FinishZoneAirflow(w, z, true, true);
    }
  } else if (spec == 0) {
    w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
    for (int16_t z = 1; z <= NumZones(); ++z) {
      LargerAirflow(w, z, cooling && !heating ? LargerOf::Cooling : LargerOf::Both);
      FinishZoneAirflow(w, z, true, true);
    }
  } else if (GivenAirflow(spec)) {
    w.CoolingSupplyTemp = fnMaxClgSupplyTemp();
    for (int16_t z = 1; z <= NumZones(); ++z) {
      w.Mode(z) = 1;
      w.ZoneCFM(z) = UnitAirflow(z);
      FinishZoneAirflow(w, z, true, true);
      TakeLower(w.CoolingSupplyTemp, fnTempFromLoad(ZoneSizing(z).MaxCooling() / 0.001f, w.ZoneCFM(z),
                                                    ZoneData(z).OccCoolSetpt()));
      w.CoolingSupplyTemp = MaxOf(w.CoolingSupplyTemp, LowestSupplyTemp);
    }
  }
  ZoneUnitVentilation(w, false);
}

float CSizingController::UnitAirflow(int16_t z) {
  auto& cool = AirSys().GetCoolSys();
  if (static_cast<int32_t>(cool.SupAirSpec()) == 2) return vb::ToSingle(double{ZoneSizing(z).FloorArea()} * cool.SupAirVal());
  return cool.SupAirVal();
}

void CSizingController::ZoneUnitVentilation(SizingWork& w, bool spaceFirst) {
  const int16_t n = NumZones();
  w.VentCFM = 0;
  w.Vent.Uncorrected = 0;
  w.Vent.SupplyCFM(0) = w.Vent.SupplyCFM(1) = 0;
  if (!spaceFirst) SizeSpaces(w.CoolingSupplyTemp, w.HeatingSupplyTemp, w.ZoneCFM, w.Mode);
  // Each zone unit takes its own ventilation air. The system's fractions
  // are those of all its units together, its critical space the one whose
  // unit carries the largest share of outdoor air: a zone that nothing
  // corrects (an empty one, at the least airflow) leaves none of its own.
  for (int k = 0; k <= 1; ++k) {
    w.Vent.X(k) = w.Vent.Y(k) = w.Vent.Z(k) = 0;
    w.Vent.CriticalSpace(k).clear();
  }
  for (int16_t z = 1; z <= n; ++z) {
    VentilationResults zoneVent;
    w.TermCFM(z) = fnVentilationSpec(z, z, zoneVent, w.ZoneCFM);
    w.Vent.Uncorrected = vb::ToSingle(w.Vent.Uncorrected + double{zoneVent.Uncorrected});
    w.VentCFM = vb::ToSingle(w.VentCFM + double{w.TermCFM(z)});
    w.Vent.DesignCondition = zoneVent.DesignCondition;
    for (int k = 0; k <= 1; ++k) {
      w.Vent.SupplyCFM(k) = vb::ToSingle(w.Vent.SupplyCFM(k) + double{zoneVent.SupplyCFM(k)});
      if (zoneVent.Z(k) <= w.Vent.Z(k)) continue;
      w.Vent.Z(k) = zoneVent.Z(k);
      w.Vent.CriticalSpace(k) = zoneVent.CriticalSpace(k);
    }
  }
  w.Vent.ReqdOA(0) = w.Vent.ReqdOA(1) = w.VentCFM;
  for (int k = 0; k <= 1; ++k) {
    if (!(w.Vent.Z(k) > 0)) continue;  // no unit was corrected at this condition
    w.Vent.X(k) = vb::ToSingle(vb::Divide(w.Vent.Uncorrected, w.Vent.SupplyCFM(k)));
    w.Vent.Y(k) = vb::ToSingle(vb::Divide(w.Vent.ReqdOA(k), w.Vent.SupplyCFM(k)));
  }
  if (spaceFirst) SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);

  // A unit carries at least its zone's ventilation air; its spaces share the raise.
  for (int16_t z = 1; z <= n; ++z) {
    if (!(w.ZoneCFM(z) < w.TermCFM(z))) continue;
    CheckSpaceCFM(w.ZoneCFM(z), w.TermCFM(z), z);
    w.RaisedToVentilation = true;
  }
  // It runs its whole airflow whenever its fan runs, never less: its
  // minimum is that airflow, however its spaces or outdoor air raised it.
  for (int16_t z = 1; z <= n; ++z) w.ZoneMinCFM(z) = w.ZoneCFM(z);
  if (w.RaisedToVentilation && static_cast<int32_t>(AirSys().GetCoolSys().SupAirSpec()) != 0) {
    w.CoolingSupplyTemp = fnMaxClgSupplyTemp();
    for (int16_t z = 1; z <= n; ++z)
      TakeLower(w.CoolingSupplyTemp, fnTempFromLoad(ZoneSizing(z).MaxCooling() / 0.001f, w.ZoneCFM(z),
                                                    ZoneData(z).OccCoolSetpt()));
  }
  w.SupplyCFM = w.VentCFM;  // the central system carries the ventilation air only
  ZoneUnitFans(w);
  w.DesignMonth = w.DesignHour = -1;
}

void CSizingController::ZoneUnitFans(SizingWork& w) {
  for (int16_t z = 1; z <= NumZones(); ++z) {
    const auto& zone = ZoneData(z);
    ZoneSummaryRec& terminal = m_in->Terminals(z);
    terminal.FanMotorKW = DLCommonMethods::fnFanMotorKW(static_cast<int32_t>(zone.TermFanSpec()), zone.TermFanVal(),
                                                        zone.TermFanEff(), w.ZoneCFM(z));
    terminal.FanMotorBHP = DLCommonMethods::fnFanMotorBHP(terminal.FanMotorKW);
  }
}

void CSizingController::ZoneFirstTempering(SizingWork& w) {
  w.VentCFM = fnVentilationSpec(1, NumZones(), w.Vent, w.ZoneCFM);
  w.SupplyCFM = w.VentCFM;
  w.DesignMonth = w.DesignHour = -1;
}

void CSizingController::Induction(SizingWork& w, bool spaceFirst) {
  w.CoolingSupplyTemp = AirSys().GetCoolSys().SupAirVal();
  // The terminals' primary air is the central supply; the simulation draws
  // the line their coils cool along from it and the zones' sizing.
  w.TermCoolingTemp = w.CoolingSupplyTemp;
  w.SupplyCFM = 0;
  SizeCFMByPeakSpc(w.CoolingSupplyTemp, w.CoolingSupplyTemp);
  fnVentilationSpec(1, NumZones(), w.Vent, w.ZoneCFM);
  double sum = 0;
  for (int16_t z = 1; z <= NumZones(); ++z) {
    // The primary air of every space is its ventilation air.
    for (int16_t s = 1; s <= ZoneData(z).TotalSpacesInZone(); ++s) {
      SpaceSummaryRec& space = SpaceOf(z, s);
      space.AirFlow = space.VentAirflow;
    }
    w.ZoneCFM(z) = vb::ToSingle(ZoneSpaceSum(z, &SpaceSummaryRec::AirFlow));
    if (spaceFirst) SpaceSumZoneStep(w, z, true, false);
    else FinishZoneAirflow(w, z, true, true);
    w.TermCFM(z) = w.ZoneCFM(z);
    sum += w.ZoneCFM(z);
  }
  w.SupplyCFM = fnCFMBeforeLeakage(vb::ToSingle(sum), AirSys().GetSupplyDuct().LeakRate());
  w.VentCFM = w.SupplyCFM;  // the primary air is all ventilation air
  SizeHeatingCoils(w.CoolingSupplyTemp, w.ZoneMinCFM, w.ReheatLoads, w.HeatingUnitLoads);
  w.DesignMonth = w.DesignHour = -1;
}

void CSizingController::Convective(SizingWork& w) {
  // No air is supplied to the zones. With a common ventilation system, the
  // spaces' ventilation requirement is delivered, shared by floor area.
  auto& sys = AirSys();
  if (!sys.GetOutVent().CommonSys()) return;
  ZoneArray unsized(NumZones());
  w.VentCFM = fnVentilationSpec(1, NumZones(), w.Vent, unsized);
  for (int16_t z = 1; z <= NumZones(); ++z) {
    w.TermCFM(z) = fnCFMByRatio(w.VentCFM, ZoneSizing(z).FloorArea(), sys.GetAirSizing().FloorArea());
    // The ventilation step raised the spaces' supply to their outdoor air;
    // here the zone gets no supply air, and its spaces none either.
    for (int16_t s = 1; s <= ZoneData(z).TotalSpacesInZone(); ++s) {
      SpaceSummaryRec& space = SpaceOf(z, s);
      space.AirFlow = space.MinAirflow = 0;
    }
  }
  w.SupplyCFM = w.VentCFM;
}

}  // namespace VTMDesignLoadObj11

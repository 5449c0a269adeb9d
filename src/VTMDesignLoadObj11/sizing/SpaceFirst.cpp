// The space-first sizing: every space from its own peak loads, each zone the
// sum of its spaces, the system from its zones; with its paths by system type.

#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

// Sizes an air system from its spaces upward: the system type picks one path, which fills a single
// SizingWork with zone, supply and ventilation airflows and supply temperatures. The constant
// volume, variable volume and zone unit paths first give the spaces their airflows, then build the
// zones with SpaceSumZoneStep, then run the ventilation steps, which may raise airflows again. The
// spaces' airflows live in the shared m_in records and not in w, so a later step works on what an
// earlier one left there and the calls cannot be reordered freely. SpaceFirstClosing ends the work
// for known and unknown types alike.
void CSizingController::SizeSpcCFMFirst(float totalExhaust) {
  Guard("SizeSpcCFMFirst()", [&] {
    SizingWork w(NumZones());
    w.ExhaustCFM = totalExhaust;
    w.CoolingSupplyTemp = fnMaxClgSupplyTemp();
    switch (SystemType()) {
      case 1: case 2: SpaceFirstConstantVolume(w); break;
      case 3: case 4: case 5: SpaceFirstMultizone(w); break;
      case 6: SpaceFirstTempering(w); break;
      case 7: Induction(w, true); break;
      case 8: SpaceFirstVAV(w); break;
      case 9: case 10: case 11: SpaceFirstDualDuct(w); break;
      case 12: case 13: case 14: case 15: case 16: SpaceFirstZoneUnits(w); break;
      case 17: Convective(w); break;
      default: break;
    }
    SpaceFirstClosing(w);
  });
}

// Adds the spaces' airflows to what ZoneCFM(z) already holds. A caller that has set the zone's
// airflow itself must pass sumSpaces as false, or the spaces are counted twice.
void CSizingController::SpaceSumZoneStep(SizingWork& w, int16_t z, bool constantVolume, bool sumSpaces) {
  const auto& zone = ZoneData(z);
  const auto& sizing = ZoneSizing(z);
  float& cfm = w.ZoneCFM(z);
  if (sumSpaces) cfm = vb::ToSingle(cfm + ZoneSpaceSum(z, &SpaceSummaryRec::AirFlow));
  cfm = MaxOf(cfm, LeastZoneAirflow);
  // The minimum is taken from the airflow before the exhaust raises it, so a minimum given as a
  // share of the airflow does not yet reflect that raise.
  w.ZoneMinCFM(z) = fnMinimumCFM(static_cast<int16_t>(zone.TermType()), static_cast<int16_t>(zone.MinAirSpec()),
                                 zone.MinAirValue(), sizing.FloorArea(), sizing.MaxPeople(), cfm, ZoneVolume(z));
  // The exhaust and the minimum raise the zone with its spaces.
  CheckSpaceCFM(cfm, zone.ExhaustAirRate(), z);
  CheckSpaceCFM(cfm, w.ZoneMinCFM(z), z);
  // Comes last so that the minimum equals the airflow after both raises.
  if (constantVolume) w.ZoneMinCFM(z) = cfm;
}

// ---- Constant volume -------------------------------------------------------

void CSizingController::SpaceFirstFromPeaks(SizingWork& w) {
  // Must run before the loop, because SpaceSumZoneStep reads the space airflows that this call
  // sizes.
  SizeCFMByPeakSpc(w.CoolingSupplyTemp, w.HeatingSupplyTemp);
  double sum = 0;
  for (int16_t z = 1; z <= NumZones(); ++z) {
    SpaceSumZoneStep(w, z, true);
    sum += w.ZoneCFM(z);
  }
  w.SupplyCFM = fnCFMBeforeLeakage(vb::ToSingle(sum), AirSys().GetSupplyDuct().LeakRate());
}

void CSizingController::SpaceFirstConstantVolume(SizingWork& w) {
  auto& sys = AirSys();
  const bool cooling = sys.GetCoolSys().Used(), heating = sys.GetHeatSys().Used();
  if (heating && !cooling) {
    // A system without cooling still needs a cooling supply temperature for the peak sizing, so it
    // is set one degree below the heating reset: a reset of 70 gives 69.
    w.CoolingSupplyTemp = vb::ToSingle(sys.GetHeatSys().ResetTemp() - 1.0);
    w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
    SpaceFirstFromPeaks(w);
    SpaceFirstConstantVolumeTail(w, false);
    return;
  }
  w.DesignMonth = w.DesignHour = -1;
  // With cooling alone, the heating supply temperature is left unset during the peak sizing and is
  // filled in below, in time for the ventilation and coil steps.
  if (cooling == heating) w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  const int32_t spec = static_cast<int32_t>(sys.GetCoolSys().SupAirSpec());
  if (spec == 0) {
    w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
    SpaceFirstFromPeaks(w);
  } else if (GivenAirflow(spec)) {
    ShareByLoadRatio(w);
  }
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  SpaceFirstConstantVolumeTail(w, true);
}

void CSizingController::SpaceFirstMultizone(SizingWork& w) {
  auto& sys = AirSys();
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  const bool given = GivenAirflow(static_cast<int32_t>(sys.GetCoolSys().SupAirSpec()));
  if (given) {
    ShareByLoadRatio(w);
  } else {
    w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
    SpaceFirstFromPeaks(w);
  }
  // A supply temperature derived from a given airflow may fall below what a coil can deliver.
  SpaceFirstConstantVolumeTail(w, given);
  // The order matters: SingleZonePeak replaces these values for a system of one zone and leaves
  // them at -1 for a larger one.
  w.DesignMonth = w.DesignHour = -1;
  SingleZonePeak(w);
}

// Works backwards from a given supply airflow: the air left after duct leakage is shared among the
// spaces by sensible cooling load, and the supply temperature is then lowered to what the most
// demanding space needs.
void CSizingController::ShareByLoadRatio(SizingWork& w) {
  auto& sys = AirSys();
  const float given = sys.GetCoolSys().SupAirVal();
  // Specification 2 gives the airflow per unit of floor area: 5,000 of area at 0.8 makes 4,000.
  // Otherwise the value is the airflow itself.
  w.SupplyCFM = static_cast<int32_t>(sys.GetCoolSys().SupAirSpec()) == 2
                    ? vb::ToSingle(double{sys.GetAirSizing().FloorArea()} * given)
                    : given;
  w.DeliveredCFM = fnCFMAfterLeakage(w.SupplyCFM, sys.GetSupplyDuct().LeakRate());
  w.CoolingSupplyTemp = fnMaxClgSupplyTemp();
  double loadSum = 0;
  for (int16_t z = 1; z <= NumZones(); ++z) loadSum += ZoneSpaceSum(z, &SpaceSummaryRec::ClgSensible) / 0.001f;
  // Written as a negated comparison so that a NaN sum is refused as well as a zero or negative
  // one; the shares below divide by this sum.
  if (!(vb::ToSingle(loadSum) > 0)) vb::Raise(ErrZoneWithoutAirflow, "One or more zones has no airflow.");
  for (int16_t z = 1; z <= NumZones(); ++z) {
    const auto& zone = ZoneData(z);
    double zoneSum = 0;
    for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s) {
      SpaceSummaryRec& space = SpaceOf(z, s);
      const float load = vb::ToSingle(space.ClgSensible / 0.001f);
      // A space with 6,000 of a total load of 24,000 gets a quarter of the delivered airflow.
      space.AirFlow = fnCFMByRatio(w.DeliveredCFM, load, vb::ToSingle(loadSum));
      // A space without airflow is passed over, as no supply temperature can be derived from it.
      if (space.AirFlow > 0) TakeLower(w.CoolingSupplyTemp, fnTempFromLoad(load, space.AirFlow, zone.OccCoolSetpt()));
      zoneSum += static_cast<double>(zone.SpaceMultiplier(s)) * space.AirFlow;
    }
    w.ZoneCFM(z) = vb::ToSingle(zoneSum);
    // The zone's sum was stored just above, hence false for sumSpaces.
    SpaceSumZoneStep(w, z, true, false);
  }
}

void CSizingController::SpaceFirstConstantVolumeTail(SizingWork& w, bool lowTemperatureCheck) {
  w.VentCFM = fnVentilationSpec(1, NumZones(), w.Vent, w.ZoneCFM);
  // The ventilation step may have raised single spaces, so the raise is carried from spaces to
  // zones and from zones to the supply fan before the fan is compared with the ventilation
  // airflow.
  SpaceCFMFeedback(w.ZoneCFM, w.ZoneMinCFM);
  ZoneCFMFeedback(w.ZoneCFM, w.SupplyCFM);
  if (lowTemperatureCheck) CheckLowTSupply2(w.CoolingSupplyTemp, w.SupplyCFM, w.ZoneCFM);
  CheckVentCFM(w.VentCFM, w.SupplyCFM, w.CoolingSupplyTemp, w.HeatingSupplyTemp, w.ZoneCFM, w.TermCFM,
               w.SupplyIncreaseRatio);
  // Constant volume: every zone at its final airflow, on which its reheat is sized.
  CAVDamperPosition(w.ZoneCFM, w.ZoneMinCFM);
  SizeHeatingCoils(w.CoolingSupplyTemp, w.ZoneMinCFM, w.ReheatLoads, w.HeatingUnitLoads);
}

// ---- Variable volume -------------------------------------------------------

void CSizingController::SpaceFirstVAV(SizingWork& w) {
  auto& sys = AirSys();
  w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  SizeCFMByPeakSpc(w.CoolingSupplyTemp, w.HeatingSupplyTemp);
  for (int16_t z = 1; z <= NumZones(); ++z) {
    const auto& zone = ZoneData(z);
    const float spaceSum = vb::ToSingle(ZoneSpaceSum(z, &SpaceSummaryRec::AirFlow));
    switch (static_cast<int32_t>(zone.TermType())) {
      case 5: {
        // The box fan's heat raises the zone above its spaces' peaks; the spaces share the raise.
        const ZoneAirflow box = SeriesBoxAirflow(z, w.CoolingSupplyTemp, [&](float cfm) {
          return ZoneAirflow{MaxOf(cfm, spaceSum), 0};
        });
        // Starts again from the plain sum, so that CheckSpaceCFM sees the whole distance up to the
        // box airflow and can share it among the spaces.
        w.ZoneCFM(z) = spaceSum;
        CheckSpaceCFM(w.ZoneCFM(z), box.cfm, z);
        w.TermCFM(z) = w.ZoneCFM(z);
        break;
      }
      case 6:
        w.ZoneCFM(z) = spaceSum;
        w.TermCFM(z) = ParallelBoxAirflow(z);
        break;
      default:
        w.ZoneCFM(z) = spaceSum;
        w.TermCFM(z) = 0;
        break;
    }
    SpaceSumZoneStep(w, z, false, false);
    // A minimum in percent is taken again from the final zone airflow, since SpaceSumZoneStep
    // worked it out before its raises: 30 percent of 1,000 is 300.
    if (static_cast<int32_t>(zone.MinAirSpec()) == 4)
      w.ZoneMinCFM(z) = vb::ToSingle(zone.MinAirValue() * double{w.ZoneCFM(z)} * 0.01);
  }
  VariableVolumeEnd(w, true, true);
}

void CSizingController::SpaceFirstDualDuct(SizingWork& w) {
  auto& sys = AirSys();
  w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  SizeCFMByPeakSpc(w.CoolingSupplyTemp, w.HeatingSupplyTemp);
  for (int16_t z = 1; z <= NumZones(); ++z) {
    SpaceSumZoneStep(w, z, false);
    w.TermCFM(z) = 0;
    // Needs the zone's minimum from SpaceSumZoneStep, because the hot deck also offsets the
    // cooling done by that minimum cold airflow. Duct leakage is added to the total in
    // VariableVolumeEnd.
    if (SystemType() == 10) w.SecondFanCFM = vb::ToSingle(w.SecondFanCFM + double{HotDeckAirflow(w, z)});
  }
  VariableVolumeEnd(w, true, false);
}

// ---- Zone units and tempering ----------------------------------------------

void CSizingController::SpaceFirstZoneUnits(SizingWork& w) {
  auto& sys = AirSys();
  w.HeatingSupplyTemp = sys.GetHeatSys().SupAirVal();
  const bool given = GivenAirflow(static_cast<int32_t>(sys.GetCoolSys().SupAirSpec()));
  if (given) {
    // The units' airflow is given: the supply temperature follows from it, as in the zone-first sizing.
    w.CoolingSupplyTemp = fnMaxClgSupplyTemp();
    for (int16_t z = 1; z <= NumZones(); ++z)
      TakeLower(w.CoolingSupplyTemp, fnTempFromLoad(ZoneSizing(z).MaxCooling() / 0.001f, UnitAirflow(z),
                                                    ZoneData(z).OccCoolSetpt()));
    w.CoolingSupplyTemp = MaxOf(w.CoolingSupplyTemp, LowestSupplyTemp);
  } else {
    w.CoolingSupplyTemp = sys.GetCoolSys().SupAirVal();
  }
  SizeCFMByPeakSpc(w.CoolingSupplyTemp, w.HeatingSupplyTemp);
  for (int16_t z = 1; z <= NumZones(); ++z) {
    SpaceSumZoneStep(w, z, true);
    if (!given) continue;
    // The peak loads may ask for less than the given unit airflow; the zone and its spaces are
    // then brought up to it, and the minimum below follows.
    CheckSpaceCFM(w.ZoneCFM(z), UnitAirflow(z), z);
    w.ZoneMinCFM(z) = w.ZoneCFM(z);
  }
  ZoneUnitVentilation(w, true);
}

void CSizingController::SpaceFirstTempering(SizingWork& w) {
  // The ventilation unit serves the system as one zone.
  ZoneArray unsized(NumZones());
  // The scratch array takes the raises meant for zone airflows, which leaves w.ZoneCFM untouched
  // until zone 1 receives the system totals below.
  w.VentCFM = fnVentilationSpec(1, NumZones(), w.Vent, unsized);
  w.SupplyCFM = w.VentCFM;
  w.ZoneCFM(1) = w.Vent.SupplyCFM(0);
  w.ZoneMinCFM(1) = w.Vent.SupplyCFM(1);
  w.DesignMonth = w.DesignHour = -1;
}

// ---- Closing ---------------------------------------------------------------

void CSizingController::SpaceFirstClosing(SizingWork& w) {
  RefuseZonesWithoutAirflow(w);
  if (w.SupplyIncreaseRatio > 1.0f) {
    // The ventilation check raised the supply fan: spaces and zones follow
    // it, so that space, zone and system airflows still add up.
    const int32_t type = SystemType();
    const bool constantVolume = type <= 5 || type == 7 || (type >= 12 && type <= 16);
    const double ratio = w.SupplyIncreaseRatio;
    // With a ratio of 1.2, a space at 300 goes to 360. Spaces and zones take the same factor, so
    // their sums still agree; variable volume types keep their zone minimums.
    for (int i = 1; i <= m_in->Spaces.Count(); ++i) m_in->Spaces(i).AirFlow = vb::ToSingle(ratio * m_in->Spaces(i).AirFlow);
    for (int16_t z = 1; z <= NumZones(); ++z) {
      w.ZoneCFM(z) = vb::ToSingle(ratio * w.ZoneCFM(z));
      if (constantVolume) w.ZoneMinCFM(z) = w.ZoneCFM(z);
    }
  }
  HandOff(w);
}

}  // namespace VTMDesignLoadObj11

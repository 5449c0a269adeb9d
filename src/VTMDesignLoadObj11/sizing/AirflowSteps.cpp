// The steps every sizing procedure shares: the distribution of zone
// airflows to spaces, the airflow checks and feedback, the zone heating
// coils, and the hand-off of the results into the records.

#include <string>
#include <vector>

#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "VTMDesignLoadObj11/results/StoredSizing.h"
#include "VTMDesignLoadObj11/results/ZoneTitle.h"
#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

namespace {
// The load engine marks a zone without a positive cooling load with month 0;
// a real peak has its month, whatever the hour (midnight included).
bool HasCoolingPeak(const ZoneSummaryRec& terminal) {
  return terminal.CoolingMonth >= 1 && terminal.CoolingMonth <= 12;
}

constexpr const char* kGiveZonesAirflow =
    " Give such a zone a minimum airflow in the air system's zone data, or an outdoor air "
    "requirement or an exhaust airflow in its spaces.";
}  // namespace

// ---- Space distribution ----------------------------------------------------

void CSizingController::SizeSpaces(float clgT, float htgT, const ZoneArray& zoneCFM,
                                   const OneBasedArray<int16_t>& mode) {
  Guard("SizeSpaces()", [&] {
    // Method 1 shares by floor area, 2 by the loads of one common hour, 3 takes the spaces' own
    // peaks and scales them up to the zone, and 4 takes those peaks as they are. With another
    // value the space airflows stay unchanged.
    switch (static_cast<int32_t>(AirSys().GetAirSizing().SizingMethod())) {
      case 1: SizeCFMBySqft(zoneCFM); break;
      case 2: SizeCFMCoincidnt(zoneCFM, mode); break;
      case 3:
        SizeCFMByPeakSpc(clgT, htgT);
        // The spaces keep their own peaks unless the zone airflow is larger.
        for (int16_t z = 1; z <= NumZones(); ++z) {
          const double zoneSum = ZoneSpaceSum(z, &SpaceSummaryRec::AirFlow);
          if (!(zoneCFM(z) > zoneSum)) continue;
          // Spaces without any peak of their own (a zone sized at its floor
          // airflow) have nothing to scale: they share the zone by floor area.
          if (!(zoneSum > 0)) {
            ShareByFloorArea(z, zoneCFM(z));
            continue;
          }
          // zoneSum was taken before this loop, so changing one space does not shift the divisor
          // for the next. With a zone airflow of 600 CFM and spaces that add up to 500, a space of
          // 200 becomes 600 × 200 / 500 = 240.
          for (int16_t s = 1; s <= ZoneData(z).TotalSpacesInZone(); ++s) {
            SpaceSummaryRec& space = SpaceOf(z, s);
            space.AirFlow = vb::ToSingle(zoneCFM(z) * double{space.AirFlow} / zoneSum);
          }
        }
        break;
      // Here the spaces may add up to more or less than the zone airflow; SpaceCFMFeedback raises
      // a zone that falls short of its spaces.
      case 4: SizeCFMByPeakSpc(clgT, htgT); break;
      default: break;
    }
  });
}

// Gives a space its load at the hour of its zone's peak, not at its own. The hourly loads are in
// Btu/h and the record holds thousands, so 12,000 becomes 12. A zone without a peak has month 0,
// so the hourly table is not read and load, month and hour become 0.
void CSizingController::TakeZonePeak(int16_t z, int16_t i, SpaceSummaryRec& space) {
  const ZoneSummaryRec& terminal = m_in->Terminals(z);
  if (HasCoolingPeak(terminal)) {
    space.ClgSensible =
        vb::ToSingle(double{m_in->SpaceSensLoads(i)(terminal.CoolingMonth, terminal.CoolingHour)} * 0.001f);
    space.DesignMonth = terminal.CoolingMonth;
    space.DesignHour = terminal.CoolingHour;
  } else {
    space.ClgSensible = 0;
    space.DesignMonth = space.DesignHour = 0;
  }
}

// Sets the airflow of one copy of each space. Without a zone floor area the air is split evenly
// over the copies, each space counted as often as its multiplier says: 900 CFM over multipliers 2
// and 1 makes 3 copies of 300 CFM.
void CSizingController::ShareByFloorArea(int16_t z, float zoneCFM) {
  const auto& zone = ZoneData(z);
  const float zoneArea = ZoneSizing(z).FloorArea();
  double copies = 0;
  for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s) copies += zone.SpaceMultiplier(s);
  for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s) {
    SpaceSummaryRec& space = SpaceOf(z, s);
    space.AirFlow = zoneArea > 0 ? fnCFMByRatio(zoneCFM, space.FloorArea, zoneArea) : vb::ToSingle(zoneCFM / copies);
  }
}

void CSizingController::SizeCFMBySqft(const ZoneArray& zoneCFM) {
  Guard("SizeCFMBySqft()", [&] {
    for (int16_t z = 1; z <= NumZones(); ++z) {
      ShareByFloorArea(z, zoneCFM(z));
      for (int16_t s = 1; s <= ZoneData(z).TotalSpacesInZone(); ++s) {
        const int16_t i = SpaceIndex(z, s);
        // The loads play no part in the airflow of this method; this fills in the cooling load,
        // month and hour that go with it.
        TakeZonePeak(z, i, m_in->Spaces(i));
      }
    }
  });
}

void CSizingController::SizeCFMCoincidnt(const ZoneArray& zoneCFM, const OneBasedArray<int16_t>& mode) {
  Guard("SizeCFMCoincidnt()", [&] {
    for (int16_t z = 1; z <= NumZones(); ++z) {
      const ZoneSummaryRec& terminal = m_in->Terminals(z);
      // A zone sized for heating shares its airflow by the spaces' heating
      // loads, one sized for cooling by their loads at its cooling peak; a
      // zone with neither load still has its floor airflow to give out.
      const bool byHeating = mode(z) == 2 && ZoneSizing(z).MaxHeating() != 0;
      // A zone in mode 2 without a heating load falls back to its cooling peak if it has one,
      // which also keeps a zero out of the heating ratio's divisor.
      const bool byCooling = !byHeating && HasCoolingPeak(terminal);
      if (!byHeating && !byCooling) ShareByFloorArea(z, zoneCFM(z));
      for (int16_t s = 1; s <= ZoneData(z).TotalSpacesInZone(); ++s) {
        const int16_t i = SpaceIndex(z, s);
        SpaceSummaryRec& space = m_in->Spaces(i);
        if (byHeating) {
          // Both heating loads are held in thousands of Btu/h, so their ratio needs no conversion,
          // unlike the cooling one below.
          space.AirFlow = fnCFMByRatio(zoneCFM(z), space.HeatingLoad, ZoneSizing(z).MaxHeating());
        } else if (byCooling) {
          const float spaceLoad = m_in->SpaceSensLoads(i)(terminal.CoolingMonth, terminal.CoolingHour);
          // The hourly space load is in Btu/h, so the zone's peak is brought from thousands to the
          // same unit. A space load of 6,000 against a zone peak of 24 is 6,000 / 24,000, which
          // gives the space 250 of 1,000 CFM.
          space.AirFlow = fnCFMByRatio(zoneCFM(z), spaceLoad, ZoneSizing(z).MaxCooling() / 0.001f);
        }
        TakeZonePeak(z, i, space);
      }
    }
  });
}

// Sizes each space from the cooling and heating loads already in its record, without calling
// TakeZonePeak, so the space's design month and hour stay as they are.
void CSizingController::SizeCFMByPeakSpc(float clgT, float htgT) {
  Guard("SizeCFMByPeakSpc()", [&] {
    const bool cooling = AirSys().GetCoolSys().Used(), heating = AirSys().GetHeatSys().Used();
    for (int16_t z = 1; z <= NumZones(); ++z) {
      const auto& zone = ZoneData(z);
      for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s) {
        SpaceSummaryRec& space = SpaceOf(z, s);
        // A side is worked out when its system is used or the other one is not, so with neither in
        // use both are computed and the larger wins below. The heating load is negated to go with
        // supply air warmer than the setpoint.
        const float h = heating || !cooling ? fnCFMFromLoad(-space.HeatingLoad / 0.001f, zone.OccHeatSetpt(), htgT) : 0;
        const float c = cooling || !heating ? fnCFMFromLoad(space.ClgSensible / 0.001f, zone.OccCoolSetpt(), clgT) : 0;
        if (heating && !cooling) space.AirFlow = h;
        else if (cooling && !heating) space.AirFlow = c;
        else space.AirFlow = c >= h ? c : h;
      }
    }
  });
}

// ---- Checks and feedback ---------------------------------------------------

void CSizingController::CAVDamperPosition(const ZoneArray& from, ZoneArray& to) {
  // Copies only the zones in use; entries of the target beyond NumZones() keep their values.
  Guard("CAVDamperPosition()", [&] {
    for (int16_t z = 1; z <= NumZones(); ++z) to(z) = from(z);
  });
}

void CSizingController::FindMaxCFM(const ZoneArray& zoneCFM, const ZoneArray& zoneMinCFM, float& blockCFM,
                                   int16_t& month, int16_t& hour) {
  // Finds the largest sum of zone airflows that falls in one and the same hour, over 12 months of
  // 24 hours. This can be less than the sum of the zones' own peaks, since these need not fall
  // together.
  Guard("FindMaxCFM()", [&] {
    blockCFM = 0;
    month = hour = 0;
    for (int16_t m = 1; m <= 12; ++m) {
      for (int16_t h = 0; h <= 23; ++h) {
        double hourSum = 0;
        for (int16_t z = 1; z <= NumZones(); ++z) {
          // A zone's airflow follows its load of the hour against its peak;
          // a zone that never needs cooling stays at its minimum, which its
          // box still delivers and the fan has to supply.
          const float peak = ZoneSizing(z).MaxCooling();
          double q = 0;
          if (peak > 0) {
            // Only a zone with a positive peak needs its hourly record. If that record is absent
            // the search stops with an error instead of counting the zone as zero.
            const CCHourlyZone* zoneHour = m_in->HourlyZones.Item(z).HLZoneClg(m, h);
            if (!zoneHour) vb::Raise(vb::err::ObjectVariableNotSet);
            // With 1,000 CFM at a peak of 24, an hour's load of 18,000 Btu/h asks for 1,000 ×
            // 18,000 / 24,000 = 750 CFM. A load of 6,000 asks for 250, which a zone minimum of 300
            // then lifts to 300.
            q = zoneCFM(z) * double{zoneHour->SensLoad()} / (peak / 0.001f);
          }
          hourSum += MaxOf(q, zoneMinCFM(z));
        }
        const float sum = vb::ToSingle(hourSum);
        // This test must come before blockCFM is raised, or no hour would ever be larger. Being
        // strict, it keeps the earliest of equal hours, and month and hour stay 0 when no sum is
        // above zero.
        if (sum > blockCFM) {
          month = m;
          hour = h;
        }
        blockCFM = MaxOf(blockCFM, sum);
      }
    }
  });
}

void CSizingController::CheckSpaceCFM(float& zoneCFM, float newCFM, int16_t z) {
  Guard("CheckSpaceCFM()", [&] {
    // Airflows are only ever raised here; a zone that already has newCFM or more keeps its spaces
    // untouched.
    if (zoneCFM >= newCFM) return;
    // Spaces without airflow of their own (a load-free zone held at its
    // one-CFM floor) have nothing to scale: they share the raise by floor area.
    if (ZoneSpaceSum(z, &SpaceSummaryRec::AirFlow) > 0) {
      for (int16_t s = 1; s <= ZoneData(z).TotalSpacesInZone(); ++s) {
        SpaceSummaryRec& space = SpaceOf(z, s);
        // Each space grows by the zone's own ratio: when the zone goes from 400 to 500 CFM, a
        // space of 100 goes to 125.
        space.AirFlow = fnCFMByRatio(space.AirFlow, newCFM, zoneCFM);
      }
    } else {
      ShareByFloorArea(z, newCFM);
    }
    // Set last, because the scaling above divides by the old zone airflow.
    zoneCFM = newCFM;
  });
}

void CSizingController::SpaceCFMFeedback(ZoneArray& zoneCFM, ZoneArray& zoneMinCFM) {
  Guard("SpaceCFMFeedback()", [&] {
    const int32_t method = static_cast<int32_t>(AirSys().GetAirSizing().SizingMethod());
    // Method 3 is left out, so under it a zone keeps its airflow even when its spaces' peaks add
    // up to more.
    if (method != 1 && method != 2 && method != 4) return;
    const bool singleZoneTypes = SystemType() == 1 || SystemType() == 2;
    for (int16_t z = 1; z <= NumZones(); ++z) {
      // Rounded to single before the comparison, so digits that the stored zone airflow cannot
      // hold do not count as a shortfall.
      const float sum = vb::ToSingle(ZoneSpaceSum(z, &SpaceSummaryRec::AirFlow));
      if (!(zoneCFM(z) < sum)) continue;
      zoneCFM(z) = sum;
      // For system types 1 and 2 the minimum follows the raised airflow; in the other types it
      // stays where it was.
      if (singleZoneTypes) zoneMinCFM(z) = sum;
    }
  });
}

void CSizingController::ZoneCFMFeedback(const ZoneArray& zoneCFM, float& fanCFM) {
  Guard("ZoneCFMFeedback()", [&] {
    double sum = 0;
    for (int16_t z = 1; z <= NumZones(); ++z) sum += zoneCFM(z);
    const int16_t leak = AirSys().GetSupplyDuct().LeakRate();
    // Compares what is left of the fan airflow after duct leakage with what the zones take
    // together. A fan that falls short is set to the zones' sum plus the leakage; a larger fan is
    // not reduced.
    if (fnCFMAfterLeakage(fanCFM, leak) < sum) fanCFM = fnCFMBeforeLeakage(vb::ToSingle(sum), leak);
  });
}

void CSizingController::CheckLowTSupply(float& clgT, float& systemCFM, ZoneArray& zoneCFM) {
  Guard("CheckLowTSupply()", [&] {
    if (clgT >= LowestSupplyTemp) return;
    // The limit has to be in place before the loop, which sizes the zones with it. Warmer supply
    // air carries less cooling per CFM, so the zones need more air.
    clgT = LowestSupplyTemp;
    double sum = 0;
    for (int16_t z = 1; z <= NumZones(); ++z) {
      const float cfm = fnCFMFromLoad(ZoneSizing(z).MaxCooling() / 0.001f, ZoneData(z).OccCoolSetpt(), clgT);
      zoneCFM(z) = MaxOf(zoneCFM(z), cfm);
      sum += zoneCFM(z);
    }
    // The system airflow is replaced by the new sum plus leakage, not compared with its former
    // value. The space airflows are not touched here.
    systemCFM = fnCFMBeforeLeakage(vb::ToSingle(sum), AirSys().GetSupplyDuct().LeakRate());
  });
}

void CSizingController::CheckLowTSupply2(float& clgT, float& systemCFM, ZoneArray& zoneCFM) {
  // Unlike CheckLowTSupply, this starts from the spaces: each is sized again from its own cooling
  // load, and the zone becomes their sum even if that is less than it had.
  Guard("CheckLowTSupply2()", [&] {
    if (clgT >= LowestSupplyTemp) return;
    clgT = LowestSupplyTemp;
    double sum = 0;
    for (int16_t z = 1; z <= NumZones(); ++z) {
      const auto& zone = ZoneData(z);
      for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s) {
        SpaceSummaryRec& space = SpaceOf(z, s);
        space.AirFlow = fnCFMFromLoad(space.ClgSensible / 0.001f, zone.OccCoolSetpt(), clgT);
      }
      zoneCFM(z) = vb::ToSingle(ZoneSpaceSum(z, &SpaceSummaryRec::AirFlow));
      sum += zoneCFM(z);
    }
    systemCFM = fnCFMBeforeLeakage(vb::ToSingle(sum), AirSys().GetSupplyDuct().LeakRate());
  });
}

bool CSizingController::fnCheckZeroAirflows(const SizingWork& w) {
  // Answers true when an airflow that the system type depends on is missing. Which airflows are
  // tested, and how strictly, differs by type.
  return Guard("fnCheckZeroAirflows()", false, [&] {
    auto anyZone = [&](const ZoneArray& cfm, auto&& missing) {
      for (int16_t z = 1; z <= NumZones(); ++z)
        if (missing(cfm(z))) return true;
      return false;
    };
    // Two limits: below1 also rejects a trickle such as 0.5 CFM, which notPositive lets pass.
    auto below1 = [](float cfm) { return cfm < 1.0f; };
    auto notPositive = [](float cfm) { return cfm <= 0.0f; };
    switch (SystemType()) {
      case 1: case 2: case 3: case 4: case 5: case 8: case 9: case 11:
        return anyZone(w.ZoneCFM, below1) || below1(w.SupplyCFM);
      case 7:
        return anyZone(w.ZoneCFM, below1) || anyZone(w.TermCFM, below1) || below1(w.SupplyCFM) || below1(w.VentCFM);
      // Type 10 accepts zones and a second fan below 1 CFM as long as they are above zero, but
      // still wants at least 1 CFM of supply air.
      case 10:
        return anyZone(w.ZoneCFM, notPositive) || below1(w.SupplyCFM) || notPositive(w.SecondFanCFM);
      // For these types only the zone airflows count; a missing supply airflow is not held against
      // them.
      case 12: case 13: case 14: case 15: case 16:
        return anyZone(w.ZoneCFM, below1);
      default:
        return false;
    }
  });
}

// ---- Heating coils ---------------------------------------------------------

void CSizingController::SizeHeatingCoils(float supplyT, const ZoneArray& zoneCFM, ZoneArray& reheat, ZoneArray& unit) {
  Guard("SizeHeatingCoils()", [&] {
    for (int16_t z = 1; z <= NumZones(); ++z) {
      const auto& zone = ZoneData(z);
      // The heat that brings the supply air up to the heating setpoint, and the zone's own heating load.
      const float air = MaxOf(fnLoadFromCFM(zoneCFM(z), zone.OccHeatSetpt(), supplyT), 0);
      // Brought from thousands to Btu/h so that it can be added to the air load. That load is held
      // at zero or above, so supply air already warmer than the setpoint does not reduce the
      // room's share.
      const float room = vb::ToSingle(ZoneSizing(z).MaxHeating() / 0.001f);
      const float both = vb::ToSingle(double{air} + room);
      const int32_t unitType = static_cast<int32_t>(zone.HeatUnitType());
      // With a reheat coil and unit type 0 the coil carries everything; with another unit type the
      // coil heats the air and the unit the room. For 5,000 of air and 20,000 of room load that is
      // 25,000 and 0, or 5,000 and 20,000.
      if (zone.ReheatCoil()) {
        reheat(z) = unitType == 0 ? both : air;
        unit(z) = unitType == 0 ? 0 : room;
      } else {
        reheat(z) = 0;
        // Without a reheat coil, unit types 1 and 2 cover the room load only, while 3 and 4 heat
        // the supply air too. Other types get no capacity.
        unit(z) = (unitType == 1 || unitType == 2) ? room : (unitType == 3 || unitType == 4) ? both : 0;
      }
    }
  });
}

// ---- Results ---------------------------------------------------------------

void CSizingController::AssignSizingResults(const SizingWork& w) {
  Guard("AssignSizingResults()", [&] {
    auto& sys = AirSys();
    for (int16_t z = 1; z <= NumZones(); ++z) {
      auto& zone = ZoneSizing(z);
      zone.SetMaxCFM(w.ZoneCFM(z));
      // The stored minimum is at least one percent of the zone airflow: a zone of 800 CFM with no
      // minimum gets 8.
      zone.SetMinCFM(MaxOf(w.ZoneMinCFM(z), w.ZoneCFM(z) * 0.01));
      zone.SetReheatCapacity(vb::ToSingle(w.ReheatLoads(z) * 0.001));
      zone.SetSpaceHeatCapacity(vb::ToSingle(w.HeatingUnitLoads(z) * 0.001));
      zone.SetTermCFM(w.TermCFM(z));
      // Both coil totals are cleared, so no figure from an earlier sizing stays in the zone.
      zone.SetCoolingCoilTot(0);
      zone.SetHeatingCoilTot(0);
    }
    auto& sizing = sys.GetAirSizing();
    sizing.SetCoolingSupplyTemp(w.CoolingSupplyTemp);
    sizing.SetCoolingTermTemp(w.TermCoolingTemp);
    sizing.SetExhaustCFM(w.ExhaustCFM);
    sizing.SetHeatingSupplyTemp(w.HeatingSupplyTemp);
    sizing.SetSupplyFan1CFM(w.SupplyCFM);
    sizing.SetSupplyFan2CFM(w.SecondFanCFM);
    sizing.SetVentCFM(w.VentCFM);

    SSAirRec& ss = m_in->SSAir;
    const float floorArea = sizing.FloorArea();
    // Converts airflow at the design pressure to standard airflow at sea level: at 12.2 psia,
    // 10,000 CFM becomes about 8,302.
    const double pressureRatio = double{m_fBaroPress} / 14.696f;
    // References to one fan's fields in the air record, so that the same code can fill in the
    // supply, second and return fan.
    struct FanSummary {
      vb::Boolean& used;
      float& stdCFM;
      float& flowPerArea;
      float& kw;
      float& bhp;
      float& staticPressure;
    };
    auto summarize = [&](VTMSystemObj10::CCFanData& fan, float cfm, FanSummary out) {
      out.used = true;
      out.stdCFM = vb::ToSingle(cfm * pressureRatio);
      out.kw = DLCommonMethods::fnFanMotorKW(static_cast<int32_t>(fan.PerfUnits()), fan.Value(), fan.Efficiency(), cfm);
      // Derived from the motor kW, which must therefore be set first.
      out.bhp = DLCommonMethods::fnFanMotorBHP(out.kw);
      out.staticPressure = DLCommonMethods::fnFanStatic(static_cast<int32_t>(fan.PerfUnits()), fan.Value());
      if (floorArea > 0) out.flowPerArea = SizingRatio(cfm, floorArea, 0);
    };
    // A fan that is not in use leaves its fields in the record as they were, its used flag
    // included.
    if (sys.GetSupplyFan().Used()) {
      summarize(sys.GetSupplyFan(), w.SupplyCFM,
                {ss.SupplyFanUsed, ss.SupplyFanStdCFM, ss.SupplyFanFlowPerArea, ss.SupplyFanKW, ss.SupplyFanBHP,
                 ss.SupplyFanStatic});
      ss.SupplyFanMonth = w.DesignMonth;
      ss.SupplyFanHour = w.DesignHour;
    }
    if (sys.GetSupplyFan2().Used()) {
      summarize(sys.GetSupplyFan2(), w.SecondFanCFM,
                {ss.SupplyFan2Used, ss.SupplyFan2StdCFM, ss.SupplyFan2FlowPerArea, ss.SupplyFan2KW, ss.SupplyFan2BHP,
                 ss.SupplyFan2Static});
      // No peak hour is worked out for the second fan, so month and hour are 0.
      ss.SupplyFan2Month = ss.SupplyFan2Hour = 0;
    }
    if (sys.GetReturnFan().Used()) {
      // The return fan is sized to the supply fan airflow.
      summarize(sys.GetReturnFan(), w.SupplyCFM,
                {ss.ReturnFanUsed, ss.ReturnFanStdCFM, ss.ReturnFanFlowPerArea, ss.ReturnFanKW, ss.ReturnFanBHP,
                 ss.ReturnFanStatic});
      ss.ReturnFanCFM = w.SupplyCFM;
      ss.ReturnFanMonth = w.DesignMonth;
      ss.ReturnFanHour = w.DesignHour;
    }

    const int32_t type = SystemType();
    const bool zoneUnits = type >= 12 && type <= 17;
    auto& outVent = sys.GetOutVent();
    // Whether a central system brings the ventilation air; zone units
    // without one take their own, and the design ventilation airflow is
    // what they take together.
    ss.VentDataUsed = !zoneUnits || outVent.CommonSys();
    ss.DesignVentCFM = w.VentCFM;
    ss.DesignVentCFMperPerson = SizingRatio(w.VentCFM, m_fMaxPeople, 0.1f);
    ss.DesignVentCFMperSqft = SizingRatio(w.VentCFM, floorArea, 0.5f);
    for (int k = 0; k <= 1; ++k) {
      ss.XFraction(k) = w.Vent.X(k);
      ss.YFraction(k) = w.Vent.Y(k);
      ss.ZFraction(k) = w.Vent.Z(k);
      ss.CriticalSpace(k) = w.Vent.CriticalSpace(k);
      ss.ReqdOACFM(k) = w.Vent.ReqdOA(k);
      ss.ZoneSizingCFM(k) = w.Vent.SupplyCFM(k);
    }
    ss.VentSizingMethod = outVent.SizingMethod();
    ss.VentDesCondition = w.Vent.DesignCondition;
    ss.UncorrVentCFM = w.Vent.Uncorrected;

    for (int16_t z = 1; z <= NumZones(); ++z) {
      const auto& zone = ZoneData(z);
      // One zone with a heating unit is enough to set the flag, and nothing here sets it back to
      // false.
      if (static_cast<int32_t>(zone.HeatUnitType()) != 0) ss.ZoneHtgUsed = true;
      if (zone.ReheatCoil()) ss.TermReheatUsed = type != 7;
    }
    const bool terminalUnits = type == 7 || type >= 12;
    ss.TermCoolUsed = terminalUnits && sys.GetCoolSys().Used();
    ss.TermHeatUsed = terminalUnits && sys.GetHeatSys().Used();

    // Type 7 and types from 12 up end here, so the terminal records are not written for them.
    if (terminalUnits) return;
    const float deltaT = sizing.HWDeltaT();
    auto isHotWater = [](VTMSystemObj10::HeatCoolSource_Types source) {
      // A source of 0 counts as hot water, the same as the named hot water source.
      const auto code = static_cast<int32_t>(source);
      return code == 0 || code == static_cast<int32_t>(VTMSystemObj10::HeatCoolSource_Types::ST_HOT_WATER);
    };
    const bool unitHotWater = isHotWater(sys.GetZoneSchedule().HeatingSource());
    const bool reheatHotWater = isHotWater(sys.GetZoneSchedule().ReheatSource());
    for (int16_t z = 1; z <= NumZones(); ++z) {
      ZoneSummaryRec& terminal = m_in->Terminals(z);
      terminal.CoolingCoilTot = 0;
      terminal.HeatingCoilTot = vb::ToSingle(w.ReheatLoads(z) * 0.001);  // MBH, as the terminal records hold it
      // The water flow is computed from the load in Btu/h, not from the MBH total. A source other
      // than hot water gets -1, which stays distinct from a real flow of zero.
      terminal.SpaceHtgGPM = unitHotWater ? DLCommonMethods::fnWaterGPM(w.HeatingUnitLoads(z), deltaT) : -1.0f;
      terminal.HeatingGPM = reheatHotWater ? DLCommonMethods::fnWaterGPM(w.ReheatLoads(z), deltaT) : -1.0f;
    }
  });
}

// Builds one sentence with a leading space, ready to append, such as " Lobby: no cooling load, no
// minimum airflow." The negated tests also count a value that is not a number as lacking.
std::string CSizingController::ZoneWithoutAirflowText(const SizingWork& w, int16_t z) {
  std::vector<std::string> lacks;
  const bool cooling = ZoneSizing(z).MaxCooling() > 0, heating = ZoneSizing(z).MaxHeating() > 0;
  if (!cooling) lacks.emplace_back(heating ? "no cooling load" : "no cooling or heating load");
  if (!(w.ZoneMinCFM(z) >= 1.0f)) lacks.emplace_back("no minimum airflow");
  if (!(ZoneSpaceSum(z, &SpaceSummaryRec::VentAirflow) >= 1.0)) lacks.emplace_back("no ventilation airflow");
  std::string text = " " + ZoneName(z) + ":";
  for (std::size_t k = 0; k < lacks.size(); ++k) text += (k == 0 ? " " : ", ") + lacks[k];
  return text + ".";
}

std::string CSizingController::ZoneName(int16_t z) {
  // The first space's name is read for every system type, so a zone needs at least one space.
  return ZoneTitle(SystemType() == 1, ZoneData(z).Name(), SpaceOf(z, 1).Name.Get());
}

void CSizingController::RefuseZonesWithoutAirflow(const SizingWork& w) {
  if (!fnCheckZeroAirflows(w)) return;
  std::string description = "One or more zones has no airflow.";
  bool named = false;
  for (int16_t z = 1; z <= NumZones(); ++z) {
    // The failed check may concern a fan, terminal or ventilation airflow instead of a zone. Then
    // no zone is named and the advice about zone data is left off.
    if (!(w.ZoneCFM(z) < 1.0f)) continue;
    named = true;
    description += ZoneWithoutAirflowText(w, z);
  }
  if (named) description += kGiveZonesAirflow;
  // No Guard surrounds this, so the error leaves HandOff as well and no results are written.
  vb::Raise(ErrZoneWithoutAirflow, description);
}

void CSizingController::NameZonesAtLeastAirflow(const SizingWork& w) {
  DesignWarning found{{WarnZonesAtLeastAirflow,
                       "These zones have nothing to size an airflow from and were given the least airflow, 1 CFM:"},
                      {WarningFact{WarningFact::Kind::Airflow, LeastZoneAirflow, {}}},
                      {}};
  for (int16_t z = 1; z <= NumZones(); ++z) {
    // Zones above the least airflow are passed over; each of the others adds a sentence to the
    // text and a row to the warning's table.
    if (w.ZoneCFM(z) > LeastZoneAirflow) continue;
    found.warning.Description += ZoneWithoutAirflowText(w, z);
    found.rows.push_back({WarningFact{WarningFact::Kind::Name, 0, ZoneName(z)}});
  }
  if (found.rows.empty()) return;
  found.warning.Description += kGiveZonesAirflow;
  OnDesignWarning.Raise(found);
}

void CSizingController::SeriesBoxesMoveTheirZones(SizingWork& w) {
  // For type 8, terminals of type 5 handle the zone's full airflow. The terminal airflow has to be
  // set before AssignSizingResults stores it.
  if (SystemType() != 8) return;
  for (int16_t z = 1; z <= NumZones(); ++z)
    if (static_cast<int32_t>(ZoneData(z).TermType()) == 5) w.TermCFM(z) = w.ZoneCFM(z);
}

void CSizingController::HandOff(SizingWork& w) {
  // The order matters: terminal airflows are completed first, the refusal comes before anything is
  // stored, and the warning is raised only for a sizing that was accepted.
  SeriesBoxesMoveTheirZones(w);
  RefuseZonesWithoutAirflow(w);
  NameZonesAtLeastAirflow(w);
  if (static_cast<int32_t>(AirSys().GetAirSizing().Source()) != 2) {
    AssignSizingResults(w);
    return;
  }
  // The user has taken over the sizing: only the zone minimums are written
  // back; the ventilation results stay for the user-defined sizing to report.
  for (int16_t z = 1; z <= NumZones(); ++z) ZoneSizing(z).SetMinCFM(MaxOf(w.ZoneMinCFM(z), w.ZoneCFM(z) * 0.01));
  m_keptVentilation = w.Vent;
}

}  // namespace VTMDesignLoadObj11

// What the controller hands the simulation engine: the system inputs and
// fans, every zone's fixed inputs, the zone states before and after each
// hour, the system outputs of a storing hour and the hourly availability of
// the coils and zone heating equipment. Plain copies, but for the line an
// induction system's coils cool along: no value is tested.

#include <vector>

#include "VTMDesignLoadObj11/designday/ControllerRun.h"
#include "VTMDesignLoadObj11/designday/SystemRecords.h"
#include "VTMDesignLoadObj11/kernels/InductionLine.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

using VTMSystemObj10::CCFanData;
using VTMSystemObj10::Months;

namespace {

// Turns an enumerator into the plain 32-bit integer that the engine's setters and the zone records
// hold. The cast does not check that the value is a declared enumerator, so whatever number the
// system object carries goes through as it is.
template <class E>
int32_t Number(E value) {
  return static_cast<int32_t>(value);
}

// The terminal cooling supply the engine takes: for a four-pipe induction
// system the line its coils cool along, drawn from the primary air's
// temperature and its zones' sizing as the sizing left them; the others' as
// the sizing stored it.
float TerminalCoolingSupply(VTMSystemObj10::CAirSystem& a, int16_t zones, float rhoCpK) {
  // Read before the type test because it serves both ways out: it is the answer itself for every
  // other system type, and an input to the line for a four-pipe induction system.
  const float stored = a.GetAirSizing().CoolingTermTemp();
  if (a.GetAirSystem().SystemType() != VTMSystemObj10::System_Types::FourPipeInduction) return stored;
  // One entry per zone in zone order. The vector counts from 0 and the zones from 1, so zone 1
  // sits at index 0.
  std::vector<InductionZone> design;
  for (int16_t z = 1; z <= zones; ++z) {
    const VTMSystemObj10::CCZoneSizingData& sizing = ZoneSizingOf(a, z);
    // The brace order has to match InductionZone: cooling, then flow, then the occupied cooling
    // setpoint. Dividing by 0.001f raises the cooling figure about a thousandfold, so a stored 12
    // becomes roughly 12000, in step with the scaling in SetSeiDataTYPE.
    design.push_back({sizing.MaxCooling() / 0.001f, sizing.MaxCFM(), ZoneOf(a, z).OccCoolSetpt()});
  }
  return InductionCoolingLine(stored, design, rhoCpK);
}

// Writes straight into the fan object the caller passes, so nothing has to be handed back.
// TranslateSysToDLL uses it for the return fan and both supply fans; a fan property added here
// therefore reaches all three.
void CopyFan(const CCFanData& from, Simrel::CFanSimulation& to) {
  to.Configuration = Number(from.Configuration());
  to.Efficiency = from.Efficiency();
  to.FanType = Number(from.FanType());
  // The points are numbered 1 to 11 on both sides, the last one included.
  for (int16_t n = 1; n <= 11; ++n) to.SetKWValue(n, from.KWValue(n));
  to.PerfUnits = Number(from.PerfUnits());
  to.Value = from.Value();
}
}  // namespace

// ---- The zones' fixed inputs and the terminal records -----------------------

void CSysSimController::SetSeiDataTYPE(Run& r) {
  // Gathers each zone's record from two sources: setpoints, equipment and fan choices come from
  // the zone's input, flows, areas and capacities from its sizing. The sizing figures must
  // therefore be final before this runs. TranslateSEIToDLL later passes such records to the
  // engine, and TranslateCoilAvailToDLL reads the unit type and reheat flag from them.
  Procedure("SetSeiDataTYPE()", [&] {
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      const VTMSystemObj10::CCZoneData& zone = ZoneOf(*m_AirSys, z);
      const VTMSystemObj10::CCZoneSizingData& sizing = ZoneSizingOf(*m_AirSys, z);
      // A reference into the run's own array, so the assignments below fill the stored record and
      // not a copy.
      SeiDataTYPE& sei = r.SeiData(z);
      sei.TOccCool = zone.OccCoolSetpt();
      sei.TUnoccCool = zone.UnoccCoolSetpt();
      sei.TOccHeat = zone.OccHeatSetpt();
      sei.TUnoccHeat = zone.UnoccHeatSetpt();
      sei.TstatRange = zone.TstatRange();
      // Kept as a bare number because TranslateCoilAvailToDLL compares it with 3 and 4;
      // renumbering the enumeration would change which zones get space heating there.
      sei.HeatUnitType = static_cast<int16_t>(zone.HeatUnitType());
      sei.HeatUnitTripTemp = zone.HeatUnitTripTemp();
      sei.HeatUnitSupTemp = zone.HeatUnitSupTemp();
      sei.HeatUnitFanSpec = Number(zone.HeatUnitFanSpec());
      sei.HeatUnitFanVal = zone.HeatUnitFanVal();
      sei.HeatUnitFanEff = zone.HeatUnitFanEff();
      sei.TermType = static_cast<int16_t>(zone.TermType());
      // The minimum flow never drops below one percent of the zone's maximum. With a maximum of
      // 800, a sized minimum of 0 gives 8, while a sized minimum of 200 stays 200. The literal
      // 0.01 makes the product a double, and ToSingle brings the result back to single precision.
      sei.MinFlow = vb::ToSingle(m_objMinMax.MaxOf(sizing.MinCFM(), 0.01 * sizing.MaxCFM()));
      sei.ReheatCoil = zone.ReheatCoil();
      sei.TermFanSpec = Number(zone.TermFanSpec());
      sei.TermFanVal = zone.TermFanVal();
      sei.TermFanEff = zone.TermFanEff();
      sei.TermSupTemp = zone.TermSupTemp();
      sei.ExhaustCFM = zone.ExhaustAirRate();
      sei.ExhaustFankW = zone.ExhaustFanKW();
      sei.Area = sizing.FloorArea();
      sei.g0 = sizing.G0();
      sei.g1 = sizing.G1();
      sei.g2 = sizing.G2();
      sei.p1 = sizing.P1();
      // A true division by the single 0.001: slightly below the thousandfold value.
      sei.MaxCooling = sizing.MaxCooling() / Thousand;
      sei.MaxHeating = sizing.MaxHeating() / Thousand;
      sei.TermFanCFM = sizing.TermCFM();
      sei.MaxCFM = sizing.MaxCFM();
      // Reheat and space heating capacities are scaled like the cooling and heating maxima above;
      // the air flows between them are taken over unscaled.
      sei.ReheatCapy = sizing.ReheatCapacity() / Thousand;
      sei.SpaceHtCapy = sizing.SpaceHeatCapacity() / Thousand;
      sei.MaxPeople = sizing.MaxPeople();
    }
  });
}

// Marks report fields only for coils the system does not use. Where a coil is in use, its fields
// are left exactly as they were.
void CSysSimController::InitReportProps(OneBasedArray<ZoneSummaryRec>& TermSizing) {
  Procedure("InitReportProps()", [&] {
    const int32_t type = SystemType();
    // Both ends count: types 12 and 17 go on, 11 and 18 leave the records untouched.
    if (type < 12 || type > 17) return;
    // -1 marks a coil temperature that has no value for the report.
    if (!m_AirSys->GetHeatSys().Used()) {
      for (int16_t z = 1; z <= m_nNumZones; ++z) {
        TermSizing(z).HeatingCoilEntDB = -1;
        TermSizing(z).HeatingCoilLvgDB = -1;
      }
    }
    if (!m_AirSys->GetCoolSys().Used()) {
      for (int16_t z = 1; z <= m_nNumZones; ++z) {
        ZoneSummaryRec& t = TermSizing(z);
        // Cooling has four fields to mark, since wet-bulb temperatures are kept as well as
        // dry-bulb ones; heating above has only the two dry-bulb fields.
        t.CoolingCoilEntDB = t.CoolingCoilEntWB = t.CoolingCoilLvgDB = t.CoolingCoilLvgWB = -1;
      }
    }
  });
}

// ---- System inputs ------------------------------------------------------------

void CSysSimController::TranslateSysToDLL() {
  // Sends the system-wide settings, with enumerations turned into integers by Number. The Used
  // flags sent here say only whether a component is part of the system; whether it may run in a
  // given month is sent separately by TranslateCoilAvailToDLL.
  Procedure("TranslateSysToDLL()", [&] {
    Simrel::CSimEngine& e = *m_objSimrel;
    VTMSystemObj10::CAirSystem& a = *m_AirSys;
    e.SetASSystemType(Number(a.GetAirSystem().SystemType()));
    e.SetASFloorArea(a.GetAirSizing().FloorArea());
    e.SetASNumZones(a.GetAirSystem().NumZones());
    e.SetASCoolingSupplyTemp(a.GetAirSizing().CoolingSupplyTemp());
    e.SetASHeatingSupplyTemp(a.GetAirSizing().HeatingSupplyTemp());
    // The one setting here that may be computed and not just copied. It reads the zones' sizing
    // directly, so it does not depend on SetSeiDataTYPE having run.
    e.SetASCoolingTermTemp(TerminalCoolingSupply(a, m_nNumZones, RhoCpK));
    e.SetASSupplyFan1CFM(a.GetAirSizing().SupplyFan1CFM());
    e.SetASSupplyFan2CFM(a.GetAirSizing().SupplyFan2CFM());
    e.SetASVentCFM(a.GetAirSizing().VentCFM());
    e.SetASCoolSysBypassFlowRate(a.GetCoolSys().BypassFlowRate());
    e.SetASCoolSysCoilBypass(a.GetCoolSys().CoilBypass());
    e.SetASCoolSysFanCycled(a.GetCoolSys().FanCycled());
    e.SetASCoolSysOAMaxTemp(a.GetCoolSys().OAMaxTemp());
    e.SetASCoolSysOAMinTemp(a.GetCoolSys().OAMinTemp());
    e.SetASCoolSysResetTemp(a.GetCoolSys().ResetTemp());
    e.SetASCoolSysSupAirReset(Number(a.GetCoolSys().SupAirReset()));
    e.SetASCoolSysUsed(a.GetCoolSys().Used());
    e.SetASChangeoverTime(a.GetCoolSys().ChangeoverTime());
    e.SetASDehumidSetpoint(a.GetDehumid().Setpoint());
    e.SetASDehumidUsed(a.GetDehumid().Used());
    e.SetASEconomizerLoCutoff(a.GetEconomizer().LoCutoff());
    e.SetASEconomizerType(Number(a.GetEconomizer().EconomizerType()));
    e.SetASEconomizerUpCutoff(a.GetEconomizer().UpCutoff());
    e.SetASHeatSysFanCycled(a.GetHeatSys().FanCycled());
    e.SetASHeatSysOAMaxTemp(a.GetHeatSys().OAMaxTemp());
    e.SetASHeatSysOAMinTemp(a.GetHeatSys().OAMinTemp());
    e.SetASHeatSysResetTemp(a.GetHeatSys().ResetTemp());
    e.SetASHeatSysSupAirReset(Number(a.GetHeatSys().SupAirReset()));
    e.SetASHeatSysUsed(a.GetHeatSys().Used());
    e.SetASHumiditySetpoint(a.GetHumidity().Setpoint());
    e.SetASHumidityUsed(a.GetHumidity().Used());
    e.SetASPrecoolCoilDownstream(a.GetPrecoolCoil().DownStream());
    e.SetASPrecoolCoilBypass(a.GetPrecoolCoil().CoilBypass());
    e.SetASPrecoolCoilSetpoint(a.GetPrecoolCoil().Setpoint());
    e.SetASPrecoolCoilUsed(a.GetPrecoolCoil().Used());
    e.SetASPreheatCoilDownstream(a.GetPreheatCoil().DownStream());
    e.SetASPreheatCoilSetpoint(a.GetPreheatCoil().Setpoint());
    e.SetASPreheatCoilUsed(a.GetPreheatCoil().Used());
    CopyFan(a.GetReturnFan(), *e.ASReturnFan());
    e.SetASSupplyDuctHeatGain(a.GetSupplyDuct().HeatGain());
    e.SetASSupplyDuctLeakRate(a.GetSupplyDuct().LeakRate());
    CopyFan(a.GetSupplyFan(), *e.ASSupplyFan());
    CopyFan(a.GetSupplyFan2(), *e.ASSupplyFan2());
    e.SetASVentType(Number(a.GetOutVent().VentType()));
    e.SetASVentCommonSys(a.GetOutVent().CommonSys());
    e.SetASVentDampersOn(a.GetOutVent().DampersOn());
    e.SetASVentLeakRate(a.GetOutVent().LeakRate());
    e.SetASVentMinRate(a.GetOutVent().MinVentRate());
    e.SetASMaxCO2(static_cast<float>(a.GetOutVent().MaxCO2()));
    e.SetASMinCO2(static_cast<float>(a.GetOutVent().MinCO2()));
    e.SetASOutdoorCO2(static_cast<float>(a.GetOutVent().OutdoorCO2()));
    e.SetASVentReclaimDevPower(a.GetVentReclaim().DevPower());
    e.SetASVentReclaimThermEff(a.GetVentReclaim().ThermEff());
    // The type goes over even when it is 0; TranslateCoilAvailToDLL treats 0 as no reclaim at all.
    e.SetASVentReclaimType(Number(a.GetVentReclaim().ReclaimType()));
  });
}

// ---- Zone inputs and the zone state exchange -----------------------------------

void CSysSimController::TranslateSEIToDLL(const OneBasedArray<SeiDataTYPE>& SeiData) {
  // Copies field by field, so a field added to SeiDataTYPE reaches the engine only once a line is
  // added here too. ReheatCoil is not sent: it only steers the reheat flags in
  // TranslateCoilAvailToDLL.
  Procedure("TranslateSEIToDLL()", [&] {
    for (int16_t i = 1; i <= m_nNumZones; ++i) {
      const SeiDataTYPE& s = SeiData(i);
      Simrel::CSimEngineInput& e = m_objSimrel->Sei().Item(i);
      e.TOccCool = s.TOccCool;
      e.TUnoccCool = s.TUnoccCool;
      e.TOccHeat = s.TOccHeat;
      e.TUnoccHeat = s.TUnoccHeat;
      e.TstatRange = s.TstatRange;
      e.HeatUnitType = s.HeatUnitType;
      e.HeatUnitTripTemp = s.HeatUnitTripTemp;
      e.HeatUnitSupTemp = s.HeatUnitSupTemp;
      e.HeatUnitFanSpec = s.HeatUnitFanSpec;
      e.HeatUnitFanVal = s.HeatUnitFanVal;
      e.HeatUnitFanEff = s.HeatUnitFanEff;
      e.TermType = s.TermType;
      e.TermFanSpec = s.TermFanSpec;
      e.TermFanVal = s.TermFanVal;
      e.TermFanEff = s.TermFanEff;
      e.TermSupTemp = s.TermSupTemp;
      e.ExhaustCFM = s.ExhaustCFM;
      e.ExhaustFankW = s.ExhaustFankW;
      e.Area = s.Area;
      e.g0 = s.g0;
      e.g1 = s.g1;
      e.g2 = s.g2;
      e.p1 = s.p1;
      e.MaxCooling = s.MaxCooling;
      e.MaxHeating = s.MaxHeating;
      e.MaxPeople = s.MaxPeople;
      e.TermFanCFM = s.TermFanCFM;
      e.ReheatCapy = s.ReheatCapy;
      e.SpaceHtCapy = s.SpaceHtCapy;
      e.MaxCFM = s.MaxCFM;
      e.MinFlow = s.MinFlow;
    }
  });
}

// The fields that pass both ways between a zone record and the engine's zone state.
#define ZELKOR_TWO_WAY_ZONE_FIELDS(X)                                                                        \
  X(Qz) X(ER) X(TZone) X(VZone) X(QReheat) X(QSpace) X(OpMode) X(CoolCoilSens) X(CoolCoilTot) X(CoolCoilDBIn) \
  X(CoolCoilWBIn) X(CoolCoilDBOut) X(CoolCoilWBOut) X(HeatCoilTot) X(HeatCoilDBIn) X(HeatCoilDBOut) X(ZoneRH) \
  X(WZone)

void CSysSimController::TranslateCurrToDLL(const OneBasedArray<CurrDataTYPE>& CurrData) {
  // Loads the zone states into the engine. Besides the shared list it sends five fields, such as
  // InfilCFM and QLatent, that TranslateDLLToCurr does not read back.
  Procedure("TranslateCurrToDLL()", [&] {
    for (int16_t i = 1; i <= m_nNumZones; ++i) {
      const CurrDataTYPE& c = CurrData(i);
      Simrel::CCurrentZoneState& e = m_objSimrel->Curr().Item(i);
// Applied to each name in the shared list, so TZone expands to e.TZone = c.TZone; a name must
// therefore exist in both types or the build fails.
#define ZELKOR_IN(name) e.name = c.name;
      ZELKOR_TWO_WAY_ZONE_FIELDS(ZELKOR_IN)
      ZELKOR_IN(InfilCFM) ZELKOR_IN(CO2Generation) ZELKOR_IN(QLatent) ZELKOR_IN(LatUA) ZELKOR_IN(QPlenum)
#undef ZELKOR_IN
    }
  });
}

void CSysSimController::TranslateDLLToCurr(OneBasedArray<CurrDataTYPE>& CurrData) {
  // The return trip of TranslateCurrToDLL, overwriting the shared fields with the engine's
  // results. Eight more, such as CO2Level and Condensate, come back without having been sent. The
  // five input-only fields keep their values in the record.
  Procedure("TranslateDLLToCurr()", [&] {
    for (int16_t i = 1; i <= m_nNumZones; ++i) {
      CurrDataTYPE& c = CurrData(i);
      const Simrel::CCurrentZoneState& e = m_objSimrel->Curr().Item(i);
// The same expansion with the sides swapped. Using one list for both directions keeps a two-way
// field from being sent but not fetched.
#define ZELKOR_OUT(name) c.name = e.name;
      ZELKOR_TWO_WAY_ZONE_FIELDS(ZELKOR_OUT)
      ZELKOR_OUT(CO2Level) ZELKOR_OUT(CoolCoilCO2Level) ZELKOR_OUT(HeatCoilCO2Level) ZELKOR_OUT(VOutdoor)
      ZELKOR_OUT(UnitLatent) ZELKOR_OUT(VPrimary) ZELKOR_OUT(Terminal) ZELKOR_OUT(Condensate)
#undef ZELKOR_OUT
    }
  });
}
#undef ZELKOR_TWO_WAY_ZONE_FIELDS

void CSysSimController::TranslateDLLToSeo(SeoDataTYPE& SeoData) {
  Procedure("TranslateDLLToSeo()", [&] {
// Each listed name has to be both a member of SeoData and a getter of the engine, because the
// macro uses it for both sides of the assignment.
#define ZELKOR_SEO(name) SeoData.name = m_objSimrel->name();
    SIMREL_STATE_OUTPUTS(ZELKOR_SEO)
    SIMREL_CO2_OUTPUTS(ZELKOR_SEO)
#undef ZELKOR_SEO
  });
}

// ---- Hourly availability ----------------------------------------------------------

void CSysSimController::TranslateCoilAvailToDLL(const OneBasedArray<SeiDataTYPE>& SeiData, int32_t nDayType,
                                                int16_t nMonth, bool bOccupiedPeriod, Simrel::ZoneFlags& bSpaceHtAvail,
                                                Simrel::ZoneFlags& bReheatAvail) {
  Procedure("TranslateCoilAvailToDLL()", [&] {
    // The month is cast unchecked, so the caller must pass a number that is a valid Months value.
    const auto month = static_cast<Months>(nMonth);
    VTMSystemObj10::CAirSystem& a = *m_AirSys;
    // Cooling needs the coil to be in use and its schedule to allow the month. The occupancy test
    // below can only take availability away: an unoccupied hour with UnoccCool off ends up false,
    // while a heating design day skips that test.
    bool cooling = a.GetCoolSys().Used() && a.GetCoolSys().Schedule(month);
    // Unoccupied hours of a cooling day are cooled only when the user asks for it.
    if (nDayType != DesignHeating && !bOccupiedPeriod) cooling = cooling && a.GetCoolSys().UnoccCool();
    // Heating, precooling and preheating follow use and month alone; occupancy plays no part in
    // them.
    const bool heating = a.GetHeatSys().Used() && a.GetHeatSys().Schedule(month);
    const bool precool = a.GetPrecoolCoil().Used() && a.GetPrecoolCoil().Schedule(month);
    const bool preheat = a.GetPreheatCoil().Used() && a.GetPreheatCoil().Schedule(month);
    // All three conditions must hold, so a type of 0 rules reclaim out even when it is marked as
    // used and scheduled.
    const bool reclaim = Number(a.GetVentReclaim().ReclaimType()) != 0 && a.GetVentReclaim().Schedule(month) &&
                         a.GetVentReclaim().Used();
    // The zone flags go back through the caller's arrays, not to the engine. Only zones with
    // matching equipment are written: a zone with unit type 2 and no reheat coil keeps whatever
    // both arrays held before, so the caller has to give them a starting value.
    for (int16_t i = 1; i <= m_nNumZones; ++i) {
      const SeiDataTYPE& sei = SeiData(i);
      // Room-thermostat units (3 baseboard, 4 fan coil) run when the month allows.
      if (sei.HeatUnitType == 3 || sei.HeatUnitType == 4)
        bSpaceHtAvail(i) = a.GetZoneSchedule().HeatingUnit(month);
      // Tested apart from the unit type, so one zone can have both flags set.
      if (sei.ReheatCoil) bReheatAvail(i) = a.GetZoneSchedule().ReheatCoil(month);
    }
    // The five system-wide answers go directly to the engine and are written on every call, so a
    // true left from an earlier hour does not linger.
    m_objSimrel->SetASClgCoilAvail(cooling);
    m_objSimrel->SetASHtgCoilAvail(heating);
    m_objSimrel->SetASPrecoolCoilAvail(precool);
    m_objSimrel->SetASPreheatCoilAvail(preheat);
    m_objSimrel->SetASVentReclaimAvail(reclaim);
  });
}

}  // namespace VTMDesignLoadObj11

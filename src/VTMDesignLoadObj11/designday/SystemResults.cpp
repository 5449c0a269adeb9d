// The system results of the design days: the loads by system component of
// every stored hour and of the heating design, the hourly coil loads, the
// sizing summary's peaks and derived figures, the air system's coil load
// table and the psychrometric state points.

#include <cmath>

#include "VTMDesignLoadObj11/designday/ControllerRun.h"
#include "VTMDesignLoadObj11/designday/SystemRecords.h"
#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "VTMDesignLoadObj11/results/ResultBounds.h"
#include "VTMDesignLoadObj11/results/SystemLoadTotals.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

using namespace DLCommonMethods;

using VTMSystemObj10::HeatCoolSource_Types;
using VTMSystemObj10::Months;

namespace {

// The temperature of the air before a coil that warmed it to `leaving` by
// `load` (Btu/h) at `airFactor` (Btu/h per F). A coil without airflow warmed
// no air of its own: it enters as it leaves.
float EnteringTemperature(float leaving, double load, double airFactor) {
  return airFactor > 0 ? vb::ToSingle(leaving - load / airFactor) : leaving;
}

// Multizone, dual-duct and VVT systems reheat their dehumidified air on the
// cold deck, apart from the heating coil's hot deck air.
bool ReheatsTheColdDeck(int32_t type) { return (type >= 3 && type <= 5) || (type >= 9 && type <= 11); }

// The zone sums of an hour, accumulated in zone order.
struct ZoneSums {
  float ER = 0;          // extraction rates
  float CoolSens = 0;    // zone unit cooling coils, sensible
  float CoolLat = 0;     // and latent
  float SkinHeat = 0;    // outdoor-air-controlled heating units
  float UnitLatent = 0;  // what zone units' air takes of their zones' moisture
  float Condensate = 0;  // what condenses in the zones, Btu/h
};

ZoneSums SumZones(int16_t zones, const OneBasedArray<CurrDataTYPE>& curr, const OneBasedArray<float>& skin) {
  ZoneSums s;
  for (int16_t z = 1; z <= zones; ++z) {
    s.ER += curr(z).ER;
    s.CoolSens += curr(z).CoolCoilSens;
    s.CoolLat += curr(z).CoolCoilTot - curr(z).CoolCoilSens;
    s.SkinHeat += skin(z);
    s.UnitLatent += curr(z).UnitLatent;
    s.Condensate += curr(z).Condensate;
  }
  return s;
}

// The plenum's heat as the loads give it, less what no air carried away and
// the zones took back (their loads show it, and their conditioning once
// their air removes it): the plenum rows are what the return air brings the
// air handler, in each part alike.
void CarriedPlenumHeat(SystemLoadsRec& r, float backInZones) {
  const double plenum = double{r.PlenumWallSens} + r.PlenumRoofSens + r.PlenumLiteSens;
  if (plenum == 0) return;
  const double carried = 1 - backInZones / plenum;
  for (float* part : {&r.PlenumWallSens, &r.PlenumRoofSens, &r.PlenumLiteSens}) *part = vb::ToSingle(*part * carried);
}

// The loads by system component; sign +1 gives the cooling record (cooling
// and heat gains positive), -1 the heating record (heating positive). The
// record's plenum fields enter the totals as the record holds them. The
// reheat is in the heating coil's load: its own row holds 0. The results
// reader holds a stored record to the same totals (SystemLoadTotals.h).
// zoneLat is the zones' latent load: the central air takes it up at the
// zones' humidity, while a zone unit's air takes what it removes of its
// zone's moisture, which the unit's coil then condenses; what a unit leaves
// raises its zone's humidity, and the zone conditioning shows it short of
// the zone load. What condenses in the zones no air takes up: its heat is
// the zones' sensible heat, in the extraction rates. So is what condenses
// from the zones' air in the plenum and the return duct: the coils see it as
// the returning air's heat, not its water. What condenses where the return
// and the outdoor air mix comes out of neither stream alone: the outdoor air
// makes the mix too cold for the water it brings and the return brings, so
// it is shown on the ventilation row, as its sensible heat where its latent
// heat would be; the ventilation load itself is the outdoor air against the
// air it displaces, and the coils see the mix warmed and drier by it.
void FillSystemLoads(SystemLoadsRec& r, const SeoDataTYPE& s, const ZoneSums& z, float skinFanKW, float zoneLat,
                     bool zoneUnits, float sign) {
  CarriedPlenumHeat(r, s.SeoQPlenumZones);
  r.ZoneSensCond = sign * (z.ER - z.SkinHeat - BtuPerKW * skinFanKW + s.SeoQReturnCondensate);
  r.ZoneLatCond =
      (zoneUnits ? sign * z.UnitLatent : zoneLat - sign * z.Condensate) - sign * s.SeoQReturnCondensate;
  r.ReturnCFM = s.SeoVReturnDuct;
  r.ReturnFanSens = sign * BtuPerKW * s.SeoPReturnFan;
  r.VentCFM = s.SeoVVent;
  r.VentLat = sign * (s.SeoQVentTot - s.SeoQVentSens - s.SeoQMixCondensate);
  r.VentSens = sign * (s.SeoQVentSens + s.SeoQMixCondensate);
  r.SupplyCFM = s.SeoVFan1;
  r.SupplyFanSens = sign * BtuPerKW * s.SeoPFan1;
  r.Supply2CFM = s.SeoVFan2;
  r.SupplyFan2Sens = sign * BtuPerKW * s.SeoPFan2;
  r.SpaceFanSens = sign * BtuPerKW * (skinFanKW + s.SeoPSpaceFan + s.SeoPTermFan);
  r.DuctHeatSens = sign * s.SeoQDuctHeat;
  r.CoolCoilLat = sign * (s.SeoQTotCoolCoil - s.SeoQSensCoolCoil);
  r.CoolCoilSens = sign * s.SeoQSensCoolCoil;
  r.HeatCoilSens = -sign * (s.SeoQHeat + s.SeoQReheat);
  r.PrecoolLat = sign * (s.SeoQTotPrecool - s.SeoQSensPrecool);
  r.PrecoolSens = sign * s.SeoQSensPrecool;
  r.PreheatSens = -sign * s.SeoQPreheat;
  r.TermClgLat = sign * z.CoolLat;
  r.TermClgSens = sign * z.CoolSens;
  r.TermHtSens = -sign * s.SeoQTermHeat;
  r.HumidLat = -sign * s.SeoQHumidLat;
  r.SpaceHtSens = -sign * (s.SeoQSpaceHeat + z.SkinHeat);
  r.ReheatSens = 0;
  const SystemLoadTotals totals = TotalsOf(r);
  r.TotSystemSens = totals.TotSystemSens;
  r.TotSystemLat = totals.TotSystemLat;
  r.TotCondSens = totals.TotCondSens;
  r.TotCondLat = totals.TotCondLat;
}

// Zone units and convective units store no state of a return plenum: no
// air of theirs passes one (the loads count its share of the heat in the
// zones). Their reclaim state is left out as every sequence's is where no air
// passes a reclaim step.
void LeaveOutWhatTheUnitsLack(int32_t type, SysPsychroRec& p) {
  if (!HasZoneUnits(type)) return;
  p.Plenum = {};
  p.PlenumSens = 0;
}

// No stored air holds more water than saturation, whether or not air passes
// it. A state no air passes holds the air it would carry, less the water that
// air cannot hold at its dry-bulb (no air, so no heat as it condenses): a
// deck at the temperature its zones were offered, a plenum at the one its
// roof and lights give it. A state nothing would reach, which the simulation
// leaves at 0 °F, holds no water either: not the hour's zone or leak water
// its sequence gave it, up to 22.7 times what air at 0 °F holds. The outdoor
// air is the weather's, whatever the system takes of it.
void HoldNoAirAboveSaturation(SysPsychroRec& p, float pressure) {
  for (PsychroStatePoint* point :
       {&p.VentRec, &p.Precool, &p.Preheat, &p.Mix, &p.CoolCoil, &p.HeatCoil, &p.SupplyFan, &p.SupplyFan2, &p.Humid,
        &p.ColdDuct, &p.HotDuct, &p.Zone, &p.DirectExhaust, &p.Plenum, &p.Bypass, &p.ReturnDuct, &p.ReturnFan}) {
    if (point->CFM > 0) continue;
    const double held = point->DB == 0 ? 0 : SaturatedHumidity(pressure, point->DB);
    point->SH = vb::ToSingle(std::fmin(point->SH, held));
  }
}
}  // namespace

// ---- Loads by system component and hourly coil loads -------------------------

void CSysSimController::AssignSystemClgLoads(Run& r, int16_t nMonth, int16_t nHour) {
  Procedure("AssignSystemClgLoads()", [&] {
    SystemLoadsRec& record = in_->SysLoads.at(nMonth, nHour);
    const ComponentLoadsRec& components = in_->SysCompLoads.at(nMonth, nHour);
    FillSystemLoads(record, r.SeoData, SumZones(m_nNumZones, r.CurrData, r.fSkinHtrLoad), r.fSkinHtrFanKW,
                    components.TotLat, IsZoneUnitSystem(SystemType()), 1);
    Held(in_->DLAir.SystemClgLoads(nMonth, nHour)).SetStruct(record);
    Held(in_->DLAir.CoolingLoads(nMonth, nHour)).SetStruct(components);
  });
}

void CSysSimController::AssignSystemHtgLoads(Run& r) {
  Procedure("AssignSystemHtgLoads()", [&] {
    SystemLoadsRec record;
    FillSystemLoads(record, r.SeoData, SumZones(m_nNumZones, r.CurrData, r.fSkinHtrLoad), r.fSkinHtrFanKW,
                    in_->SysCompLoadsHtg.TotLat, IsZoneUnitSystem(SystemType()), -1);
    in_->DLAir.SystemHtgLoads().SetStruct(record);
  });
}

void CSysSimController::AssignSystemHourlyLoads(Run& r, int16_t nMonth, int16_t nHour) {
  Procedure("AssignSystemHourlyLoads()", [&] {
    float skinHeat = 0;
    for (int16_t z = 1; z <= m_nNumZones; ++z) skinHeat += r.fSkinHtrLoad(z);
    const SeoDataTYPE& s = r.SeoData;
    HourlyAirRec record;
    record.CentCoolTot = Thousand * s.SeoQTotCoolCoil;
    record.CentCoolSens = Thousand * s.SeoQSensCoolCoil;
    record.CentHeat = Thousand * (s.SeoQHeat + s.SeoQReheat);
    record.Precool = Thousand * s.SeoQTotPrecool;
    record.Preheat = Thousand * s.SeoQPreheat;
    record.TermCool = Thousand * s.SeoQZoneCool;
    record.TermHeat = Thousand * s.SeoQTermHeat;
    record.ZoneHeat = Thousand * (skinHeat + s.SeoQSpaceHeat);
    // The air the system supplies: its fans', or that of its zone units,
    // which supply the zones themselves.
    if (IsZoneUnitSystem(SystemType())) {
      float units = 0;
      for (int16_t z = 1; z <= m_nNumZones; ++z) units += r.CurrData(z).VZone;
      record.AirFlow = units;
    } else {
      record.AirFlow = s.SeoVFan2 + s.SeoVFan1;
    }
    Held(in_->HLAir.HourlyAir(nMonth, nHour)).SetStruct(record);
  });
}

// ---- The sizing summary ------------------------------------------------------------

float CSysSimController::WetBulbWithFallback(float dryBulb, float humidityRatio) const {
  int32_t errors = 0;
  bool ok = false;
  float wetBulb = 0;
  m_objPsychro.WetBulb(m_fBaromPress, dryBulb, humidityRatio, wetBulb, errors, ok);
  if (ok) return wetBulb;
  // Air beyond saturation: the wet-bulb of saturated air at the same dry-bulb.
  m_objPsychro.WetBulb(m_fBaromPress, dryBulb, fnHumidityRatio(m_fBaromPress, dryBulb, 100), wetBulb, errors, ok);
  return ok ? wetBulb : 0;
}

void CSysSimController::AssignSystemSizing(int32_t nDayType, int16_t nMonth, int16_t nHour, const SeoDataTYPE& s,
                                           SSAirRec& ss, const OneBasedArray<CurrDataTYPE>& CurrData) {
  Procedure("AssignSystemSizing()", [&] {
    const bool cooling = nDayType == DesignCooling;
    const auto [month, hour] = PeakTimeOf(nDayType, nMonth, nHour);
    VTMSystemObj10::CAirSystem& a = *m_AirSys;
    const int32_t type = SystemType();

    if (Thousand * s.SeoQTotCoolCoil > ss.CoolCoilTot) {
      ss.CoolCoilMonth = month;
      ss.CoolCoilHour = hour;
      ss.CoolCoilSens = Thousand * s.SeoQSensCoolCoil;
      ss.CoolCoilTot = Thousand * s.SeoQTotCoolCoil;
      ss.CoolCoilCFM = s.SeoVCool;
      ss.CoolCoilDBIn = s.SeoTCoolIn;
      ss.CoolCoilDBOut = s.SeoTCoolOut;
      ss.CoolCoilADP = s.SeoTadp;
      ss.ResultingRH = vb::CInt(s.SeoZoneRH);
      ss.CoolCoilWBIn = WetBulbWithFallback(s.SeoTCoolIn, s.SeoWCoolIn);
      ss.CoolCoilWBOut = WetBulbWithFallback(s.SeoTCoolOut, s.SeoWCoolOut);
    }
    if (Thousand * s.SeoQTotPrecool > ss.PrecoolTot) {
      ss.PrecoolMonth = month;
      ss.PrecoolHour = hour;
      ss.PrecoolSens = Thousand * s.SeoQSensPrecool;
      ss.PrecoolTot = Thousand * s.SeoQTotPrecool;
      ss.PrecoolDBIn = s.SeoTPrecoolIn;
      ss.PrecoolDBOut = s.SeoTPrecoolOut;
      ss.PrecoolCFM = s.SeoVPrecool;
      ss.PrecoolWBIn = WetBulbWithFallback(s.SeoTPrecoolIn, s.SeoWPrecoolIn);
      ss.PrecoolWBOut = WetBulbWithFallback(s.SeoTPrecoolOut, s.SeoWPrecoolOut);
      // A tempering ventilation system's cooling is its precool coil.
      if (type == static_cast<int32_t>(VTMSystemObj10::System_Types::TemperingVentilation)) {
        ss.CoolCoilMonth = month;
        ss.CoolCoilHour = hour;
      }
    }

    // A single-zone system without cooling or precool has no heating peak on a cooling day.
    const bool skip = cooling && type == static_cast<int32_t>(VTMSystemObj10::System_Types::SingleZoneCAV) &&
                      !a.GetCoolSys().Used() && !a.GetPrecoolCoil().Used();
    if (!skip) {
      const float q = s.SeoQReheat + s.SeoQHeat;
      if (Thousand * q > ss.HeatCoilTot) {
        ss.HeatCoilTot = Thousand * q;
        ss.HeatCoilCFM = s.SeoVHeat;
        ss.HeatCoilDBOut = s.SeoTHeat;
        const float warmed = ReheatsTheColdDeck(type) ? s.SeoQHeat : q;  // what the heating coil's air took up
        ss.HeatCoilDBIn = EnteringTemperature(s.SeoTHeat, warmed, double{RhoCpK} * ss.HeatCoilCFM);
        ss.HeatCoilGPM = IsWater(a.GetHeatSys().Source(), HeatCoolSource_Types::ST_HOT_WATER)
                             ? fnWaterGPM(q, a.GetAirSizing().HWDeltaT())
                             : -1;
        const float area = a.GetAirSizing().FloorArea();
        ss.HeatCoilLoadPerArea = area > 0 ? q / area : 0;
        ss.HeatCoilMonth = month;
        ss.HeatCoilHour = hour;
      }
      if (Thousand * s.SeoQPreheat > ss.PreheatTot) {
        ss.PreheatTot = Thousand * s.SeoQPreheat;
        ss.PreheatCFM = s.SeoVPreheat;
        ss.PreheatDBOut = s.SeoTPreheat;
        ss.PreheatDBIn = EnteringTemperature(s.SeoTPreheat, s.SeoQPreheat, double{RhoCpK} * ss.PreheatCFM);
        ss.PreheatMonth = month;
        ss.PreheatHour = hour;
      }
      const float steam = vb::ToSingle(double{s.SeoVolWater} * 62.3 * 60 / 7.48);  // lb/h
      if (a.GetHumidity().Used() && ss.HumidStmFlow < steam) {
        ss.HumidStmFlow = steam;
        ss.HumidMonth = month;
        ss.HumidHour = hour;
        ss.HumidAirMassFlow = vb::ToSingle(double{s.SeoVHumid} * 0.075 * m_fBaromPress * 60 / 14.696);
        ss.HumidCFM = s.SeoVHumid;
        // A humidifier that reports no airflow has no gain per pound of air to give.
        ss.HumidGain = s.SeoVHumid > 0 ? vb::ToSingle(s.SeoQHumidLat / (double{RhoHfgK} * s.SeoVHumid)) : 0.0f;
      }
    }

    // Zone units and convective units cool with coils of their own, sized
    // with their zones: the system has no central coil to size. Its cooling
    // peak, which the load summaries and psychrometric reports show, is the
    // hour its units' coils together take the most.
    if (HasZoneUnits(type)) {
      float units = 0;
      for (int16_t z = 1; z <= m_nNumZones; ++z) units += CurrData(z).CoolCoilTot;
      if (units > unitCoilsPeak_) {
        unitCoilsPeak_ = units;
        ss.CoolCoilMonth = month;
        ss.CoolCoilHour = hour;
      }
    }
  });
}

void CSysSimController::AssignSystemSizing2(SSAirRec& ss) {
  Procedure("AssignSystemSizing2()", [&] {
    VTMSystemObj10::CAirSystem& a = *m_AirSys;
    const int32_t type = SystemType();
    const VTMSystemObj10::CCAirSizing& sizing = a.GetAirSizing();

    if (!a.GetCoolSys().Used()) {
      ss.CoolCoilUsed = false;
      ss.CoolCoilMonth = -1;
      ss.CoolCoilHour = -1;
    } else if (type >= 12 && type <= 17) {
      ss.CoolCoilUsed = false;
    } else {
      ss.CoolCoilUsed = true;
      if (ss.CoolCoilTot <= 0) {
        ss.CoolCoilAreaPerLoad = 0;
      } else {
        const float area = sizing.FloorArea();
        ss.CoolCoilAreaPerLoad = area / ss.CoolCoilTot * Thousand * 12000;  // ft² per ton
        ss.CoolCoilBypass = a.GetCoolSys().CoilBypass();
        ss.CoolCoilGPM = IsWater(a.GetCoolSys().Source(), HeatCoolSource_Types::ST_CHILLED_WATER)
                             ? fnWaterGPM(ss.CoolCoilTot / Thousand, sizing.CWDeltaT())
                             : -1;
        ss.CoolCoilLoadPerArea = area > 0 ? ss.CoolCoilTot / area / Thousand : 0;
        // Zones that hold their cooling setpoint plus throttling range at the coil's peak.
        int16_t zonesOK = 0;
        double deviation = 0;
        for (int16_t z = 1; z <= m_nNumZones; ++z) {
          CCHLZone& zone = in_->HourlyZones.Item(z);
          const float db = ss.CoolCoilMonth >= 1 ? Held(zone.HLZoneClg(ss.CoolCoilMonth, ss.CoolCoilHour)).DB()
                                                 : zone.HLZoneHtg().DB();
          const VTMSystemObj10::CCZoneData& data = ZoneOf(a, z);
          const float limit = data.TstatRange() + data.OccCoolSetpt();
          if (db <= limit) ++zonesOK;
          else deviation = m_objMinMax.MaxOf(deviation, double{db} - limit);
        }
        ss.NumZonesOK = zonesOK;
        ss.CoolCoilBlkCFM = sizing.SupplyFan1CFM();
        double maxCFM = 0;
        for (int16_t z = 1; z <= m_nNumZones; ++z) maxCFM += ZoneSizingOf(a, z).MaxCFM();
        ss.CoolCoilMaxCFM = vb::ToSingle(vb::Divide(maxCFM, 1 - 0.01 * a.GetSupplyDuct().LeakRate()));
        ss.MaxZoneTempDev = vb::ToSingle(deviation);
      }
    }

    if (a.GetPrecoolCoil().Used()) {
      ss.PrecoolUsed = true;
      ss.PrecoolBypass = a.GetPrecoolCoil().CoilBypass();
      ss.PrecoolGPM = IsWater(a.GetPrecoolCoil().Source(), HeatCoolSource_Types::ST_CHILLED_WATER)
                          ? fnWaterGPM(ss.PrecoolTot / Thousand, sizing.CWDeltaT())
                          : -1;
      ss.PrecoolMaxCFM = a.GetPrecoolCoil().DownStream() ? sizing.SupplyFan1CFM() : sizing.VentCFM();
    } else {
      ss.PrecoolUsed = false;
    }

    if (a.GetHeatSys().Used() || a.GetDehumid().Used()) {
      if (type == 6 || (type >= 12 && type <= 17)) {
        ss.HeatCoilUsed = false;
      } else {
        ss.HeatCoilUsed = true;
        if (ss.HeatCoilTot > 0) {
          if (type == 3 || type == 4 || type == 5 || type == 9) ss.HeatCoilMaxCFM = ss.HeatCoilCFM;
          else if (type == 10) ss.HeatCoilMaxCFM = sizing.SupplyFan2CFM();
          else ss.HeatCoilMaxCFM = sizing.SupplyFan1CFM();
        }
      }
    } else {
      ss.HeatCoilUsed = false;
    }

    const bool preheatUsed = a.GetPreheatCoil().Used() || (a.GetDehumid().Used() && (type == 6 || IsZoneUnitSystem(type)));
    ss.PreheatUsed = preheatUsed;
    if (preheatUsed && ss.PreheatTot > 0 && ss.PreheatCFM > 0) {
      ss.PreheatGPM = IsWater(a.GetPreheatCoil().Source(), HeatCoolSource_Types::ST_HOT_WATER)
                          ? fnWaterGPM(ss.PreheatTot / Thousand, sizing.HWDeltaT())
                          : -1;
      ss.PreheatMaxCFM = a.GetPreheatCoil().DownStream() ? sizing.SupplyFan1CFM() : sizing.VentCFM();
    }
    ss.HumidUsed = a.GetHumidity().Used();
  });
}

// ---- The air system's coil load table ---------------------------------------------------

void CSysSimController::AssignCoilSize(const SystemLoadsArray& SysLoads, const SSAirRec& ss) {
  Procedure("AssignCoilSize()", [&] {
    const SystemLoadsOfHour cooling = [&](int16_t m, int16_t h) -> const SystemLoadsRec& { return SysLoads(m, h); };
    m_AirSys->GetCoilSize().SetStruct(
        CoilTableOf(*m_AirSys, cooling, in_->DLAir.SystemHtgLoads().GetStruct(), ss, RhoHfgK));
  });
}

// ---- Psychrometric state points -----------------------------------------------------------

void CSysSimController::AssignSystemPsychPts(int32_t nDayType, int16_t nMonth, int16_t nHour, const SeoDataTYPE& s,
                                             float fTamb, float fWamb, float fSysZoneLat, float fSysZoneSens,
                                             float fQPlenum) {
  Procedure("AssignSystemPsychPts()", [&] {
    SysPsychroRec p;
    p.Vent = {fTamb, fWamb, s.SeoVVent, s.SeoVentCO2};
    p.VentSens = s.SeoQVentSens;
    p.VentLat = s.SeoQVentTot - s.SeoQVentSens;
    // A sequence without a reclaim step passes no air through it: no state,
    // nothing recovered (the CO2 level is the outdoor air's, as ever).
    p.VentRec.CO2 = s.SeoVentReclCO2;
    if (s.SeoVHrv > 0) {
      p.VentRec = {s.SeoTHrv, s.SeoWHrv, s.SeoVHrv, s.SeoVentReclCO2};
      p.VentRecSens = RhoCpK * s.SeoVHrv * (fTamb - s.SeoTHrv);
      p.VentRecLat = RhoHfgK * s.SeoVHrv * (fWamb - s.SeoWHrv);
    }
    p.Precool = {s.SeoTPrecoolOut, s.SeoWPrecoolOut, s.SeoVPrecool, s.SeoPrecoolCO2};
    p.PrecoolSens = s.SeoQSensPrecool;
    p.PrecoolLat = s.SeoQTotPrecool - s.SeoQSensPrecool;
    p.Preheat = {s.SeoTPreheat, s.SeoWPreheat, s.SeoVPreheat, s.SeoPreheatCO2};
    p.PreheatSens = s.SeoQPreheat;
    p.Mix = {s.SeoTMix, s.SeoWMix, s.SeoVMix, s.SeoMixCO2};
    p.CoolCoil = {s.SeoTCoolOut, s.SeoWCoolOut, s.SeoVCool, s.SeoCoolCoilCO2};
    p.CoolCoilSens = s.SeoQSensCoolCoil;
    p.CoolCoilLat = s.SeoQTotCoolCoil - s.SeoQSensCoolCoil;
    p.HeatCoil = {s.SeoTHeat, s.SeoWHeat, s.SeoVHeat, s.SeoHeatCoilCO2};
    p.HeatCoilSens = s.SeoQHeat;
    p.ReheatCoilSens = s.SeoQReheat;
    p.SupplyFan = {s.SeoTFan1, s.SeoWFan1, s.SeoVFan1, s.SeoSupplyFanCO2};
    p.SupplyFanSens = BtuPerKW * s.SeoPFan1;
    p.SupplyFan2 = {s.SeoTFan2, s.SeoWFan2, s.SeoVFan2, s.SeoSupplyFan2CO2};
    p.SupplyFan2Sens = BtuPerKW * s.SeoPFan2;
    p.Humid = {s.SeoTHumid, s.SeoWHumid, s.SeoVHumid, s.SeoHumidCO2};
    p.HumidLat = s.SeoQHumidLat;
    p.ColdDuct = {s.SeoTColdDeck, s.SeoWColdDeck, s.SeoVColdDeck, s.SeoColdDuctCO2};
    p.ColdDuctSens = s.SeoQDuctHeat;
    p.HotDuct = {s.SeoTHotDeck, s.SeoWHotDeck, s.SeoVHotDeck, s.SeoHotDuctCO2};
    p.HotDuctSens = s.SeoQDuctHeat;
    // A VVT system's bypass air returns with the zone air.
    const bool vvt = SystemType() == static_cast<int32_t>(VTMSystemObj10::System_Types::VVT);
    p.Zone = {s.SeoTReturn, s.SeoWReturn, vvt ? s.SeoVReturn - s.SeoVHumid : s.SeoVReturn + s.SeoVExhaust,
              s.SeoZoneCO2};
    p.ZoneSens = fSysZoneSens;
    p.ZoneLat = fSysZoneLat;
    p.DirectExhaust = {s.SeoTExhaust, s.SeoWExhaust, s.SeoVExhaust, s.SeoDirectExhaustCO2};
    p.Plenum = {s.SeoTPlen, s.SeoWPlen, vvt ? s.SeoVReturn - s.SeoVHumid : s.SeoVReturn, s.SeoPlenumCO2};
    p.PlenumSens = fQPlenum;
    LeaveOutWhatTheUnitsLack(SystemType(), p);
    p.Bypass = {s.SeoTLeakage, s.SeoWLeakage, s.SeoVLeakage, s.SeoBypassCO2};
    p.ReturnDuct = {s.SeoTReturnDuct, s.SeoWReturnDuct, s.SeoVReturnDuct, s.SeoReturnDuctCO2};
    p.ReturnFan = {s.SeoTRetFan, s.SeoWReturnDuct, s.SeoVReturnDuct, s.SeoReturnFanCO2};
    p.ReturnFanSens = BtuPerKW * s.SeoPReturnFan;
    HoldNoAirAboveSaturation(p, m_fBaromPress);
    if (nDayType == DesignCooling) Held(in_->SPAir.SPAirClg(nMonth, nHour)).SetStruct(p);
    else in_->SPAir.SPAirHtg().SetStruct(p);
  });
}

}  // namespace VTMDesignLoadObj11

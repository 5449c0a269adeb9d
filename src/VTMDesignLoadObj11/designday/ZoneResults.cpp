// The zone results of the design days: each zone's hourly state and loads of
// the storing days and of the heating design, and the peaks of its terminal
// coils.

#include <algorithm>

#include "VTMDesignLoadObj11/designday/ControllerRun.h"
#include "VTMDesignLoadObj11/designday/RepeatingDay.h"
#include "VTMDesignLoadObj11/designday/SystemRecords.h"
#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "psychro/MoistAir.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

using namespace DLCommonMethods;

using VTMSystemObj10::HeatCoolSource_Types;

namespace {

constexpr int32_t FourPipeInduction = 7, Convective = 17;

// A stored load in thousands of Btu/h back in Btu/h, as the comparison sees it.
float Back(float mbh) { return mbh / Thousand; }

// Whether a zone's own coil cools in the hour. A unit that takes no outdoor
// air draws the zone's own air: a coil that leaves it no cooler than the
// zone only takes back the heat of the unit's fan, and cools nothing (the
// unit of a room without loads, whose fan heat its coil removes at every
// hour). One that takes outdoor air may cool that air alone.
bool CoilCools(const CurrDataTYPE& c) {
  return c.VOutdoor > 0 || c.CoolCoilDBOut < c.TZone - RepeatingDay::TemperatureTolerance;
}
}  // namespace

float CSysSimController::HumidityRatioFromWetBulb(float t, float b) const {
  int32_t errors = 0;
  bool ok = false;
  float w = 0;
  m_objPsychro.HumRatioFromWetBulb(m_fBaromPress, t, b, w, errors, ok);
  return ok ? w : fnHumidityRatio(m_fBaromPress, t, 100);
}

// Air past saturation holds fog: 100 %.
float CSysSimController::RelativeHumidityOf(float t, float w) const {
  const double pws = psychro::SaturationPressure(t);
  return vb::ToSingle(std::min(psychro::RelativeHumidity(psychro::VaporPressureFromW(m_fBaromPress, w), pws), 100.0));
}

// Each zone's humidity as the engine's moisture balance of that zone left it
// (past saturation where the zone holds fog, its relative humidity then
// 100 %): a zone or convective unit's zone reports its relative humidity
// itself, a central system's only its humidity ratio; a zone unit's also
// carries its coil's air.
void CSysSimController::ZoneMoistures(StoredHour& hour) const {
  const int32_t type = SystemType();
  const bool units = IsZoneUnitSystem(type);
  for (int16_t z = 1; z <= m_nNumZones; ++z) {
    const CurrDataTYPE& c = hour.CurrData(z);
    ZoneMoisture& w = hour.moisture(z);
    w.zone = w.balanced = c.WZone;
    w.rh = type >= 12 ? c.ZoneRH : RelativeHumidityOf(c.TZone, c.WZone);
    if (units) {
      w.coilIn = HumidityRatioFromWetBulb(c.CoolCoilDBIn, c.CoolCoilWBIn);
      w.coilOut = HumidityRatioFromWetBulb(c.CoolCoilDBOut, c.CoolCoilWBOut);
    }
  }
}

void CSysSimController::AssignZoneHour(CCHourlyZone& record, const CurrDataTYPE& c, const ZoneMoisture& w,
                                       float skinHtrLoad, int32_t type) {
  const bool units = IsZoneUnitSystem(type);
  const bool terminalCoils = units || type == FourPipeInduction || type == Convective;
  record.SetTermHeat(terminalCoils ? c.HeatCoilTot : c.QReheat);
  if (units) {
    record.SetHeatCoilDBIn(c.HeatCoilDBIn);
    record.SetHeatCoilDBOut(c.HeatCoilDBOut);
  }
  if (terminalCoils) {
    record.SetTermCoolSens(c.CoolCoilSens);
    record.SetTermCoolTot(c.CoolCoilTot);
  }
  if (units) {
    record.SetCoolCoilDBIn(c.CoolCoilDBIn);
    record.SetCoolCoilDBOut(c.CoolCoilDBOut);
    record.SetCoolCoilSHIn(w.coilIn);
    record.SetCoolCoilSHOut(w.coilOut);
  }
  record.SetSupplyCFM(c.VZone);
  record.SetOpMode(static_cast<ZoneOpMode>(c.OpMode));
  record.SetSensLoad(c.Qz);
  record.SetDB(c.TZone);
  record.SetRH(vb::CInt(w.rh));
  record.SetSH(w.zone);
  if (units || type == Convective) record.SetVentCFM(c.VOutdoor);
  if (units) {
    record.SetZoneCond(c.ER);
  } else {
    record.SetZoneHeat(vb::ToSingle(double{skinHtrLoad} + c.QSpace));
    record.SetZoneCond(vb::ToSingle(double{c.ER} - skinHtrLoad));
  }
  if (type != Convective) {
    record.SetCO2Level(c.CO2Level);
    record.SetCoolCoilCO2Level(c.CoolCoilCO2Level);
    record.SetHeatCoilCO2Level(c.HeatCoilCO2Level);
  }
}

void CSysSimController::AssignZoneTerminalHour(CCZoneTerminalHour& record, const Simrel::TerminalUse& u) {
  ZoneTerminalHourRec t;
  t.ColdDeckCFM = u.VCold;
  t.ColdDeckDB = u.TCold;
  t.HotDeckCFM = u.VHot;
  t.HotDeckDB = u.THot;
  t.NeutralCFM = u.VNeutral;
  t.NeutralDB = u.TNeutral;
  t.PlenumCFM = u.VPlenum;
  t.PlenumDB = u.TPlenum;
  t.BoxFanCFM = u.VBoxFan;
  t.BoxFanRun = u.BoxFanRun;
  t.BoxFanKW = u.PBoxFan;
  t.HeaterFanKW = u.PHeaterFan;
  t.CoolShare = u.CoolShare;
  t.HeatShare = u.HeatShare;
  t.VentShare = u.VentShare;
  record.SetStruct(t);
}

void CSysSimController::AssignZnHourlyLoads(int16_t nMonth, int16_t nHour, const Run& r) {
  Procedure("AssignZnHourlyLoads()", [&] {
    const int32_t type = SystemType();
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      CCHLZone& zone = in_->HourlyZones.Item(z);
      AssignZoneHour(Held(zone.HLZoneClg(nMonth, nHour)), r.CurrData(z), r.moisture(z), r.fSkinHtrLoad(z), type);
      AssignZoneTerminalHour(Held(zone.TerminalClg(nMonth, nHour)), r.CurrData(z).Terminal);
      Held(zone.WaterClg(nMonth, nHour)).SetCondensate(r.CurrData(z).Condensate);
    }
  });
}

void CSysSimController::AssignZnHourlyHtgLoad(const Run& r) {
  Procedure("AssignZnHourlyHtgLoad()", [&] {
    const int32_t type = SystemType();
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      CCHLZone& zone = in_->HourlyZones.Item(z);
      AssignZoneHour(zone.HLZoneHtg(), r.CurrData(z), r.moisture(z), r.fSkinHtrLoad(z), type);
      AssignZoneTerminalHour(zone.TerminalHtg(), r.CurrData(z).Terminal);
      zone.WaterHtg().SetCondensate(r.CurrData(z).Condensate);
    }
  });
}

void CSysSimController::AssignZnTerm(int32_t nDayType, int16_t nMonth, int16_t nHour,
                                     const OneBasedArray<CurrDataTYPE>& CurrData,
                                     const OneBasedArray<ZoneMoisture>& moisture,
                                     OneBasedArray<ZoneSummaryRec>& TermSizing) {
  Procedure("AssignZnTerm()", [&] {
    const PeakTime peak = PeakTimeOf(nDayType, nMonth, nHour);
    const int32_t type = SystemType();
    const bool terminalCoils = type == FourPipeInduction || (type >= 12 && type <= 17);
    if (type >= 1 && type <= 17 && !terminalCoils) return;
    if (!terminalCoils) {
      for (int16_t z = 1; z <= m_nNumZones; ++z) {
        TermSizing(z).CoolingCoilTot = 0;
        TermSizing(z).HeatingCoilTot = ZoneSizingOf(*m_AirSys, z).ReheatCapacity();
      }
      return;
    }
    const bool chilledWater = IsWater(m_AirSys->GetCoolSys().Source(), HeatCoolSource_Types::ST_CHILLED_WATER);
    const bool hotWater = IsWater(m_AirSys->GetHeatSys().Source(), HeatCoolSource_Types::ST_HOT_WATER);
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      const CurrDataTYPE& c = CurrData(z);
      VTMSystemObj10::CCZoneSizingData& sizing = ZoneSizingOf(*m_AirSys, z);
      const bool cools = CoilCools(c);
      if (cools && Back(sizing.CoolingCoilTot()) < c.CoolCoilTot) sizing.SetCoolingCoilTot(c.CoolCoilTot * Thousand);
      if (Back(sizing.HeatingCoilTot()) < c.HeatCoilTot) sizing.SetHeatingCoilTot(c.HeatCoilTot * Thousand);
      ZoneSummaryRec& t = TermSizing(z);
      if (cools && Back(t.CoolingCoilTot) < c.CoolCoilTot) {
        t.CoolingCoilSens = c.CoolCoilSens * Thousand;
        t.CoolingCoilTot = c.CoolCoilTot * Thousand;
        t.CoolingCoilEntDB = c.CoolCoilDBIn;
        t.CoolingCoilEntWB = c.CoolCoilWBIn;
        t.CoolingCoilLvgDB = c.CoolCoilDBOut;
        t.CoolingCoilLvgWB = c.CoolCoilWBOut;
        t.ResultingRoomRH = moisture(z).rh;  // the room's own, as its hour reports it
        t.CoolingCoilMonth = peak.month;
        t.CoolingCoilHour = peak.hour;
        t.CoolingCoilGPM = chilledWater ? fnWaterGPM(c.CoolCoilTot, m_AirSys->GetAirSizing().CWDeltaT()) : -1;
      }
      if (Back(t.HeatingCoilTot) < c.HeatCoilTot) {
        t.HeatingCoilTot = c.HeatCoilTot * Thousand;
        t.HeatingCoilEntDB = c.HeatCoilDBIn;
        t.HeatingCoilLvgDB = c.HeatCoilDBOut;
        t.HeatingGPM = hotWater ? fnWaterGPM(c.HeatCoilTot, m_AirSys->GetAirSizing().HWDeltaT()) : -1;
      }
    }
  });
}

}  // namespace VTMDesignLoadObj11

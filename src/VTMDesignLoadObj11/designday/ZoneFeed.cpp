// The hourly zone load feed: each zone's net sensible load with the output
// and fan heat of its outdoor-air-controlled heating unit, the plenum load,
// and, once the engine has the zone humidity, the latent infiltration loads
// corrected to it.

#include "QMV42WOL/CWeather.h"
#include "VTMDesignLoadObj11/designday/ControllerRun.h"
#include "VTMDesignLoadObj11/designday/SystemRecords.h"
#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

using namespace DLCommonMethods;

using VTMSystemObj10::Months;

namespace {
// Heating units by how they are controlled.
constexpr int16_t BaseboardOAT = 1, FanCoilOAT = 2;
}  // namespace

// Chains three psychrometric steps: saturation pressure at the dry bulb, vapour pressure at the
// relative humidity, then the ratio at pressure fP. The first step that fails ends the chain with
// 0, so a caller cannot tell a failure from perfectly dry air.
float CSysSimController::fnHumidityRatio(float fP, float fDB, float fRH) const {
  int32_t errors = 0;
  bool ok = false;
  float pws = 0, pw = 0, w = 0;
  m_objPsychro.SaturationPressure(fDB, pws, errors, ok);
  if (!ok) return 0;
  m_objPsychro.VapourPressure(fRH, pws, pw, errors, ok);
  if (!ok) return 0;
  m_objPsychro.HumidityRatio(fP, pw, w, errors, ok);
  return ok ? w : 0;
}

// Works out one unit's output at the outdoor temperature and splits it in two: fLoad is the heat
// without the fan's share, fFanKW the fan's power. SetupZoneData adds the fan's heat back, so
// fLoad must stay net of it or the zone would count it twice.
void CSysSimController::CalcSkinHtr(const SeiDataTYPE& Sei, float fTamb, float fTWinter, float& fLoad,
                                    float& fFanKW) {
  Procedure("CalcSkinHtr()", [&] {
    // Room-thermostat units are the engine's; only a unit on outdoor control
    // has a trip temperature (the store holds no other unit's to its limits).
    if (Sei.HeatUnitType != BaseboardOAT && Sei.HeatUnitType != FanCoilOAT) {
      fLoad = 0;
      fFanKW = 0;
      return;
    }
    const float capacity = Sei.SpaceHtCapy;
    const float trip = Sei.HeatUnitTripTemp;
    // Full capacity at the winter design temperature, none at the trip temperature.
    float output;
    // The order of the tests keeps the division sound: the last branch is reached only with
    // fTWinter < fTamb <= trip, so the divisor is above zero. With capacity 10000, trip 40 and
    // winter 0, an outdoor 10 gives 30 * 10000 / 40 = 7500.
    if (fTamb > trip) output = 0;
    else if (fTamb <= fTWinter) output = capacity;
    else output = vb::ToSingle((double{trip} - fTamb) * capacity / (double{trip} - fTWinter));
    output = vb::ToSingle(m_objMinMax.MaxOf(m_objMinMax.MinOf(output, capacity), 0));

    float fanHeat = 0;
    if (Sei.HeatUnitType == BaseboardOAT) {
      fLoad = output;
      fFanKW = 0;
    } else if (Sei.HeatUnitType == FanCoilOAT) {
      // The fan runs only from one percent of capacity upwards: with capacity 10000, an output of
      // 100 starts it, while 99 goes to the zone as plain heat without fan power.
      if (double{capacity} * 0.01 <= output) {
        // Sized on the occupied cooling setpoint, as the unit's design airflow is.
        const double deltaT = double{Sei.HeatUnitSupTemp} - Sei.TOccCool;
        // The airflow follows from the full capacity, not the hour's output, so the fan draws the
        // same power in every hour it runs.
        const float airflow = vb::ToSingle(vb::Divide(capacity, deltaT * RhoCpK));
        fFanKW = fnFanMotorKW(Sei.HeatUnitFanSpec, Sei.HeatUnitFanVal, Sei.HeatUnitFanEff, airflow);
        fanHeat = fFanKW * BtuPerKW;
        // A running fan gives off its heat whatever the weather asks, so the output is never less
        // than that heat. With fan heat 500, an output of 7500 leaves a load of 7000; an output of
        // 300 is raised to 500 and leaves 0.
        output = vb::ToSingle(m_objMinMax.MaxOf(output, fanHeat));
        fLoad = vb::ToSingle(m_objMinMax.MaxOf(double{output} - fanHeat, 0));
      } else {
        fLoad = output;
        fFanKW = 0;
      }
    }
    if (fLoad < 1.0f) fLoad = 0;
    if (fanHeat < 1.0f) fFanKW = 0;
  });
}

// Fills the run's zone loads, heater loads, fan power total and plenum load. It has to come before
// SetZoneSensLoad, which copies fZoneSensLoad into each zone's Qz.
bool CSysSimController::SetupZoneData(Run& r, int16_t nMonth, int16_t nHour, int32_t nDayType, float fTamb,
                                      float fTWinter) {
  return Procedure("SetupZoneData()", [&] {
    // The zones add to this total below, so it must start from zero at each call.
    r.fSkinHtrFanKW = 0;
    const bool unitsAvailable = m_AirSys->GetZoneSchedule().HeatingUnit(static_cast<Months>(nMonth));
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      float fanKW = 0;
      if (unitsAvailable) {
        CalcSkinHtr(r.SeiData(z), fTamb, fTWinter, r.fSkinHtrLoad(z), fanKW);
      } else {
        r.fSkinHtrLoad(z) = 0;
      }
      // Cooling loads are positive and heating loads negative. Any day other than the cooling
      // design takes the zone's peak heating, whatever the hour. A peak of 12000 with 7000 from
      // the heater and 500 of fan heat leaves -12000 + 7000 + 500 = -4500 for the system.
      const float load = nDayType != DesignCooling
                             ? -r.SeiData(z).MaxHeating
                             : Held(in_->HourlyZones.Item(z).HLZoneClg(nMonth, nHour)).SensLoad();
      r.fZoneSensLoad(z) = load + r.fSkinHtrLoad(z) + fanKW * BtuPerKW;
      r.fSkinHtrFanKW += fanKW;
    }
    if (nDayType != DesignCooling) {
      r.fQPlenum = 0;
    } else {
      const SystemLoadsRec& hour = in_->SysLoads.at(nMonth, nHour);
      r.fQPlenum = hour.PlenumRoofSens + hour.PlenumLiteSens + hour.PlenumWallSens;
    }
  });
}

// Here the month selects the heating design, not the day type as in SetupZoneData, so a caller
// must pass a month of zero or less for it.
bool CSysSimController::SetZoneSensLoad(Run& r, int16_t nMonth, int16_t nHour) {
  return Procedure("SetZoneSensLoad()", [&] {
    const auto& safety = m_AirSys->GetSafetyFactor();
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      CurrDataTYPE& zone = r.CurrData(z);
      zone.Qz = r.fZoneSensLoad(z);
      // The zone's own latent terms, as the system's are handed over: the
      // heating design's with their signs reversed.
      if (nMonth <= 0) {  // the heating design
        const CCComponentLoads& loads = in_->DesignZones.Item(z).HeatingLoads();
        zone.CO2Generation = 0;
        zone.InfilCFM = 0;
        zone.QPlenum = 0;
        zone.QLatent = -loads.TotLat();
        // The safety factor is a fraction added to one: 0.1 turns a UA of 200 into 220. Unlike
        // QLatent, the UA keeps its sign in the heating design.
        zone.LatUA = vb::ToSingle((1.0 + safety.Heating()) * loads.LatUA());
      } else {
        const CCComponentLoads& loads = in_->DesignZones.Item(z).CoolingLoads(nMonth, nHour);
        zone.CO2Generation = loads.CO2Generation();
        zone.InfilCFM = loads.InfilCFM();
        zone.QPlenum = in_->ZonePlenumLoads(z)(nMonth, nHour);
        zone.QLatent = loads.TotLat();
        zone.LatUA = vb::ToSingle((1.0 + safety.Latent()) * loads.LatUA());
      }
    }
  });
}

// Copies what SetupZoneData and SetZoneSensLoad left in the run, so both must have run for the
// hour. The run counts zones from 1, the vectors from 0.
void CSysSimController::KeepZoneFeed(const Run& r, HourFeed& feed) const {
  const auto zones = static_cast<std::size_t>(m_nNumZones);
  feed.zoneSensLoad.resize(zones);
  feed.skinHtrLoad.resize(zones);
  feed.co2Generation.resize(zones);
  feed.infilCFM.resize(zones);
  feed.latent.resize(zones);
  feed.latentUA.resize(zones);
  feed.plenum.resize(zones);
  for (int16_t z = 1; z <= m_nNumZones; ++z) {
    const auto k = static_cast<std::size_t>(z - 1);
    feed.zoneSensLoad[k] = r.fZoneSensLoad(z);
    feed.skinHtrLoad[k] = r.fSkinHtrLoad(z);
    feed.co2Generation[k] = r.CurrData(z).CO2Generation;
    feed.infilCFM[k] = r.CurrData(z).InfilCFM;
    feed.latent[k] = r.CurrData(z).QLatent;
    feed.latentUA[k] = r.CurrData(z).LatUA;
    feed.plenum[k] = r.CurrData(z).QPlenum;
  }
  feed.skinHtrFanKW = r.fSkinHtrFanKW;
  feed.qPlenum = r.fQPlenum;
  // Set last, so the feed is not marked as kept before every value is in it.
  feed.kept = true;
}

// Puts a kept hour back in place of the two set-up calls. It checks neither the kept flag nor the
// vector sizes: the feed must have been filled by KeepZoneFeed for the same number of zones.
void CSysSimController::ReplayZoneFeed(Run& r, const HourFeed& feed) const {
  for (int16_t z = 1; z <= m_nNumZones; ++z) {
    const auto k = static_cast<std::size_t>(z - 1);
    r.fZoneSensLoad(z) = feed.zoneSensLoad[k];
    r.fSkinHtrLoad(z) = feed.skinHtrLoad[k];
    CurrDataTYPE& zone = r.CurrData(z);
    // Qz has no vector of its own, since SetZoneSensLoad sets it equal to the zone's sensible
    // load.
    zone.Qz = feed.zoneSensLoad[k];
    zone.CO2Generation = feed.co2Generation[k];
    zone.InfilCFM = feed.infilCFM[k];
    zone.QLatent = feed.latent[k];
    zone.LatUA = feed.latentUA[k];
    zone.QPlenum = feed.plenum[k];
  }
  r.fSkinHtrFanKW = feed.skinHtrFanKW;
  r.fQPlenum = feed.qPlenum;
}

// ---- The latent infiltration loads at the simulated zone humidity --------------

void CSysSimController::CalcInfilCorrection(float& fInfilLat, float fCorrection, float fPeopleLat, float fMiscLat,
                                            float& fSafeLat, float& fTotLat, float fSafetyFactor) {
  // Infiltration changes first because both later lines use the new value. With infiltration 500,
  // correction 120, people 300, miscellaneous 20 and factor 0.1, it becomes 380, the safety load
  // 70 and the total 770.
  fInfilLat = fInfilLat - fCorrection;
  fSafeLat = (fInfilLat + fPeopleLat + fMiscLat) * fSafetyFactor;
  fTotLat = fPeopleLat + fInfilLat + fMiscLat + fSafeLat;
}

namespace {
// Applies the correction to one record's latent fields; heating records take
// no people or miscellaneous latent load.
void CorrectRecord(CCComponentLoads& record, float correction, float sf, bool heating) {
  // The old safety and total loads are only placeholders here: the calculation overwrites both
  // without reading them.
  float infil = record.InfilLat(), safe = record.SafeLat(), total = record.TotLat();
  const float people = heating ? 0 : record.PeopleLat();
  const float misc = heating ? 0 : record.MiscLat();
  CSysSimController::CalcInfilCorrection(infil, correction, people, misc, safe, total, sf);
  record.SetInfilLat(infil);
  record.SetSafeLat(safe);
  record.SetTotLat(total);
}
}  // namespace

// Prepares what the cooling hours share: each zone's latent UA by month and hour, and the design
// hour of each space's cooling record. The records are held by pointer, so they must stay where
// they are for as long as the gathering is used.
void CSysSimController::GatherCoolingLatent(LatentGather& gather) {
  gather.zoneUA.assign(static_cast<std::size_t>(m_nNumZones), {});
  gather.designRecords.assign(static_cast<std::size_t>(m_nNumZones), {});
  int k = 0;
  for (int16_t z = 1; z <= m_nNumZones; ++z) {
    const VTMSystemObj10::CCZoneData& zoneData = ZoneOf(*m_AirSys, z);
    CCDLZone& zone = in_->DesignZones.Item(z);
    MonthHour<float>& sums = gather.zoneUA[static_cast<std::size_t>(z - 1)];
    sums.Fill(0);
    for (int16_t s = 1; s <= zoneData.TotalSpacesInZone(); ++s) {
      // The space number runs on through all zones and does not restart, so zones and spaces must
      // be walked in the order in which SpaceLatUA is numbered.
      const MonthHourSingles& ua = in_->SpaceLatUA(++k);
      const int16_t multiplier = zoneData.SpaceMultiplier(s);
      // Summed space by space, as the hour-by-hour sum would add them.
      for (int16_t m = FirstMonth; m <= LastMonth; ++m)
        for (int16_t h = 0; h <= LastHour; ++h) sums(m, h) += multiplier * ua(m, h);
      CCComponentLoads& design = zone.DLSpaces().Item(s).CoolingLoads();
      gather.designRecords[static_cast<std::size_t>(z - 1)].push_back({design.Month(), design.Hour(), k, &design});
    }
  }
}

// Needs each zone's balanced humidity in the run beforehand. The correction is taken off the
// infiltration already in the records, so a second call for the same hour would take it off again.
void CSysSimController::UpdateLatentLds(Run& r, int16_t nMonth, int16_t nHour, float SF, int32_t nDayType) {
  Procedure("UpdateLatentLds()", [&] {
    const bool heating = nDayType != DesignCooling;
    ComponentLoadsRec& system = heating ? in_->SysCompLoadsHtg : in_->SysCompLoads.at(nMonth, nHour);
    // The zones are summed into these fields. The people and miscellaneous loads stay as they are,
    // because the cooling total below reads them.
    system.InfilLat = system.SafeLat = system.TotLat = 0;
    if (!heating && !coolingLatent_) {
      // Kept only once whole: a gathering that failed is tried again next hour.
      auto gather = std::make_unique<LatentGather>();
      GatherCoolingLatent(*gather);
      coolingLatent_ = std::move(gather);
    }
    int k = 0;
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      const float w = r.moisture(z).balanced;
      CCDLZone& zone = in_->DesignZones.Item(z);
      float sum = 0;
      if (heating) {
        const VTMSystemObj10::CCZoneData& zoneData = ZoneOf(*m_AirSys, z);
        for (int16_t s = 1; s <= zoneData.TotalSpacesInZone(); ++s) {
          const float ua = in_->SpaceHtgLatUA(++k);
          // Heating loads are negative, so the correction is too: at humidity 0.002 and UA 50000
          // it is -100, and an infiltration of -300 shrinks to -200. The space's record is
          // corrected for one space; the multiplier enters only the zone's sum.
          CorrectRecord(zone.DLSpaces().Item(s).HeatingLoads(), -(w * ua), SF, true);
          sum += zoneData.SpaceMultiplier(s) * ua;
        }
      } else {
        const auto zoneIndex = static_cast<std::size_t>(z - 1);
        // Only a space's own design hour holds this hour's loads.
        for (const LatentGather::DesignRecord& design : coolingLatent_->designRecords[zoneIndex])
          if (design.month == nMonth && design.hour == nHour)
            CorrectRecord(*design.record, w * in_->SpaceLatUA(design.space)(nMonth, nHour), SF, false);
        sum = coolingLatent_->zoneUA[zoneIndex](nMonth, nHour);
      }
      CCComponentLoads& zoneRecord = heating ? zone.HeatingLoads() : zone.CoolingLoads(nMonth, nHour);
      CorrectRecord(zoneRecord, heating ? -(sum * w) : sum * w, SF, heating);
      system.InfilLat += zoneRecord.InfilLat();
      if (heating) {
        system.SafeLat += zoneRecord.SafeLat();
        system.TotLat += zoneRecord.TotLat();
      }
    }
    if (heating) {
      CCComponentLoads& air = in_->DLAir.HeatingLoads();
      air.SetInfilLat(system.InfilLat);
      air.SetSafeLat(system.SafeLat);
      air.SetTotLat(system.TotLat);
    } else {
      // The cooling total is rebuilt from the system's own people and miscellaneous loads and its
      // latent safety factor, where heating simply adds up the zones' safety loads and totals.
      const float latent = system.InfilLat + system.PeopleLat + system.MiscLat;
      system.SafeLat = m_AirSys->GetSafetyFactor().Latent() * latent;
      system.TotLat = latent + system.SafeLat;
    }
  });
}

}  // namespace VTMDesignLoadObj11

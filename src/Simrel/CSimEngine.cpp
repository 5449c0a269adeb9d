// Lifecycle of the engine: set-up, starting and carried-over state, outputs,
// error reporting, and the steps that work on a whole hour's results.

#include "Simrel/CSimEngine.h"

#include <cmath>

#include "Simrel/Arith.h"
#include "Simrel/Psychro.h"
#include "psychro/MoistAir.h"
#include "vb/Convert.h"

namespace Simrel {

CSimEngine::CSimEngine()
    : m_SupplyFan(std::make_shared<CFanSimulation>()),
      m_ReturnFan(std::make_shared<CFanSimulation>()),
      m_SupplyFan2(std::make_shared<CFanSimulation>()) {
  m_SeiRelay = vb::Relay(m_Sei.OnError, OnError);
  m_PrevRelay = vb::Relay(m_Prev.OnError, OnError);
  m_CurrRelay = vb::Relay(m_Curr.OnError, OnError);
}

std::unique_ptr<CSimEngine> CSimEngine::Clone() const {
  auto copy = std::make_unique<CSimEngine>();
  static_cast<detail::EngineState&>(*copy) = *this;
  *copy->m_SupplyFan = *m_SupplyFan;
  *copy->m_ReturnFan = *m_ReturnFan;
  *copy->m_SupplyFan2 = *m_SupplyFan2;
  copy->m_Sei.CopyRecordsFrom(m_Sei);
  copy->m_Prev.CopyRecordsFrom(m_Prev);
  copy->m_Curr.CopyRecordsFrom(m_Curr);
  return copy;
}

void CSimEngine::Report(const vb::ErrorInfo& error, std::string_view procedure) {
  m_bCallFailed = true;
  OnError.Raise(error, "Simrel", "CSimEngine", procedure);
}

void CSimEngine::ReclaimSkipped() {
  if (m_nReclaimSkips++ > 0) return;
  OnWarning.Raise(vb::ErrorInfo{simerr::ReclaimStateNotFound,
                                "The heat reclaim device found no saturated leaving state; it recovers nothing in "
                                "such hours."},
                  "Simrel", "CSimEngine", "VentReclaim()");
}

void CSimEngine::Setup(float fAltitude) {
  Trap("Setup()", [&] {
    // Every elevation of the site table has a pressure: the standard
    // atmosphere's, from below the Dead Sea's shore to its tropopause.
    if (!(fAltitude >= psychro::kLowestAltitude && fAltitude <= psychro::kHighestAltitude)) {
      Report({vb::vbObjectError + psychro::code::AltitudeOutOfRange,
              "The site's elevation of " + vb::PrintNumber(fAltitude, 'g', 7) + " ft lies outside " +
                  vb::PrintNumber(psychro::kLowestAltitude, 'g', 7) + " to " +
                  vb::PrintNumber(psychro::kHighestAltitude, 'g', 7) +
                  " ft, where the standard atmosphere gives a barometric pressure: the air system cannot be "
                  "simulated there."},
             "Setup()");
      return;
    }
    float pressure = 0;
    Psy().PressureFromAltitude(fAltitude, pressure);
    // Water boils at the site's pressure: above that temperature air takes
    // up any water as vapour and is never saturated. The saturation relation
    // holds up to the last whole degree below it (211 °F at sea level, 146 °F
    // at 36,089 ft) and stays there above it.
    float boiling = 0;
    Psy().DewPoint(pressure, boiling);
    float top = std::floor(boiling);
    while (!(psy::SaturationPressure(top) < pressure)) top -= 1;
    m_fBaroPress = pressure;
    m_fSaturationCap = top;
    m_fRhoCpK = static_cast<float>(static_cast<double>(m_fBaroPress) * 0.018 * 60.0 / 14.696);
    m_fRhoHfgK = static_cast<float>(static_cast<double>(m_fBaroPress) * 79.11 * 60.0 / 14.696);
    for (std::size_t k = 0; k < m_fSaturationTable.size(); ++k)
      m_fSaturationTable[k] = SatHumidityRatio(static_cast<float>(kSaturationTableLow + static_cast<int>(k)));
  });
}

void CSimEngine::SetInitialConditions() {
  Trap("SetInitialConditions()", [&] {
    for (int z = 1; z <= NumZones(); ++z) {
      const float t = SeiAt(z).TOccCool;
      CPreviousZoneState& prev = PrevAt(z);
      prev.TZone2HrsAgo = t;
      prev.TZoneLastHr = t;
      prev.QzPrev = 0;
      prev.ERPrev = 0;
    }
    m_fInitWLeak = 0.01f;
    m_fInitWReturn = 0.01f;
    const float t1 = SeiAt(1).TOccCool;
    m_fInitTPlenum = t1;
    m_fInitTNeutral = t1;
  });
}

void CSimEngine::SetInitialConditionsHtg() {
  Trap("SetInitialConditionsHtg()", [&] {
    for (int z = 1; z <= NumZones(); ++z) {
      const float t = SeiAt(z).TOccHeat;
      const float qz = CurrAt(z).Qz;
      CPreviousZoneState& prev = PrevAt(z);
      prev.TZone2HrsAgo = t;
      prev.TZoneLastHr = t;
      prev.QzPrev = qz;
      prev.ERPrev = qz;
    }
  });
}

void CSimEngine::ResetInitialConditions() {
  Trap("ResetInitialConditions()", [&] {
    ResetZoneData();
    // An hour without the fan reports no return or leakage humidity; the next
    // hour starts from the last ones the fan carried.
    if (out_.SeoWLeakage > 0) m_fInitWLeak = out_.SeoWLeakage;
    if (out_.SeoWReturn > 0) m_fInitWReturn = out_.SeoWReturn;
    m_fInitTPlenum = out_.SeoTPlen;
    m_fInitTNeutral = CurrAt(1).TZone;
  });
}

void CSimEngine::ResetZoneData() {
  Trap("ResetZoneData()", [&] {
    for (int z = 1; z <= NumZones(); ++z) {
      CPreviousZoneState& prev = PrevAt(z);
      const CCurrentZoneState& cz = CurrAt(z);
      prev.TZone2HrsAgo = prev.TZoneLastHr;  // before the last hour is overwritten
      prev.TZoneLastHr = cz.TZone;
      prev.ERPrev = cz.ER;
      prev.QzPrev = cz.Qz;
    }
  });
}

// Every pass of an hour starts here: the hour's results are its last pass's,
// and so are the iterations within it that ran out.
void CSimEngine::ZeroSeo() {
#define SIMREL_ZERO(name) out_.name = 0;
  SIMREL_STATE_OUTPUTS(SIMREL_ZERO)
#undef SIMREL_ZERO
  m_fPlenumAirHeat = 0;
  m_fPlenumCondensingRise = m_fZonesCondensingRise = m_fWZonesLeaving = m_fWExhaustLeaving = 0;
  m_unsettled.Clear();
  m_bCO2Undiluted = false;
}

void CSimEngine::CyclingCorr(float fRunFrac) {
  Trap("CyclingCorr()", [&] {
    if (fRunFrac >= 1.0f) return;
    for (float* v : {&out_.SeoVCool,     &out_.SeoQSensCoolCoil, &out_.SeoQTotCoolCoil, &out_.SeoQReheat,
                     &out_.SeoVPrecool,  &out_.SeoQSensPrecool,  &out_.SeoQTotPrecool,  &out_.SeoQHeat,
                     &out_.SeoVHeat,     &out_.SeoVHumid,        &out_.SeoQHumidSens,   &out_.SeoQHumidLat,
                     &out_.SeoVolWater,  &out_.SeoQPreheat,      &out_.SeoVPreheat,     &out_.SeoVFan1,
                     &out_.SeoPFan1,     &out_.SeoVFan2,         &out_.SeoPFan2,        &out_.SeoPHrv,
                     &out_.SeoVReturn,   &out_.SeoVExhaust,      &out_.SeoPExhFan,      &out_.SeoPReturnFan,
                     &out_.SeoVMix,      &out_.SeoVVent,         &out_.SeoVColdDeck,    &out_.SeoVHotDeck,
                     &out_.SeoQDuctHeat, &out_.SeoQVentSens,     &out_.SeoQVentTot,     &out_.SeoVLeakage,
                     &out_.SeoVHrv,      &out_.SeoQReturnCondensate, &out_.SeoQMixCondensate,
                     &out_.SeoVReturnDuct})
      *v *= fRunFrac;
    for (int z = 1; z <= NumZones(); ++z) ScaleZoneAir(CurrAt(z), fRunFrac);
  });
}

}  // namespace Simrel

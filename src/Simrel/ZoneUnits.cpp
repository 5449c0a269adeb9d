// Systems without a central supply path: zone units (types 12-16), the
// tempering ventilation system (type 6) and convective units (type 17), with
// the common ventilation unit that can serve them.

#include <cmath>

#include "Simrel/Arith.h"
#include "Simrel/CSimEngine.h"
#include "Simrel/Hour.h"
#include "Simrel/HumiditySettling.h"
#include "Simrel/Psychro.h"
#include "Simrel/SupplySettling.h"

namespace Simrel {

// ------------------------------------------------------------- zone units

namespace {
// The passes a unit's supply temperature may take to settle in a range.
// Once the settled temperature is bracketed, every pass narrows the bracket
// and the tries close in faster than by halving: a few passes settle it, and
// this many are never needed from any start.
constexpr int kUnitSupplyPasses = 60;

// Finds the zone humidity ratio that a zone unit's air holds: the zone's
// humidity, mixed with outdoor air and passed over the unit's coil, comes
// back to the zone with what the zone gives off and what the coil condenses.
// The result moves in a straight line with the try while the coil stays dry
// or wet, so the next try is where the line through the last two tries meets
// its own result (the secant); the first is the result itself. Where that
// line is too steep to trust so far ahead, the tries step on, each twice as
// far as the one before, until one comes back on the other side; from then
// on the humidity lies between a try that came back moister and one that
// came back drier, and each try is where the line between them meets its own
// result (the smaller miss of an end kept twice halved, so that the other
// end moves too).
class UnitHumiditySettling {
  // Steeper than this the line is not trusted so far ahead.
  static constexpr double kSteepest = 0.99999;

 public:
  float Next(float tried, float result) {
    const double miss = static_cast<double>(result) - tried;
    Keep(tried, miss);
    double next = result;
    if (moister_.known && drier_.known) {
      next = moister_.tried + moister_.miss * (drier_.tried - moister_.tried) / (moister_.miss - drier_.miss);
    } else if (known_ && tried != lastTried_) {
      // The slope of the result against the try: below 1 the results close
      // in on the ratio the air holds, which lies beyond the last result.
      const double slope = 1 + (miss - lastMiss_) / (static_cast<double>(tried) - lastTried_);
      if (slope >= 0 && slope < kSteepest) {
        next = tried + miss / (1 - slope);
      } else {
        stride_ = 2 * std::fmax(stride_, std::fabs(miss));
        next = tried + std::copysign(stride_, miss);
      }
    }
    lastTried_ = tried;
    lastMiss_ = miss;
    known_ = true;
    return static_cast<float>(std::fmax(next, 0.0));
  }

 private:
  struct End {
    bool known = false;
    double tried = 0, miss = 0;
  };
  // A try that came back moister (drier) than it went bounds the humidity
  // from below (above).
  void Keep(float tried, double miss) {
    if (miss == 0) return;
    End& end = miss > 0 ? moister_ : drier_;
    End& other = miss > 0 ? drier_ : moister_;
    if (keptLast_ == &end && other.known) other.miss /= 2;
    end = End{true, tried, miss};
    keptLast_ = &end;
  }

  float lastTried_ = 0;
  double lastMiss_ = 0, stride_ = 0;
  bool known_ = false;
  End moister_, drier_;
  const End* keptLast_ = nullptr;
};

// The ventilation loads of a common ventilation unit's hour (into the
// engine's outputs `out`): the outdoor air (tamb, wamb) it takes against the
// air it exhausts. The exhaust, as much air as the outdoor air, carries the
// water of the return air the hour stores (as its duct holds it, where some
// condensed on the way) less what the heat reclaim hands the outdoor air: the
// ventilation's latent load and the zones' are then what the coils condense,
// whatever return the unit's last pass was given.
template <class Outputs>
void CommonVentLoads(Outputs& out, float tamb, float wamb, float rhoCpK, float rhoHfgK) {
  const double wReturned = out.SeoQReturnCondensate > 0 ? out.SeoWReturnDuct : out.SeoWReturn;
  const double wExhaust = wReturned + (static_cast<double>(wamb) - out.SeoWHrv);
  out.SeoQVentSens = (tamb - out.SeoTAhuExh) * rhoCpK * out.SeoVVent;
  out.SeoQVentTot = static_cast<float>((wamb - wExhaust) * rhoHfgK * out.SeoVVent + out.SeoQVentSens);
}
}  // namespace

void CSimEngine::TermFanAnalysis(int32_t nPerfUnits, float fPerfValue, float fEfficiency, int16_t nDirection,
                                 float fCFMPower, float fCFMFlow, float& fTIn, float& fKW, float& fTOut) {
  Trap("TermFanAnalysis()", [&] {
    if (!(fCFMPower >= 1 && fCFMFlow >= 1)) {
      IdleFan(nDirection, fTIn, fKW, fTOut);
      return;
    }
    fKW = fnFanMotorKW(nPerfUnits, fPerfValue, fEfficiency, fCFMPower);
    const float rise =
        static_cast<float>(Div(fKW * static_cast<double>(kBtuPerKW), static_cast<double>(fCFMFlow) * m_fRhoCpK));
    if (nDirection == 1) fTOut = fTIn + rise;
    if (nDirection == 2) fTIn = fTOut - rise;
  });
}

void CSimEngine::PTACAnalysis(int16_t nZoneNum, float fTamb, float fTNeutral, bool bOccHr,
                              const ZoneFlags& bSpaceHtAvail, const ZoneFlags& bReheatAvail, float fSupplyTempClg,
                              float fSupplyTempHtg, int16_t& nFanStatus, float& fTColdDeck, float& fCycleRatio,
                              float& fQZone, int32_t nDayType) {
  RunPTACAnalysis(nZoneNum, fTamb, fTNeutral, bOccHr, bSpaceHtAvail, bReheatAvail, fSupplyTempClg, fSupplyTempHtg,
                  nFanStatus, fTColdDeck, fCycleRatio, fQZone, nDayType);
}

bool CSimEngine::RunPTACAnalysis(int16_t nZoneNum, float fTamb, float fTNeutral, bool bOccHr,
                                 const ZoneFlags& bSpaceHtAvail, const ZoneFlags& bReheatAvail, float fSupplyTempClg,
                                 float fSupplyTempHtg, int16_t& nFanStatus, float& fTColdDeck, float& fCycleRatio,
                                 float& fQZone, int32_t nDayType) {
  return Trap("PTACAnalysis()", [&] {
    const int z = nZoneNum;
    const CSimEngineInput& sei = SeiAt(z);
    CCurrentZoneState& cz = CurrAt(z);
    const CPreviousZoneState& prev = PrevAt(z);
    const bool reheat = bReheatAvail(z), spaceHt = bSpaceHtAvail(z);
    const RangeEnds ends = OpRangeEnds(bOccHr, sei, reheat, spaceHt);
    cz.TZone = prev.TZoneLastHr;
    cz.OpMode = OpRange(ends, cz.TZone);
    // The range searched last is the one the zone keeps: only its passes count.
    const UnsettledPasses unsettledBefore = m_unsettled;
    nFanStatus = (in_.ASCoolSysFanCycled || in_.ASHeatSysFanCycled) ? FanStatus::Cycling : FanStatus::On;
    int16_t request = 0;
    float hotDeck = 0;
    // The supply the unit's control asks for with the zone in range r at its
    // present temperature.
    const auto askedInRange = [&](int16_t r) {
      cz.OpMode = r;
      SupplyAirReset(nFanStatus, z, fSupplyTempClg, fSupplyTempHtg, fTNeutral, fTamb, bOccHr, fTColdDeck, hotDeck);
      return fTColdDeck;
    };
    // The zone solved in range r together with the unit's supply: in each
    // range one supply gives a zone temperature at which the control asks
    // for that same supply. Whether that temperature lies in r.
    const auto settleInRange = [&](int16_t r) {
      SupplySettling settling;
      float tried = askedInRange(r);
      m_unsettled = unsettledBefore;
      for (int pass = 1;; ++pass) {
        const ZoneSolve solve{bOccHr, nFanStatus, tried,  hotDeck, true,     0.0f,
                              0.0f,   0.0f,       reheat, spaceHt, nDayType, true};
        const bool zoneSettled = SolveInRange(z, r, solve, fQZone);
        const float asked = askedInRange(r);
        const bool settled = zoneSettled && std::fabs(asked - tried) <= kSupplySettled;
        if (settled || pass == kUnitSupplyPasses) {
          if (!settled) PassesRanOut(PassLoop::UnitSupply, std::fabs(asked - tried));
          fTColdDeck = tried;  // the supply the zone was solved with
          break;
        }
        tried = settling.Next(tried, asked);
      }
      cz.OpMode = OpRange(ends, cz.TZone);
      return cz.OpMode == r;
    };
    // The zone and the unit with the fan as it is: the range that holds the
    // zone, searched from the side the zone starts on; whether one did.
    const auto settle = [&] {
      const bool found = SearchRanges(OpRange(ends, cz.TZone) >= 3, cz.OpMode, settleInRange,
                                      [&](int16_t range) { return OnRangeEnd(ends, cz.TZone, range); });
      if (found) request = fnFanRunning(bOccHr, cz.OpMode, spaceHt, reheat, sei.TermType);
      return found;
    };
    for (;;) {  // fan-status iteration
      const bool found = settle();
      if (request == nFanStatus && found) break;
      if (nFanStatus == FanStatus::Off) break;
      nFanStatus = nFanStatus == FanStatus::Cycling ? FanStatus::Off : FanStatus::Cycling;
    }
    fCycleRatio = 1;
    if (nFanStatus == FanStatus::Cycling) {
      const bool cooling = cz.OpMode == 0 || cz.OpMode == 1, heating = cz.OpMode == 3 || cz.OpMode == 4;
      float ratio = 0;
      if ((cooling && cz.TZone > fTColdDeck) || (heating && cz.TZone < fTColdDeck))
        ratio = static_cast<float>(
            Div(cz.ER, static_cast<double>(sei.MaxCFM) * m_fRhoCpK * (static_cast<double>(cz.TZone) - fTColdDeck)));
      fCycleRatio = fnLesserOf(ratio, 1.0f);
      // A unit with nothing to do stays off, and the zone takes the hour as
      // an idle unit leaves it.
      if (!CycledFanRuns(fCycleRatio)) {
        nFanStatus = FanStatus::Off;
        fCycleRatio = 1;
        settle();
      }
    }
    if (cz.OpMode == 0) cz.OpMode = ZoneOpMode::Cooling;
    if (cz.OpMode == 4) cz.OpMode = ZoneOpMode::Heating;
  });
}

void CSimEngine::OutdoorAirCO2(float vOutdoor) {
  float returned = 0;  // what the zones give back of it
  for (int z = 1; z <= NumZones(); ++z) returned += CurrAt(z).VPrimary;
  CalcCO2Levels(in_.ASOutdoorCO2, vOutdoor, returned, vOutdoor, 0, out_.SeoColdDuctCO2, out_.SeoReturnFanCO2,
                out_.SeoPlenumCO2);
  out_.SeoVentCO2 = out_.SeoVentReclCO2 = in_.ASOutdoorCO2;
  out_.SeoPrecoolCO2 = out_.SeoPreheatCO2 = out_.SeoSupplyFanCO2 = out_.SeoHumidCO2 = out_.SeoBypassCO2 =
      out_.SeoColdDuctCO2;
  out_.SeoZoneCO2 = out_.SeoDirectExhaustCO2 = out_.SeoReturnDuctCO2 = out_.SeoPlenumCO2;
}

// A unit's zone air mixed with colder outdoor air can pass saturation: air
// holding fog is saturated, its wet-bulb its dry-bulb.
float CSimEngine::FoggedWetBulb(float t, float w) const {
  return psy::WetBulb(m_fBaroPress, t, fnLesserOf(w, SatHumidityRatio(t)));
}

// The hour starts from the water the zone held the hour before (a room with
// no moisture of its own keeps it); a zone without one yet from the air the
// zones returned, or, when none did, from a humidity air can have: dry air
// at 0 would read as a coil of saturated air.
float CSimEngine::HeldHumidity(int z, const Hour& h) {
  const CCurrentZoneState& cz = CurrAt(z);
  if (cz.WZone > 0) return cz.WZone;
  return out_.SeoWReturn > 0 ? out_.SeoWReturn : StartingHumidity(h.fWamb);
}

// The zone's own moisture: the air its units give it takes up what the zone
// gives off, its latent load less what its infiltration carries away at the
// zone's humidity, never another zone's (a share of the system's by floor
// area would give an empty room the people of the office beside it). A zone
// that only infiltration reaches settles where its infiltration carries off
// its moisture; one that nothing reaches keeps the humidity it held, unless
// it gives off moisture, which then saturates its air and condenses. What the
// zone's air cannot hold condenses in it.
void CSimEngine::OwnZoneHumidity(int z, float v, float wSupply, float wHeld, float tz, float& w, float& rh) {
  CCurrentZoneState& cz = CurrAt(z);  // at tz
  const double removal = static_cast<double>(v) * m_fRhoHfgK + cz.LatUA;
  float balanced = wHeld;
  if (v > 0 || cz.LatUA > 0) CalcZoneRH(v, wSupply, 0, 0, cz.QLatent, cz.LatUA, tz, balanced, rh);
  w = static_cast<float>(CondenseInZone(cz, balanced, removal));
  rh = RelativeHumidityAt(tz, w);
  cz.WZone = w;
}

// The zones' air as the hour finds it, each zone alike: its temperature and
// the humidity it holds.
void CSimEngine::ZonesMeanAir(const Hour& h, float& t, float& w) {
  double tSum = 0, wSum = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    tSum += CurrAt(z).TZone;
    wSum += HeldHumidity(z, h);
  }
  t = static_cast<float>(tSum / NumZones());
  w = static_cast<float>(wSum / NumZones());
}

void CSimEngine::ZoneUnitSequence(Hour& h) {
  const bool commonVent = in_.ASVentCommonSys;
  const bool ventilated = commonVent && h.bOccupiedPeriod;
  // The return state carries over from the hour before; after an hour in
  // which no air returned, the passes start from the zones' own air.
  float tRet = out_.SeoTReturn, wRet = out_.SeoWReturn, vRetSum = 0;
  if (!(wRet > 0)) ZonesMeanAir(h, tRet, wRet);
  HumiditySettling returnTries{m_reclaimSwitch};
  for (int pass = 1;; ++pass) {
    ZeroSeo();
    out_.SeoTReturn = tRet;
    out_.SeoWReturn = wRet;
    h.bPassConv = true;
    h.fPassMiss = 0;
    if (ventilated) {
      float vOA = 0;
      VentilationAir(h.nDayType, h.bOccupiedPeriod, FanStatus::On, in_.ASVentCFM, in_.ASVentCFM, in_.ASVentCFM,
                     h.fTotPeople, h.fVentSch, 0, vOA);
      CommonVentSys(h.fTamb, h.fWamb, vOA, tRet, wRet, vOA, in_.ASVentCFM, h.fQPlenum);
    }
    double tSum = 0, wSum = 0;
    vRetSum = 0;
    for (int z = 1; z <= NumZones(); ++z) {
      const CSimEngineInput& sei = SeiAt(z);
      CCurrentZoneState& cz = CurrAt(z);
      cz.CoolCoilSens = cz.CoolCoilTot = cz.QReheat = cz.VZone = cz.VPrimary = cz.VOutdoor = 0;
      float wStart = HeldHumidity(z, h);
      float tNeutral = cz.TZone;
      float vUnit = 0, vOAZone = 0, tFanOut = 0, tMix = 0, wMix = 0, fanKW = 0;
      float tco = 0, tcs = 0, wco = 0, qs = 0, qt = 0, qrh = 0, tadp = 0, tho = 0, qh = 0, rh = cz.ZoneRH;
      float tz = cz.TZone, w = wStart, qvs = 0, qvl = 0;
      // The unit's air comes from the zone it serves: the zone is solved
      // with the neutral air the unit leaves at that zone's temperature.
      SupplySettling neutralSettling;
      const UnsettledPasses zoneUnsettledBefore = m_unsettled;
      for (int zonePass = 1;; ++zonePass) {
        bool zoneConverged = true;
        qs = qt = qh = qrh = fanKW = qvs = qvl = 0;
        int16_t fan = 0;
        float tSup = 0, cycle = 0;
        if (!RunPTACAnalysis(static_cast<int16_t>(z), h.fTamb, tNeutral, h.bOccupiedPeriod, h.bSpaceHtAvail,
                             h.bReheatAvail, in_.ASCoolingSupplyTemp, in_.ASHeatingSupplyTemp, fan, tSup, cycle,
                             m_fQZone(z), h.nDayType))
          throw StepFailed{};
        tz = cz.TZone;
        if (fan == FanStatus::Off) {
          // An idle unit passes nothing: its coils see the zone's own air.
          vUnit = vOAZone = 0;
          tFanOut = tcs = tho = tz;
          OwnZoneHumidity(z, 0, 0, w, tz, w, rh);
          wMix = wco = w;
          break;
        }
        vUnit = sei.MaxCFM * cycle;
        float tOA = h.fTamb, wOA = h.fWamb;
        if (commonVent) {
          tOA = out_.SeoTColdDeck;
          wOA = out_.SeoWColdDeck;
          vOAZone =
              in_.ASVentCFM > 1.0f && h.bOccupiedPeriod
                  ? static_cast<float>(static_cast<double>(sei.TermFanCFM) * cycle * out_.SeoVVent / in_.ASVentCFM)
                  : 0.0f;
        } else {
          vOAZone = sei.TermFanCFM * cycle;
        }
        cz.VPrimary = vOAZone;
        // The unit's air: the zone's own at humidity wZone with its outdoor
        // air, through its fan and coils.
        const auto unitAir = [&](float wZone) {
          MixedAir(tz, wZone, vUnit - vOAZone, tOA, wOA, tMix, wMix, vUnit);
          const float fanValue = sei.TermFanSpec == 1 ? sei.TermFanVal : sei.TermFanVal * cycle;
          TermFanAnalysis(sei.TermFanSpec, fanValue, sei.TermFanEff, 1, vUnit, vUnit, tMix, fanKW, tFanOut);
          CoolingCoil(tFanOut, wMix, vUnit, tSup, in_.ASDehumidUsed, 999.0f, tco, tcs, wco, qs, qt, qrh, tadp);
          HeatingCoil(tcs, vUnit, tSup, tho, qh);
        };
        // A unit whose coil stays dry hands the zone back its own water, with
        // its outdoor air's: only that air and the infiltration dry the zone,
        // and the zone holds their balance. A zone that neither reaches is
        // dried by nothing: it saturates, and what it gives off condenses in
        // it. A coil that is wet at that balance dries the zone below it: the
        // balance bounds the tries from above, and a try on the coil's dry
        // side, handed back nearly its own water, is judged by where the
        // line through the tries meets its own result, not by how close it
        // came back to itself.
        float wPrev = wStart, wTry = wStart;
        OwnZoneHumidity(z, vOAZone, wOA, wStart, tz, w, rh);
        h.fRHZone = rh;
        unitAir(w);
        const bool dryCoil = wco == wMix;
        UnitHumiditySettling settling;
        if (dryCoil) {
          wPrev = w;
        } else {
          const float wDryBalance = w;
          OwnZoneHumidity(z, vUnit, wco, wDryBalance, tz, w, rh);
          settling.Next(wDryBalance, w);
        }
        for (int iteration = 1; !dryCoil; ++iteration) {
          wPrev = wTry;
          unitAir(wPrev);
          OwnZoneHumidity(z, vUnit, wco, wPrev, tz, w, rh);
          h.fRHZone = rh;
          wTry = settling.Next(wPrev, w);
          const bool settled = HumidityConverged(wPrev, w) && HumidityConverged(wPrev, wTry) &&
                               std::fabs(w - wPrev) <= HumidityStepSettled(static_cast<double>(vUnit) * m_fRhoHfgK);
          if (IterationEnds(settled, iteration, PassLoop::UnitHumidity,
                            fnGreaterOf(HumidityMiss(wPrev, w), HumidityMiss(wPrev, wTry))))
            break;
        }
        // The coils as they take the air of the humidity the zone settled on:
        // their latent load is then what the unit's air takes of the zone's
        // moisture and what its outdoor air brings, to the last digit.
        if (w != wPrev) unitAir(w);
        qvs = vOAZone * m_fRhoCpK * (h.fTamb - tz);
        qvl = vOAZone * m_fRhoHfgK * (h.fWamb - w);
        const float neutralMiss = std::fabs(tFanOut - tNeutral);
        if (neutralMiss > kSupplySettled) {
          tNeutral = neutralSettling.Next(tNeutral, tFanOut);
          zoneConverged = false;
        }
        cz.VZone = vUnit;
        wStart = wPrev;
        if (IterationEnds(zoneConverged, zonePass, PassLoop::UnitAir, neutralMiss)) break;
        m_unsettled = zoneUnsettledBefore;  // the zone's next pass is the one it keeps
      }
      cz.CoolCoilSens = qs;
      cz.CoolCoilTot = qt;
      cz.CoolCoilDBIn = tFanOut;
      cz.CoolCoilWBIn = FoggedWetBulb(tFanOut, wMix);
      cz.CoolCoilDBOut = tcs;
      cz.CoolCoilWBOut = FoggedWetBulb(tcs, wco);
      cz.HeatCoilTot = qh;
      cz.HeatCoilDBIn = tcs;
      cz.HeatCoilDBOut = tho;
      cz.ZoneRH = rh;
      cz.QReheat = qrh;  // the unit's dehumidification reheat, Btu/h
      // What the unit's air takes of the zone's moisture as latent heat: its
      // airflow from the zone's humidity to the humidity it supplies, so
      // that with its outdoor air it is what its coil condenses.
      cz.UnitLatent = vUnit * m_fRhoHfgK * (w - wco);
      cz.VOutdoor = vOAZone;
      out_.SeoQZoneCool += cz.CoolCoilTot;
      out_.SeoQTermHeat += cz.HeatCoilTot;
      out_.SeoPTermFan += fanKW;
      if (commonVent) {
        tSum += static_cast<double>(tz) * vOAZone;
        wSum += static_cast<double>(w) * vOAZone;
        vRetSum += vOAZone;
      } else {
        tSum += static_cast<double>(tz) * vUnit;
        wSum += static_cast<double>(vUnit) * w;
        vRetSum += vUnit;
        out_.SeoVVent += vOAZone;
        out_.SeoQVentSens += qvs;
        out_.SeoQVentTot += qvl + qvs;
      }
    }
    float tNew = 0, wNew = 0;
    if (vRetSum > 0) {
      tNew = static_cast<float>(tSum / vRetSum);
      wNew = static_cast<float>(wSum / vRetSum);
    }
    // Ventilation air the units do not take joins the return as the common
    // unit supplies it: all of it in an hour no unit runs.
    if (commonVent && vRetSum < out_.SeoVVent)
      MixedAir(tNew, wNew, vRetSum, out_.SeoTColdDeck, out_.SeoWColdDeck, tNew, wNew, out_.SeoVVent);
    if (commonVent) h.Moved(std::fabs(tNew - out_.SeoTReturn));
    // The ventilation load and exhaust are at this pass's return humidity:
    // it settles to a share of itself, as the coils' humidity does, so that
    // they are those of the return the units leave. Its temperature settles
    // as a supply does: the common unit's loads are those of the return it
    // took, and at a tolerance of 0.05 °F all the outdoor air of a large unit
    // carried some 800 Btu/h the zones never gave it.
    if (commonVent && (std::fabs(tNew - out_.SeoTReturn) > kSupplySettled || !HumidityConverged(out_.SeoWReturn, wNew)))
      h.bPassConv = false;
    const float humidityMoved = HumidityMiss(wRet, wNew);
    tRet = tNew;
    if (IterationEnds(!commonVent || h.bPassConv, pass, PassLoop::CommonUnit, h.fPassMiss, humidityMoved)) {
      wRet = wNew;
      break;
    }
    wRet = ventilated ? returnTries.Next(wRet, wNew) : wNew;
  }
  out_.SeoTReturn = tRet;
  out_.SeoWReturn = wRet;
  out_.SeoVReturn = vRetSum;
  if (ventilated) CommonVentLoads(out_, h.fTamb, h.fWamb, m_fRhoCpK, m_fRhoHfgK);
  OutdoorAirCO2(out_.SeoVVent);
}

// --------------------------------------------------- common ventilation unit

void CSimEngine::CommonVentSys(float fTamb, float fWamb, float fVVent, float fTRet, float fWRet, float fVRet,
                               float fVDesign, float fQPlenum) {
  Trap("CommonVentSys()", [&] {
    const auto limit = [&](bool used, float setpointRH, float temperature) {
      if (!used) return 0.0f;
      return psy::HumidityRatio(m_fBaroPress, psy::VaporPressureFromRH(m_fBaroPress, setpointRH * 100.0f,
                                                                       psy::SaturationPressure(temperature)));
    };
    const float wMin = limit(in_.ASHumidityUsed, in_.ASHumiditySetpoint, in_.ASPreheatCoilSetpoint);
    const float wMax = limit(in_.ASDehumidUsed, in_.ASDehumidSetpoint, in_.ASPrecoolCoilSetpoint);
    // What the zones' air mixed cannot hold condenses as it leaves them
    // (ZonesAirLeaves), and what the returning air then cannot hold in the
    // plenum, or in the duct where no plenum heat passes it.
    const float wZones = ZonesAirLeaves(fTRet, fWRet, fVRet);
    float tPlen = 0;
    ZonePlenum(fTRet + m_fZonesCondensingRise, fVRet, fQPlenum, fTamb, tPlen);
    float tDuct = tPlen, wDuct = wZones;
    const double condensed = CondenseInAir(tDuct, wDuct);
    const bool inPlenum = fQPlenum != 0;
    float pRet = 0, tRetFan = 0;
    FanAnalysis(*m_ReturnFan, 1, fVDesign, fVRet, tDuct, pRet, tRetFan);
    float zero = 0, unusedKW = 0, fanRise = 0;
    FanAnalysis(*m_SupplyFan, 1, fVDesign, fVVent, zero, unusedKW, fanRise);
    const float precoolSet = in_.ASPrecoolCoilSetpoint - fanRise, preheatSet = in_.ASPreheatCoilSetpoint - fanRise;
    float target = 0;
    if (in_.ASPrecoolCoilAvail && in_.ASPreheatCoilAvail)
      target = fTamb < in_.ASPreheatCoilSetpoint && !(fTamb > in_.ASPrecoolCoilSetpoint) ? preheatSet : precoolSet;
    else if (in_.ASPrecoolCoilAvail)
      target = precoolSet;
    else if (in_.ASPreheatCoilAvail)
      target = preheatSet;
    float tHrv = 0, wHrv = 0, tExh = 0, wExh = 0, pHrv = 0;
    VentReclaim(fTamb, fWamb, fVVent, tRetFan, wDuct, fVVent, target, fVVent, tHrv, wHrv, tExh, wExh, pHrv);
    float t1 = 0, w1 = 0, qs1 = 0, qt1 = 0;
    Precool(precoolSet, in_.ASPrecoolCoilBypass, tHrv, wHrv, fVVent, t1, w1, qs1, qt1);
    float t2 = 0, w2 = 0, qs2 = 0, qt2 = 0;
    bool dried = false;
    DehumidifyingCoil(in_.ASDehumidUsed, in_.ASPrecoolCoilAvail, t1, w1, fVVent, wMax, in_.ASPrecoolCoilBypass, t2, w2,
                      qs2, qt2, dried);
    float t3 = t2, qReheat = 0;
    if (dried && !in_.ASPreheatCoilAvail) Preheat(true, precoolSet, t2, fVVent, t3, qReheat);
    float t4 = 0, qPreheat = 0;
    Preheat(in_.ASPreheatCoilAvail, preheatSet, t3, fVVent, t4, qPreheat);
    float pFan = 0, tFan = 0;
    FanAnalysis(*m_SupplyFan, 1, fVDesign, fVVent, t4, pFan, tFan);
    float tHum = 0, wHum = 0, water = 0, qhs = 0, qhl = 0;
    Humidifier(tFan, w2, fVVent, in_.ASHumidityUsed, wMin, tHum, wHum, water, qhs, qhl);

    out_.SeoVVent = fVVent;
    out_.SeoTPlen = inPlenum ? tDuct : tPlen;
    out_.SeoWPlen = inPlenum ? wDuct : wZones;
    out_.SeoQReturnCondensate += static_cast<float>(m_fRhoHfgK * static_cast<double>(fVRet) * condensed);
    out_.SeoVReturn = out_.SeoVReturnDuct = fVRet;
    out_.SeoTReturnDuct = tDuct;
    out_.SeoWReturnDuct = wDuct;
    out_.SeoPReturnFan = pRet;
    out_.SeoTRetFan = tRetFan;
    out_.SeoTAhuExh = tExh;
    out_.SeoWAhuExh = wExh;
    out_.SeoTHrv = tHrv;
    out_.SeoWHrv = wHrv;
    out_.SeoPHrv = pHrv;
    out_.SeoTPrecoolIn = tHrv;
    out_.SeoWPrecoolIn = wHrv;
    out_.SeoTPrecoolOut = t2;
    out_.SeoWPrecoolOut = w2;
    out_.SeoVPrecool = fVVent;
    out_.SeoQSensPrecool = qs1 + qs2;
    out_.SeoQTotPrecool = qt2 + qt1;
    out_.SeoQReheat = 0;
    out_.SeoTPreheat = t4;
    out_.SeoWPreheat = w2;
    out_.SeoVPreheat = fVVent;
    out_.SeoQPreheat = qPreheat + qReheat;
    out_.SeoTFan1 = tFan;
    out_.SeoWFan1 = w2;
    out_.SeoVFan1 = fVVent;
    out_.SeoPFan1 = pFan;
    out_.SeoTHumid = tHum;
    out_.SeoWHumid = wHum;
    out_.SeoVHumid = fVVent;
    out_.SeoQHumidLat = qhl;
    out_.SeoQHumidSens = qhs;
    out_.SeoVolWater = water;
    out_.SeoTColdDeck = tHum;
    out_.SeoWColdDeck = wHum;
    out_.SeoVColdDeck = fVVent;
  });
}

// ------------------------------------------------------------- tempering

void CSimEngine::TemperAnalysis(int z, double dQZone, double dV, double dTSup, const Hour& h) {
  Trap("TemperAnalysis()", [&] {
    const CSimEngineInput& sei = SeiAt(z);
    CCurrentZoneState& cz = CurrAt(z);
    const double a = RoomDrive(sei, PrevAt(z), dQZone, h.nDayType);
    const double k = m_fRhoCpK, g0 = sei.g0;
    // No zone equipment: the zone floats where the tempered air takes up what
    // the room gives up, k V (T - Tsup) = a - g0 T. What the zone stores is
    // what its air removes: none without air, and where the engine's limits
    // hold the zone no more than its air takes there (the rest of the room's
    // heat has nowhere to go; the zone is warned as not held).
    const float t = WithinZoneLimits(static_cast<float>(Div(k * dV * dTSup + a, k * dV + g0)), h.nDayType);
    cz.TZone = t;
    cz.ER = static_cast<float>(k * dV * (t - dTSup));
    cz.Qz = static_cast<float>(dQZone);
    cz.VZone = cz.VPrimary = static_cast<float>(dV);
    cz.OpMode = StoredMode(fnOpRange(h.bOccupiedPeriod, t, sei, h.bReheatAvail(z), h.bSpaceHtAvail(z)));
  });
}

// The tempered air reaches the zones in proportion to their floor areas, as
// their ventilation is worked out (alike where no zone has an area); the
// zones return it at their temperatures.
double CSimEngine::TemperShare(int z) {
  const int n = NumZones();
  double totalArea = 0;
  for (int zone = 1; zone <= n; ++zone) totalArea += SeiAt(zone).Area;
  return totalArea > 0 ? SeiAt(z).Area / totalArea : 1.0 / n;
}

float CSimEngine::TemperZones(const Hour& h, float vOA, float tSupply) {
  double returned = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    const double share = TemperShare(z);
    TemperAnalysis(z, CurrAt(z).Qz, vOA * share, tSupply, h);
    returned += share * CurrAt(z).TZone;
  }
  return static_cast<float>(returned);
}

void CSimEngine::TemperingSequence(Hour& h) {
  float tZoneEst = m_fInitTPlenum;
  h.fWZone = StartingHumidity(h.fWamb);
  float tz = 0;
  if (h.bOccupiedPeriod) {
    float vOA = 0;
    VentilationAir(h.nDayType, h.bOccupiedPeriod, FanStatus::On, in_.ASVentCFM, in_.ASVentCFM, in_.ASVentCFM,
                   h.fTotPeople, h.fVentSch, 0, vOA);
    // The tempered air returns the zones' moisture to a heat reclaim that
    // hands some of it back: each pass moved the zones' humidity only part
    // of the way to its balance (about a third of it with a 70 % latent
    // reclaim), and a reclaim run by the enthalpies near its switch ran in
    // one pass and stopped in the next, for all their passes. The tries
    // step along the line through the last two passes and hold a switching
    // reclaim at its share of the hour, as an air handler's tries do.
    HumiditySettling humidityTries{m_reclaimSwitch, MostTheZonesHold()};
    for (int pass = 1;; ++pass) {
      ZeroSeo();
      h.bPassConv = true;
      CommonVentSys(h.fTamb, h.fWamb, vOA, tZoneEst, h.fWZone, vOA, in_.ASVentCFM, h.fQPlenum);
      GivePlenumHeatToZones(PlenumHeatLeft(h));
      tz = TemperZones(h, vOA, out_.SeoTColdDeck);
      // The unit's return air and plenum were worked out from the zones as
      // estimated: 0.05 F off on 15,000 CFM is 800 Btu/h that the stored
      // return air carries and no zone gave it, so the zones settle to 0.01 F.
      const float zoneMiss = std::fabs(tz - tZoneEst);
      if (zoneMiss > 0.01f) h.bPassConv = false;
      const float wPrev = h.fWZone;
      ZoneMoistureBalances(h, {out_.SeoWColdDeck, out_.SeoWColdDeck, out_.SeoWColdDeck});
      const bool last = h.bPassConv && humidityTries.Settled(wPrev, h.fWZone, ZonesWaterPerHumidity(h));
      const float humidityMoved = HumidityMiss(wPrev, h.fWZone);
      tZoneEst = tz;
      if (IterationEnds(last, pass, PassLoop::TemperedAir, zoneMiss, humidityMoved)) break;
      h.fWZone = humidityTries.Next(wPrev, h.fWZone);
    }
  } else {
    ZeroSeo();
    GivePlenumHeatToZones(1.0f);  // no air passes the plenum
    tz = TemperZones(h, out_.SeoVVent, out_.SeoTColdDeck);
    out_.SeoTPlen = tz;
    ZoneMoistureBalances(h, {});
  }
  out_.SeoTReturn = tz;
  out_.SeoWReturn = h.fWZone;
  if (!(out_.SeoQReturnCondensate > 0)) out_.SeoWReturnDuct = h.fWZone;
  CommonVentLoads(out_, h.fTamb, h.fWamb, m_fRhoCpK, m_fRhoHfgK);
  OutdoorAirCO2(out_.SeoVVent);
}

// ----------------------------------------------------------- convective

// Each zone's units hold it at the set point its thermostat calls for, the
// cooling one from above while cooling is there and available, the heating
// one from below likewise; otherwise the zone floats, with only the
// ventilation air (entering at fTVent) taking up what the room gives up.
void CSimEngine::RadiantAnalysis(const Hour& h, float fTVent) {
  Trap("RadiantAnalysis()", [&] {
    const bool cools = in_.ASCoolSysUsed && in_.ASClgCoilAvail;
    const bool heats = in_.ASHeatSysUsed && in_.ASHtgCoilAvail;
    const bool ventilated = h.bOccupiedPeriod && in_.ASVentCommonSys;
    const double k = m_fRhoCpK;
    double returnWeight = 0;
    for (int z = 1; z <= NumZones(); ++z) {
      const CSimEngineInput& sei = SeiAt(z);
      CCurrentZoneState& cz = CurrAt(z);
      cz.HeatCoilTot = cz.QSpace = cz.QReheat = cz.VZone = 0;
      cz.CoolCoilSens = cz.CoolCoilTot = 0;
      cz.VPrimary = cz.VOutdoor = ventilated ? sei.TermFanCFM : 0.0f;
      const double a = RoomDrive(sei, PrevAt(z), cz.Qz, h.nDayType), g0 = sei.g0;
      const double vent = ventilated ? k * sei.TermFanCFM : 0.0;  // Btu/h per °F the ventilation air takes up
      const float cooling = h.bOccupiedPeriod ? sei.TOccCool : sei.TUnoccCool;
      const float heating = h.bOccupiedPeriod ? sei.TOccHeat : sei.TUnoccHeat;
      float t = static_cast<float>(Div(a + vent * fTVent, g0 + vent));
      if (cools && t > cooling)
        t = cooling;
      else if (heats && t < heating)
        t = heating;
      t = WithinZoneLimits(t, h.nDayType);
      cz.TZone = t;
      cz.ER = static_cast<float>(a - g0 * t);
      // What the units take: the extraction less what the ventilation air takes up.
      const float q = static_cast<float>(cz.ER - vent * (t - static_cast<double>(fTVent)));
      int16_t mode = ZoneOpMode::Deadband;
      if (q > 1 && cools) {
        // The zone's own units cool it, as zone units do: no central coil.
        cz.CoolCoilSens = cz.CoolCoilTot = q;
        out_.SeoQZoneCool += q;
        mode = ZoneOpMode::Cooling;
      }
      if (q < -1 && heats) {
        cz.HeatCoilTot = -q;
        out_.SeoQSpaceHeat += cz.HeatCoilTot;
        mode = ZoneOpMode::Heating;
      }
      cz.OpMode = mode;
      // The zones return the ventilation air they are given, at their
      // temperatures as their shares of it weigh them.
      returnWeight += sei.TermFanCFM;
      out_.SeoTReturn += sei.TermFanCFM * cz.TZone;
      out_.SeoVReturn += cz.VOutdoor;
    }
    if (returnWeight > 0) out_.SeoTReturn = static_cast<float>(out_.SeoTReturn / returnWeight);
  });
}

// The convective units' coils are dry: each zone's moisture goes with the
// ventilation air it is given, at the common ventilation unit's supply. The
// zones return that air mixed as their temperatures are.
float CSimEngine::ConvectiveZoneHumidities() {
  double water = 0, air = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    CCurrentZoneState& cz = CurrAt(z);
    float w = 0, rh = 0;
    OwnZoneHumidity(z, cz.VOutdoor, out_.SeoWColdDeck, m_HeldHumidity[static_cast<std::size_t>(z - 1)], cz.TZone, w,
                    rh);
    cz.ZoneRH = rh;
    const double returned = SeiAt(z).TermFanCFM;
    water += returned * w;
    air += returned;
  }
  return air > 0 ? static_cast<float>(water / air) : 0.0f;
}

void CSimEngine::ConvectiveSequence(Hour& h) {
  const bool ventilated = in_.ASVentCommonSys && h.bOccupiedPeriod;
  m_HeldHumidity.resize(static_cast<std::size_t>(NumZones()));
  for (int z = 1; z <= NumZones(); ++z) m_HeldHumidity[static_cast<std::size_t>(z - 1)] = HeldHumidity(z, h);
  float tVent = h.fTamb;
  // The zones' air reaches the ventilation unit's heat reclaim with the
  // moisture the zones give it, tried first as the outdoor air's.
  float wReturn = h.fWamb;
  float tSolved = tVent;  // the ventilation air the zones were last solved with
  HumiditySettling returnTries{m_reclaimSwitch};
  for (int pass = 1;; ++pass) {
    ZeroSeo();
    h.bPassConv = true;
    h.fPassMiss = 0;
    tSolved = tVent;
    RadiantAnalysis(h, tSolved);
    if (ventilated) {
      out_.SeoWReturn = wReturn;
      float vOA = 0;
      VentilationAir(h.nDayType, h.bOccupiedPeriod, FanStatus::On, in_.ASVentCFM, in_.ASVentCFM, in_.ASVentCFM,
                     h.fTotPeople, h.fVentSch, 0, vOA);
      CommonVentSys(h.fTamb, h.fWamb, vOA, out_.SeoTReturn, out_.SeoWReturn, out_.SeoVReturn, in_.ASVentCFM,
                    h.fQPlenum);
      h.Moved(std::fabs(tVent - out_.SeoTColdDeck));
      if (std::fabs(tVent - out_.SeoTColdDeck) > 0.1f) {
        tVent = out_.SeoTColdDeck;
        h.bPassConv = false;
      }
    }
    const float wZones = ConvectiveZoneHumidities();
    if (ventilated && !HumidityConverged(wReturn, wZones)) h.bPassConv = false;
    const float humidityMoved = ventilated ? HumidityMiss(wReturn, wZones) : 0.0f;
    out_.SeoWReturn = wZones;
    if (IterationEnds(h.bPassConv, pass, PassLoop::ConvectiveUnit, h.fPassMiss, humidityMoved)) break;
    wReturn = ventilated ? returnTries.Next(wReturn, wZones) : wZones;
  }
  // Passes that ran out (a heat reclaim that switches on and off as the
  // zones' humidity moves) left the zones solved with the ventilation air of
  // the pass before: they take the air the common unit made last.
  if (ventilated && !h.bPassConv && tSolved != out_.SeoTColdDeck) {
    out_.SeoQZoneCool = out_.SeoQSpaceHeat = out_.SeoTReturn = out_.SeoVReturn = 0;
    RadiantAnalysis(h, out_.SeoTColdDeck);
    out_.SeoWReturn = ConvectiveZoneHumidities();
  }
  CommonVentLoads(out_, h.fTamb, h.fWamb, m_fRhoCpK, m_fRhoHfgK);
  OutdoorAirCO2(out_.SeoVVent);
}

}  // namespace Simrel

// The central sequences whose air handler feeds more than one supply path:
// one-fan multi-deck (types 3, 4, 5, 9), two-fan dual duct (type 10), VVT
// (type 11). The humidifier of the first two serves the hot deck.

#include <cmath>
#include <limits>

#include "Simrel/Arith.h"
#include "Simrel/CSimEngine.h"
#include "Simrel/Hour.h"
#include "Simrel/HumiditySettling.h"

namespace Simrel {

// The neutral deck's tries bracket the neutral air of zones called for as
// they were when the tries were made. Once a cycled fan's run is held across
// the zones' jump (or held at another share of the hour), the tries made
// before bracket nothing: kept, a one-fan dual duct's night hour closed its
// bracket on a try of the fan's old run, its zones were given air 0.47 F off
// what the fan delivered for the rest of the passes, and 840 Btu/h reached
// them that no air gave.
//
// The plenum settles at the temperature its heat gives: what condenses in
// its air warms that air by as much as the zones' humidity, settled within
// its own share, moves it (0.45 F for 1 % of the water past saturation), and
// the neutral deck's tries would be dropped pass after pass.
bool CSimEngine::MultiDeckPlenumSettled(Hour& h, int pass) {
  const float runHeld = h.fRunFractionHeld;
  PlenumHeatSettled(h);
  if (h.fRunFractionHeld != runHeld) h.neutralTries = SupplySettling{};
  const float heated = out_.SeoTPlen - m_fPlenumCondensingRise;
  const float plenumMiss = std::fabs(heated - h.fTPlenEst);
  if (plenumMiss > h.PlenumMissAllowed()) {
    h.fTPlenEst = (h.fTPlenEst + heated) * 0.5f;
    h.neutralTries = SupplySettling{};  // made with the plenum where it was, they bracket nothing
  } else if (h.bPassConv) {
    return true;
  }
  if (pass == h.Passes()) {
    PassesRanOut(PassLoop::MultiDeck, fnGreaterOf(plenumMiss, h.fPassMiss));
    return true;
  }
  return false;
}

// The neutral deck is the air the supply fan leaves, and with it the
// unheated hot deck: the zones' temperatures follow it, the return air
// follows the zones, and the mixed air, tempered by heat recovery, follows
// the return air. Taken from one pass to the next, a neutral temperature
// that moves the mixed air by as much as it moved (a reclaim device of high
// effectiveness) swings between two ends until the passes run out, and the
// zones are solved with air the system never makes; the neutral temperature
// at which the two agree is found as a deck reset by its zones is, and as
// closely: the neutral deck carries most of the air, and 0.05 °F off it left
// some 400 Btu/h in an hour that no air carried.
// Where no zone takes the neutral air (no air in the bypass deck, a hot deck
// that carries none or that its coil holds above both the neutral air the
// zones were given and the one delivered, a cold deck its coil holds below
// both), the zones take the same air either way, and the neutral air moving
// is no reason for another pass: taken as one, an all-outdoor-air handler
// whose sensible and latent reclaim sat at its switch ran out of passes,
// the share of the hour it ran (found anew with the zones' humidity each
// pass) moving the mixed air, and with it the neutral air no zone took, by
// 0.01 to 0.6 F a pass.
void CSimEngine::NeutralDeckTest(Hour& h, float tn) {
  if (!ZonesTakeNeutralDeck(h, tn)) {
    h.fTNeutral = tn;
    return;
  }
  h.Moved(std::fabs(tn - h.fTNeutral));
  if (std::fabs(tn - h.fTNeutral) > kSupplySettled) {
    const float tried = h.fTNeutral;
    h.fTNeutral = h.neutralTries.Next(tried, tn);
    // The tries closed in on a neutral temperature that no longer bounds
    // the one that settles: a cycled fan's run moves with the zones' call,
    // and the neutral air it delivers with it. Tried again and again, a
    // three-deck unit's neutral deck gave its zones air 0.058 F warmer than
    // the fan delivered for all the passes left (540 Btu/h no air gave).
    // The tries start again from this pass.
    if (h.fTNeutral == tried) {
      h.neutralTries = SupplySettling{};
      h.fTNeutral = h.neutralTries.Next(tried, tn);
    }
    h.bPassConv = false;
  }
}

bool CSimEngine::ZonesTakeNeutralDeck(const Hour& h, float delivered) {
  if (h.fBypassCFM > 0) return true;
  const bool hotDeckHeated = m_bHeatCoilOn && out_.SeoTHotDeck > fnGreaterOf(h.fTNeutral, delivered);
  if (out_.SeoVHotDeck > 0 && !hotDeckHeated) return true;
  return out_.SeoVColdDeck > 0 && ZonesTakeNeutralAir(h, delivered);
}

// Heat recovery tempers the outdoor air to what the coils ask for: the hot
// deck's set point while its coil heats the neutral air; otherwise the cold
// deck's. A hot deck at the neutral temperature asks for the air the reclaim
// itself makes: aimed at it, the reclaim would hold whatever neutral
// temperature the hour's passes began from, and the days would carry that
// guess on from one to the next. A three-deck system's neutral deck takes
// the tempered air as it is, so there the two decks ask in proportion to the
// air each carries: aimed at the hot deck's set point as soon as it carried
// any air, the neutral deck would jump by the whole reclaim (18 °F at an
// effectiveness of 1.0) with the last CFM of a zone's hot air, and no
// neutral temperature would agree with the zones that take it.
float CSimEngine::ReclaimTarget(const Hour& h) const {
  const float coldTarget = ColdCoilTarget(h);
  const bool hotCoilHeats = m_bHeatCoilOn && out_.SeoTHotDeck > h.fTNeutral;
  if (!hotCoilHeats) return coldTarget;
  if (in_.ASSystemType != static_cast<int32_t>(SimSystem_Types::ThreeDeckMultizone)) return h.fTHotCoilLv;
  const double cold = out_.SeoVColdDeck, hot = out_.SeoVHotDeck;
  if (!(cold + hot > 0)) return coldTarget;
  return static_cast<float>((cold * coldTarget + hot * h.fTHotCoilLv) / (cold + hot));
}

// Where no zone calls for the cooling coil, the cold deck rides at the
// neutral temperature, and so would its coil's set point: an economizer (or
// a reclaim) mixing towards it would hold whatever neutral temperature the
// hour's passes began from (at the heating design, each pass starting from
// the zones' last, the unheated decks ran down by 5 °F a pass and went round
// a cycle 80 % of a zone's heat wide). Its control still asks for its own
// temperature, and the mixed air is held there.
// A cold deck that carries no air has no duct for its coil's set point to
// allow for, and its coil's leaving temperature is then the asked deck less
// the supply fan's heat alone (taken from its duct's inlet, not its zero).
float CSimEngine::ColdCoilTarget(const Hour& h) const {
  if (!(out_.SeoVColdDeck > 0)) return AskedLessFanHeat(h);
  return h.fTCoilLv + fnGreaterOf(m_fColdDeckAsked - out_.SeoTColdDeck, 0.0f);
}

float CSimEngine::AskedLessFanHeat(const Hour& h) const { return m_fColdDeckAsked - (h.fTDuctIn - h.fTCoilLv); }

// The supply duct gains its share of the load its air carries. A deck
// carries its own zones' share of the system's load and no more: charged
// with the share of the whole system's load, a VVT cold deck of a few CFM in
// an hour its ventilation-only air cools the zones (or a hot deck that barely
// heats) took the gain of all the air, and its coil was asked for air at
// -650 °F (its heating coil for air at 300 °F and more, past what moist air
// can be); so was the primary air of induction units, whose coils carry most
// of their zones' load, and the calculation stopped. Its own share warms a
// deck's air by the duct's percentage of what that air warms in its zones: a
// degree or so. Air that does not carry the load's way (a cold supply in an
// hour the zones need heat) gains nothing.
float CSimEngine::DeckDuctLoad(float fSysSens, bool coldDeck) {
  double cooled = 0;  // what the deck's air takes from its zones, Btu/h; below zero it heats them
  for (int z = 1; z <= NumZones(); ++z) {
    const CCurrentZoneState& cz = CurrAt(z);
    const TerminalUse& use = cz.Terminal;
    cooled += coldDeck ? static_cast<double>(use.VCold) * (cz.TZone - use.TCold)
                       : static_cast<double>(use.VHot) * (cz.TZone - use.THot);
  }
  cooled *= m_fRhoCpK;
  const double load = fSysSens;
  return static_cast<float>(load > 0 ? std::fmin(load, std::fmax(cooled, 0.0)) : std::fmax(load, std::fmin(cooled, 0.0)));
}

void CSimEngine::DuctGainOnOneDeck(Hour& h) {
  const bool coldDeck = h.fSysSens > 0;
  const float deckCFM = coldDeck ? out_.SeoVColdDeck : out_.SeoVHotDeck;
  if (coldDeck) {
    DuctHeatGain(out_.SeoVColdDeck, out_.SeoTColdDeck, DeckDuctLoad(h.fSysSens, true), h.fTDuctIn, out_.SeoQDuctHeat);
    h.fTHotDuctIn = out_.SeoTHotDeck;
    h.fQDuct = out_.SeoQDuctHeat;
  } else {
    DuctHeatGain(out_.SeoVHotDeck, out_.SeoTHotDeck, DeckDuctLoad(h.fSysSens, false), h.fTHotDuctIn, out_.SeoQDuctHeat);
    h.fTDuctIn = out_.SeoTColdDeck;
    h.fQDuct = 0;
  }
  const float rise =
      deckCFM > 0 ? static_cast<float>(Div(out_.SeoQDuctHeat, static_cast<double>(m_fRhoCpK) * deckCFM)) : 0.0f;
  // A deck whose coil does not run gives its zones the neutral air as its
  // duct changes it: given the neutral air itself, its zones took the duct's
  // heat as though no air had carried it (a VVT system without central heat,
  // 6,700 Btu/h at the heating design). The rise its zones were given
  // settles as a supply does.
  h.Settle(m_fColdDuctRise, coldDeck ? rise : 0.0f, kSupplySettled);
  h.Settle(m_fHotDuctRise, coldDeck ? 0.0f : rise, kSupplySettled);
}

// The supply ducts leak each deck's own air, mixed by what each deck loses
// on its way to its zones: its temperature and its humidity alike, so that
// the return takes the heat and the water the decks lose. Taken at the
// decks' mean humidity, the dried cold deck leaking alone was stored past
// saturation at its own temperature.
double CSimEngine::LeakingDecksMean(const Hour& h, double cold, double hot, double neutral) const {
  const double coldLeak = static_cast<double>(out_.SeoVCool) - out_.SeoVColdDeck;
  const double hotLeak = static_cast<double>(out_.SeoVHeat) - out_.SeoVHotDeck;
  const double neutralLeak = static_cast<double>(h.fBypassFanCFM) - h.fBypassCFM;
  return (coldLeak * cold + hotLeak * hot + neutralLeak * neutral) / out_.SeoVLeakage;
}

// The humidity iteration of a sequence whose leaked supply air is taken at
// the humidity its decks gave it the iteration before ends once both it and
// the zones' air have settled; otherwise sets both for the next pass. The
// leak's humidity moves with the zones' next try: taken as the pass before
// gave it, it lagged a step behind each try, the zones' humidity given back
// no longer followed one line with the humidity tried, and the tries closed
// in on a humidity the lagging leak had misplaced (a VVT system ran out of
// passes 0.16 % from its balance).
bool CSimEngine::SettleLeakAndZones(Hour& h, HumiditySettling& tries, float wPrev, float wLeakPrev, int iteration) {
  if (IterationEnds(
          tries.Settled(wPrev, h.fWZone, ZonesWaterPerHumidity(h)) && HumidityConverged(wLeakPrev, h.fWLeakEst),
          iteration, PassLoop::AirHumidity,
          fnGreaterOf(HumidityMiss(wPrev, h.fWZone), HumidityMiss(wLeakPrev, h.fWLeakEst))))
    return true;
  h.fWZone = tries.Next(wPrev, h.fWZone);
  h.fWLeakEst = tries.LeakFor(wPrev, h.fWZone, h.fWLeakEst);
  return false;
}

// The bypass deck carries air at the neutral temperature.
void CSimEngine::LeakageTemperature(Hour& h) {
  if (!(out_.SeoVLeakage > 0)) return;
  out_.SeoTLeakage = static_cast<float>(LeakingDecksMean(h, h.fTDuctIn, h.fTHotDuctIn, h.fTNeutral));
}

void CSimEngine::HotDeckHumidifier(Hour& h, float tIn, float wIn, float otherCFM, float otherW) {
  h.fWMinLimit =
      fnMinHumidityLevel(out_.SeoVHotDeck, otherCFM, otherW, out_.SeoTReturn, h.fSysLat, h.fLatUA, h.nFanStatus);
  Humidifier(tIn, wIn, out_.SeoVHeat, in_.ASHumidityUsed, h.fWMinLimit, out_.SeoTHumid, out_.SeoWHumid,
             out_.SeoVolWater, out_.SeoQHumidSens, out_.SeoQHumidLat);
}

// ---------------------------------------------------------- one fan, 3 decks

void CSimEngine::OneFanMultiDeckSequence(Hour& h) {
  m_fColdDuctRise = m_fHotDuctRise = 0;
  for (int pass = 1;; ++pass) {
    StartCentralPass(h);
    if (h.nFanStatus == FanStatus::Off)
      FanOffPlenum(h);
    else
      OneFanMultiDeckFanOn(h);
    if (MultiDeckPlenumSettled(h, pass)) break;
  }
  m_fColdDuctRise = m_fHotDuctRise = 0;
  ReportZoneRH(h);
  out_.SeoWReturn = ReturnHumidity(h);
  out_.SeoWCoolIn = h.fWCoilIn;
  out_.SeoVHumid = out_.SeoVHeat;  // the humidifier serves the hot deck
  out_.SeoWColdDeck = out_.SeoWCoolOut;
  out_.SeoWHotDeck = out_.SeoWHumid;  // past the humidifier, as the zones take it
  CyclingCorr(h.fCoolRunFrac);
  CentralCO2(out_.SeoVReturn);
  out_.SeoHotDuctCO2 = out_.SeoColdDuctCO2;
}

void CSimEngine::OneFanMultiDeckFanOn(Hour& h) {
  const double cs = m_fRhoCpK;
  const CFanSimulation& supplyFan = *m_SupplyFan;
  h.fanOnRan = true;
  DuctGainOnOneDeck(h);
  DuctLeakage(out_.SeoVColdDeck, out_.SeoVCool);
  DuctLeakage(out_.SeoVHotDeck, out_.SeoVHeat);
  DuctLeakage(h.fBypassCFM, h.fBypassFanCFM);
  out_.SeoVFan1 = out_.SeoVCool + out_.SeoVHeat + h.fBypassFanCFM;
  out_.SeoVLeakage = out_.SeoVFan1 - out_.SeoVColdDeck - out_.SeoVHotDeck - h.fBypassCFM;
  LeakageTemperature(h);
  VentilationAir(h.nDayType, h.bOccupiedPeriod, h.nFanStatus, in_.ASVentCFM, out_.SeoVFan1, in_.ASSupplyFan1CFM,
                 h.fTotPeople, h.fVentSch, out_.SeoVLeakage, h.fVMinOA);
  FanAnalysis(supplyFan, 2, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoilLv, h.fFanKW, h.fTDuctIn);
  if (out_.SeoVColdDeck > 0) CoilLeavingFloor(h);
  if (out_.SeoVHeat > 0)
    FanAnalysis(supplyFan, 2, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTHotCoilLv, h.fFanKW, h.fTHotDuctIn);
  else
    h.fTHotCoilLv = h.fTCoilLv;

  HumiditySettling humidityTries{m_reclaimSwitch, MostTheZonesHold()};
  for (int iteration = 1;; ++iteration) {
    const float wPrev = h.fWZone, wLeakPrev = h.fWLeakEst;
    ReturnSide(h, wPrev, out_.SeoTLeakage, h.fWLeakEst, in_.ASSupplyFan1CFM);
    OutdoorAirAndMixing(h, ColdCoilTarget(h), ReclaimTarget(h), out_.SeoVReturnDuct - out_.SeoVFan1);
    h.fWMaxLimit = fnMaxHumidityLevel(out_.SeoVColdDeck, out_.SeoVHotDeck + h.fBypassCFM, h.fWCoilIn, out_.SeoTReturn,
                                      h.fSysLat, h.fLatUA, h.nFanStatus);
    h.fTClgSet = CoolingSetTemperature(h);
    // The supply fan stands ahead of the decks whatever its configuration.
    FanAnalysis(supplyFan, 1, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoilIn, out_.SeoPFan1, out_.SeoTFan1);
    CoolingCoil(out_.SeoTFan1, h.fWCoilIn, out_.SeoVCool, h.fTClgSet, in_.ASDehumidUsed, h.fWMaxLimit, out_.SeoTCoolOut,
                h.fTCoolSect, out_.SeoWCoolOut, out_.SeoQSensCoolCoil, out_.SeoQTotCoolCoil, out_.SeoQReheat,
                out_.SeoTadp);
    HeatingCoil(out_.SeoTFan1, out_.SeoVHeat, h.fTHotDuctIn, out_.SeoTHeat, out_.SeoQHeat);
    out_.SeoWHeat = HeatedAirHumidity(out_.SeoTHeat, h.fWCoilIn);
    out_.SeoTCoolIn = out_.SeoTFan1;
    out_.SeoWFan1 = h.fWCoilIn;
    h.fWColdBypass = out_.SeoVColdDeck <= 0 && h.fBypassCFM <= 0
                         ? 0.0f
                         : static_cast<float>((static_cast<double>(out_.SeoVColdDeck) * out_.SeoWCoolOut +
                                               static_cast<double>(h.fBypassCFM) * h.fWCoilIn) /
                                              (static_cast<double>(h.fBypassCFM) + out_.SeoVColdDeck));
    // The humidifier takes the hot deck's air as its coil leaves it.
    HotDeckHumidifier(h, out_.SeoTHeat, out_.SeoWHeat, h.fBypassCFM + out_.SeoVColdDeck, h.fWColdBypass);
    // The neutral deck carries the air the supply fan leaves, the hot deck
    // that air heated and humidified.
    ZoneMoistureBalances(h, {out_.SeoWCoolOut, out_.SeoWHumid, h.fWCoilIn});
    h.fRHZone = RelativeHumidityAt(out_.SeoTReturn, h.fWZone);
    if (out_.SeoVLeakage > 0)
      h.fWLeakEst = static_cast<float>(LeakingDecksMean(h, out_.SeoWCoolOut, out_.SeoWHumid, h.fWCoilIn));
    if (SettleLeakAndZones(h, humidityTries, wPrev, wLeakPrev, iteration)) break;
  }
  StoreLeakage(out_.SeoVLeakage > 0 ? h.fWLeakEst : 0.0f);
  CalcVentLoad(h.fTamb, h.fWamb, out_.SeoVVent, out_.SeoTAhuExh, m_fWAhuExhCarried,
               out_.SeoVReturnDuct + out_.SeoVVent - out_.SeoVFan1, h.fTExhZone, ExhaustHumidity(h), out_.SeoVExhaust,
               out_.SeoQVentSens, out_.SeoQVentTot);
  NeutralDeckTest(h, static_cast<float>(h.fTCoilIn + Div(out_.SeoPFan1 * static_cast<double>(kBtuPerKW), cs * out_.SeoVFan1)));
  CoilDeliveredSupplyTest(h, false);  // the fan stands ahead of the decks
}

// ------------------------------------------------------- two-fan dual duct

void CSimEngine::TwoFanDualDuctSequence(Hour& h) {
  h.fFanDesignCFM = fnGreaterOf(in_.ASSupplyFan1CFM, in_.ASSupplyFan2CFM);
  m_fHotDeckFloor = std::numeric_limits<float>::lowest();
  for (int pass = 1;; ++pass) {
    StartCentralPass(h);
    if (h.nFanStatus != FanStatus::Off) TwoFanDualDuctFanOn(h);
    if (MultiDeckPlenumSettled(h, pass)) break;
  }
  // The zones solved alone, as on the days that warm them up, have no fan.
  m_fHotDeckFloor = std::numeric_limits<float>::lowest();
  ReportZoneRH(h);
  out_.SeoWReturn = h.fWZone;
  out_.SeoWColdDeck = out_.SeoWCoolOut;
  // The hot deck's fan takes the return air as the return duct leaves it.
  out_.SeoWFan2 = out_.SeoWReturnDuct;
  out_.SeoWHeat = HeatedAirHumidity(out_.SeoTHeat, out_.SeoWReturnDuct);
  out_.SeoWHotDeck = h.fWHotDeck;  // past the humidifier, as the zones take it
  // A hot deck, and its fan, that carry no air hold the return air the fan
  // would take in, with no heat added (none while no air returns, as the air
  // handler's other parts): not the deck temperature the zones were offered,
  // at which the return air's water may be more than saturation, nor a fan
  // at 0 °F holding the return air's water.
  const bool returns = out_.SeoVReturnDuct > 0;
  if (!(out_.SeoVHotDeck > 0)) {
    out_.SeoTHotDeck = returns ? out_.SeoTRetFan : 0.0f;
    out_.SeoWHotDeck = returns ? out_.SeoWReturnDuct : 0.0f;
  }
  if (!(out_.SeoVFan2 > 0)) {
    out_.SeoTFan2 = returns ? out_.SeoTRetFan : 0.0f;
    out_.SeoWFan2 = returns ? out_.SeoWReturnDuct : 0.0f;
  }
  out_.SeoVHumid = out_.SeoVHeat;  // the humidifier serves the hot deck
  CyclingCorr(h.fCoolRunFrac);
  CentralCO2(out_.SeoVFan1 - out_.SeoVLeakage);
  // The hot deck runs on return air.
  out_.SeoHeatCoilCO2 = out_.SeoSupplyFan2CO2 = out_.SeoHumidCO2 = out_.SeoHotDuctCO2 = out_.SeoReturnFanCO2;
}

void CSimEngine::TwoFanDualDuctFanOn(Hour& h) {
  const double cs = m_fRhoCpK;
  const CFanSimulation& supplyFan = *m_SupplyFan;
  h.fanOnRan = true;
  if (out_.SeoVHotDeck > 0) {
    if (h.fSysSens < 0)
      DuctHeatGain(out_.SeoVHotDeck, out_.SeoTHotDeck, DeckDuctLoad(h.fSysSens, false), h.fTHotDuctIn,
                   out_.SeoQDuctHeat);
    else
      h.fTHotDuctIn = out_.SeoTHotDeck;
    DuctLeakage(out_.SeoVHotDeck, out_.SeoVHeat);
    out_.SeoVFan2 = out_.SeoVHeat;
  }
  if (out_.SeoVColdDeck > 0) {
    if (h.fSysSens > 0) {
      DuctHeatGain(out_.SeoVColdDeck, out_.SeoTColdDeck, DeckDuctLoad(h.fSysSens, true), h.fTDuctIn, out_.SeoQDuctHeat);
      h.fQDuct = out_.SeoQDuctHeat;
    } else {
      h.fTDuctIn = out_.SeoTColdDeck;
      h.fQDuct = 0;
    }
    DuctLeakage(out_.SeoVColdDeck, out_.SeoVCool);
    out_.SeoVFan1 = out_.SeoVCool;
  }
  out_.SeoVLeakage = out_.SeoVCool + out_.SeoVHeat - out_.SeoVColdDeck - out_.SeoVHotDeck;
  LeakageTemperature(h);  // two decks: no neutral air
  VentilationAir(h.nDayType, h.bOccupiedPeriod, h.nFanStatus, in_.ASVentCFM, out_.SeoVFan1, in_.ASSupplyFan1CFM,
                 h.fTotPeople, h.fVentSch, out_.SeoVLeakage, h.fVMinOA);
  if (out_.SeoVColdDeck > 0) {
    FanAnalysis(supplyFan, 2, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoilLv, h.fFanKW, h.fTDuctIn);
    CoilLeavingFloor(h);
  }

  HumiditySettling humidityTries{m_reclaimSwitch, MostTheZonesHold()};
  for (int iteration = 1;; ++iteration) {
    const float wPrev = h.fWZone, wLeakPrev = h.fWLeakEst;
    ReturnSide(h, wPrev, out_.SeoTLeakage, h.fWLeakEst, h.fFanDesignCFM);
    if (out_.SeoVHotDeck > 0) {  // the hot deck's fan and coil run on return air
      FanAnalysis(*m_SupplyFan2, 1, in_.ASSupplyFan2CFM, out_.SeoVFan2, out_.SeoTRetFan, out_.SeoPFan2, out_.SeoTFan2);
      HeatingCoil(out_.SeoTFan2, out_.SeoVFan2, h.fTHotDuctIn, out_.SeoTHeat, out_.SeoQHeat);
    }
    OutdoorAirAndMixing(h, h.fTCoilLv, h.fTCoilLv, out_.SeoVReturnDuct - out_.SeoVFan1 - out_.SeoVFan2);
    h.fWMaxLimit = fnMaxHumidityLevel(out_.SeoVColdDeck, out_.SeoVHotDeck, out_.SeoWReturnDuct, out_.SeoTReturn,
                                      h.fSysLat, h.fLatUA, h.nFanStatus);
    if (supplyFan.Configuration == static_cast<int32_t>(SimFanConfig_Types::DrawThru)) {
      out_.SeoTCoolIn = h.fTCoilIn;
      out_.SeoWCoolIn = h.fWCoilIn;
      CoolingCoil(h.fTCoilIn, h.fWCoilIn, out_.SeoVCool, h.fTCoilLv, in_.ASDehumidUsed, h.fWMaxLimit, out_.SeoTCoolOut,
                  h.fTCoolSect, out_.SeoWCoolOut, out_.SeoQSensCoolCoil, out_.SeoQTotCoolCoil, out_.SeoQReheat,
                  out_.SeoTadp);
      // The fan takes the cold deck's air as it leaves the cooling section:
      // dried below the deck and reheated to it.
      FanAnalysis(supplyFan, 1, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoolSect, out_.SeoPFan1, out_.SeoTFan1);
      out_.SeoWFan1 = out_.SeoWCoolOut;
    } else {
      h.fTClgSet = CoolingSetTemperature(h);
      FanAnalysis(supplyFan, 1, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoilIn, out_.SeoPFan1, out_.SeoTFan1);
      out_.SeoTCoolIn = out_.SeoTFan1;
      out_.SeoWFan1 = out_.SeoWCoolIn = h.fWCoilIn;
      CoolingCoil(out_.SeoTFan1, h.fWCoilIn, out_.SeoVCool, h.fTClgSet, in_.ASDehumidUsed, h.fWMaxLimit,
                  out_.SeoTCoolOut, h.fTCoolSect, out_.SeoWCoolOut, out_.SeoQSensCoolCoil, out_.SeoQTotCoolCoil,
                  out_.SeoQReheat, out_.SeoTadp);
    }
    // The hot deck's return air leaves its coil through the humidifier.
    float wHotDeck = out_.SeoWReturnDuct;
    if (out_.SeoVHotDeck > 0) {
      HotDeckHumidifier(h, out_.SeoTHeat, HeatedAirHumidity(out_.SeoTHeat, out_.SeoWReturnDuct), out_.SeoVColdDeck,
                        out_.SeoWCoolOut);
      wHotDeck = out_.SeoWHumid;
    }
    ZoneMoistureBalances(h, {out_.SeoWCoolOut, wHotDeck, out_.SeoWCoolOut});
    h.fRHZone = RelativeHumidityAt(out_.SeoTReturn, h.fWZone);
    h.fWHotDeck = wHotDeck;
    if (out_.SeoVLeakage > 0) h.fWLeakEst = static_cast<float>(LeakingDecksMean(h, out_.SeoWCoolOut, wHotDeck, 0));
    if (SettleLeakAndZones(h, humidityTries, wPrev, wLeakPrev, iteration)) break;
  }
  StoreLeakage(out_.SeoVLeakage > 0 ? h.fWLeakEst : 0.0f);
  CalcVentLoad(h.fTamb, h.fWamb, out_.SeoVVent, out_.SeoTAhuExh, m_fWAhuExhCarried,
               out_.SeoVReturnDuct + out_.SeoVVent - out_.SeoVFan1 - out_.SeoVFan2, h.fTExhZone, ExhaustHumidity(h),
               out_.SeoVExhaust, out_.SeoQVentSens, out_.SeoQVentTot);
  // Each fan's air reaches its deck's zones as the fan and the duct leave
  // it wherever no coil changes it (the cold deck riding at the neutral
  // temperature, the hot deck without a coil or on its floor), so both
  // settle as a supply does: where no coil runs the fans' heat is the
  // hour's largest term, and settled to 0.05 F (a cycled fan) or 0.01 F, a
  // night hour's zones took up to 258 Btu/h (0.04 F on 3,460 CFM of
  // neutral and 2,250 CFM of hot deck air) that neither fan gave.
  double tn = out_.SeoTFan1;
  if (out_.SeoVColdDeck > 0) tn += Div(h.fQDuct, cs * out_.SeoVColdDeck);
  NeutralTest(h, static_cast<float>(tn), kSupplySettled);
  CoilDeliveredSupplyTest(h, supplyFan.Configuration == static_cast<int32_t>(SimFanConfig_Types::DrawThru));
  HotDeckDeliveredTest(h);
}

// The hot deck's heating coil warms the return air its fan gives, and cannot
// cool it: a hot deck asked for cooler air delivers that air warmed by the
// duct, and its zones are given it in the next pass, so that their loads
// are what it removes. A hot deck without a coil always delivers that air. A
// change of the coolest deck where the deck sits on it is another pass, as
// the neutral air's is.
void CSimEngine::HotDeckDeliveredTest(Hour& h) {
  if (!(out_.SeoVHotDeck > 0)) return;
  const float coolest = out_.SeoTFan2 + (out_.SeoTHotDeck - h.fTHotDuctIn);
  const bool onFloor =
      !in_.ASHtgCoilAvail || !(out_.SeoTHotDeck > fnGreaterOf(coolest, m_fHotDeckFloor) + 0.05f);
  if (onFloor)
    h.Settle(m_fHotDeckFloor, coolest, kSupplySettled);
  else
    m_fHotDeckFloor = coolest;
}

// ------------------------------------------------------------------- VVT

// A draw-through fan takes in, over the hour, the air the cooling coil cools,
// the air the heating coil heats and the mixed air that passes both, each at
// its own airflow; a coil that carries no air gives it none. rise: the fan's
// heat, °F.
void CSimEngine::VVTDrawThroughFan(const Hour& h, float rise) {
  const double all = out_.SeoVFan1, cooled = out_.SeoVCool, heated = out_.SeoVHeat;
  const double untreated = std::fmax(all - cooled - heated, 0.0);
  const double total = cooled + heated + untreated;
  if (!(total > 0)) {
    out_.SeoWFan1 = h.fWCoilIn;
    return;
  }
  const double t = (cooled * h.fTCoolSect + heated * out_.SeoTHeat + untreated * h.fTCoilIn) / total;
  out_.SeoTFan1 = static_cast<float>(t + rise);
  out_.SeoWFan1 = static_cast<float>(
      (cooled * out_.SeoWCoolOut + heated * out_.SeoWHeat + untreated * static_cast<double>(h.fWCoilIn)) / total);
}

void CSimEngine::VVTSequence(Hour& h) {
  m_fColdDuctRise = m_fHotDuctRise = 0;
  for (int pass = 1;; ++pass) {
    ZeroSeo();
    GivePlenumHeatToZones(h.fPlenumToZones);
    h.bPassConv = true;
    h.fPassMiss = 0;
    float coolingSupply = in_.ASCoolingSupplyTemp, heatingSupply = in_.ASHeatingSupplyTemp;
    if (!RunZoneAnalysis(h.bOccupiedPeriod, h.fTamb, h.fTPlenEst, h.fTNeutral, h.bSpaceHtAvail, h.bReheatAvail,
                         coolingSupply, heatingSupply, h.nFanStatus, out_.SeoTColdDeck, out_.SeoTHotDeck, m_fQZone,
                         h.nDayType))
      throw StepFailed{};
    float coldDeck = out_.SeoTColdDeck, hotDeck = out_.SeoTHotDeck;
    VVTTerminals(coldDeck, hotDeck, h.fTNeutral, h.bOccupiedPeriod, in_.ASSupplyFan1CFM, h.fVLeakCold, h.fVLeakHot,
                 h.fVLeakBypass, h.fBypassCFM, h.nFanStatus, h.fClgFanCFM, h.fHtgFanCFM, h.fVentFanCFM,
                 h.fBypassFanCFM);
    VVTZoneHeaters(h);
    if (h.nFanStatus != FanStatus::Off) VVTFanOn(h);
    PlenumHeatSettled(h);
    if (h.bPassConv) break;
    if (pass == h.Passes()) {
      PassesRanOut(PassLoop::AirHandler, h.fPassMiss);
      break;
    }
  }
  m_fColdDuctRise = m_fHotDuctRise = 0;
  ReportZoneRH(h);
  StoreLeakage(h.fanOnRan ? h.fWLeakEst : 0.0f);
  out_.SeoWReturn = h.fanOnRan ? h.fWZone : 0.0f;
  out_.SeoWCoolIn = h.fWCoilIn;
  out_.SeoWColdDeck = out_.SeoWCoolOut;
  CentralCO2(out_.SeoVReturn);
}

void CSimEngine::VVTFanOn(Hour& h) {
  const double cs = m_fRhoCpK;
  const CFanSimulation& supplyFan = *m_SupplyFan;
  h.fanOnRan = true;
  DuctGainOnOneDeck(h);
  LeakageTemperature(h);
  VentilationAir(h.nDayType, h.bOccupiedPeriod, h.nFanStatus, in_.ASVentCFM, out_.SeoVFan1, in_.ASSupplyFan1CFM,
                 h.fTotPeople, h.fVentSch, out_.SeoVLeakage, h.fVMinOA);
  FanAnalysis(supplyFan, 2, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoilLv, h.fFanKW, h.fTDuctIn);
  if (out_.SeoVColdDeck > 0) CoilLeavingFloor(h);

  HumiditySettling humidityTries{m_reclaimSwitch, MostTheZonesHold()};
  for (int iteration = 1;; ++iteration) {
    const float wPrev = h.fWZone, wLeakPrev = h.fWLeakEst;
    ReturnSide(h, wPrev, out_.SeoTLeakage, h.fWLeakEst, in_.ASSupplyFan1CFM);
    // Mixed towards what the cooling control asks for: towards the neutral
    // temperature a deck no zone cools rides at, each pass took in more
    // outdoor air than the last, and without preheat or central heat the
    // heating design went round a cycle of passes.
    // The hour's mix blends the shares' airflows and holds neither target:
    // the dampers mix straight towards each.
    float cooling = 0, ventilating = 0;
    Economizer(h.fVMinOA, out_.SeoVFan1, h.fTamb, h.fWamb, out_.SeoTRetFan, out_.SeoWReturnDuct, ColdCoilTarget(h),
               false, cooling);
    Economizer(h.fVMinOA, out_.SeoVFan1, h.fTamb, h.fWamb, out_.SeoTRetFan, out_.SeoWReturnDuct, AskedLessFanHeat(h),
               false, ventilating);
    // The dampers close to the minimum for the share of the hour the unit
    // heats, and economize for the rest: closed for the whole hour as soon as
    // it heated at all, the mixed air jumped with the first zone to call for
    // heat, no neutral temperature agreed with the zones it gave, and hours
    // stored the neutral air of one pass with the zones of another (up to
    // 67,000 Btu/h their air never took away). For the share it cools they
    // mix towards the coil's set point, which allows for the cold deck's
    // duct gain; for the share it only ventilates or changes over, towards
    // the asked deck less the fan's heat, as the bypassed air takes no duct
    // gain. Aimed at the coil's set point for the whole hour, the mixed air
    // jumped by the cold deck's duct rise (0.85 F) with the first CFM a zone
    // took of the cold deck, no bypassed air agreed with the zones it gave,
    // and the hour kept the bypassed air of one side of the jump with the
    // zones of the other (1,600 Btu/h their air never took away).
    const double heat = m_fFracHeat, vent = static_cast<double>(m_fFracVent) + m_fFracChangeover;
    out_.SeoVVent = static_cast<float>(heat * h.fVMinOA + (1.0 - heat - vent) * cooling + vent * ventilating);
    OutdoorAirCoils(h, h.fTamb, h.fWamb);  // no heat reclaim in this system
    MixingBox(h);
    h.fWMaxLimit = fnMaxHumidityLevel(out_.SeoVColdDeck, h.fBypassCFM + out_.SeoVHotDeck, h.fWCoilIn, out_.SeoTReturn,
                                      h.fSysLat, h.fLatUA, h.nFanStatus);
    if (supplyFan.Configuration == static_cast<int32_t>(SimFanConfig_Types::DrawThru)) {
      CoolingCoil(h.fTCoilIn, h.fWCoilIn, out_.SeoVCool, h.fTCoilLv, in_.ASDehumidUsed, h.fWMaxLimit, out_.SeoTCoolOut,
                  h.fTCoolSect, out_.SeoWCoolOut, out_.SeoQSensCoolCoil, out_.SeoQTotCoolCoil, out_.SeoQReheat,
                  out_.SeoTadp);
      FanAnalysis(supplyFan, 1, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoolSect, out_.SeoPFan1, out_.SeoTFan1);
      const float rise = out_.SeoTFan1 - h.fTCoolSect;
      HeatingCoil(h.fTCoilIn, out_.SeoVHeat, h.fTHotDuctIn - rise, out_.SeoTHeat, out_.SeoQHeat);
      out_.SeoWHeat = HeatedAirHumidity(out_.SeoTHeat, h.fWCoilIn);
      out_.SeoTCoolIn = h.fTCoilIn;
      VVTDrawThroughFan(h, rise);
    } else {
      h.fTClgSet = CoolingSetTemperature(h);
      FanAnalysis(supplyFan, 1, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoilIn, out_.SeoPFan1, out_.SeoTFan1);
      CoolingCoil(out_.SeoTFan1, h.fWCoilIn, out_.SeoVCool, h.fTClgSet, in_.ASDehumidUsed, h.fWMaxLimit,
                  out_.SeoTCoolOut, h.fTCoolSect, out_.SeoWCoolOut, out_.SeoQSensCoolCoil, out_.SeoQTotCoolCoil,
                  out_.SeoQReheat, out_.SeoTadp);
      HeatingCoil(out_.SeoTFan1, out_.SeoVHeat, h.fTHotDuctIn, out_.SeoTHeat, out_.SeoQHeat);
      out_.SeoWHeat = HeatedAirHumidity(out_.SeoTHeat, h.fWCoilIn);
      out_.SeoTCoolIn = out_.SeoTFan1;
      out_.SeoWFan1 = h.fWCoilIn;
    }
    if (out_.SeoVLeakage > 0)
      h.fWLeakEst = static_cast<float>((static_cast<double>(h.fVLeakHot) * out_.SeoWHeat +
                                        static_cast<double>(h.fVLeakBypass) * h.fWCoilIn +
                                        static_cast<double>(h.fVLeakCold) * out_.SeoWCoolOut) /
                                       out_.SeoVLeakage);
    // The zones take the bypassed mixed air beside the decks' air.
    ZoneMoistureBalances(h, {out_.SeoWCoolOut, out_.SeoWHeat, h.fWCoilIn});
    h.fRHZone = RelativeHumidityAt(out_.SeoTReturn, h.fWZone);
    out_.SeoWHotDeck = out_.SeoWHeat;  // the heating coil only warms the mixed air
    if (SettleLeakAndZones(h, humidityTries, wPrev, wLeakPrev, iteration)) break;
  }
  CalcVentLoad(h.fTamb, h.fWamb, out_.SeoVVent, out_.SeoTRetFan, out_.SeoWReturnDuct,
               out_.SeoVReturnDuct + out_.SeoVVent - out_.SeoVFan1, h.fTExhZone, ExhaustHumidity(h), out_.SeoVExhaust,
               out_.SeoQVentSens, out_.SeoQVentTot);
  BypassAirTest(
      h, static_cast<float>(h.fTCoilIn + Div(out_.SeoPFan1 * static_cast<double>(kBtuPerKW), cs * out_.SeoVFan1)));
}

// The bypassed mixed air the zones were given against the air the pass
// made. Taken from one pass to the next while the passes close in on it, as
// they mostly do; but the zones its dampers and the reset share it between
// can answer a tried temperature with one that overshoots, and the passes
// then went round three temperatures (one zone's air jumping between 0 and
// 300 CFM) until they ran out, leaving the hour to whatever the last pass
// held and the design day to where that left it. Once a pass misses by no
// less than the one before, the temperature is found between the tries, as
// the neutral deck's is. Where the tries close in on a jump of the zones'
// air instead (no temperature between them agrees with the zones it gives),
// the hour is the one of the try below the jump, whichever side the passes
// ended on: the same hour given the same zones, named as one whose passes
// ran out.
void CSimEngine::BypassAirTest(Hour& h, float tn) {
  const float miss = std::fabs(tn - h.fTNeutral);
  h.Moved(miss);
  if (miss <= h.BypassMissAllowed()) return;
  if (!(miss < h.fNeutralMiss)) h.neutralBracketed = true;
  h.fNeutralMiss = miss;
  const float between = h.neutralTries.Next(h.fTNeutral, tn);
  if (h.neutralBracketed && h.neutralTries.Bracketed() && h.neutralTries.Width() <= h.BypassMissAllowed()) {
    if (h.fTNeutral == h.neutralTries.Below()) {
      PassesRanOut(PassLoop::AirHandler, miss);
      return;
    }
    h.fTNeutral = h.neutralTries.Below();
  } else {
    h.fTNeutral = h.neutralBracketed ? between : tn;
  }
  h.bPassConv = false;
}

}  // namespace Simrel

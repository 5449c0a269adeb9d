// Zone analysis: zone temperatures and extraction rates from the room
// transfer function and the controller line of each thermostat range, the
// supply air temperature reset and the fan request.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "Simrel/Arith.h"
#include "Simrel/CSimEngine.h"

namespace Simrel {

namespace {

// A multizone damper, a dual-duct CAV system's diffuser and a CAV mixing box
// on those decks give their zone its whole airflow, mixed from the decks
// (VAV boxes and VAV mixing boxes there keep their own terminals).
bool IsMultizoneDamper(int32_t sys, int32_t tt) {
  return sys >= 3 && sys <= 5 && (tt == 1 || tt == 2 || tt == 8 || tt == 9 || tt == 11);
}

// Terminals whose controller line is that of a diffuser: their air at the
// cold deck, down to their minimum, then heat; a multizone damper's, its
// whole air mixed from the decks.
bool HasDiffuserLine(int32_t sys, int32_t tt) {
  return tt == 1 || tt == 2 || tt == 3 || tt == 4 || tt == 7 || tt == 11 || IsMultizoneDamper(sys, tt);
}

// What a multizone damper removes in its dead band (Btu/h) from a zone at t:
// nothing while the zone lies between the deck temperatures, which it mixes
// to; from a zone warmer than both decks, all its air at the warmer (an
// unheated hot deck); from one colder than both, all its air at the colder.
// conductance: the damper's airflow times the air's heat per CFM and °F.
double MultizoneDeadband(double conductance, double t, double coldDeck, double hotDeck) {
  const double low = std::min(coldDeck, hotDeck), high = std::max(coldDeck, hotDeck);
  if (t > high) return conductance * (t - high);
  if (t < low) return conductance * (t - low);
  return 0;
}

// Btu/h: what a fan-powered box's fan gives its zone while it runs.
double BoxFanHeat(const CSimEngineInput& sei) {
  return static_cast<double>(kBtuPerKW) * fnFanMotorKW(sei.TermFanSpec, sei.TermFanVal, sei.TermFanEff, sei.TermFanCFM);
}

bool IsSingleZoneSystem(int32_t sys) { return sys == 1 || (sys >= 12 && sys <= 16); }
bool ResetsHotDeck(int32_t sys) { return (sys >= 3 && sys <= 5) || (sys >= 9 && sys <= 11); }
constexpr int32_t kVVT = static_cast<int32_t>(SimSystem_Types::VVT);

struct Setpoints {
  float cool, heat;
};
Setpoints Effective(bool occupied, const CSimEngineInput& sei) {
  return occupied ? Setpoints{sei.TOccCool, sei.TOccHeat} : Setpoints{sei.TUnoccCool, sei.TUnoccHeat};
}

}  // namespace

// ---------------------------------------------------------- thermostat ranges

// Mixing boxes of dual-duct VAV and VVT terminals heat with the hot deck
// alone: whatever the reheat flag says, they deliver no reheat.
bool CSimEngine::DeliversReheat(int32_t termType) {
  return termType != static_cast<int32_t>(SimSupplyTerminal_Types::VAVMixingBox) &&
         termType != static_cast<int32_t>(SimSupplyTerminal_Types::SupplyTermVVT);
}

int16_t CSimEngine::fnOpRange(bool bOccupied, float fTZone, const CSimEngineInput& sei, bool bReheatAvail,
                              bool bSpaceHtAvail) {
  return OpRange(OpRangeEnds(bOccupied, sei, bReheatAvail, bSpaceHtAvail), fTZone);
}

int16_t CSimEngine::OpRange(const RangeEnds& e, float fTZone) {
  if (e.coolTop < fTZone) return 0;
  if (fTZone > e.cool) return 1;
  if (fTZone >= e.heat) return 2;
  if (e.heatBottom <= fTZone) return 3;
  return 4;
}

CSimEngine::RangeEnds CSimEngine::OpRangeEnds(bool bOccupied, const CSimEngineInput& sei, bool bReheatAvail,
                                              bool bSpaceHtAvail) const {
  Setpoints sp = Effective(bOccupied, sei);
  if (!in_.ASClgCoilAvail) sp.cool = 130;
  if (!in_.ASHtgCoilAvail && !bReheatAvail && !bSpaceHtAvail) sp.heat = 30;
  const float r = sei.TstatRange;
  return {static_cast<float>(sp.cool + r), sp.cool, sp.heat, static_cast<float>(sp.heat - r)};
}

// Neighbouring ranges share their ends, and fnOpRange gives each end to one
// of them. A zone solved on the line of one range can land exactly on the
// end fnOpRange gives the neighbour (on a set point, say) while the
// neighbour's own line takes it back across: no range then holds it, though
// the first one holds its solution.
bool CSimEngine::OnRangeEnd(const RangeEnds& e, float fTZone, int16_t nSolvedIn) {
  switch (nSolvedIn) {
    case 0: return fTZone == e.coolTop;     // range 1's top
    case 1: return fTZone == e.cool;        // the dead band's top
    case 3: return fTZone == e.heat;        // the dead band's bottom
    case 4: return fTZone == e.heatBottom;  // range 3's bottom
    default: return false;                  // the dead band holds both its ends
  }
}

void CSimEngine::CheckRange(bool bOccupied, int16_t nOpRange, const CSimEngineInput& sei, float& fTHigh, float& fTLow) {
  const Setpoints sp = Effective(bOccupied, sei);
  const float r = sei.TstatRange;
  switch (nOpRange) {
    case 0: fTHigh = 130; fTLow = sp.cool + r; break;
    case 1: fTHigh = sp.cool + r; fTLow = sp.cool; break;
    case 2: fTHigh = sp.cool; fTLow = sp.heat; break;
    case 3: fTHigh = sp.heat; fTLow = sp.heat - r; break;
    case 4: fTHigh = sp.heat - r; fTLow = 30; break;
    default: break;
  }
}

// ------------------------------------------------------- controller lines

void CSimEngine::CalcERMaxERMin(int nZone, bool bOccupied, int16_t nFanStatus, float fTColdDeck, float fTHotDeck,
                                float fTPlen, float& fERMin, float& fERMax, float& fTSpan, float& fTBase,
                                int16_t nOpRange, bool bReheatAvail, bool bSpaceHtAvail, float fFracVent,
                                float fTNeutral) {
  Trap("CalcERMaxERMin()", [&] {
    const RangeLine line = LineOfRange(SeiAt(nZone), bOccupied, nOpRange, bReheatAvail, bSpaceHtAvail, fTBase, fTSpan);
    fTBase = line.base;
    fTSpan = line.span;
    ExtractionLine(nZone, nFanStatus, fTColdDeck, fTHotDeck, fTPlen, nOpRange, bReheatAvail, bSpaceHtAvail, fFracVent,
                   fTNeutral, line.low, line.high, fERMin, fERMax);
  });
}

CSimEngine::RangeLine CSimEngine::LineOfRange(const CSimEngineInput& sei, bool bOccupied, int16_t nOpRange,
                                              bool bReheatAvail, bool bSpaceHtAvail, float fTBase, float fTSpan) const {
  Setpoints sp = Effective(bOccupied, sei);
  if (!in_.ASClgCoilAvail) sp.cool = 130;
  if (!in_.ASHtgCoilAvail && !bReheatAvail && !bSpaceHtAvail) sp.heat = 30;
  const double tc = sp.cool, th = sp.heat, r = sei.TstatRange;
  // Where the range's line starts and ends: below range 0 as range 0's,
  // beyond range 4 as range 4's.
  double low = tc + r, high = 130;
  switch (nOpRange) {
    case 0:
      fTBase = static_cast<float>(tc + r);
      fTSpan = static_cast<float>(130 - fTBase);
      break;
    case 1:
      fTBase = sp.cool;
      fTSpan = sei.TstatRange;
      low = tc;
      high = tc + r;
      break;
    case 2:
      fTBase = sp.heat;
      fTSpan = sp.cool - sp.heat;
      low = th;
      high = tc;
      break;
    case 3:
      fTBase = static_cast<float>(th - r);
      fTSpan = sei.TstatRange;
      low = th - r;
      high = th;
      break;
    case 4:
      fTBase = 30;
      fTSpan = static_cast<float>(th - r - 30);
      low = 30;
      high = th - r;
      break;
    default:
      if (nOpRange > 4) {
        low = 30;
        high = th - r;
      }
      break;
  }
  return {fTBase, fnGreaterOf(fTSpan, 0.01f), low, high};
}

// The extraction rates of range nOpRange's line at lowT (fERMin) and highT
// (fERMax): the range's own end temperatures, or those of a piece of a range
// whose line bends.
void CSimEngine::ExtractionLine(int nZone, int16_t nFanStatus, float fTColdDeck, float fTHotDeck,
                                float fTPlen, int16_t nOpRange, bool bReheatAvail, bool bSpaceHtAvail,
                                float fFracVent, float fTNeutral, double lowT, double highT, float& fERMin,
                                float& fERMax) {
  Trap("CalcERMaxERMin()", [&] {
    const CSimEngineInput& sei = SeiAt(nZone);
    const double k = m_fRhoCpK;
    const int32_t tt = sei.TermType;
    const double qrh = bReheatAvail && DeliversReheat(tt) ? sei.ReheatCapy : 0.0;
    const double qsh = bSpaceHtAvail ? sei.SpaceHtCapy : 0.0;
    if (nFanStatus == FanStatus::Off) {
      double heat = qsh;
      if ((tt == 5 || tt == 6) && bReheatAvail) heat += qrh;
      fERMin = fERMax = 0;
      if (nOpRange == 3) fERMin = static_cast<float>(-heat);
      if (nOpRange == 4) fERMin = fERMax = static_cast<float>(-heat);
      return;
    }
    const bool on = nFanStatus == FanStatus::On;
    const AirflowRange air = PrimaryAirflow(nZone);
    const double vmax = air.most, vmin = air.least, vf = sei.TermFanCFM;
    const double tcold = fTColdDeck, thot = fTHotDeck, tplen = fTPlen, tneut = fTNeutral;
    const double caps = tt == 10 ? qrh : qrh + qsh;
    // Terms written "if on: x, else 0".
    const auto ifOn = [on](double x) { return on ? x : 0.0; };
    // The extraction rate at the lower (lo) and upper (hi) temperature of
    // the range; nullopt leaves the outputs as they were.
    double lo = 0, hi = 0;
    bool known = nOpRange >= 0 && nOpRange <= 4;
    const auto cold = [&](double v, double t) { return v * k * (t - tcold); };
    const auto hot = [&](double v, double t) { return v * k * (t - thot); };
    // A terminal opens its hot deck to warm its zone, never to cool it.
    const auto warming = [](double x) { return std::min(0.0, x); };

    if (HasDiffuserLine(in_.ASSystemType, tt)) {
      const bool multizone = IsMultizoneDamper(in_.ASSystemType, tt);
      const auto heating = [&](double t) {
        double x = multizone ? hot(vmax, t) : cold(vmin, t);
        if (tt == 7) x += warming((vmax - vmin) * k * (t - thot));
        return x;
      };
      const auto minimum = [&](double t) {
        return ifOn(multizone ? MultizoneDeadband(vmax * k, t, tcold, thot) : cold(vmin, t));
      };
      switch (nOpRange) {
        case 0: hi = cold(vmax, highT); lo = cold(vmax, lowT); break;
        case 1: hi = cold(vmax, highT); lo = minimum(lowT); break;
        case 2: hi = minimum(highT); lo = minimum(lowT); break;
        case 3: hi = minimum(highT); lo = heating(lowT); break;
        case 4: hi = heating(highT); lo = heating(lowT); break;
      }
    } else if (tt == 5) {
      // The box fan runs with the central fan, its heat staying in the zone.
      const double boxFan = BoxFanHeat(sei);
      const auto mix = [&](double t) { return (vmax - vmin) * k * (t - tplen) + cold(vmin, t) - boxFan; };
      const auto full = [&](double t) { return cold(vmax, t) - boxFan; };
      switch (nOpRange) {
        case 0: hi = full(highT); lo = full(lowT); break;
        case 1: hi = full(highT); lo = ifOn(mix(lowT)); break;
        case 2: hi = ifOn(mix(highT)); lo = ifOn(mix(lowT)); break;
        case 3: hi = ifOn(mix(highT)); lo = mix(lowT); break;
        case 4: hi = mix(highT); lo = mix(lowT); break;
      }
    } else if (tt == 6) {
      const double boxFan = BoxFanHeat(sei);
      const auto boxHeat = [&](double t) { return vf * k * (t - tplen) + cold(vmin, t) - boxFan; };
      switch (nOpRange) {
        case 0: hi = cold(vmax, highT); lo = cold(vmax, lowT); break;
        case 1: hi = cold(vmax, highT); lo = ifOn(cold(vmin, lowT)); break;
        case 2: hi = ifOn(cold(vmin, highT)); lo = ifOn(cold(vmin, lowT)); break;
        case 3: hi = ifOn(cold(vmin, highT)); lo = boxHeat(lowT); break;
        case 4: hi = boxHeat(highT); lo = boxHeat(lowT); break;
      }
    } else if (tt == 8 || tt == 9) {
      switch (nOpRange) {
        case 0: hi = cold(vmax, highT); lo = cold(vmax, lowT); break;
        case 1: hi = cold(vmax, highT); lo = 0; break;
        case 2: hi = 0; lo = 0; break;
        case 3: hi = 0; lo = hot(vmax, lowT); break;
        case 4: hi = hot(vmax, highT); lo = hot(vmax, lowT); break;
      }
    } else if (tt == 10) {
      // A four-pipe induction unit's coil at full cooling removes what its
      // primary air would at the terminal cooling supply temperature the
      // sizing found (a temperature of the line, no air's: it lies far below
      // any air where that air is only the zone's ventilation). Without a
      // cooling coil in the system, what its hot deck would.
      const bool induction = in_.ASSystemType == static_cast<int32_t>(SimSystem_Types::FourPipeInduction);
      const double induced = induction && in_.ASClgCoilAvail ? in_.ASCoolingTermTemp : thot;
      const auto fullCooling = [&](double t) { return vmax * k * (t - induced); };
      switch (nOpRange) {
        case 0: hi = fullCooling(highT); lo = fullCooling(lowT); break;
        case 1: hi = fullCooling(highT); lo = ifOn(cold(vmax, lowT)); break;
        case 2: hi = ifOn(cold(vmax, highT)); lo = ifOn(cold(vmax, lowT)); break;
        case 3: hi = ifOn(cold(vmax, highT)); lo = cold(vmax, lowT); break;
        case 4: hi = cold(vmax, highT); lo = cold(vmax, lowT); break;
      }
    } else if (tt == 12) {
      const double vv = vmin * fFracVent;
      const auto vent = [&](double t) { return vv * k * (t - tneut); };
      switch (nOpRange) {
        case 0: hi = cold(vmax, highT) + vent(highT); lo = cold(vmax, lowT) + vent(lowT); break;
        case 1: hi = cold(vmax, highT) + vent(highT); lo = vent(lowT); break;
        case 2: hi = vent(highT); lo = vent(lowT); break;
        case 3: hi = vent(highT); lo = warming(hot(vmax, lowT)) + vent(lowT); break;
        case 4: hi = warming(hot(vmax, highT)) + vent(highT); lo = warming(hot(vmax, lowT)) + vent(lowT); break;
      }
    } else {
      known = false;
    }
    if (!known) return;
    if (nOpRange == 3) lo -= caps;
    if (nOpRange == 4) {
      lo -= caps;
      hi -= caps;
    }
    fERMin = static_cast<float>(lo);
    fERMax = static_cast<float>(hi);
  });
}

// --------------------------------------------------- supply air temperature

void CSimEngine::SupplyAirReset(int16_t nFanStatus, int nNumZones, float fTSupClg, float fTSupHtg, float fTNeutral,
                                float fTamb, bool bOccupied, float& fTColdDeck, float& fTHotDeck) {
  Trap("SupplyAirReset()", [&] {
    fTColdDeck = fTHotDeck = m_fColdDeckAsked = fTNeutral;
    const int32_t sys = in_.ASSystemType;
    const int first = IsSingleZoneSystem(sys) ? nNumZones : 1;

    // A single-zone system (a zone unit, or the air handler of one zone)
    // holds a constant supply temperature at full demand only: its coil still
    // throttles through the thermostat's range, from the no-demand (reset)
    // temperature at the set point, as under a reset by zone demand. Held
    // from the set point on, the supply would jump there from the dead
    // band's.
    const auto control = [&](int32_t reset) {
      return IsSingleZoneSystem(sys) && (reset == 0 || reset == 1) ? 2 : reset;
    };
    // The cold and hot deck temperatures the zones call for, each zone at
    // the temperature zoneTemperature(z) gives; the cold deck as its control
    // asks for it, before the coil that cannot warm the air holds it at the
    // neutral temperature.
    const auto coldDeckAsked = [&](auto zoneTemperature) {
      const float tr = in_.ASCoolSysResetTemp;
      float deck = fTNeutral;
      switch (control(in_.ASCoolSysSupAirReset)) {
        case 0:
        case 1:
          deck = fTSupClg;
          break;
        case 2:
        case 3:
          deck = tr;
          for (int z = first; z <= nNumZones; ++z) {
            const CSimEngineInput& sei = SeiAt(z);
            const float t = static_cast<float>(
                tr + Div((static_cast<double>(zoneTemperature(z)) - Effective(bOccupied, sei).cool) * (fTSupClg - tr),
                         sei.TstatRange));
            deck = fnLesserOf(deck, t);
          }
          break;
        case 4: {
          const double x = Div(static_cast<double>(fTamb) - in_.ASCoolSysOAMinTemp,
                               static_cast<double>(in_.ASCoolSysOAMaxTemp) - in_.ASCoolSysOAMinTemp);
          deck = fnLesserOf(static_cast<float>(fTSupClg + (static_cast<double>(tr) - fTSupClg) * x), tr);
          break;
        }
        default:
          break;
      }
      deck = fnGreaterOf(deck, fTSupClg);
      if (nFanStatus == FanStatus::Cycling) deck = fTSupClg;
      return deck;
    };
    const auto coldDeckFor = [&](auto zoneTemperature) {
      return fnLesserOf(coldDeckAsked(zoneTemperature), fTNeutral);
    };
    const auto hotDeckFor = [&](auto zoneTemperature) {
      const float tr = in_.ASHeatSysResetTemp;
      float deck = fTNeutral;
      switch (control(in_.ASHeatSysSupAirReset)) {
        case 0:
        case 1:
          deck = fTSupHtg;
          break;
        case 2:
        case 3:
          deck = tr;
          for (int z = first; z <= nNumZones; ++z) {
            const CSimEngineInput& sei = SeiAt(z);
            const float t = static_cast<float>(
                tr + Div((static_cast<double>(zoneTemperature(z)) - Effective(bOccupied, sei).heat) * (tr - fTSupHtg),
                         sei.TstatRange));
            deck = fnGreaterOf(deck, t);
          }
          break;
        case 4: {
          const double x = Div(static_cast<double>(fTamb) - in_.ASHeatSysOAMinTemp,
                               static_cast<double>(in_.ASHeatSysOAMinTemp) - in_.ASHeatSysOAMaxTemp);
          deck = fnGreaterOf(static_cast<float>(tr + (static_cast<double>(tr) - fTSupHtg) * x), tr);
          break;
        }
        default:
          break;
      }
      deck = fnLesserOf(deck, fTSupHtg);
      if (nFanStatus == FanStatus::Cycling) deck = fTSupHtg;
      return fnGreaterOf(deck, fTNeutral);
    };
    const auto zoneTemperature = [&](int z) { return CurrAt(z).TZone; };
    // A cold deck no zone asks to be cooler than the neutral air carries
    // that air as its duct warms it, down to the cooling supply temperature
    // (the coil takes the rest of the duct's heat).
    const auto coolingStep = [&] {
      m_fColdDeckAsked = coldDeckAsked(zoneTemperature);
      const float riding = fnGreaterOf(fTNeutral, fnLesserOf(fTNeutral + m_fColdDuctRise, fTSupClg));
      fTColdDeck = fnLesserOf(m_fColdDeckAsked, riding);
    };
    const auto heatingStep = [&] { fTHotDeck = hotDeckFor(zoneTemperature); };
    // In its dead band a single-zone system supplies air at a temperature
    // that runs from what its heating supplies at the heating set point to
    // what its cooling supplies at the cooling set point, each held as those
    // steps hold it (a cooling coil does not warm the air it takes, nor a
    // heating coil cool it). Meeting both there, the supply never jumps as
    // the zone crosses a set point: the heat removed grows with the zone
    // temperature, and every load has one zone temperature that carries it.
    const auto deadbandStep = [&] {
      const float coolEnd = coldDeckFor([&](int z) { return Effective(bOccupied, SeiAt(z)).cool; });
      const float heatEnd = hotDeckFor([&](int z) { return Effective(bOccupied, SeiAt(z)).heat; });
      fTColdDeck = 999;
      for (int z = first; z <= nNumZones; ++z) {
        const Setpoints sp = Effective(bOccupied, SeiAt(z));
        float t = fTNeutral;
        if (sp.heat < sp.cool)
          t = static_cast<float>(heatEnd - (static_cast<double>(heatEnd) - coolEnd) * (sp.heat - CurrAt(z).TZone) /
                                               (sp.heat - sp.cool));
        t = fnLesserOf(fnGreaterOf(t, fnLesserOf(coolEnd, heatEnd)), fnGreaterOf(coolEnd, heatEnd));
        fTColdDeck = fnLesserOf(fTColdDeck, t);
      }
      if (!m_bCoolCoilOn) fTColdDeck = fnGreaterOf(fTColdDeck, fTNeutral);
      if (!m_bHeatCoilOn) fTColdDeck = fnLesserOf(fTColdDeck, fTNeutral);
    };

    if (IsSingleZoneSystem(sys)) {
      m_bCoolCoilOn = in_.ASClgCoilAvail;
      m_bHeatCoilOn = in_.ASHtgCoilAvail;
      const int16_t mode = CurrAt(nNumZones).OpMode;
      if ((mode == 0 || mode == 1) && in_.ASClgCoilAvail) {
        coolingStep();
        m_bHeatCoilOn = false;
      }
      // A zone that calls for heat gives the cooling coil nothing to do,
      // whether a heating coil answers it or not: its air passes the idle
      // coil at the neutral temperature.
      if (mode == 3 || mode == 4) m_bCoolCoilOn = false;
      if ((mode == 3 || mode == 4) && in_.ASHtgCoilAvail) {
        heatingStep();
        fTColdDeck = fTHotDeck;
      }
      if (mode == 2) deadbandStep();
    } else if (sys == 7) {
      // The hot duct of a four-pipe induction system carries no air: it holds
      // the neutral air it would take in. The units' coils cool as the
      // terminal cooling supply does (ExtractionLine).
      m_bHeatCoilOn = false;
      m_bCoolCoilOn = in_.ASClgCoilAvail;
      if (in_.ASClgCoilAvail) coolingStep();
    } else if (sys == 2 || (sys >= 3 && sys <= 5) || (sys >= 8 && sys <= 11)) {
      m_bCoolCoilOn = in_.ASClgCoilAvail;
      if (in_.ASClgCoilAvail)
        coolingStep();
      else
        fTColdDeck = fTNeutral + m_fColdDuctRise;
      m_bHeatCoilOn = in_.ASHtgCoilAvail;
      if (in_.ASHtgCoilAvail)
        heatingStep();
      else
        fTHotDeck = fTNeutral + m_fHotDuctRise;
      // A two-fan dual duct's hot deck is the return air its own fan gives,
      // warmed by its coil if it has one: never cooler than that air, and
      // without a coil that air itself, not the cold deck fan's neutral air.
      if (sys == 10 && m_fHotDeckFloor > std::numeric_limits<float>::lowest())
        fTHotDeck = in_.ASHtgCoilAvail ? fnGreaterOf(fTHotDeck, m_fHotDeckFloor) : m_fHotDeckFloor;
    }
  });
}

// A deck reset by its zones' demand and the zones it serves hold each other:
// the zones' temperatures follow the deck they are given, and the deck they
// call for follows their temperatures; the hour's deck is the one at which
// the two agree, and SupplySettling finds it. Accepted anywhere within half a
// degree of their call, as the reset once was, the deck (and with it the
// zones' loads, by a percent or two) would depend on where the passes began,
// so that two different days could each repeat themselves.
bool CSimEngine::DecksSettled(DeckTries& tries, int pass, float coldGiven, float hotGiven, float& fTColdDeck,
                              float& fTHotDeck, bool& allFound, float& missAtLimit) {
  // Should the passes run out first, decks within this much of the zones'
  // call (°F) are kept: the fan is not stepped down for them.
  constexpr float kMissAtPassLimit = 0.5f;
  constexpr int kPasses = 20;
  const bool hotReset = ResetsHotDeck(in_.ASSystemType);
  const float coldMiss = std::fabs(fTColdDeck - coldGiven);
  const float hotMiss = hotReset ? std::fabs(fTHotDeck - hotGiven) : 0.0f;
  const float miss = fnGreaterOf(coldMiss, hotMiss);
  bool settled = miss <= kSupplySettled;
  missAtLimit = -1;
  if (!settled && pass == kPasses) {
    missAtLimit = miss;
    if (miss > kMissAtPassLimit) allFound = false;
    settled = true;
  }
  if (settled) {
    // The decks the zones were solved with.
    fTColdDeck = coldGiven;
    if (hotReset) fTHotDeck = hotGiven;
    return true;
  }
  if (hotReset && coldMiss > kSupplySettled && hotMiss > kSupplySettled) {
    fTColdDeck = SwingDamped(tries.coldBefore, coldGiven, fTColdDeck);
    fTHotDeck = SwingDamped(tries.hotBefore, hotGiven, fTHotDeck);
    tries.cold = tries.hot = SupplySettling{};
    return false;
  }
  tries.coldBefore = tries.hotBefore = DeckTries::Pass{};
  fTColdDeck = coldMiss <= kSupplySettled ? coldGiven : tries.cold.Next(coldGiven, fTColdDeck);
  if (hotReset) {
    fTHotDeck = hotMiss <= kSupplySettled ? hotGiven : tries.hot.Next(hotGiven, fTHotDeck);
    // A deck's tries were made with the other deck where it was: once that
    // moves, they bracket nothing.
    if (fTColdDeck != coldGiven) tries.hot = SupplySettling{};
    if (fTHotDeck != hotGiven) tries.cold = SupplySettling{};
  }
  return false;
}

// The next try of a deck that moves with the other deck, whose tries then
// bracket nothing: the zones answer both decks at once, and taken as each
// pass called for them the two swung from side to side of where they agree,
// by some three quarters of the last swing a pass, until the passes ran out
// (a type 9 air handler's decks 0.18 F apart from their zones' call in 17
// stored hours). Where the line through this pass and the one before falls
// (the deck called for swings against the one given), the next try is where
// that line calls for the deck it is given; otherwise the deck called for.
float CSimEngine::SwingDamped(DeckTries::Pass& before, float given, float called) {
  double next = called;
  if (before.known && given != before.given) {
    const double slope = (static_cast<double>(called) - before.called) / (static_cast<double>(given) - before.given);
    if (slope < 0) next = given + (static_cast<double>(called) - given) / (1 - slope);
  }
  before = {given, called, true};
  return static_cast<float>(next);
}

int16_t CSimEngine::fnFanRunning(bool bOccupied, int16_t nOpRange, bool bSpaceHtAvail, bool bReheatAvail,
                                 int32_t nTermType) {
  const bool vvt = in_.ASSystemType == kVVT;
  const bool heatAvail = in_.ASHtgCoilAvail || bReheatAvail;
  if (nOpRange < 0 || nOpRange > 4) return bOccupied && vvt ? FanStatus::Cycling : FanStatus::Off;
  if (bOccupied) {
    if (vvt) return FanStatus::Cycling;
    const bool cycled = in_.ASCoolSysFanCycled || in_.ASHeatSysFanCycled;
    if (nOpRange <= 1) return cycled ? FanStatus::Cycling : FanStatus::On;
    if (nOpRange == 2) return cycled ? FanStatus::Off : FanStatus::On;
    if (heatAvail) return cycled ? FanStatus::Cycling : FanStatus::On;
    return cycled ? FanStatus::Off : FanStatus::On;
  }
  if (nOpRange <= 1) return FanStatus::Cycling;
  if (nOpRange == 2) return FanStatus::Off;
  if (vvt) return FanStatus::Cycling;
  const bool fanPowered = nTermType == 5 || nTermType == 6;
  return !fanPowered && !bSpaceHtAvail && heatAvail ? FanStatus::Cycling : FanStatus::Off;
}

// ------------------------------------------------------------ zone analysis

bool CSimEngine::SolveInRange(int z, int16_t range, const ZoneSolve& s, float& qz) {
  const CSimEngineInput& sei = SeiAt(z);
  CCurrentZoneState& cz = CurrAt(z);
  const CPreviousZoneState& prev = PrevAt(z);
  for (int iteration = 1;; ++iteration) {
    const float tPrev = cz.TZone;
    qz = cz.Qz;
    const RangeLine line = LineOfRange(sei, s.occupied, range, s.reheat, s.spaceHeat, 0, 0);
    float tBase = line.base, span = line.span;
    float t = 0;
    // A bent line is solved piece by piece: the straight line over the whole
    // range is needed only where it does not bend.
    if (LineBends(range, tBase, span, s)) {
      t = SolveBentLine(z, range, tBase, span, s, qz);
    } else {
      float erMin = 0, erMax = 0;
      if (ReachesDown(range, s)) {
        const float top = tBase + span;
        tBase = BelowAnyDesign;
        span = top - tBase;
        LineOver(z, range, s, tBase, top, erMin, erMax);
      } else {
        LineOver(z, range, s, line.low, line.high, erMin, erMax);
      }
      t = SolveZone(z, sei, cz, prev, erMin, erMax, span, tBase, qz, s.dayType);
    }
    if (!s.repeat) return true;
    float tHigh = 0, tLow = 0;
    CheckRange(s.occupied, range, sei, tHigh, tLow);
    const float change = std::fabs(tPrev - t);
    const bool settled = change < 0.1f && fnLesserOf(std::fabs(tHigh - t), std::fabs(tLow - t)) >= change;
    // A range whose zone does not settle within its passes is not taken:
    // the search goes on to the next.
    if (settled || iteration == 20) return settled;
  }
}

float CSimEngine::SolveZone(int /*z*/, const CSimEngineInput& sei, CCurrentZoneState& cz,
                            const CPreviousZoneState& prev, float erMin, float erMax, float span, float tBase,
                            float qz, int32_t nDayType) {
  const double g0 = sei.g0;
  const double w = (static_cast<double>(erMax) - erMin) / span;  // the range's line ER = s + w x T
  const double s = erMin - tBase * w;
  const double a = RoomDrive(sei, prev, qz, nDayType);
  float er = static_cast<float>(Div(g0 * s + a * w, g0 + w));
  er = fnGreaterOf(fnLesserOf(er, erMax), erMin);
  const float t = WithinLimits(Div(a - er, g0), a, g0, er, nDayType);
  cz.ER = er;
  cz.TZone = t;
  return t;
}

// The lines of the dead band and of full heating bend where the zone passes
// a deck's temperature: a multizone damper mixes its zone's air to nothing
// only between them, and a box opens its hot deck only to warm its zone.
bool CSimEngine::LineBends(int16_t range, float tBase, float span, const ZoneSolve& s) const {
  if ((range != 2 && range != 4) || s.fanStatus == FanStatus::Off) return false;
  const auto inside = [&](float t) { return t > tBase && t < tBase + span; };
  return inside(s.coldDeck) || inside(s.hotDeck);
}

// Each straight piece of a bent line is tried for the one the zone settles in.
float CSimEngine::SolveBentLine(int z, int16_t range, float tBase, float span, const ZoneSolve& s, float qz) {
  const CSimEngineInput& sei = SeiAt(z);
  CCurrentZoneState& cz = CurrAt(z);
  const float top = tBase + span;
  std::array<float, 4> bends{tBase, s.coldDeck, s.hotDeck, top};
  for (float& b : bends) b = fnLesserOf(fnGreaterOf(b, tBase), top);
  std::sort(bends.begin(), bends.end());
  float t = cz.TZone;
  bool lowest = true;
  for (std::size_t k = 0; k + 1 < bends.size(); ++k) {
    const float from = bends[k], to = bends[k + 1];
    if (!(to > from)) continue;
    const bool down = lowest && ReachesDown(range, s);
    const float base = down ? BelowAnyDesign : from;
    float erMin = 0, erMax = 0;
    LineOver(z, range, s, base, to, erMin, erMax);
    t = SolveZone(z, sei, cz, PrevAt(z), erMin, erMax, to - base, base, qz, s.dayType);
    if ((down || t >= from) && t <= to) break;
    lowest = false;
  }
  return t;
}

// At the heating design a zone nothing keeps above the engine's lowest
// temperature falls to its own: the line of full heating reaches on down.
bool CSimEngine::ReachesDown(int16_t range, const ZoneSolve& s) {
  return range == 4 && s.dayType == static_cast<int32_t>(SimTypeOfDay::DesignHeating);
}

void CSimEngine::LineOver(int z, int16_t range, const ZoneSolve& s, double from, double to, float& erMin,
                          float& erMax) {
  ExtractionLine(z, s.fanStatus, s.coldDeck, s.hotDeck, s.plenumIsZone ? CurrAt(z).TZone : s.plenum, range,
                 s.reheat, s.spaceHeat, s.fracVent, s.neutral, from, to, erMin, erMax);
}

double CSimEngine::RoomDrive(const CSimEngineInput& sei, const CPreviousZoneState& prev, double qz,
                             int32_t nDayType) const {
  const double tRef = nDayType == static_cast<int32_t>(SimTypeOfDay::DesignHeating) ? sei.TOccHeat : sei.TOccCool;
  return (static_cast<double>(sei.g0) + sei.g1 + sei.g2) * tRef - sei.g1 * prev.TZoneLastHr -
         sei.g2 * prev.TZone2HrsAgo + qz - sei.p1 * (static_cast<double>(prev.ERPrev) - prev.QzPrev);
}

float CSimEngine::WithinLimits(double t, double a, double g0, float& er, int32_t nDayType) {
  const float free = static_cast<float>(t);
  const float held = WithinZoneLimits(free, nDayType);
  if (held != free) er = static_cast<float>(a - g0 * held);
  return held;
}

int16_t CSimEngine::StoredMode(int16_t range) {
  if (range == 0) return ZoneOpMode::Cooling;
  if (range == 4) return ZoneOpMode::Heating;
  return range;
}

float CSimEngine::VVTFractions(float fTColdDeck, float fTHotDeck, float fTNeutral, bool bOccupied) {
  const float changeover = in_.ASChangeoverTime / 60.0f;
  const float previousVent = m_fFracVent;
  float maxCool = 0, maxHeat = 0;
  m_fFracChangeover = 0;
  // A unit with no heating coil never changes over to heating: its hot deck
  // is the mixed air it blows anyway. Asked to heat with it, a zone a shade
  // cooler than that air took the rest of the hour and every other zone's
  // ventilation air; the mixed air then jumped by degrees as the zone crossed
  // it, no hour's passes agreed, and a January design day settled on either
  // of two days some 8 % of a zone's peak apart.
  const bool heats = in_.ASHtgCoilAvail;
  for (int z = 1; z <= NumZones(); ++z) {
    const CSimEngineInput& sei = SeiAt(z);
    const CCurrentZoneState& cz = CurrAt(z);
    const double x = cz.ER - static_cast<double>(sei.MinFlow) * m_fRhoCpK * m_fFracVent * (cz.TZone - fTNeutral);
    if ((cz.OpMode == 0 || cz.OpMode == 1) && cz.TZone > fTColdDeck)
      maxCool = fnGreaterOf(maxCool, static_cast<float>(Div(x, static_cast<double>(sei.MaxCFM) * m_fRhoCpK * (cz.TZone - fTColdDeck))));
    if (heats && (cz.OpMode == 3 || cz.OpMode == 4) && cz.TZone < fTHotDeck)
      maxHeat = fnGreaterOf(maxHeat, static_cast<float>(Div(x, static_cast<double>(sei.MaxCFM) * m_fRhoCpK * (cz.TZone - fTHotDeck))));
  }
  m_fFracCool = fnLesserOf(fnGreaterOf(maxCool, 0.0f), 1.0f);
  if (!CycledFanRuns(m_fFracCool)) m_fFracCool = 0;
  if (m_fFracCool > 0 && maxHeat > 0) m_fFracChangeover = fnLesserOf(changeover, 1.0f - m_fFracCool);
  m_fFracHeat = fnLesserOf(fnGreaterOf(maxHeat, 0.0f), 1.0f - m_fFracCool - m_fFracChangeover);
  if (!CycledFanRuns(m_fFracHeat)) m_fFracHeat = 0;
  m_fFracVent = bOccupied ? 1.0f - m_fFracCool - m_fFracChangeover - m_fFracHeat : 0.0f;
  return previousVent;
}

void CSimEngine::AnalyseZones(bool bOccupiedPeriod, float fTamb, float fTPlen, float fTNeutral,
                              const ZoneFlags& bSpaceHtAvail, const ZoneFlags& bReheatAvail, float fTSupClg,
                              float fTSupHtg, int16_t& nFanStatus, float& fTColdDeck, float& fTHotDeck,
                              ZoneValues& fQZone, int32_t nDayType) {
  const int n = NumZones();
  const int32_t sys = in_.ASSystemType;
  const bool vvt = sys == kVVT;
  m_fFracVent = 0;
  for (int z = 1; z <= n; ++z) {
    CCurrentZoneState& cz = CurrAt(z);
    cz.TZone = PrevAt(z).TZoneLastHr;
    cz.OpMode = fnOpRange(bOccupiedPeriod, cz.TZone, SeiAt(z), bReheatAvail(z), bSpaceHtAvail(z));
  }
  // Outside the occupied hours no zone asks for the fan to run the whole hour
  // (fnFanRunning): a search begun with it on always goes on to the cycled
  // fan, and the zones solved with it on leave that round nothing it uses
  // (each zone is solved from its history, and a cycled fan's decks are the
  // design supply temperatures), so the search begins there. A single-zone
  // system's supply follows the range its zone was left in: its search still
  // begins with the fan on.
  const bool fanOnNeverAsked = !bOccupiedPeriod && !IsSingleZoneSystem(sys);
  nFanStatus =
      (in_.ASCoolSysFanCycled || in_.ASHeatSysFanCycled || vvt || fanOnNeverAsked) ? FanStatus::Cycling : FanStatus::On;

  // How far the decks and the VVT fractions of the fan status kept still
  // moved where their passes ran out; -1 where they settled.
  float deckMiss = -1, fractionMiss = -1;
  for (;;) {  // fan-status iteration
    SupplyAirReset(nFanStatus, n, fTSupClg, fTSupHtg, fTNeutral, fTamb, bOccupiedPeriod, fTColdDeck, fTHotDeck);
    int16_t request = 0;
    bool allFound = true;
    fractionMiss = -1;
    for (int fraction = 1;; ++fraction) {
      DeckTries decks;
      bool converged = false;
      for (int pass = 1; !converged; ++pass) {
        request = 0;
        allFound = true;
        for (int z = 1; z <= n; ++z) {
          const CSimEngineInput& sei = SeiAt(z);
          CCurrentZoneState& cz = CurrAt(z);
          const CPreviousZoneState& prev = PrevAt(z);
          const bool reheat = bReheatAvail(z), spaceHt = bSpaceHtAvail(z);
          // The zone's ranges, the same for every range its search tries.
          const RangeEnds ends = OpRangeEnds(bOccupiedPeriod, sei, reheat, spaceHt);
          const bool downwards = OpRange(ends, prev.TZoneLastHr) >= 3;
          const ZoneSolve solve{bOccupiedPeriod, nFanStatus, fTColdDeck, fTHotDeck, false, fTPlen, m_fFracVent,
                                fTNeutral, reheat, spaceHt, nDayType, vvt};
          const bool found = SearchRanges(
              downwards, cz.OpMode,
              [&](int16_t range) {
                SolveInRange(z, range, solve, fQZone(z));
                cz.OpMode = OpRange(ends, cz.TZone);
                return cz.OpMode == range || (vvt && (downwards ? cz.OpMode > range : cz.OpMode < range));
              },
              [&](int16_t range) { return OnRangeEnd(ends, cz.TZone, range); });
          if (found)
            request = static_cast<int16_t>(request | fnFanRunning(bOccupiedPeriod, cz.OpMode, spaceHt, reheat, sei.TermType));
          allFound = allFound && found;
        }
        const float coldBefore = fTColdDeck, hotBefore = fTHotDeck;
        SupplyAirReset(nFanStatus, n, fTSupClg, fTSupHtg, fTNeutral, fTamb, bOccupiedPeriod, fTColdDeck, fTHotDeck);
        converged = DecksSettled(decks, pass, coldBefore, hotBefore, fTColdDeck, fTHotDeck, allFound, deckMiss);
      }
      if (!vvt) break;
      const float previousVent = VVTFractions(fTColdDeck, fTHotDeck, fTNeutral, bOccupiedPeriod);
      const float moved = std::fabs(m_fFracVent - previousVent);
      if (!(moved > 0.005f)) break;
      if (fraction == 20) {
        fractionMiss = 100.0f * moved;
        break;
      }
    }
    if (request == nFanStatus && allFound) break;
    if (nFanStatus == FanStatus::Off) break;
    nFanStatus = nFanStatus == FanStatus::Cycling ? FanStatus::Off : FanStatus::Cycling;
  }
  if (deckMiss >= 0) PassesRanOut(PassLoop::DeckReset, deckMiss);
  if (fractionMiss >= 0) PassesRanOut(PassLoop::VVTFractions, fractionMiss);
  for (int z = 1; z <= n; ++z) CurrAt(z).OpMode = StoredMode(CurrAt(z).OpMode);
}

}  // namespace Simrel

// The hourly calculation: dispatch by system type, the iteration frame of
// the central sequences and the single-path sequence (types 1, 2, 7, 8).

#include <algorithm>
#include <cmath>

#include "Simrel/Arith.h"
#include "Simrel/CSimEngine.h"
#include "Simrel/Hour.h"
#include "Simrel/HumiditySettling.h"

namespace Simrel {


bool CSimEngine::Calculate(int32_t nDayType, bool bOccupiedPeriod, float fTamb, float fWamb, float fTotPeople,
                           float fSysSens, float fSysLat, float fLatUA, const ZoneFlags& bSpaceHtAvail,
                           const ZoneFlags& bReheatAvail, float fQPlenum, float fVentSch) {
  const int32_t sys = in_.ASSystemType;
  if (sys < 1 || sys > 17) return true;  // no sequence: nothing changes
  m_bCallFailed = false;
  const auto runHour = [&] {
    Hour h{nDayType, bOccupiedPeriod, fTamb, fWamb, fTotPeople, fSysSens, fSysLat, fLatUA, bSpaceHtAvail,
           bReheatAvail, fQPlenum, fVentSch};
    h.fWLeakEst = m_fInitWLeak;
    h.fWZone = StartingHumidity(fWamb);
    h.fTPlenEst = m_fInitTPlenum;
    h.fTNeutral = m_fInitTNeutral;
    h.fTCoolingSupply = in_.ASCoolingSupplyTemp;
    // Outside the occupied hours the fan mostly stands still and the plenum's
    // heat goes back to the zones: the passes start from that.
    h.fPlenumToZones = bOccupiedPeriod ? 0.0f : 1.0f;
    KeepZoneLoadsGiven();
    switch (static_cast<SimSystem_Types>(sys)) {
      case SimSystem_Types::SingleZoneCAV:
      case SimSystem_Types::CAVWithTerminalReheat:
      case SimSystem_Types::FourPipeInduction:
      case SimSystem_Types::VAV:
        SinglePathSequence(h);
        break;
      case SimSystem_Types::TwoDeckMultizone:
      case SimSystem_Types::ThreeDeckMultizone:
      case SimSystem_Types::DualDuctCAV:
      case SimSystem_Types::OneFanDualDuctVAV:
        OneFanMultiDeckSequence(h);
        break;
      case SimSystem_Types::TwoFanDualDuctVAV:
        TwoFanDualDuctSequence(h);
        break;
      case SimSystem_Types::VVT:
        VVTSequence(h);
        break;
      case SimSystem_Types::TemperingVentilation:
        TemperingSequence(h);
        break;
      case SimSystem_Types::ConvectiveCoolingHeating:
        ConvectiveSequence(h);
        break;
      default:
        ZoneUnitSequence(h);
        break;
    }
    ZonesAirAsStored();
    PlenumAirAsStored();
    ExhaustAsStored(h);
  };
  try {
    m_fQZone.Resize(NumZones());
    KeepHourStart();
    // The latent heat of what condenses in a zone is the zone's sensible
    // heat in the same hour: the hour runs again from its start with each
    // zone's load raised by it until what condenses is the heat it was run
    // with. The heating design's steady hour alike: a humidifier's water
    // condenses in zones that nothing keeps warm. A zone whose condensate
    // jumps (fan-powered boxes held across a jump of their own in the
    // plenum, a cycled fan's run) is pinned down by halving the heats that
    // bracket the jump, a run each, to a millionth of itself: from a bracket
    // of some hundred Btu/h that took up to 54 runs, and 20 ran out in over
    // a thousand hours of the design days, stored ones among them.
    constexpr int kRuns = 60;
    for (int run = 1;; ++run) {
      runHour();
      float moved = 0;
      if (IterationEnds(!CondensateHeatMoved(moved), run, PassLoop::ZoneCondensate, moved, 0, kRuns)) break;
      BackToHourStart();
    }
  } catch (const StepFailed&) {
    return false;
  } catch (...) {
    Report(vb::CurrentError(), "Calculate()");
    return false;
  }
  return !m_bCallFailed;
}

// The plenum's air is the zones' air as they return it, but where water
// condensed in it: then it holds what is left, saturated.
void CSimEngine::PlenumAirAsStored() {
  if (!(out_.SeoQReturnCondensate > 0)) out_.SeoWPlen = out_.SeoWReturn;
}

void CSimEngine::KeepHourStart() {
  m_hourStart = static_cast<const detail::EngineState&>(*this);
  m_zonesAtStart.resize(static_cast<std::size_t>(NumZones()));
  for (int z = 1; z <= NumZones(); ++z) m_zonesAtStart[static_cast<std::size_t>(z - 1)] = CurrAt(z);
  m_condensateHeat.assign(static_cast<std::size_t>(NumZones()), CondensateHeatTry{});
}

void CSimEngine::BackToHourStart() {
  static_cast<detail::EngineState&>(*this) = m_hourStart;
  for (int z = 1; z <= NumZones(); ++z) {
    const auto k = static_cast<std::size_t>(z - 1);
    CCurrentZoneState& cz = CurrAt(z);
    cz = m_zonesAtStart[k];
    cz.Qz = static_cast<float>(cz.Qz + m_condensateHeat[k].heat);
  }
}

// A zone's condensate falls as the heat it was run with rises (the zone
// warmer, given more air): the next heat is where the line through the
// zone's last two runs meets its own try. A heat that condensed more than
// itself lies below the one that settles, one that condensed less above it;
// a step that leaves what lies between falls back to its middle, so that a
// condensate that jumps (a unit's fan cycling, its coil turning wet) still
// pins the heat down, to where it jumps.
bool CSimEngine::CondensateHeatMoved(float& largest) {
  bool moved = false;
  largest = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    CondensateHeatTry& t = m_condensateHeat[static_cast<std::size_t>(z - 1)];
    const double condensed = CurrAt(z).Condensate, miss = condensed - t.heat;
    const double settled = kCondensateSettled * std::fabs(condensed) + kCondensateSettledBtu;
    if (std::fabs(miss) <= settled) continue;
    (miss > 0 ? t.below : t.above) = t.heat;
    const bool bracketed = !(t.above < 0);
    if (bracketed && t.above - t.below <= settled) continue;
    moved = true;
    largest = std::fmax(largest, static_cast<float>(std::fabs(miss)));
    double next = condensed;
    if (t.tried && miss != t.missBefore) next = t.heat - miss * (t.heat - t.heatBefore) / (miss - t.missBefore);
    if (!(next > t.below) || (bracketed && !(next < t.above)))
      next = bracketed ? 0.5 * (t.below + t.above) : t.below + std::fabs(miss);
    t.heatBefore = t.heat;
    t.missBefore = miss;
    t.heat = next;
    t.tried = true;
  }
  return moved;
}

bool CSimEngine::RunZoneAnalysis(bool bOccupiedPeriod, float fTamb, float fTPlen, float fTNeutral,
                                 const ZoneFlags& bSpaceHtAvail, const ZoneFlags& bReheatAvail, float fTSupClg,
                                 float fTSupHtg, int16_t& nFanStatus, float& fTColdDeck, float& fTHotDeck,
                                 ZoneValues& fQZone, int32_t nDayType) {
  return Trap("ZoneAnalysis()", [&] {
    AnalyseZones(bOccupiedPeriod, fTamb, fTPlen, fTNeutral, bSpaceHtAvail, bReheatAvail, fTSupClg, fTSupHtg,
                 nFanStatus, fTColdDeck, fTHotDeck, fQZone, nDayType);
  });
}

void CSimEngine::ZoneAnalysis(bool bOccupiedPeriod, float fTamb, float fTPlen, float fTNeutral,
                              const ZoneFlags& bSpaceHtAvail, const ZoneFlags& bReheatAvail, float fTSupClg,
                              float fTSupHtg, int16_t& nFanStatus, float& fTColdDeck, float& fTHotDeck,
                              ZoneValues& fQZone, int32_t nDayType) {
  KeepZoneLoadsGiven();
  // With the fan off no air passes the ceiling plenum: its heat goes back to
  // the rooms below, as in the hours the whole system runs, so that the days
  // after the zones alone start from the heat those hours leave in them. The
  // fan is taken to stand still outside the occupied hours, and the zones
  // are solved again where it turns out otherwise.
  const bool plenum = PlenumHoldsHeat();
  bool fanOff = plenum && !bOccupiedPeriod;
  for (int run = 1;; ++run) {
    GivePlenumHeatToZones(fanOff ? 1.0f : 0.0f);
    RunZoneAnalysis(bOccupiedPeriod, fTamb, fTPlen, fTNeutral, bSpaceHtAvail, bReheatAvail, fTSupClg, fTSupHtg,
                    nFanStatus, fTColdDeck, fTHotDeck, fQZone, nDayType);
    const bool off = nFanStatus == FanStatus::Off;
    if (!plenum || off == fanOff || run == 2) break;
    fanOff = off;
  }
}

bool CSimEngine::PlenumHoldsHeat() {
  for (int z = 1; z <= NumZones(); ++z)
    if (CurrAt(z).QPlenum != 0) return true;
  return false;
}

void CSimEngine::StartCentralPass(Hour& h) {
  ZeroSeo();
  GivePlenumHeatToZones(h.fPlenumToZones);
  m_fRunFractionHeld = h.fRunFractionHeld;
  m_bBoxAirHeld = h.boxAirHeld;
  h.fPassMiss = 0;
  out_.SeoTPlen = h.fTPlenEst;
  h.bPassConv = true;
  bool fanCycles = ZonesAndTerminals(h);
  // A fan at its limit cuts the zones' air: each zone is then solved again
  // with the air it is given, so that what it stores is what that air
  // removes, in this hour and in the history the next hour starts from.
  if (m_bFanAtLimit && GiveZonesTheirCutAir()) {
    fanCycles = ZonesAndTerminals(h);
    m_fAirGiven.Fill(0.0f);
  }
  // A fan-powered box delivers its primary air mixed with plenum air and its
  // own fan's heat, and at the ends of its ranges less or more than the
  // zone's controller line asked: the zone is solved on what it is given.
  // So is every zone of a cycled fan, as VVT's are: the fan runs for the
  // share of the hour its most demanding zone needs (or not at all), and
  // each zone's air flows for that share, whatever its own line asked. So is
  // a dual-duct VAV system's: its mixing box gives the zone at least its
  // minimum air while the fan runs, whatever the zone's line took for the
  // dead band, and none once the run fraction has stopped the fan.
  for (int z = 1; z <= NumZones(); ++z)
    if (fanCycles || DualDuctVAV() || IsFanPowered(SeiAt(z).TermType))
      SolveOnWhatItIsGiven(z, h.fCoolRunFrac, h);
}

bool CSimEngine::DualDuctVAV() const {
  return in_.ASSystemType == static_cast<int32_t>(SimSystem_Types::OneFanDualDuctVAV) ||
         in_.ASSystemType == static_cast<int32_t>(SimSystem_Types::TwoFanDualDuctVAV);
}

bool CSimEngine::ZonesAndTerminals(Hour& h) {
  float coolingSupply = h.fTCoolingSupply, heatingSupply = in_.ASHeatingSupplyTemp;
  if (!RunZoneAnalysis(h.bOccupiedPeriod, h.fTamb, h.fTPlenEst, h.fTNeutral, h.bSpaceHtAvail, h.bReheatAvail,
                       coolingSupply, heatingSupply, h.nFanStatus, out_.SeoTColdDeck, out_.SeoTHotDeck, m_fQZone,
                       h.nDayType))
    throw StepFailed{};
  // Held across a jump in the zones' call, the fan runs its share of the
  // hour even where the zones, solved without it, call for nothing.
  if (m_fRunFractionHeld > 0 && h.nFanStatus == FanStatus::Off) h.nFanStatus = FanStatus::Cycling;
  const bool fanCycles = h.nFanStatus == FanStatus::Cycling;
  Terminals(h.bOccupiedPeriod, h.nFanStatus, h.fTPlenEst, h.fTNeutral, h.bReheatAvail, h.bSpaceHtAvail,
            in_.ASSupplyFan1CFM, in_.ASSupplyFan2CFM, h.fCoolRunFrac, h.fHeatRunFrac, h.fBypassCFM);
  h.fanCycled = h.fanCycled || h.nFanStatus == FanStatus::Cycling;
  return fanCycles;
}

// With the fan off the decks deliver nothing, and the zones' balances are
// those of their infiltration and of the plenum air fan-powered boxes draw.
void CSimEngine::ReportZoneRH(Hour& h) {
  if (h.nFanStatus == FanStatus::Off) ZoneMoistureBalances(h, {});
  out_.SeoZoneRH = h.fRHZone;
}

// The zones' mixed air as it returns: none while no air leaves them, but the
// plenum air fan-powered boxes draw with the central fan off is that air.
float CSimEngine::ReturnHumidity(const Hour& h) { return h.fanOnRan || h.boxesDrewPlenumAir ? h.fWZone : 0.0f; }

// The zones were given the neutral air the pass before delivered; the passes
// go on until it is the air this pass delivers. Every zone takes the miss
// with its air: 0.05 F on 10,000 CFM is 540 Btu/h the zones remove and no
// part of the air handler gives, so the neutral air settles to 0.01 F. A
// cycled fan's miss flows only for its run fraction, and yet 0.05 F was
// still more than the hour's heat allows where a precool coil trimmed the
// outdoor air by a few hundredths of a degree (58 Btu/h of a cycled
// induction system's hour). Only a cycled fan with fan-powered boxes keeps
// 0.05 F: its run fraction moves with the neutral air and the boxes' plenum
// air, and settled that close, a cycled VAV system with such boxes went
// round a cycle of two design days. The miss allowed decides only whether
// the hour needs another pass: each pass it takes for any reason gives the
// zones the neutral air the pass before delivered. Kept at an older pass's
// while the plenum's share settled, a cycled fan running a sixth of the hour
// gave its zones air 0.038 F warmer than it delivered: some 40 Btu/h no air
// gave, more than the hour's balance of heat allows where the fan runs that
// little.
void CSimEngine::NeutralTest(Hour& h, float tn) { NeutralTest(h, tn, h.NeutralMissAllowed(HasFanPoweredBoxes())); }

void CSimEngine::NeutralTest(Hour& h, float tn, float allowed) { h.Settle(h.fTNeutral, tn, allowed); }

bool CSimEngine::HasFanPoweredBoxes() {
  for (int z = 1; z <= NumZones(); ++z)
    if (IsFanPowered(SeiAt(z).TermType)) return true;
  return false;
}

bool CSimEngine::HumidityConverged(float wPrev, float w) {
  if (wPrev > 0) return std::fabs(w - wPrev) / wPrev < kHumiditySettled;
  return w == 0;
}

double CSimEngine::ZonesWaterPerHumidity(const Hour& h) const { return m_fRhoHfgK * h.fZonesAir; }

float CSimEngine::HumidityMiss(float wPrev, float w) {
  return wPrev > 0 ? 100.0f * std::fabs(w - wPrev) / wPrev : 100.0f;
}

// The plenum air fan-powered boxes draw into their zones, CFM: what each
// such zone is given beyond its primary air. The boxes give it to their
// zones at the plenum temperature the pass estimated, so while they draw any
// the estimate settles as a supply does: the 0.5 F a plenum that only the
// return air passes settles to leaves half a Btu/h per CFM they draw of
// their zones' heat that neither the plenum nor any air shows.
double CSimEngine::BoxPlenumAir() {
  float mixed = 0, drawn = 0;
  AddInducedAir(mixed, drawn);
  return drawn;
}

// With the central fan off, the plenum takes the air that fan-powered boxes
// draw from the zones: the zones' air as this pass leaves them, which the
// plenum, colder, may hold less of. What it cannot hold condenses there, its
// heat warming the air the boxes draw, as with the fan running.
void CSimEngine::FanOffPlenum(Hour& h) {
  float t = 0, v = 0;
  AddInducedAir<float>(t, v);
  h.boxesDrewPlenumAir = v > 1.0f;
  if (v > 1.0f) {
    out_.SeoTPlen =
        WithinPlenumBounds(t, static_cast<float>(Div(h.fQPlenum, static_cast<double>(v) * m_fRhoCpK) + t), h.fTamb);
    m_fPlenumAirHeat = static_cast<double>(m_fRhoCpK) * v * (out_.SeoTPlen - t);
    ZoneMoistureBalances(h, {});
    PlenumAirCondenses(h.fWZone, v);
  }
}

void CSimEngine::KeepZoneLoadsGiven() {
  m_fZoneLoadGiven.Resize(NumZones());
  for (int z = 1; z <= NumZones(); ++z) m_fZoneLoadGiven(z) = CurrAt(z).Qz;
}

// A ceiling plenum whose air does not carry its heat away passes it down to
// the rooms under it: each zone takes back the share of its own roofs',
// walls' and lights' heat that no air carried, as a gain of the hour, as a
// ducted return would have left it in the zone. share: of the hour's plenum
// heat, the same for every zone.
void CSimEngine::GivePlenumHeatToZones(float share) {
  double back = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    CCurrentZoneState& cz = CurrAt(z);
    const double heat = static_cast<double>(share) * cz.QPlenum;
    cz.Qz = static_cast<float>(m_fZoneLoadGiven(z) + heat);
    back += heat;
  }
  out_.SeoQPlenumZones = static_cast<float>(back);
}

// The share of the hour's plenum heat no air carried away: all of it while
// no air passes the plenum, and what a plenum held at its temperature bounds
// could not give its air (the air leaves it no hotter than 130 F nor colder
// than 30 F; the heat beyond stays in the plenum and so reaches the rooms
// below, from which only the ceiling separates it, rather than vanishing).
// A cycled fan's air carries the plenum's heat only while it runs: the heat
// of the part of the hour it stands still goes back to the zones too.
float CSimEngine::PlenumHeatLeft(const Hour& h) const {
  if (h.fQPlenum == 0) return 0;
  return static_cast<float>(std::clamp(1 - RunShare(h) * m_fPlenumAirHeat / h.fQPlenum, 0.0, 1.0));
}

namespace {
// How closely the share of the plenum heat the zones were given and the
// share no air carried agree once they settle; tries of the share closer
// than that are one.
constexpr float kPlenumShareSettled = 0.001f;
}  // namespace

double CSimEngine::RunShare(const Hour& h) { return h.nFanStatus == FanStatus::Cycling ? h.fCoolRunFrac : 1.0; }

// How far the share of the plenum heat the zones were given may lie from the
// share left: 0.1 % of the plenum heat the air carries. A fan cycled for a
// small part of the hour carries little of it, and a miss of 0.1 % of all of
// it would then be a large part of what the air system does that hour, heat
// neither in the zones nor in any air.
float CSimEngine::PlenumShareAllowed(float left) { return kPlenumShareSettled * (1 - left); }

// The zones were solved with the share tried; the passes go on until the
// share tried and the share left agree as PlenumShareAllowed says, or within
// 1 Btu/h. A pass the hour takes for another reason tries the share left
// even so: a cycled fan's run, and with it the share left, follows the share
// tried, and a pass that landed barely inside the bound on one day and
// barely outside it on the next would keep its own share for the rest of the
// hour on the one and not on the other, and the design day would go round a
// cycle of two. With no air through the plenum the zones take back all of it:
// what they were not given no air carries either.
bool CSimEngine::PlenumHeatSettled(Hour& h) {
  const float left = PlenumHeatLeft(h);
  const float miss = std::fabs(left - h.fPlenumToZones);
  const bool noAir = left == 1 && h.fPlenumToZones != 1;
  if (!noAir && (miss <= PlenumShareAllowed(left) || miss * std::fabs(h.fQPlenum) <= 1)) {
    h.fPlenumToZones = left;
    return true;
  }
  h.bPassConv = false;
  if (noAir && miss <= kPlenumShareSettled) {
    h.fPlenumToZones = 1;
    return false;
  }
  if (h.fRunFractionHeld >= 0) return RunAcrossTheJump(h), false;
  SupplySettling& tries = h.plenumTries;
  const float tried = h.fPlenumToZones;
  h.fPlenumToZones = tries.Next(tried, left);
  if (tries.Bracketed() && tries.Width() <= kPlenumShareSettled && h.fanCycled)
    RunAcrossTheJump(h);
  else if (tries.Jumps())
    h.fPlenumToZones = tries.Middle();
  else if (!tries.Bracketed())
    h.fPlenumToZones = PlenumShareAlongTheLine(h, tried, left);
  h.fPlenumTriedBefore = tried;
  h.fPlenumLeftBefore = left;
  return false;
}

// A cycled fan runs less as its zones take back more of the plenum's heat,
// and its air then carries less of it: the share left follows the share
// tried along a nearly straight line, a little less steep than the try
// itself. Taken as the next try, it crept on by a few hundredths a pass (a
// four-pipe induction fan in sealed offices on a February morning, its run
// falling from 87 % of the hour to 5 % over the passes), and the passes ran
// out with the zones given 1.4 % less of the plenum's heat than its air
// left them: some 400 Btu/h in no zone and no air. From the second pass on
// the next try is where the line through the last two passes meets its own
// try, within the shares there are.
float CSimEngine::PlenumShareAlongTheLine(const Hour& h, float tried, float left) {
  if (!(h.fPlenumTriedBefore >= 0) || tried == h.fPlenumTriedBefore) return left;
  const double agreed = LineMeetsItsTry(h.fPlenumTriedBefore, h.fPlenumLeftBefore, tried, left);
  return std::isfinite(agreed) ? static_cast<float>(std::clamp(agreed, 0.0, 1.0)) : left;
}

// A cycled fan runs for the zones that call for it, and the plenum heat its
// still air leaves them can turn that call on or off: a zone warmed by its
// air alone calls for the whole hour as soon as that air is warmer than it,
// and a zone just warm enough calls for nothing. Where the tries of the
// share given back close in on such a jump, the thermostat cycles the fan
// across it: the fan runs the share of the hour at which its air carries
// what the share given back leaves it, with the zones at the share whose
// call would run it longer, each solved on the air it is given; the share
// of the hour is held while the passes settle the rest of the hour, as the
// zones' call moves with it.
void CSimEngine::RunAcrossTheJump(Hour& h) {
  h.fPlenumToZones = h.plenumTries.Above();
  // The share of the plenum heat its running air carries: all of it, until
  // a pass with the fan running shows it held at a bound.
  const double ratio = m_fPlenumAirHeat / h.fQPlenum;
  const double carried = ratio > 0 ? ratio : 1.0;
  h.fRunFractionHeld = static_cast<float>(std::clamp((1 - h.fPlenumToZones) / carried, 0.0, 1.0));
}

// Preheat and precool in the outdoor air stream, ahead of the mixing box;
// tIn, wIn is the outdoor air as it reaches them.
void CSimEngine::OutdoorAirCoils(Hour& h, float tIn, float wIn) {
  float t1 = tIn;
  if (!in_.ASPreheatCoilDownstream && !m_bOADampersClosed) {
    Preheat(in_.ASPreheatCoilAvail, in_.ASPreheatCoilSetpoint, tIn, out_.SeoVVent, t1, out_.SeoQPreheat);
    out_.SeoTPreheat = t1;
    out_.SeoWPreheat = wIn;
    out_.SeoVPreheat = out_.SeoVVent;
  }
  if (!in_.ASPrecoolCoilDownstream && !m_bOADampersClosed) {
    Precool(in_.ASPrecoolCoilSetpoint, in_.ASPrecoolCoilBypass, t1, wIn, out_.SeoVVent, h.fTCoilIn, h.fWCoilIn,
            out_.SeoQSensPrecool, out_.SeoQTotPrecool);
    out_.SeoTPrecoolIn = t1;
    out_.SeoWPrecoolIn = wIn;
    out_.SeoTPrecoolOut = h.fTCoilIn;
    out_.SeoWPrecoolOut = h.fWCoilIn;
    out_.SeoVPrecool = out_.SeoVVent;
  } else {
    h.fTCoilIn = t1;
    h.fWCoilIn = wIn;
  }
}

// Preheat and precool downstream of the mixing point.
void CSimEngine::MixedAirCoils(Hour& h) {
  float t1 = out_.SeoTMix, w1 = out_.SeoWMix;
  if (in_.ASPreheatCoilDownstream) {
    Preheat(in_.ASPreheatCoilAvail, in_.ASPreheatCoilSetpoint, out_.SeoTMix, out_.SeoVFan1, t1, out_.SeoQPreheat);
    out_.SeoTPreheat = t1;
    out_.SeoWPreheat = w1;
    out_.SeoVPreheat = out_.SeoVFan1;
  }
  if (in_.ASPrecoolCoilDownstream) {
    Precool(in_.ASPrecoolCoilSetpoint, in_.ASPrecoolCoilBypass, t1, w1, out_.SeoVMix, h.fTCoilIn, h.fWCoilIn,
            out_.SeoQSensPrecool, out_.SeoQTotPrecool);
    out_.SeoTPrecoolIn = t1;
    out_.SeoWPrecoolIn = w1;
    out_.SeoTPrecoolOut = h.fTCoilIn;
    out_.SeoWPrecoolOut = h.fWCoilIn;
    out_.SeoVPrecool = out_.SeoVFan1;
  } else {
    h.fTCoilIn = t1;
    h.fWCoilIn = w1;
  }
}

// The CO2 balance of a central system at the end of the hour, and the CO2
// outputs every central sequence derives from it alike.
void CSimEngine::CentralCO2(float returnCO2Flow) {
  CalcCO2Levels(in_.ASOutdoorCO2, out_.SeoVFan1, returnCO2Flow, out_.SeoVVent, out_.SeoVLeakage, out_.SeoColdDuctCO2,
                out_.SeoReturnFanCO2, out_.SeoPlenumCO2);
  out_.SeoVentCO2 = out_.SeoVentReclCO2 = in_.ASOutdoorCO2;
  out_.SeoPrecoolCO2 = in_.ASPrecoolCoilDownstream ? out_.SeoColdDuctCO2 : in_.ASOutdoorCO2;
  out_.SeoPreheatCO2 = in_.ASPreheatCoilDownstream ? out_.SeoColdDuctCO2 : in_.ASOutdoorCO2;
  out_.SeoMixCO2 = out_.SeoCoolCoilCO2 = out_.SeoHeatCoilCO2 = out_.SeoSupplyFanCO2 = out_.SeoHumidCO2 =
      out_.SeoBypassCO2 = out_.SeoColdDuctCO2;
  out_.SeoZoneCO2 = out_.SeoDirectExhaustCO2 = out_.SeoPlenumCO2;
  out_.SeoReturnDuctCO2 = out_.SeoReturnFanCO2;
}

// The plenum's air (v CFM) holds the water the zones' air brings it (w) as
// far as it can: what it cannot condenses in the plenum, its heat warming the
// air, and counts with what condensed as the zones' air mixed.
void CSimEngine::PlenumAirCondenses(float w, float v) {
  out_.SeoWPlen = w;
  const float heated = out_.SeoTPlen;
  out_.SeoQReturnCondensate +=
      static_cast<float>(m_fRhoHfgK * static_cast<double>(v) * CondenseInAir(out_.SeoTPlen, out_.SeoWPlen));
  m_fPlenumCondensingRise += out_.SeoTPlen - heated;
}

// The zones' air mixes as it leaves them: each zone holds at most saturation
// at its own temperature, and their mix (wZones, at the return air's
// temperature) can hold less than their mean. What it cannot hold condenses
// where it mixes, its heat kept, as on the rest of the return side: all the
// air that leaves the zones (their return and exhaust and what fan-powered
// boxes draw from above the ceiling) warms by as much and keeps as little.
// tZones: the return air's temperature. Returns the water it keeps, lb/lb.
float CSimEngine::ZonesAirLeaves(float tZones, float wZones, float leavingCFM) {
  float t = tZones, w = wZones;
  const double condensed = CondenseInAir(t, w);
  m_fZonesCondensingRise = m_fPlenumCondensingRise = t - tZones;
  m_fWZonesLeaving = condensed > 0 ? w : 0.0f;
  out_.SeoQReturnCondensate = static_cast<float>(m_fRhoHfgK * static_cast<double>(leavingCFM) * condensed);
  return w;
}

// The zones' air is stored as it leaves them: where their mix condensed,
// warmed by it and holding what it kept.
void CSimEngine::ZonesAirAsStored() {
  if (!(m_fWZonesLeaving > 0)) return;
  out_.SeoTReturn += m_fZonesCondensingRise;
  out_.SeoWReturn = m_fWZonesLeaving;
}

// The zones' exhaust leaves with their air as it mixed, less what it could
// not hold at its own zones' temperature.
float CSimEngine::ExhaustHumidity(const Hour& h) const {
  if (m_fWExhaustLeaving > 0) return m_fWExhaustLeaving;
  return m_fWZonesLeaving > 0 ? m_fWZonesLeaving : h.fWZone;
}

// The exhausting zones' air is warmer or colder than the return's, at whose
// temperature the zones' air mixed condensed: leaving at its own, with the
// water that mix kept (w), the exhaust condenses what it cannot hold there,
// its heat kept, as all the return side's air does.
void CSimEngine::ExhaustAirCondenses(Hour& h, float w) {
  const double condensed = CondenseInAir(h.fTExhZone, w);
  m_fWExhaustLeaving = condensed > 0 ? w : 0.0f;
  out_.SeoQReturnCondensate += static_cast<float>(m_fRhoHfgK * static_cast<double>(out_.SeoVExhaust) * condensed);
}

// The exhaust is stored as the air handler's balance takes it from the
// exhausting zones: at their own temperatures, warmed by what their air
// condensed as it mixed and by what it could not hold there, with the water
// it kept. Without exhaust it is the air it would carry, the return's: an
// exhaust of a CFM or less has no temperature of its own, and stored at the
// one an earlier hour left, with the zones' water, it held more than
// saturated air of it.
void CSimEngine::ExhaustAsStored(const Hour& h) {
  const bool exhausts = out_.SeoVExhaust > kLeastExhaustCFM;
  out_.SeoTExhaust = exhausts ? h.fTExhZone : out_.SeoTReturn;
  out_.SeoWExhaust = exhausts ? ExhaustHumidity(h) : out_.SeoWReturn;
}

// Supply air leaking from two decks is the decks' air mixed, which no
// thermostat holds: what it cannot hold condenses as it leaks, its heat kept
// by the leak. Returns the latent heat of what condensed, Btu/h.
float CSimEngine::LeakCondenses(float& t, float& w) const {
  if (!(out_.SeoVLeakage > 0)) return 0;
  return static_cast<float>(m_fRhoHfgK * static_cast<double>(out_.SeoVLeakage) * CondenseInAir(t, w));
}

// The leaked supply air is stored as it joins the return, its decks' water
// w less what it could not hold.
void CSimEngine::StoreLeakage(float w) {
  out_.SeoWLeakage = w;
  LeakCondenses(out_.SeoTLeakage, out_.SeoWLeakage);
}

// The return side of a humidity iteration: zone exhaust and return, their
// air mixed, plenum, the leaked supply air (at tLeak, wLeak) joining the
// plenum air, return fan. Two saturated streams mix to fog: what the zones'
// air mixed, the leak and the return duct's air cannot hold condenses there.
void CSimEngine::ReturnSide(Hour& h, float wPrev, float tLeak, float wLeak, float returnFanDesignCFM) {
  ReturnAir(h.fVMinOA, h.fTExhZone);
  float tThrough = out_.SeoTReturn, vThrough = out_.SeoVReturn;
  AddInducedAir(tThrough, vThrough);
  const float wThrough = ZonesAirLeaves(out_.SeoTReturn, wPrev, vThrough + out_.SeoVExhaust);
  tThrough += m_fZonesCondensingRise;
  m_fWExhaustLeaving = 0;
  if (out_.SeoVExhaust > kLeastExhaustCFM) {
    h.fTExhZone += m_fZonesCondensingRise;
    ExhaustAirCondenses(h, wThrough);
  }
  ZonePlenum(tThrough, vThrough, h.fQPlenum, h.fTamb, out_.SeoTPlen);
  PlenumAirCondenses(wThrough, vThrough);
  out_.SeoVReturnDuct = out_.SeoVLeakage + out_.SeoVReturn;
  out_.SeoQReturnCondensate += LeakCondenses(tLeak, wLeak);
  MixedAir(out_.SeoTPlen, out_.SeoWPlen, out_.SeoVReturn, tLeak, wLeak, out_.SeoTReturnDuct, out_.SeoWReturnDuct,
           out_.SeoVReturnDuct);
  out_.SeoQReturnCondensate += static_cast<float>(m_fRhoHfgK * static_cast<double>(out_.SeoVReturnDuct) *
                                                  CondenseInAir(out_.SeoTReturnDuct, out_.SeoWReturnDuct));
  FanAnalysis(*m_ReturnFan, 1, returnFanDesignCFM, out_.SeoVReturnDuct, out_.SeoTReturnDuct, out_.SeoPReturnFan,
              out_.SeoTRetFan);
}

float CSimEngine::StartingHumidity(float fWamb) const { return m_fInitWReturn > 0 ? m_fInitWReturn : fWamb; }

// The outdoor air (as its coils leave it, in h.fTCoilIn, h.fWCoilIn) and the
// return air mix, then pass the mixed-air coils. Cold outdoor air mixed with
// the zones' humid return can hold more water than saturation: what the mix
// cannot hold condenses in the mixing box, its latent heat warms the mix, and
// the mix goes on saturated. Every component after the mixing box takes the
// air the box really leaves: where that warming keeps an economizer from its
// target, the cooling coil takes the rest.
void CSimEngine::MixingBox(Hour& h) {
  MixedAir(h.fTCoilIn, h.fWCoilIn, out_.SeoVVent, out_.SeoTRetFan, out_.SeoWReturnDuct, out_.SeoTMix, out_.SeoWMix,
           out_.SeoVFan1);
  out_.SeoQMixCondensate =
      static_cast<float>(m_fRhoHfgK * static_cast<double>(out_.SeoVFan1) * CondenseInAir(out_.SeoTMix, out_.SeoWMix));
  out_.SeoVMix = out_.SeoVFan1;
  MixedAirCoils(h);
}

// ahuExhaustCFM: the air handler's exhaust less the outdoor airflow, which
// the economizer fixes.
void CSimEngine::OutdoorAirAndMixing(Hour& h, float economizerTarget, float reclaimTarget, float ahuExhaustCFM) {
  // A deck no zone cools rides at the air the dampers hold, and no coil
  // takes what condensing warms it past their target. Where the cooling coil
  // follows, it does: aimed at the condensed mix there too, a VAV fan that
  // cycled a percent of the hour took in more outdoor air, and its February
  // design day went round a cycle of three days (0.81 % of a zone's heat).
  Economizer(h.fVMinOA, out_.SeoVFan1, h.fTamb, h.fWamb, out_.SeoTRetFan, out_.SeoWReturnDuct, economizerTarget,
             !(out_.SeoVColdDeck > 0), out_.SeoVVent);
  ahuExhaustCFM += out_.SeoVVent;
  VentReclaim(h.fTamb, h.fWamb, out_.SeoVVent, out_.SeoTRetFan, out_.SeoWReturnDuct, ahuExhaustCFM, reclaimTarget,
              out_.SeoVFan1, out_.SeoTHrv, out_.SeoWHrv, out_.SeoTAhuExh, out_.SeoWAhuExh, out_.SeoPHrv);
  OutdoorAirCoils(h, out_.SeoTHrv, out_.SeoWHrv);
  MixingBox(h);
}

// The coils are never asked for air colder than the cooling supply
// temperature less the supply fan and duct temperature rises. While the
// zones take the air a coil held at its floor delivers, the coil is still
// asked for the cooling supply temperature: it runs at its floor.
void CSimEngine::CoilLeavingFloor(Hour& h) {
  const double cs = m_fRhoCpK;
  const float design =
      static_cast<float>(in_.ASCoolingSupplyTemp - Div(h.fFanKW * static_cast<double>(kBtuPerKW), cs * out_.SeoVFan1) -
                         Div(h.fQDuct, cs * out_.SeoVColdDeck));
  h.fTCoilLv = ZonesTakeCoilFloorAir(h) ? design : fnGreaterOf(h.fTCoilLv, design);
}

// The cooling coil set temperature of a blow-through fan; 999 when the cold
// deck carries no air.
float CSimEngine::CoolingSetTemperature(const Hour& h) const {
  if (!(out_.SeoVColdDeck > 0)) return 999.0f;
  const float design =
      static_cast<float>(in_.ASCoolingSupplyTemp - Div(h.fQDuct, static_cast<double>(m_fRhoCpK) * out_.SeoVColdDeck));
  return ZonesTakeCoilFloorAir(h) ? design : fnGreaterOf(h.fTDuctIn, design);
}

// The cold deck carries what the cooling coil delivers at its floor, not a
// warmer air the supply reset asked for.
bool CSimEngine::ZonesTakeCoilFloorAir(const Hour& h) const {
  return h.fTCoolingSupply > in_.ASCoolingSupplyTemp && !(out_.SeoTColdDeck > h.fTCoolingSupply);
}

// The coldest cold deck air the cooling coil can deliver at its apparatus
// dew point floor: its leaving air warmed by the supply fan when the fan
// follows it, and by the duct. When that is warmer than the cooling supply
// temperature the zones are given it in the next pass, so that their loads
// are what that air removes; a change of more than 0.05 F is another pass.
void CSimEngine::CoilDeliveredSupplyTest(Hour& h, bool fanAfterCoil) {
  if (!m_bCoolCoilOn || !(out_.SeoVColdDeck > 0)) return;
  const double cs = m_fRhoCpK;
  double rises = Div(h.fQDuct, cs * out_.SeoVColdDeck);
  if (fanAfterCoil) rises += Div(out_.SeoPFan1 * static_cast<double>(kBtuPerKW), cs * out_.SeoVFan1);
  const float coldest = static_cast<float>(CoolingCoilColdest(out_.SeoTCoolIn) + rises);
  const float supply = fnGreaterOf(coldest, in_.ASCoolingSupplyTemp);
  h.Moved(std::fabs(supply - h.fTCoolingSupply));
  if (std::fabs(supply - h.fTCoolingSupply) > 0.05f) {
    h.fTCoolingSupply = supply;
    h.bPassConv = false;
  }
}

// ------------------------------------------------------ single-path sequence

namespace {
// How closely the plenum temperature at which fan-powered boxes jump is
// found before they are held across it, F: what they are held to follows
// where between the two tries the jump lies, and found only to 0.001 F it
// moved a zone's heat by 0.2 % from one design day to the next.
constexpr float kBoxJumpLocated = 0.0001f;
}  // namespace

// Whether the pass's plenum is the one its zones and terminals were given;
// if not, the next pass's estimate of it.
bool CSimEngine::PlenumSettled(Hour& h) {
  if (h.nFanStatus == FanStatus::Off && (h.boxesDrewPlenumAir || h.fBoxAirTried >= 0)) return BoxAirSettled(h);
  h.fBoxAirTried = -1;
  h.boxAirTries = SupplySettling{};
  PlenumHeatSettled(h);
  const float plenumMiss = std::fabs(out_.SeoTPlen - h.fTPlenEst);
  // Fan-powered boxes give their zones plenum air at the estimate, so while
  // the central fan runs it settles as closely as a supply.
  if (!(BoxPlenumAir() > 1.0) || h.nFanStatus == FanStatus::Off) {
    if (plenumMiss <= h.PlenumMissAllowed() && h.bPassConv) return true;
    h.fTPlenEst = (h.fTPlenEst + out_.SeoTPlen) * 0.5f;
    return false;
  }
  // A pass whose other values still moved brackets nothing: its plenum is
  // the next pass's estimate.
  if (!h.bPassConv) {
    h.fTPlenEst = out_.SeoTPlen;
    return false;
  }
  if (plenumMiss <= kSupplySettled) return true;
  SupplySettling& tries = h.plenumAirTries;
  const float between = tries.Next(h.fTPlenEst, out_.SeoTPlen);
  (out_.SeoTPlen > h.fTPlenEst ? m_boxOutputBelow : m_boxOutputAbove) = m_boxOutput;
  const bool holdsBoxes = h.nFanStatus == FanStatus::Cycling && !h.boxAirHeld;
  h.boxJumpSought = holdsBoxes && tries.Bracketed();
  if (!(tries.Bracketed() && tries.Width() <= (holdsBoxes ? kBoxJumpLocated : kSupplySettled))) {
    h.fTPlenEst = tries.Jumps() ? tries.Middle() : between;
    return false;
  }
  // The zones jump across the plenum temperature that would settle them (a
  // box's own fan stops running on plenum air alone as the plenum cools, or
  // a zone turns from cooling to its dead band). Under a cycled fan the
  // boxes are held across the jump at what settles the plenum.
  if (holdsBoxes) {
    HoldBoxAirAcrossTheJump(h);
    return false;
  }
  // Otherwise the hour ends on the last try that asked for a warmer plenum,
  // so that the same start always ends the same.
  if (h.fTPlenEst != tries.Below()) {
    h.fTPlenEst = tries.Below();
    return false;
  }
  PassesRanOut(PassLoop::AirHandler, plenumMiss);
  return true;
}

// Across a jump of the boxes the plenum has no temperature that settles it:
// a box that ran its fan on plenum air alone above it stops below it, or
// turns to its reheat. A cycled fan's days ended on either side of such a
// jump as the day before left its zones, and went round cycles of up to
// eight days. The boxes' fans, reheat and room heaters are held to what
// lies between the two sides' at which the plenum misses nothing (on the
// straight line between their misses), as each box's thermostat would
// cycle between the two, and the passes settle the plenum with them held.
void CSimEngine::HoldBoxAirAcrossTheJump(Hour& h) {
  SupplySettling& tries = h.plenumAirTries;
  const double share = tries.CrossingShare();
  m_boxOutputHeld.Resize(NumZones());
  const auto between = [share](float below, float above) {
    return static_cast<float>(below + share * (static_cast<double>(above) - below));
  };
  for (int z = 1; z <= NumZones(); ++z) {
    const BoxOutput &below = m_boxOutputBelow(z), &above = m_boxOutputAbove(z);
    m_boxOutputHeld(z) = {between(below.fan, above.fan), between(below.reheat, above.reheat),
                          between(below.space, above.space)};
  }
  h.fTPlenEst = static_cast<float>(tries.Below() + share * (tries.Above() - tries.Below()));
  h.boxAirHeld = true;
  tries = SupplySettling{};
}

// With the central fan off only fan-powered boxes move air through the
// plenum, and how much they draw sets both the plenum's temperature and the
// share of its heat their air leaves to the zones below: each pass gives the
// zones that share and the boxes the plenum at that temperature for the
// airflow tried, and the passes settle the airflow. Settled apart, the two
// went round cycles: zones given back the plenum's heat asked the boxes for
// air that then carried it all, and zones given none asked for no air. The
// airflow settles once the heat the boxes' air took in the plenum is what
// the plenum gave it, within 0.1 % of the plenum's heat or 1 Btu/h.
bool CSimEngine::BoxAirSettled(Hour& h) {
  static const float kLeastPlenumAir = std::nextafter(1.0f, 2.0f);
  float drawn = 0, mixed = 0;
  AddInducedAir(mixed, drawn);
  if (drawn > 0) h.fTBoxAirDrawn = mixed;
  // The boxes draw the plenum's air warmed by what condensed in it: its
  // sensible heat from the plenum is what lies below that.
  const double took =
      static_cast<double>(m_fRhoCpK) * drawn * (h.fTPlenEst - m_fPlenumCondensingRise - h.fTBoxAirDrawn);
  const double gave = static_cast<double>(h.fQPlenum) * (1 - h.fPlenumToZones);
  const double settled = 0.001 * std::fabs(h.fQPlenum) + 1;
  if (std::fabs(took - gave) <= settled && std::fabs(m_fPlenumAirHeat - gave) <= settled && h.bPassConv) return true;
  h.fBoxAirTried = h.fBoxAirTried < 0 ? drawn : h.boxAirTries.Next(h.fBoxAirTried, drawn);
  // Less than the plenum's least airflow passes it as that airflow would:
  // the plenum at its bound, its heat back in the zones.
  ZonePlenum(h.fTBoxAirDrawn, fnGreaterOf(h.fBoxAirTried, kLeastPlenumAir), h.fQPlenum, h.fTamb, h.fTPlenEst);
  h.fTPlenEst += m_fPlenumCondensingRise;
  h.fPlenumToZones = h.fBoxAirTried > 1.0f ? PlenumHeatLeft(h) : 1.0f;
  return false;
}

void CSimEngine::SinglePathSequence(Hour& h) {
  for (int pass = 1;; ++pass) {
    StartCentralPass(h);
    if (h.nFanStatus == FanStatus::Off)
      FanOffPlenum(h);
    else
      SinglePathFanOn(h);
    const float plenumMiss = std::fabs(out_.SeoTPlen - h.fTPlenEst);
    if (PlenumSettled(h)) break;
    if (pass == h.Passes()) {
      PassesRanOut(PassLoop::AirHandler, fnGreaterOf(plenumMiss, h.fPassMiss));
      break;
    }
  }

  ReportZoneRH(h);
  out_.SeoWReturn = ReturnHumidity(h);
  out_.SeoWCoolIn = h.fWCoilIn;
  out_.SeoWHeat = out_.SeoWCoolOut;
  out_.SeoVHumid = out_.SeoVFan1;
  out_.SeoWColdDeck = out_.SeoWHumid;
  out_.SeoWHotDeck = out_.SeoWHumid;
  CyclingCorr(h.fCoolRunFrac);
  CentralCO2(out_.SeoVReturn);
}

void CSimEngine::SinglePathFanOn(Hour& h) {
  const double cs = m_fRhoCpK;
  const CFanSimulation& supplyFan = *m_SupplyFan;
  const bool drawThrough = supplyFan.Configuration == static_cast<int32_t>(SimFanConfig_Types::DrawThru);
  h.fanOnRan = true;
  DuctHeatGain(out_.SeoVColdDeck, out_.SeoTColdDeck, DeckDuctLoad(h.fSysSens, true), h.fTDuctIn,
               out_.SeoQDuctHeat);
  h.fQDuct = out_.SeoQDuctHeat;
  DuctLeakage(out_.SeoVColdDeck, out_.SeoVCool);
  out_.SeoVFan1 = out_.SeoVHeat = out_.SeoVCool;
  out_.SeoVLeakage = out_.SeoVCool - out_.SeoVColdDeck;
  out_.SeoTLeakage = h.fTDuctIn;
  VentilationAir(h.nDayType, h.bOccupiedPeriod, h.nFanStatus, in_.ASVentCFM, out_.SeoVFan1, in_.ASSupplyFan1CFM,
                 h.fTotPeople, h.fVentSch, out_.SeoVLeakage, h.fVMinOA);
  FanAnalysis(supplyFan, 2, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoilLv, h.fFanKW, h.fTDuctIn);
  h.fTDeckFanIn = h.fTCoilLv;
  if (m_bCoolCoilOn) CoilLeavingFloor(h);

  HumiditySettling humidityTries{m_reclaimSwitch, MostTheZonesHold()};
  for (int iteration = 1;; ++iteration) {
    const float wPrev = h.fWZone, wLeakPrev = h.fWLeakEst;
    ReturnSide(h, wPrev, h.fTDuctIn, h.fWLeakEst, in_.ASSupplyFan1CFM);
    OutdoorAirAndMixing(h, h.fTCoilLv, h.fTCoilLv, out_.SeoVReturnDuct - out_.SeoVFan1);
    h.fWMaxLimit = fnMaxHumidityLevel(out_.SeoVColdDeck, 0, 0, out_.SeoTReturn, h.fSysLat, h.fLatUA, h.nFanStatus);
    h.fWMinLimit = fnMinHumidityLevel(out_.SeoVColdDeck, 0, 0, out_.SeoTReturn, h.fSysLat, h.fLatUA, h.nFanStatus);
    float humidifierIn;
    if (drawThrough) {
      CoolingCoil(h.fTCoilIn, h.fWCoilIn, out_.SeoVCool, h.fTCoilLv, in_.ASDehumidUsed, h.fWMaxLimit, out_.SeoTCoolOut,
                  h.fTCoolSect, out_.SeoWCoolOut, out_.SeoQSensCoolCoil, out_.SeoQTotCoolCoil, out_.SeoQReheat,
                  out_.SeoTadp);
      HeatingCoil(h.fTCoolSect, out_.SeoVHeat, h.fTDeckFanIn, out_.SeoTHeat, out_.SeoQHeat);
      FanAnalysis(supplyFan, 1, in_.ASSupplyFan1CFM, out_.SeoVFan1, out_.SeoTHeat, out_.SeoPFan1, out_.SeoTFan1);
      out_.SeoTCoolIn = h.fTCoilIn;
      out_.SeoWFan1 = out_.SeoWCoolOut;
      humidifierIn = out_.SeoTFan1;
    } else {
      h.fTClgSet = CoolingSetTemperature(h);
      FanAnalysis(supplyFan, 1, in_.ASSupplyFan1CFM, out_.SeoVFan1, h.fTCoilIn, out_.SeoPFan1, out_.SeoTFan1);
      out_.SeoWFan1 = h.fWCoilIn;
      CoolingCoil(out_.SeoTFan1, h.fWCoilIn, out_.SeoVCool, h.fTClgSet, in_.ASDehumidUsed, h.fWMaxLimit,
                  out_.SeoTCoolOut, h.fTCoolSect, out_.SeoWCoolOut, out_.SeoQSensCoolCoil, out_.SeoQTotCoolCoil,
                  out_.SeoQReheat, out_.SeoTadp);
      out_.SeoTCoolIn = out_.SeoTFan1;
      HeatingCoil(h.fTCoolSect, out_.SeoVHeat, h.fTDuctIn, out_.SeoTHeat, out_.SeoQHeat);
      humidifierIn = out_.SeoTHeat;
    }
    Humidifier(humidifierIn, out_.SeoWCoolOut, out_.SeoVFan1, in_.ASHumidityUsed, h.fWMinLimit, out_.SeoTHumid,
               out_.SeoWHumid, out_.SeoVolWater, out_.SeoQHumidSens, out_.SeoQHumidLat);
    ZoneMoistureBalances(h, {out_.SeoWHumid, out_.SeoWHumid, out_.SeoWHumid});
    h.fRHZone = RelativeHumidityAt(out_.SeoTReturn, h.fWZone);
    // Leaked supply air is supply air: it carries the water the supply
    // carries, not what the zones' balance would ask of it (fan-powered
    // boxes give the zones plenum air as well, and the zones' humidity tried
    // is not yet the one they hold).
    if (out_.SeoVLeakage > 0) h.fWLeakEst = out_.SeoWHumid;
    if (SettleLeakAndZones(h, humidityTries, wPrev, wLeakPrev, iteration)) break;
  }
  StoreLeakage(out_.SeoVLeakage > 0 ? h.fWLeakEst : 0.0f);
  CalcVentLoad(h.fTamb, h.fWamb, out_.SeoVVent, out_.SeoTAhuExh, m_fWAhuExhCarried,
               out_.SeoVReturnDuct + out_.SeoVVent - out_.SeoVFan1, h.fTExhZone, ExhaustHumidity(h), out_.SeoVExhaust,
               out_.SeoQVentSens, out_.SeoQVentTot);
  double tn = h.fTCoilIn + Div(out_.SeoPFan1 * static_cast<double>(kBtuPerKW), cs * out_.SeoVFan1);
  if (out_.SeoVColdDeck > 0) tn += Div(h.fQDuct, cs * out_.SeoVColdDeck);
  if (ZonesTakeNeutralAir(h, static_cast<float>(tn)))
    NeutralTest(h, static_cast<float>(tn));
  else
    h.fTNeutral = static_cast<float>(tn);
  CoilDeliveredSupplyTest(h, drawThrough);
}

// A single path's zones take the neutral air as their supply where nothing
// cools it to what they ask for, and a single zone's dead band runs its
// supply from the neutral air whatever the coil does (the VVT terminal, whose
// ventilation air is the neutral air, serves no central air handler but
// VVT's: the air system store refuses it elsewhere). Where the coil held the supply below
// both the neutral air the zones were given and the one delivered, the zones
// take the same air either way, and the neutral air moving with the plenum
// is no reason for another pass: taken as one, it kept a cycled fan's plenum
// passes from ever bracketing the plenum (they went between 73.43 and
// 73.61 F for all their passes, the boxes drawing 10,900 CFM of its air at
// the one and 5,900 at the other).
bool CSimEngine::ZonesTakeNeutralAir(const Hour& h, float delivered) const {
  if (in_.ASSystemType == static_cast<int32_t>(SimSystem_Types::SingleZoneCAV)) return true;
  return !(out_.SeoTColdDeck < fnLesserOf(h.fTNeutral, delivered));
}

}  // namespace Simrel

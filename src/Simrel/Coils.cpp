// Coils, humidifier, humidity limits, zone humidity, ventilation load and the
// CO2 balance.

#include <cmath>
#include <limits>

#include "Simrel/Arith.h"
#include "Simrel/CSimEngine.h"
#include "Simrel/Hour.h"
#include "Simrel/Psychro.h"
#include "airside/AirSide.h"

namespace Simrel {

namespace {
// Leaving state of a wet coil: the bypassed share of the entering air mixed
// with air at the apparatus point.
float CoilMix(float entering, float apparatus, float bypass) { return (entering - apparatus) * bypass + apparatus; }

// One zone's steady moisture balance: the humidity ratio w at which the air
// it is given (`air` CFM, bringing `water` CFM x lb/lb) takes up what the
// zone gives off, its latent load less what its infiltration carries away at
// its own humidity,
//   latentFactor x (air x w - water) = qLatent - latUA x w.
// Air past saturation holds fog: w may lie past it.
double BalancedHumidity(double latentFactor, double air, double water, double qLatent, double latUA) {
  return (latentFactor * water + qLatent) / (latentFactor * air + latUA);
}
}  // namespace

// A coil carries every heat it gives or takes from its air, however little:
// the air it leaves warmer or colder brings that heat to the zones.
void CSimEngine::Preheat(bool bAvail, float fSetpoint, float fTIn, float fCFM, float& fTOut, float& fQ) {
  Trap("Preheat()", [&] {
    if (!bAvail) {
      fTOut = fTIn;
      fQ = 0;
      return;
    }
    fTOut = fnGreaterOf(fTIn, fSetpoint);
    fQ = fCFM * m_fRhoCpK * (fTOut - fTIn);
  });
}

float CSimEngine::HeatedAirHumidity(float t, float w) const {
  CapAtSaturation(t, w);
  return w;
}

void CSimEngine::Precool(float fSetpoint, float fBF, float fTIn, float fWIn, float fCFM, float& fTOut, float& fWOut,
                         float& fQSens, float& fQTot) {
  Trap("Precool()", [&] {
    fTOut = fTIn;
    fWOut = fWIn;
    fQSens = 0;
    fQTot = 0;
    if (!(in_.ASPrecoolCoilAvail && fTIn > fSetpoint)) {
      // Idle, the coil still catches the fog its air brings (outdoor air
      // mixed with warmer, humid air): that water is its latent load.
      if (in_.ASPrecoolCoilUsed) CapAtSaturation(fTOut, fWOut);
      fQTot = fCFM * m_fRhoHfgK * (fWIn - fWOut);
      return;
    }
    const float tadp = CoolTowards(fSetpoint, fTIn, fBF, fTOut, m_precoolCoilShortfall);
    const float wadp = fnLesserOf(SatHumidityRatio(tadp), fWIn);  // a coil never adds moisture
    const float w = fnLesserOf(CoilMix(fWIn, wadp, fBF), SatHumidityRatio(fTOut));
    fWOut = w;
    // However little air it cools, the coil carries the heat and the water
    // it takes from it: a load dropped here would leave dried air no load shows.
    fQSens = fCFM * m_fRhoCpK * (fTIn - fTOut);
    fQTot = fQSens + fCFM * m_fRhoHfgK * (fWIn - fWOut);
  });
}

float CSimEngine::fnMaxHumidityLevel(float fV1, float fV2, float fW2, float fTZone, float fQLat, float fLatUA,
                                     int16_t nFanStatus) {
  return HumidityLimit(true, fV1, fV2, fW2, fTZone, fQLat, fLatUA, nFanStatus);
}

float CSimEngine::fnMinHumidityLevel(float fV1, float fV2, float fW2, float fTZone, float fQLat, float fLatUA,
                                     int16_t nFanStatus) {
  return HumidityLimit(false, fV1, fV2, fW2, fTZone, fQLat, fLatUA, nFanStatus);
}

// The supply humidity ratio of stream 1 at which both streams take up the
// zones' net latent load with the zone at its relative humidity limit.
float CSimEngine::HumidityLimit(bool maximum, float fV1, float fV2, float fW2, float fTZone, float fQLat,
                                float fLatUA, int16_t nFanStatus) {
  float result = maximum ? 999.0f : -999.0f;
  Trap(maximum ? "fnMaxHumidityLevel()" : "fnMinHumidityLevel()", [&] {
    if (nFanStatus == FanStatus::Cycling) return;
    const float pws = psy::SaturationPressure(fTZone);
    const bool used = maximum ? in_.ASDehumidUsed : in_.ASHumidityUsed;
    if (fV1 <= 1.0f || !used) return;
    const float setpoint = maximum ? in_.ASDehumidSetpoint : in_.ASHumiditySetpoint;
    const double wlim = psy::HumidityRatio(m_fBaroPress, psy::VaporPressureFromRH(m_fBaroPress, setpoint * 100.0f, pws));
    const double v1h = static_cast<double>(fV1) * m_fRhoHfgK;
    double w = Div(v1h * wlim - (fQLat - wlim * fLatUA), v1h) + (wlim - fW2) * (static_cast<double>(fV2) / fV1);
    w = std::fmax(w, 0.001);
    if (!maximum) w = std::fmin(w, 0.1);
    result = static_cast<float>(w);
  });
  return result;
}

float CSimEngine::CoolingCoilColdest(float fTIn) const {
  return fnLesserOf(CoilMix(fTIn, airside::ApparatusDewPointFloor, in_.ASCoolSysCoilBypass), fTIn);
}

float CSimEngine::CoolTowards(float fTSet, float fTIn, float bf, float& fTOut, CoolingCoilShortfall& worst) {
  fTOut = fTSet;
  const float asked = static_cast<float>(Div(static_cast<double>(fTSet) - static_cast<double>(bf) * fTIn, 1.0 - bf));
  const float tadp = fnGreaterOf(asked, airside::ApparatusDewPointFloor);
  if (!(asked < tadp)) return tadp;
  // Below its floor the coil would frost: it runs at the floor and its air
  // leaves warmer than the set point (never warmer than it came).
  fTOut = fnLesserOf(CoilMix(fTIn, tadp, bf), fTIn);
  if (!worst.found || asked < worst.apparatusDewPointAsked) worst = {true, fTSet, fTIn, fTOut, bf, asked};
  return tadp;
}

float CSimEngine::ApparatusHumidity(float fWTarget, float fWIn, float fBF, bool& bFloored) {
  const float wadp =
      static_cast<float>(Div(static_cast<double>(fWTarget) - static_cast<double>(fBF) * fWIn, 1.0 - fBF));
  const float lowest = SatHumidityRatio(airside::ApparatusDewPointFloor);
  bFloored = wadp < lowest;
  if (!bFloored) return wadp;
  return lowest;
}

void CSimEngine::CoolingCoil(float fTIn, float fWIn, float fCFM, float fTSet, bool bDehum, float fWMax, float& fTOut,
                             float& fTOutSect, float& fWOut, float& fQSens, float& fQTot, float& fQReheat,
                             float& fTadp) {
  Trap("CoolingCoil()", [&] {
    const float bf = in_.ASCoolSysCoilBypass;
    fTOut = fTIn;
    float w = fWIn;
    fTOutSect = fTIn;
    fWOut = fWIn;
    fQSens = 0;
    float qLat = 0;
    fQReheat = 0;
    // A coil that carries no air cools nothing, whatever its set point.
    if (m_bCoolCoilOn && fCFM > 0 && fTIn > fTSet) {
      fTadp = CoolTowards(fTSet, fTIn, bf, fTOut, m_coolingCoilShortfall);
      const float wadp = SatHumidityRatio(fTadp);
      w = CoilMix(fWIn, wadp, bf);
      w = fnLesserOf(w, fWIn);
      w = fnLesserOf(w, SatHumidityRatio(fTOut));
      fTOutSect = fTOut;
      fWOut = w;
      if (fTIn > fTOutSect) {
        fQSens = fCFM * m_fRhoCpK * (fTIn - fTOut);
        qLat = fCFM * m_fRhoHfgK * (fWIn - w);
      }
    }
    bool floored = false;
    const float wadp = bDehum && w > fWMax ? ApparatusHumidity(fWMax, fWIn, bf, floored) : 0.0f;
    // At its floor the coil dries the air less than the limit asks; the zone
    // humidity then rises above its set point.
    const float wDried = floored ? CoilMix(fWIn, wadp, bf) : fWMax;
    if (bDehum && w > fWMax && wDried < w) {
      // Cool further, to the humidity limit, and reheat to the setpoint.
      w = wDried;
      fTadp = psy::DewPoint(psy::VaporPressureFromW(m_fBaroPress, wadp));
      fTOut = CoilMix(fTIn, fTadp, bf);
      // The mix of nearly saturated entering air and the saturated air at
      // the apparatus point lies past saturation (the saturation line is
      // convex); the water past it condenses on the coil.
      w = fnLesserOf(w, SatHumidityRatio(fTOut));
      // Reheated to the set point, or to where the air came in when it came
      // in colder (the zones take the deck as it comes then: the coil only
      // dries it); a coil held at its floor may leave its air warmer already.
      fTOutSect = fnGreaterOf(fnLesserOf(fTSet, fTIn), fTOut);
      fWOut = w;
      if (fTIn > fTOut) {
        fQSens = fCFM * m_fRhoCpK * (fTIn - fTOut);
        qLat = fCFM * m_fRhoHfgK * (fWIn - w);
        fQReheat = fCFM * m_fRhoCpK * (fTOutSect - fTOut);
      }
    }
    // Cooling or not, the coil leaves its air at saturation at most: the fog
    // it takes in (cold outdoor air mixed with humid return air) is caught on
    // it, and counts in its latent load as the water it condenses does: the
    // mix that made the fog took its heat as vapour.
    const float uncaught = fWOut;
    CapAtSaturation(fTOut, fWOut);
    const float caught = fCFM * m_fRhoHfgK * (uncaught - fWOut);
    if (fQSens > 0) {
      fQTot = qLat + fQSens + caught;
    } else {
      fQSens = 0;
      fQTot = caught;
    }
  });
}

void CSimEngine::HeatingCoil(float fTIn, float fCFM, float fTSet, float& fTOut, float& fQ) {
  Trap("HeatingCoil()", [&] {
    fTOut = fTIn;
    fQ = 0;
    if (!m_bHeatCoilOn) return;
    fTOut = fnGreaterOf(fTIn, fTSet);
    fQ = fCFM * m_fRhoCpK * (fTOut - fTIn);
  });
}

void CSimEngine::DehumidifyingCoil(bool bUsed, bool bAvail, float fTIn, float fWIn, float fCFM, float fWMax, float fBF,
                                   float& fTOut, float& fWOut, float& fQSens, float& fQTot, bool& bOn) {
  Trap("DehumidifyingCoil()", [&] {
    if (!(bUsed && bAvail && fWIn > fWMax)) {
      fTOut = fTIn;
      fWOut = fWIn;
      fQSens = 0;
      fQTot = 0;
      bOn = false;
      return;
    }
    bool floored = false;
    const float wadp = ApparatusHumidity(fWMax, fWIn, fBF, floored);
    const float wDried = floored ? CoilMix(fWIn, wadp, fBF) : fWMax;
    if (!(wDried < fWIn)) {
      // Air already at the coil's floor: the coil cannot dry it.
      fTOut = fTIn;
      fWOut = fWIn;
      fQSens = fQTot = 0;
      bOn = false;
      return;
    }
    const float tadp = psy::DewPoint(psy::VaporPressureFromW(m_fBaroPress, wadp));
    fTOut = CoilMix(fTIn, tadp, fBF);
    fWOut = fnLesserOf(wDried, SatHumidityRatio(fTOut));
    fQSens = fCFM * m_fRhoCpK * (fTIn - fTOut);
    fQTot = fQSens + fCFM * m_fRhoHfgK * (fWIn - fWOut);
    bOn = true;
  });
}

void CSimEngine::Humidifier(float fTIn, float fWIn, float fCFM, bool bUsed, float fWMin, float& fTOut, float& fWOut,
                            float& fVolWater, float& fQSens, float& fQLat) {
  Trap("Humidifier()", [&] {
    if (!(bUsed && fWIn < fWMin)) {
      fTOut = fTIn;
      fWOut = fWIn;
      fVolWater = fQSens = fQLat = 0;
      return;
    }
    fTOut = fTIn;
    const float saturated = SatHumidityRatio(fTOut);
    fWOut = saturated < fWMin ? saturated : fWMin;  // to the limit, never beyond saturation
    const double dryAirLbPerHour = static_cast<double>(fCFM) * m_fRhoCpK / 0.24;
    const double waterLbPerHour = (static_cast<double>(fWOut) - fWIn) * dryAirLbPerHour;
    fVolWater = static_cast<float>(waterLbPerHour * 7.48 / 3738.0);
    fQSens = fnGreaterOf((fTOut - fTIn) * fCFM * m_fRhoCpK, 0.0f);
    fQLat = fnGreaterOf(fCFM * m_fRhoHfgK * (fWOut - fWIn), 0.0f);
    if (fQSens < 1.0f) fQSens = 0;
  });
}

void CSimEngine::CalcZoneRH(float fV1, float fW1, float fV2, float fW2, float fQLat, float fLatUA, float fTZone,
                            float& fWZone, float& fRH) {
  Trap("CalcZoneRH()", [&] {
    if (fV1 > 0 || fV2 > 0 || fLatUA > 0) {
      fWZone = static_cast<float>(BalancedHumidity(m_fRhoHfgK, static_cast<double>(fV1) + fV2,
                                                   static_cast<double>(fV1) * fW1 + static_cast<double>(fV2) * fW2,
                                                   fQLat, fLatUA));
    } else {
      fWZone = 0.01f;
    }
    // The balance as it stands, also past saturation: the caller condenses
    // what the zone's air cannot hold (CondenseInZone).
    fRH = RelativeHumidityAt(fTZone, fWZone);
  });
}

// Air holds at most saturation at its temperature: what it holds beyond
// that is water it cannot keep, which condenses where the air is. Most air
// holds far less: the bound settles it without the exact saturation, which
// every zone of every pass would cost.
double CSimEngine::WaterPastSaturation(float t, double w) const {
  if (w <= SaturationBelow(t)) return 0;
  return std::fmax(w - SatHumidityRatio(t), 0.0);
}

// A zone's air holds at most saturation at the zone's temperature: what its
// balance gives beyond that condenses in the zone, and the latent heat the
// water gives up there is the zone's sensible heat (the hour adds it to the
// zone's load, Calculate). `removal` (Btu/h per lb/lb) is what takes the
// zone's water away, its air and its infiltration: the water past saturation
// they would have carried is what condenses. A zone nothing takes water from
// is saturated by any moisture it gives off, and all of it condenses.
double CSimEngine::CondenseInZone(CCurrentZoneState& cz, double w, double removal) const {
  cz.Condensate = 0;
  if (!(removal > 0)) {
    const double saturated = SatHumidityRatio(cz.TZone);
    if (!(cz.QLatent > 0)) return std::fmin(w, saturated);
    cz.Condensate = cz.QLatent;
    return saturated;
  }
  const double past = WaterPastSaturation(cz.TZone, w);
  if (!(past > 0)) return w;
  cz.Condensate = static_cast<float>(removal * past);
  return w - past;
}

// Air that is not held at a temperature (the plenum's, the return's) keeps
// the latent heat of what condenses in it as its own sensible heat: it
// warms, and warmer air holds more. It settles where it is saturated and
// has warmed by the heat of what it gave up,
//   Wsat(t') + k (t' - t) = w,   k = RhoCpK / RhoHfgK (lb/lb per F),
// found by halving: the left side rises with t', from t (where the air
// holds less than w) to the lesser of t + past / k (where it would have
// given up all that it held past saturation at t, and holds more than that
// at t') and the dew point of w (where it holds all of w).
double CSimEngine::CondenseInAir(float& t, float& w) const {
  const double past = WaterPastSaturation(t, w);
  if (!(past > 0)) return 0;
  const double k = static_cast<double>(m_fRhoCpK) / m_fRhoHfgK;
  double cold = t, warm = std::fmin(t + past / k, static_cast<double>(SaturatedAt(w)));
  for (int halving = 0; halving < 40 && warm - cold > 1e-5; ++halving) {
    const double middle = 0.5 * (cold + warm);
    (SatHumidityRatio(static_cast<float>(middle)) + k * (middle - t) > w ? warm : cold) = middle;
  }
  const float left = static_cast<float>(w - k * (warm - t));
  const double condensed = static_cast<double>(w) - left;
  w = left;
  t = static_cast<float>(warm);
  return condensed;
}

float CSimEngine::MostTheZonesHold() {
  float warmest = CurrAt(1).TZone;
  for (int z = 2; z <= NumZones(); ++z) warmest = fnGreaterOf(warmest, CurrAt(z).TZone);
  return SatHumidityRatio(warmest);
}

// Each zone's own steady moisture balance: the air its terminal gives it
// takes up what the zone gives off, its latent load less what its
// infiltration carries away at the zone's own humidity,
//   RhoHfgK x sum of V (w_zone - w_air) = QLatent - LatUA x w_zone,
// never at the humidity of the other zones' air (with little air of its own
// and much infiltration, that would make a zone drier than dry air). The
// plenum air a fan-powered box draws is the zones' own air mixed as they
// return it: each zone's humidity is linear in it, so the balances and the
// mix are solved together. A zone that only infiltration reaches settles
// where its infiltration carries off its moisture; one that nothing reaches
// holds the zones' mixed air; none given air at all, the humidity the hour
// started from. What a zone's air cannot hold condenses in it.
void CSimEngine::ZoneMoistureBalances(Hour& h, const DeckHumidities& decks) {
  const double latentFactor = m_fRhoHfgK, share = h.fCoolRunFrac;
  m_ZoneBalances.resize(static_cast<std::size_t>(NumZones()));
  double water = 0, air = 0, returned = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    const CCurrentZoneState& cz = CurrAt(z);
    const TerminalUse& use = cz.Terminal;
    double cold = use.VCold, hot = use.VHot, neutral = use.VNeutral, plenum = use.VPlenum;
    // A tempering system's zones take their air from its one deck.
    if (!(cold + hot + neutral + plenum > 0)) cold = cz.VZone;
    const double given = share * (cold + hot + neutral + plenum);
    ZoneBalance& b = m_ZoneBalances[static_cast<std::size_t>(z - 1)];
    const double removal = latentFactor * given + cz.LatUA;
    if (!(removal > 0)) {
      b = ZoneBalance{0, 1, 0, 0};
      continue;
    }
    const double delivered = share * (cold * decks.cold + hot * decks.hot + neutral * decks.neutral);
    // The plenum air's part: the balance of its water alone, per unit of its humidity.
    b = ZoneBalance{BalancedHumidity(latentFactor, given, delivered, cz.QLatent, cz.LatUA),
                    BalancedHumidity(latentFactor, given, share * plenum, 0, cz.LatUA), removal, given};
    water += given * b.own;
    air += given * (1 - b.plenum);
    returned += given;
  }
  double mixed = air > 0 ? water / air : h.fWZone;
  // The plenum's air holds at most saturation at its temperature
  // (ZonesAirLeaves, PlenumAirCondenses; FanOffPlenum where the boxes draw
  // air through it with the fan off): the boxes draw it so.
  const double plenumHolds = (h.nFanStatus != FanStatus::Off || h.boxesDrewPlenumAir) && returned > air
                                 ? static_cast<double>(SatHumidityRatio(h.fTPlenEst))
                                 : std::numeric_limits<double>::infinity();
  const auto plenumAir = [plenumHolds](double zonesMixed) { return std::fmin(zonesMixed, plenumHolds); };
  // Zones that condense return saturated air, which the boxes that draw
  // plenum air take in turn: the mix is found again with the zones' air as
  // it leaves them, until it no longer moves (it only falls).
  for (int round = 1; round <= 50; ++round) {
    double left = 0;
    for (int z = 1; z <= NumZones(); ++z) {
      const ZoneBalance& b = m_ZoneBalances[static_cast<std::size_t>(z - 1)];
      left += b.given * CondenseInZone(CurrAt(z), b.own + b.plenum * plenumAir(mixed), b.removal);
    }
    const double next = returned > 0 ? left / returned : mixed;
    if (!(std::fabs(next - mixed) > 1e-9)) break;
    mixed = next;
  }
  for (int z = 1; z <= NumZones(); ++z) {
    CCurrentZoneState& cz = CurrAt(z);
    const ZoneBalance& b = m_ZoneBalances[static_cast<std::size_t>(z - 1)];
    cz.WZone = static_cast<float>(CondenseInZone(cz, b.own + b.plenum * plenumAir(mixed), b.removal));
  }
  h.fWZone = static_cast<float>(mixed);
  h.fZonesAir = returned;
}

void CSimEngine::CalcVentLoad(float fTamb, float fWamb, float fVVent, float fTExh1, float fWExh1, float fVExh1,
                              float fTExh2, float fWExh2, float fVExh2, float& fQSens, float& fQTot) {
  Trap("CalcVentLoad()", [&] {
    const float in = m_fRhoCpK * fVVent * fTamb, out1 = m_fRhoCpK * fVExh1 * fTExh1, out2 = m_fRhoCpK * fVExh2 * fTExh2;
    fQSens = in - out1 - out2;
    const float lin = m_fRhoHfgK * fVVent * fWamb, lout1 = m_fRhoHfgK * fVExh1 * fWExh1,
                lout2 = m_fRhoHfgK * fVExh2 * fWExh2;
    fQTot = fQSens + (lin - lout1 - lout2);
  });
}

// --------------------------------------------------------------------- CO2

// A zone whose air neither outdoor air nor infiltration reaches is stored
// as a zone without air; CO2 it generates there has no steady level.
void CSimEngine::NothingDilutes(CCurrentZoneState& cz) {
  m_bCO2Undiluted = m_bCO2Undiluted || cz.CO2Generation > 0;
  cz.CO2Level = 0;
}

float CSimEngine::CO2Pass(float cs, float fCO2Out, float fVSup, float fVRet, float fVVent, float fVLeak,
                          float sumPrimary, float& fReturnFanCO2, float& fPlenumCO2) {
  double weighted = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    CCurrentZoneState& cz = CurrAt(z);
    const double generated = static_cast<double>(cz.CO2Generation) * 1.0e6;
    if (cz.VPrimary > 0)
      cz.CO2Level = static_cast<float>((static_cast<double>(cz.VPrimary) * cs + static_cast<double>(cz.InfilCFM) * fCO2Out +
                                        generated) /
                                       (static_cast<double>(cz.InfilCFM) + cz.VPrimary));
    else if (cz.InfilCFM > 0)
      cz.CO2Level = static_cast<float>((static_cast<double>(cz.InfilCFM) * fCO2Out + generated) / cz.InfilCFM);
    else
      NothingDilutes(cz);
    weighted += static_cast<double>(cz.CO2Level) * cz.VPrimary;
  }
  if (fVRet > 0) {
    fPlenumCO2 = static_cast<float>(Div(weighted, sumPrimary));
    fReturnFanCO2 = static_cast<float>((static_cast<double>(fPlenumCO2) * fVRet + static_cast<double>(cs) * fVLeak) /
                                       (static_cast<double>(fVRet) + fVLeak));
  } else {
    fPlenumCO2 = fReturnFanCO2 = 0;
  }
  if (!(fVSup > 0)) return 0;
  return static_cast<float>(((static_cast<double>(fVSup) - fVVent) * fReturnFanCO2 + static_cast<double>(fCO2Out) * fVVent) /
                            fVSup);
}

// How much of the supply level comes back to the supply air through the
// zones, the return and the mixing box: the supply level is this share of
// the level assumed plus what the zones generate and the outdoor air brings.
// Worked from the airflows rather than from passes, so that air no outdoor
// air or infiltration reaches gives exactly 1.
double CSimEngine::CO2Recirculated(float fVSup, float fVRet, float fVVent, float fVLeak) {
  if (!(fVSup > 0) || !(fVRet > 0)) return 0;
  double primary = 0, keptByZones = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    const CCurrentZoneState& cz = CurrAt(z);
    if (!(cz.VPrimary > 0)) continue;
    const double v = cz.VPrimary;
    primary += v;
    keptByZones += v * (v / (v + cz.InfilCFM));
  }
  const double throughReturn =
      (static_cast<double>(fVRet) * Div(keptByZones, primary) + fVLeak) / (static_cast<double>(fVRet) + fVLeak);
  return (static_cast<double>(fVSup) - fVVent) / fVSup * throughReturn;
}

// The balance is linear in the supply level, so it is solved as it stands.
// Where neither outdoor air nor infiltration reaches the air the zones are
// given, what they generate goes round and round: no steady level exists,
// and every level is stored as for a zone without air, 0 (the hour says so:
// CO2Undiluted).
void CSimEngine::CalcCO2Levels(float fCO2Out, float fVSup, float fVRet, float fVVent, float fVLeak,
                               float& fColdDuctCO2, float& fReturnFanCO2, float& fPlenumCO2) {
  m_bCO2Undiluted = false;
  Trap("CalcCO2Levels()", [&] {
    float sumPrimary = 0;
    for (int z = 1; z <= NumZones(); ++z) sumPrimary += CurrAt(z).VPrimary;
    const double kept = CO2Recirculated(fVSup, fVRet, fVVent, fVLeak);
    const double brought = CO2Pass(0.0f, fCO2Out, fVSup, fVRet, fVVent, fVLeak, sumPrimary, fReturnFanCO2, fPlenumCO2);
    if (kept >= 1.0 - kCO2Undiluted) {
      // A zone given no air keeps the level its infiltration holds.
      for (int z = 1; z <= NumZones(); ++z)
        if (CurrAt(z).VPrimary > 0) NothingDilutes(CurrAt(z));
      fColdDuctCO2 = fReturnFanCO2 = fPlenumCO2 = 0;
      return;
    }
    const auto steady = static_cast<float>(brought / (1.0 - kept));
    fColdDuctCO2 = CO2Pass(steady, fCO2Out, fVSup, fVRet, fVVent, fVLeak, sumPrimary, fReturnFanCO2, fPlenumCO2);
  });
}

}  // namespace Simrel

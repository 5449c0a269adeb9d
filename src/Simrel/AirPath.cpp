// The component steps of the air path between the terminals and the coils:
// supply duct, ventilation air, fans, return air and plenum, mixing box and
// economizer, ventilation heat reclaim.

#include <cmath>

#include "Simrel/Arith.h"
#include "Simrel/CSimEngine.h"
#include "Simrel/Psychro.h"

namespace Simrel {

namespace {
// The curve's point at the top of interval i: at the design airflow it is
// the full-load power the fan draws from there up, whatever the curve's last
// point holds. A fitted curve may end a little short of it (0.9991 for the
// variable-speed template's), and the power would jump as the airflow
// reaches the design: a constant-volume fan, whose airflow sits at its
// design, would then draw the one power or the other by the last digit of
// its airflow's sum, and the hours it serves would not settle.
float PartLoadPointAbove(const CFanSimulation& fan, int i) { return i >= 9 ? 1.0f : fan.KWValue(i + 2); }
}  // namespace

float CSimEngine::SatHumidityRatio(float t) const {
  return psy::HumidityRatio(m_fBaroPress, psy::SaturationPressure(fnLesserOf(t, m_fSaturationCap)));
}

float CSimEngine::SaturationBelow(float t) const {
  if (!(t >= kSaturationTableLow && t < kSaturationTableHigh + 1)) return 0;
  return m_fSaturationTable[static_cast<std::size_t>(std::floor(t) - kSaturationTableLow)];
}

float CSimEngine::SaturatedAt(float w) const { return psy::DewPoint(psy::VaporPressureFromW(m_fBaroPress, w)); }

// ---------------------------------------------------------------- supply duct

void CSimEngine::DuctHeatGain(float fCFM, float fTSupply, float fLoad, float& fTFan, float& fQDuct) {
  Trap("DuctHeatGain()", [&] {
    fQDuct = static_cast<float>(static_cast<double>(fLoad) * in_.ASSupplyDuctHeatGain * 0.01);
    if (fCFM > 0) fTFan = static_cast<float>(fTSupply - Div(fQDuct, static_cast<double>(fCFM) * m_fRhoCpK));
  });
}

void CSimEngine::DuctLeakage(float fCFM, float& fFanCFM) {
  Trap("DuctLeakage()",
       [&] { fFanCFM = static_cast<float>(airside::AirflowBeforeLeakage(fCFM, in_.ASSupplyDuctLeakRate)); });
}

// ------------------------------------------------------------ ventilation air

void CSimEngine::VentilationAir(int32_t nDayType, bool bOccupiedPeriod, int16_t nFanStatus, float fVentCFM,
                                float fSupplyFanCFM, float fDesignFanCFM, float /*fTotPeople*/, float fVentSch,
                                float fLeakCFM, float& fVMinOA) {
  Trap("VentilationAir()", [&] {
    m_bOADampersClosed = false;
    if (nFanStatus == FanStatus::Off) {
      fVMinOA = 0;
      return;
    }
    const auto damperLeakage = [&] {
      fVMinOA = static_cast<float>(in_.ASVentLeakRate * static_cast<double>(fVentCFM) * 0.01);
      m_bOADampersClosed = true;
    };
    const bool open = bOccupiedPeriod || in_.ASVentDampersOn;
    switch (static_cast<SimVentilationControl_Types>(in_.ASVentType)) {
      case SimVentilationControl_Types::Proportional:
        if (open) {
          // No ventilation air has no share to take: a tempering or common
          // ventilation unit asked for none has no design airflow either.
          fVMinOA = fVentCFM > 0
                        ? static_cast<float>(Div(static_cast<double>(fVentCFM) * fSupplyFanCFM, fDesignFanCFM))
                        : 0.0f;
          fVMinOA = fnGreaterOf(fVMinOA, fVentCFM * in_.ASVentMinRate);
        } else {
          damperLeakage();
        }
        break;
      case SimVentilationControl_Types::ConstantAirflow:
        if (open)
          fVMinOA = fVentCFM;
        else
          damperLeakage();
        break;
      case SimVentilationControl_Types::Scheduled:
        if (nDayType == static_cast<int32_t>(SimTypeOfDay::DesignHeating)) {
          fVMinOA = fVentCFM;
        } else {
          fVMinOA = fnGreaterOf(fVentCFM * fVentSch,
                                static_cast<float>(in_.ASVentLeakRate * static_cast<double>(fVentCFM) * 0.01));
          if (fVentSch == 0 && fVMinOA > 0) m_bOADampersClosed = true;
        }
        break;
      case SimVentilationControl_Types::CO2Sensor:
        if (fVentCFM <= 1.0f) {
          if (in_.ASVentDampersOn)
            fVMinOA = 0;
          else
            damperLeakage();
        } else if (!open) {
          damperLeakage();
        } else {
          CO2VentilationSearch(fVentCFM, fSupplyFanCFM, fLeakCFM, fVMinOA);
        }
        break;
      default:
        break;  // fVMinOA keeps what the caller passed in
    }
    fVMinOA = fnLesserOf(fVMinOA, fSupplyFanCFM);
  });
}

bool CSimEngine::ZonesTakeOutdoorAirOnly() const {
  const int32_t sys = in_.ASSystemType;
  return sys == static_cast<int32_t>(SimSystem_Types::TemperingVentilation) ||
         (in_.ASVentCommonSys && sys >= static_cast<int32_t>(SimSystem_Types::PackagedDXFanCoil));
}

void CSimEngine::GiveZonesOutdoorAir(float fVOA, float fVentCFM) {
  const bool tempering = in_.ASSystemType == static_cast<int32_t>(SimSystem_Types::TemperingVentilation);
  for (int z = 1; z <= NumZones(); ++z)
    CurrAt(z).VPrimary = tempering ? static_cast<float>(fVOA * TemperShare(z))
                                   : static_cast<float>(Div(static_cast<double>(SeiAt(z).TermFanCFM) * fVOA, fVentCFM));
}

void CSimEngine::CO2VentilationSearch(float fVentCFM, float fSupplyFanCFM, float fLeakCFM, float& fVMinOA) {
  const float clo = in_.ASMinCO2 + in_.ASOutdoorCO2;
  const float chi = fnGreaterOf(in_.ASMaxCO2 + in_.ASOutdoorCO2, clo + 10.0f);
  // The residual of a trial set level c: the greatest zone level it yields,
  // less c.
  const auto residual = [&](float c) {
    float share = static_cast<float>(Div(static_cast<double>(c) - clo, static_cast<double>(chi) - clo));
    share = fnLesserOf(fnGreaterOf(share, 0.0f), 1.0f);
    fVMinOA = ((1.0f - in_.ASVentMinRate) * share + in_.ASVentMinRate) * fVentCFM;
    fVMinOA = fnLesserOf(fVMinOA, fSupplyFanCFM);
    // The balance is that of the air the zones get: where the outdoor air is
    // all their air, each zone's share of the trial airflow.
    const bool outdoorAirOnly = ZonesTakeOutdoorAirOnly();
    if (outdoorAirOnly) GiveZonesOutdoorAir(fVMinOA, fVentCFM);
    const float vs = outdoorAirOnly ? fVMinOA : fSupplyFanCFM;
    float coldDuct = 0, returnFan = 0, plenum = 0;
    CalcCO2Levels(in_.ASOutdoorCO2, vs, vs, fVMinOA, fLeakCFM, coldDuct, returnFan, plenum);
    // Air nothing dilutes has no steady level: above any the control holds.
    if (m_bCO2Undiluted) return chi + (chi - clo) - c;
    float greatest = 0;
    for (int z = 1; z <= NumZones(); ++z) greatest = fnGreaterOf(greatest, CurrAt(z).CO2Level);
    return greatest - c;
  };
  float c0 = clo, r0 = residual(c0);
  float c1 = chi, r1 = residual(c1);
  for (int step = 1; step <= 20; ++step) {
    const float dr = r0 - r1, dc = c0 - c1;
    if (dr == 0 || dc == 0) return;
    const float c2 = c1 - r1 / (dr / dc);
    const float r2 = residual(c2);
    if (std::fabs(r2) < 10.0f) return;
    c0 = c1;
    r0 = r1;
    c1 = c2;
    r1 = r2;
  }
  PassesRanOut(PassLoop::CO2Levels, std::fabs(r1));
}

// ----------------------------------------------------------------------- fans

void CSimEngine::IdleFan(int16_t nDirection, float& fTIn, float& fKW, float& fTOut) {
  fKW = 0;
  if (nDirection == 1) fTOut = fTIn;
  if (nDirection == 2) fTIn = fTOut;
}

void CSimEngine::FanAnalysis(const CFanSimulation& fan, int16_t nDirection, float fDesignCFM, float fCFM, float& fTIn,
                             float& fKW, float& fTOut) {
  Trap("FanAnalysis()", [&] {
    if (!(fCFM >= 1.0f && fDesignCFM >= 1.0f)) {
      IdleFan(nDirection, fTIn, fKW, fTOut);
      return;
    }
    float heat = 0;
    if (fan.FanType == static_cast<int32_t>(SimFan_Types::NotUsed)) {
      fKW = 0;
    } else {
      const float full = fnFanMotorKW(fan.PerfUnits, fan.Value, fan.Efficiency, fDesignCFM);
      const float ratio = fCFM / fDesignCFM;
      const double tenths = std::floor(static_cast<double>(ratio) * 10.0);
      if (tenths > 32767.0) vb::Raise(vb::err::Overflow);
      const int i = static_cast<int>(tenths);
      if (i >= 10) {
        fKW = full;  // at and above the design airflow: full-load power, the curve is not used
      } else {
        const float lo = static_cast<float>(i * 0.1);
        const float hi = static_cast<float>(lo + 0.1);
        const float f = (ratio - lo) / (hi - lo);
        fKW = (fan.KWValue(i + 1) + f * (PartLoadPointAbove(fan, i) - fan.KWValue(i + 1))) * full;
      }
      heat = fKW * kBtuPerKW;
    }
    if (nDirection != 1 && nDirection != 2) return;
    const float rise = static_cast<float>(Div(heat, static_cast<double>(fCFM) * m_fRhoCpK));
    if (nDirection == 1)
      fTOut = fTIn + rise;
    else
      fTIn = fTOut - rise;
  });
}

// --------------------------------------------------------- return and plenum

void CSimEngine::ReturnAir(float fVMaxExh, float& fTExhZone) {
  Trap("ReturnAir()", [&] {
    const int n = NumZones();
    m_fVExh.Resize(n);
    m_fVRet.Resize(n);
    float exhaust = 0;
    for (int z = 1; z <= n; ++z) {
      m_fVExh(z) = fnLesserOf(CurrAt(z).VPrimary, SeiAt(z).ExhaustCFM);
      exhaust += m_fVExh(z);
    }
    if (exhaust > fVMaxExh) {
      const float ratio = fVMaxExh / exhaust;
      exhaust = 0;
      for (int z = 1; z <= n; ++z) {
        m_fVExh(z) *= ratio;
        exhaust += m_fVExh(z);
      }
    }
    float fanKW = 0, exhaustT = 0, ret = 0, retT = 0;
    for (int z = 1; z <= n; ++z) {
      const CCurrentZoneState& cz = CurrAt(z);
      if (m_fVExh(z) > 0) fanKW += SeiAt(z).ExhaustFankW;  // a running exhaust fan draws its full power
      exhaustT += cz.TZone * m_fVExh(z);
      m_fVRet(z) = cz.VPrimary - m_fVExh(z);
      ret += m_fVRet(z);
      retT += cz.TZone * m_fVRet(z);
    }
    if (exhaust > kLeastExhaustCFM) fTExhZone = exhaustT / exhaust;
    const float tReturn = ret > 1.0f ? retT / ret : CurrAt(1).TZone;
    out_.SeoVExhaust = exhaust;
    out_.SeoVReturn = ret;
    out_.SeoTReturn = tReturn;
    out_.SeoPExhFan = fanKW;
  });
}

template <class Sum>
void CSimEngine::AddInducedAir(float& fT, float& fV) {
  Sum induced = 0, heat = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    if (!IsFanPowered(SeiAt(z).TermType)) continue;
    const CCurrentZoneState& cz = CurrAt(z);
    const Sum v = static_cast<Sum>(cz.VZone) - cz.VPrimary;
    if (!(v > 0)) continue;
    induced += v;
    heat += v * cz.TZone;
  }
  if (!(induced > 0)) return;
  const Sum total = static_cast<Sum>(fV) + induced;
  fT = static_cast<float>((static_cast<Sum>(fT) * fV + heat) / total);
  fV = static_cast<float>(total);
}
template void CSimEngine::AddInducedAir<float>(float& fT, float& fV);
template void CSimEngine::AddInducedAir<double>(float& fT, float& fV);

// The plenum holds the air leaving it within 30 F to 130 F by holding back
// heat of its own: what it keeps reaches the rooms below (PlenumHeatLeft).
// Air that enters it beyond a bound (that of zones nothing heats, settled
// below 30 F at the heating design) leaves as it came, as far as the
// plenum's heat does not carry it further out: a bound that warmed or cooled
// it would make heat no record shows. Nor does the plenum cool its air below
// both the air it takes in and the outdoor air: what cools it is the air it
// takes in and its roofs' and walls' heat, which can take it no colder than
// the outdoor air (a loss that would, with little air to carry it, is held
// back as heat beyond a bound is).
float CSimEngine::WithinPlenumBounds(float tIn, float t, float tOutdoor) {
  const float coldest = fnGreaterOf(30.0f, fnLesserOf(tIn, tOutdoor));
  const float low = fnLesserOf(coldest, fnGreaterOf(t, tIn)), high = fnGreaterOf(130.0f, fnLesserOf(t, tIn));
  return fnLesserOf(fnGreaterOf(t, low), high);
}

void CSimEngine::ZonePlenum(float fTRet, float fVRet, float fQPlenum, float fTamb, float& fTPlen) {
  Trap("ZonePlenum()", [&] {
    float t = fTRet;
    if (fVRet > 1.0f) t = static_cast<float>(fTRet + Div(fQPlenum, static_cast<double>(m_fRhoCpK) * fVRet));
    fTPlen = WithinPlenumBounds(fTRet, t, fTamb);
    m_fPlenumAirHeat = fVRet > 1.0f ? static_cast<double>(m_fRhoCpK) * fVRet * (fTPlen - fTRet) : 0.0;
  });
}

// -------------------------------------------------- mixing box and economizer

void CSimEngine::CapAtSaturation(float t, float& w) const {
  const float saturated = SatHumidityRatio(t);
  if (w > saturated) w = saturated;
}

float CSimEngine::RelativeHumidityAt(float t, float w) const {
  return fnLesserOf(psy::RelativeHumidity(psy::VaporPressureFromW(m_fBaroPress, w), psy::SaturationPressure(t)),
                    100.0f);
}

void CSimEngine::MixedAir(float fT1, float fW1, float fV1, float fT2, float fW2, float& fTMix, float& fWMix,
                          float fVMix) {
  Trap("MixedAir()", [&] {
    if (!(fVMix > 0)) return;
    const double v2 = static_cast<double>(fVMix) - fV1;
    fTMix = static_cast<float>((v2 * fT2 + static_cast<double>(fT1) * fV1) / fVMix);
    // Mixing cold and humid streams can pass saturation: where the caller
    // does not condense it where the air mixes, the fog goes on with the air
    // to the coil, which removes it with the rest.
    fWMix = std::fmax(static_cast<float>((v2 * fW2 + static_cast<double>(fW1) * fV1) / fVMix), 0.0f);
  });
}

void CSimEngine::Economizer(float fVMin, float fVMax, float fTamb, float fWamb, float fTRet, float fWRet,
                            float fTTarget, bool condensedAtTarget, float& fVOut) {
  Trap("Economizer()", [&] {
    fVOut = fVMin;
    if (fTamb > in_.ASEconomizerUpCutoff || fTamb < in_.ASEconomizerLoCutoff || !in_.ASClgCoilAvail ||
        !m_bCoolCoilOn)
      return;
    // The dampers hold the mixed air: the outdoor air mixes as the coils in
    // its stream leave it, not as it comes in. Mixed as it came in, 0 F air
    // a preheat coil warmed to 45 F left the mixed air warmer than the coils
    // asked, and the cooling coil took out what the preheat coil put in; air
    // a precool coil cooled left it colder, and where the zones ride at the
    // neutral air each pass then asked for colder air and took in more
    // outdoor air than the last, until the passes ran out.
    const float tOA = OutdoorAirAtMixingBox(fTamb);
    // Warmed by a preheat coil past the return air, it cools nothing. (Air
    // warmer than the return air as it comes in is the changeover's to judge:
    // an enthalpy economizer takes it in while it holds less heat.)
    if (tOA > fTamb && tOA > fTRet) return;
    double share = 1;
    if (std::fabs(tOA - fTRet) > 0.25f)
      share = condensedAtTarget ? OutdoorShareForMix(tOA, fWamb, fTRet, fWRet, fTTarget)
                                : (static_cast<double>(fTTarget) - fTRet) / (static_cast<double>(tOA) - fTRet);
    const float modulated = static_cast<float>(share * fVMax);
    switch (static_cast<SimEconomizerControl_Types>(in_.ASEconomizerType)) {
      case SimEconomizerControl_Types::IntegratedEnthalpy: {
        const float hOA = psy::Enthalpy(fTamb, fWamb);
        const float hRet = psy::Enthalpy(fTRet, fWRet);
        if (hOA > hRet)
          fVOut = fVMin;
        else if (tOA > fTTarget)
          fVOut = fVMax;
        else
          fVOut = fnLesserOf(fnGreaterOf(modulated, fVMin), fVMax);
        break;
      }
      case SimEconomizerControl_Types::IntegratedDryBulb:
        if (fTamb > fTRet)
          fVOut = fVMin;
        else if (tOA > fTTarget)
          fVOut = fVMax;
        else if (tOA < fTTarget)
          fVOut = fnGreaterOf(modulated, fVMin);
        break;
      case SimEconomizerControl_Types::NonIntegratedDryBulb:
        if (tOA < fTTarget) fVOut = fnLesserOf(fnGreaterOf(modulated, fVMin), fVMax);
        break;
      default:
        break;
    }
    if (fVOut > fVMin) m_bOADampersClosed = false;
  });
}

// The share of outdoor air (at tOA, wOA) in its mix with the return air
// (tRet, wRet) that leaves the mixing box at `target`. Cold outdoor air and
// a humid return fog as they mix, and what condenses warms the mix: mixed
// towards the target as though nothing condensed, a three-deck unit's
// neutral air, its cold deck idle, came 0.77 F past the 55 F its zones asked
// for, and 0.26 F under it once they took the cold deck's air, so that no
// neutral temperature agreed with the zones it gave (190 Btu/h in an hour
// that no air carried). Where the mix condenses it leaves the box saturated
// at the target, warmed from its streams' mean (t, w) by what condensed
// (CondenseInAir):
//   Wsat(target) + k (target - t) = w,   k = RhoCpK / RhoHfgK,
// t and w both straight in the share: one share solves it.
double CSimEngine::OutdoorShareForMix(float tOA, float wOA, float tRet, float wRet, float target) const {
  const double dt = static_cast<double>(tOA) - tRet, dw = static_cast<double>(wOA) - wRet;
  const double straight = (static_cast<double>(target) - tRet) / dt;
  if (!(straight < 1) || !(WaterPastSaturation(target, wRet + straight * dw) > 0)) return straight;
  // What more outdoor air takes off the mix's water past saturation at the
  // target, per share; outdoor air that takes none off cannot bring the mix
  // there.
  const double k = static_cast<double>(m_fRhoCpK) / m_fRhoHfgK;
  const double drier = dw + k * dt;
  if (!(drier < 0)) return straight;
  return std::fmin((SatHumidityRatio(target) + k * (static_cast<double>(target) - tRet) - wRet) / drier, 1.0);
}

// The outdoor air as it reaches the mixing box: warmed by a preheat coil and
// cooled by a precool coil that stand in its stream to their set points.
float CSimEngine::OutdoorAirAtMixingBox(float t) {
  if (!in_.ASPreheatCoilDownstream && in_.ASPreheatCoilAvail) t = fnGreaterOf(t, in_.ASPreheatCoilSetpoint);
  if (!in_.ASPrecoolCoilDownstream && in_.ASPrecoolCoilAvail && t > in_.ASPrecoolCoilSetpoint) {
    CoolingCoilShortfall asked;  // only the coil's own run keeps its shortfall
    CoolTowards(in_.ASPrecoolCoilSetpoint, t, in_.ASPrecoolCoilBypass, t, asked);
  }
  return t;
}

// ------------------------------------------------------------- heat reclaim

void CSimEngine::VentReclaim(float fTamb, float fWamb, float fVVent, float fTRet, float fWRet, float fVExh,
                             float fTTarget, float fVSup, float& fTHrv, float& fWHrv, float& fTAhuExh,
                             float& fWAhuExh, float& fPHrv) {
  Trap("VentReclaim()", [&] {
    // The outdoor air passes the reclaim step, the device in use or not: a
    // sequence without the step leaves no state of it.
    out_.SeoVHrv = fVVent;
    fTHrv = fTamb;
    fWHrv = fWamb;
    fTAhuExh = fTRet;
    fWAhuExh = m_fWAhuExhCarried = fWRet;
    fPHrv = 0;
    m_reclaimSwitch.decided = false;
    if (!(fVVent >= 1.0f && in_.ASVentReclaimAvail && fVExh >= 1.0f && !m_bOADampersClosed)) return;

    const float e = in_.ASVentReclaimThermEff;
    const float power = in_.ASVentReclaimDevPower;
    const float flowRatio = fVExh / fVVent;
    const float treq = static_cast<float>(fTRet + (static_cast<double>(fTTarget) - fTRet) * fVSup / fVVent);
    const float tlv = static_cast<float>(fTamb + (static_cast<double>(fTRet) - fTamb) * e * flowRatio);
    const bool noTarget = fTTarget < 1.0f;

    switch (static_cast<SimVentilationReclaim_Types>(in_.ASVentReclaimType)) {
      case SimVentilationReclaim_Types::SensibleOnly: {
        const bool cooling = fTamb > treq && fTamb > fTRet;
        const bool heating = fTamb < treq && fTamb < fTRet;
        if (cooling || heating) {
          fTHrv = tlv;
          fPHrv = power;
          if ((cooling && tlv < treq) || (heating && tlv > treq)) {
            fTHrv = treq;  // full effect would overshoot what the coils need
            fPHrv = static_cast<float>(Div((static_cast<double>(fTamb) - treq) * power, static_cast<double>(fTamb) - tlv));
          }
        }
        if (noTarget) {
          fTHrv = tlv;
          fPHrv = std::fabs(tlv - fTamb) > 0.1f ? power : 0.0f;
        }
        fWHrv = fWamb;
        if (SatHumidityRatio(fTHrv) < fWHrv) {
          // Cooled below its dew point: the leaving state slides along its
          // enthalpy line to saturation.
          const float h = psy::Enthalpy(fTHrv, fWHrv);
          int16_t status = 0;
          float t = 0;
          try {
            CalcTempAtEnthalpy(m_fBaroPress, h, 100.0f, status, t);
          } catch (const vb::Error&) {
            status = -1;  // no saturated state within the moist-air relations
          }
          if (status != 0) {
            // No saturated state found: the hour runs without reclaim.
            fTHrv = fTamb;
            fWHrv = fWamb;
            fPHrv = 0;
            fTAhuExh = fTRet;
            fWAhuExh = m_fWAhuExhCarried = fWRet;
            ReclaimSkipped();
            return;
          }
          fTHrv = t;
          fWHrv = SatHumidityRatio(t);
        }
        break;
      }
      case SimVentilationReclaim_Types::SensibleAndLatent: {
        const float hOA = psy::Enthalpy(fTamb, fWamb);
        const float hRet = psy::Enthalpy(fTRet, fWRet);
        const float hLv = static_cast<float>(hOA + (static_cast<double>(hRet) - hOA) * e * flowRatio);
        const float wlv = psy::HumidityRatioFromEnthalpy(m_fBaroPress, tlv, hLv);
        // The enthalpies decide whether it runs, the temperatures which way.
        const bool cooling = fTamb > treq, heating = fTamb < treq;
        m_reclaimSwitch.decided = cooling || heating;
        m_reclaimSwitch.on = (cooling && hOA > hRet) || (heating && hOA < hRet);
        float share = m_reclaimSwitch.on ? 1.0f : 0.0f;
        if (m_reclaimSwitch.decided && m_reclaimSwitch.share >= 0) share = m_reclaimSwitch.share;
        if (share > 0) {
          float f = 1;
          if ((cooling && tlv < treq) || (heating && tlv > treq))
            f = static_cast<float>(Div(static_cast<double>(fTamb) - treq, static_cast<double>(fTamb) - tlv));
          f *= share;
          fTHrv = fTamb + f * (tlv - fTamb);
          fPHrv = f * power;
          fWHrv = (1.0f - f) * fWamb + f * wlv;
        }
        if (noTarget) {
          fTHrv = tlv;
          fWHrv = wlv;
          fPHrv = (std::fabs(fTHrv - fTamb) <= 0.1f && std::fabs(fWHrv - fWamb) <= 0.00005f) ? 0.0f : power;
        }
        CapAtSaturation(fTHrv, fWHrv);
        break;
      }
      default:
        break;
    }
    fTAhuExh = static_cast<float>(fTRet + (static_cast<double>(fTamb) - fTHrv) * fVVent / fVExh);
    fWAhuExh = static_cast<float>(fWRet + (static_cast<double>(fWamb) - fWHrv) * fVVent / fVExh);
    // Water that condenses on the exhaust side drains away with the exhaust:
    // the reported state holds saturated air, the ventilation load all of it.
    m_fWAhuExhCarried = fWAhuExh;
    CapAtSaturation(fTAhuExh, fWAhuExh);
  });
}

void CSimEngine::CalcTempAtEnthalpy(float fP, float fH, float fRH, int16_t& nStatus, float& fT) {
  nStatus = -1;
  float result = -9999.0f;
  float g0, g1;
  if (fH < 1.0f) {
    g0 = fH / 0.24f;
    g1 = g0 - 1.0f;
  } else {
    const double l = std::log(static_cast<double>(fH));
    g0 = fH >= 11.758f ? static_cast<float>(30.9185 - 39.682 * l + 20.5841 * l * l - 1.758 * l * l * l)
                       : static_cast<float>(0.604 + 3.4841 * l + 1.3601 * l * l + 0.9731 * l * l * l);
    g1 = g0 + 1.0f;
  }
  const auto error = [&](float g) {
    const float w = psy::HumidityRatio(fP, psy::VaporPressureFromRH(fP, fRH, psy::SaturationPressure(g)));
    return psy::Enthalpy(g, w) - fH;
  };
  float e0 = error(g0), e1 = error(g1);
  for (int n = 1;; ++n) {
    if (static_cast<float>(e0 - e1) == 0 || static_cast<float>(g0 - g1) == 0) {
      nStatus = 4;
      break;
    }
    const float g2 = g1 - e1 / ((e0 - e1) / (g0 - g1));
    const float e2 = error(g2);
    if (std::fabs(e2) < 0.02f) {
      nStatus = 0;
      result = g2;
      break;
    }
    g0 = g1;
    g1 = g2;
    e0 = e1;
    e1 = e2;
    if (n == 15) {
      nStatus = 3;  // the reclaim device skips such an hour, and says so
      break;
    }
  }
  fT = result;
}

}  // namespace Simrel

// Zone terminals: how each zone's terminal delivers its extraction rate, the
// central fan's run fractions, fan-powered mixing boxes and VVT terminals.

#include <cmath>

#include "Simrel/Arith.h"
#include "Simrel/CSimEngine.h"
#include "Simrel/Hour.h"

namespace Simrel {

namespace {

using T = SimSupplyTerminal_Types;
bool Is(int32_t termType, T kind) { return termType == static_cast<int32_t>(kind); }
bool IsSystem(int32_t systemType, SimSystem_Types type) { return systemType == static_cast<int32_t>(type); }
bool IsMultizoneOrDualDuctCAV(int32_t systemType) { return systemType >= 3 && systemType <= 5; }
bool IsSeriesBox(int32_t termType) { return Is(termType, T::SeriesFPMBXWithRH); }
bool IsZoneUnit(int32_t systemType) {
  return systemType >= static_cast<int32_t>(SimSystem_Types::PackagedDXFanCoil) &&
         systemType <= static_cast<int32_t>(SimSystem_Types::FourPipeFanCoil);
}
float Magnitude(float x) { return std::fabs(x); }

// Reheat and space heat of a zone with the fan running: occupied hours give
// the reheat first, unoccupied hours the space heater first.
void AllocateHeat(float shortfall, bool occupied, bool heating, bool reheatAvail, bool spaceHtAvail,
                  const CSimEngineInput& sei, CCurrentZoneState& cz) {
  if (occupied) {
    if (reheatAvail && heating) {
      cz.QReheat = fnLesserOf(shortfall, sei.ReheatCapy);
      shortfall -= cz.QReheat;
    }
    if (spaceHtAvail && heating) cz.QSpace = fnLesserOf(shortfall, sei.SpaceHtCapy);
  } else {
    if (spaceHtAvail && heating) {
      cz.QSpace = fnLesserOf(shortfall, sei.SpaceHtCapy);
      shortfall -= cz.QSpace;
    }
    if (reheatAvail && heating) cz.QReheat = fnLesserOf(shortfall, sei.ReheatCapy);
  }
}

}  // namespace

void CSimEngine::Terminals(bool bOccupiedPeriod, int16_t& nFanStatus, float fTPlen, float fTNeutral,
                           const ZoneFlags& bReheatAvail, const ZoneFlags& bSpaceHtAvail, float fSupplyFan1CFM,
                           float fSupplyFan2CFM, float& fCoolRunFrac, float& fHeatRunFrac, float& fBypassCFM) {
  Trap("Terminals()", [&] {
    const int n = NumZones();
    fBypassCFM = 0;
    m_fTermFanCFM.Resize(n);
    m_boxOutput.Resize(n);
    m_fFanPoweredPrimary.Resize(n);
    m_fColdShare.Resize(n);
    m_bFanAtLimit = false;
    TerminalPass pass{bOccupiedPeriod, nFanStatus, fTPlen, fTNeutral};
    if (nFanStatus == FanStatus::Cycling) RunFractions(bReheatAvail, pass);
    nFanStatus = pass.fanStatus;
    fCoolRunFrac = pass.fc;
    fHeatRunFrac = pass.fh;
    TerminalSums sums;
    for (int z = 1; z <= n; ++z) {
      const ZoneFlows flows = ZoneTerminal(z, pass, bReheatAvail(z), bSpaceHtAvail(z), sums);
      ZoneTail(z, flows, pass, sums);
    }
    SystemTail(fSupplyFan1CFM, fSupplyFan2CFM, sums);
    for (int z = 1; z <= n; ++z)
      if (IsFanPowered(SeiAt(z).TermType)) FanPoweredBoxAir(z, pass.fc);
    fBypassCFM = sums.bypass;
  });
}

void CSimEngine::RunFractions(const ZoneFlags& bReheatAvail, TerminalPass& pass) {
  const float cs = m_fRhoCpK;
  const float tcd = out_.SeoTColdDeck, thd = out_.SeoTHotDeck;
  const int32_t sys = in_.ASSystemType;
  float fc = 0, fh = 0;
  for (int z = 1; z <= NumZones(); ++z) {
    const CSimEngineInput& sei = SeiAt(z);
    const CCurrentZoneState& cz = CurrAt(z);
    const int32_t tt = sei.TermType;
    if (Is(tt, T::VAVMixingBox)) {
      const AirflowRange air = PrimaryAirflow(z);
      if (cz.OpMode == 1 && cz.TZone > tcd)
        fc = fnGreaterOf(fc, static_cast<float>(Div(cz.ER, static_cast<double>(cs) * air.most * (cz.TZone - tcd))));
      if (cz.OpMode == 3 && cz.TZone < thd) {
        const float x =
            air.most > air.least
                ? static_cast<float>(Div(cz.ER - static_cast<double>(cs) * fc * air.least * (cz.TZone - tcd),
                                         static_cast<double>(cs) * (air.most - air.least) * (cz.TZone - thd)))
                : 0.0f;
        fh = fnGreaterOf(fh, x);
      }
    } else if (tt >= 1 && tt <= 11) {
      const AirflowRange air = PrimaryAirflow(z);
      if (cz.OpMode == 1 && cz.TZone > tcd) {
        fc = fnGreaterOf(fc, static_cast<float>(Div(cz.ER, static_cast<double>(cs) * air.most * (cz.TZone - tcd))));
      } else if (cz.OpMode == 3) {
        if (!IsMultizoneOrDualDuctCAV(sys)) {
          double d = static_cast<double>(cs) * air.least * (cz.TZone - tcd);
          if (bReheatAvail(z)) d -= sei.ReheatCapy;
          // A zone in its heating range asks for the share of the hour its
          // air and reheat heat it by what it needs; air colder than a zone
          // no reheat warms (a single-zone system's supply following its
          // own zone) is no call for the fan, however it cools that zone.
          if (cz.ER < 0 && d < 0) fc = fnGreaterOf(fc, static_cast<float>(cz.ER / d));
        } else if (cz.TZone < thd) {
          fc = fnGreaterOf(fc, static_cast<float>(Div(cz.ER, static_cast<double>(cs) * air.most * (cz.TZone - thd))));
        }
      }
    }
  }
  // The central fan cycles once for every deck it serves (the two-fan dual
  // duct's fans together): each zone's air, whichever deck it comes from,
  // flows for the same share of the hour, or the share the plenum heat its
  // still air leaves the zones holds it to.
  float runFraction = m_fRunFractionHeld >= 0 ? m_fRunFractionHeld : fnGreaterOf(fc, fh);
  if (!CycledFanRuns(runFraction)) {
    pass.fanStatus = FanStatus::Off;
    runFraction = 1;
  }
  pass.fc = pass.fh = fnLesserOf(runFraction, 1.0f);
}

CSimEngine::ZoneFlows CSimEngine::ZoneTerminal(int z, const TerminalPass& pass, bool reheat, bool spaceHt,
                                               TerminalSums& sums) {
  const float cs = m_fRhoCpK;
  const float tcd = out_.SeoTColdDeck, thd = out_.SeoTHotDeck, tn = pass.tNeutral;
  const float fc = pass.fc, fh = pass.fh;
  const int32_t sys = in_.ASSystemType;
  const bool fanRuns = pass.fanStatus != FanStatus::Off;
  const CSimEngineInput& sei = SeiAt(z);
  CCurrentZoneState& cz = CurrAt(z);
  const int32_t tt = sei.TermType;
  cz.QReheat = cz.QSpace = cz.CoolCoilSens = cz.CoolCoilTot = cz.HeatCoilTot = 0;
  ZoneFlows f;
  float& vc = f.vc;
  float& vh = f.vh;
  float& vn = f.vn;
  const auto fanOffRule = [&] {
    if (spaceHt) cz.QSpace = fnLesserOf(Magnitude(fnLesserOf(cz.ER, 0.0f)), sei.SpaceHtCapy);
  };
  const bool heating = cz.OpMode == 3;

  if (Is(tt, T::Diffuser) || Is(tt, T::DiffuserWithRH) || Is(tt, T::CAVMixingBox) || Is(tt, T::CAVMixingBoxWithRH) ||
      Is(tt, T::FanCoil)) {
    if (!fanRuns) {
      fanOffRule();
    } else {
      // A fan at its limit gives the zone its cut air in place of its design airflow.
      const float v = PrimaryAirflow(z).most;
      if (IsSystem(sys, SimSystem_Types::ThreeDeckMultizone)) {
        // The damper mixes the neutral deck with the cold deck to remove more
        // than neutral air alone would, with the hot deck to remove less
        // (a zone in its cooling range may need less than that too).
        const double allNeutral = static_cast<double>(cs) * fc * v * (cz.TZone - tn);
        if (cz.ER < allNeutral) {
          if (thd > tn) {
            vh = static_cast<float>(Div(cz.ER - allNeutral, static_cast<double>(cs) * fc * (tn - thd)));
            vh = fnGreaterOf(fnLesserOf(vh, v), 0.0f);
          }
          vn = v - vh;
        } else {
          if (tn > tcd) {
            vc = static_cast<float>(Div(cz.ER - allNeutral, static_cast<double>(cs) * fc * (tn - tcd)));
            vc = fnGreaterOf(fnLesserOf(vc, v), 0.0f);
          }
          vn = v - vc;
        }
      } else if (IsSystem(sys, SimSystem_Types::TwoDeckMultizone) || IsSystem(sys, SimSystem_Types::DualDuctCAV)) {
        if (thd > tcd) {
          vc = static_cast<float>(Div(cz.ER - static_cast<double>(cs) * fc * v * (cz.TZone - thd),
                                      static_cast<double>(cs) * fc * (thd - tcd)));
          vc = fnGreaterOf(fnLesserOf(vc, v), 0.0f);
        } else {
          vc = v;
        }
        vh = v - vc;
      } else {
        vc = v;
      }
      const float unmet = cz.ER - cs * fc * ((cz.TZone - thd) * vh + (cz.TZone - tcd) * vc + (cz.TZone - tn) * vn);
      AllocateHeat(Magnitude(fnLesserOf(unmet, 0.0f)), pass.occupied, heating, reheat, spaceHt, sei, cz);
    }
  } else if (Is(tt, T::VAVBox) || Is(tt, T::VAVBoxWithRH)) {
    if (!fanRuns) {
      fanOffRule();
    } else {
      const AirflowRange air = PrimaryAirflow(z);
      if (cz.ER >= 0 && std::fabs(cz.TZone - tcd) >= 0.5f) {
        vc = static_cast<float>(Div(cz.ER, static_cast<double>(cs) * fc * (cz.TZone - tcd)));
        vc = fnLesserOf(fnGreaterOf(vc, air.least), air.most);
      } else {
        vc = air.least;
      }
      const float unmet = cz.ER - cs * fc * vc * (cz.TZone - tcd);
      AllocateHeat(Magnitude(fnLesserOf(unmet, 0.0f)), pass.occupied, heating, reheat, spaceHt, sei, cz);
    }
  } else if (Is(tt, T::VAVMixingBox)) {
    if (!fanRuns) {
      fanOffRule();
    } else {
      const AirflowRange air = PrimaryAirflow(z);
      if (fc > 0) {
        vc = cz.TZone > tcd ? static_cast<float>(Div(cz.ER, static_cast<double>(cs) * fc * (cz.TZone - tcd))) : 0.0f;
        vc = fnLesserOf(fnGreaterOf(vc, air.least), air.most);
      }
      const float coldPart = cs * fc * vc * (cz.TZone - tcd);
      float hotPart = 0;
      // The box opens its hot deck in the heating range only, as its zone's
      // line has it: in the dead band a cycled fan's line removes nothing,
      // and hot air making up for the minimum cold air would hold the zone
      // wherever its passes began.
      if (heating && thd > cz.TZone && fh > 0) {
        vh = static_cast<float>(Div(cz.ER - coldPart, static_cast<double>(cs) * fh * (cz.TZone - thd)));
        vh = fnLesserOf(fnGreaterOf(vh, 0.0f), air.most - vc);
        hotPart = cs * fh * vh * (cz.TZone - thd);
      }
      // The space heater makes up what the decks cannot, a hot deck no
      // warmer than the zone included.
      const float shortfall = Magnitude(fnLesserOf(cz.ER - coldPart - hotPart, 0.0f));
      if (spaceHt && heating) cz.QSpace = fnLesserOf(shortfall, sei.SpaceHtCapy);
    }
  } else if (Is(tt, T::InductionTerminal)) {
    if (fanRuns) {
      // A fan at its limit gives the unit its cut primary air.
      vc = PrimaryAirflow(z).most;
      const float unmet = cz.ER - cs * fc * vc * (cz.TZone - tcd);
      if (unmet <= 0 && reheat) cz.HeatCoilTot = fnLesserOf(Magnitude(unmet), sei.ReheatCapy);
      if (unmet > 0) cz.CoolCoilSens = cz.CoolCoilTot = unmet;
    }
    if (pass.fanStatus == FanStatus::Cycling && cz.ER >= 0) cz.HeatCoilTot = 0;
    sums.termCool += cz.CoolCoilTot;
  } else if (IsFanPowered(tt)) {
    FanPoweredBox(z, sei, cz, pass.fanStatus, fc, tcd, pass.tPlen, reheat, spaceHt, vc, f.fanKW);
    KeepBoxOutput(z, pass.fanStatus);
  }
  return f;
}

void CSimEngine::ZoneTail(int z, const ZoneFlows& f, const TerminalPass& pass, TerminalSums& sums) {
  const CSimEngineInput& sei = SeiAt(z);
  CCurrentZoneState& cz = CurrAt(z);
  const int32_t tt = sei.TermType;
  TerminalUse& use = cz.Terminal;
  use = TerminalUse{};
  use.TCold = out_.SeoTColdDeck;
  use.THot = out_.SeoTHotDeck;
  use.TNeutral = pass.tNeutral;
  if (m_fTermFanCFM(z) > 0) {
    use.PBoxFan = static_cast<float>(Div(static_cast<double>(f.fanKW) * m_fTermFanCFM(z), sei.TermFanCFM));
    sums.termFanKW += use.PBoxFan;
    // A series box moves the zone's whole air while the central fan runs,
    // the plenum air of its own fan otherwise.
    const bool wholeAir = IsSeriesBox(tt) && pass.fanStatus != FanStatus::Off;
    use.BoxFanRun = static_cast<float>(Div(m_fTermFanCFM(z), wholeAir ? sei.MaxCFM : sei.TermFanCFM));
    use.TPlenum = pass.tPlen;
  }
  sums.termHeat += cz.QReheat + cz.HeatCoilTot;
  SpaceHeaterFan(z, sums);
  cz.VZone = f.vh + f.vc + f.vn;
  cz.VPrimary = f.vh + f.vc + f.vn;
  use.VCold = f.vc;
  use.VHot = f.vh;
  use.VNeutral = f.vn;
  m_fColdShare(z) = cz.VPrimary > 0 ? f.vc / cz.VPrimary : 1.0f;
  sums.vc += f.vc;
  sums.vh += f.vh;
  sums.bypass += f.vn;
}

// A room heater's output: a fan-coil heater's fan runs with its coil, and
// its heat counts towards the zone's heating.
void CSimEngine::SpaceHeaterFan(int z, TerminalSums& sums) {
  const float cs = m_fRhoCpK;
  const CSimEngineInput& sei = SeiAt(z);
  CCurrentZoneState& cz = CurrAt(z);
  if (!(cz.QSpace > 0)) return;
  if (sei.HeatUnitType == static_cast<int32_t>(SimSupplementalHeatUnit_Types::FanCoilRoomTstat)) {
    const float rise = sei.HeatUnitSupTemp - sei.TOccHeat;
    const float unitCFM = static_cast<float>(Div(sei.SpaceHtCapy, static_cast<double>(rise) * cs));
    const float unitKW = fnFanMotorKW(sei.HeatUnitFanSpec, sei.HeatUnitFanVal, sei.HeatUnitFanEff, unitCFM);
    float ratio = static_cast<float>(Div(static_cast<double>(rise) * cz.QSpace,
                                         static_cast<double>(sei.HeatUnitSupTemp - cz.TZone) * sei.SpaceHtCapy));
    ratio = fnGreaterOf(fnLesserOf(ratio, 1.0f), 0.0f);
    cz.Terminal.PHeaterFan = ratio * unitKW;
    sums.spaceFanKW += cz.Terminal.PHeaterFan;
    cz.QSpace = fnGreaterOf(cz.QSpace - kBtuPerKW * cz.Terminal.PHeaterFan, 0.0f);
  }
  sums.spaceHeat += cz.QSpace;
}

// A fan-powered box's zone airflow from its primary air, cut or not, and its
// own fan's: a series box's fan moves the zone's whole air, plenum air making
// up what the primary air does not give; a parallel box's fan adds its plenum
// air to the primary air. fc: the central fan's run fraction (the box fan's
// airflow is already the hour's average).
void CSimEngine::FanPoweredBoxAir(int z, float fc) {
  CCurrentZoneState& cz = CurrAt(z);
  TerminalUse& use = cz.Terminal;
  const float boxFan = fc > 0 ? m_fTermFanCFM(z) / fc : 0.0f;
  use.VCold = cz.VPrimary;
  use.VBoxFan = boxFan;
  if (IsSeriesBox(SeiAt(z).TermType)) {
    cz.VZone = fc > 0 ? boxFan : cz.VPrimary;
    use.VPlenum = fnGreaterOf(cz.VZone - cz.VPrimary, 0.0f);
  } else {
    cz.VZone = boxFan + cz.VPrimary;
    use.VPlenum = boxFan;
  }
}

// What the fans can deliver after duct leakage: the two-fan dual duct's
// cold deck behind the supply fan, its hot deck behind the second fan, each
// fan against its own size; every other system's decks behind the supply fan.
void CSimEngine::SystemTail(float fSupplyFan1CFM, float fSupplyFan2CFM, TerminalSums& sums) {
  const float delivered = 1.0f - 0.01f * in_.ASSupplyDuctLeakRate;
  float kCold = 1, kHot = 1;
  if (IsSystem(in_.ASSystemType, SimSystem_Types::TwoFanDualDuctVAV)) {
    const float coldCapacity = delivered * fSupplyFan1CFM, hotCapacity = delivered * fSupplyFan2CFM;
    if (sums.vc + sums.bypass > coldCapacity) kCold = static_cast<float>(Div(coldCapacity, sums.vc + sums.bypass));
    if (sums.vh > hotCapacity) kHot = static_cast<float>(Div(hotCapacity, sums.vh));
  } else {
    const float total = sums.vh + sums.vc + sums.bypass;
    const float capacity = delivered * (fSupplyFan1CFM + fSupplyFan2CFM);
    if (total > capacity) kCold = kHot = static_cast<float>(Div(capacity, total));
  }
  if (kCold < 1 || kHot < 1) {
    m_bFanAtLimit = true;
    sums.vc *= kCold;
    sums.bypass *= kCold;
    sums.vh *= kHot;
    CutZoneAirflows(kCold, kHot);
  }
  out_.SeoVColdDeck = sums.vc;
  out_.SeoVHotDeck = sums.vh;
  out_.SeoQTermHeat = sums.termHeat < 1.0f ? 0.0f : sums.termHeat;
  out_.SeoQSpaceHeat = sums.spaceHeat < 1.0f ? 0.0f : sums.spaceHeat;
  out_.SeoQZoneCool = sums.termCool < 1.0f ? 0.0f : sums.termCool;
  out_.SeoPTermFan = sums.termFanKW;
  out_.SeoPSpaceFan = sums.spaceFanKW;
}

void CSimEngine::CutZoneAirflows(float kCold, float kHot) {
  for (int z = 1; z <= NumZones(); ++z) {
    CCurrentZoneState& cz = CurrAt(z);
    if (IsFanPowered(SeiAt(z).TermType)) {
      // The box fan's own air stays: only its primary air is cut.
      m_fFanPoweredPrimary(z) *= kCold;
      cz.VPrimary = m_fFanPoweredPrimary(z);
      continue;
    }
    TerminalUse& use = cz.Terminal;
    use.VCold *= kCold;
    use.VNeutral *= kCold;
    use.VHot *= kHot;
    cz.VZone = cz.VPrimary = use.VCold + use.VHot + use.VNeutral;
    m_fColdShare(z) = cz.VPrimary > 0 ? use.VCold / cz.VPrimary : 1.0f;
  }
}

// A zone's air and each deck's part of it, all by the same share.
void CSimEngine::ScaleZoneAir(CCurrentZoneState& cz, float k) {
  cz.VZone *= k;
  cz.VPrimary *= k;
  for (float* v :
       {&cz.Terminal.VCold, &cz.Terminal.VHot, &cz.Terminal.VNeutral, &cz.Terminal.VPlenum, &cz.Terminal.VBoxFan})
    *v *= k;
}

bool CSimEngine::IsFanPowered(int32_t termType) {
  return Is(termType, T::SeriesFPMBXWithRH) || Is(termType, T::ParallelFPMBXWithRH);
}

CSimEngine::AirflowRange CSimEngine::PrimaryAirflow(int z) {
  if (z <= m_fAirGiven.Count() && m_fAirGiven(z) > 0) {
    const float cold = z <= m_fColdAirGiven.Count() ? m_fColdAirGiven(z) : m_fAirGiven(z);
    return {cold, m_fAirGiven(z)};
  }
  const CSimEngineInput& sei = SeiAt(z);
  // A zone unit runs its whole airflow whenever its fan runs: it has no
  // minimum below it, whatever its sizing record says.
  if (IsZoneUnit(in_.ASSystemType)) return {sei.MaxCFM, sei.MaxCFM};
  return {sei.MinFlow, sei.MaxCFM};
}

// Diffusers, VAV boxes, multizone dampers, CAV and VAV mixing boxes and
// induction units deliver their primary air alone (an induction unit's coil
// works on the room air its primary air induces): cut, each deck's part of
// it is all the zone gets of that deck (a multizone damper mixes its whole
// cut air).
bool CSimEngine::GiveZonesTheirCutAir() {
  m_fAirGiven.Resize(NumZones());
  m_fColdAirGiven.Resize(NumZones());
  bool given = false;
  for (int z = 1; z <= NumZones(); ++z) {
    const int32_t tt = SeiAt(z).TermType;
    const bool primaryAlone = Is(tt, T::Diffuser) || Is(tt, T::DiffuserWithRH) || Is(tt, T::VAVBox) ||
                              Is(tt, T::VAVBoxWithRH) || Is(tt, T::VAVMixingBox) || Is(tt, T::CAVMixingBox) ||
                              Is(tt, T::CAVMixingBoxWithRH) || Is(tt, T::FanCoil) || Is(tt, T::InductionTerminal);
    if (!primaryAlone) continue;
    // A zone given no air keeps its terminal's own range (0 means none given).
    m_fAirGiven(z) = CurrAt(z).VPrimary;
    m_fColdAirGiven(z) = m_fAirGiven(z) * m_fColdShare(z);
    given = given || m_fAirGiven(z) > 0;
  }
  return given;
}

// What fan-powered box z gives its zone in the pass, or under a cycled fan
// what it is held to across a jump of the plenum (HoldBoxAirAcrossTheJump).
void CSimEngine::KeepBoxOutput(int z, int16_t fanStatus) {
  CCurrentZoneState& cz = CurrAt(z);
  if (m_bBoxAirHeld && fanStatus == FanStatus::Cycling) {
    const BoxOutput& held = m_boxOutputHeld(z);
    m_fTermFanCFM(z) = held.fan;
    cz.QReheat = held.reheat;
    cz.QSpace = held.space;
  }
  m_boxOutput(z) = {m_fTermFanCFM(z), cz.QReheat, cz.QSpace};
}

// Series (kind 5) and parallel (kind 6) fan-powered mixing boxes.
void CSimEngine::FanPoweredBox(int z, const CSimEngineInput& sei, CCurrentZoneState& cz, int16_t nFanStatus, float fc,
                               float tcd, float tp, bool reheatAvail, bool spaceHtAvail, float& vc, float& fanKW) {
  const float cs = m_fRhoCpK;
  fanKW = fnFanMotorKW(sei.TermFanSpec, sei.TermFanVal, sei.TermFanEff, sei.TermFanCFM);
  const float qf = kBtuPerKW * fanKW;
  float e = 0;
  float& fanFlow = m_fTermFanCFM(z);
  const double maxCFM = sei.MaxCFM;

  if (nFanStatus == FanStatus::Off) {
    // The box fan may run alone on plenum air.
    float shortfall = Magnitude(fnLesserOf(cz.ER, 0.0f));
    if (spaceHtAvail) {
      cz.QSpace = fnLesserOf(shortfall, sei.SpaceHtCapy);
      shortfall -= cz.QSpace;
    }
    if (shortfall <= 1.0f) return;
    const float effect = sei.TermFanCFM * cs * (cz.TZone - tp) - qf;
    if (std::fabs(effect) > 0.5f) e = -shortfall / effect;
    if (!reheatAvail && e > 1) fanFlow = sei.TermFanCFM;
    if (e >= 0 && e <= 1) fanFlow = sei.TermFanCFM * e;
    if (!reheatAvail || (e >= 0 && e <= 1)) return;
    e = static_cast<float>(Div(-shortfall, static_cast<double>(effect) - sei.ReheatCapy));
    // Plenum air colder than the coil can warm back to the zone: whatever
    // the box drew would cool the zone it is to heat, so it stays off.
    if (e < 0) return;
    e = fnLesserOf(e, 1.0f);
    fanFlow = sei.TermFanCFM * e;
    cz.QReheat = sei.ReheatCapy * e;
    return;
  }

  if (Is(sei.TermType, T::SeriesFPMBXWithRH)) {
    bool spaceHeatFlag = false;
    // What the box delivers at plenum and primary air while the central fan runs.
    const auto mixEffect = [&](float vPrimary) {
      return fc * (cs * vPrimary * (tp - tcd) - cs * maxCFM * (tp - cz.TZone) - qf);
    };
    float vr;
    if (fc > 0 && std::fabs(tp - tcd) >= 0.5f)
      vr = static_cast<float>(Div((cs * maxCFM * (tp - cz.TZone) + qf) * fc + cz.ER, static_cast<double>(cs) * fc * (tp - tcd)));
    else
      vr = sei.MinFlow;
    bool done = false;
    if (vr > sei.MaxCFM) {
      vc = sei.MaxCFM;
    } else if (vr >= sei.MinFlow) {
      vc = vr;
      done = true;
    } else {
      vc = sei.MinFlow;
    }
    if (!done && std::fabs(tp - cz.TZone) >= 0.5f) {
      const float ePrime = static_cast<float>(Div(mixEffect(vc) - cz.ER, cs * maxCFM * (tp - cz.TZone) + qf));
      if (ePrime >= 0 && ePrime <= 1 - fc) {
        e = ePrime;
        done = true;
      }
    }
    // Outside its heating range the zone takes no reheat: it gets the mixed
    // air for the share of the hour the fan runs. A cycled fan's dead band
    // line removes nothing, and reheat making up for the minimum primary air
    // would hold the zone there, while a zone just above its cooling set
    // point took the air alone: the days went round cycles between the two.
    if (!done && cz.OpMode != ZoneOpMode::Heating) done = true;
    if (!done) {
      if (!reheatAvail) {
        spaceHeatFlag = true;
      } else {
        const float h = mixEffect(vc) - cz.ER;  // reheat needed while the central fan runs
        if (h >= 0 && h <= sei.ReheatCapy * fc) {
          cz.QReheat = h;
        } else if (h > sei.ReheatCapy * fc) {
          const float ePrime = static_cast<float>(
              Div(fc * (cs * vc * (tp - tcd) - cs * maxCFM * (tp - cz.TZone) - qf - sei.ReheatCapy) - cz.ER,
                  cs * maxCFM * (tp - cz.TZone) + qf + sei.ReheatCapy));
          if (ePrime < 0 || ePrime > 1 - fc) {
            e = 1 - fc;
            cz.QReheat = sei.ReheatCapy;
            spaceHeatFlag = true;
          } else {
            e = ePrime;
            cz.QReheat = (e + fc) * sei.ReheatCapy;
          }
        }
      }
      if (spaceHeatFlag)
        cz.QSpace = spaceHtAvail ? fnLesserOf(static_cast<float>(cs * vc * fc * (tp - tcd) - cs * maxCFM * (tp - cz.TZone) -
                                                                 qf - cz.QReheat - cz.ER),
                                              sei.SpaceHtCapy)
                                 : 0.0f;
    }
    fanFlow = (e + fc) * sei.MaxCFM;
    m_fFanPoweredPrimary(z) = vc;
    return;
  }

  // Parallel box.
  if (cz.TZone > tcd && cz.ER > 0) vc = static_cast<float>(Div(cz.ER, (static_cast<double>(cz.TZone) - tcd) * cs * fc));
  vc = fnLesserOf(fnGreaterOf(vc, sei.MinFlow), sei.MaxCFM);
  m_fFanPoweredPrimary(z) = vc;
  if (cz.OpMode != 3) return;
  float shortfall = Magnitude(fnLesserOf(cz.ER - vc * cs * (cz.TZone - tcd) * fc, 0.0f));
  if (shortfall <= 1.0f) return;
  const float tf = static_cast<float>(Div(qf, static_cast<double>(sei.TermFanCFM) * cs) + tp);
  const float vf = std::fabs(tf - cz.TZone) > 0.25f ? static_cast<float>(Div(shortfall, (static_cast<double>(tf) - cz.TZone) * cs)) : 0.0f;
  if (vf > 0) {
    if (vf <= sei.TermFanCFM) {
      fanFlow = vf;
      return;
    }
    fanFlow = sei.TermFanCFM;
    shortfall = fnGreaterOf(shortfall - sei.TermFanCFM * cs * (tp - cz.TZone) - qf, 0.0f);
    if (reheatAvail) {
      cz.QReheat = fnLesserOf(shortfall, sei.ReheatCapy);
      shortfall -= cz.QReheat;
    }
    if (spaceHtAvail) cz.QSpace = fnLesserOf(shortfall, sei.SpaceHtCapy);
    return;
  }
  if (reheatAvail) {
    // The box fan runs with the reheat, for the share of the hour the reheat
    // needs.
    const double perShare = static_cast<double>(sei.TermFanCFM) * cs * (tf - cz.TZone) + sei.ReheatCapy;
    e = fnGreaterOf(fnLesserOf(static_cast<float>(Div(shortfall, perShare)), 1.0f), 0.0f);
    fanFlow = sei.TermFanCFM * e;
    cz.QReheat = sei.ReheatCapy * e;
    shortfall -= static_cast<float>(perShare * e);
  }
  if (spaceHtAvail) cz.QSpace = fnGreaterOf(fnLesserOf(shortfall, sei.SpaceHtCapy), 0.0f);
}

void CSimEngine::VVTTerminals(float fTColdDeck, float fTHotDeck, float fTNeutral, bool bOccupiedPeriod,
                              float fSupplyFanCFM, float& fVLeakCold, float& fVLeakHot, float& fVLeakBypass,
                              float& fBypassCFM, int16_t& nFanStatus, float& fClgFanCFM, float& fHtgFanCFM,
                              float& fVentFanCFM, float& fBypassFanCFM) {
  Trap("VVTTerminals()", [&] {
    const float cs = m_fRhoCpK;
    const float vmin = in_.ASCoolSysBypassFlowRate * fSupplyFanCFM * 0.01f;
    m_bFanAtLimit = false;
    float sumVc = 0, sumVh = 0;
    fVLeakCold = fVLeakHot = fVLeakBypass = fBypassCFM = 0;
    for (int z = 1; z <= NumZones(); ++z) {
      const CSimEngineInput& sei = SeiAt(z);
      CCurrentZoneState& cz = CurrAt(z);
      TerminalUse& use = cz.Terminal;
      use = TerminalUse{};
      use.TCold = fTColdDeck;
      use.THot = fTHotDeck;
      use.TNeutral = fTNeutral;
      use.CoolShare = m_fFracCool;
      use.HeatShare = m_fFracHeat;
      use.VentShare = m_fFracVent;
      const float x = cz.ER - sei.MinFlow * cs * m_fFracVent * (cz.TZone - fTNeutral);
      if (cz.OpMode == 1 && cz.TZone > fTColdDeck) {
        float v = static_cast<float>(Div(x, (static_cast<double>(cz.TZone) - fTColdDeck) * cs));
        v = fnGreaterOf(fnLesserOf(v, sei.MaxCFM * m_fFracCool), 0.0f);
        use.VCold = v;
        sumVc += v;
      }
      if (cz.OpMode == 3 && cz.TZone < fTHotDeck) {
        float v = static_cast<float>(Div(x, (static_cast<double>(cz.TZone) - fTHotDeck) * cs));
        v = fnGreaterOf(fnLesserOf(v, sei.MaxCFM * m_fFracHeat), 0.0f);
        use.VHot = v;
        sumVh += v;
      }
      if (bOccupiedPeriod) {
        use.VNeutral = sei.MinFlow * m_fFracVent;
        fBypassCFM += use.VNeutral;
      }
      cz.VZone = use.VCold + use.VHot + use.VNeutral;
    }
    float unitCool = 0, unitHeat = 0, unit = 0;
    if (sumVh + sumVc + fBypassCFM < 1.0f) nFanStatus = FanStatus::Off;
    if (nFanStatus != FanStatus::Off) {
      DuctLeakage(sumVc, fClgFanCFM);
      DuctLeakage(sumVh, fHtgFanCFM);
      DuctLeakage(fBypassCFM, fVentFanCFM);
      const float minCool = vmin * m_fFracCool, minHeat = vmin * m_fFracHeat, minVent = vmin * m_fFracVent;
      if (minCool > fClgFanCFM) fVLeakCold = minCool - fClgFanCFM;
      if (minHeat > fHtgFanCFM) fVLeakHot = minHeat - fHtgFanCFM;
      if (bOccupiedPeriod && minVent > fVentFanCFM) fVLeakBypass = minVent - fVentFanCFM;
      if (m_fFracChangeover > 0) fVLeakBypass += vmin * m_fFracChangeover;  // all air bypasses during changeover
      unitCool = fClgFanCFM + fVLeakCold;
      unitHeat = fHtgFanCFM + fVLeakHot;
      fBypassFanCFM = fVentFanCFM + fVLeakBypass;
      unit = unitCool + unitHeat + fBypassFanCFM;
      fVLeakCold = fClgFanCFM + fVLeakCold - sumVc;
      fVLeakHot = fHtgFanCFM + fVLeakHot - sumVh;
      fVLeakBypass = fVentFanCFM + fVLeakBypass - fBypassCFM;
      if (unit > fSupplyFanCFM) {
        const float k = static_cast<float>(Div(fSupplyFanCFM, unit));
        for (float* v : {&unit, &unitCool, &unitHeat, &fBypassFanCFM, &fVLeakCold, &fVLeakHot, &fVLeakBypass,
                         &fClgFanCFM, &fHtgFanCFM, &fVentFanCFM, &sumVc, &sumVh, &fBypassCFM})
          *v *= k;
        m_bFanAtLimit = true;
        for (int z = 1; z <= NumZones(); ++z) ScaleZoneAir(CurrAt(z), k);
      }
    }
    for (int z = 1; z <= NumZones(); ++z) CurrAt(z).VPrimary = CurrAt(z).VZone;
    out_.SeoVColdDeck = sumVc;
    out_.SeoVHotDeck = sumVh;
    out_.SeoVCool = unitCool;
    out_.SeoVHeat = unitHeat;
    out_.SeoVFan1 = unit;
    out_.SeoVLeakage = nFanStatus != FanStatus::Off ? fVLeakCold + fVLeakHot + fVLeakBypass : 0.0f;
  });
}

void CSimEngine::VVTZoneHeaters(const Hour& h) {
  const double cs = m_fRhoCpK;
  TerminalSums sums;
  for (int z = 1; z <= NumZones(); ++z) {
    const CSimEngineInput& sei = SeiAt(z);
    CCurrentZoneState& cz = CurrAt(z);
    cz.QSpace = 0;
    if (cz.OpMode == ZoneOpMode::Heating && h.bSpaceHtAvail(z)) {
      const TerminalUse& use = cz.Terminal;
      const double t = cz.TZone;
      const double air =
          cs * (use.VCold * (t - use.TCold) + use.VHot * (t - use.THot) + use.VNeutral * (t - use.TNeutral));
      cz.QSpace = fnLesserOf(static_cast<float>(std::fmax(air - cz.ER, 0.0)), sei.SpaceHtCapy);
      SpaceHeaterFan(z, sums);
    }
    SolveOnWhatItIsGiven(z, 1.0f, h);
  }
  out_.SeoQSpaceHeat = sums.spaceHeat < 1.0f ? 0.0f : sums.spaceHeat;
  out_.SeoPSpaceFan = sums.spaceFanKW;
}

void CSimEngine::SolveOnWhatItIsGiven(int z, float runFrac, const Hour& h) {
  CCurrentZoneState& cz = CurrAt(z);
  const TerminalUse& use = cz.Terminal;
  const double k = static_cast<double>(m_fRhoCpK) * runFrac;
  // What the zone is given at temperature t: conductance x t - heat (an
  // induction unit's coil heating or cooling the room air as it is set).
  const double conductance = k * (static_cast<double>(use.VCold) + use.VHot + use.VNeutral + use.VPlenum);
  const double heat =
      k * (static_cast<double>(use.VCold) * use.TCold + static_cast<double>(use.VHot) * use.THot +
           static_cast<double>(use.VNeutral) * use.TNeutral + static_cast<double>(use.VPlenum) * use.TPlenum) +
      kBtuPerKW * (static_cast<double>(use.PBoxFan) + use.PHeaterFan) + cz.QReheat + cz.QSpace + cz.HeatCoilTot -
      cz.CoolCoilSens;
  SolveOnLine(z, conductance, heat, h.nDayType);
  const double reheat = ReheatToHoldHeatingSetPoint(z, conductance, h);
  if (reheat > 0) SolveOnLine(z, conductance, heat + reheat, h.nDayType);
}

// Zone z solved on the straight line conductance x t - heat of what it is given.
void CSimEngine::SolveOnLine(int z, double conductance, double heat, int32_t nDayType) {
  CCurrentZoneState& cz = CurrAt(z);
  // The zone temperatures a solve allows: at the heating design a zone
  // nothing keeps above the engine's lowest falls to its own.
  const float lowest = nDayType == static_cast<int32_t>(SimTypeOfDay::DesignHeating) ? BelowAnyDesign
                                                                                      : LowestZoneTemperature;
  const float highest = HighestZoneTemperature;
  SolveZone(z, SeiAt(z), cz, PrevAt(z), static_cast<float>(conductance * lowest - heat),
            static_cast<float>(conductance * highest - heat), highest - lowest, lowest, cz.Qz, nDayType);
}

// A zone whose own line gave it no heat (its line left it in the dead band
// or its cooling range) may still be taken below its heating set point by
// the air it is given: a cycled fan runs, for the zones that call for it,
// a share of the hour this zone never asked for. Its thermostat then opens
// its reheat, as far as the coil's capacity goes, to hold it at its heating
// set point. The reheat it takes (Btu/h) is added to the zone's and the
// system's terminal heat; the zone is then to be solved again with it.
// conductance: what the zone's air removes per degree of the zone (Btu/h per °F).
double CSimEngine::ReheatToHoldHeatingSetPoint(int z, double conductance, const Hour& h) {
  const CSimEngineInput& sei = SeiAt(z);
  CCurrentZoneState& cz = CurrAt(z);
  if (!h.bReheatAvail(z) || !DeliversReheat(sei.TermType) || cz.OpMode == ZoneOpMode::Heating) return 0;
  if (!(conductance > 0)) return 0;  // a reheat coil heats only the air that passes it
  const float setPoint = OpRangeEnds(h.bOccupiedPeriod, sei, true, h.bSpaceHtAvail(z)).heat;
  if (!(cz.TZone < setPoint)) return 0;
  // An induction unit's reheat is its secondary coil's heating.
  float& reheat = Is(sei.TermType, T::InductionTerminal) ? cz.HeatCoilTot : cz.QReheat;
  // The zone warms by 1 / (g0 + conductance) °F for each Btu/h it is given.
  const double wanted = (static_cast<double>(setPoint) - cz.TZone) * (static_cast<double>(sei.g0) + conductance);
  const double taken = std::fmin(wanted, static_cast<double>(sei.ReheatCapy) - reheat);
  if (!(taken > 0)) return 0;
  reheat = static_cast<float>(reheat + taken);
  out_.SeoQTermHeat = static_cast<float>(out_.SeoQTermHeat + taken);
  return taken;
}

}  // namespace Simrel

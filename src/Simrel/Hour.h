#pragma once
// The arguments and working values of one Calculate call, shared by the
// sequences of the hourly calculation.

#include <cmath>
#include <limits>

#include "Simrel/CSimEngine.h"

namespace Simrel {

// The arguments and working values of one Calculate call.
struct CSimEngine::Hour {
  int32_t nDayType;
  bool bOccupiedPeriod;
  float fTamb, fWamb, fTotPeople, fSysSens, fSysLat, fLatUA;
  const ZoneFlags& bSpaceHtAvail;
  const ZoneFlags& bReheatAvail;
  float fQPlenum, fVentSch;

  float fTPlenEst = 0, fTNeutral = 0, fWZone = 0, fWLeakEst = 0;
  int16_t nFanStatus = 0;
  float fCoolRunFrac = 1, fHeatRunFrac = 1, fBypassCFM = 0;
  float fTDuctIn = 0, fQDuct = 0, fVMinOA = 0, fTCoilLv = 0, fFanKW = 0, fTExhZone = 0;
  float fTCoilIn = 0, fWCoilIn = 0, fWMaxLimit = 0, fWMinLimit = 0, fTClgSet = 0, fTCoolSect = 0;
  float fRHZone = 0;
  // The air that carries the zones' water back from them, CFM over the hour
  // (a cycled fan's for its run fraction), as their balances last gave it.
  double fZonesAir = 0;
  // The air temperature ahead of the supply fan that gives the cold deck its
  // own temperature: what a draw-through heating coil heats the air to, so
  // that a deck at the neutral temperature, colder than the cooling supply
  // temperature, is supplied as the zones took it.
  float fTDeckFanIn = 0;
  // The coldest air the zones are given: the cooling supply temperature, or
  // the warmer air a cooling coil held at its apparatus dew point floor
  // delivers to them.
  float fTCoolingSupply = 0;
  // Multi-deck and VVT sequences.
  float fWHotDeck = 0;  // the two-fan dual duct's hot deck as the zones take it
  float fTHotDuctIn = 0, fTHotCoilLv = 0, fBypassFanCFM = 0, fWColdBypass = 0, fFanDesignCFM = 0;
  float fVLeakCold = 0, fVLeakHot = 0, fVLeakBypass = 0, fClgFanCFM = 0, fHtgFanCFM = 0, fVentFanCFM = 0;
  // The neutral deck's tries of the one-fan multi-deck passes, and of a VVT
  // system's bypassed mixed air: how far the last pass's lay from the one
  // its zones were given (°F), and whether its passes bracket it.
  SupplySettling neutralTries;
  float fNeutralMiss = std::numeric_limits<float>::infinity();
  bool neutralBracketed = false;
  // How far (°F) the pass's neutral and supply air lay from those its zones
  // were given.
  float fPassMiss = 0;
  void Moved(float change) {
    if (change > fPassMiss) fPassMiss = change;
  }
  // What the zones were given against what this pass delivered: the next
  // pass gives them that, and is needed if it moved by more than allowed.
  void Settle(float& given, float delivered, float allowed) {
    const float moved = std::fabs(delivered - given);
    given = delivered;
    Moved(moved);
    if (moved > allowed) bPassConv = false;
  }
  bool bPassConv = true;
  bool fanOnRan = false;  // some pass ran the fan-on part
  // With the central fan off, fan-powered boxes drew the zones' air through
  // the plenum.
  bool boxesDrewPlenumAir = false;
  // The share of the hour's plenum heat the zones were solved with taking
  // back (what no air carried away), and its tries.
  float fPlenumToZones = 0;
  SupplySettling plenumTries;
  // The pass before's share tried and share left (below 0: none yet).
  float fPlenumTriedBefore = -1, fPlenumLeftBefore = 0;
  // The plenum temperatures tried while fan-powered boxes draw its air, and
  // whether the boxes' own fans are held across a jump between them.
  SupplySettling plenumAirTries;
  bool boxAirHeld = false;
  // Under a cycled fan the tries bracket a jump of the boxes, which they
  // locate before the boxes are held across it.
  bool boxJumpSought = false;
  // With the central fan off: the plenum air fan-powered boxes were given
  // to draw (CFM; below 0 none yet) and its tries, and the zones' air as
  // they last drew it, mixed (F).
  float fBoxAirTried = -1, fTBoxAirDrawn = 0;
  SupplySettling boxAirTries;

  // The share of the hour a cycled fan runs where the share given back makes
  // the zones' call for it jump (RunAcrossTheJump); below 0 their call
  // decides. Whether a pass of the hour ran it for the share they call for.
  float fRunFractionHeld = -1;
  bool fanCycled = false;

  // The heating design's steady hour: air no coil heats goes round through
  // the zones and the fans, and the neutral (a VVT system's bypassed air)
  // and plenum temperatures of a pass creep towards the zones' by a like
  // share each pass. Settled as a design day's within 0.05 and 0.5 F, they
  // left up to 2 % of the fans' heat in no zone and no air; the steady hour
  // has no day to repeat, and settles them as closely as a supply, with the
  // passes that takes.
  bool Steady() const { return nDayType == static_cast<int32_t>(SimTypeOfDay::DesignHeating); }
  // Outside it, see NeutralTest.
  float NeutralMissAllowed(bool fanPoweredBoxes) const {
    if (Steady()) return kSupplySettled;
    return nFanStatus == FanStatus::Cycling && fanPoweredBoxes ? 0.05f : 0.01f;
  }
  float PlenumMissAllowed() const { return Steady() ? kSupplySettled : 0.5f; }
  // A VVT system's bypassed mixed air, see BypassAirTest: 0.05 F off on a
  // design day's 8,000 to 14,600 CFM left up to 790 Btu/h no air gave.
  float BypassMissAllowed() const { return Steady() ? kSupplySettled : 0.01f; }
  // Locating a jump of fan-powered boxes to 0.0001 F takes a dozen passes
  // of its own once the tries bracket it, and with the boxes held the
  // plenum settles in a few more: within 20 passes a cycled fan's hour
  // ended on a plenum its zones were not given, and stored the boxes'
  // plenum air with 163 Btu/h of water and 240 Btu/h of heat no air held.
  int Passes() const {
    if (Steady()) return 100;
    return boxJumpSought || boxAirHeld ? 40 : 20;
  }
};

}  // namespace Simrel

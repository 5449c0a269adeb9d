#pragma once
// The air system simulation engine: one object simulates one air system with
// all of its zones over a design day, one hour per call.
//
// Calling order (the design-day controller's):
//   1. create the engine and connect to OnError;
//   2. per zone, in zone order, Sei().Add(), Curr().Add(), Prev().Add():
//      zone k is item k of each collection;
//   3. Setup(site altitude in ft);
//   4. write the system inputs (SetASxxx), fill the three fan records
//      through ASSupplyFan(), ASReturnFan(), ASSupplyFan2(), fill every
//      zone's Sei() item;
//   5. cooling design day: SetInitialConditions(); then per hour write the
//      five availability flags and the zones' Curr() items, run Calculate
//      (or ZoneAnalysis, or PTACAnalysis per zone for the zone-unit types),
//      then ResetInitialConditions() (ResetZoneData() after PTACAnalysis),
//      read the Curr() items and the outputs;
//   6. heating design: SetInitialConditionsHtg(), then Calculate(heating
//      day) and ResetInitialConditions() until the state settles.
//
// Units: temperatures °F, humidity ratios lb of water per lb of dry air,
// airflows CFM, heat rates Btu/h (positive when heat is removed from a zone),
// powers kW, areas ft², pressures psia, CO2 levels ppm.
//
// Failures: every procedure traps its own errors and raises OnError(error,
// "Simrel", "CSimEngine", "<Procedure>()"), then returns with what it had
// written. Calculate returns False when any procedure of the call reported a
// failure. Iterations stop at fixed limits without error; Unsettled() names
// those of the last Calculate whose passes ran out, so that a caller can tell
// the hours whose results did not settle.
//
// The engine reads no file and no database and allocates nothing per hour
// once its zone arrays have been sized by the first hour.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "Simrel/HumiditySwitch.h"
#include "Simrel/PassLimits.h"
#include "Simrel/SimCollections.h"
#include "Simrel/SimEnums.h"
#include "Simrel/SimFields.h"
#include "Simrel/SimRecords.h"
#include "Simrel/SupplySettling.h"
#include "Simrel/ZoneArray.h"
#include "airside/AirSide.h"
#include "vb/Error.h"
#include "vb/Event.h"
#include "vb/Trap.h"

namespace Simrel {

class HumiditySettling;

// Error numbers of the engine's own failures and warnings.
namespace simerr {
// The heat reclaim device found no saturated leaving state.
inline constexpr int32_t ReclaimStateNotFound = vb::vbObjectError + 133;
}  // namespace simerr

// An hour in which a cooling coil could not reach its leaving set point: the
// apparatus dew point the set point asked for lay below the coil's floor
// (airside::ApparatusDewPointFloor), so the coil ran at the floor and left
// its air warmer. °F; the bypass factor is a fraction.
struct CoolingCoilShortfall {
  bool found = false;
  float setpoint = 0, entering = 0, leaving = 0, bypassFactor = 0;
  float apparatusDewPointAsked = 0;
};

// Fan status of an hour.
namespace FanStatus {
inline constexpr int16_t Off = 0;
inline constexpr int16_t On = -1;
inline constexpr int16_t Cycling = 99;
}  // namespace FanStatus

// Fan power in kW from its performance value: brake horsepower (0), total
// static pressure in inches of water at fCFM with the fan efficiency (1; an
// efficiency of 0 or less counts as 0.01), motor input kW (2); 0 otherwise.
inline float fnFanMotorKW(int32_t nPerfUnits, float fValue, float fEfficiency, float fCFM) {
  return static_cast<float>(
      airside::FanMotorKW(static_cast<airside::FanPerformance>(nPerfUnits), fValue, fEfficiency, fCFM));
}

// The lesser / greater of two values; the first when they are equal.
inline float fnLesserOf(float a, float b) { return b < a ? b : a; }
inline float fnGreaterOf(float a, float b) { return b > a ? b : a; }

// The engine holds every zone of a design day within these temperatures, °F.
// The heating design's steady hour has no history to carry a wrong state
// into: a zone nothing keeps warm enough stays at its own temperature there.
inline constexpr float LowestZoneTemperature = 30, HighestZoneTemperature = 130;
// °F: where the lines a zone is solved on reach down to at the heating
// design, below any design temperature.
inline constexpr float BelowAnyDesign = -100;
inline float WithinZoneLimits(float t, int32_t nDayType) {
  const bool steady = nDayType == static_cast<int32_t>(SimTypeOfDay::DesignHeating);
  return fnLesserOf(steady ? t : fnGreaterOf(t, LowestZoneTemperature), HighestZoneTemperature);
}

// Heat of one kW of fan power, Btu/h.
inline constexpr float kBtuPerKW = 3412.121f;

// CFM: the zones exhaust air of their own temperature only above this; less
// is none, and the exhaust is the air it would carry, the return's.
inline constexpr float kLeastExhaustCFM = 1.0f;

namespace detail {
// The engine's plain values: system inputs, outputs, starting values, working
// fields and per-zone working arrays. Kept apart from its events, fans and
// zone records so that a copy of the engine takes every one of them.
struct EngineState {
  struct Inputs {
#define SIMREL_FIELD(type, name) type name{};
    SIMREL_SYSTEM_INPUTS(SIMREL_FIELD)
#undef SIMREL_FIELD
#define SIMREL_FLAG(name) bool name{};
    SIMREL_HOURLY_FLAGS(SIMREL_FLAG)
#undef SIMREL_FLAG
  };
  struct Outputs {
#define SIMREL_FIELD(name) float name{};
    SIMREL_STATE_OUTPUTS(SIMREL_FIELD)
    SIMREL_CO2_OUTPUTS(SIMREL_FIELD)
#undef SIMREL_FIELD
  };

  Inputs in_;
  Outputs out_;

  float m_fBaroPress = 0, m_fRhoCpK = 0, m_fRhoHfgK = 0;
  // °F: the last whole degree below the boiling point at the run's pressure,
  // the warmest at which saturation is taken (SatHumidityRatio).
  float m_fSaturationCap = std::numeric_limits<float>::infinity();
  // Saturation at each whole degree from kSaturationTableLow °F up, at the
  // run's pressure (SaturationBelow).
  static constexpr int kSaturationTableLow = -60, kSaturationTableHigh = 200;
  std::array<float, kSaturationTableHigh - kSaturationTableLow + 1> m_fSaturationTable{};
  float m_fInitWLeak = 0, m_fInitWReturn = 0, m_fInitTPlenum = 0, m_fInitTNeutral = 0;
  float m_fFracCool = 0, m_fFracHeat = 0, m_fFracVent = 0, m_fFracChangeover = 0;
  bool m_bCoolCoilOn = false, m_bHeatCoilOn = false, m_bOADampersClosed = false;
  // °F: the cold deck the supply air reset last asked for, warmer than the
  // neutral temperature where no zone calls for the cooling coil.
  float m_fColdDeckAsked = 0;
  // °F: the coolest hot deck a two-fan dual duct's second fan gives: its
  // return air warmed by the fan and the duct, which no heating coil cools.
  float m_fHotDeckFloor = std::numeric_limits<float>::lowest();
  // °F a one-fan multi-deck or VVT air handler's supply ducts add to each
  // deck's air (below zero, take from it), as the last pass found: a deck
  // whose coil does not run delivers its zones the neutral air so changed.
  float m_fColdDuctRise = 0, m_fHotDuctRise = 0;

  bool m_bCallFailed = false;  // a procedure reported a failure during this Calculate
  int32_t m_nReclaimSkips = 0;
  // The sensible and latent heat reclaim's switch as the zones' humidity
  // settles, for the settling to hold it part of the hour.
  HumiditySwitch m_reclaimSwitch;
  // The iterations of the hour's last pass whose own passes ran out, and of
  // the hour's passes themselves.
  UnsettledPasses m_unsettled;
  bool m_bCO2Undiluted = false;  // the hour's CO2 balance has no steady level (CO2Undiluted)
  CoolingCoilShortfall m_coolingCoilShortfall, m_precoolCoilShortfall;
  // Humidity ratio of the water the air handler's exhaust carries out,
  // condensate included (the reported exhaust state is capped at saturation).
  float m_fWAhuExhCarried = 0;

  // Per-zone working arrays, kept between hours so that no hour allocates.
  ZoneValues m_fQZone, m_fTermFanCFM, m_fFanPoweredPrimary, m_fVExh, m_fVRet;
  // The primary air each zone is given while the supply fan is at its limit
  // (0: what its terminal asks for), the cold deck's part of it, and whether
  // the last terminals' pass cut the zones' airflows to the fan's. The share
  // of each zone's primary air its terminal took from the cold deck, as cut:
  // a cut of every deck alike leaves it, while the two-fan dual duct cuts
  // each deck to its own fan and so changes it.
  ZoneValues m_fAirGiven, m_fColdAirGiven, m_fColdShare;
  bool m_bFanAtLimit = false;
  // Each zone's sensible load as the hour was given it, before the plenum
  // heat it takes back.
  ZoneValues m_fZoneLoadGiven;
  // Btu/h: the heat the air passing the return plenum takes up while it
  // flows, in the pass's last plenum calculation.
  double m_fPlenumAirHeat = 0;
  // F: how far what condensed in the plenum's air in the pass's last plenum
  // calculation warmed it beyond the temperature its heat gives.
  float m_fPlenumCondensingRise = 0;
  // The zones' air mixed as it leaves them, in the pass's last return side:
  // how far what it could not hold warmed it as it condensed (F), and the
  // water it kept (lb/lb); both 0 while it condensed nothing.
  float m_fZonesCondensingRise = 0;
  float m_fWZonesLeaving = 0;
  // The water the zones' exhaust keeps where, at its own zones' temperature,
  // it could not hold what their air mixed kept (lb/lb); 0 where it could.
  float m_fWExhaustLeaving = 0;
  // The share of the hour a cycled central fan runs in the pass, where the
  // plenum heat its still air leaves the zones makes their call for it jump
  // (PlenumHeatSettled); below 0 their call decides.
  float m_fRunFractionHeld = -1;
};
}  // namespace detail

class CSimEngine : private detail::EngineState {
 public:
  CSimEngine();
  CSimEngine(const CSimEngine&) = delete;
  CSimEngine& operator=(const CSimEngine&) = delete;

  // A new engine in this one's state: inputs, fans, zone records, outputs,
  // starting values and working fields alike, in fan and zone records of its
  // own, with no handler connected. Design days that start from the same
  // set-up can so run on engines of their own, side by side.
  std::unique_ptr<CSimEngine> Clone() const;

  // OnError(error, library, class, procedure); the collections' own events
  // are passed on unchanged.
  vb::ErrorEvent OnError;

  // Site altitude in ft, every elevation of the site table (-5,000 to 36,089
  // ft, the standard atmosphere's): sets the barometric pressure, the
  // sensible (1.08 at 14.696 psia, Btu/h per CFM per °F) and latent (4746.6,
  // Btu/h per CFM per lb/lb) air factors, and the saturation of the air up to
  // the boiling point at that pressure. Another altitude is refused with an
  // OnError naming it and the range (psychro::code::AltitudeOutOfRange), and
  // leaves them as they were.
  void Setup(float fAltitude);
  float BaroPress() const { return m_fBaroPress; }
  float RhoCpK() const { return m_fRhoCpK; }
  float RhoHfgK() const { return m_fRhoHfgK; }

  // --- system inputs (write-only), units in SimFields.h
#define SIMREL_SETTER(type, name) \
  void Set##name(type value) { in_.name = value; }
  SIMREL_SYSTEM_INPUTS(SIMREL_SETTER)
#undef SIMREL_SETTER
#define SIMREL_FLAG_SETTER(name) \
  void Set##name(bool value) { in_.name = value; }
  SIMREL_HOURLY_FLAGS(SIMREL_FLAG_SETTER)
#undef SIMREL_FLAG_SETTER

  // --- fan records: the engine's own objects, shared with the caller.
  const std::shared_ptr<CFanSimulation>& ASSupplyFan() const { return m_SupplyFan; }
  const std::shared_ptr<CFanSimulation>& ASReturnFan() const { return m_ReturnFan; }
  const std::shared_ptr<CFanSimulation>& ASSupplyFan2() const { return m_SupplyFan2; }
  void SetASSupplyFan(std::shared_ptr<CFanSimulation> fan) { m_SupplyFan = std::move(fan); }
  void SetASReturnFan(std::shared_ptr<CFanSimulation> fan) { m_ReturnFan = std::move(fan); }
  void SetASSupplyFan2(std::shared_ptr<CFanSimulation> fan) { m_SupplyFan2 = std::move(fan); }

  // --- zone collections
  CSEICollection& Sei() { return m_Sei; }
  CPzsCollection& Prev() { return m_Prev; }
  CCzsCollection& Curr() { return m_Curr; }

  // --- outputs (read-only), units in SimFields.h
#define SIMREL_GETTER(name) \
  float name() const { return out_.name; }
  SIMREL_STATE_OUTPUTS(SIMREL_GETTER)
  SIMREL_CO2_OUTPUTS(SIMREL_GETTER)
#undef SIMREL_GETTER

  // --- starting state of an hour
  void SetInitWLeak(float value) { m_fInitWLeak = value; }
  void SetInitTNeutral(float value) { m_fInitTNeutral = value; }
  float InitTPlenum() const { return m_fInitTPlenum; }
  float InitTNeutral() const { return m_fInitTNeutral; }

  // Zone history and starting values of a cooling design day (from each
  // zone's occupied cooling setpoint) and of the heating design (from the
  // heating setpoint; the extraction rate starts at the zone's load).
  void SetInitialConditions();
  void SetInitialConditionsHtg();
  // Carries the hour just calculated into the next: zone history, leakage
  // and return humidity ratios, plenum and neutral temperatures.
  void ResetInitialConditions();
  // Moves each zone's temperature, extraction rate and load into its history.
  void ResetZoneData();

  // One hour of the air system. bSpaceHtAvail and bReheatAvail are indexed by
  // zone number 1..ASNumZones. Returns False when a procedure of the call
  // reported a failure; True (with no output changed) for a system type
  // outside 1..17.
  [[nodiscard]] bool Calculate(int32_t nDayType, bool bOccupiedPeriod, float fTamb, float fWamb, float fTotPeople,
                               float fSysSens, float fSysLat, float fLatUA, const ZoneFlags& bSpaceHtAvail,
                               const ZoneFlags& bReheatAvail, float fQPlenum, float fVentSch);

  // Zone temperatures, extraction rates and operating modes of every zone of
  // a central system for one hour, with the deck temperatures and the fan
  // status (FanStatus) they call for. fQZone receives each zone's load.
  void ZoneAnalysis(bool bOccupiedPeriod, float fTamb, float fTPlen, float fTNeutral, const ZoneFlags& bSpaceHtAvail,
                    const ZoneFlags& bReheatAvail, float fTSupClg, float fTSupHtg, int16_t& nFanStatus,
                    float& fTColdDeck, float& fTHotDeck, ZoneValues& fQZone, int32_t nDayType);

  // One zone of a zone-unit system (types 12-16) for one hour: temperature,
  // extraction rate and operating mode, the unit's supply temperature
  // (fTColdDeck), fan status and cycle ratio (fraction of the hour it runs).
  void PTACAnalysis(int16_t nZoneNum, float fTamb, float fTNeutral, bool bOccHr, const ZoneFlags& bSpaceHtAvail,
                    const ZoneFlags& bReheatAvail, float fSupplyTempClg, float fSupplyTempHtg, int16_t& nFanStatus,
                    float& fTColdDeck, float& fCycleRatio, float& fQZone, int32_t nDayType);

  // The iterations whose passes ran out in the hour the last Calculate
  // worked out (those of its last pass: the hour's results are that pass's).
  const UnsettledPasses& Unsettled() const { return m_unsettled; }

  // Whether the last Calculate found CO2 generated in zones that neither
  // outdoor air nor infiltration reaches: no steady level exists, and the
  // levels of those zones and of the air handler are stored as 0.
  bool CO2Undiluted() const { return m_bCO2Undiluted; }

  // The hour in which a cooling coil fell shortest of its leaving set point
  // because its apparatus dew point was held at its floor, since creation.
  const CoolingCoilShortfall& WorstCoolingCoilShortfall() const { return m_coolingCoilShortfall; }
  // The same of the precool coil.
  const CoolingCoilShortfall& WorstPrecoolCoilShortfall() const { return m_precoolCoilShortfall; }

  // Hours the heat reclaim device ran without effect because no leaving
  // state could be found. The first of them raises OnWarning (number
  // simerr::ReclaimStateNotFound), once per engine: the hour itself goes on.
  int32_t ReclaimSkippedCount() const { return m_nReclaimSkips; }
  vb::ErrorEvent OnWarning;

 private:
  friend struct SimEngineAccess;  // the component tests

  // --- error reporting
  void Report(const vb::ErrorInfo& error, std::string_view procedure);
  // Runs body; on an error reports it under procedure and answers false.
  template <class Body>
  bool Trap(std::string_view procedure, Body&& body) {
    try {
      body();
      return true;
    } catch (...) {
      Report(vb::CurrentError(), procedure);
      return false;
    }
  }
  // An iteration ran out of passes, its last pass still moving by miss.
  void PassesRanOut(PassLoop loop, float miss, float humidityMiss = 0) { m_unsettled.Note(loop, {miss, humidityMiss}); }
  // The apparatus dew point at which a wet coil of bypass factor bf cools
  // air entering at fTIn toward fTSet, never below its floor, and where its
  // air leaves (fTOut). An hour held at the floor is kept in worst when it
  // falls shorter than the hour kept there.
  // The coldest air the central cooling coil leaves, entering at fTIn: that
  // at its floor.
  float CoolingCoilColdest(float fTIn) const;
  float CoolTowards(float fTSet, float fTIn, float bf, float& fTOut, CoolingCoilShortfall& worst);
  void ReclaimSkipped();
  // Whether an iteration stops: it has converged, or this was its last
  // round, the 20th unless `rounds` says otherwise (its passes ran out, its
  // last still moving by miss and by humidityMiss; no error).
  bool IterationEnds(bool converged, int round, PassLoop loop, float miss, float humidityMiss = 0, int rounds = 20) {
    if (converged) return true;
    if (round == rounds) PassesRanOut(loop, miss, humidityMiss);
    return round == rounds;
  }

  // --- zone access by position (a missing position raises error 9)
  CSimEngineInput& SeiAt(int z) { return m_Sei.Item(z); }
  CCurrentZoneState& CurrAt(int z) { return m_Curr.Item(z); }
  CPreviousZoneState& PrevAt(int z) { return m_Prev.Item(z); }
  int NumZones() const { return in_.ASNumZones; }

  // --- psychrometric relations at the engine's pressure
  // Saturated air at t; above the last whole degree below the boiling point
  // (where air holds any water as vapour) that degree's.
  float SatHumidityRatio(float t) const;
  // A humidity ratio at or below saturation at t (that of the whole degree
  // below t; 0 outside the table): air holding no more needs no exact test.
  float SaturationBelow(float t) const;
  // The dry-bulb at which air holding w is saturated (its dew-point).
  float SaturatedAt(float w) const;
  // The wet-bulb of air that may hold fog (water past saturation).
  float FoggedWetBulb(float t, float w) const;
  // Holds w at or below saturation at t (the excess condenses).
  void CapAtSaturation(float t, float& w) const;
  // The humidity ratio of the air a heating coil leaves at t, taking in w:
  // fog the warmed air still cannot hold is caught on the coil.
  float HeatedAirHumidity(float t, float w) const;
  // The relative humidity (percent) of air at t holding w; air past
  // saturation holds fog, at 100 %.
  float RelativeHumidityAt(float t, float w) const;

  void ZeroSeo();

  // --- the hour run again with what condenses in its zones (Calculate.cpp)
  // A zone's condensate settles within this share of itself plus kCondensateSettledBtu (Btu/h).
  static constexpr double kCondensateSettled = 1e-6, kCondensateSettledBtu = 1e-3;
  void KeepHourStart();
  // Back to the hour's start, each zone's load raised by the condensate heat it is to be run with.
  void BackToHourStart();
  // Whether a zone's condensate moved from the heat it was run with (then sets the heat of the next run), and the
  // largest zone's move, Btu/h.
  bool CondensateHeatMoved(float& largest);

  // --- the hourly calculation (working values of one call: Calculate.cpp)
  struct Hour;
  struct StepFailed {};  // a public step of the hour failed and has reported it
  bool RunZoneAnalysis(bool bOccupiedPeriod, float fTamb, float fTPlen, float fTNeutral, const ZoneFlags& bSpaceHtAvail,
                       const ZoneFlags& bReheatAvail, float fTSupClg, float fTSupHtg, int16_t& nFanStatus,
                       float& fTColdDeck, float& fTHotDeck, ZoneValues& fQZone, int32_t nDayType);
  void AnalyseZones(bool bOccupiedPeriod, float fTamb, float fTPlen, float fTNeutral, const ZoneFlags& bSpaceHtAvail,
                    const ZoneFlags& bReheatAvail, float fTSupClg, float fTSupHtg, int16_t& nFanStatus,
                    float& fTColdDeck, float& fTHotDeck, ZoneValues& fQZone, int32_t nDayType);
  // The start of a pass of the central sequences but VVT: outputs cleared,
  // zones, deck temperatures and fan status, then the terminals.
  void StartCentralPass(Hour& h);
  bool DualDuctVAV() const;  // types 9 and 10
  // Answers whether the zone analysis cycled the fan (the terminals may
  // then have turned it off for the hour).
  bool ZonesAndTerminals(Hour& h);
  void ReturnSide(Hour& h, float wPrev, float tLeak, float wLeak, float returnFanDesignCFM);
  void PlenumAirCondenses(float w, float v);
  void PlenumAirAsStored();
  float ZonesAirLeaves(float tZones, float wZones, float leavingCFM);
  void ZonesAirAsStored();
  float ExhaustHumidity(const Hour& h) const;
  void ExhaustAsStored(const Hour& h);
  void ExhaustAirCondenses(Hour& h, float w);
  // The humidity ratios of the air a central system's decks deliver: cold,
  // hot and neutral (bypass, ventilation-only) deck.
  struct DeckHumidities {
    float cold = 0, hot = 0, neutral = 0;
  };
  // Every zone's humidity from its own moisture balance with the air its
  // terminal gives it (for the share of the hour the fan runs); sets the
  // zones' air as they return it mixed (h.fWZone).
  void ZoneMoistureBalances(Hour& h, const DeckHumidities& decks);
  // A zone's humidity ratio in its balance: own + plenum x the plenum air's.
  // removal: what takes the zone's water away (Btu/h per lb/lb); given: its air, CFM.
  struct ZoneBalance {
    double own, plenum, removal, given;
  };
  // The water air at t holding w cannot hold, lb/lb: 0 at or below saturation.
  double WaterPastSaturation(float t, double w) const;
  // The zone's humidity w held at saturation; sets what condenses in it.
  double CondenseInZone(CCurrentZoneState& cz, double w, double removal) const;
  // Air at t holding w past saturation: the water it cannot hold condenses
  // and its latent heat warms the air; t and w become the saturated air left.
  // The water condensed, lb/lb.
  double CondenseInAir(float& t, float& w) const;
  float LeakCondenses(float& t, float& w) const;
  void StoreLeakage(float w);
  // The most water the zones' air can hold, lb/lb: saturation in the warmest.
  float MostTheZonesHold();
  // The zone humidity an hour starts from: the last one the fan carried, else
  // the outdoor air's (before any hour has run the fan).
  float StartingHumidity(float fWamb) const;
  // Economizer, heat reclaim, outdoor air coils, mixing box and the coils
  // downstream of it.
  // The economizer aims the mixed air at economizerTarget, heat recovery
  // the outdoor air at reclaimTarget (°F).
  void OutdoorAirAndMixing(Hour& h, float economizerTarget, float reclaimTarget, float ahuExhaustCFM);
  void MixingBox(Hour& h);
  void CoilLeavingFloor(Hour& h);
  float CoolingSetTemperature(const Hour& h) const;
  bool ZonesTakeCoilFloorAir(const Hour& h) const;
  void CoilDeliveredSupplyTest(Hour& h, bool fanAfterCoil);
  void SinglePathSequence(Hour& h);
  void OneFanMultiDeckSequence(Hour& h);
  void OneFanMultiDeckFanOn(Hour& h);
  void TwoFanDualDuctSequence(Hour& h);
  void TwoFanDualDuctFanOn(Hour& h);
  void VVTSequence(Hour& h);
  void VVTFanOn(Hour& h);
  void VVTDrawThroughFan(const Hour& h, float rise);
  // Duct heat gain on the deck the system load calls for; answers the gain
  // charged to the cold deck.
  void DuctGainOnOneDeck(Hour& h);
  // The load a deck's duct gains its share of: the system's, but no more
  // than the deck's own air carries to its zones (Btu/h, heating negative).
  float DeckDuctLoad(float fSysSens, bool coldDeck);
  // Temperature of the leaked supply air of the three decks.
  void LeakageTemperature(Hour& h);
  // A property of the leaked supply air, given the cold, hot and neutral
  // decks' own.
  double LeakingDecksMean(const Hour& h, double cold, double hot, double neutral) const;
  bool SettleLeakAndZones(Hour& h, HumiditySettling& tries, float wPrev, float wLeakPrev, int iteration);
  // The humidifier on the hot deck: it brings that air (entering at `tIn`,
  // `wIn`) to the humidity the zones need with the other decks' air beside it.
  void HotDeckHumidifier(Hour& h, float tIn, float wIn, float otherCFM, float otherW);
  // Multi-deck plenum test; answers whether the passes end.
  bool MultiDeckPlenumSettled(Hour& h, int pass);
  void HotDeckDeliveredTest(Hour& h);
  void TemperingSequence(Hour& h);
  void ZoneUnitSequence(Hour& h);
  void ConvectiveSequence(Hour& h);
  // A zone that has units of its own (zone units, convective units): the
  // humidity ratio it holds as the hour starts, and the humidity w (with its
  // relative humidity rh) it holds when v CFM of air at wSupply reach it.
  float HeldHumidity(int z, const Hour& h);
  void OwnZoneHumidity(int z, float v, float wSupply, float wHeld, float tz, float& w, float& rh);
  // The mean temperature t and humidity w of the zones' air as the hour starts.
  void ZonesMeanAir(const Hour& h, float& t, float& w);
  // Every convective zone's humidity from the ventilation air it is given;
  // answers the humidity of the air the zones return. Reads the humidities
  // the zones held as the hour started from m_HeldHumidity.
  float ConvectiveZoneHumidities();
  // The CO2 balance of zones whose air comes from outdoors alone (a
  // tempering or common ventilation unit's, a zone unit's own outdoor air):
  // each zone's VPrimary is the outdoor air it is given, vOutdoor in all,
  // which leaves again at the zones' levels; what a unit recirculates of its
  // zone's air dilutes nothing.
  void OutdoorAirCO2(float vOutdoor);
  void SinglePathFanOn(Hour& h);
  void FanOffPlenum(Hour& h);
  double BoxPlenumAir();
  bool PlenumSettled(Hour& h);
  bool ZonesTakeNeutralAir(const Hour& h, float delivered) const;
  void KeepBoxOutput(int z, int16_t fanStatus);
  void HoldBoxAirAcrossTheJump(Hour& h);
  bool BoxAirSettled(Hour& h);
  // The plenum heat no air carries goes back to the zones it came from.
  void KeepZoneLoadsGiven();
  void GivePlenumHeatToZones(float share);
  bool PlenumHoldsHeat();
  float PlenumHeatLeft(const Hour& h) const;
  // The share of the hour the central fan's air flows.
  static double RunShare(const Hour& h);
  bool PlenumHeatSettled(Hour& h);
  float PlenumShareAllowed(float left);
  static float PlenumShareAlongTheLine(const Hour& h, float tried, float left);
  void RunAcrossTheJump(Hour& h);
  void OutdoorAirCoils(Hour& h, float tIn, float wIn);
  void MixedAirCoils(Hour& h);
  void NeutralTest(Hour& h, float tn);
  void NeutralTest(Hour& h, float tn, float allowed);
  bool HasFanPoweredBoxes();
  // The neutral deck of the one-fan multi-deck systems, settled with the
  // zones that take it.
  void NeutralDeckTest(Hour& h, float tn);
  bool ZonesTakeNeutralDeck(const Hour& h, float delivered);
  void BypassAirTest(Hour& h, float tn);
  // The temperature heat recovery aims the one-fan multi-deck mixed air at.
  float ReclaimTarget(const Hour& h) const;
  // The cold deck's coil leaving temperature its control asks for, held at
  // no neutral temperature: what the economizer mixes towards.
  float ColdCoilTarget(const Hour& h) const;
  // The mixed air the supply fan alone warms to the cold deck asked for.
  float AskedLessFanHeat(const Hour& h) const;
  // The zones' humidity, each zone's own as its balance gave it, mixed as
  // they return it (at the return air's temperature).
  void ReportZoneRH(Hour& h);
  static float ReturnHumidity(const Hour& h);
  bool HumidityConverged(float wPrev, float w);
  // The water (Btu/h) the air that carries the zones' water away from them
  // carries per lb/lb of their humidity.
  double ZonesWaterPerHumidity(const Hour& h) const;
  // How far a humidity iteration's last pass moved, % of the humidity ratio.
  static float HumidityMiss(float wPrev, float w);
  void CentralCO2(float returnCO2Flow);

  // --- zone analysis and its thermostat procedures
  int16_t fnOpRange(bool bOccupied, float fTZone, const CSimEngineInput& sei, bool bReheatAvail, bool bSpaceHtAvail);
  // The ends of the thermostat's ranges as fnOpRange takes them: the top of
  // the cooling throttling range, the cooling and heating set points and the
  // bottom of the heating throttling range.
  struct RangeEnds {
    float coolTop, cool, heat, heatBottom;
  };
  RangeEnds OpRangeEnds(bool bOccupied, const CSimEngineInput& sei, bool bReheatAvail, bool bSpaceHtAvail) const;
  // fnOpRange of a zone whose range ends are known.
  static int16_t OpRange(const RangeEnds& e, float fTZone);
  // Whether a zone temperature solved on the line of range nSolvedIn lies on
  // the end of that range that fnOpRange gives to its neighbour.
  static bool OnRangeEnd(const RangeEnds& e, float fTZone, int16_t nSolvedIn);
  // Whether a cycled fan runs at all for the share of the hour its zones
  // need: it runs however short that share is. Kept off below a minute's
  // run, the heat its air removes would jump from a minute's worth to nothing
  // as a zone passes that share, and a change of a hundredth of a degree in
  // the day's start would switch a zone's hour between the two, so that the
  // days went round cycles. Only a fan with nothing to do stays off.
  static bool CycledFanRuns(float share) { return share > 0; }
  // The range that holds a zone no range holds by itself, as a search tries
  // the ranges one after the other: the first whose solution lies on its own
  // end (OnRangeEnd), or in the neighbour tried next whose own solution lies
  // back in it. The zone then sits on the end the two share: each line is
  // solved with a supply settled only to within kSupplySettled, so where the
  // lines meet on a set point their solutions can fall a hair to either side
  // of it, and no range would hold a zone its unit holds there.
  class RangeFallback {
   public:
    // Range `tried` solved the zone into range `landed`, on the end of
    // `tried` that fnOpRange gives its neighbour when `onItsEnd`; told only
    // while there is no range yet.
    void Tried(int16_t tried, int16_t landed, bool onItsEnd) {
      if (onItsEnd)
        range_ = tried;
      else if (landedBefore_ == tried && landed == before_)
        range_ = before_;
      before_ = tried;
      landedBefore_ = landed;
    }
    // -1 while there is none.
    int16_t Range() const { return range_; }

   private:
    int16_t range_ = -1, before_ = -1, landedBefore_ = -1;
  };
  // The range that holds a zone, searched one range after the other from the
  // side the zone starts on (downwards: from range 4), else the range
  // RangeFallback finds; whether one does. solveIn(range) solves the zone in
  // a range, sets `landed` to the range it lands in and says whether the
  // range holds it; onEnd(range), whether the zone solved in the range lies
  // on its end (OnRangeEnd). The zone is left solved in the range found,
  // `landed` that range, or else in the last range tried.
  template <class SolveIn, class OnEnd>
  static bool SearchRanges(bool downwards, int16_t& landed, SolveIn solveIn, OnEnd onEnd) {
    RangeFallback fallback;
    for (int k = 0; k <= 4; ++k) {
      const auto range = static_cast<int16_t>(downwards ? 4 - k : k);
      if (solveIn(range)) return true;
      if (fallback.Range() < 0) fallback.Tried(range, landed, onEnd(range));
    }
    if (fallback.Range() < 0) return false;
    solveIn(fallback.Range());
    landed = fallback.Range();
    return true;
  }
  void CheckRange(bool bOccupied, int16_t nOpRange, const CSimEngineInput& sei, float& fTHigh, float& fTLow);
  void CalcERMaxERMin(int nZone, bool bOccupied, int16_t nFanStatus, float fTColdDeck, float fTHotDeck, float fTPlen,
                      float& fERMin, float& fERMax, float& fTSpan, float& fTBase, int16_t nOpRange, bool bReheatAvail,
                      bool bSpaceHtAvail, float fFracVent, float fTNeutral);
  // Where range nOpRange's line starts (base) and how far it reaches (span,
  // at least 0.01 F), and the temperatures its extraction rates are taken at
  // (low, high); base and span stay as given for a range outside 0..4.
  struct RangeLine {
    float base, span;
    double low, high;
  };
  RangeLine LineOfRange(const CSimEngineInput& sei, bool bOccupied, int16_t nOpRange, bool bReheatAvail,
                        bool bSpaceHtAvail, float fTBase, float fTSpan) const;
  void ExtractionLine(int nZone, int16_t nFanStatus, float fTColdDeck, float fTHotDeck, float fTPlen, int16_t nOpRange,
                      bool bReheatAvail, bool bSpaceHtAvail, float fFracVent, float fTNeutral, double lowT,
                      double highT, float& fERMin, float& fERMax);
  void SupplyAirReset(int16_t nFanStatus, int nNumZones, float fTSupClg, float fTSupHtg, float fTNeutral, float fTamb,
                      bool bOccupied, float& fTColdDeck, float& fTHotDeck);
  // The tries of a zone analysis's reset passes at its cold and hot decks,
  // and each deck as the pass before gave it and its zones called for it.
  struct DeckTries {
    SupplySettling cold, hot;
    struct Pass {
      float given = 0, called = 0;
      bool known = false;
    };
    Pass coldBefore, hotBefore;
  };
  // After a reset pass whose zones, solved with decks at coldGiven and
  // hotGiven, call for fTColdDeck and fTHotDeck (°F): whether the passes end,
  // the decks then those the zones were solved with; otherwise the decks of
  // the next pass. Passes that end without settling may leave a zone not
  // found (allFound), which steps the fan down; missAtLimit is then how far
  // (°F) the decks kept lay from the zones' call, and -1 otherwise.
  static float SwingDamped(DeckTries::Pass& before, float given, float called);
  bool DecksSettled(DeckTries& tries, int pass, float coldGiven, float hotGiven, float& fTColdDeck, float& fTHotDeck,
                    bool& allFound, float& missAtLimit);
  // The zone's request of the supply fan: FanStatus::On, Cycling or Off (a
  // range outside 0..4, which asks nothing, counts as Off).
  int16_t fnFanRunning(bool bOccupied, int16_t nOpRange, bool bSpaceHtAvail, bool bReheatAvail, int32_t nTermType);
  // What the zone iteration of one candidate range needs besides the zone.
  struct ZoneSolve {
    bool occupied;
    int16_t fanStatus;
    float coldDeck, hotDeck;
    bool plenumIsZone;  // a zone unit draws the zone's own air where a box draws plenum air
    float plenum, fracVent, neutral;
    bool reheat, spaceHeat;
    int32_t dayType;
    bool repeat;  // iterate until the temperature settles (VVT, zone units)
  };
  // Solves zone z within one candidate range; answers whether its iteration
  // settled. qz receives the zone's load.
  bool SolveInRange(int z, int16_t range, const ZoneSolve& s, float& qz);
  // Intersects the zone's transfer function with its controller line for one
  // candidate range; answers the new zone temperature.
  float SolveZone(int z, const CSimEngineInput& sei, CCurrentZoneState& cz, const CPreviousZoneState& prev, float erMin,
                  float erMax, float span, float tBase, float qz, int32_t nDayType);
  bool LineBends(int16_t range, float tBase, float span, const ZoneSolve& s) const;
  static bool ReachesDown(int16_t range, const ZoneSolve& s);
  // The line of range `range` from temperature `from` to `to`.
  void LineOver(int z, int16_t range, const ZoneSolve& s, double from, double to, float& erMin, float& erMax);
  float SolveBentLine(int z, int16_t range, float tBase, float span, const ZoneSolve& s, float qz);
  // What the room gives up to the system this hour at zone temperature T is
  // a - g0 x T: a is the room's transfer function at the hour's reference
  // temperature with its history and its load qz.
  double RoomDrive(const CSimEngineInput& sei, const CPreviousZoneState& prev, double qz, int32_t nDayType) const;
  // The zone temperature t within the engine's limits. A zone held at a limit
  // is given the extraction the room has there, a - g0 x T, so that the hours
  // after it follow from a state the room can be in.
  float WithinLimits(double t, double a, double g0, float& er, int32_t nDayType);
  // The VVT hour fractions from the zones' demands; answers the previous
  // ventilation fraction.
  float VVTFractions(float fTColdDeck, float fTHotDeck, float fTNeutral, bool bOccupied);

  // --- component steps
  // What the terminals of one pass share: the hour, the fan and its run fractions.
  struct TerminalPass {
    bool occupied;
    int16_t fanStatus;
    float tPlen, tNeutral;
    float fc = 1, fh = 1;  // run fractions of a cycling fan, cooling and heating
  };
  // What each zone's terminal delivers; its terminal fan's power (kW).
  struct ZoneFlows {
    float vc = 0, vh = 0, vn = 0;  // cold deck, hot deck, bypass (neutral) airflows
    float fanKW = 0;
  };
  // The terminals' totals over the zones.
  struct TerminalSums {
    float vc = 0, vh = 0, bypass = 0;
    float termFanKW = 0, termHeat = 0, spaceHeat = 0, spaceFanKW = 0, termCool = 0;
  };
  void Terminals(bool bOccupiedPeriod, int16_t& nFanStatus, float fTPlen, float fTNeutral,
                 const ZoneFlags& bReheatAvail, const ZoneFlags& bSpaceHtAvail, float fSupplyFan1CFM,
                 float fSupplyFan2CFM, float& fCoolRunFrac, float& fHeatRunFrac, float& fBypassCFM);
  // The cooling and heating run fractions of a cycling fan from the zones'
  // demands; a fan that need not run at all turns off.
  void RunFractions(const ZoneFlags& bReheatAvail, TerminalPass& pass);
  // Zone z's terminal by its kind: airflows, reheat, space heat, terminal coils.
  ZoneFlows ZoneTerminal(int z, const TerminalPass& pass, bool reheat, bool spaceHt, TerminalSums& sums);
  // Zone z's airflows, heating unit fan and totals.
  void ZoneTail(int z, const ZoneFlows& flows, const TerminalPass& pass, TerminalSums& sums);
  void SpaceHeaterFan(int z, TerminalSums& sums);
  void FanPoweredBoxAir(int z, float fc);
  static void ScaleZoneAir(CCurrentZoneState& cz, float k);
  static bool IsFanPowered(int32_t termType);
  // Whether a terminal of this kind heats its zone with its reheat coil.
  static bool DeliversReheat(int32_t termType);
  // Zone z solved again on the straight line of what its terminal, as it is
  // set, gives it: its air from each deck and from the plenum at the
  // temperatures the terminal took them at, less the heat of its reheat,
  // its room heater and their fans; where that air takes the zone below its
  // heating set point, with the reheat it then takes. runFrac: the share of
  // the hour its airflows flow (they are those of the fan's running time).
  void SolveOnWhatItIsGiven(int z, float runFrac, const Hour& h);
  void SolveOnLine(int z, double conductance, double heat, int32_t nDayType);
  double ReheatToHoldHeatingSetPoint(int z, double conductance, const Hour& h);
  void SystemTail(float fSupplyFan1CFM, float fSupplyFan2CFM, TerminalSums& sums);
  // Cuts every zone's air to what the fans deliver: by kCold on the cold
  // deck, by kHot on the hot deck and by kCold on the bypass deck (one fan
  // serves them but for the two-fan dual duct's hot deck).
  void CutZoneAirflows(float kCold, float kHot);
  // The least and most primary air of zone z's terminal: its own, or the air
  // it is given while the supply fan is at its limit.
  struct AirflowRange {
    float least, most;
  };
  AirflowRange PrimaryAirflow(int z);
  // Gives each zone whose terminal delivers only its primary air (a dual-duct
  // mixing box's from both decks) the airflow the fan's limit cut it to;
  // answers whether any zone was given one.
  bool GiveZonesTheirCutAir();
  // The room heaters of VVT zones make up the heat their air falls short of;
  // each zone is then solved on what it is given.
  void VVTZoneHeaters(const Hour& h);
  void FanPoweredBox(int z, const CSimEngineInput& sei, CCurrentZoneState& cz, int16_t nFanStatus, float fc, float tcd,
                     float tplen, bool reheatAvail, bool spaceHtAvail, float& vc, float& fanKW);
  void VVTTerminals(float fTColdDeck, float fTHotDeck, float fTNeutral, bool bOccupiedPeriod, float fSupplyFanCFM,
                    float& fVLeakCold, float& fVLeakHot, float& fVLeakBypass, float& fBypassCFM, int16_t& nFanStatus,
                    float& fClgFanCFM, float& fHtgFanCFM, float& fVentFanCFM, float& fBypassFanCFM);
  void DuctHeatGain(float fCFM, float fTSupply, float fLoad, float& fTFan, float& fQDuct);
  void DuctLeakage(float fCFM, float& fFanCFM);
  void VentilationAir(int32_t nDayType, bool bOccupiedPeriod, int16_t nFanStatus, float fVentCFM, float fSupplyFanCFM,
                      float fDesignFanCFM, float fTotPeople, float fVentSch, float fLeakCFM, float& fVMinOA);
  // The secant search of CO2 sensor control for the outdoor airflow whose
  // greatest zone CO2 level equals the control's set level.
  void CO2VentilationSearch(float fVentCFM, float fSupplyFanCFM, float fLeakCFM, float& fVMinOA);
  // The zones whose only air is the outdoor air: a tempering system's, and
  // the zone units' and convective zones' of a common ventilation unit. An
  // air handler's zones take the air its terminals give them whatever the
  // common unit's flag says.
  bool ZonesTakeOutdoorAirOnly() const;
  // Each of those zones given its share of the outdoor airflow fVOA.
  void GiveZonesOutdoorAir(float fVOA, float fVentCFM);
  // An idle fan draws nothing and passes the temperature through.
  static void IdleFan(int16_t nDirection, float& fTIn, float& fKW, float& fTOut);
  void FanAnalysis(const CFanSimulation& fan, int16_t nDirection, float fDesignCFM, float fCFM, float& fTIn, float& fKW,
                   float& fTOut);
  void ReturnAir(float fVMaxExh, float& fTExhZone);
  void ZonePlenum(float fTRet, float fVRet, float fQPlenum, float fTamb, float& fTPlen);
  static float WithinPlenumBounds(float tIn, float t, float tOutdoor);
  // The air fan-powered boxes induce from the plenum comes back to it through
  // their zones: it joins the return air (fT, fV) passing the plenum and takes
  // its share of the plenum's heat. Sum: the precision the zones' air is
  // summed in (the plenum of a fan that is off takes a single-precision sum).
  template <class Sum = double>
  void AddInducedAir(float& fT, float& fV);
  void MixedAir(float fT1, float fW1, float fV1, float fT2, float fW2, float& fTMix, float& fWMix, float fVMix);
  // condensedAtTarget: the mix is to leave the mixing box at fTTarget once
  // what condenses in it has warmed it; otherwise the dampers mix straight
  // towards fTTarget, and the coils take what condensing warmed it past.
  void Economizer(float fVMin, float fVMax, float fTamb, float fWamb, float fTRet, float fWRet, float fTTarget,
                  bool condensedAtTarget, float& fVOut);
  float OutdoorAirAtMixingBox(float fTamb);
  double OutdoorShareForMix(float tOA, float wOA, float tRet, float wRet, float target) const;
  void VentReclaim(float fTamb, float fWamb, float fVVent, float fTRet, float fWRet, float fVExh, float fTTarget,
                   float fVSup, float& fTHrv, float& fWHrv, float& fTAhuExh, float& fWAhuExh, float& fPHrv);
  // Temperature at which air of relative humidity fRH (percent) has the
  // enthalpy fH; nStatus 0 converged, 3 no convergence in 15 steps, 4 the
  // secant cannot proceed.
  void CalcTempAtEnthalpy(float fP, float fH, float fRH, int16_t& nStatus, float& fT);
  void Preheat(bool bAvail, float fSetpoint, float fTIn, float fCFM, float& fTOut, float& fQ);
  void Precool(float fSetpoint, float fBF, float fTIn, float fWIn, float fCFM, float& fTOut, float& fWOut,
               float& fQSens, float& fQTot);
  float fnMaxHumidityLevel(float fV1, float fV2, float fW2, float fTZone, float fQLat, float fLatUA,
                           int16_t nFanStatus);
  float fnMinHumidityLevel(float fV1, float fV2, float fW2, float fTZone, float fQLat, float fLatUA,
                           int16_t nFanStatus);
  float HumidityLimit(bool maximum, float fV1, float fV2, float fW2, float fTZone, float fQLat, float fLatUA,
                      int16_t nFanStatus);
  // The apparatus humidity ratio that brings air at fWIn to fWTarget through
  // a coil of bypass factor fBF, held at the apparatus dew point floor
  // (bFloored: the coil could not go that low).
  float ApparatusHumidity(float fWTarget, float fWIn, float fBF, bool& bFloored);
  void CoolingCoil(float fTIn, float fWIn, float fCFM, float fTSet, bool bDehum, float fWMax, float& fTOut,
                   float& fTOutSect, float& fWOut, float& fQSens, float& fQTot, float& fQReheat, float& fTadp);
  void HeatingCoil(float fTIn, float fCFM, float fTSet, float& fTOut, float& fQ);
  void DehumidifyingCoil(bool bUsed, bool bAvail, float fTIn, float fWIn, float fCFM, float fWMax, float fBF,
                         float& fTOut, float& fWOut, float& fQSens, float& fQTot, bool& bOn);
  void Humidifier(float fTIn, float fWIn, float fCFM, bool bUsed, float fWMin, float& fTOut, float& fWOut,
                  float& fVolWater, float& fQSens, float& fQLat);
  void CalcZoneRH(float fV1, float fW1, float fV2, float fW2, float fQLat, float fLatUA, float fTZone, float& fWZone,
                  float& fRH);
  void CalcVentLoad(float fTamb, float fWamb, float fVVent, float fTExh1, float fWExh1, float fVExh1, float fTExh2,
                    float fWExh2, float fVExh2, float& fQSens, float& fQTot);
  void CyclingCorr(float fRunFrac);
  bool RunPTACAnalysis(int16_t nZoneNum, float fTamb, float fTNeutral, bool bOccHr, const ZoneFlags& bSpaceHtAvail,
                       const ZoneFlags& bReheatAvail, float fSupplyTempClg, float fSupplyTempHtg, int16_t& nFanStatus,
                       float& fTColdDeck, float& fCycleRatio, float& fQZone, int32_t nDayType);
  void TermFanAnalysis(int32_t nPerfUnits, float fPerfValue, float fEfficiency, int16_t nDirection, float fCFMPower,
                       float fCFMFlow, float& fTIn, float& fKW, float& fTOut);
  void CommonVentSys(float fTamb, float fWamb, float fVVent, float fTRet, float fWRet, float fVRet, float fVDesign,
                     float fQPlenum);
  void TemperAnalysis(int z, double dQZone, double dV, double dTSup, const Hour& h);
  // Every zone of a tempering system with its share of the tempered air vOA
  // at tSupply; answers the temperature of the air the zones return.
  float TemperZones(const Hour& h, float vOA, float tSupply);
  // A tempering zone's share of the tempered air: its share of the floor.
  double TemperShare(int z);
  void RadiantAnalysis(const Hour& h, float fTVent);
  // The operating mode a zone stores: the cooling and heating ranges each as one mode.
  static int16_t StoredMode(int16_t range);
  void CalcCO2Levels(float fCO2Out, float fVSup, float fVRet, float fVVent, float fVLeak, float& fColdDuctCO2,
                     float& fReturnFanCO2, float& fPlenumCO2);
  // The share of the supply level that the zones, the return and the mixing
  // box bring back to the supply air; 1 where nothing dilutes it.
  double CO2Recirculated(float fVSup, float fVRet, float fVVent, float fVLeak);
  void NothingDilutes(CCurrentZoneState& cz);
  // A recirculated share within this of 1 leaves the CO2 no steady level.
  static constexpr double kCO2Undiluted = 1e-9;
  // One pass of the CO2 balance at the supply level estimate cs; answers the
  // supply level that results.
  float CO2Pass(float cs, float fCO2Out, float fVSup, float fVRet, float fVVent, float fVLeak, float sumPrimary,
                float& fReturnFanCO2, float& fPlenumCO2);

  // --- fans and zone records, the engine's own objects
  std::shared_ptr<CFanSimulation> m_SupplyFan, m_ReturnFan, m_SupplyFan2;
  CSEICollection m_Sei;
  CPzsCollection m_Prev;
  CCzsCollection m_Curr;
  // The humidity each convective zone held as its hour started (zone z at
  // z - 1), kept between hours so that no hour allocates it.
  std::vector<float> m_HeldHumidity;
  std::vector<ZoneBalance> m_ZoneBalances;  // the zones' balances of the hour's last humidity iteration
  // The hour as Calculate found it, so that it can run again from there:
  // the engine's values and each zone's state (zone z at z - 1).
  detail::EngineState m_hourStart;
  std::vector<CCurrentZoneState> m_zonesAtStart;
  // The condensate heat (Btu/h) a zone's hour was run with, the one before
  // it and what condensed less it then, and the heats known to lie below and
  // above the one that settles (`above` < 0 while none is known).
  struct CondensateHeatTry {
    double heat = 0, heatBefore = 0, missBefore = 0;
    bool tried = false;
    double below = 0, above = -1;
  };
  std::vector<CondensateHeatTry> m_condensateHeat;
  // What a fan-powered box gives its zone besides its primary air: its own
  // fan's airflow (CFM, the hour's average), its reheat and the room
  // heater's heat (Btu/h).
  struct BoxOutput {
    float fan = 0, reheat = 0, space = 0;
  };
  // Each box's output in the pass, and under a cycled central fan in the
  // latest passes whose plenum estimate lay below and above the one that
  // settles, and the output the boxes are held to across a jump between
  // them while m_bBoxAirHeld (HoldBoxAirAcrossTheJump).
  ZoneArray<BoxOutput> m_boxOutput, m_boxOutputBelow, m_boxOutputAbove, m_boxOutputHeld;
  bool m_bBoxAirHeld = false;
  vb::Connection m_SeiRelay, m_PrevRelay, m_CurrRelay;
};

}  // namespace Simrel

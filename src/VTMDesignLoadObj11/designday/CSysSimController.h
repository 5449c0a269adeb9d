#pragma once
// The design-day simulation of one air system: after the load engine and the
// airflow sizing it runs the air system simulation engine over every flagged
// cooling design month (warm-up days of the zones alone until a day repeats,
// at least five, then days of the whole system until one repeats, which is
// stored) and over the heating design (one steady hour, solved as the steady
// state of the zones and passed through the system until it repeats), and
// writes the
// hourly system and zone loads, the terminal and coil sizes, the sizing
// summary and the psychrometric state points into the calculation's records,
// and the coil load table into the air system.
//
//   CSysSimController sim;
//   auto relay = vb::Relay(sim.OnError, facade.OnError);
//   bool ok = sim.AirSysDesignSimController(airSystem, run, inputs);  // run: the facade's RunContext
//
// Units are inch-pound: °F, lb/lb, CFM, Btu/h (coil sizes in thousands of
// Btu/h), gal/min, psia.
//
// Every procedure traps its own errors: it reports them through OnError under
// "CSysSimController" with its name, marks the run failed and returns to its
// caller, which goes on. The driver stops at the start of the next flagged
// month once a failure has been reported. AirSysDesignSimController answers
// false after any reported failure, the engine's and the result records'
// included, so a caller never takes half a simulation for a whole one.
//
// Each design month starts from the state the set-up left, so the months are
// simulated side by side, each on an engine of its own; what they report and
// store reaches the caller's thread in month order, as from one month after
// the other.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Simrel/CSimEngine.h"
#include "VTMDesignLoadObj11/inputs/DesignSchedules.h"
#include "VTMDesignLoadObj11/inputs/SpaceLoadInputs.h"
#include "VTMDesignLoadObj11/results/ObjectList.h"
#include "VTMDesignLoadObj11/results/ResultContainers.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "VTMDesignLoadObj11/results/SpaceLoadRecords.h"
#include "VTMDesignLoadObj11/run/DesignWarning.h"
#include "VTMDesignLoadObj11/run/RunContext.h"
#include "VTMDesignLoadObj11/run/RunErrors.h"
#include "psychro/MinMaxHelper.h"
#include "psychro/PsychroCalc.h"
#include "vb/Error.h"
#include "vb/Trap.h"

namespace VTMSystemObj10 {
class CAirSystem;
}
namespace QMV42WOL {
class CWeather;
}

namespace VTMDesignLoadObj11 {

class RepeatingDay;
enum class Settling;

// The days of the whole system each design month runs after its warm-up, none
// of them moved ahead, whatever the days settle to on the way: the long run
// whose day the stored one is checked against. The program has no use for
// it (0: the days run until they repeat); a test program links a definition
// of its own.
int LongRunDays();

// The controller's own errors.
// A failure reported earlier stops the simulation at the next flagged month.
inline constexpr int32_t ErrSimulationStopped = vb::vbObjectError + 134;
// The ventilation schedule of scheduled ventilation cannot be loaded.
inline constexpr int32_t ErrCannotLoadVentSchedule = vb::vbObjectError + 135;

// The static engine input of one zone, in Btu/h where the zone sizing holds
// thousands of Btu/h.
struct SeiDataTYPE {
  float TOccCool = 0, TUnoccCool = 0, TOccHeat = 0, TUnoccHeat = 0, TstatRange = 0;  // °F
  int16_t HeatUnitType = 0;  // SupplementalHeatUnit_Types
  float HeatUnitTripTemp = 0, HeatUnitSupTemp = 0;
  int32_t HeatUnitFanSpec = 0;  // FanPerfUnits_Types
  float HeatUnitFanVal = 0, HeatUnitFanEff = 0;
  int16_t TermType = 0;  // SupplyTerminal_Types
  float MinFlow = 0;     // CFM: the larger of the minimum airflow and 1 % of the design airflow
  bool ReheatCoil = false;
  int32_t TermFanSpec = 0;
  float TermFanVal = 0, TermFanEff = 0, TermSupTemp = 0;
  float ExhaustCFM = 0, ExhaustFankW = 0;
  float Area = 0;  // ft²
  float g0 = 0, g1 = 0, g2 = 0, p1 = 0;
  float MaxCooling = 0, MaxHeating = 0;  // Btu/h
  float TermFanCFM = 0, MaxCFM = 0;
  float ReheatCapy = 0, SpaceHtCapy = 0;  // Btu/h
  float MaxPeople = 0;
};

// The current state of one zone, carried from hour to hour and exchanged
// with the engine's zone state; fields as the engine names them.
struct CurrDataTYPE {
  float Qz = 0, ER = 0, TZone = 0, VZone = 0, QReheat = 0, QSpace = 0;
  int16_t OpMode = 0;
  float CoolCoilSens = 0, CoolCoilTot = 0, CoolCoilDBIn = 0, CoolCoilWBIn = 0, CoolCoilDBOut = 0,
        CoolCoilWBOut = 0;
  float HeatCoilTot = 0, HeatCoilDBIn = 0, HeatCoilDBOut = 0;
  float ZoneRH = 0;
  float WZone = 0;  // lb/lb: at most saturation at TZone, kept into the next hour
  float InfilCFM = 0, CO2Generation = 0, QLatent = 0, LatUA = 0;  // into the engine only
  float QPlenum = 0;  // into the engine only: the plenum heat from the zone's roofs, walls and lights, Btu/h
  float CO2Level = 0, CoolCoilCO2Level = 0, HeatCoilCO2Level = 0;  // out of the engine only
  float VOutdoor = 0, VPrimary = 0;                                // out of the engine only
  float UnitLatent = 0;                                            // out of the engine only
  float Condensate = 0;  // out of the engine only: Btu/h condensing in the zone, part of Qz
  Simrel::TerminalUse Terminal;                                    // out of the engine only
};

// The humidity ratios (lb/lb) of a zone's state: its air, the air its
// latent balance was solved at (its own), and for a zone unit the air
// entering and leaving its cooling coil; 0 where a step fails; and the
// zone's relative humidity (percent, at most 100).
struct ZoneMoisture {
  float zone = 0, balanced = 0, coilIn = 0, coilOut = 0;
  float rh = 0;
};

// The engine's system outputs of the last storing hour, under the engine's names.
struct SeoDataTYPE {
#define ZELKOR_SEO_FIELD(name) float name = 0;
  SIMREL_STATE_OUTPUTS(ZELKOR_SEO_FIELD)
  SIMREL_CO2_OUTPUTS(ZELKOR_SEO_FIELD)
#undef ZELKOR_SEO_FIELD
};

// What the calculation lends the simulation for its call: the result records
// it fills in place and the load engine's arrays.
struct DesignDayInputs {
  const QMV42WOL::CWeather& Weather;
  CCDLAir& DLAir;
  CCHLAir& HLAir;
  CCSPAir& SPAir;
  ObjectList<CCHLZone>& HourlyZones;  // per zone
  ObjectList<CCDLZone>& DesignZones;  // per zone
  // Per space (numbered over the zones in zone order): latent UA of each
  // cooling design hour and of the heating design, Btu/h per lb/lb.
  const OneBasedArray<MonthHourSingles>& SpaceLatUA;
  const OneBasedArray<float>& SpaceHtgLatUA;
  // Per zone: the return plenum's heat from its roofs, walls and lights in
  // each cooling design hour, Btu/h.
  const OneBasedArray<MonthHourSingles>& ZonePlenumLoads;
  // Per zone: what the heating design's infiltration adds to the conductance
  // its room coefficients count, Btu/h per °F.
  const OneBasedArray<float>& ZoneHeatingInfilUA;
  OneBasedArray<ZoneSummaryRec>& Terminals;  // per zone
  ComponentLoadsArray& SysCompLoads;
  SystemLoadsArray& SysLoads;
  ComponentLoadsRec& SysCompLoadsHtg;
  SSAirRec& SSAir;
};

class CSysSimController {
 public:
  CSysSimController();
  CSysSimController(const CSysSimController&) = delete;
  CSysSimController& operator=(const CSysSimController&) = delete;
  ~CSysSimController();

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;
  // What the run went on despite (the engine's warnings, once each): no failure.
  vb::ErrorEvent OnWarning;
  // What the design days leave the engineer to know (DesignWarning.h), each once a run.
  DesignWarningEvent OnDesignWarning;

  // The whole design-day simulation of objAirSys over the run's design
  // months. One instance serves one run. True when no failure was reported.
  bool AirSysDesignSimController(VTMSystemObj10::CAirSystem& objAirSys, const RunContext& run,
                                 DesignDayInputs& inputs);

  // ---- Pieces with rules of their own, open to the tests ----
  // The heating design month: the month of the lowest design dry-bulb (the
  // earliest on a tie); 1 when none is below 200 °F.
  static int16_t fnFindWinterMonth(const QMV42WOL::CWeather& objWeather);
  // Output (Btu/h) and fan power (kW) of an outdoor-air-controlled heating
  // unit at the outdoor dry-bulb fTamb.
  void CalcSkinHtr(const SeiDataTYPE& Sei, float fTamb, float fTWinter, float& fLoad, float& fFanKW);
  // Corrects a latent infiltration load and its allowance and total.
  static void CalcInfilCorrection(float& fInfilLat, float fCorrection, float fPeopleLat, float fMiscLat,
                                  float& fSafeLat, float& fTotLat, float fSafetyFactor);
  // Humidity ratio at fP (psia), fDB (°F) and fRH (percent); 0 when a step fails.
  float fnHumidityRatio(float fP, float fDB, float fRH) const;
  // Air factors of the run (set by AirSysDesignSimController, or here for a test).
  void SetBaromPress(float fBaromPress);

 private:
  friend struct SysSimAccess;  // the tests of single steps
  struct Run;  // the working data of one AirSysDesignSimController
  struct HourFeed;  // the zone load feed of one hour of a design month
  struct LatentGather;  // the zones' latent UA and their spaces' design records
  struct StoredHour;    // what the result procedures of a stored hour read of the run's data
  struct MonthLog;      // what a design month reported and stored, in its order
  struct MonthOutcome;  // a design month simulated on an engine of its own
  struct BeforeMove;    // what a move ahead of the zones' histories began from

  // A controller that simulates one design month for `setUp`, on a copy of
  // its engine, and notes what the month reports and stores in `log`.
  CSysSimController(const CSysSimController& setUp, MonthLog& log);
  // A month's controller runs `engine` from here on, its errors and warnings noted in the month's log.
  void TakeMonthEngine(std::unique_ptr<Simrel::CSimEngine> engine);

  // ---- The driver
  void SetUp(Run& r);
  // The flagged months, each simulated from the set-up on an engine of its
  // own, then reported and stored in month order; then the heating design.
  void DesignDays(Run& r);
  void SimulateMonth(const Run& setUp, MonthOutcome& month, bool heatingToo) const;
  // Reports and stores what a simulated month (m) or the heating design (0)
  // met, in its order.
  void ReplayLog(Run& r, int16_t m, MonthLog& log);
  void CoolingMonth(Run& r, int16_t m);
  // The warm-up days of the zones alone, until one repeats (at least
  // LeastWarmUpDays, at most MostWarmUpDays); answers the days run.
  int WarmUpDays(Run& r, int16_t m, RepeatingDay& days);
  void PrepareHour(Run& r, int16_t m, int16_t h);
  void WarmUpAnalysis(Run& r, int16_t m, int16_t h);
  // Hour h of the whole system, as it is stored; true when the engine
  // calculated it (it has reported why not).
  bool SystemHour(Run& r, int16_t m, int16_t h);
  // What the result procedures read of the run's data after hour h (0 at
  // the heating design), and the run's data put back from it.
  StoredHour Snapshot(const Run& r, int16_t h) const;
  // The same, written over `into` (whose arrays keep their storage).
  void Snapshot(const Run& r, int16_t h, StoredHour& into) const;
  static void Restore(Run& r, StoredHour& hour);
  // The zones' temperature and extraction of hour h, noted for the day.
  // Raises ErrSimulationStopped once the run has failed.
  void StopAfterFailure() const;
  void NoteHour(RepeatingDay& days, int16_t h, const Run& r) const;
  // Ends a day; while the days still change, the next may start from the
  // zone histories moved ahead (`system`: the day ran the whole system). A
  // day after a move that did not hold is undone: engine and run data go
  // back to where the move began.
  Settling EndDay(RepeatingDay& days, Run& r, bool system);
  // The warning that cooling design month m (0: the heating design) did not
  // settle into one day that repeats.
  void Unsettled(int16_t m, const RepeatingDay& days, Settling settling);
  // The heating design's zones answer their transfer functions as a steady
  // state: no hour before counts.
  void SteadyTransferFunctions();
  void StoreHourResults(Run& r, int16_t m, int16_t h);
  // A warning goes to OnWarning once a run, whichever month met it first.
  void PassOnWarning(const vb::ErrorInfo& warning, std::string_view library, std::string_view className,
                     std::string_view procedure);
  void ConnectEngine();
  // The heating design's steady hour on the engine; true when it was calculated.
  bool HeatingHour(Run& r);
  void StoreHeatingResults(Run& r);
  void AdvanceProgress(Run& r);
  bool EngineCalculate(Run& r, float people, float sens, float lat, float ventSch);

  // ---- What the engineer is warned of (DesignChecks.cpp)
  void Warn(int32_t number, std::string description, std::vector<WarningFact> facts);
  std::string ZoneName(int16_t z);
  void CheckSettingsHonoured();
  // Over the occupied hours of the stored design days and at the heating design.
  void CheckZonesHeld(const Run& r);
  void CheckReheatDischarge();
  // Zones in which water condensed in stored hours.
  void CheckZoneCondensate();
  // The design month whose cooling coil, and that whose precool coil, fell
  // shortest of its set point at its apparatus dew point floor, from the
  // months' engines.
  void NoteCoolingCoilShortfalls(const std::vector<MonthOutcome>& months);
  void CheckCoolingCoilShortfall();
  // The engine's iterations whose passes ran out in a stored hour: month m
  // (0: the heating design) at hour h.
  void NoteUnsettledHour(int16_t m, int16_t h, const Simrel::UnsettledPasses& unsettled);
  void CheckPassesRanOut();
  // PassRemedy bits: the settings of this air system that can let `loop`
  // settle, in stored hours that include the heating design or not.
  int32_t RemediesOf(Simrel::PassLoop loop, bool heatingDesign) const;
  // Stored hours whose zones generated CO2 that neither outdoor air nor
  // infiltration diluted: said once, naming the system.
  void CheckCO2Diluted();

  // ---- Engine and report set-up
  void SetSeiDataTYPE(Run& r);
  void InitReportProps(OneBasedArray<ZoneSummaryRec>& TermSizing);

  // ---- Engine inputs and state exchange
  void TranslateSysToDLL();
  void TranslateSEIToDLL(const OneBasedArray<SeiDataTYPE>& SeiData);
  void TranslateCurrToDLL(const OneBasedArray<CurrDataTYPE>& CurrData);
  void TranslateDLLToCurr(OneBasedArray<CurrDataTYPE>& CurrData);
  void TranslateDLLToSeo(SeoDataTYPE& SeoData);
  void TranslateCoilAvailToDLL(const OneBasedArray<SeiDataTYPE>& SeiData, int32_t nDayType, int16_t nMonth,
                               bool bOccupiedPeriod, Simrel::ZoneFlags& bSpaceHtAvail,
                               Simrel::ZoneFlags& bReheatAvail);

  // ---- The hourly zone load feed; each answers whether it completed
  bool SetupZoneData(Run& r, int16_t nMonth, int16_t nHour, int32_t nDayType, float fTamb, float fTWinter);
  bool SetZoneSensLoad(Run& r, int16_t nMonth, int16_t nHour);
  // Notes the feed the two have just given, and gives it again.
  void KeepZoneFeed(const Run& r, HourFeed& feed) const;
  void ReplayZoneFeed(Run& r, const HourFeed& feed) const;

  // ---- Results
  void AssignZnHourlyLoads(int16_t nMonth, int16_t nHour, const Run& r);
  void AssignZnHourlyHtgLoad(const Run& r);
  static void AssignZoneTerminalHour(CCZoneTerminalHour& record, const Simrel::TerminalUse& terminal);
  void AssignZoneHour(CCHourlyZone& record, const CurrDataTYPE& zone, const ZoneMoisture& moisture, float skinHtrLoad,
                      int32_t systemType);
  // The zones' humidity ratios, from their states in `hour`.
  void ZoneMoistures(StoredHour& hour) const;
  void AssignZnTerm(int32_t nDayType, int16_t nMonth, int16_t nHour, const OneBasedArray<CurrDataTYPE>& CurrData,
                    const OneBasedArray<ZoneMoisture>& moisture, OneBasedArray<ZoneSummaryRec>& TermSizing);
  void UpdateLatentLds(Run& r, int16_t nMonth, int16_t nHour, float SF, int32_t nDayType);
  void GatherCoolingLatent(LatentGather& gather);
  void AssignSystemClgLoads(Run& r, int16_t nMonth, int16_t nHour);
  void AssignSystemHourlyLoads(Run& r, int16_t nMonth, int16_t nHour);
  void AssignSystemHtgLoads(Run& r);
  void AssignSystemSizing(int32_t nDayType, int16_t nMonth, int16_t nHour, const SeoDataTYPE& Seo, SSAirRec& ss,
                          const OneBasedArray<CurrDataTYPE>& CurrData);
  void AssignSystemSizing2(SSAirRec& ss);
  void AssignCoilSize(const SystemLoadsArray& SysLoads, const SSAirRec& ss);
  void AssignSystemPsychPts(int32_t nDayType, int16_t nMonth, int16_t nHour, const SeoDataTYPE& Seo, float fTamb,
                            float fWamb, float fSysZoneLat, float fSysZoneSens, float fQPlenum);

  // Wet-bulb at (pressure, dry-bulb, humidity ratio), with the saturation
  // humidity ratio when the state lies beyond saturation; 0 when both fail.
  float WetBulbWithFallback(float dryBulb, float humidityRatio) const;
  // Humidity ratio at dry-bulb t and wet-bulb b, saturation at t when that fails.
  float HumidityRatioFromWetBulb(float t, float b) const;
  float RelativeHumidityOf(float t, float w) const;  // percent, at most 100
  int32_t SystemType() const;

  template <class Body>
  bool Procedure(std::string_view name, Body&& body) {
    return errors_.Guard(name, std::forward<Body>(body));
  }

  RunErrors errors_;
  VTMSystemObj10::CAirSystem* m_AirSys = nullptr;
  DesignDayInputs* in_ = nullptr;
  const RunContext* run_ = nullptr;
  std::unique_ptr<Simrel::CSimEngine> m_objSimrel;
  vb::Connection m_simrelRelay, m_simrelWarnings, m_DLAirRelay, m_HLAirRelay, m_SPAirRelay;
  std::unique_ptr<DesignSchedules> schedules_;
  std::unique_ptr<LatentGather> coolingLatent_;
  std::vector<vb::ErrorInfo> warned_;  // the warnings passed on in this run
  // The hour a coil fell shortest in, over the run's design months.
  struct CoilShortfallOfRun {
    Simrel::CoolingCoilShortfall hour;
    int16_t month = 0;
    void Keep(const Simrel::CoolingCoilShortfall& worstOfMonth, int16_t ofMonth);
  };
  CoilShortfallOfRun coolingCoilShortfall_, precoolCoilShortfall_;
  // Btu/h: the most the zone units' coils took together in an hour of the run.
  float unitCoilsPeak_ = 0;
  void WarnCoilShortfall(int32_t number, const std::string& coil, const CoilShortfallOfRun& worst);
  // Of each of the engine's iterations: the stored hours whose passes ran
  // out, and the one whose last pass still moved the most.
  struct UnsettledOfRun {
    int hours = 0;
    int16_t month = 0, hour = 0;
    Simrel::PassMiss miss;
    // Those hours as bits (hour h as 2^h) of each design month, the heating
    // design's first.
    std::array<uint32_t, 13> hoursOfMonth{};
  };
  std::array<UnsettledOfRun, Simrel::kPassLoops> unsettled_;
  int co2UndilutedHours_ = 0;  // stored hours whose CO2 nothing diluted
  MonthLog* log_ = nullptr;      // a month's controller: where its month notes what it met
  std::unique_ptr<BeforeMove> beforeMove_;  // while the day after a move runs
  vb::Connection logErrors_, logWarnings_, logDesignWarnings_;
  psychro::MinMaxHelper m_objMinMax;
  psychro::PsychroCalc m_objPsychro;
  float m_fBaromPress = 0;
  float RhoCpK = 0;
  float RhoHfgK = 0;
  int16_t m_nNumZones = 0;
  int progressValue_ = 0;
};

}  // namespace VTMDesignLoadObj11

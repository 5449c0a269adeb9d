#pragma once
// The airflow sizing of one air system: from the space and zone loads of the
// load engine it sizes the supply airflow of every zone and space, the
// cooling and heating supply temperatures, the fan, exhaust and ventilation
// airflows, the terminal and zone heating capacities and the zone units' fan
// power, by the zone-first, space-first or user-defined sizing, and writes
// them into the air system's sizing records, the system sizing summary, the
// zone terminal records and the space result records.
//
//   CSizingController sizing;
//   auto relay = vb::Relay(sizing.OnError, facade.OnError);
//   bool ok = sizing.SizingController(airSystem, run, inputs);   // run: the facade's RunContext
//
// Units are inch-pound: °F, CFM, Btu/h, ft², ft³, psia. Loads kept in the
// sizing records and space records are in thousands of Btu/h.
//
// Every procedure traps its own errors: it reports them through OnError
// under "CSizingController" with its name, marks the sizing failed and lets
// the sizing go on with what it had. SizingController answers false after
// any reported error.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VTMDesignLoadObj11/run/DesignWarning.h"
#include "VTMDesignLoadObj11/run/RunContext.h"
#include "VTMDesignLoadObj11/run/RunErrors.h"
#include "VTMDesignLoadObj11/results/ObjectList.h"
#include "VTMDesignLoadObj11/results/ResultContainers.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "VTMDesignLoadObj11/inputs/SpaceLoadInputs.h"
#include "psychro/MinMaxHelper.h"
#include "vb/Error.h"
#include "vb/Trap.h"

namespace VTMSystemObj10 {
class CAirSystem;
class CCZoneData;
class CCZoneSizingData;
}  // namespace VTMSystemObj10

namespace VTMDesignLoadObj11 {

// The sizing's own errors.
inline constexpr int32_t ErrNoDesignLoads = vb::vbObjectError + 118;
inline constexpr int32_t ErrZoneWithoutAirflow = vb::vbObjectError + 120;

// CFM: the airflow the sizing gives a zone that nothing else gives one.
inline constexpr float LeastZoneAirflow = 1.0f;

// What the calculation lends the sizing for its call; the sizing changes the
// space, zone terminal and summary records in place.
struct SizingInputs {
  // Per space (running index), hourly sensible cooling load, Btu/h.
  const OneBasedArray<MonthHourSingles>& SpaceSensLoads;
  OneBasedArray<SpaceSummaryRec>& Spaces;
  OneBasedArray<ZoneSummaryRec>& Terminals;  // per zone
  SSAirRec& SSAir;
  float MaxPeople = 0;                       // largest occupancy of the air system
  const OneBasedArray<float>& ZoneVolumes;   // ft³, per zone
  const OneBasedArray<float>& SpaceVolumes;  // ft³, per space
  const ObjectList<CCHLZone>& HourlyZones;   // per zone, the zone's hourly loads
};

// The ventilation results of one ventilation sizing (index 0 the design
// supply airflow condition, 1 the minimum supply airflow condition).
struct VentilationResults {
  float Uncorrected = 0;             // CFM, before the multiple-space correction
  int16_t DesignCondition = 0;       // the condition that needs more outdoor air
  Pair<float> SupplyCFM;             // supply airflow of each condition
  Pair<float> X, Y, Z;               // outdoor air fractions
  Pair<float> ReqdOA;                // required outdoor airflow
  Pair<std::string> CriticalSpace;
};

// The working set of one sizing procedure: what it hands to the results.
struct SizingWork {
  explicit SizingWork(int16_t nZones)
      : ZoneCFM(nZones), ZoneMinCFM(nZones), TermCFM(nZones), ReheatLoads(nZones), HeatingUnitLoads(nZones),
        Mode(nZones), CoolCFM(nZones), HeatCFM(nZones) {}

  float CoolingSupplyTemp = 0;   // °F
  float HeatingSupplyTemp = 0;   // °F
  float TermCoolingTemp = 0;     // °F, terminal cooling supply (induction only)
  float ExhaustCFM = 0;
  float SupplyCFM = 0;           // at the supply fan
  float SecondFanCFM = 0;        // hot deck of the 2-fan dual duct system
  float VentCFM = 0;             // design ventilation airflow
  int16_t DesignMonth = 0;       // of the supply airflow; -1 where no single hour applies
  int16_t DesignHour = 0;
  VentilationResults Vent;
  OneBasedArray<float> ZoneCFM;           // zone design airflow
  OneBasedArray<float> ZoneMinCFM;
  OneBasedArray<float> TermCFM;           // terminal airflow (fan box, induction primary, zone unit ventilation)
  OneBasedArray<float> ReheatLoads;       // Btu/h
  OneBasedArray<float> HeatingUnitLoads;  // Btu/h
  OneBasedArray<int16_t> Mode;            // 1 sized for cooling, 2 for heating, 0 not set
  OneBasedArray<float> CoolCFM;           // scratch of the larger-airflow rule
  OneBasedArray<float> HeatCFM;
  float DeliveredCFM = 0;        // supply airflow less duct leakage
  float SupplyIncreaseRatio = 0; // of the ventilation check
  bool RaisedToVentilation = false;
};

class CSizingController {
 public:
  CSizingController() = default;
  CSizingController(const CSizingController&) = delete;
  CSizingController& operator=(const CSizingController&) = delete;

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;
  // What the sizing found that the engineer must know although it went on.
  DesignWarningEvent OnDesignWarning;

  // Sizes objAirSys by its sizing method, then takes back the user's values
  // when the sizing source is user modified. True when no error was reported.
  bool SizingController(VTMSystemObj10::CAirSystem& objAirSys, const RunContext& run, SizingInputs& inputs);

  // ---- Conversions (°F, CFM, Btu/h); errors give 0 ----
  float fnCFMByRatio(float a, float b, float c);
  float fnCFMAfterLeakage(float cfm, int16_t leakPercent);
  float fnCFMBeforeLeakage(float cfm, int16_t leakPercent);
  float fnLoadFromCFM(float cfm, float t1, float t2);
  // The airflow that carries `load` at t1 - t2; 0 within 0.25 °F or when the load and the difference disagree.
  float fnCFMFromLoad(float load, float t1, float t2);
  // The supply temperature with which `cfm` removes `load` from a room at
  // tRoom; none for an airflow of 0.1 CFM or less (no supply to speak of).
  std::optional<float> fnTempFromLoad(float load, float cfm, float tRoom);
  // One degree below the lowest occupied cooling setpoint of the zones.
  float fnMaxClgSupplyTemp();

  // ---- Checks ----
  float fnMinimumCFM(int16_t termType, int16_t minSpec, float minValue, float floorArea, float people,
                     float designCFM, float volume);
  void CheckZoneLoad(float load);

  // The design barometric pressure (psia) and the sensible air factor it gives (1.08 at sea level).
  void SetBaroPress(float psia);
  float RhoCpK() const { return m_fRhoCpK; }
  bool Failed() const { return errors_.Failed(); }

 private:
  friend struct SizingAccess;  // the tests of single steps
  using ZoneArray = OneBasedArray<float>;
  enum class LargerOf { Cooling, Heating, Both };
  // No coil is expected to supply air colder than this (°F).
  static constexpr float LowestSupplyTemp = 35.0f;
  // The cooling supply value gives an airflow (CFM or CFM/ft²), not a temperature.
  static bool GivenAirflow(int32_t supAirSpec) { return supAirSpec == 1 || supAirSpec == 2; }

  // ---- The air system ----
  VTMSystemObj10::CAirSystem& AirSys() const;
  int16_t NumZones() const;
  int32_t SystemType() const;
  VTMSystemObj10::CCZoneData& ZoneData(int16_t z) const;
  VTMSystemObj10::CCZoneSizingData& ZoneSizing(int16_t z) const;
  // Running index of space slot s of zone z over the air system.
  int16_t SpaceIndex(int16_t z, int16_t s) const;
  SpaceSummaryRec& SpaceOf(int16_t z, int16_t s) const;
  // Σ multiplier × field over the spaces of zone z, in double precision.
  double ZoneSpaceSum(int16_t z, float SpaceSummaryRec::*field) const;
  float ZoneVolume(int16_t z) const { return m_fZoneVolume(z); }
  float MinOf(double a, double b) const { return static_cast<float>(m_objMinMax.MinOf(a, b)); }
  float MaxOf(double a, double b) const { return static_cast<float>(m_objMinMax.MaxOf(a, b)); }
  // Lowers (raises) t to the supply temperature that a zone airflow implies,
  // when the zone has airflow at all.
  void TakeLower(float& t, std::optional<float> candidate) const;
  void TakeHigher(float& t, std::optional<float> candidate) const;

  // ---- Ventilation ----
  float fnVentilationSpec(int16_t firstZone, int16_t lastZone, VentilationResults& vent, ZoneArray& zoneCFM);
  void MultipleSpaceVentilation(int16_t firstZone, int16_t lastZone, VentilationResults& vent,
                                const std::vector<std::string>& names);
  void SizeASHRAEStd62(int16_t firstZone, int16_t lastZone, float supplyCFM, float ventCFM,
                       const std::vector<float>& flows, std::vector<float>& corrected, std::vector<float>& zFractions,
                       int16_t firstIndex, const std::vector<std::string>& names, int k, VentilationResults& vent);
  void CheckVentCFM(float& ventCFM, float& supplyCFM, float& clgT, float& htgT, const ZoneArray& zoneCFM,
                    ZoneArray& termCFM, float& ratio);

  // ---- Space distribution ----
  void SizeSpaces(float clgT, float htgT, const ZoneArray& zoneCFM, const OneBasedArray<int16_t>& mode);
  void SizeCFMBySqft(const ZoneArray& zoneCFM);
  // Zone z's airflow shared among its spaces by floor area (each copy of a
  // space taking its share), equally when the zone has no floor area.
  void ShareByFloorArea(int16_t z, float zoneCFM);
  void SizeCFMCoincidnt(const ZoneArray& zoneCFM, const OneBasedArray<int16_t>& mode);
  void SizeCFMByPeakSpc(float clgT, float htgT);
  // The space's cooling load and design hour at its zone's cooling peak.
  void TakeZonePeak(int16_t z, int16_t i, SpaceSummaryRec& space);

  // ---- Minimums, checks and feedback ----
  void CAVDamperPosition(const ZoneArray& from, ZoneArray& to);
  void FindMaxCFM(const ZoneArray& zoneCFM, const ZoneArray& zoneMinCFM, float& blockCFM, int16_t& month,
                  int16_t& hour);
  void CheckSpaceCFM(float& zoneCFM, float newCFM, int16_t z);
  void SpaceCFMFeedback(ZoneArray& zoneCFM, ZoneArray& zoneMinCFM);
  void ZoneCFMFeedback(const ZoneArray& zoneCFM, float& fanCFM);
  void CheckLowTSupply(float& clgT, float& systemCFM, ZoneArray& zoneCFM);
  void CheckLowTSupply2(float& clgT, float& systemCFM, ZoneArray& zoneCFM);
  bool fnCheckZeroAirflows(const SizingWork& w);

  // ---- Heating coils and results ----
  void SizeHeatingCoils(float supplyT, const ZoneArray& zoneCFM, ZoneArray& reheat, ZoneArray& unit);
  void AssignSizingResults(const SizingWork& w);
  // The closing stage of the zone-first and space-first sizing: refuse a
  // zone without airflow, then hand the results on (or, when the user has
  // taken over the sizing, write back the zone minimum airflows only).
  void HandOff(SizingWork& w);
  // A series fan-powered box's fan moves its whole zone airflow, however the
  // zone was raised after its cooling airflow (minimum, exhaust, ventilation,
  // the ventilation check's supply increase).
  void SeriesBoxesMoveTheirZones(SizingWork& w);
  // The no-airflow error when fnCheckZeroAirflows finds a zone or system
  // airflow missing: it names each zone without airflow, what the zone lacks
  // that gives one, and what the engineer can set.
  void RefuseZonesWithoutAirflow(const SizingWork& w);
  // Names the zones that got no more than the least airflow, which nothing
  // they hold sized, in a warning: the sizing goes on with them.
  void NameZonesAtLeastAirflow(const SizingWork& w);
  // " <zone>: what it lacks that gives a zone its airflow."
  std::string ZoneWithoutAirflowText(const SizingWork& w, int16_t z);
  std::string ZoneName(int16_t z);

  // ---- Zone-first sizing and its paths by system type ----
  void SizeZoneCFM(float totalLoad, float totalExhaust);
  float CoolingCFM(int16_t z, float clgT, float extraLoad = 0);
  float HeatingCFM(int16_t z, float htgT);
  void LargerAirflow(SizingWork& w, int16_t z, LargerOf rule);
  // A zone airflow and the minimum airflow that go with each other.
  struct ZoneAirflow {
    float cfm = 0;
    float minimum = 0;
  };
  // The zone's airflow raised to its exhaust, its minimum and (oneCfmFloor)
  // 1 CFM, with the minimum that follows from it.
  ZoneAirflow FinishedZoneAirflow(int16_t z, float cfm, bool oneCfmFloor);
  // The same into the working set; a constant-volume zone's minimum is its airflow.
  void FinishZoneAirflow(SizingWork& w, int16_t z, bool oneCfmFloor, bool constantVolume);
  void SpacesAndVentilation(SizingWork& w);
  void VentilationFloor(SizingWork& w, bool constantVolume);
  // Constant volume: each zone from its loads (supply temperature given) ...
  void ConstantVolumeFromLoads(SizingWork& w, LargerOf rule, bool oneCfmFloor);
  // ... or its share of a given system airflow (airflow or airflow per floor area given).
  void ConstantVolumeFromGivenAirflow(SizingWork& w, float totalLoad, bool checkLoads, bool oneCfmFloor);
  void SingleZonePeak(SizingWork& w);
  float HeatingOnlyCoolingTemp();
  void ZoneFirstConstantVolume(SizingWork& w, float totalLoad);
  void ZoneFirstMultizone(SizingWork& w, float totalLoad);
  // The ventilation check, the ventilation floor and the heating coils.
  void VentilationEnd(SizingWork& w, bool constantVolume);
  void ZoneFirstVAV(SizingWork& w);
  void ZoneFirstDualDuct(SizingWork& w);
  // The series fan-powered box: the zone airflow (zoneAirflowFrom a cooling
  // airflow) that also removes the box fan's own heat.
  ZoneAirflow SeriesBoxAirflow(int16_t z, float clgT, const std::function<ZoneAirflow(float)>& zoneAirflowFrom);
  float ParallelBoxAirflow(int16_t z);
  float HotDeckAirflow(SizingWork& w, int16_t z);
  void VariableVolumeEnd(SizingWork& w, bool spaceFirst, bool spaceFeedback);
  void ZoneFirstZoneUnits(SizingWork& w);
  // A zone unit's airflow when the cooling value gives it (CFM, or CFM/ft² of the zone).
  float UnitAirflow(int16_t z);
  void ZoneUnitVentilation(SizingWork& w, bool spaceFirst);
  void ZoneUnitFans(SizingWork& w);
  void ZoneFirstTempering(SizingWork& w);
  void Induction(SizingWork& w, bool spaceFirst);
  void Convective(SizingWork& w);

  // ---- Space-first sizing and its paths ----
  void SizeSpcCFMFirst(float totalExhaust);
  void SpaceSumZoneStep(SizingWork& w, int16_t z, bool constantVolume, bool sumSpaces = true);
  void SpaceFirstFromPeaks(SizingWork& w);
  void SpaceFirstConstantVolume(SizingWork& w);
  void SpaceFirstMultizone(SizingWork& w);
  void ShareByLoadRatio(SizingWork& w);
  void SpaceFirstConstantVolumeTail(SizingWork& w, bool lowTemperatureCheck);
  void SpaceFirstVAV(SizingWork& w);
  void SpaceFirstDualDuct(SizingWork& w);
  void SpaceFirstZoneUnits(SizingWork& w);
  void SpaceFirstTempering(SizingWork& w);
  void SpaceFirstClosing(SizingWork& w);

  // ---- User-defined sizing ----
  void UserDefinedSizing(float totalExhaust);

  // Runs body; an error marks the sizing failed and is reported under `procedure`.
  template <class R, class Body>
  R Guard(std::string_view procedure, R failure, Body&& body) {
    return errors_.Guard(procedure, failure, std::forward<Body>(body));
  }
  template <class Body>
  void Guard(std::string_view procedure, Body&& body) {
    errors_.Guard(procedure, std::forward<Body>(body));
  }

  VTMSystemObj10::CAirSystem* m_objAirSys = nullptr;
  const RunContext* m_run = nullptr;
  SizingInputs* m_in = nullptr;
  psychro::MinMaxHelper m_objMinMax;
  RunErrors errors_{{&OnError, LibraryName, "CSizingController"}};
  float m_fRhoCpK = 0;
  float m_fBaroPress = 0;
  float m_fMaxPeople = 0;
  OneBasedArray<float> m_fZoneVolume;
  OneBasedArray<float> m_fSpaceVolume;
  // The ventilation results of a calculated sizing that the user has taken
  // over: the user-defined sizing reports them.
  VentilationResults m_keptVentilation;
};

}  // namespace VTMDesignLoadObj11

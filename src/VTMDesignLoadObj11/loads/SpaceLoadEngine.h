#pragma once
// The space and zone load engine that both calculation methods share. It
// walks the zones of an air system and the spaces of each zone, has every load
// component of a space computed for the flagged design months and for the
// heating design condition, adds the safety allowances, totals and peaks,
// hands the space's results over, and sums spaces into their zone and zones
// into the air system.
//
// The two controller classes derive from it and supply only what differs by
// method: the coefficients of a space (room transfer functions, or radiant
// time series) and the step that turns an hourly heat gain into an hourly
// cooling load. Everything else — every procedure, constant and error — is
// written once here.
//
// Every procedure traps its own faults: it sets the error flag, raises
// OnError(error, "VTMDesignLoadObj11", class name, "Procedure()") and returns,
// and the run goes on with the next step; Run answers false at the end when
// any procedure reported a fault. A fault of the walk itself ends the run.
//
// Periodic histories (conduction through walls and roofs, the room transfer
// function) are the exact periodic day of their recursion. Coefficients with
// no periodic day are reported as ErrNoPeriodicDay with the assembly or
// space named.
//
// The envelope's gains (walls, windows, doors, roofs, skylights) are summed
// by the way they reach the room and turned into the space's loads once per
// sum and month (EnvelopeGainSums). The rows' own loads, which the results
// show for one hour, are computed afterwards for that month alone, each row
// on its own (the rows' pass).
//
// Component procedures, in the order the engine calls them for a space:
// the method step, walls (with their doors and windows), roofs (with their
// skylights), partitions, floors, infiltration, people, lighting and other
// loads; then the safety allowances, totals, peak, result assignment and the
// sum into the zone.
//
// The zones of an air system are calculated at the same time, each by an
// engine of the run's method of its own (the run's engine and workers it
// makes), into an outcome of its own (ZoneOutcome). What the calculations read
// from the project (the spaces with their elements, the schedules, the radiant
// time series) is read before, on the calling thread. The walk then takes the
// outcomes in zone order on the calling thread: the zones' sums go into the air
// system, and the errors and the progress come, in the order of a run that
// calculates one zone after the other.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VTMDesignLoadObj11/inputs/DesignSchedules.h"
#include "VTMDesignLoadObj11/inputs/DesignWeather.h"
#include "VTMDesignLoadObj11/inputs/SpaceLoadInputs.h"
#include "VTMDesignLoadObj11/loads/EnvelopeLoads.h"
#include "VTMDesignLoadObj11/loads/GroundLoads.h"
#include "VTMDesignLoadObj11/loads/InternalLoads.h"
#include "VTMDesignLoadObj11/loads/LoadSums.h"
#include "VTMDesignLoadObj11/loads/LoadTotals.h"
#include "VTMDesignLoadObj11/results/ObjectList.h"
#include "VTMDesignLoadObj11/results/ResultContainers.h"
#include "VTMDesignLoadObj11/run/CDLCommonData.h"
#include "VTMDesignLoadObj11/run/DesignLoadErrors.h"
#include "VTMDesignLoadObj11/run/RunContext.h"
#include "VTMDesignLoadObj11/run/RunErrors.h"
#include "psychro/MinMaxHelper.h"
#include "vb/Error.h"
#include "vb/Trap.h"

namespace VTMSystemObj10 {
class CAirSystem;
}

namespace VTMDesignLoadObj11 {

// The engine's own errors: the component error base plus n (and
// ErrCannotLoadSpace of DesignLoadErrors.h).
inline constexpr int32_t ErrCannotLoadWall = vb::vbObjectError + 105;
inline constexpr int32_t ErrCannotLoadWindow = vb::vbObjectError + 106;

// A space of the walk as read before the zones are calculated: the space and
// its library elements, or the fault its reading raised, which ends the walk
// at that space.
struct SpaceInput {
  const VTMSpaceObj10::CSpace* Space = nullptr;
  SpaceElements Elements;
  std::exception_ptr Fault;
};

// What the calculation of one zone leaves for the walk: its result objects and
// sums, what it sets in the caller's arrays and in the sizing records, and the
// errors its procedures reported, each with the step of the zone it came in
// (0 the zone's start, s its space s, the number of its spaces + 1 its end).
struct ZoneOutcome {
  struct Report {
    int16_t Step = 0;
    vb::ErrorInfo Error;
    std::string Procedure;
  };
  // A space's entries in the caller's arrays as its calculation left them.
  struct SpaceEntries {
    int16_t Index = 0;  // the space's number over the air system
    SpaceSummaryRec Summary;
    MonthHourSingles SensLoads;
    MonthHourSingles LatUA;
    float HtgLatUA = 0;
    float Volume = 0;
  };

  std::unique_ptr<CCDLZone> DLZone;
  std::unique_ptr<CCHLZone> HLZone;
  ZoneAccumulators Sums;
  ZoneSizingValues Sizing;
  std::optional<ZoneSummaryRec> Summary;  // the zone's entries in the caller's arrays, once reached
  std::optional<float> Volume;
  std::vector<SpaceEntries> Spaces;  // of the spaces reached, in order
  std::optional<bool> SDLSForPeakHour;
  std::optional<int16_t> SDLSMonth;
  std::optional<int16_t> SDLSHour;
  std::vector<Report> Reports;
  int16_t SpaceCount = 0;
  int16_t Step = 0;          // the last step reached
  std::exception_ptr Fault;  // what ended the walk in this zone, if anything
};

class SpaceLoadEngine {
 public:
  SpaceLoadEngine(const SpaceLoadEngine&) = delete;
  SpaceLoadEngine& operator=(const SpaceLoadEngine&) = delete;
  virtual ~SpaceLoadEngine();

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;

  std::string_view ClassName() const { return className_; }

  // The whole calculation of one air system. The result objects (zones,
  // spaces, the air system's) are added to this engine's lists; the caller's
  // arrays and the sizing values are filled. True when no procedure reported
  // a fault. A controller serves one run.
  [[nodiscard]] bool Run(const AirSystemPlan& plan, SpaceSource& spaces, const DesignWeather& weather, const RunContext& run,
           SpaceLoadArrays& arrays, SizingResults& sizing);
  // The same under a context of the run settings, the weather's pressure, the
  // design months and the progress window given by SetProgress.
  [[nodiscard]] bool Run(const AirSystemPlan& plan, SpaceSource& spaces, const DesignWeather& weather,
           const CDLCommonData& common, SpaceLoadArrays& arrays, const MonthFlags& CalcMonth,
           SizingResults& sizing);

  // The calculation's entry: the whole calculation of the loaded air system
  // `objAirSys`, its spaces read through its open index database, under the
  // design weather `objWeather` (read once) and the run's context. Fills the
  // caller's arrays (made cleared, e.g. by SpaceLoadArraysFor) and writes
  // the floor areas, the design summary hour, the zone maxima and the zones'
  // room air coefficients into the air system's sizing records. True when no
  // procedure reported a fault.
  [[nodiscard]] bool SpaceLoadController(VTMSystemObj10::CAirSystem& objAirSys, const QMV42WOL::CWeather& objWeather,
                           const RunContext& run, SpaceLoadArrays& arrays);
  // The same under a context of the run settings, the weather's pressure, the
  // design months and the progress window given by SetProgress.
  [[nodiscard]] bool SpaceLoadController(VTMSystemObj10::CAirSystem& objAirSys, const QMV42WOL::CWeather& objWeather,
                           const CDLCommonData& objCommon, SpaceLoadArrays& arrays, const MonthFlags& CalcMonth);

  void SetCalcMonths(const MonthFlags& CalcMonth) { m_bCalcMonth = CalcMonth; }

  // The result objects, the lists themselves; the facade moves them into its
  // results when the run succeeded.
  ObjectList<CCDLZone>& GetDLZones() { return m_colDLZones; }
  ObjectList<CCHLZone>& GetHLZones() { return m_colHLZones; }
  // After TakeDLAir the engine holds none: "Object variable not set" (91).
  CCDLAir& GetDLAir() {
    if (!m_DLAir) vb::Raise(vb::err::ObjectVariableNotSet);
    return *m_DLAir;
  }
  // Hands the air system's results to the caller; the engine keeps none.
  std::unique_ptr<CCDLAir> TakeDLAir();

  static void ZeroHtg(ComponentLoadsRec& record) { record = {}; }
  static void ZeroDetails(LoadDetailsRec& record) { record = {}; }

  // The progress window of a run given without a context; none by default.
  void SetProgress(CalcProgress* progress) { progress_ = progress; }

  // Air factors of the run: Btu/h per CFM and °F, and per CFM and unit of
  // humidity ratio, at the design barometric pressure.
  float RhoCpK() const { return air_.RhoCpK; }
  float RhoHfgK() const { return air_.RhoHfgK; }

 protected:
  explicit SpaceLoadEngine(std::string_view className);

  // --- What each method supplies -------------------------------------------
  // Called once when the run starts, on the calling thread, before any zone:
  // reads what the engines of the run share.
  virtual void BeginRun() {}
  // A new engine of the same method that shares what BeginRun read, to
  // calculate zones at the same time as this one.
  virtual std::unique_ptr<SpaceLoadEngine> NewWorker() const = 0;
  // The method's coefficients of the space being calculated.
  virtual void MethodStep(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements) = 0;
  // Conduction gain (walls, doors, partitions, floors) to cooling load.
  virtual void ConductionGainToLoad(const HourlyProfile& gain, HourlyProfile& load) = 0;
  // Conduction gain of a roof to cooling load.
  virtual void RoofGainToLoad(const HourlyProfile& gain, HourlyProfile& load) = 0;
  // Solar gains of the reference glass to the cooling load per ft² of glass
  // and unit of shading coefficient, with the absorbed solar's inward share
  // included. An internal shade turns the transmitted beam into a gain like
  // any other radiant gain.
  virtual void SolarGainToLoad(const GlassSolarGains& gains, bool internalShade, HourlyProfile& load) = 0;
  // Internal heat gain (people, lighting, equipment, miscellaneous) to cooling load.
  virtual void InternalGainToLoad(const HourlyProfile& gain, const InternalGainPath& path, HourlyProfile& load) = 0;

  // --- For the procedures of both methods ------------------------------------
  // Runs a procedure's body; a fault sets the error flag and raises OnError
  // under `procedure`. True when the body completed.
  template <class Body>
  bool Procedure(std::string_view procedure, Body&& body) {
    if (rowMonth_ != 0) return RowPassProcedure(std::forward<Body>(body));
    if (zoneOut_) return ZoneProcedure(procedure, std::forward<Body>(body));
    return errors_.Guard(procedure, std::forward<Body>(body));
  }
  // Runs a periodic history; coefficients without a periodic day are
  // reported with the assembly or space they belong to named: `subject`
  // "`name`" (the text is made only then).
  template <class History>
  static void PeriodicHistory(std::string_view subject, std::string_view name, History&& history) {
    try {
      history();
    } catch (const vb::Error& e) {
      if (e.Number() != ErrNoPeriodicDay) throw;
      vb::Raise(e.Number(),
                std::string(subject) + " \"" + std::string(name) + "\": " + e.Info().Description);
    }
  }

  // The hourly conduction flux (Btu/h per ft²) of an opaque assembly under
  // the sol-air temperatures, the room at `roomTemp`. True when computed.
  bool ConductionTFCalc(const OpaqueAssembly& assembly, HourlyProfile& flux, const HourlyProfile& solAir,
                        float roomTemp);

  // The run's inputs and state, for the component procedures.
  const DesignWeather& Weather() const { return *m_weather; }
  const CDLCommonData& Common() const { return run_->Settings(); }
  const MonthFlags& CalcMonths() const { return m_bCalcMonth; }
  // Whether the envelope procedures compute month m: every flagged month,
  // or in the rows' pass only the month of the space's results.
  bool Computes(int16_t m) const { return m_bCalcMonth[m] && (rowMonth_ == 0 || m == rowMonth_); }
  // In the rows' pass each envelope row turns its own gains into its loads;
  // otherwise the rows' gains go into the space's sums.
  bool RowPass() const { return rowMonth_ != 0; }
  EnvelopeGainSums& GainSums() { return *gainSums_; }
  const psychro::MinMaxHelper& MinMax() const { return m_objMinMax; }
  SpaceAccumulators& Space() { return *space_; }
  float CoolSetpt() const { return m_sngCoolSetpt; }
  float HeatSetpt() const { return m_sngHeatSetpt; }

 private:
  // The walk: what the zones read, their calculation at the same time, and
  // their outcomes taken in zone order.
  struct WalkInputs {
    std::vector<SpaceInput> Spaces;       // in walk order, up to the first that could not be read
    std::vector<std::size_t> FirstSpace;  // of each zone reached, its first space in Spaces
  };
  void Walk(const AirSystemPlan& plan, SpaceSource& spaces);
  WalkInputs ReadSpaces(const AirSystemPlan& plan, SpaceSource& spaces);
  void ReadSchedules(const AirSystemPlan& plan, const std::vector<SpaceInput>& spaces);
  void CalculateZones(const AirSystemPlan& plan, const WalkInputs& inputs, std::vector<ZoneOutcome>& outcomes);
  std::unique_ptr<SpaceLoadEngine> Worker() const;
  void AddZone(int16_t z, ZoneOutcome& outcome, int16_t nSpaces);
  int16_t SpaceIndex(const AirSystemPlan& plan, int16_t z, int16_t s) const;

  // The calculation of one zone into its outcome, by this engine.
  void CalculateZone(const AirSystemPlan& plan, int16_t z, const SpaceInput* spaces, ZoneOutcome& outcome);
  void BeginZone(const AirSystemPlan& plan, int16_t z);
  void CalculateSpace(const AirSystemPlan& plan, const SpaceInput& input, int16_t z, int16_t s);
  // A procedure of a zone's calculation: its fault is kept with the zone's
  // step for the walk to report in zone order.
  template <class Body>
  bool ZoneProcedure(std::string_view procedure, Body&& body) {
    try {
      std::forward<Body>(body)();
      return true;
    } catch (...) {
      zoneOut_->Reports.push_back({zoneOut_->Step, vb::CurrentError(), std::string(procedure)});
      return false;
    }
  }

  // Component procedures.
  void CalcWallObj(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements, int16_t PlenumWallGain);
  void WallRowCooling(const OpaqueAssembly& wall, int16_t wallType, int16_t exposure, const PlenumSplit& split,
                      WallLoadsRec& row);
  void CalcDoorObj(const VTMSpaceObj10::CWallWindowStruct& wallRow, const SpaceElements& elements, int16_t i);
  void CalcWindowObj(const VTMSpaceObj10::CWallWindowStruct& wallRow, const SpaceElements& elements, int16_t i,
                     int16_t slot);
  void CalcRoofObj(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements, int16_t PlenumRoofGain);
  void RoofRowCooling(const OpaqueAssembly& roof, const VTMSpaceObj10::CRoofStruct& roofRow, float area,
                      int16_t PlenumRoofGain, RoofLoadsRec& row);
  void CalcSkylightObj(const VTMSpaceObj10::CRoofStruct& roofRow, const SpaceElements& elements, int16_t i);
  void TiltedSkylightLoads(const VTMSpaceObj10::CRoofStruct& roofRow, const WindowElement& skylight, float area,
                           RoofLoadsRec& row);
  // The glass's solar gains go into `solarSum` (or its shaded kind), its
  // conduction gains into `conductionSum`.
  void CalcGlassObj(const GlazingSpec& glass, EnvelopeSum solarSum, EnvelopeSum conductionSum, GlassResult& result);
  // The space's envelope loads from its summed gains.
  void EnvelopeSumsToLoads();
  // The wall and roof rows' own loads in month `month`, for the results: the
  // envelope procedures again for that month alone, each row's gain turned
  // into its load on its own, into a second set of accumulators.
  const SpaceAccumulators& RowLoadsIn(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements,
                                      const AirSystemPlan& plan, int16_t month);
  // A procedure of the rows' pass: the sums' pass has reported any fault of
  // the same computation already.
  template <class Body>
  static bool RowPassProcedure(Body&& body) {
    try {
      std::forward<Body>(body)();
      return true;
    } catch (...) {
      return false;
    }
  }
  // The reference glass's gains of glass that shade may hide, in `gains`.
  const GlassSolarGains& ShadedGlassGains(const DesignDay& day, const GlazingSpec& glass,
                                          const VTMShadeObj10::ShadeRecord* shade, GlassSolarGains& gains);
  void SunlitFractions(const DesignDay& day, const GlazingSpec& glass, const VTMShadeObj10::ShadeRecord* shade,
                       HourlyProfile& sunlit);
  float fnShade(const VTMShadeObj10::ShadeRecord& shade, float height, float width, float altitude,
                float azimuthDifference);
  void CalcSolarHtGains(int16_t exposure, float tilt, int16_t month, TiltedIrradiance& sun);
  void DSAGlassProps(const HourlyProfile& cosines, HourlyProfile& transmittances, HourlyProfile& absorptances);
  void CalcPartitionObj(const VTMSpaceObj10::CSpace& objSpace);
  void CalcFloorObj(const VTMSpaceObj10::CSpace& objSpace);
  // The cooling loads that an unconditioned region's heat through a
  // conductance `ua` gives in every flagged month, added to or set in `field`.
  void UnconditionedRegionCooling(const RegionTemperature& region, float ua, float ComponentLoadsRec::*field,
                                  bool add);
  void CalcInfiltrationObj(const VTMSpaceObj10::CSpace& objSpace, const AirSystemPlan& plan);
  void CalcPeopleObj(const VTMSpaceObj10::CSpace& objSpace);
  void CalcLightObj(const VTMSpaceObj10::CSpace& objSpace, const AirSystemPlan& plan);
  void CalcOtherLoadsObj(const VTMSpaceObj10::CSpace& objSpace);
  // The design-day values of schedule `recNum`, read before the zones; a
  // schedule the library cannot load raises `error` with `description`.
  const DesignDayValues& ReadSchedule(int16_t recNum, int32_t error, std::string_view description);

  // Zone diversity and the system's allowances and totals.
  void SetZoneDiversity(const AirSystemPlan& plan, ComponentLoadsArray& SysCoolLoads);

  // Safety factors, totals and peaks.
  void CalcHtgSafety(float HeatingSF, ComponentLoadsRec& Heat);
  void CalgClgSafety(float SensibleSF, float LatentSF, ComponentLoadsArray& Cool);
  void CalcTotalLoad(ComponentLoadsArray& Cool, ComponentLoadsRec& Heat);
  SpacePeak FindSpaceMax(const ComponentLoadsArray& Cool);

  // Sums.
  void AddSpaceToZone(const SpaceInZone& spaceData);
  void AddZoneToSystem(const ZoneAccumulators& zone);

  // Room air coefficients and result assignment.
  void SetHtExtCoeffs(float BuildingWeight, float FloorArea, float UA);
  void AssignSpaceProps(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements,
                        const AirSystemPlan& plan, const SpacePeak& peak, int16_t n, int16_t nZone);
  void AssignZoneProps();
  void AssignSystemProps();

  std::string_view className_;
  RunErrors errors_;

  ObjectList<CCDLZone> m_colDLZones;
  ObjectList<CCHLZone> m_colHLZones;
  std::unique_ptr<CCDLAir> m_DLAir;
  vb::Connection m_DLAirRelay;
  psychro::MinMaxHelper m_objMinMax;

  float m_sngCoolSetpt = 0;
  float m_sngHeatSetpt = 0;
  AirFactors air_;
  MonthFlags m_bCalcMonth;
  DSAGlassDiffuseProps m_DSADiffuse;  // diffuse properties of the reference glass

  // The run's inputs and outputs, lent by Run's caller.
  const DesignWeather* m_weather = nullptr;
  const RunContext* run_ = nullptr;
  SpaceLoadArrays* m_arrays = nullptr;
  SizingResults* m_sizing = nullptr;
  CalcProgress* progress_ = nullptr;  // for a run given without a context

  // Working records, made once per engine and cleared per space.
  std::unique_ptr<SpaceAccumulators> space_;
  ZoneOutcome* zoneOut_ = nullptr;  // the zone this engine is calculating
  // The schedules of the run, read before the zones (the run's engine holds
  // them, its workers read them), or what failed their opening.
  std::unique_ptr<DesignSchedules> m_schedules;
  const DesignSchedules* schedules_ = nullptr;
  std::exception_ptr schedulesFault_;
  LoadDetailsRec m_SysDetails;
  float m_SysFloorArea = 0;
  HourlyProfile solAir_;
  HourlyProfile load_;
  std::unique_ptr<EnvelopeWork> envelope_;
  std::unique_ptr<EnvelopeGainSums> gainSums_;
  std::unique_ptr<ConductionFluxes> fluxes_;
  std::unique_ptr<SunlitGlassGains> sunlitGlass_;
  std::unique_ptr<SpaceAccumulators> rowLoads_;  // the rows' pass writes here
  int16_t rowMonth_ = 0;                         // the month of the rows' pass, 0 outside it
};

}  // namespace VTMDesignLoadObj11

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

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
  // Called once when the run starts.
  virtual void BeginRun() {}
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
  // The walk.
  void Walk(const AirSystemPlan& plan, SpaceSource& spaces);
  void BeginZone(const AirSystemPlan& plan, int16_t z);
  void CalculateSpace(const AirSystemPlan& plan, SpaceSource& spaces, int16_t z, int16_t s, int16_t nSpaces);
  int16_t SpaceIndex(const AirSystemPlan& plan, int16_t z, int16_t s) const;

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
  // The design-day values of schedule `recNum`, read once per run; a schedule
  // the library cannot load raises `error` with `description`.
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
  void AddZoneToSystem();

  // Room air coefficients and result assignment.
  void SetHtExtCoeffs(int16_t Zone, float BuildingWeight, float FloorArea, float UA);
  void AssignSpaceProps(const VTMSpaceObj10::CSpace& objSpace, const SpaceElements& elements,
                        const AirSystemPlan& plan, const SpacePeak& peak, int16_t n, int16_t nZone);
  void AssignZoneProps(int16_t nZone);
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

  // Working records, made once per engine and cleared per space and zone.
  std::unique_ptr<SpaceAccumulators> space_;
  std::unique_ptr<ZoneAccumulators> zone_;
  // The schedules of the run, opened when a procedure first needs one.
  std::unique_ptr<DesignSchedules> m_schedules;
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

/*
 * Runs the design load calculation for one air system and keeps its results in m_results, which
 * can be saved to and loaded from a file. Setup has to come first: without it Calculate, Save and
 * Load return false. Calculate checks its input and then RunCalcs prepares the run's settings,
 * spaces and arrays. RunEngines passes those through space loads, airflow sizing and system
 * simulation in that order, each stage using what the one before left in the arrays or in
 * m_results. Failures collect in errors_, which Calculate reads at the end to decide its answer.
 */
#include "VTMDesignLoadObj11/CDesignLoad.h"

#include <utility>

#include "ElementStore/SaveJournal.h"
#include "QMV42WOL/CWeather.h"
#include "VTMDesignLoadObj11/designday/CSysSimController.h"
#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "VTMDesignLoadObj11/loads/AirSystemEntry.h"
#include "VTMDesignLoadObj11/loads/CSpaceLoadControlRTS.h"
#include "VTMDesignLoadObj11/loads/CSpaceLoadController.h"
#include "VTMDesignLoadObj11/loads/ResultAssembly.h"
#include "VTMDesignLoadObj11/results/ResultBounds.h"
#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMSystemObj10/OutdoorReset.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

namespace fs = std::filesystem;
using VTMSystemObj10::CAirSystem;
using VTMSystemObj10::CCZoneData;

namespace {
// The design calculation serves at most this many zones per air system.
constexpr int MaxZonesPerCalculation = 100;

// An air system whose supply air reset on the outdoor air has no range to
// run over is an input error: refused before anything is calculated.
void RefuseOutdoorResetWithoutRange(CAirSystem& system) {
  // An empty result means there is nothing to refuse and the calculation goes on; otherwise the
  // record carries the two temperatures and the cooling or heating flag that the message quotes.
  const std::optional<VTMSystemObj10::OutdoorResetWithoutRange> reset =
      VTMSystemObj10::FindOutdoorResetWithoutRange(system);
  if (!reset) return;
  const auto degrees = [](float t) { return vb::PrintNumber(t, 'f', 1) + " °F"; };
  vb::Raise(ErrOutdoorResetWithoutRange,
            "The air system " + vb::Trim(system.GetAirSystem().Name()) + " resets its " +
                (reset->cooling ? "cooling" : "heating") + " supply air on the outdoor air between " +
                degrees(reset->low) + " and " + degrees(reset->high) +
                ": a reset needs two different outdoor temperatures. The air system was not calculated.");
}
}  // namespace

// The object starts with an air system of its own, so m_objAirSys points at something valid before
// SetAirSystem or Calculate replaces it with the caller's.
CDesignLoad::CDesignLoad()
    : errors_(vb::ErrorSource{&OnError, LibraryName, "CDesignLoad"}),
      m_resultsRelay(errors_.Relay(m_results.OnError)),
      m_ownAirSys(std::make_unique<CAirSystem>()),
      m_objAirSys(m_ownAirSys.get()) {}

// Defaulted here, where CAirSystem is a complete type, because the unique_ptr that owns one needs
// that to delete it.
CDesignLoad::~CDesignLoad() = default;

// ---- Set-up and the result tree ---------------------------------------------

void CDesignLoad::Setup(const RunSettings& settings) {
  vb::TrapVoid(Source(), "Setup()", [&] {
    m_obCommon.SetStruct(settings);
    // Set after SetStruct, so settings that throw on the way in do not turn the flag on.
    m_bSetup = true;
  });
}

void CDesignLoad::Setup(std::string_view szIndexDBName, std::string_view szWeatherDBName,
                        std::string_view szErrorDBName, std::string_view szDesWthFileName,
                        std::string_view szSpaceFileName, std::string_view szScheduleFileName,
                        std::string_view szShadeFileName, std::string_view szDoorFileName,
                        std::string_view szWallFileName, std::string_view szWindowFileName,
                        std::string_view szRoofFileName, std::string_view szRTSDatabase,
                        std::string_view szWorkPath, std::string_view szFilePrefix,
                        std::string_view szDesLoadFilePrefix, bool bForPeakHour, int16_t nMonth, int16_t nHour) {
  // The arguments are passed by position and most share one type, so two swapped names would still
  // compile; keep this order in step with RunSettingsOf.
  Setup(RunSettingsOf(szIndexDBName, szWeatherDBName, szErrorDBName, szDesWthFileName, szSpaceFileName,
                      szScheduleFileName, szShadeFileName, szDoorFileName, szWallFileName, szWindowFileName,
                      szRoofFileName, szRTSDatabase, szWorkPath, szFilePrefix, szDesLoadFilePrefix, bForPeakHour,
                      nMonth, nHour));
}

// Only the address is kept, so the caller's air system must outlive its use here. The result tree
// is then rebuilt to match the zones and spaces of the new system.
void CDesignLoad::SetAirSystem(CAirSystem& objAirSys) {
  m_objAirSys = &objAirSys;
  CreateConstituentInstances();
  InitConstituentProperties();
}

// Zones are numbered from 1. A null pointer becomes an error here, so callers can use the
// reference without testing it.
CCZoneData& CDesignLoad::Zone(int16_t z) {
  // The air system has already reported a zone it does not hold.
  CCZoneData* zone = m_objAirSys->GetZoneData(z);
  if (!zone) vb::Raise(vb::err::SubscriptOutOfRange);
  return *zone;
}

// The list itself counts from 0 while zones count from 1: zones 1 and 2 with 3 and 5 spaces give
// {3, 5}, so zone z is at index z - 1.
std::vector<int16_t> CDesignLoad::SpacesPerZone() {
  std::vector<int16_t> spaces;
  const int16_t zones = m_objAirSys->GetAirSystem().NumZones();
  for (int16_t z = 1; z <= zones; ++z) spaces.push_back(Zone(z).TotalSpacesInZone());
  return spaces;
}

void CDesignLoad::CreateConstituentInstances() {
  errors_.Guard("CreateConstituentInstances()", [&] { m_results.BuildZones(SpacesPerZone()); });
}

void CDesignLoad::InitConstituentProperties() {
  errors_.Guard("InitConstituentProperties()",
          [&] { m_results.DXXFileHeader().SetSystemName(m_objAirSys->GetAirSystem().Name()); });
}

// An index the list refuses comes back as nullptr, so callers must test the result. The pointer
// leads into m_results, whose zone lists a calculation replaces, so fetch it again after each run.
// TSZone and DLZone follow the same rules.
CCHLZone* CDesignLoad::HLZone(int16_t nIndex) {
  return vb::Trap(Source(), "HLZone [PropertyGet]", static_cast<CCHLZone*>(nullptr),
                  [&] { return &m_results.HLZones().Item(nIndex); });
}

CCTSZone* CDesignLoad::TSZone(int16_t nIndex) {
  return vb::Trap(Source(), "TSZone [PropertyGet]", static_cast<CCTSZone*>(nullptr),
                  [&] { return &m_results.TSZones().Item(nIndex); });
}

CCDLZone* CDesignLoad::DLZone(int16_t nIndex) {
  return vb::Trap(Source(), "DLZone [PropertyGet]", static_cast<CCDLZone*>(nullptr),
                  [&] { return &m_results.DLZones().Item(nIndex); });
}

// ---- The results file -------------------------------------------------------

fs::path CDesignLoad::ResultsFilePath(int16_t nIndex) {
  // A failure gives an empty path, which Save, Load and ResultsFileFits take as the signal to
  // stop.
  return errors_.Guard("MakeDesFileName()", fs::path{}, [&] {
    return DesignLoadFilePath(m_obCommon.WorkPath(), m_obCommon.DesLoadFilePrefix(), nIndex);
  });
}

bool CDesignLoad::Save(int16_t nIndex) {
  if (!m_bSetup) return false;
  const fs::path path = ResultsFilePath(nIndex);
  if (path.empty()) return false;
  // Cleared after the path is made, so a failure in making the path stays recorded, while one left
  // from earlier work does not carry into this save.
  errors_.Clear();
  return errors_.Guard("Save()", false, [&] {
    dao::Database db = dao::DefaultWorkspace().OpenDatabase(m_obCommon.IndexDBName());
    return SaveDesignLoadFile(db, path, m_results);
  });
}

bool CDesignLoad::Load(int16_t nIndex) {
  if (!m_bSetup) return false;
  const fs::path path = ResultsFilePath(nIndex);
  if (path.empty()) return false;
  errors_.Clear();
  return errors_.Guard("Load()", false, [&] {
    // A save stopped before its file was renamed into place is finished first.
    dao::Database db = dao::DefaultWorkspace().OpenDatabase(m_obCommon.IndexDBName());
    // Runs before the read, since reading first could miss the results that an interrupted save
    // had yet to put in place.
    ElementStore::FinishSaves(db);
    return LoadDesignLoadFile(path, m_results);
  });
}

bool CDesignLoad::ResultsFileFits(int16_t nIndex) {
  if (!m_bSetup) return false;
  const fs::path path = ResultsFilePath(nIndex);
  return !path.empty() &&
         errors_.Guard("ResultsFileFits()", false, [&] { return DesignLoadFileFits(path, m_results); });
}

// The limits come from the same result tree that is being checked. There is no guard here, so an
// exception goes straight to the caller.
std::optional<DamagedValue> CDesignLoad::SizingBeyondItsResults() {
  return FirstSizingBeyond(*m_objAirSys, m_results, BoundsOf(m_results));
}

// ---- The calculation --------------------------------------------------------

bool CDesignLoad::Calculate(CAirSystem& objInAirSys, QMV42WOL::CWeather& objInWthr, int32_t nCalculationMethod) {
  // Both addresses stay stored after the run, so the air system and the weather must live at least
  // as long as anything here still uses them.
  m_objAirSys = &objInAirSys;
  m_objWthr = &objInWthr;
  // Each run starts clean: the flags of an earlier cancelled or failed run
  // (or of a failed Save or Load) must not fail this one.
  m_bCancel = false;
  errors_.Clear();
  return errors_.Guard("Calculate()", false, [&] {
    // Tested on the full 32-bit value before the cast to int16_t below. The other way round, a
    // number such as 65537 would shrink to 1 and could pass for a different method.
    if (nCalculationMethod != TransferFunctionMethod && nCalculationMethod != RadiantTimeSeriesMethod)
      vb::Raise(ErrMethodNotSupported, "Calculation method not supported.");
    RefuseOutdoorResetWithoutRange(objInAirSys);
    m_nCalcMethod = static_cast<int16_t>(nCalculationMethod);
    // With a progress window, Show is handed this object and RunCalcs is not called from here;
    // without one the calculation runs directly.
    if (progress_) {
      progress_->Show(*this);
      progress_->Close();
    } else {
      RunCalcs();
    }
    // RunCalcs returns quietly when Setup was not done, so m_bSetup is tested again here to turn
    // that into false. A cancelled run also gives false, because Cancelled marks errors_ as
    // failed.
    return m_bSetup && !errors_.Failed();
  });
}

void CDesignLoad::RunCalcs() {
  if (!m_bSetup) return;
  try {
    const MonthFlags months = SetCalcMonthArray(*m_objWthr);
    // The run gets the address of m_bCancel, not its value, so a cancel requested midway can still
    // be noticed. run_ must exist before AssignWeatherProps and Cancelled, which both dereference
    // it.
    run_.emplace(m_obCommon, m_objWthr->DesBaromPress(), months, progress_, &m_bCancel);
    spaces_.emplace(m_objAirSys->GetDBHandle(), m_obCommon.SpaceFileName());
    run_->SetSpaces(&*spaces_);
    // Sized from the air system; the two counts are tested next so that the engines start with at
    // least one zone and one space.
    const std::unique_ptr<SpaceLoadArrays> arrays = SpaceLoadArraysFor(*m_objAirSys);
    if (arrays->ZoneSummary.Count() == 0 || arrays->SpaceSummary.Count() == 0)
      vb::Raise(vb::err::SubscriptOutOfRange, "The air system has no zones or spaces to calculate.");
    if (arrays->ZoneSummary.Count() > MaxZonesPerCalculation)
      vb::Raise(vb::err::SubscriptOutOfRange, "An air system of more than 100 zones cannot be calculated.");
    AssignDxxFileHeader(m_objAirSys->GetAirSystem().Name(), m_nCalcMethod);
    AssignWeatherProps(*m_objWthr);
    // Needs spaces_ to be open, as it looks up each space by its ID. Like the two assignments
    // above, it traps its own errors: a failure does not throw here but shows up later in
    // errors_.Failed().
    SetZoneLevelExhaust();
    if (Cancelled()) return;
    RunEngines(*arrays);
  } catch (...) {
    // The window closes before the caller hears of the failure.
    const vb::ErrorInfo error = vb::CurrentError();
    // The error has already been copied into a local, so closing the window cannot disturb what is
    // reported next.
    if (progress_) progress_->Close();
    errors_.Report(error, "RunCalcs()");
  }
  // The run's hold on the project's spaces, and its read of the project, end with it.
  if (run_) run_->SetSpaces(nullptr);
  // Comes after the run's pointer has been set to null, so run_ is not left pointing at destroyed
  // spaces. run_ itself is tested above because a failure before its emplace can leave it empty.
  spaces_.reset();
}

// Flags the months to calculate, both ends included. First 11 and last 2 flags 11, 12, 1 and 2;
// first 6 and last 8 flags 6, 7 and 8; equal ends flag one month. If reading the two months fails,
// all flags stay false.
MonthFlags CDesignLoad::SetCalcMonthArray(const QMV42WOL::CWeather& objWthr) {
  MonthFlags months;
  months.Fill(false);
  errors_.Guard("SetCalcMonthArray()", [&] {
    const int16_t first = objWthr.FirstDesMonth(), last = objWthr.LastDesMonth();
    if (first > last) {  // the range wraps over December
      for (int16_t m = first; m <= 12; ++m) months(m) = true;
      for (int16_t m = 1; m <= last; ++m) months(m) = true;
    } else {
      for (int16_t m = first; m <= last; ++m) months(m) = true;
    }
  });
  return months;
}

// More than a query: a cancel is also recorded as a failure, so the early returns that follow it
// make Calculate answer false.
bool CDesignLoad::Cancelled() {
  const bool cancelled = run_->Cancelled();
  if (cancelled) errors_.MarkFailed();
  return cancelled;
}

void CDesignLoad::RunEngines(SpaceLoadArrays& arrays) {
  // The space loads by the chosen method. The facade hears every engine's own
  // errors, and any of them fails the run.
  std::unique_ptr<SpaceLoadEngine> loads;
  if (m_nCalcMethod == TransferFunctionMethod) loads = std::make_unique<CSpaceLoadController>();
  else loads = std::make_unique<CSpaceLoadControlRTS>();
  {
    // Held in a named variable so that it lasts for the whole engine call. In the blocks below the
    // relays are declared after their engine and are therefore destroyed before it.
    const vb::Connection relay = errors_.Relay(loads->OnError);
    if (!loads->SpaceLoadController(*m_objAirSys, *m_objWthr, *run_, arrays))
      vb::Raise(ErrEngineFailed, "The space load calculation failed.");
  }
  // The zone lists are moved out, not copied, so the engine's own lists must not be used after
  // this. It has to happen before the sizing, which reads the heating zones from m_results.
  m_results.SetDLZones(std::move(loads->GetDLZones()));
  m_results.SetHLZones(std::move(loads->GetHLZones()));
  m_results.SetDLAir(loads->TakeDLAir());
  // Can only be taken now, after the load engine has worked on SysCoolLoads.
  const float maxPeople = DLCommonMethods::fnMaxPeople(arrays.SysCoolLoads);
  if (Cancelled()) return;

  // Declared outside the blocks because the same record goes to the sizing, then to the
  // simulation, and finally to FinishRun.
  SSAirRec ssAir;
  {
    CSizingController sizing;
    const vb::Connection relay = errors_.Relay(sizing.OnError);
    const vb::Connection designWarnings =
        sizing.OnDesignWarning.Connect([this](const DesignWarning& warning) { OnDesignWarning.Raise(warning); });
    SizingInputs inputs{arrays.SpaceSensLoads, arrays.SpaceSummary, arrays.ZoneSummary, ssAir, maxPeople,
                        arrays.ZoneVolume,     arrays.SpaceVolume,  m_results.HLZones()};
    // The exception ends the remaining stages and is caught in RunCalcs, which reports it.
    if (!sizing.SizingController(*m_objAirSys, *run_, inputs)) vb::Raise(ErrEngineFailed, "The airflow sizing failed.");
  }
  // The place in the order matters: the sizing above was given the heating zones before this
  // adjustment, while the simulation below gets the adjusted ones.
  AdjustZoneSensForDiversity();
  AssignSpcDesign(arrays.SpaceSummary);
  // The two steps above trap their own errors, so no exception would stop the run; this test does.
  if (errors_.Failed()) return;
  if (Cancelled()) return;

  {
    CSysSimController simulation;
    const vb::Connection relay = errors_.Relay(simulation.OnError);
    const vb::Connection warnings = vb::Relay(simulation.OnWarning, OnWarning);
    const vb::Connection designWarnings =
        simulation.OnDesignWarning.Connect([this](const DesignWarning& warning) { OnDesignWarning.Raise(warning); });
    // Filled by position, so a reordered entry of the same type would compile and feed the
    // simulation the wrong data.
    DesignDayInputs inputs{*m_objWthr,
                           m_results.DLAir(),
                           m_results.HLAir(),
                           m_results.SPAir(),
                           m_results.HLZones(),
                           m_results.DLZones(),
                           arrays.SpaceLatUA,
                           arrays.SpaceHtgLatUA,
                           arrays.ZonePlenumLoads,
                           arrays.ZoneHeatingInfilUA,
                           arrays.ZoneSummary,
                           arrays.SysCoolLoads,
                           arrays.SysLoads,
                           arrays.SysHeatLoads,
                           ssAir};
    simulation.AirSysDesignSimController(*m_objAirSys, *run_, inputs);
  }
  // No result of the simulation is tested at the call; its errors arrive through the relay and are
  // found here.
  if (errors_.Failed()) return;
  if (Cancelled()) return;
  // Reached only with no failure and no cancel, so a stopped run does not mark the air system as
  // sized.
  FinishRun(arrays, ssAir);
}

void CDesignLoad::FinishRun(const SpaceLoadArrays& arrays, const SSAirRec& ssAir) {
  m_results.SSAir().SetStruct(ssAir);
  // One terminal sizing per zone, whatever the tree held before the run.
  ObjectList<CCTSZone>& terminals = m_results.TSZones();
  // Add appends, so after clearing, terminal k pairs with ZoneSummary(k). Without the clear, a
  // second run over 3 zones would leave 6 entries.
  terminals.Clear();
  const int16_t zones = m_objAirSys->GetAirSystem().NumZones();
  for (int16_t k = 1; k <= zones; ++k) terminals.Add().TerminalSizing().SetStruct(arrays.ZoneSummary(k));
  VTMSystemObj10::CCAirSizing& sizing = m_objAirSys->GetAirSizing();
  sizing.SetCalcEndMonth(static_cast<VTMSystemObj10::Months>(m_objWthr->LastDesMonth()));
  sizing.SetCalcStartMonth(static_cast<VTMSystemObj10::Months>(m_objWthr->FirstDesMonth()));
  // Left to the end, so an exception in the steps above keeps this run from setting the flag.
  m_objAirSys->GetAirSystem().SetSized(true);
}

// ---- Result assembly --------------------------------------------------------

void CDesignLoad::AssignDxxFileHeader(std::string_view szSystemName, int16_t nCalcMethod) {
  errors_.Guard("AssignDxxFileHeader()", [&] {
    m_results.DXXFileHeader().SetSystemName(szSystemName);
    m_results.DXXFileHeader().SetCalculationMethod(nCalcMethod);
  });
}

void CDesignLoad::AssignWeatherProps(const QMV42WOL::CWeather& objWthr) {
  errors_.Guard("AssignWeatherProps()", [&] {
    CCWthr& summary = m_results.Weather();
    // The weather numbers its design-day hours 1 to 24, the results 0 to 23.
    for (int16_t month = 1; month <= 12; ++month) {
      for (int16_t hour = 0; hour <= 23; ++hour) {
        const float dryBulb = objWthr.DesDB(month, static_cast<int16_t>(hour + 1));
        const float humidityRatio = objWthr.DesSH(month, static_cast<int16_t>(hour + 1));
        summary.SetDB(month, hour, dryBulb);
        // The weather supplies a humidity ratio while the results hold a wet bulb, so it is worked
        // out for each hour at the run's barometric pressure. All twelve months are filled, not
        // just the flagged ones.
        summary.SetWB(month, hour, DesignWetBulb(m_objPsychro, run_->BaromPress(), dryBulb, humidityRatio));
      }
    }
    summary.SetWinterDB(objWthr.WinterDB());
    summary.SetWinterWB(objWthr.WinterWB());
    summary.SetAltitude(objWthr.DesElevation());
    summary.SetRhoCpK(run_->RhoCpK());
    summary.SetRhoHfgK(run_->RhoHfgK());
  });
}

// Sums the direct exhaust of each zone's spaces, weighted by the space multiplier. A space with
// multiplier 2 and 50 of exhaust plus one with multiplier 1 and 30 gives 130. A space that cannot
// be found raises an error and ends the loop, so that zone and the later ones keep the rate they
// had.
void CDesignLoad::SetZoneLevelExhaust() {
  errors_.Guard("SetZoneLevelExhaust()", [&] {
    const int16_t zones = m_objAirSys->GetAirSystem().NumZones();
    for (int16_t z = 1; z <= zones; ++z) {
      CCZoneData& zone = Zone(z);
      float exhaust = 0;
      for (int16_t s = 1; s <= zone.TotalSpacesInZone(); ++s) {
        const VTMSpaceObj10::CSpace* space = spaces_->Find(zone.SpaceID(s));
        if (!space) vb::Raise(ErrCannotLoadSpace, "Cannot load space file");
        // Multiplied and added in double, then rounded to float after every space. Rounding only
        // once at the end could change the last digits of the total.
        exhaust = static_cast<float>(double{exhaust} + double{static_cast<float>(zone.SpaceMultiplier(s))} *
                                                           double{space->GetInfiltration().DirExhaustAir()});
      }
      // Replaces the rate in the caller's air system rather than adding to it, so repeated runs do
      // not accumulate; a zone without spaces gets 0.
      zone.SetExhaustAirRate(exhaust);
    }
  });
}

// Zone z is matched with item z of both result lists, so these must already hold the load engine's
// zones. The namespace is spelled out in the call because this method's name hides the free
// function.
void CDesignLoad::AdjustZoneSensForDiversity() {
  errors_.Guard("AdjustZoneSensForDiversity()", [&] {
    const int16_t zones = m_objAirSys->GetAirSystem().NumZones();
    for (int16_t z = 1; z <= zones; ++z)
      VTMDesignLoadObj11::AdjustZoneSensForDiversity(Zone(z).DiversityFactor(), m_results.DLZones().Item(z),
                                                     m_results.HLZones().Item(z));
  });
}

// Passes the spaces per zone along with the summary array, which has no zone dimension of its own.
// Here too the namespace is needed to reach the free function.
void CDesignLoad::AssignSpcDesign(const OneBasedArray<SpaceSummaryRec>& spaceDesign) {
  errors_.Guard("AssignSpcDesign()",
          [&] { VTMDesignLoadObj11::AssignSpcDesign(m_results.DLZones(), SpacesPerZone(), spaceDesign); });
}

}  // namespace VTMDesignLoadObj11

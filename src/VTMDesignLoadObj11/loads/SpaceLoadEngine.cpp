/*
 * Calculates the design loads of one air system by reading its spaces, calculating its zones in
 * parallel and merging the results in zone order. Run stores pointers to the caller's inputs and
 * outputs, prepares what the engines share and starts Walk. Each zone is calculated by one engine
 * into its own ZoneOutcome, and AddZone then replays that outcome into the shared arrays, error
 * reports and system sums. Within a space, envelope gains are summed before they become loads, and
 * safety factors, totals and the peak follow in that order. Two members steer the flow: zoneOut_
 * sends faults to the zone's outcome, and rowMonth_ switches the envelope procedures to single-row
 * loads.
 */
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "os/Parallel.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

using VTMSpaceObj10::CSpace;
using VTMSystemObj10::CCZoneData;

// Zone numbers start at 1 while the vector starts at 0, so zone 1 is Zones[0]. A number outside 1
// to NumZones() and an empty slot raise the same subscript error.
const CCZoneData& AirSystemPlan::Zone(int z) const {
  if (z < 1 || z > NumZones() || !Zones[static_cast<std::size_t>(z - 1)]) vb::Raise(vb::err::SubscriptOutOfRange);
  return *Zones[static_cast<std::size_t>(z - 1)];
}

const VTMSystemObj10::CCSafetyFactor& AirSystemPlan::Safety() const {
  if (!SafetyFactor) vb::Raise(vb::err::ObjectVariableNotSet);
  return *SafetyFactor;
}

SpaceLoadEngine::SpaceLoadEngine(std::string_view className)
    : className_(className),
      errors_(vb::ErrorSource{&OnError, LibraryName, className}),
      m_DLAir(std::make_unique<CCDLAir>()),
      space_(std::make_unique<SpaceAccumulators>()),
      envelope_(std::make_unique<EnvelopeWork>()),
      gainSums_(std::make_unique<EnvelopeGainSums>()),
      fluxes_(std::make_unique<ConductionFluxes>()),
      sunlitGlass_(std::make_unique<SunlitGlassGains>()),
      rowLoads_(std::make_unique<SpaceAccumulators>()) {
  // The air system's results report through the controller.
  m_DLAirRelay = errors_.Relay(m_DLAir->OnError);
}

SpaceLoadEngine::~SpaceLoadEngine() = default;

std::unique_ptr<CCDLAir> SpaceLoadEngine::TakeDLAir() {
  // The relay goes first, so events of the handed-over object no longer reach this engine's error
  // handling. Afterwards m_DLAir is null and GetDLAir raises.
  m_DLAirRelay.Disconnect();
  return std::move(m_DLAir);
}

bool SpaceLoadEngine::Run(const AirSystemPlan& plan, SpaceSource& spaces, const DesignWeather& weather,
                          const CDLCommonData& common, SpaceLoadArrays& arrays, const MonthFlags& CalcMonth,
                          SizingResults& sizing) {
  // The context lives only for this call. The other overload keeps a pointer to it in run_, which
  // must not be used once the run has returned.
  const RunContext run(common, weather.DesBaromPress, CalcMonth, progress_);
  return Run(plan, spaces, weather, run, arrays, sizing);
}

bool SpaceLoadEngine::Run(const AirSystemPlan& plan, SpaceSource& spaces, const DesignWeather& weather,
                          const RunContext& run, SpaceLoadArrays& arrays, SizingResults& sizing) {
  m_weather = &weather;
  run_ = &run;
  progress_ = run.Progress();
  m_arrays = &arrays;
  m_sizing = &sizing;
  // Neither zoneOut_ nor rowMonth_ is set here, so a fault that escapes Walk is handled by errors_
  // and makes the run answer false.
  Procedure("SpaceLoadController()", [&] {
    air_ = AirFactors{run.RhoCpK(), run.RhoHfgK()};
    SetCalcMonths(run.CalcMonths());
    m_DSADiffuse = DSAGlassDiffuse();
    // Cached fluxes and sunlit glass gains depend on this run's weather and assemblies, so they
    // are emptied before anything is calculated.
    fluxes_->Clear();
    sunlitGlass_->Clear();
    // BeginRun comes before Walk because the workers that Walk makes share what it reads.
    BeginRun();
    Walk(plan, spaces);
  });
  // Closes the run's hold on the index database.
  schedules_ = nullptr;
  schedulesFault_ = nullptr;
  m_schedules.reset();
  return !errors_.Failed();
}

int16_t SpaceLoadEngine::SpaceIndex(const AirSystemPlan& plan, int16_t z, int16_t s) const {
  // Turns a zone and a space within it into one number over the whole air system. The callback
  // supplies the space count of a zone, and the error value is raised as an overflow rather than
  // used as an index.
  const int16_t k = DLCommonMethods::fnSpaceRefNum(
      z, s, [&plan](int16_t zone) { return plan.Zone(zone).TotalSpacesInZone(); });
  if (k == DLCommonMethods::SpaceRefNumError) vb::Raise(vb::err::Overflow);
  return k;
}

void SpaceLoadEngine::Walk(const AirSystemPlan& plan, SpaceSource& spaces) {
  const int16_t nZones = plan.NumZones();
  // The spaces of the whole system; an air system without zones has none to count from.
  const int16_t nSpaces = SpaceIndex(plan, nZones, plan.Zone(nZones).TotalSpacesInZone());
  if (progress_) progress_->SetLabel("Space/Zone load calculations:");
  m_SysDetails = {};
  m_SysFloorArea = 0;
  const WalkInputs inputs = ReadSpaces(plan, spaces);
  // Spaces and schedules are read here on the calling thread, before CalculateZones starts, so
  // that the parallel zones only read them.
  ReadSchedules(plan, inputs.Spaces);
  std::vector<ZoneOutcome> outcomes(inputs.FirstSpace.size());
  CalculateZones(plan, inputs, outcomes);
  // A zone's fault is rethrown by AddZone and leaves this loop. Later zones are then not merged,
  // even though they were calculated, and the diversity and system results below are skipped.
  for (std::size_t k = 0; k < outcomes.size(); ++k) AddZone(static_cast<int16_t>(k + 1), outcomes[k], nSpaces);
  SetZoneDiversity(plan, m_arrays->SysCoolLoads);
  AssignSystemProps();
}

SpaceLoadEngine::WalkInputs SpaceLoadEngine::ReadSpaces(const AirSystemPlan& plan, SpaceSource& spaces) {
  WalkInputs inputs;
  for (int16_t z = 1; z <= plan.NumZones(); ++z) {
    // The start index is stored before the zone is asked for its spaces, so a zone that cannot be
    // read still gets an outcome. With zones of 2, 3 and 1 spaces the entries are 0, 2 and 5.
    inputs.FirstSpace.push_back(inputs.Spaces.size());
    int16_t spacesInZone = 0;
    try {
      spacesInZone = plan.Zone(z).TotalSpacesInZone();
    } catch (...) {
      return inputs;  // the zone's own calculation meets the same fault
    }
    for (int16_t s = 1; s <= spacesInZone; ++s) {
      SpaceInput& input = inputs.Spaces.emplace_back();
      try {
        if (!spaces.Load(plan.Zone(z).SpaceID(s))) vb::Raise(ErrCannotLoadSpace, "Cannot load space file");
        input.Space = &spaces.Space();
        input.Elements = spaces.Elements();
      } catch (...) {
        // The fault is kept in the space's own entry and reading stops there. CalculateSpace
        // rethrows it at that space, so earlier spaces are still calculated and nothing past this
        // entry is read.
        input.Fault = std::current_exception();
        return inputs;
      }
    }
  }
  return inputs;
}

void SpaceLoadEngine::CalculateZones(const AirSystemPlan& plan, const WalkInputs& inputs,
                                     std::vector<ZoneOutcome>& outcomes) {
  // As many engines as zones can be calculated at once: this one and workers.
  std::vector<std::unique_ptr<SpaceLoadEngine>> workers;
  // More engines than zones would stand idle, so the smaller number counts. With 8 workers and 3
  // zones, this engine and two workers are used.
  const std::size_t engines = std::min<std::size_t>(os::WorkerCount(), outcomes.size());
  std::vector<SpaceLoadEngine*> idle{this};
  // Workers go in at the front, which leaves this engine at the back, where engines are taken
  // from. It is therefore the first to be given a zone.
  for (std::size_t n = 1; n < engines; ++n) idle.insert(idle.begin(), workers.emplace_back(Worker()).get());
  std::mutex mutex;
  os::ParallelFor(outcomes.size(), [&](std::size_t k) {
    SpaceLoadEngine* engine = nullptr;
    {
      const std::lock_guard lock(mutex);
      // The list must not be empty here, which holds as long as no more zone bodies run at once
      // than there are engines. The lock covers only the list, not the calculation.
      engine = idle.back();
      idle.pop_back();
    }
    // Each body writes only to its own outcomes[k]. CalculateZone keeps its faults in the outcome,
    // so the engine is returned to the list after a failed zone too.
    engine->CalculateZone(plan, static_cast<int16_t>(k + 1), inputs.Spaces.data() + inputs.FirstSpace[k], outcomes[k]);
    const std::lock_guard lock(mutex);
    idle.push_back(engine);
  });
}

std::unique_ptr<SpaceLoadEngine> SpaceLoadEngine::Worker() const {
  // A worker gets the shared inputs but neither m_sizing nor progress_; those are touched only
  // when the calling thread merges the outcomes. Its flux and glass caches are its own, so they
  // need no lock.
  std::unique_ptr<SpaceLoadEngine> worker = NewWorker();
  worker->m_weather = m_weather;
  worker->run_ = run_;
  worker->m_arrays = m_arrays;
  worker->air_ = air_;
  worker->m_bCalcMonth = m_bCalcMonth;
  worker->m_DSADiffuse = m_DSADiffuse;
  worker->schedules_ = schedules_;
  worker->schedulesFault_ = schedulesFault_;
  return worker;
}

// The zone's outcome goes into the run as a run that calculates one zone after
// the other leaves it: its result objects, entries and sizing values first,
// then its errors and the progress of each of its spaces in their order, and
// last its sums into the air system's, whose order of addition is the zones'.
void SpaceLoadEngine::AddZone(int16_t z, ZoneOutcome& outcome, int16_t nSpaces) {
  // The result objects are moved in before any fault is rethrown below, so a zone that ended early
  // still appears in both lists.
  m_colHLZones.Add(std::move(outcome.HLZone));
  m_colDLZones.Add(std::move(outcome.DLZone));
  m_sizing->Zones.push_back(outcome.Sizing);
  // Volume and Summary are empty when the zone failed before BeginZone reached them, and the
  // caller's values then stay as they were.
  if (outcome.Volume) m_arrays->ZoneVolume(z) = *outcome.Volume;
  m_arrays->ZoneHeatingInfilUA(z) = outcome.Sums.ZoneHeatingInfilUA;
  if (outcome.Summary) m_arrays->ZoneSummary(z) = *outcome.Summary;
  for (int16_t m = FirstMonth; m <= LastMonth; ++m)
    for (int16_t h = 0; h <= LastHour; ++h) {
      const PlenumLoadsRec& plenum = outcome.Sums.ZonePlenum.at(m, h);
      m_arrays->ZonePlenumLoads(z)(m, h) = plenum.PlenumRoofSens + plenum.PlenumLiteSens + plenum.PlenumWallSens;
    }
  for (const ZoneOutcome::SpaceEntries& space : outcome.Spaces) {
    m_arrays->SpaceSummary(space.Index) = space.Summary;
    m_arrays->SpaceSensLoads(space.Index) = space.SensLoads;
    m_arrays->SpaceLatUA(space.Index) = space.LatUA;
    m_arrays->SpaceHtgLatUA(space.Index) = space.HtgLatUA;
    m_arrays->SpaceVolume(space.Index) = space.Volume;
  }
  // Each zone that set these overwrites the one before, so the values of the last such zone
  // remain.
  if (outcome.SDLSForPeakHour) m_sizing->SDLSForPeakHour = outcome.SDLSForPeakHour;
  if (outcome.SDLSMonth) m_sizing->SDLSMonth = outcome.SDLSMonth;
  if (outcome.SDLSHour) m_sizing->SDLSHour = outcome.SDLSHour;

  // Replays the zone step by step. A zone with 2 spaces that completed has steps 0 to 3: its
  // start, the two spaces and its end. The reports were stored in rising step order, so one pass
  // of the iterator meets them all.
  auto report = outcome.Reports.cbegin();
  for (int16_t step = 0; step <= outcome.Step; ++step) {
    const bool space = step >= 1 && step <= outcome.SpaceCount;
    if (space && progress_) progress_->DoEvents();
    for (; report != outcome.Reports.cend() && report->Step == step; ++report)
      errors_.Report(report->Error, report->Procedure);
    // The fault comes after the reports of its own step and before that space's progress. It also
    // skips the sum below, so a zone that broke off adds nothing to the system.
    if (step == outcome.Step && outcome.Fault) std::rethrow_exception(outcome.Fault);
    if (space && progress_)
      progress_->SetValue(30 * outcome.Spaces.at(static_cast<std::size_t>(step - 1)).Index / nSpaces);
  }
  AddZoneToSystem(outcome.Sums);
}

void SpaceLoadEngine::CalculateZone(const AirSystemPlan& plan, int16_t z, const SpaceInput* spaces,
                                    ZoneOutcome& outcome) {
  // From here until it is reset, Procedure stores faults in this outcome with the current step
  // instead of raising them at once from a worker thread.
  zoneOut_ = &outcome;
  try {
    BeginZone(plan, z);
    for (int16_t s = 1; s <= outcome.SpaceCount; ++s) {
      // Set before the space is calculated, so that its reports and a fault that ends the zone
      // carry the right step.
      outcome.Step = s;
      CalculateSpace(plan, spaces[s - 1], z, s);
    }
    outcome.Step = static_cast<int16_t>(outcome.SpaceCount + 1);
    // Needs the zone's weight, floor area and UA over all its spaces, so it follows the loop.
    SetHtExtCoeffs(outcome.Sums.ZoneBldgWeight, outcome.Sums.ZoneFloorArea, outcome.Sums.ZoneUA);
    AssignZoneProps();
  } catch (...) {
    outcome.Fault = std::current_exception();
  }
  zoneOut_ = nullptr;
}

void SpaceLoadEngine::BeginZone(const AirSystemPlan& plan, int16_t z) {
  ZoneOutcome& outcome = *zoneOut_;
  outcome.Sums.Clear();
  // Both result objects are made before the zone is looked up, since the lookup can raise and
  // AddZone moves them into the lists either way.
  outcome.HLZone = std::make_unique<CCHLZone>();
  outcome.DLZone = std::make_unique<CCDLZone>();
  const CCZoneData& zone = plan.Zone(z);
  m_sngCoolSetpt = zone.OccCoolSetpt();
  m_sngHeatSetpt = zone.OccHeatSetpt();
  outcome.Sums.ZoneDiversity = zone.DiversityFactor();
  outcome.Summary = m_arrays->ZoneSummary(z);
  m_arrays->ZoneVolume(z);  // a zone beyond the caller's arrays ends the walk here
  outcome.Volume = 0;
  outcome.SpaceCount = zone.TotalSpacesInZone();
}

void SpaceLoadEngine::CalculateSpace(const AirSystemPlan& plan, const SpaceInput& input, int16_t z, int16_t s) {
  ZoneOutcome& outcome = *zoneOut_;
  // Added before a reading fault is rethrown, so the zone's results hold an entry for the space
  // that could not be read.
  outcome.DLZone->DLSpaces().Add();
  const CCZoneData& zone = plan.Zone(z);
  if (input.Fault) std::rethrow_exception(input.Fault);
  const CSpace& objSpace = *input.Space;
  const SpaceElements& elements = input.Elements;

  SpaceAccumulators& space = *space_;
  space.Clear();
  gainSums_->Clear();
  const int16_t g = SpaceIndex(plan, z, s);
  // The entries start as copies of the caller's values. AddZone writes them all back, so a value
  // that the calculation does not reach returns unchanged.
  ZoneOutcome::SpaceEntries& entries = outcome.Spaces.emplace_back(
      ZoneOutcome::SpaceEntries{g, m_arrays->SpaceSummary(g), m_arrays->SpaceSensLoads(g), m_arrays->SpaceLatUA(g),
                                m_arrays->SpaceHtgLatUA(g), m_arrays->SpaceVolume(g)});
  entries.Summary.FloorArea = objSpace.FloorArea();
  const int16_t multiplier = zone.SpaceMultiplier(s);
  entries.Volume = vb::ToSingle(static_cast<double>(objSpace.AvgHeight()) * objSpace.FloorArea());
  // The space's own entry holds one space, while the zone counts its repeats. Height 9 and floor
  // area 200 give 1800 for the space, and a multiplier of 2 adds 3600 to the zone.
  outcome.Volume = vb::ToSingle(*outcome.Volume + static_cast<double>(multiplier) * entries.Volume);

  // Comes first because the steps that turn gains into loads work with the method's coefficients
  // for this space.
  MethodStep(objSpace, elements);
  CalcWallObj(objSpace, elements, plan.Plenum().WallGain);
  CalcRoofObj(objSpace, elements, plan.Plenum().RoofGain);
  // Walls and roofs have only put their gains into the sums so far. The conversion must wait for
  // both and must come before the safety factors and totals.
  EnvelopeSumsToLoads();

  CalcPartitionObj(objSpace);
  CalcFloorObj(objSpace);
  CalcInfiltrationObj(objSpace, plan);
  CalcPeopleObj(objSpace);
  CalcLightObj(objSpace, plan);
  CalcOtherLoadsObj(objSpace);

  const VTMSystemObj10::CCSafetyFactor& safety = plan.Safety();
  // The allowances change the components, so they precede the totals, and the peak is searched in
  // the finished totals.
  CalcHtgSafety(safety.Heating(), space.SpaceHeat);
  CalgClgSafety(safety.Sensible(), safety.Latent(), space.SpaceCool);
  CalcTotalLoad(space.SpaceCool, space.SpaceHeat);
  const SpacePeak peak = FindSpaceMax(space.SpaceCool);
  // Runs before the sum into the zone because it also stamps the month and hour on the record of
  // the hour shown.
  AssignSpaceProps(objSpace, elements, plan, peak, s, z);
  AddSpaceToZone({objSpace.FloorArea(), objSpace.BuildingWeight(), multiplier});
}

// --- Conduction through opaque assemblies ----------------------------------------

ConductionFluxes::Entry& ConductionFluxes::Of(const Key& key) {
  // A plain search through the keys used so far. Entries are held by pointer, so a reference given
  // out earlier stays valid when the vector grows.
  for (const std::unique_ptr<Entry>& entry : entries_)
    if (entry->For == key) return *entry;
  auto& entry = entries_.emplace_back(std::make_unique<Entry>());
  entry->For = key;
  return *entry;
}

bool SpaceLoadEngine::ConductionTFCalc(const OpaqueAssembly& assembly, HourlyProfile& flux,
                                       const HourlyProfile& solAir, float roomTemp) {
  return Procedure("ConductionTFCalc()", [&] {
    PeriodicHistory("Assembly", assembly.Name, [&] {
      // The qualified name selects the free function; unqualified, the member of the same name
      // would be found.
      VTMDesignLoadObj11::ConductionTFCalc(assembly.Conduction, assembly.CTrans, flux, solAir, roomTemp);
    });
  });
}

void SpaceLoadEngine::CalcWallObj(const CSpace& objSpace, const SpaceElements& elements, int16_t PlenumWallGain) {
  Procedure("CalcWallObj()", [&] {
    SpaceAccumulators& space = Space();
    for (int16_t i = 1; i <= CSpace::NumWalls(); ++i) {
      const VTMSpaceObj10::CWallWindowStruct* wallRow = objSpace.GetWall(i);
      if (!wallRow) vb::Raise(vb::err::SubscriptOutOfRange);
      const float grossArea = wallRow->GrossArea();
      if (!wallRow->InUse()) continue;
      WallLoadsRec& row = space.WallLoads(i);
      row.Exposure = wallRow->Exposure();
      // Doors and both window slots come first because the net wall area below subtracts the areas
      // they leave in the row.
      CalcDoorObj(*wallRow, elements, i);
      CalcWindowObj(*wallRow, elements, i, 1);
      CalcWindowObj(*wallRow, elements, i, 2);
      const float net = NetOpaqueArea(grossArea, row.DoorArea, row.DoorGlassArea, row.Window1Area, row.Window2Area,
                                      MinMax());
      space.SpaceDetails.WallArea = vb::ToSingle(static_cast<double>(space.SpaceDetails.WallArea) + net);
      row.WallArea = net;
      // A wall fully taken up by doors and glass has no opaque part, so its library element is not
      // required and no error is raised if it is absent.
      if (!(net > 0)) continue;

      const OpaqueAssembly& wall = elements.Walls(i).Required(ErrCannotLoadWall, "Cannot load wall library.");
      row.WallUValue = wall.OverallUValue;
      row.WallHtgTrans = HeatingTransmission(HeatSetpt(), Weather().WinterDB, wall.OverallUValue, net, MinMax());
      space.SpaceHeat.WallSens = vb::ToSingle(static_cast<double>(space.SpaceHeat.WallSens) + row.WallHtgTrans);
      // Cooling takes the net area split into a room and a plenum share, whereas the heating loss
      // above uses the whole net area.
      WallRowCooling(wall, wallRow->WallType(), row.Exposure, SplitByPlenumShare(net, grossArea, PlenumWallGain, MinMax()),
                     row);
      space.SpaceUA = vb::ToSingle(space.SpaceUA + static_cast<double>(wall.OverallUValue) * net);
    }
  });
}

void SpaceLoadEngine::WallRowCooling(const OpaqueAssembly& wall, int16_t wallType, int16_t exposure,
                                     const PlenumSplit& split, WallLoadsRec& row) {
  // The flux is per unit of area, so rows of the same wall type and exposure at the same cooling
  // setpoint share one entry whatever their size. The setpoint is in the key because this engine
  // may go on to zones with another one.
  ConductionFluxes::Entry& fluxes = fluxes_->Of({.Type = wallType, .Exposure = exposure, .RoomTemp = CoolSetpt()});
  for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
    if (!Computes(m)) continue;
    HourlyProfile& flux = fluxes.Flux(m);
    if (!fluxes.Done(m)) {
      SolAirTemperatures(Weather().Months(m), exposure, wall, solAir_);
      // Marked done only when the history completed. After a fault the next row with the same key
      // tries again and reports the fault again.
      fluxes.Done(m) = ConductionTFCalc(wall, flux, solAir_, CoolSetpt());
    }
    if (!RowPass()) {
      GainSums().Add(EnvelopeSum::Wall, m, split.RoomArea, flux);
      // The plenum share goes into a separate sum so that it can be turned into loads apart from
      // the room's share. The rows' pass below shows the room share only.
      if (split.PlenumArea != 0) GainSums().Add(EnvelopeSum::PlenumWall, m, split.PlenumArea, flux);
      continue;
    }
    ConductionGainToLoad(flux, load_);
    for (int16_t h = 0; h <= LastHour; ++h)
      row.WallClgTrans[h] = vb::ToSingle(static_cast<double>(split.RoomArea) * load_[h]);
  }
}

const SpaceAccumulators& SpaceLoadEngine::RowLoadsIn(const CSpace& objSpace, const SpaceElements& elements,
                                                     const AirSystemPlan& plan, int16_t month) {
  rowLoads_->Clear();
  // Swapping the accumulators lets the same envelope procedures write to the second set, while the
  // finished loads of the space stay untouched.
  std::swap(space_, rowLoads_);
  // A nonzero month changes three things at once: Computes accepts only this month, RowPass makes
  // each row convert its own gain, and Procedure drops faults without a report. It must be 0 again
  // before normal work goes on.
  rowMonth_ = month;
  // A month outside the year computes nothing; reading its hour raises.
  if (month >= FirstMonth && month <= LastMonth) {
    CalcWallObj(objSpace, elements, plan.Plenum().WallGain);
    CalcRoofObj(objSpace, elements, plan.Plenum().RoofGain);
  }
  rowMonth_ = 0;
  std::swap(space_, rowLoads_);
  // The reference points to a working record of the engine, so its contents last only until the
  // next call.
  return *rowLoads_;
}

// --- Safety factors, totals and peaks -----------------------------------------------

void SpaceLoadEngine::CalcHtgSafety(float HeatingSF, ComponentLoadsRec& Heat) {
  Procedure("CalcHtgSafety()", [&] { VTMDesignLoadObj11::CalcHtgSafety(HeatingSF, Heat); });
}

void SpaceLoadEngine::CalgClgSafety(float SensibleSF, float LatentSF, ComponentLoadsArray& Cool) {
  Procedure("CalgClgSafety()", [&] { VTMDesignLoadObj11::CalgClgSafety(SensibleSF, LatentSF, Cool, m_bCalcMonth); });
}

void SpaceLoadEngine::CalcTotalLoad(ComponentLoadsArray& Cool, ComponentLoadsRec& Heat) {
  Procedure("CalcTotalLoad()", [&] { VTMDesignLoadObj11::CalcTotalLoad(Cool, Heat, m_bCalcMonth); });
}

SpacePeak SpaceLoadEngine::FindSpaceMax(const ComponentLoadsArray& Cool) {
  SpacePeak peak;
  // If the search fails, the caller gets the default SpacePeak and the space's assignment still
  // runs.
  Procedure("FindSpaceMax()", [&] { peak = VTMDesignLoadObj11::FindSpaceMax(Cool, m_bCalcMonth); });
  return peak;
}

// --- Sums ---------------------------------------------------------------------------

void SpaceLoadEngine::AddSpaceToZone(const SpaceInZone& spaceData) {
  Procedure("AddSpaceToZone()", [&] { VTMDesignLoadObj11::AddSpaceToZone(*space_, spaceData, zoneOut_->Sums); });
}

void SpaceLoadEngine::AddZoneToSystem(const ZoneAccumulators& zone) {
  Procedure("AddZoneToSystem()", [&] {
    SystemAccumulators system{m_SysDetails, m_arrays->SysCoolLoads, m_arrays->SysHeatLoads, m_arrays->SysLoads,
                              m_SysFloorArea};
    VTMDesignLoadObj11::AddZoneToSystem(zone, system);
  });
}

// --- Room air coefficients and result assignment --------------------------------------

void SpaceLoadEngine::SetHtExtCoeffs(float BuildingWeight, float FloorArea, float UA) {
  Procedure("SetHtExtCoeffs()", [&] { zoneOut_->Sizing.RoomAir = HtExtCoeffs(BuildingWeight, FloorArea, UA); });
}

void SpaceLoadEngine::AssignSpaceProps(const CSpace& objSpace, const SpaceElements& elements,
                                       const AirSystemPlan& plan, const SpacePeak& peak, int16_t n, int16_t nZone) {
  Procedure("AssignSpaceProps()", [&] {
    ZoneOutcome& outcome = *zoneOut_;
    const CDLCommonData& common = Common();
    outcome.SDLSForPeakHour = common.ForPeakHour();
    int16_t nM = peak.PeakMonth;
    int16_t nH = peak.PeakHour;
    // The results show either the space's own peak hour or the month and hour set for the run.
    // Only the fixed hour is passed on to the sizing records.
    if (!common.ForPeakHour()) {
      nM = common.Month();
      nH = common.Hour();
      outcome.SDLSMonth = nM;
      outcome.SDLSHour = nH;
    }
    CCDLSpace* dlSpace = outcome.DLZone->DLSpace(n);
    if (!dlSpace) vb::Raise(vb::err::SubscriptOutOfRange);
    // Recalculates walls and roofs for the shown month alone, because the main pass kept only
    // their summed gains and not each row's load.
    const SpaceAccumulators& rows = RowLoadsIn(objSpace, elements, plan, nM);
    for (int16_t i = 1; i <= CSpace::NumWalls(); ++i)
      dlSpace->WallLoads(i)->SetStruct(WallResultAt(rows.WallLoads(i), nM, nH));
    for (int16_t i = 1; i <= CSpace::NumRoofs(); ++i)
      dlSpace->RoofLoads(i)->SetStruct(RoofResultAt(rows.RoofLoads(i), nM, nH));
    SpaceAccumulators& space = Space();
    dlSpace->LoadDetails().SetStruct(space.SpaceDetails);
    // A reference, so the month and hour are written into the space's own table before the record
    // is copied to the results.
    ComponentLoadsRec& summaryHour = space.SpaceCool(nM, nH);
    summaryHour.Month = nM;
    summaryHour.Hour = nH;
    dlSpace->CoolingLoads().SetStruct(summaryHour);
    dlSpace->HeatingLoads().SetStruct(space.SpaceHeat);

    // The last entry is the one CalculateSpace appended for this space.
    ZoneOutcome::SpaceEntries& entries = outcome.Spaces.back();
    for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
      for (int16_t h = 0; h <= LastHour; ++h) {
        entries.SensLoads.at(m, h) = space.SpaceCool.at(m, h).TotSens;
        entries.LatUA.at(m, h) = space.SpaceCool.at(m, h).LatUA;
      }
    }
    entries.HtgLatUA = space.SpaceHeat.LatUA;

    SpaceSummaryRec& summary = entries.Summary;
    // Loads are summarised in thousands, so 12500 becomes 12.5.
    summary.HeatingLoad = vb::ToSingle(static_cast<double>(space.SpaceHeat.TotSens) * 0.001f);
    summary.Multiplier = plan.Zone(nZone).SpaceMultiplier(n);
    summary.Name = objSpace.GetSpace().Name();
    summary.ClgSensible = vb::ToSingle(static_cast<double>(peak.PeakSens) * 0.001f);
    // The summary names the space's true peak even when the results above show a fixed month and
    // hour.
    summary.DesignHour = peak.PeakHour;
    summary.DesignMonth = peak.PeakMonth;
  });
}

void SpaceLoadEngine::AssignZoneProps() {
  Procedure("AssignZoneProps()", [&] {
    ZoneOutcome& outcome = *zoneOut_;
    const ZoneAccumulators& zone = outcome.Sums;
    CCDLZone& dlZone = *outcome.DLZone;
    CCHLZone& hlZone = *outcome.HLZone;
    dlZone.LoadDetails().SetStruct(zone.ZoneDetails);
    // Copies the whole table, months that are not flagged included.
    for (int16_t m = FirstMonth; m <= LastMonth; ++m)
      for (int16_t h = 0; h <= LastHour; ++h) dlZone.CoolingLoads(m, h).SetStruct(zone.ZoneCool.at(m, h));
    dlZone.HeatingLoads().SetStruct(zone.ZoneHeat);
    for (int16_t m = FirstMonth; m <= LastMonth; ++m)
      for (int16_t h = 0; h <= LastHour; ++h) hlZone.HLZoneClg(m, h)->SetSensLoad(zone.ZoneCool.at(m, h).TotSens);
    hlZone.HLZoneHtg().SetSensLoad(zone.ZoneHeat.TotSens);

    ZonePeak peak;
    // A procedure within a procedure: a fault in the search is reported under its own name, peak
    // keeps its defaults, and the assignments below still run.
    Procedure("FindZoneMax()", [&] { peak = FindZoneMax(zone.ZoneCool, MinMax()); });
    ZoneMaxima maxima;
    maxima.MaxCooling = InThousands(peak.PeakSens);
    maxima.MaxPeople = peak.MaxPeople;
    maxima.MaxHeating = InThousands(zone.ZoneHeat.TotSens);
    maxima.FloorArea = zone.ZoneFloorArea;
    outcome.Sizing.Maxima = maxima;
    // Summary has a value here because CalculateZone gets this far only after BeginZone has filled
    // it.
    ZoneSummaryRec& summary = *outcome.Summary;
    summary.CoolingMonth = peak.PeakMonth;
    summary.CoolingHour = peak.PeakHour;
  });
}

// Walk calls this last, after every zone has been added and the diversity step has run, so it
// copies the final system values.
void SpaceLoadEngine::AssignSystemProps() {
  Procedure("AssignSystemProps()", [&] {
    m_DLAir->LoadDetails().SetStruct(m_SysDetails);
    m_DLAir->HeatingLoads().SetStruct(m_arrays->SysHeatLoads);
    m_sizing->FloorArea = m_SysFloorArea;
  });
}

}  // namespace VTMDesignLoadObj11

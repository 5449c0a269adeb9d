#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

#include <string>

#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

using VTMSpaceObj10::CSpace;
using VTMSystemObj10::CCZoneData;

const CCZoneData& AirSystemPlan::Zone(int z) const {
  if (z < 1 || z > NumZones() || !Zones[static_cast<std::size_t>(z - 1)]) vb::Raise(vb::err::SubscriptOutOfRange);
  return *Zones[static_cast<std::size_t>(z - 1)];
}

const VTMSystemObj10::CCRetPlenum& AirSystemPlan::Plenum() const {
  if (!RetPlenum) vb::Raise(vb::err::ObjectVariableNotSet);
  return *RetPlenum;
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
      zone_(std::make_unique<ZoneAccumulators>()),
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
  m_DLAirRelay.Disconnect();
  return std::move(m_DLAir);
}

bool SpaceLoadEngine::Run(const AirSystemPlan& plan, SpaceSource& spaces, const DesignWeather& weather,
                          const CDLCommonData& common, SpaceLoadArrays& arrays, const MonthFlags& CalcMonth,
                          SizingResults& sizing) {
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
  Procedure("SpaceLoadController()", [&] {
    air_ = AirFactors{run.RhoCpK(), run.RhoHfgK()};
    SetCalcMonths(run.CalcMonths());
    m_DSADiffuse = DSAGlassDiffuse();
    fluxes_->Clear();
    sunlitGlass_->Clear();
    BeginRun();
    Walk(plan, spaces);
  });
  m_schedules.reset();  // closes the run's hold on the index database
  return !errors_.Failed();
}

int16_t SpaceLoadEngine::SpaceIndex(const AirSystemPlan& plan, int16_t z, int16_t s) const {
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
  for (int16_t z = 1; z <= nZones; ++z) {
    BeginZone(plan, z);
    const int16_t spacesInZone = plan.Zone(z).TotalSpacesInZone();
    for (int16_t s = 1; s <= spacesInZone; ++s) CalculateSpace(plan, spaces, z, s, nSpaces);
    SetHtExtCoeffs(z, zone_->ZoneBldgWeight, zone_->ZoneFloorArea, zone_->ZoneUA);
    AssignZoneProps(z);
    AddZoneToSystem();
  }
  SetZoneDiversity(plan, m_arrays->SysCoolLoads);
  AssignSystemProps();
}

void SpaceLoadEngine::BeginZone(const AirSystemPlan& plan, int16_t z) {
  zone_->Clear();
  m_colHLZones.Add();
  m_colDLZones.Add();
  m_sizing->Zones.emplace_back();
  const CCZoneData& zone = plan.Zone(z);
  m_sngCoolSetpt = zone.OccCoolSetpt();
  m_sngHeatSetpt = zone.OccHeatSetpt();
  zone_->ZoneDiversity = zone.DiversityFactor();
  m_arrays->ZoneVolume(z) = 0;
}

void SpaceLoadEngine::CalculateSpace(const AirSystemPlan& plan, SpaceSource& spaces, int16_t z, int16_t s,
                                     int16_t nSpaces) {
  if (progress_) progress_->DoEvents();
  m_colDLZones.Item(z).DLSpaces().Add();
  const CCZoneData& zone = plan.Zone(z);
  if (!spaces.Load(zone.SpaceID(s))) vb::Raise(ErrCannotLoadSpace, "Cannot load space file");
  const CSpace& objSpace = spaces.Space();
  const SpaceElements& elements = spaces.Elements();

  SpaceAccumulators& space = *space_;
  space.Clear();
  gainSums_->Clear();
  const int16_t g = SpaceIndex(plan, z, s);
  m_arrays->SpaceSummary(g).FloorArea = objSpace.FloorArea();
  const int16_t multiplier = zone.SpaceMultiplier(s);
  float& volume = m_arrays->SpaceVolume(g);
  volume = vb::ToSingle(static_cast<double>(objSpace.AvgHeight()) * objSpace.FloorArea());
  float& zoneVolume = m_arrays->ZoneVolume(z);
  zoneVolume = vb::ToSingle(zoneVolume + static_cast<double>(multiplier) * volume);

  MethodStep(objSpace, elements);
  CalcWallObj(objSpace, elements, plan.Plenum().WallGain());
  CalcRoofObj(objSpace, elements, plan.Plenum().RoofGain());
  EnvelopeSumsToLoads();

  CalcPartitionObj(objSpace);
  CalcFloorObj(objSpace);
  CalcInfiltrationObj(objSpace, plan);
  CalcPeopleObj(objSpace);
  CalcLightObj(objSpace, plan);
  CalcOtherLoadsObj(objSpace);

  const VTMSystemObj10::CCSafetyFactor& safety = plan.Safety();
  CalcHtgSafety(safety.Heating(), space.SpaceHeat);
  CalgClgSafety(safety.Sensible(), safety.Latent(), space.SpaceCool);
  CalcTotalLoad(space.SpaceCool, space.SpaceHeat);
  const SpacePeak peak = FindSpaceMax(space.SpaceCool);
  AssignSpaceProps(objSpace, elements, plan, peak, s, z);
  AddSpaceToZone({objSpace.FloorArea(), objSpace.BuildingWeight(), multiplier});
  if (progress_) progress_->SetValue(30 * g / nSpaces);
}

// --- Conduction through opaque assemblies ----------------------------------------

ConductionFluxes::Entry& ConductionFluxes::Of(const Key& key) {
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
      if (!(grossArea > 0)) continue;
      WallLoadsRec& row = space.WallLoads(i);
      row.Exposure = wallRow->Exposure();
      CalcDoorObj(*wallRow, elements, i);
      CalcWindowObj(*wallRow, elements, i, 1);
      CalcWindowObj(*wallRow, elements, i, 2);
      const float net = NetOpaqueArea(grossArea, row.DoorArea, row.DoorGlassArea, row.Window1Area, row.Window2Area,
                                      MinMax());
      space.SpaceDetails.WallArea = vb::ToSingle(static_cast<double>(space.SpaceDetails.WallArea) + net);
      row.WallArea = net;
      if (!(net > 0)) continue;

      const std::optional<OpaqueAssembly>& loaded = elements.Walls(i);
      if (!loaded) vb::Raise(ErrCannotLoadWall, "Cannot load wall library.");
      const OpaqueAssembly& wall = *loaded;
      row.WallUValue = wall.OverallUValue;
      row.WallHtgTrans = HeatingTransmission(HeatSetpt(), Weather().WinterDB, wall.OverallUValue, net, MinMax());
      space.SpaceHeat.WallSens = vb::ToSingle(static_cast<double>(space.SpaceHeat.WallSens) + row.WallHtgTrans);
      WallRowCooling(wall, wallRow->WallType(), row.Exposure, SplitByPlenumShare(net, grossArea, PlenumWallGain, MinMax()),
                     row);
      space.SpaceUA = vb::ToSingle(space.SpaceUA + static_cast<double>(wall.OverallUValue) * net);
    }
  });
}

void SpaceLoadEngine::WallRowCooling(const OpaqueAssembly& wall, int16_t wallType, int16_t exposure,
                                     const PlenumSplit& split, WallLoadsRec& row) {
  ConductionFluxes::Entry& fluxes = fluxes_->Of({.Type = wallType, .Exposure = exposure, .RoomTemp = CoolSetpt()});
  for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
    if (!Computes(m)) continue;
    HourlyProfile& flux = fluxes.Flux(m);
    if (!fluxes.Done(m)) {
      SolAirTemperatures(Weather().Months(m), exposure, wall, solAir_);
      fluxes.Done(m) = ConductionTFCalc(wall, flux, solAir_, CoolSetpt());
    }
    if (!RowPass()) {
      GainSums().Add(EnvelopeSum::Wall, m, split.RoomArea, flux);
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
  std::swap(space_, rowLoads_);
  rowMonth_ = month;
  // A month outside the year computes nothing; reading its hour raises.
  if (month >= FirstMonth && month <= LastMonth) {
    CalcWallObj(objSpace, elements, plan.Plenum().WallGain());
    CalcRoofObj(objSpace, elements, plan.Plenum().RoofGain());
  }
  rowMonth_ = 0;
  std::swap(space_, rowLoads_);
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
  Procedure("FindSpaceMax()", [&] { peak = VTMDesignLoadObj11::FindSpaceMax(Cool, m_bCalcMonth); });
  return peak;
}

// --- Sums ---------------------------------------------------------------------------

void SpaceLoadEngine::AddSpaceToZone(const SpaceInZone& spaceData) {
  Procedure("AddSpaceToZone()", [&] { VTMDesignLoadObj11::AddSpaceToZone(*space_, spaceData, *zone_); });
}

void SpaceLoadEngine::AddZoneToSystem() {
  Procedure("AddZoneToSystem()", [&] {
    SystemAccumulators system{m_SysDetails, m_arrays->SysCoolLoads, m_arrays->SysHeatLoads, m_arrays->SysLoads,
                              m_SysFloorArea};
    VTMDesignLoadObj11::AddZoneToSystem(*zone_, system);
  });
}

// --- Room air coefficients and result assignment --------------------------------------

void SpaceLoadEngine::SetHtExtCoeffs(int16_t Zone, float BuildingWeight, float FloorArea, float UA) {
  Procedure("SetHtExtCoeffs()", [&] {
    ZoneSizingValues& sizing = m_sizing->Zones.at(static_cast<std::size_t>(Zone - 1));
    sizing.RoomAir = HtExtCoeffs(BuildingWeight, FloorArea, UA);
  });
}

void SpaceLoadEngine::AssignSpaceProps(const CSpace& objSpace, const SpaceElements& elements,
                                       const AirSystemPlan& plan, const SpacePeak& peak, int16_t n, int16_t nZone) {
  Procedure("AssignSpaceProps()", [&] {
    const CDLCommonData& common = Common();
    m_sizing->SDLSForPeakHour = common.ForPeakHour();
    int16_t nM = peak.PeakMonth;
    int16_t nH = peak.PeakHour;
    if (!common.ForPeakHour()) {
      nM = common.Month();
      nH = common.Hour();
      m_sizing->SDLSMonth = nM;
      m_sizing->SDLSHour = nH;
    }
    CCDLSpace* dlSpace = m_colDLZones.Item(nZone).DLSpace(n);
    if (!dlSpace) vb::Raise(vb::err::SubscriptOutOfRange);
    const SpaceAccumulators& rows = RowLoadsIn(objSpace, elements, plan, nM);
    for (int16_t i = 1; i <= CSpace::NumWalls(); ++i)
      dlSpace->WallLoads(i)->SetStruct(WallResultAt(rows.WallLoads(i), nM, nH));
    for (int16_t i = 1; i <= CSpace::NumRoofs(); ++i)
      dlSpace->RoofLoads(i)->SetStruct(RoofResultAt(rows.RoofLoads(i), nM, nH));
    SpaceAccumulators& space = Space();
    dlSpace->LoadDetails().SetStruct(space.SpaceDetails);
    ComponentLoadsRec& summaryHour = space.SpaceCool(nM, nH);
    summaryHour.Month = nM;
    summaryHour.Hour = nH;
    dlSpace->CoolingLoads().SetStruct(summaryHour);
    dlSpace->HeatingLoads().SetStruct(space.SpaceHeat);

    const int16_t k = SpaceIndex(plan, nZone, n);
    MonthHourSingles& sensible = m_arrays->SpaceSensLoads(k);
    MonthHourSingles& latUA = m_arrays->SpaceLatUA(k);
    for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
      for (int16_t h = 0; h <= LastHour; ++h) {
        sensible.at(m, h) = space.SpaceCool.at(m, h).TotSens;
        latUA.at(m, h) = space.SpaceCool.at(m, h).LatUA;
      }
    }
    m_arrays->SpaceHtgLatUA(k) = space.SpaceHeat.LatUA;

    SpaceSummaryRec& summary = m_arrays->SpaceSummary(k);
    summary.HeatingLoad = vb::ToSingle(static_cast<double>(space.SpaceHeat.TotSens) * 0.001f);
    summary.Multiplier = plan.Zone(nZone).SpaceMultiplier(n);
    summary.Name = objSpace.GetSpace().Name();
    summary.ClgSensible = vb::ToSingle(static_cast<double>(peak.PeakSens) * 0.001f);
    summary.DesignHour = peak.PeakHour;
    summary.DesignMonth = peak.PeakMonth;
  });
}

void SpaceLoadEngine::AssignZoneProps(int16_t nZone) {
  Procedure("AssignZoneProps()", [&] {
    const ZoneAccumulators& zone = *zone_;
    CCDLZone& dlZone = m_colDLZones.Item(nZone);
    CCHLZone& hlZone = m_colHLZones.Item(nZone);
    dlZone.LoadDetails().SetStruct(zone.ZoneDetails);
    for (int16_t m = FirstMonth; m <= LastMonth; ++m)
      for (int16_t h = 0; h <= LastHour; ++h) dlZone.CoolingLoads(m, h).SetStruct(zone.ZoneCool.at(m, h));
    dlZone.HeatingLoads().SetStruct(zone.ZoneHeat);
    for (int16_t m = FirstMonth; m <= LastMonth; ++m)
      for (int16_t h = 0; h <= LastHour; ++h) hlZone.HLZoneClg(m, h)->SetSensLoad(zone.ZoneCool.at(m, h).TotSens);
    hlZone.HLZoneHtg().SetSensLoad(zone.ZoneHeat.TotSens);

    ZonePeak peak;
    Procedure("FindZoneMax()", [&] { peak = FindZoneMax(zone.ZoneCool, MinMax()); });
    ZoneMaxima maxima;
    maxima.MaxCooling = vb::ToSingle(static_cast<double>(peak.PeakSens) * 0.001f);
    maxima.MaxPeople = peak.MaxPeople;
    maxima.MaxHeating = vb::ToSingle(static_cast<double>(zone.ZoneHeat.TotSens) * 0.001f);
    maxima.FloorArea = zone.ZoneFloorArea;
    m_sizing->Zones.at(static_cast<std::size_t>(nZone - 1)).Maxima = maxima;
    ZoneSummaryRec& summary = m_arrays->ZoneSummary(nZone);
    summary.CoolingMonth = peak.PeakMonth;
    summary.CoolingHour = peak.PeakHour;
  });
}

void SpaceLoadEngine::AssignSystemProps() {
  Procedure("AssignSystemProps()", [&] {
    m_DLAir->LoadDetails().SetStruct(m_SysDetails);
    m_DLAir->HeatingLoads().SetStruct(m_arrays->SysHeatLoads);
    m_sizing->FloorArea = m_SysFloorArea;
  });
}

}  // namespace VTMDesignLoadObj11

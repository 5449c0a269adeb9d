// The design-day driver: set-up of the engine and the schedules, the cooling
// design months (warm-up days of the zones alone, then days of the whole
// system until one repeats, which is stored), the heating design (one steady
// hour, until it repeats) and the final sizing.

#include "VTMDesignLoadObj11/designday/CSysSimController.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/WeatherLimits.h"
#include "VTMDesignLoadObj11/designday/ControllerRun.h"
#include "VTMDesignLoadObj11/designday/RepeatingDay.h"
#include "VTMDesignLoadObj11/designday/SystemRecords.h"
#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"
#include "VTMDesignLoadObj11/loads/InternalLoads.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "os/Parallel.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

using namespace DLCommonMethods;

using VTMSystemObj10::CAirSystem;
using VTMSystemObj10::System_Types;
using VTMSystemObj10::VentilationControl_Types;

namespace {
// The fewest warm-up days of the zones alone, the most of them, and the most
// days of a design month in all.
constexpr int LeastWarmUpDays = 5, MostWarmUpDays = 50, MaxDays = 100;
// The most passes of the heating design's steady hour.
constexpr int MaxHeatingPasses = 100;
// A zone whose steady transfer function is below this share of its first
// coefficient has no path for heat of its own.
constexpr double NoHeatPath = 1e-3;

// A zone whose temperature and heat stay as they are from hour to hour
// answers (ER - Qz)(1 + p1) = (g0 + g1 + g2)(Tref - T): the coefficient of
// that steady transfer function, Btu/h per °F.
template <class Zone>
double SteadyCoefficient(const Zone& zone) {
  return (double{zone.g0} + zone.g1 + zone.g2) / (1.0 + zone.p1);
}

// Whether heat flows to or from outside the zone as its temperature stays
// away from the reference: not for a zone with no walls, roof or floor of its
// own, which holds any temperature at which the air removes its load.
template <class Zone>
bool HasHeatPath(const Zone& zone) {
  return SteadyCoefficient(zone) > NoHeatPath * zone.g0;
}
// The winter design condition counts as this month in the zone feed.
constexpr int16_t HeatingDesignMonth = -99;
// The sizing leaves the progress bar here; each month adds 5.
constexpr int ProgressAfterSizing = 40, ProgressPerMonth = 5;

// What condenses in the zones, Btu/h: no air takes it up.
float ZonesCondensate(int16_t zones, const OneBasedArray<CurrDataTYPE>& curr) {
  double condensed = 0;
  for (int16_t z = 1; z <= zones; ++z) condensed += curr(z).Condensate;
  return static_cast<float>(condensed);
}

}  // namespace

CSysSimController::CSysSimController()
    : errors_(vb::ErrorSource{&OnError, LibraryName, "CSysSimController"}) {}

CSysSimController::CSysSimController(const CSysSimController& setUp, MonthLog& log) : CSysSimController() {
  m_AirSys = setUp.m_AirSys;
  in_ = setUp.in_;
  run_ = setUp.run_;
  SetBaromPress(setUp.m_fBaromPress);
  m_nNumZones = setUp.m_nNumZones;
  log_ = &log;
  const auto note = [this](bool warning) {
    return [this, warning](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls, std::string_view proc) {
      log_->steps.emplace_back(MonthLog::Report{warning, e, std::string(lib), std::string(cls), std::string(proc)});
    };
  };
  logErrors_ = OnError.Connect(note(false));
  logWarnings_ = OnWarning.Connect(note(true));
  logDesignWarnings_ = OnDesignWarning.Connect([this](const DesignWarning& w) { log_->steps.emplace_back(w); });
  TakeMonthEngine(setUp.m_objSimrel->Clone());
}

void CSysSimController::TakeMonthEngine(std::unique_ptr<Simrel::CSimEngine> engine) {
  m_objSimrel = std::move(engine);
  m_simrelRelay = errors_.Relay(m_objSimrel->OnError);
  m_simrelWarnings = vb::Relay(m_objSimrel->OnWarning, OnWarning);
}

CSysSimController::~CSysSimController() = default;

void CSysSimController::SetBaromPress(float fBaromPress) {
  m_fBaromPress = fBaromPress;
  const AirFactors air = AirFactorsAt(fBaromPress);
  RhoCpK = air.RhoCpK;
  RhoHfgK = air.RhoHfgK;
}

int32_t CSysSimController::SystemType() const {
  return static_cast<int32_t>(m_AirSys->GetAirSystem().SystemType());
}

bool CSysSimController::AirSysDesignSimController(CAirSystem& objAirSys, const RunContext& run,
                                                  DesignDayInputs& inputs) {
  m_AirSys = &objAirSys;
  in_ = &inputs;
  run_ = &run;
  // The facade hears the result records' own errors; here they only stop the run.
  const auto stop = [this](const vb::ErrorInfo&, std::string_view, std::string_view, std::string_view) {
    errors_.MarkFailed();
  };
  m_DLAirRelay = inputs.DLAir.OnError.Connect(stop);
  m_HLAirRelay = inputs.HLAir.OnError.Connect(stop);
  m_SPAirRelay = inputs.SPAir.OnError.Connect(stop);

  Procedure("AirSysDesignSimController()", [&] {
    SetBaromPress(run.BaromPress());
    unsettled_ = {};
    co2UndilutedHours_ = 0;
    m_nNumZones = objAirSys.GetAirSystem().NumZones();
    unitCoilsPeak_ = 0;
    Run r(m_nNumZones);
    r.fMaxPeople = fnMaxPeople(inputs.SysCompLoads);
    SetUp(r);
    CheckSettingsHonoured();
    CheckReheatDischarge();
    DesignDays(r);
    AssignSystemSizing2(inputs.SSAir);
    AssignCoilSize(inputs.SysLoads, inputs.SSAir);
    if (!errors_.Failed()) CheckZonesHeld(r);
    if (!errors_.Failed()) CheckZoneCondensate();
    if (!errors_.Failed()) CheckCoolingCoilShortfall();
    if (!errors_.Failed()) CheckPassesRanOut();
    if (!errors_.Failed()) CheckCO2Diluted();
  });
  m_objSimrel.reset();
  schedules_.reset();
  coolingLatent_.reset();
  m_DLAirRelay = {};
  m_HLAirRelay = {};
  m_SPAirRelay = {};
  return !errors_.Failed();
}

// ---- Set-up -----------------------------------------------------------------

void CSysSimController::SetUp(Run& r) {
  SetSeiDataTYPE(r);
  InitReportProps(in_->Terminals);
  progressValue_ = ProgressAfterSizing;
  if (run_->Progress()) run_->Progress()->SetLabel("Air system load calculations:");

  schedules_ = std::make_unique<DesignSchedules>(run_->Settings());
  r.tstat = schedules_->Find(m_AirSys->GetZoneSchedule().TstatSchedule());
  if (!r.tstat) vb::Raise(ErrCannotLoadTstatSchedule, "Cannot load thermostat schedule.");

  m_objSimrel = std::make_unique<Simrel::CSimEngine>();
  ConnectEngine();
  for (int16_t z = 1; z <= m_nNumZones; ++z) {
    m_objSimrel->Sei().Add();
    m_objSimrel->Curr().Add();
    m_objSimrel->Prev().Add();
  }
  m_objSimrel->Setup(in_->Weather.DesElevation());
  TranslateSysToDLL();
  TranslateSEIToDLL(r.SeiData);

  if (m_AirSys->GetOutVent().VentType() == VentilationControl_Types::ScheduledControl) {
    const DesignDayValues* vent = schedules_->Find(m_AirSys->GetOutVent().Schedule());
    if (!vent) vb::Raise(ErrCannotLoadVentSchedule, "Cannot load ventilation schedule.");
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h) r.fVentSch.at(m, h) = vb::ToSingle(vent->at(m, h) * 0.01);
  }
}

void CSysSimController::ConnectEngine() {
  m_simrelRelay = errors_.Relay(m_objSimrel->OnError);
  m_simrelWarnings =
      m_objSimrel->OnWarning.Connect([this](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls,
                                            std::string_view proc) { PassOnWarning(e, lib, cls, proc); });
}

void CSysSimController::PassOnWarning(const vb::ErrorInfo& warning, std::string_view library,
                                      std::string_view className, std::string_view procedure) {
  const auto same = [&](const vb::ErrorInfo& w) {
    return w.Number == warning.Number && w.Description == warning.Description;
  };
  if (std::any_of(warned_.begin(), warned_.end(), same)) return;
  warned_.push_back(warning);
  OnWarning.Raise(warning, library, className, procedure);
}

void CSysSimController::AdvanceProgress(Run&) {
  progressValue_ += ProgressPerMonth;
  if (CalcProgress* progress = run_->Progress()) {
    progress->SetValue(progressValue_);
    progress->DoEvents();
  }
}

__attribute__((weak)) int LongRunDays() { return 0; }

// ---- The cooling design months ------------------------------------------------

// A design month depends on nothing another month leaves: it starts from the
// set-up's engine and zone states, and its zone feed reads only the load
// results of its own month, which only that month's storing writes. So each
// flagged month runs on a copy of the set-up engine, on the machine's
// threads, and this thread reports and stores the months in month order as
// they finish, while later months are still running.
// The heating design goes on from the engine the last flagged month leaves,
// so it runs right after that month, on its engine, and is stored last.
void CSysSimController::DesignDays(Run& r) {
  const Run setUp(r);
  std::vector<MonthOutcome> months;
  for (int16_t m = 1; m <= 12; ++m)
    if (run_->CalcMonths()(m)) months.emplace_back(m);
  int16_t progressed = 0;  // the months whose progress step is done
  const auto progressTo = [&](int16_t month) {
    for (; progressed < month; ++progressed) AdvanceProgress(r);
  };
  os::ParallelForInOrder(
      months.size(), [&](std::size_t k) { SimulateMonth(setUp, months[k], k + 1 == months.size()); },
      [&](std::size_t k) {
        progressTo(static_cast<int16_t>(months[k].month - 1));
        StopAfterFailure();
        ReplayLog(r, months[k].month, months[k].log);
      });
  progressTo(12);
  if (months.empty()) {
    if (HeatingHour(r)) StoreHeatingResults(r);
    return;
  }
  NoteCoolingCoilShortfalls(months);
  MonthOutcome& last = months.back();
  r = std::move(*last.run);
  m_objSimrel = std::move(last.controller->m_objSimrel);
  ConnectEngine();
  ReplayLog(r, 0, last.heatingLog);
  if (last.heatingCalculated) StoreHeatingResults(r);
}

void CSysSimController::SimulateMonth(const Run& setUp, MonthOutcome& month, bool heatingToo) const {
  month.controller.reset(new CSysSimController(*this, month.log));
  month.run = std::make_unique<Run>(setUp);
  CSysSimController& controller = *month.controller;
  try {
    controller.CoolingMonth(*month.run, month.month);
  } catch (...) {
    month.log.steps.emplace_back(std::current_exception());
    return;  // the run stops at this month
  }
  if (!heatingToo) return;
  controller.log_ = &month.heatingLog;
  try {
    month.heatingCalculated = controller.HeatingHour(*month.run);
  } catch (...) {
    month.heatingLog.steps.emplace_back(std::current_exception());
  }
}

void CSysSimController::ReplayLog(Run& r, int16_t m, MonthLog& log) {
  for (MonthLog::Step& step : log.steps) {
    if (auto* report = std::get_if<MonthLog::Report>(&step)) {
      if (report->warning) {
        PassOnWarning(report->error, report->library, report->className, report->procedure);
      } else {
        errors_.Pass(report->error, report->library, report->className, report->procedure);
      }
    } else if (auto* warning = std::get_if<DesignWarning>(&step)) {
      OnDesignWarning.Raise(*warning);
    } else if (auto* hour = std::get_if<StoredHour>(&step)) {
      Restore(r, *hour);
      StoreHourResults(r, m, hour->hour);
    } else {
      std::rethrow_exception(std::get<std::exception_ptr>(step));
    }
  }
}

// The warm-up days analyse the zones alone at the design supply
// temperatures: a cheap way to bring the heat their structure stores near to
// that of the repeating day. The stored day, though, runs the whole system,
// whose supply air may be another (mixed air with the coil idle, say); so the
// days after the warm-up run the whole system as the stored day does, until
// one repeats the days before it, and that day is stored. Where the days go
// round a cycle instead, or still change after MaxDays days, the day stored
// is the one of the last days whose zones remove the most heat, and a
// warning says so.
void CSysSimController::CoolingMonth(Run& r, int16_t m) {
  r.nDayType = DesignCooling;
  for (HourFeed& feed : r.monthFeed) feed.kept = false;
  m_objSimrel->SetInitialConditions();
  RepeatingDay days(m_nNumZones);
  const bool unitsKeepWater = HasZoneUnits(SystemType());
  for (int16_t z = 1; z <= m_nNumZones; ++z) {
    if (!HasHeatPath(r.SeiData(z))) days.Floats(z);
    if (unitsKeepWater) days.KeepsWater(z);
  }
  int day = WarmUpDays(r, m, days);
  days.CalculationChanged();
  // The hours of the days the day to store is chosen among, and of the day
  // under way: each day's are written over those of a day no longer needed,
  // so the days of the run reuse their zone arrays instead of allocating.
  constexpr int Kept = RepeatingDay::LongestCycle + 1;
  std::array<std::vector<StoredHour>, Kept> systemDays;
  Settling settling = Settling::Changing;
  const int longRun = LongRunDays();
  const int lastDay = longRun > 0 ? day + longRun : MaxDays;
  while ((settling == Settling::Changing || longRun > 0) && day < lastDay) {
    ++day;
    std::vector<StoredHour>& hours = systemDays[static_cast<std::size_t>((days.Days() + 1) % Kept)];
    std::size_t kept = 0;
    for (int16_t h = 0; h <= 23; ++h) {
      PrepareHour(r, m, h);
      if (SystemHour(r, m, h)) {
        if (kept == hours.size()) hours.emplace_back();
        Snapshot(r, h, hours[kept++]);
      }
      NoteHour(days, h, r);
    }
    hours.resize(kept);
    settling = EndDay(days, r, true);
  }
  if (settling != Settling::Repeats) Unsettled(m, days, settling);
  const int stored = days.Days() - days.DayToStore(+1);
  for (StoredHour& hour : systemDays[static_cast<std::size_t>(stored % Kept)]) {
    ZoneMoistures(hour);
    // The results are stored on the run's own thread, in month order.
    log_->steps.emplace_back(std::move(hour));
  }
}

int CSysSimController::WarmUpDays(Run& r, int16_t m, RepeatingDay& days) {
  int day = 0;
  Settling settling = Settling::Changing;
  while (day < LeastWarmUpDays || (settling == Settling::Changing && day < MostWarmUpDays)) {
    ++day;
    for (int16_t h = 0; h <= 23; ++h) {
      PrepareHour(r, m, h);
      TranslateCurrToDLL(r.CurrData);
      WarmUpAnalysis(r, m, h);
      TranslateDLLToCurr(r.CurrData);
      NoteHour(days, h, r);
    }
    settling = EndDay(days, r, false);
  }
  return day;
}

// The hours after a failure would only fail again on what it left: the
// simulation stops at the first, which the run has reported.
void CSysSimController::StopAfterFailure() const {
  if (errors_.Failed())
    vb::Raise(ErrSimulationStopped, "The air system simulation stopped after the error reported before.");
}

void CSysSimController::NoteHour(RepeatingDay& days, int16_t h, const Run& r) const {
  for (int16_t z = 1; z <= m_nNumZones; ++z)
    days.Note(h, z, r.CurrData(z).TZone, r.CurrData(z).ER, r.CurrData(z).WZone);
}

Settling CSysSimController::EndDay(RepeatingDay& days, Run& r, bool system) {
  Simrel::CPzsCollection& engine = m_objSimrel->Prev();
  std::vector<Simrel::CPreviousZoneState> histories;
  histories.reserve(static_cast<std::size_t>(m_nNumZones));
  for (int16_t z = 1; z <= m_nNumZones; ++z) histories.push_back(engine.Item(z));
  const Settling settling = days.EndDay(histories);
  if (days.Undone()) {
    // The days go on from where the move began, as if it had not happened.
    TakeMonthEngine(std::move(beforeMove_->engine));
    r = std::move(beforeMove_->run);
    beforeMove_.reset();
    return settling;
  }
  // A long run runs the days as they come.
  if (settling != Settling::Changing || LongRunDays() > 0 || !days.MoveAhead(histories))
    return settling;
  beforeMove_ = std::make_unique<BeforeMove>(BeforeMove{m_objSimrel->Clone(), r});
  // The next day starts from the moved histories, as from those of a day.
  for (int16_t z = 1; z <= m_nNumZones; ++z) {
    const Simrel::CPreviousZoneState& ahead = histories[static_cast<std::size_t>(z - 1)];
    engine.Item(z) = ahead;
    r.CurrData(z).TZone = ahead.TZoneLastHr;
    r.CurrData(z).ER = ahead.ERPrev;
    m_objSimrel->Curr().Item(z).TZone = ahead.TZoneLastHr;
  }
  // The zones alone take the first zone's temperature for the neutral one;
  // the whole system works out its own.
  if (!system) m_objSimrel->SetInitTNeutral(histories.front().TZoneLastHr);
  return settling;
}

void CSysSimController::Unsettled(int16_t m, const RepeatingDay& days, Settling settling) {
  const bool cycles = settling == Settling::Cycles;
  const double temperature = days.TemperatureChange(), extraction = 100.0 * days.ExtractionChange();
  const std::string steps = std::to_string(days.Span()) + (m > 0 ? " days" : " passes");
  std::string text =
      m > 0 ? std::string(QMV42WOL::kDesignMonthNames.at(static_cast<std::size_t>(m - 1))) + ": the design day"
            : std::string("The heating design");
  if (cycles)
    text += " goes round a cycle of " + steps + " instead of repeating itself; over the cycle";
  else
    text += " did not repeat itself within " +
            (m > 0 ? std::to_string(MaxDays) + " days" : std::to_string(MaxHeatingPasses) + " passes") +
            "; over its last " + steps;
  text += " the zone temperatures change by up to " + vb::PrintNumber(temperature, 'f', DecimalsShowing(temperature)) +
          " \u00B0F and a zone's heat by up to " + vb::PrintNumber(extraction, 'f', DecimalsShowing(extraction)) +
          " % of its largest. The results are those of the " +
          (m > 0 ? "day whose zones remove the most heat." : "pass that heats the zones the most.");
  std::vector<WarningFact> facts;
  if (m > 0) facts.push_back(WarningFact{WarningFact::Kind::Month, static_cast<double>(m), {}});
  facts.push_back(WarningFact{WarningFact::Kind::Count, static_cast<double>(days.Span()), {}});
  facts.push_back(WarningFact{WarningFact::Kind::TemperatureChange, temperature, {}});
  facts.push_back(WarningFact{WarningFact::Kind::Percent, extraction, {}});
  const int32_t number =
      m > 0 ? (cycles ? WarnMonthCycles : WarnMonthUnsettled) : (cycles ? WarnHeatingCycles : WarnHeatingUnsettled);
  Warn(number, text, std::move(facts));
}

void CSysSimController::PrepareHour(Run& r, int16_t m, int16_t h) {
  StopAfterFailure();
  // The weather numbers its design-day hours 1 to 24.
  r.fTamb = in_->Weather.DesDB(m, static_cast<int16_t>(h + 1));
  r.fWamb = in_->Weather.DesSH(m, static_cast<int16_t>(h + 1));
  HourFeed& feed = r.monthFeed.at(static_cast<std::size_t>(h));
  if (feed.kept) {
    ReplayZoneFeed(r, feed);
  } else {
    const bool fed = SetupZoneData(r, m, h, r.nDayType, r.fTamb, in_->Weather.WinterDB());
    // A feed that failed is worked out (and reported) again, as on the first day.
    if (SetZoneSensLoad(r, m, h) && fed) KeepZoneFeed(r, feed);
  }
  r.bOccupiedPeriod = r.tstat->at(m, h) != 0;
  TranslateCoilAvailToDLL(r.SeiData, r.nDayType, m, r.bOccupiedPeriod, r.bSpaceHtAvail, r.bReheatAvail);
}

bool CSysSimController::EngineCalculate(Run& r, float people, float sens, float lat, float ventSch) {
  return m_objSimrel->Calculate(r.nDayType, r.bOccupiedPeriod, r.fTamb, r.fWamb, people, sens, lat, r.fLatUA,
                                r.bSpaceHtAvail, r.bReheatAvail, r.fQPlenum, ventSch);
}

void CSysSimController::WarmUpAnalysis(Run& r, int16_t m, int16_t h) {
  const int32_t type = SystemType();
  // Tempering and convective zones are settled by the system's own hour.
  if (type == static_cast<int32_t>(System_Types::TemperingVentilation) ||
      type == static_cast<int32_t>(System_Types::ConvectiveCoolingHeating)) {
    const ComponentLoadsRec& hour = in_->SysCompLoads.at(m, h);
    r.fLatUA = vb::ToSingle((1.0 + m_AirSys->GetSafetyFactor().Latent()) * hour.LatUA);
    EngineCalculate(r, hour.TotPeople, hour.TotSens, hour.TotLat, r.fVentSch.at(m, h));
    m_objSimrel->ResetInitialConditions();
  } else if (IsZoneUnitSystem(type)) {
    // One unit per zone, each from its own zone temperature.
    const float cooling = m_AirSys->GetAirSizing().CoolingSupplyTemp();
    const float heating = m_AirSys->GetAirSizing().HeatingSupplyTemp();
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      m_objSimrel->SetInitTNeutral(m_objSimrel->Curr().Item(z).TZone);
      m_objSimrel->PTACAnalysis(z, r.fTamb, m_objSimrel->InitTNeutral(), r.bOccupiedPeriod, r.bSpaceHtAvail,
                                r.bReheatAvail, cooling, heating, r.nFanStatus, r.fTColdDeck, r.fCycleRatio,
                                r.fQZone(z), r.nDayType);
    }
    m_objSimrel->ResetZoneData();
  } else {
    m_objSimrel->ZoneAnalysis(r.bOccupiedPeriod, r.fTamb, m_objSimrel->InitTPlenum(), m_objSimrel->InitTNeutral(),
                              r.bSpaceHtAvail, r.bReheatAvail, m_AirSys->GetAirSizing().CoolingSupplyTemp(),
                              m_AirSys->GetAirSizing().HeatingSupplyTemp(), r.nFanStatus, r.fTColdDeck, r.fTHotDeck,
                              r.fQZone, r.nDayType);
    // The hour analysed the zones alone: it carries their history and the
    // neutral temperature, not the plenum and air humidity of an hour the
    // engine calculated before (another month's, or a new engine's zeros).
    m_objSimrel->ResetZoneData();
    m_objSimrel->SetInitTNeutral(m_objSimrel->Curr().Item(1).TZone);
  }
}

bool CSysSimController::SystemHour(Run& r, int16_t m, int16_t h) {
  const ComponentLoadsRec& hour = in_->SysCompLoads.at(m, h);
  r.fLatUA = vb::ToSingle((1.0 + m_AirSys->GetSafetyFactor().Latent()) * hour.LatUA);
  TranslateCurrToDLL(r.CurrData);
  // An hour the engine could not calculate is not stored, nor carried into the next.
  if (!EngineCalculate(r, hour.TotPeople, hour.TotSens, hour.TotLat, r.fVentSch.at(m, h))) return false;
  TranslateDLLToCurr(r.CurrData);
  TranslateDLLToSeo(r.SeoData);
  m_objSimrel->ResetInitialConditions();
  return true;
}

CSysSimController::StoredHour CSysSimController::Snapshot(const Run& r, int16_t h) const {
  StoredHour hour;
  Snapshot(r, h, hour);
  return hour;
}

void CSysSimController::Snapshot(const Run& r, int16_t h, StoredHour& into) const {
  into.hour = h;
  into.CurrData = r.CurrData;
  into.moisture = r.moisture;
  into.SeoData = r.SeoData;
  into.fSkinHtrLoad = r.fSkinHtrLoad;
  into.fSkinHtrFanKW = r.fSkinHtrFanKW;
  into.fTamb = r.fTamb;
  into.fWamb = r.fWamb;
  into.fQPlenum = r.fQPlenum;
  into.unsettled = m_objSimrel->Unsettled();
  into.co2Undiluted = m_objSimrel->CO2Undiluted();
}

void CSysSimController::Restore(Run& r, StoredHour& hour) {
  r.CurrData = std::move(hour.CurrData);
  r.moisture = std::move(hour.moisture);
  r.SeoData = hour.SeoData;
  r.fSkinHtrLoad = std::move(hour.fSkinHtrLoad);
  r.fSkinHtrFanKW = hour.fSkinHtrFanKW;
  r.fTamb = hour.fTamb;
  r.fWamb = hour.fWamb;
  r.fQPlenum = hour.fQPlenum;
  r.unsettled = hour.unsettled;
  r.co2Undiluted = hour.co2Undiluted;
}

void CSysSimController::StoreHourResults(Run& r, int16_t m, int16_t h) {
  NoteUnsettledHour(m, h, r.unsettled);
  if (r.co2Undiluted) ++co2UndilutedHours_;
  UpdateLatentLds(r, m, h, m_AirSys->GetSafetyFactor().Latent(), DesignCooling);
  AssignSystemClgLoads(r, m, h);
  AssignSystemHourlyLoads(r, m, h);
  AssignSystemSizing(DesignCooling, m, h, r.SeoData, in_->SSAir, r.CurrData);
  AssignSystemPsychPts(DesignCooling, m, h, r.SeoData, r.fTamb, r.fWamb,
                       in_->SysCompLoads.at(m, h).TotLat - ZonesCondensate(m_nNumZones, r.CurrData),
                       in_->SysLoads.at(m, h).ZoneSensCond, r.fQPlenum);
  AssignZnHourlyLoads(m, h, r);
  AssignZnTerm(DesignCooling, m, h, r.CurrData, r.moisture, in_->Terminals);
}

// ---- The heating design -------------------------------------------------------

int16_t CSysSimController::fnFindWinterMonth(const QMV42WOL::CWeather& objWeather) {
  int16_t month = 1;
  float lowest = 200;
  for (int16_t m = 1; m <= 12; ++m) {
    for (int16_t h = 1; h <= 24; ++h) {
      const float t = objWeather.DesDB(m, h);
      if (t < lowest) {
        lowest = t;
        month = m;
      }
    }
  }
  return month;
}

bool CSysSimController::HeatingHour(Run& r) {
  const QMV42WOL::CWeather& weather = in_->Weather;
  ComponentLoadsRec& heating = in_->SysCompLoadsHtg;
  r.nDayType = DesignHeating;
  r.fTamb = weather.WinterDB();
  int32_t errorCount = 0;
  bool ok = false;
  m_objPsychro.HumRatioFromWetBulb(m_fBaromPress, weather.WinterDB(), weather.WinterWB(), r.fWamb, errorCount, ok);
  if (!ok) r.fWamb = 0;
  const int16_t nWinterMonth = fnFindWinterMonth(weather);
  r.bOccupiedPeriod = true;
  r.fLatUA = vb::ToSingle((1.0 + m_AirSys->GetSafetyFactor().Heating()) * heating.LatUA);
  // Demand-controlled ventilation has no occupants to follow at the heating design.
  if (m_AirSys->GetOutVent().VentType() == VentilationControl_Types::DCVProportionalControl)
    m_objSimrel->SetASVentType(static_cast<int32_t>(VentilationControl_Types::ConstantVentilationAirflow));
  TranslateCoilAvailToDLL(r.SeiData, DesignHeating, nWinterMonth, true, r.bSpaceHtAvail, r.bReheatAvail);
  SetupZoneData(r, nWinterMonth, 1, DesignHeating, r.fTamb, weather.WinterDB());
  SetZoneSensLoad(r, HeatingDesignMonth, 0);
  TranslateCurrToDLL(r.CurrData);
  m_objSimrel->SetInitialConditionsHtg();

  // The loads of the heating design enter with their signs reversed. Its
  // steady hour passes through the system until it repeats; the zones are
  // already steady in each pass, and what the system carries from one hour
  // into the next (its plenum, neutral temperature and air humidity) settles
  // in a few passes.
  SteadyTransferFunctions();
  RepeatingDay passes(m_nNumZones, 1);
  if (HasZoneUnits(SystemType()))
    for (int16_t z = 1; z <= m_nNumZones; ++z) passes.KeepsWater(z);
  std::array<std::optional<StoredHour>, RepeatingDay::LongestCycle> kept;
  Settling settling = Settling::Changing;
  int pass = 0;
  while (settling == Settling::Changing && pass < MaxHeatingPasses) {
    StopAfterFailure();
    std::optional<StoredHour>& hour = kept[static_cast<std::size_t>(++pass % RepeatingDay::LongestCycle)];
    hour.reset();
    // Each pass starts from the zones' heating loads: the engine leaves a
    // zone's load raised by the heat of what condensed in it in the pass.
    for (int16_t z = 1; z <= m_nNumZones; ++z) m_objSimrel->Curr().Item(z).Qz = r.fZoneSensLoad(z);
    if (EngineCalculate(r, r.fMaxPeople, -heating.TotSens, -heating.TotLat, r.fVentSch.at(nWinterMonth, 1))) {
      TranslateDLLToCurr(r.CurrData);
      TranslateDLLToSeo(r.SeoData);
      hour = Snapshot(r, 0);
    }
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      const Simrel::CCurrentZoneState& zone = m_objSimrel->Curr().Item(z);
      passes.Note(0, z, zone.TZone, zone.ER, zone.WZone);
    }
    // The engine's zone states and outputs stay as the hour left them.
    m_objSimrel->ResetInitialConditions();
    settling = passes.EndDay({});
  }
  if (settling != Settling::Repeats) Unsettled(0, passes, settling);
  std::optional<StoredHour>& stored =
      kept[static_cast<std::size_t>((pass - passes.DayToStore(-1)) % RepeatingDay::LongestCycle)];
  if (!stored) return false;
  ZoneMoistures(*stored);
  Restore(r, *stored);
  return true;
}

void CSysSimController::SteadyTransferFunctions() {
  // The steady transfer function has one coefficient and nothing of the
  // hours before. A zone with no path for heat of its own has no steady
  // temperature; it answers as in the first hour from its set point, which
  // holds it there as far as the air allows.
  // The coefficient is the conductance the zone's heating load was worked
  // out with: its heating infiltration where the room coefficients count
  // the cooling one, and the heating safety allowance on it as on the load.
  // Else a zone the air leaves to itself settles where its load has not run
  // out: below the outdoor air where the heating infiltration is the larger.
  const double allowance = 1.0 + m_AirSys->GetSafetyFactor().Heating();
  for (int16_t z = 1; z <= m_nNumZones; ++z) {
    Simrel::CSimEngineInput& zone = m_objSimrel->Sei().Item(z);
    if (HasHeatPath(zone)) zone.g0 = vb::ToSingle(allowance * (SteadyCoefficient(zone) + in_->ZoneHeatingInfilUA(z)));
    zone.g1 = zone.g2 = zone.p1 = 0;
  }
}

void CSysSimController::StoreHeatingResults(Run& r) {
  const ComponentLoadsRec& heating = in_->SysCompLoadsHtg;
  const int16_t nWinterMonth = fnFindWinterMonth(in_->Weather);
  NoteUnsettledHour(0, 0, r.unsettled);
  if (r.co2Undiluted) ++co2UndilutedHours_;
  UpdateLatentLds(r, nWinterMonth, 1, m_AirSys->GetSafetyFactor().Heating(), DesignHeating);
  AssignSystemHtgLoads(r);
  AssignSystemSizing(DesignHeating, nWinterMonth, 1, r.SeoData, in_->SSAir, r.CurrData);
  AssignSystemPsychPts(DesignHeating, nWinterMonth, 1, r.SeoData, r.fTamb, r.fWamb,
                       -heating.TotLat - ZonesCondensate(m_nNumZones, r.CurrData),
                       -in_->DLAir.SystemHtgLoads().ZoneSensCond(), r.fQPlenum);
  AssignZnTerm(DesignHeating, nWinterMonth, 1, r.CurrData, r.moisture, in_->Terminals);
  AssignZnHourlyHtgLoad(r);
}

}  // namespace VTMDesignLoadObj11

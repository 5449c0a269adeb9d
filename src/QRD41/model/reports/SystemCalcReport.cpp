#include "QRD41/model/reports/SystemCalcReport.h"

#include <array>
#include <cmath>

#include "ProjectSchema/ProjectFiles.h"
#include "QMV42RPO/CDesSysReportsStruct.h"
#include "QMV42WOL/CWeather.h"
#include "QRD41/model/reports/DesignLoadSummaryData.h"
#include "QRD41/model/reports/HourlyLoadsData.h"
#include "QRD41/model/reports/MissingIndexRow.h"
#include "QRD41/model/reports/PsychrometricChart.h"
#include "QRD41/model/reports/PsychrometricTableData.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/reports/ReportRunState.h"
#include "QRD41/model/reports/SizingSummaryData.h"
#include "QRD41/model/reports/SystemScheduleGeneration.h"
#include "QRD41/model/reports/VentilationSizingData.h"
#include "QRD41/model/reports/basErrReport.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41SCM/CSimControl.h"
#include "QRD41SCM/DBDEFS.h"
#include "Simrel/CSimEngine.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMSystemObj10/OutdoorReset.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"
#include "vb/Event.h"

namespace QRD41 {

namespace {

constexpr const char* kModule = "cSystemCalcReport";
constexpr const char* kDialogModule = "frmSystemReport";
constexpr const char* kDataTemplate = "QRDTemplate.xml";
constexpr int16_t kSingleZoneConstantVolume = 1;
constexpr int16_t kMostZones = 100;

// The program's report error database: the input check reads its texts, the
// calculation is handed the same name and only keeps it.
std::filesystem::path ReportErrorDatabase(const SystemReportProject& project) {
  return project.programFolder / QRD41SCM::ErrorDatabaseName;
}

// Message ids of the run.
enum : int32_t {
  kMsgNoZones = 3397,
  kMsgSingleZoneLimit = 3060,
  kMsgSingleZoneLimitLast = 3061,
  kMsgZoneLimit = 5691,
  kMsgReportFilesMissing = 3384,
  kMsgTagBase = 3754,
  kMsgInputErrors = 3755,
  kMsgShowErrorReport = 3756,
  kMsgInputErrorsTitle = 3757,
  kMsgCheckingInputs = 3758,
  kMsgResultsNotRead = 3759,
  kMsgSystemNotRead = 3760,
  kMsgNotPrepared = 3761,
  kMsgPreparing = 3775,
  kMsgEllipsis = 3776,
  kMsgCalculationError = 3777,
  kMsgFor = 3767,
  kMsgSizingSummaryTitle = 3762,
  kMsgLoadSummaryTitle = 3769,
  kMsgZoneSummaryTitle = 3770,
  kMsgVentilationTitle = 3771,
  kMsgHourlySystemTitle = 3772,
  kMsgHourlyZoneTitle = 3773,
  kMsgPsychrometricTitle = 3774,
  kMsgTableFor = 3763,
  kMsgChartFor = 3844,
  kMsgResultsNotSaved = 5692,
  kMsgWarningsOf = 6725,
  kMsgWarningsFollow = 6726,
  kMsgReclaimSkipped = 6727,
  kMsgZoneAboveCooling = 6760,
  kMsgZoneBelowHeating = 6761,
  kMsgVVTHumidifier = 6762,
  kMsgVVTDehumidification = 6763,
  kMsgZoneUnitDehumidification = 6764,
  kMsgReheatAboveSupply = 6765,
  kMsgReheatAboveSupplyZone = 6766,
  kMsgMonthUnsettled = 6767,
  kMsgHeatingUnsettled = 6768,
  kMsgZoneUnitHumidifier = 6769,
  kMsgVVTReclaim = 6773,
  kMsgMonthCycles = 6770,
  kMsgHeatingCycles = 6771,
  kMsgZonesAtLeastAirflow = 6790,
  kMsgZoneRow = 6791,
  kMsgCoolingCoilAtFloor = 6792,
  kMsgPrecoolCoilAtFloor = 6786,
  kMsgReheatSupplyIgnored = 6793,
  kMsgZoneUnitReclaim = 6797,
  kMsgZoneUnitPlenum = 6798,
  // The iterations whose passes ran out in stored hours, in Simrel::PassLoop's order.
  kMsgAirHandlerPassesRanOut = 6800,
  kMsgMultiDeckPassesRanOut = 6799,
  kMsgAirHumidityPassesRanOut = 6801,
  kMsgDeckResetPassesRanOut = 6802,
  kMsgVVTFractionPassesRanOut = 6803,
  kMsgUnitSupplyPassesRanOut = 6804,
  kMsgUnitHumidityPassesRanOut = 6805,
  kMsgUnitAirPassesRanOut = 6806,
  kMsgCommonUnitPassesRanOut = 6807,
  kMsgTemperedAirPassesRanOut = 6808,
  kMsgConvectiveUnitPassesRanOut = 6809,
  kMsgCO2PassesRanOut = 6810,
  kMsgHeatingDesign = 6811,
  kMsgMonthAtHour = 6812,
  kMsgEconomizerWithoutReturnAir = 6813,
  kMsgZoneUnitPreheat = 6814,
  kMsgZoneUnitPrecool = 6815,
  kMsgZoneUnitReturnFan = 6816,
  kMsgAirHandlerCommonUnit = 6817,
  kMsgFanCycledWithoutFan = 6818,
  kMsgDehumidificationWithoutPrecool = 6819,
  kMsgSupplyResetWithoutReset = 6820,
  kMsgTemperingCooling = 6821,
  kMsgCentralHeatingWithoutCoil = 6822,
  kMsgReheatWithoutTerminals = 6823,
  kMsgRoomHeatersWithoutTerminals = 6824,
  kMsgSupplyDuctWithoutDuct = 6825,
  kMsgZoneCondensate = 6840,
  kMsgZoneCondensateRow = 6841,
  kMsgZoneCondensatePassesRanOut = 6842,
  kMsgCoolingResetWithoutRange = 6843,
  kMsgHeatingResetWithoutRange = 6844,
  kMsgCO2Undiluted = 6845,
  kMsgPassesRanOutHoursRow = 6880,
  kMsgAtHours = 6881,
  kMsgHourToHour = 6882,
  kMsgPassRemedies = 6883,
  // Each PassRemedy, in the order of its bits.
  kMsgFirstPassRemedy = 6884,
  kMsgPreheatRemedy = 6894,  // its set point filled in
  kMsgLastPassRemedy = kMsgPreheatRemedy,
};

void Busy(bool busy) {
  if (gReportBusy) gReportBusy(busy);
}

void OpenForReports(VTMSystemObj10::CAirSystem& system, const SystemReportProject& project, dao::Database& db) {
  system.SetDBHandle(db);
  system.SetWorkPath(project.workFolder.string());
  system.SetFilePrefix(std::string(ProjectSchema::ProgramCode) + "A");
  system.SetDefFileName(std::string(ProjectSchema::ProgramCode) + "A00.Dat");
  // The header, the inputs with the zones and the sizing results.
  system.SetMask(0x3FFFFF);
}

std::string FilledIn(int32_t message, const std::vector<VTMDesignLoadObj11::WarningFact>& facts);

// The calculation refuses an air system whose reset on the outdoor air has
// no range to run over: the run is refused before it starts, naming the
// system and the two temperatures in the engineer's units.
bool RefusedForResetWithoutRange(VTMSystemObj10::CAirSystem& system) {
  const std::optional<VTMSystemObj10::OutdoorResetWithoutRange> reset =
      VTMSystemObj10::FindOutdoorResetWithoutRange(system);
  if (!reset) return false;
  using Kind = VTMDesignLoadObj11::WarningFact::Kind;
  MsgBox(FilledIn(reset->cooling ? kMsgCoolingResetWithoutRange : kMsgHeatingResetWithoutRange,
                  {{Kind::Name, 0, vb::Trim(system.GetAirSystem().Name())},
                   {Kind::Temperature, reset->low, {}},
                   {Kind::Temperature, reset->high, {}}}),
         MsgButtons::OK, MsgIcon::Critical, "Error");
  return true;
}

}  // namespace

std::filesystem::path SystemReportProject::File(std::string_view suffix) const {
  return workFolder / ProjectSchema::ProjectFileName(suffix);
}

std::optional<std::vector<int16_t>> DataCheck(const SystemReportProject& project,
                                              const std::vector<SystemNode>& systemNodes) {
  // An error that stops the check refuses the run: nothing unchecked is calculated.
  return Trapped(kDialogModule, "DataCheck", std::optional<std::vector<int16_t>>(), [&] {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.File(ProjectSchema::IndexDatabaseSuffix));
    struct Closer {
      dao::Database& db;
      ~Closer() { db.Close(); }
    } closer{db};
    VTMSystemObj10::CAirSystem system;
    OpenForReports(system, project, db);
    std::vector<int16_t> chosen;
    for (std::size_t n = 0; n < systemNodes.size(); ++n) {
      const SystemNode& node = systemNodes[n];
      if (!node.chosen) continue;
      if (node.zoneNodes == 0) {
        MsgBox(Text(kMsgNoZones), MsgButtons::OK, MsgIcon::Critical);
        return std::optional<std::vector<int16_t>>();
      }
      if (!system.Load(node.index)) continue;
      chosen.push_back(node.index);
      const auto type = static_cast<int16_t>(system.GetAirSystem().SystemType());
      const int16_t zones = system.GetAirSystem().NumZones();
      const bool last = n + 1 == systemNodes.size();
      if (type == kSingleZoneConstantVolume && zones > 1) {
        MsgBox(Text(last ? kMsgSingleZoneLimitLast : kMsgSingleZoneLimit), MsgButtons::OK, MsgIcon::Critical, "Error");
        return std::optional<std::vector<int16_t>>();
      }
      if (type != kSingleZoneConstantVolume && zones > kMostZones) {
        MsgBox(Text(kMsgZoneLimit), MsgButtons::OK, MsgIcon::Critical, "Error");
        return std::optional<std::vector<int16_t>>();
      }
      if (RefusedForResetWithoutRange(system)) return std::optional<std::vector<int16_t>>();
    }
    return std::optional<std::vector<int16_t>>(std::move(chosen));
  });
}

bool CheckInputData(const SystemReportProject& project, const std::vector<int16_t>& chosen,
                    QMV42RPO::CDesSysReportsStruct& selection) {
  return Trapped(kDialogModule, "CheckInputData", false, [&] {
    gaInputErrors.clear();
    if (chosen.empty()) vb::Raise(vb::err::SubscriptOutOfRange, "No chosen air system could be read.");
    constexpr int32_t SpaceDesignLoadSummary = 4;
    QRD41SCM::CSCCommonData common;
    common.Populate({
        .IndexDBName = project.File(ProjectSchema::IndexDatabaseSuffix),
        .WeatherDBName = project.programFolder / (std::string(ProjectSchema::ProgramCode) + "WTH.MDB"),
        .ErrorDBName = ReportErrorDatabase(project),
        .DesWthFileName = project.File(ProjectSchema::DesignWeatherFileSuffix),
        .SpaceFileName = project.File(ProjectSchema::SpaceFileSuffix),
        .ScheduleFileName = project.File(ProjectSchema::ScheduleFileSuffix),
        .ShadeFileName = project.File(ProjectSchema::ShadeFileSuffix),
        .DoorFileName = project.File(ProjectSchema::DoorFileSuffix),
        .WallFileName = project.File(ProjectSchema::WallFileSuffix),
        .WindowFileName = project.File(ProjectSchema::WindowFileSuffix),
        .RoofFileName = project.File(ProjectSchema::RoofFileSuffix),
        .SimWeatherFileName = project.File("WTA.DAT"),
        .WorkPath = project.workFolder.string() + "/",
        .FilePrefix = std::string(ProjectSchema::ProgramCode),
        .DesLoadFilePrefix = VTMDesignLoadObj11::DesLoadFilePrefix(),
        .ForPeakHour = selection.ForPeakHour(SpaceDesignLoadSummary),
        .Month = static_cast<VTMSystemObj10::Months>(selection.StartMonth(SpaceDesignLoadSummary)),
        .Hour = selection.Hour(SpaceDesignLoadSummary),
    });
    Corux232::CoruxList systems;
    for (int16_t index : chosen) systems.Add(index);
    QRD41SCM::CSimControl check;
    if (!check.CreateSimContext(&common, &selection, &systems)) return false;
    return check.Run(gaInputErrors) == QRD41SCM::SC_OK;
  });
}

// The reports of one run: the tag counter, the builder's files and the
// progress bar, shared by every generator.
class SystemCalcReport::Run {
 public:
  Run(SystemCalcReport& owner, std::filesystem::path runFolder, std::string tagBase)
      : owner_(owner),
        runFolder_(std::move(runFolder)),
        tagBase_(std::move(tagBase)),
        progress_([&owner](int value) { owner.view_.SetProgressValue(value); }) {}

  // The chosen reports of the system whose results are loaded. False when
  // the report files are missing: the run then makes no report at all.
  bool ReportsOf(const SystemReportChoices& choices, std::vector<std::string>& tags) {
    VTMDesignLoadObj11::CDesignLoad& results = *owner_.results_;
    if (choices.sizingSummary &&
        !Generate("QRDSystemSizingSummary_qdf.xml", Text(kMsgSizingSummaryTitle), tags,
                  Single([&](SystemReportDocument& out, const std::string& tag) {
                    WriteSizingSummaryData(out, results, *owner_.airSystem_, *owner_.weather_, tag);
                  })))
      return false;
    if (choices.loadSummary) {
      const CoolingTime time{choices.loadSummaryTime.peak, choices.loadSummaryTime.month, choices.loadSummaryTime.hour};
      if (!Generate("QRDSystemLoadSummary_qdf.xml", Text(kMsgLoadSummaryTitle) + Text(kMsgFor), tags,
                    Single([&](SystemReportDocument& out, const std::string& tag) {
                      WriteSystemLoadSummaryData(out, results, *owner_.airSystem_, time, tag);
                    })))
        return false;
    }
    if (choices.zoneLoadSummary && !ZoneLoadSummary(choices, tags)) return false;
    if (choices.psychrometricChart && !PsychrometricChart(choices.psychrometricChartTime, tags)) return false;
    if (!choices.advanced) return true;
    if (choices.ventilationSizing &&
        !Generate("QRDVentilationSizingSummary_qdf.xml", Text(kMsgVentilationTitle) + Text(kMsgFor), tags,
                  Single([&](SystemReportDocument& out, const std::string& tag) {
                    WriteVentilationSizingData(out, results, *owner_.airSystem_, tag);
                  })))
      return false;
    if (choices.hourlySystemLoads) {
      const std::vector<int16_t> months = ReportMonths(choices.hourlySystemFirstMonth, choices.hourlySystemLastMonth);
      if (!Generate("QRDHourlyAirSystemLoads_qdf.xml", Text(kMsgHourlySystemTitle) + Text(kMsgFor), tags,
                    Single([&](SystemReportDocument& out, const std::string& tag) {
                      WriteHourlySystemLoads(out, results, months, tag);
                    })))
        return false;
    }
    if (choices.hourlyZoneLoads && !HourlyZoneLoads(choices, tags)) return false;
    if (choices.psychrometricTable) {
      const ReportTime& time = choices.psychrometricTime;
      VTMDesignLoadObj11::CCSSAir& air = results.SSAir();
      const auto table = [&](const DesignCondition& condition) {
        return Generate("QRDPsychrometric_qdf.xml", Text(kMsgPsychrometricTitle) + Text(kMsgTableFor), tags,
                        Single([&](SystemReportDocument& out, const std::string& tag) {
                          WritePsychrometricTableData(out, results, condition, tag);
                        }));
      };
      if (!table(PsychrometricCondition(false, time.peak, air.CoolCoilMonth(), air.CoolCoilHour(), time.month,
                                        time.hour)))
        return false;
      // At the peaks: the cooling coil's, then the heating design condition.
      if (time.peak && air.CoolCoilMonth() > 0 && !table(PsychrometricCondition(true, true, 0, 0, 0, 0)))
        return false;
    }
    return true;
  }

 private:
  using Writer = std::function<void(SystemReportDocument&, const std::string&)>;
  // A page of a report: its tag is the report's tag followed by the suffix.
  struct Page {
    std::string tagSuffix;
    Writer write;
  };
  static std::vector<Page> Single(Writer write) { return {{std::string(), std::move(write)}}; }

  // The hourly zone loads: per month of the range, a page per two zones.
  bool HourlyZoneLoads(const SystemReportChoices& choices, std::vector<std::string>& tags) {
    const std::vector<ZoneReportPage> zonePages = ZonePages(owner_.airSystem_->GetAirSystem().NumZones());
    if (zonePages.empty()) return NoZones();
    std::vector<Page> pages;
    for (int16_t month : ReportMonths(choices.hourlyZoneFirstMonth, choices.hourlyZoneLastMonth))
      for (const ZoneReportPage& zones : zonePages)
        pages.push_back({"M " + std::to_string(month) + "Z " + std::to_string(zones.firstZone),
                         [this, zones, month](SystemReportDocument& out, const std::string& tag) {
                           WriteHourlyZoneLoads(out, *owner_.results_, zones.firstZone, zones.lastZone, month, tag);
                         }});
    return Generate("QRDHourlyZoneLoads_qdf.xml", Text(kMsgHourlyZoneTitle) + Text(kMsgFor), tags, pages,
                    PageStep(zonePages.size()));
  }

  // The zone design load summary: a page per two zones.
  bool ZoneLoadSummary(const SystemReportChoices& choices, std::vector<std::string>& tags) {
    const std::vector<ZoneReportPage> zonePages = ZonePages(owner_.airSystem_->GetAirSystem().NumZones());
    if (zonePages.empty()) return NoZones();
    const ReportTime& t = choices.zoneLoadSummaryTime;
    const CoolingTime time{t.peak, t.month, t.hour};
    std::vector<Page> pages;
    for (const ZoneReportPage& zones : zonePages)
      pages.push_back({" " + std::to_string(zones.firstZone),
                       [this, zones, time](SystemReportDocument& out, const std::string& tag) {
                         WriteZoneLoadSummaryData(out, *owner_.results_, *owner_.airSystem_, time, zones.firstZone,
                                                  zones.lastZone, tag);
                       }});
    return Generate("QRDZoneLoadSummary_qdf.xml", Text(kMsgZoneSummaryTitle) + " " + Text(kMsgFor) + " ", tags, pages,
                    PageStep(zonePages.size()));
  }

  // The chart is drawn into the run's folder before its report is made, so
  // that a drawing that fails stops this report alone, with the reason.
  bool PsychrometricChart(const ReportTime& time, std::vector<std::string>& tags) {
    using Picture = std::optional<PsychrometricChartPicture>;
    const Picture picture = Trapped(kModule, "GeneratePsyGraph", Picture(), [&] {
      return Picture(GeneratePsyGraph(*owner_.results_, *owner_.airSystem_, *owner_.weather_,
                                      {time.peak, time.month, time.hour}, runFolder_, tagCounter_ + 1, progress_));
    });
    if (!picture) return true;
    const std::string drawing = picture->drawing.filename().string();
    return Generate("Psycrometric_Graph_qdf.xml", Text(kMsgPsychrometricTitle) + Text(kMsgChartFor), tags,
                    Single([&](SystemReportDocument& out, const std::string& tag) {
                      WritePsychrometricChartData(out, *owner_.airSystem_, *owner_.weather_, *picture, tag);
                    }),
                    0, [&](xml::DOMDocument& copy) {
                      if (xml::Node image = copy.selectSingleNode("//image"); image && !drawing.empty())
                        image.SetText(drawing);
                    });
  }

  // A system without zones has no zone pages: it says so and makes none.
  bool NoZones() {
    Busy(false);
    MsgBox(Text(kMsgNoZones), MsgButtons::OK, MsgIcon::Critical);
    Busy(true);
    return true;
  }

  // One report of one or more pages. False when its files are missing.
  bool Generate(const std::string& definition, const std::string& title, std::vector<std::string>& tags,
                const std::vector<Page>& pages, int pageStep = 0, const DefinitionEdit& edit = {}) {
    const std::string name = vb::Trim(owner_.airSystem_->GetAirSystem().Name());
    owner_.view_.SetProgressCaption(Text(kMsgPreparing) + title + name + Text(kMsgEllipsis));
    progress_.Reset();
    const std::filesystem::path templates = ReportTemplatesPath();
    if (!std::filesystem::exists(templates / kDataTemplate) || !std::filesystem::exists(templates / definition)) {
      Busy(false);
      MsgBox(Text(kMsgReportFilesMissing), MsgButtons::OK, MsgIcon::Critical);
      return false;
    }
    const std::string reportTag = tagBase_ + std::to_string(++tagCounter_);
    int pageNumber = 0;
    for (const Page& page : pages) {
      std::string tag = reportTag + page.tagSuffix;
      const std::string copy = "TempQDF" + std::to_string(tagCounter_) + "P" + std::to_string(++pageNumber) + ".xml";
      Trapped(kModule, "GenerateReport", [&] {
        Vrbex11::ReportDataDocument document;
        if (!document.Load(templates / kDataTemplate))
          vb::Raise(vb::err::FileNotFound, "The report template " + (templates / kDataTemplate).string() +
                                               " does not load: " + document.Document().parseError().reason);
        SystemReportDocument out(document, progress_);
        Trapped(kModule, "GenerateReportData", [&] { page.write(out, tag); });
        // Each page gets its own copy of the definition, with the table rows
        // and blocks its data has; both stay in memory.
        AddDefinitionCopy(templates / definition, out, copy, edit);
        gobjReportBuilder->AddTag(tag, gReportEnvironment.FilePrefix, gReportEnvironment.FilePrefix,
                                  std::move(document));
        std::string definitionName = copy;
        gobjReportBuilder->addreport(tag, gReportEnvironment.FilePrefix, "Output Report", "InputSummary",
                                     definitionName);
        tags.push_back(tag);
      });
      if (pageStep) progress_.Step(pageStep);
    }
    progress_.Finish();
    return true;
  }

  SystemCalcReport& owner_;
  std::filesystem::path runFolder_;  // where the run's drawings go
  std::string tagBase_;
  int tagCounter_ = 0;
  ReportProgress progress_;
};

SystemCalcReport::SystemCalcReport(SystemReportProject project, SystemReportView& view)
    : project_(std::move(project)), view_(view) {}

SystemCalcReport::~SystemCalcReport() = default;

void SystemCalcReport::SetupDesignLoad(VTMDesignLoadObj11::CDesignLoad& facade) const {
  const auto file = [&](std::string_view suffix) { return project_.File(suffix).string(); };
  const std::string prefix(ProjectSchema::ProgramCode);
  facade.Setup(file(ProjectSchema::IndexDatabaseSuffix), (project_.programFolder / (prefix + "WTH.MDB")).string(),
               ReportErrorDatabase(project_).string(), file(ProjectSchema::DesignWeatherFileSuffix),
               file(ProjectSchema::SpaceFileSuffix), file(ProjectSchema::ScheduleFileSuffix),
               file(ProjectSchema::ShadeFileSuffix), file(ProjectSchema::DoorFileSuffix),
               file(ProjectSchema::WallFileSuffix), file(ProjectSchema::WindowFileSuffix),
               file(ProjectSchema::RoofFileSuffix), (project_.programFolder / "RTSCoeffs10.mdb").string(),
               project_.workFolder.string() + "/", prefix, VTMDesignLoadObj11::DesLoadFilePrefix(), false, 1, 0);
}

namespace {

// Errors of a design load object (or of the design weather it runs on) are
// shown as calculation errors for as long as the returned connection lives.
template <class Source>
vb::Connection ShowCalculationErrors(Source& facade) {
  return facade.OnError.Connect([](const vb::ErrorInfo& e, std::string_view l, std::string_view c, std::string_view m) {
    ShowObjectError(e, Text(kMsgCalculationError), l, c, m);
  });
}

}  // namespace

namespace {

// The message of a calculation's own warning, and of each of its rows, by
// its number; 0 for one the program has no words of its own for.
struct WarningMessages {
  int32_t text = 0, row = 0;
};
int32_t PassesRanOutMessage(int iteration) {
  static constexpr std::array<int32_t, Simrel::kPassLoops> messages = {
      kMsgAirHandlerPassesRanOut,    kMsgMultiDeckPassesRanOut,      kMsgAirHumidityPassesRanOut,
      kMsgDeckResetPassesRanOut,     kMsgVVTFractionPassesRanOut,    kMsgUnitSupplyPassesRanOut,
      kMsgUnitHumidityPassesRanOut,  kMsgUnitAirPassesRanOut,        kMsgCommonUnitPassesRanOut,
      kMsgTemperedAirPassesRanOut,   kMsgConvectiveUnitPassesRanOut, kMsgCO2PassesRanOut,
      kMsgZoneCondensatePassesRanOut};
  return iteration >= 1 && iteration <= Simrel::kPassLoops ? messages[static_cast<std::size_t>(iteration - 1)] : 0;
}

WarningMessages MessagesOf(const VTMDesignLoadObj11::DesignWarning& warning) {
  using namespace VTMDesignLoadObj11;
  switch (warning.warning.Number) {
    case WarnZoneAboveCooling:
      return {kMsgZoneAboveCooling};
    case WarnZoneBelowHeating:
      return {kMsgZoneBelowHeating};
    case WarnReheatAboveSupply:
      return {kMsgReheatAboveSupply, kMsgReheatAboveSupplyZone};
    case WarnMonthUnsettled:
      return {kMsgMonthUnsettled};
    case WarnHeatingUnsettled:
      return {kMsgHeatingUnsettled};
    case WarnMonthCycles:
      return {kMsgMonthCycles};
    case WarnHeatingCycles:
      return {kMsgHeatingCycles};
    case WarnZonesAtLeastAirflow:
      return {kMsgZonesAtLeastAirflow, kMsgZoneRow};
    case WarnCoolingCoilAtFloor:
      return {kMsgCoolingCoilAtFloor};
    case WarnPrecoolCoilAtFloor:
      return {kMsgPrecoolCoilAtFloor};
    case WarnZoneCondensate:
      return {kMsgZoneCondensate, kMsgZoneCondensateRow};
    case WarnCO2Undiluted:
      return {kMsgCO2Undiluted};
    case WarnSettingWithoutEffect:
      for (const WarningFact& fact : warning.facts) {
        if (fact.kind != WarningFact::Kind::Setting) continue;
        switch (static_cast<UnhonouredSetting>(fact.value)) {
          case UnhonouredSetting::VVTHumidifier:
            return {kMsgVVTHumidifier};
          case UnhonouredSetting::VVTDehumidification:
            return {kMsgVVTDehumidification};
          case UnhonouredSetting::ZoneUnitDehumidification:
            return {kMsgZoneUnitDehumidification};
          case UnhonouredSetting::ZoneUnitHumidifier:
            return {kMsgZoneUnitHumidifier};
          case UnhonouredSetting::ReheatSupplyTemperature:
            return {kMsgReheatSupplyIgnored};
          case UnhonouredSetting::VVTReclaim:
            return {kMsgVVTReclaim};
          case UnhonouredSetting::ZoneUnitReclaim:
            return {kMsgZoneUnitReclaim};
          case UnhonouredSetting::ZoneUnitPlenum:
            return {kMsgZoneUnitPlenum};
          case UnhonouredSetting::EconomizerWithoutReturnAir:
            return {kMsgEconomizerWithoutReturnAir};
          case UnhonouredSetting::ZoneUnitPreheat:
            return {kMsgZoneUnitPreheat};
          case UnhonouredSetting::ZoneUnitPrecool:
            return {kMsgZoneUnitPrecool};
          case UnhonouredSetting::ZoneUnitReturnFan:
            return {kMsgZoneUnitReturnFan};
          case UnhonouredSetting::AirHandlerCommonUnit:
            return {kMsgAirHandlerCommonUnit};
          case UnhonouredSetting::FanCycledWithoutFan:
            return {kMsgFanCycledWithoutFan};
          case UnhonouredSetting::DehumidificationWithoutPrecool:
            return {kMsgDehumidificationWithoutPrecool};
          case UnhonouredSetting::SupplyResetWithoutReset:
            return {kMsgSupplyResetWithoutReset};
          case UnhonouredSetting::TemperingCooling:
            return {kMsgTemperingCooling};
          case UnhonouredSetting::CentralHeatingWithoutCoil:
            return {kMsgCentralHeatingWithoutCoil};
          case UnhonouredSetting::ReheatWithoutTerminals:
            return {kMsgReheatWithoutTerminals};
          case UnhonouredSetting::RoomHeatersWithoutTerminals:
            return {kMsgRoomHeatersWithoutTerminals};
          case UnhonouredSetting::SupplyDuctWithoutDuct:
            return {kMsgSupplyDuctWithoutDuct};
        }
      }
      return {};
    case WarnPassesRanOut:
      for (const WarningFact& fact : warning.facts)
        if (fact.kind == WarningFact::Kind::Iteration)
          return {PassesRanOutMessage(static_cast<int>(fact.value)), kMsgPassesRanOutHoursRow};
      return {};
    default:
      return {};
  }
}

// The display pattern of a small change: as many decimals as show its first
// two digits.
std::string ShowingPattern(double value) {
  return "#0." + std::string(static_cast<std::size_t>(VTMDesignLoadObj11::DecimalsShowing(value)), '0');
}

int32_t ShownUnitSystem() { return gstrUnits == "ENGLISH" ? units::kEnglish : units::kMetric; }

// A value in the unit system the engineer works in.
double Shown(double inchPound, int32_t unit) {
  return ShownUnitSystem() == units::kMetric ? units::UnitConverter().Convert(inchPound, unit, units::kMetric)
                                             : inchPound;
}

// A value in the unit system the engineer works in, with its unit; with no
// pattern, with the decimals that show its first two digits.
std::string Quantity(double inchPound, int32_t unit, std::string_view pattern = {}) {
  const double shown = Shown(inchPound, unit);
  return FormatValue(shown, pattern.empty() ? ShowingPattern(shown) : std::string(pattern)) + " " +
         units::UnitConverter().UnitLabel(unit, ShownUnitSystem());
}

// An airflow in whole units; below one, with the decimals that show it, as
// the reports show it: the least airflow of 1 CFM is 0.47 L/s.
std::string AirflowQuantity(double cfm) {
  const double shown = Shown(cfm, units::kAirflow);
  return Quantity(cfm, units::kAirflow, std::fabs(shown) >= 1 || shown == 0 ? "#0" : ShowingPattern(shown));
}

std::string FilledIn(int32_t message, const std::vector<VTMDesignLoadObj11::WarningFact>& facts);

// A design day's hour as the reports write it: "0900" for hour 9.
std::string HourText(double hour) { return FormatValue(hour, "00") + "00"; }

// The hours of an Hours fact, each run of them from its first to its last;
// nothing for none (the heating design's one steady hour).
std::string HoursText(uint32_t hours) {
  using Kind = VTMDesignLoadObj11::WarningFact::Kind;
  std::string list;
  for (const VTMDesignLoadObj11::HourRun& run : VTMDesignLoadObj11::HourRuns(hours)) {
    if (!list.empty()) list += ", ";
    list += run.first == run.last ? HourText(run.first)
                                  : FilledIn(kMsgHourToHour, {{Kind::Hour, static_cast<double>(run.first), {}},
                                                              {Kind::Hour, static_cast<double>(run.last), {}}});
  }
  return list.empty() ? list : FilledIn(kMsgAtHours, {{Kind::Name, 0, list}});
}

static_assert(1 << (kMsgLastPassRemedy - kMsgFirstPassRemedy) ==
                  static_cast<int32_t>(VTMDesignLoadObj11::PassRemedy::Preheat),
              "a message for each PassRemedy, in the order of its bits");

// The sentence of what the engineer can change, from PassRemedy bits.
std::string RemediesText(uint32_t remedies) {
  std::string items;
  for (int32_t message = kMsgFirstPassRemedy; message <= kMsgLastPassRemedy; ++message) {
    if ((remedies >> (message - kMsgFirstPassRemedy) & 1u) == 0) continue;
    items += (items.empty() ? "" : "; ") +
             (message == kMsgPreheatRemedy ? FilledIn(message, {{VTMDesignLoadObj11::WarningFact::Kind::Temperature,
                                                                 VTMDesignLoadObj11::kPreheatRemedySetpoint,
                                                                 {}}})
                                           : Text(message));
  }
  return items.empty() ? items : FilledIn(kMsgPassRemedies, {{VTMDesignLoadObj11::WarningFact::Kind::Name, 0, items}});
}

std::string FactText(const VTMDesignLoadObj11::WarningFact& fact) {
  using Kind = VTMDesignLoadObj11::WarningFact::Kind;
  switch (fact.kind) {
    case Kind::Name:
      return fact.text;
    case Kind::Setting:
    case Kind::Iteration:
      return {};
    case Kind::When: {
      if (fact.value <= 0) return Text(kMsgHeatingDesign);
      const double month = std::floor(fact.value / 100);
      return FilledIn(kMsgMonthAtHour, {{Kind::Month, month, {}}, {Kind::Hour, fact.value - 100 * month, {}}});
    }
    case Kind::Month:
      return fact.value <= 0 ? Text(kMsgHeatingDesign) : MonthCaption(static_cast<int16_t>(fact.value));
    case Kind::Hour:
      return HourText(fact.value);
    case Kind::Hours:
      return HoursText(static_cast<uint32_t>(fact.value));
    case Kind::Remedies:
      return RemediesText(static_cast<uint32_t>(fact.value));
    case Kind::Temperature:
      return Quantity(fact.value, units::kTemperature, "#0.0");
    case Kind::TemperatureDifference:
      return Quantity(fact.value, units::kTemperatureDifference, "#0.0");
    case Kind::TemperatureChange:
      return Quantity(fact.value, units::kTemperatureDifference);
    case Kind::Count:
      return FormatValue(fact.value, "#0");
    case Kind::Percent:
      return FormatValue(fact.value, ShowingPattern(fact.value)) + " %";
    case Kind::Airflow:
      return AirflowQuantity(fact.value);
    case Kind::Fraction:
      return FormatValue(fact.value, "0.00");
    case Kind::Heat:
      return Quantity(fact.value, units::kHeatRate, "#0");
  }
  return {};
}

// A message with facts in the places %1, %2, ... mark, in their order.
std::string FilledIn(int32_t message, const std::vector<VTMDesignLoadObj11::WarningFact>& facts) {
  std::string text = Text(message);
  for (std::size_t k = facts.size(); k >= 1; --k) {  // %10 before %1
    const std::string mark = "%" + std::to_string(k);
    const std::string fact = FactText(facts[k - 1]);
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + fact.size()))
      text.replace(at, mark.size(), fact);
  }
  return text;
}

// The program's text of a warning, each of its rows on a line of its own.
std::string Worded(const VTMDesignLoadObj11::DesignWarning& warning) {
  const WarningMessages messages = MessagesOf(warning);
  if (messages.text == 0) return warning.warning.Description;
  std::string text = FilledIn(messages.text, warning.facts);
  for (const auto& row : warning.rows) text += "\r\n" + FilledIn(messages.row, row);
  return text;
}

// The engine words its warnings for the log, in °F: the engineer reads the
// program's own text of them.
std::string EngineWarningText(const vb::ErrorInfo& warning) {
  switch (warning.Number) {
    case Simrel::simerr::ReclaimStateNotFound:
      return Text(kMsgReclaimSkipped);
    default:
      return warning.Description;
  }
}

}  // namespace

CalculationWarnings::CalculationWarnings(VTMDesignLoadObj11::CDesignLoad& facade)
    : connection_(std::make_unique<vb::Connection>(facade.OnWarning.Connect(
          [this](const vb::ErrorInfo& warning, std::string_view, std::string_view, std::string_view) {
            // The engine's own warnings in the program's words; any other in its source's.
            warnings_.push_back(EngineWarningText(warning));
          }))),
      designConnection_(std::make_unique<vb::Connection>(facade.OnDesignWarning.Connect(
          [this](const VTMDesignLoadObj11::DesignWarning& warning) { warnings_.push_back(Worded(warning)); }))) {}

CalculationWarnings::~CalculationWarnings() = default;

void CalculationWarnings::Show(const std::string& systemName) {
  if (warnings_.empty()) return;
  std::string text = Text(kMsgWarningsOf) + systemName + Text(kMsgWarningsFollow);
  for (const std::string& warning : warnings_) text += "\r\n\r\n" + warning;
  warnings_.clear();
  Busy(false);
  MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
  Busy(true);
}

namespace {

// Ends a step of the run with its message, the cursor back first.
bool StopRun(int32_t message) {
  Busy(false);
  MsgBox(Text(message), MsgButtons::OK, MsgIcon::Critical);
  return false;
}

// A space the load dropped from a zone (no longer linked to the system:
// deleted, or named by a damaged file or link row) would be lost without a
// word by the schedule generation's save, and a zone left without a space
// cannot be calculated. The run stops before anything is saved, naming the
// zone and the space.
bool StopForDroppedSpace(VTMSystemObj10::CAirSystem& system) {
  const VTMSystemObj10::CAirSystem::DroppedSpace& dropped = system.DroppedSpaces().front();
  Busy(false);
  MsgBox(system.DroppedSpaceText(dropped) +
             " Nothing was saved. Open the air system, check the spaces of its zones and save it, then run the "
             "reports again.",
         MsgButtons::OK, MsgIcon::Critical);
  return false;
}

}  // namespace

bool SystemCalcReport::LoadDesignData(int16_t systemIndex) {
  return Trapped(kModule, "LoadDesignData", false, [&] {
    results_ = std::make_unique<VTMDesignLoadObj11::CDesignLoad>();
    resultsErrors_ = std::make_unique<vb::Connection>(ShowCalculationErrors(*results_));
    results_->SetAirSystem(*airSystem_);
    SetupDesignLoad(*results_);
    return results_->Load(systemIndex);
  });
}

SystemReportRunResult SystemCalcReport::GenerateSystemCalcReport(
    const std::vector<int16_t>& chosen, QMV42RPO::CDesSysReportsStruct& selection, const SystemReportChoices& choices,
    const std::string& systemFolderText, const std::string& action, const std::string& outputFile,
    const std::string& outputFolder) {
  SystemReportRunResult result;
  Busy(true);
  std::optional<dao::Database> db;
  Trapped(kModule, "GenerateSystemCalcReport", [&] {
    UpdateUnits();
    view_.ShowMessageFrame(true);
    // Each step says why it stopped the run before it returns False.
    if (!OpenProject(db)) return;
    // The run reads the project's inputs and results many times over: under
    // one read of the file, which whatever writes to it ends first.
    const dao::ReadScope reads(*db);
    static_cast<void>(GenerateSchedules(chosen) && PassInputCheck(chosen, selection, result) &&
                      CalculateStaleResults(chosen, *db, result) &&
                      MakeReports(chosen, choices, {systemFolderText, action, outputFile, outputFolder}, result));
  });
  view_.ShowProgressFrame(false);
  view_.ShowMessageFrame(false);
  resultsErrors_.reset();
  results_.reset();
  airSystem_.reset();
  if (db) db->Close();
  Busy(false);
  return result;
}

bool SystemCalcReport::OpenProject(std::optional<dao::Database>& db) {
  try {
    db = dao::DBEngine::Instance().OpenDatabase(project_.File(ProjectSchema::IndexDatabaseSuffix));
    airSystem_ = std::make_unique<VTMSystemObj10::CAirSystem>();
    OpenForReports(*airSystem_, project_, *db);
    return true;
  } catch (...) {
    return StopRun(kMsgNotPrepared);
  }
}

bool SystemCalcReport::GenerateSchedules(const std::vector<int16_t>& chosen) {
  ScheduleGeneration schedules({project_.File(ProjectSchema::IndexDatabaseSuffix),
                                project_.File(ProjectSchema::TreeDatabaseSuffix),
                                project_.File(ProjectSchema::ScheduleFileSuffix),
                                project_.File(ProjectSchema::SpaceFileSuffix)});
  // The generation says itself why a system's schedules could not be made;
  // a system that cannot be read (its file damaged) stops the run here with
  // its own error, which names it and what is wrong.
  for (int16_t index : chosen) {
    const vb::Connection errors = ShowCalculationErrors(*airSystem_);
    // A system whose file is there but whose AirSystemIndex row is gone (its
    // nIndex damaged) loads as none, without a word.
    if (!airSystem_->Load(index))
      return NotLoaded(airSystem_->GetDBHandle(), "AirSystemIndex", index, "the report run asks for the air system");
    if (!airSystem_->DroppedSpaces().empty()) return StopForDroppedSpace(*airSystem_);
    if (!schedules.Generate(*airSystem_)) return false;
  }
  return true;
}

bool SystemCalcReport::PassInputCheck(const std::vector<int16_t>& chosen, QMV42RPO::CDesSysReportsStruct& selection,
                                      SystemReportRunResult& result) {
  if (!CheckInputData(project_, chosen, selection)) {
    Busy(false);
    view_.ShowMessageFrame(false);
    if (MsgBox(Text(kMsgInputErrors) + "\r\n" + Text(kMsgShowErrorReport), MsgButtons::YesNo, MsgIcon::Critical,
               Text(kMsgInputErrorsTitle)) == MsgAnswer::Yes)
      basErrReport::GenerateErrorReport("Preview");
    return false;
  }
  result.inputCheckPassed = true;
  view_.ShowMessageFrame(false);
  return true;
}

bool SystemCalcReport::CalculateStaleResults(const std::vector<int16_t>& chosen, dao::Database& db,
                                             SystemReportRunResult& result) {
  if (!weather_) {
    // A design weather that cannot be read stops the run with its one
    // error, which names the site and what is wrong, instead of running on zeros.
    auto weather = std::make_unique<QMV42WOL::CWeather>();
    weather->SetDBHandle(db);
    weather->SetDesFileName(project_.File(ProjectSchema::DesignWeatherFileSuffix));
    const vb::Connection errors = ShowCalculationErrors(*weather);
    if (!weather->Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS | QMV42WOL::WIOL_DESMONTHLYDATA)) return false;
    weather_ = std::move(weather);
  }
  const int16_t method = ChosenCalculationMethod(gstrRTSCalcMethod);
  for (int16_t index : chosen) {
    if (!airSystem_->Load(index)) continue;
    VTMDesignLoadObj11::CDesignLoad facade;
    const vb::Connection errors = ShowCalculationErrors(facade);
    CalculationWarnings warnings(facade);
    SetupDesignLoad(facade);
    facade.SetProgressWindow(calcWindow_);
    const ResultsState state = BringResultsUpToDate(*airSystem_, facade, *weather_, method,
                                                    project_.File(ProjectSchema::IndexDatabaseSuffix));
    warnings.Show(vb::Trim(airSystem_->GetAirSystem().Name()));
    if (state == ResultsState::Failed) return false;  // cancelled, or the calculation said why
    if (state == ResultsState::NotSaved) return StopRun(kMsgResultsNotSaved);
    if (state == ResultsState::Calculated) result.calculated.push_back(index);
  }
  return true;
}

bool SystemCalcReport::MakeReports(const std::vector<int16_t>& chosen, const SystemReportChoices& choices,
                                   const ReportRequest& request, SystemReportRunResult& result) {
  view_.ShowMessageFrame(true);
  const std::filesystem::path runFolder = StartReportRun(request.action, vb::Trim(request.outputFile).empty() ? std::string() : request.outputFolder, request.outputFile);
  view_.ShowMessageFrame(false);
  view_.ShowProgressFrame(true);
  view_.SetProgressCaption(Text(kMsgCheckingInputs));
  view_.SetProgressValue(0);

  Run run(*this, runFolder, request.systemFolderText + Text(kMsgTagBase));
  for (int16_t index : chosen) {
    // A system that no longer reads ends the run with the reports made so far.
    if (!airSystem_->Load(index)) {
      StopRun(kMsgSystemNotRead);
      break;
    }
    if (!LoadDesignData(index)) return StopRun(kMsgResultsNotRead);
    if (!run.ReportsOf(choices, result.tags)) return false;
  }
  view_.ShowProgressFrame(false);
  if (gobjReportBuilder->QueuedReports() > 0) {
    DisplayReport(request.action);
    result.produced = true;
  }
  DeleteMatchingFiles(runFolder, "Temp*", "XML");
  return true;
}

}  // namespace QRD41

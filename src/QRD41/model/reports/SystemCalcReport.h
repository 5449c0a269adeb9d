#pragma once
// The system design report run: for the air systems chosen in the project
// tree it brings their schedules up to date, checks their inputs, calculates
// those whose stored results are missing, stale or of the other method, and
// then makes the chosen reports of every system through the report builder.
//
// The report dialog hands the run its choices and draws the run's message
// and progress frames; the calculation shows its own progress window with a
// Cancel button.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QRD41/model/reports/SystemReportData.h"

namespace QMV42RPO {
class CDesSysReportsStruct;
}
namespace QMV42WOL {
class CWeather;
}
namespace VTMDesignLoadObj11 {
class CDesignLoad;
class CalcProgressWindow;
}  // namespace VTMDesignLoadObj11
namespace VTMSystemObj10 {
class CAirSystem;
}

namespace vb {
class Connection;
}
namespace dao {
class Database;
}

namespace QRD41 {

// The project a run works on.
struct SystemReportProject {
  std::filesystem::path workFolder;
  std::filesystem::path programFolder;
  std::filesystem::path File(std::string_view suffix) const;  // work folder / prefix & suffix
};

// An air system node of the project tree, as the input check walks them.
struct SystemNode {
  int16_t index = 0;      // the node's tag: the system's record index
  int zoneNodes = 0;      // the node's children
  bool chosen = false;    // selected or marked
};

// The chosen systems that load, in tree order; nullopt when the check
// refused the run (after its message): a chosen system without zones, a
// single-zone system of more than one zone, another of more than 100 zones.
// An unexpected error refuses the run too, after the procedure error box.
std::optional<std::vector<int16_t>> DataCheck(const SystemReportProject& project,
                                              const std::vector<SystemNode>& systemNodes);

// The report input check of the chosen systems: True when it found nothing;
// otherwise gaInputErrors holds what it found.
bool CheckInputData(const SystemReportProject& project, const std::vector<int16_t>& chosen,
                    QMV42RPO::CDesSysReportsStruct& selection);

// A report's time: its peak hour, or a month (1 to 12) and an hour (0 to 23).
struct ReportTime {
  bool peak = true;
  int16_t month = 1;
  int16_t hour = 0;
};

// The reports the dialog chose. The advanced reports are made only with
// `advanced` set.
struct SystemReportChoices {
  bool sizingSummary = false;
  bool loadSummary = false;
  ReportTime loadSummaryTime;
  bool zoneLoadSummary = false;
  ReportTime zoneLoadSummaryTime;
  bool psychrometricChart = false;
  ReportTime psychrometricChartTime;  // the chart's own: its Peak, month and hour
  bool advanced = false;
  bool ventilationSizing = false;
  bool hourlySystemLoads = false;
  int16_t hourlySystemFirstMonth = 1, hourlySystemLastMonth = 1;
  bool hourlyZoneLoads = false;
  int16_t hourlyZoneFirstMonth = 1, hourlyZoneLastMonth = 1;
  bool psychrometricTable = false;
  ReportTime psychrometricTime;  // the table's
};

// The dialog's frames as the run drives them.
class SystemReportView {
 public:
  virtual ~SystemReportView() = default;
  virtual void ShowMessageFrame(bool shown) = 0;
  virtual void ShowProgressFrame(bool shown) = 0;
  virtual void SetProgressCaption(const std::string& caption) = 0;
  virtual void SetProgressValue(int value) = 0;
};

// What one run did, for its caller and its tests.
struct SystemReportRunResult {
  bool inputCheckPassed = false;
  std::vector<int16_t> calculated;  // systems calculated and saved in this run
  std::vector<std::string> tags;    // the reports handed to the builder, in order
  bool produced = false;            // the builder produced them
};

// What a design calculation went on despite (its warnings), kept while it
// runs and shown to the engineer in one message once it has ended, so that no
// box holds the calculation up halfway: the engine's warnings and the
// calculation's own, each in the program's words, with their values in the
// engineer's unit system. Listens for as long as it lives.
class CalculationWarnings {
 public:
  explicit CalculationWarnings(VTMDesignLoadObj11::CDesignLoad& facade);
  ~CalculationWarnings();
  CalculationWarnings(const CalculationWarnings&) = delete;
  CalculationWarnings& operator=(const CalculationWarnings&) = delete;

  // The warnings kept since the last call, in one message that names the air
  // system; nothing when there are none.
  void Show(const std::string& systemName);

 private:
  std::vector<std::string> warnings_;
  std::unique_ptr<vb::Connection> connection_, designConnection_;
};

class SystemCalcReport {
 public:
  SystemCalcReport(SystemReportProject project, SystemReportView& view);
  ~SystemCalcReport();

  // The window the calculations show their progress in (none: they run
  // straight through).
  void SetCalcProgressWindow(VTMDesignLoadObj11::CalcProgressWindow* window) { calcWindow_ = window; }

  // One run over `chosen` in the report action ("Preview", "Print" or
  // "Save" with an output file). The tag names of the reports are the text
  // of the air systems' folder, " Reports" and a number counted across the run.
  SystemReportRunResult GenerateSystemCalcReport(const std::vector<int16_t>& chosen,
                                                 QMV42RPO::CDesSysReportsStruct& selection,
                                                 const SystemReportChoices& choices, const std::string& systemFolderText,
                                                 const std::string& action, const std::string& outputFile = {},
                                                 const std::string& outputFolder = {});

  // Replaces the results object by a new one holding the stored results of
  // the loaded system; False when they cannot be read.
  bool LoadDesignData(int16_t systemIndex);

 private:
  class Run;
  // Where and how the reports of a run go.
  struct ReportRequest {
    const std::string& systemFolderText;
    const std::string& action;
    const std::string& outputFile;
    const std::string& outputFolder;
  };
  // The steps of a run, in order; each returns False when it stopped the run
  // and has said why.
  bool OpenProject(std::optional<dao::Database>& db);
  bool GenerateSchedules(const std::vector<int16_t>& chosen);
  bool PassInputCheck(const std::vector<int16_t>& chosen, QMV42RPO::CDesSysReportsStruct& selection,
                      SystemReportRunResult& result);
  bool CalculateStaleResults(const std::vector<int16_t>& chosen, dao::Database& db, SystemReportRunResult& result);
  bool MakeReports(const std::vector<int16_t>& chosen, const SystemReportChoices& choices, const ReportRequest& request,
                   SystemReportRunResult& result);
  void AttachAirSystem(VTMSystemObj10::CAirSystem& system);
  void SetupDesignLoad(VTMDesignLoadObj11::CDesignLoad& facade) const;

  SystemReportProject project_;
  SystemReportView& view_;
  VTMDesignLoadObj11::CalcProgressWindow* calcWindow_ = nullptr;
  std::unique_ptr<QMV42WOL::CWeather> weather_;
  std::unique_ptr<VTMSystemObj10::CAirSystem> airSystem_;
  std::unique_ptr<VTMDesignLoadObj11::CDesignLoad> results_;
  std::unique_ptr<vb::Connection> resultsErrors_;  // shows what the results object reports
};

}  // namespace QRD41

#pragma once
// The program's side of a system design report run in a test: the report
// environment on the program folder's own templates and texts, the message
// boxes answered by the test, the report builder's options file in a configuration
// folder of the test's own, and a report dialog that records its frames.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "QMV42RPO/CDesSysReportsStruct.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/reports/SystemCalcReport.h"
#include "QRD41/model/reports/basErrReport.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41SystemReports/OfficeFloorProject.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "vb/Convert.h"

namespace QRD41::test {

// Every report of the dialog, the hourly ones for July, the psychrometric
// table and chart at the cooling coil's peak; the two load summaries at
// their peak or at July 15:00.
inline SystemReportChoices EveryReport(bool summariesAtPeak) {
  SystemReportChoices c;
  c.sizingSummary = c.loadSummary = c.zoneLoadSummary = c.psychrometricChart = true;
  c.loadSummaryTime = c.zoneLoadSummaryTime = {summariesAtPeak, 7, 15};
  c.advanced = c.ventilationSizing = c.hourlySystemLoads = c.hourlyZoneLoads = c.psychrometricTable = true;
  c.hourlySystemFirstMonth = c.hourlySystemLastMonth = 7;
  c.hourlyZoneFirstMonth = c.hourlyZoneLastMonth = 7;
  c.psychrometricTime = c.psychrometricChartTime = {true, 7, 15};
  return c;
}

class RecordedView : public SystemReportView {
 public:
  void ShowMessageFrame(bool shown) override { messageFrame = shown; }
  void ShowProgressFrame(bool shown) override { progressFrame = shown; }
  void SetProgressCaption(const std::string& caption) override { captions.push_back(caption); }
  void SetProgressValue(int value) override { progress = value; }

  bool messageFrame = false, progressFrame = false;
  int progress = 0;
  std::vector<std::string> captions;
};

// What the last run's reports printed that no design holds: no number at
// all, or a number of a size no design reaches. Until each report value is
// checked against the limits its form enforces, that is the whole check.
// A number a report prints as its own field: between a tag's end and the next.
inline const std::regex& PrintedNumber() {
  static const std::regex number(R"(>\s*([-+]?(?:[0-9][0-9,]*(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][-+]?[0-9]+)?)\s*<)");
  return number;
}

// The largest size of a number the last run's reports printed.
inline double LargestPrinted() {
  double largest = 0;
  if (!gobjReportBuilder) return largest;
  for (const auto& [tag, xml] : gobjReportBuilder->LastData())
    for (std::sregex_iterator m(xml.begin(), xml.end(), PrintedNumber()), end; m != end; ++m) {
      std::string text = (*m)[1].str();
      std::erase(text, ',');
      largest = std::max(largest, std::fabs(vb::Val(text)));
    }
  return largest;
}

inline std::vector<std::string> PrintedValuesNoDesignHolds() {
  constexpr double kBeyondAnyDesign = 1e12;
  const std::regex& number = PrintedNumber();
  static const std::regex notANumber(R"(>\s*[-+]?(?:nan|inf|infinity|1\.#INF|1\.#IND)\s*<)", std::regex::icase);
  std::vector<std::string> printed;
  if (!gobjReportBuilder) return printed;  // the run stopped before any report
  for (const auto& [tag, xml] : gobjReportBuilder->LastData()) {
    for (std::sregex_iterator m(xml.begin(), xml.end(), notANumber), end; m != end; ++m)
      printed.push_back(tag + ": " + m->str());
    for (std::sregex_iterator m(xml.begin(), xml.end(), number), end; m != end; ++m) {
      std::string text = (*m)[1].str();
      std::erase(text, ',');
      if (std::fabs(vb::Val(text)) >= kBeyondAnyDesign) printed.push_back(tag + ": " + (*m)[1].str());
    }
  }
  return printed;
}

class ReportRunFixture {
 public:
  // The office floor of five zones, or of `zones` zones of its five spaces each.
  explicit ReportRunFixture(int16_t zones = OfficeFloorProject::Zones)
      : floor(OfficeFloorProject().spaceNames, zones, zones != OfficeFloorProject::Zones) {
    MakeCurrent();
    zelkor::test::WriteText(ReportOptionsFile(),
                            "<Options><Option><Name>cmbUnitOfMeasure</Name><Value>ENGLISH</Value></Option></Options>");
  }
  // Points the program's report environment, texts and message boxes at
  // this fixture's, as its constructor does: the last fixture made has them.
  void MakeCurrent() {
    gReportEnvironment = {ZELKOR_PROG_DIR, suite.path(), "QRD41", "Zelkor", "J. Ortega",
                          [] { return std::string(" Lakeside Offices "); }};
    gobjResource = &resource;
    gobjMessages = &messages;
    gstrVersion = "4.10";
    gstrAppTitle = "Zelkor 4.10";
  }
  ~ReportRunFixture() {
    gobjResource = nullptr;
    gobjMessages = nullptr;
    gobjReportBuilder.reset();
    gaInputErrors.clear();
    gstrUnits = "ENGLISH";
    gstrRTSCalcMethod = "False";
  }

  SystemReportProject Project() const { return {floor.project.Folder(), ZELKOR_PROG_DIR}; }

  // One run of the chosen reports over the office floor's air system,
  // saved to a file.
  SystemReportRunResult RunReports(const SystemReportChoices& choices) {
    SystemCalcReport report(Project(), view);
    return report.GenerateSystemCalcReport({static_cast<int16_t>(floor.systemIndex)}, selection, choices,
                                           "Air Systems", "Save", "reports.rtf", output.path().string() + "/");
  }
  const Vrbex11::ReportBatch& Produced() const { return gobjReportBuilder->LastBatch(); }

  // The messages shown, but for the calculations' warnings, which depend on
  // how well the office floor's design holds.
  std::vector<std::string> ShownTexts() const { return Shown(false); }
  // The calculations' warnings shown, one message a calculation.
  std::vector<std::string> WarningTexts() const { return Shown(true); }

  std::vector<std::string> Shown(bool warnings) const {
    std::vector<std::string> texts;
    for (const auto& m : messages.shown)
      if (m.text.starts_with(Text(6725)) == warnings) texts.push_back(m.text);
    return texts;
  }

  OfficeFloorProject floor;
  zelkor::test::TempDir suite, output;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  CResource resource{ZELKOR_PROG_DIR, messages, units};
  QMV42RPO::CDesSysReportsStruct selection;
  RecordedView view;
};

}  // namespace QRD41::test

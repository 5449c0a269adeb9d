#pragma once
// What the program showed while a run of a test's project went through its
// reports: each report's error boxes and the values it printed that no design
// holds, gathered as the form that runs the report would show them. Shared
// by the report tests and the programs that run many projects through the
// reports (bench/damaged, bench/stations).

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QRD41SystemReports/ReportRunFixture.h"
#include "Vrbex11/OutputDevice.h"

namespace QRD41::test {

// Stands in for the program's report viewer: a run whose input check fails
// asks whether to preview the input error report, and the answer Yes must
// open it, as the program does, not end in a second box for want of a viewer.
class ViewerStandIn : public Vrbex11::OutputDevice {
 public:
  void Preview(const Vrbex11::ReportBatch&) override {}
  bool Print(const Vrbex11::ReportBatch&) override { return false; }
  void SavePdf(const Vrbex11::ReportBatch&, const std::filesystem::path&) override {}
  std::string PicturePng(const std::filesystem::path&, double, double) override { return {}; }
};

// The viewer stand-in as the default output device while it is held.
class ViewerStandInUsed {
 public:
  ViewerStandInUsed() { Vrbex11::SetDefaultOutputDevice(std::make_shared<ViewerStandIn>()); }
  ~ViewerStandInUsed() { Vrbex11::SetDefaultOutputDevice(nullptr); }
  ViewerStandInUsed(const ViewerStandInUsed&) = delete;
  ViewerStandInUsed& operator=(const ViewerStandInUsed&) = delete;
};

// What one report (or step) of a run showed: its error boxes, the values it
// printed that no design holds (PrintedValuesNoDesignHolds), and whether it
// produced what it was asked for or a box said why not.
struct Shown {
  std::string report;
  std::vector<std::string> boxes, outside;
  bool made = true;
  double largest = 0;  // the largest size of a number it printed
};

// Runs one report (or step) of `program`'s project and notes what it showed.
// An exception is raised to the form that ran it, which shows it in a box of
// its own. `produced`, when given, is what the run set to say whether it
// produced what it was asked for.
inline void ShowReport(ReportRunFixture& program, std::vector<Shown>& shown, const std::string& report,
                       const std::function<void()>& run, const bool* produced = nullptr) {
  program.messages.shown.clear();
  gobjReportBuilder.reset();
  try {
    run();
  } catch (const std::exception& e) {
    std::vector<std::string> boxes = program.ShownTexts();
    boxes.push_back(std::string("raised: ") + e.what());
    shown.push_back({report, boxes, {}});
    return;
  }
  const std::vector<std::string> boxes = program.ShownTexts();
  shown.push_back(
      {report, boxes, PrintedValuesNoDesignHolds(), !produced || *produced || !boxes.empty(), LargestPrinted()});
}

// Says on standard output what the reports that showed anything showed.
inline void TellShown(const std::vector<Shown>& shown) {
  for (const Shown& s : shown) {
    if (!s.made) std::printf("%s: produced nothing and showed no box\n", s.report.c_str());
    if (s.boxes.empty() && s.outside.empty()) continue;
    std::printf("%s: %zu boxes\n", s.report.c_str(), s.boxes.size());
    for (const std::string& box : s.boxes) std::printf("  box: %.300s\n", box.c_str());
    for (std::size_t k = 0; k < s.outside.size() && k < 5; ++k)
      std::printf("  outside: %.200s\n", s.outside[k].c_str());
  }
}

}  // namespace QRD41::test

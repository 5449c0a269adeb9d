#pragma once
// What the system design reports have in common: the data document every
// report fills (its header and its values), the report progress bar that
// the writers move, the number texts of the values, and the paging of the
// zone reports.
//
// Values are written in the units the results are stored in (inch-pound);
// the report definitions convert them for display in the unit system the
// report builder is told.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Vrbex11/ReportData.h"
#include "xml/DOMDocument.h"

namespace QRD41 {

// The report progress bar of the report dialog, 0 to 100.
class ReportProgress {
 public:
  explicit ReportProgress(std::function<void(int)> show = {}) : show_(std::move(show)) {}
  void Reset() { Set(0); }
  // Adds `step` points; the bar stops at 100.
  void Step(int step) { Set(value_ + step < 100 ? value_ + step : 100); }
  void Finish() { Set(100); }
  int Value() const { return value_; }

 private:
  void Set(int value) {
    value_ = value;
    if (show_) show_(value_);
  }
  int value_ = 0;
  std::function<void(int)> show_;
};

// A report data document being filled: its header first, then its values.
class SystemReportDocument {
 public:
  SystemReportDocument(Vrbex11::ReportDataDocument& document, ReportProgress& progress)
      : document_(document), progress_(progress) {}

  // The header: project name, preparer, tag name, program name and version.
  void WriteHeader(const std::string& tagName);
  void Add(std::string_view fullName, const std::string& value) { document_.AddDataElement(value, fullName); }
  bool Wrote(const std::string& fullName) const { return document_.Has(fullName); }
  // A value of a table row: the name alone for row 1, the name followed by
  // the row number for the others.
  void AddRow(std::string_view fullName, int row, const std::string& value);
  void Step(int points) { progress_.Step(points); }
  // The row numbers written, in order, each once.
  const std::vector<int>& Rows() const { return rows_; }
  // The blocks written (months or zones of a page), for reports made of
  // repeated blocks.
  void SetBlocks(int blocks) { blocks_ = blocks; }
  int Blocks() const { return blocks_; }

 private:
  Vrbex11::ReportDataDocument& document_;
  ReportProgress& progress_;
  std::vector<int> rows_;
  int blocks_ = 1;
};

// Gives the report builder, under the name `copyName`, a copy of a report
// definition for the data written: every table marked perrow="true" repeats
// its one template row for each of the rows, and the elements marked
// perblock="true" are repeated, as a group after the first, for each further
// block. The values of row or block n > 1 are named with the suffix n. An
// element marked ifwritten="Name" stays only when the data has a value of
// that name. The copy stays in memory, and pages whose data has the same
// rows, blocks and named values share one. Raises when the definition does
// not load. `edit`, when given, then changes what only that report knows
// (the name of its picture), in a copy of its own.
using DefinitionEdit = std::function<void(xml::DOMDocument&)>;
void AddDefinitionCopy(const std::filesystem::path& definition, const SystemReportDocument& data,
                       const std::string& copyName, const DefinitionEdit& edit = {});

// The caption of design month 1 to 12, or of the heating design (month 0).
// Raises for any other month.
std::string MonthCaption(int16_t month);
// A design day's hour as every report writes it: "July 1500" for month 7 and
// hour 15, "July 0900" for hour 9.
std::string PeakTimeText(int16_t month, int16_t hour);
// The time of a cooling peak: its design day's hour, or "-" for a zone or a
// coil that never cools on a design day (month below 1).
std::string CoolingPeakText(int16_t month, int16_t hour);
// The time of a coil's cooling peak of `load`: its design day's hour, the
// heating design's caption for a coil that cooled most there (month 0 with
// a load), or "-" for a coil that never cools.
std::string CoilPeakText(int16_t month, int16_t hour, float load);

// A number through a display pattern ("##0.0").
std::string FormatValue(double value, std::string_view pattern);
// A single-precision number in its shortest text that reads back as the
// same number (1234.567 stays 1234.567; 100 is "100").
std::string NumberText(float value);
// A double-precision number in its shortest text (91 or 32.8).
std::string ShortestText(double value);
// A number through a pattern and then as a plain number: "100.3" for 100.26
// with "##0.0", "1234" for 1234.0.
std::string FormattedNumberText(double value, std::string_view pattern);

// A page of a zone report: two zones, or the last zone alone.
struct ZoneReportPage {
  int16_t firstZone;
  int16_t lastZone;
};
std::vector<ZoneReportPage> ZonePages(int16_t zoneCount);
// The progress points of one page: 100 over the page count, rounded half to
// even (8 pages give 12). Zero pages have no step: a system without zones
// makes no zone report (the caller says so to the user).
int PageStep(std::size_t pageCount);
// The months from `first` to `last` (1 to 12), past December into the next
// year when `last` is before `first`: November to February gives 11, 12, 1, 2.
std::vector<int16_t> ReportMonths(int16_t first, int16_t last);

}  // namespace QRD41

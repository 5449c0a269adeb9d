#pragma once
// The spreadsheet input report: the spaces of the spreadsheet as its grid
// holds them at the moment of printing, five spaces side by side, in five
// parts per set of spaces: general data and internal loads, walls, roofs,
// outdoor air with infiltration and floors, and partitions.
//
// Each part fills a data document from the common template and fits a copy
// of its definition (one per part and unit system) to the spaces of the
// set. Both are written into the run's own folder under the user's
// temporary folder (never the program folder) and registered with the
// report builder, which makes all parts of all sets into one report. The
// values stay as the grid holds them, in inch-pound units; the definitions
// convert them and say their units.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Vrbex11/ReportData.h"
#include "xml/DOMDocument.h"

namespace QRD41 {

// The grid-value indexes (0-based) of the space columns of one set, and how
// many of the five are used.
struct SpreadsheetColumnSet {
  std::array<int16_t, 5> columns{};
  int16_t count = 0;
};

// The visible space columns of the grid in sets of at most five, from the
// grid's column widths ("w0,w1,...": w0 the caption column, 0 a hidden
// column).
std::vector<SpreadsheetColumnSet> SpreadsheetColumnSets(const std::string& displayColWidth);
// How many space columns are visible.
int32_t VisibleSpaceColumns(const std::string& displayColWidth);

class SpreadsheetReport {
 public:
  // templates: the program's report templates (only read); runFolder: where
  // the run writes its files; metric: the unit system the grid was built in.
  // progress receives the value of the run's progress bar (0 to 100).
  SpreadsheetReport(std::filesystem::path templates, std::filesystem::path runFolder, bool metric,
                    std::function<void(int32_t)> progress = {});

  // The report of every set of visible columns registered with
  // gobjReportBuilder. False when a template is missing (silently), the
  // grid does not read, or a part failed (after its error box).
  bool GenerateTolvarXML(const std::string& gridXml, const std::string& displayColWidth);

  // The parts of one set; part number n (5 for the first set's first part).
  // True when the part was registered or had nothing to print.
  bool Generate_General_Internal_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set, int16_t n);
  bool Generate_Wall_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set, int16_t n);
  bool Generate_Roof_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set, int16_t n);
  bool Generate_Outdor_Floors_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set, int16_t n);
  bool Generate_Partition_Report(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set, int16_t n);
  // Trims the definition copies of the set's first two parts by what the
  // set has of walls and roofs.
  bool UpdateQDF();

  // The files the run wrote, to be deleted once the report is made.
  const std::vector<std::filesystem::path>& Written() const { return written_; }
  // Deletes the run's own files, and nothing else.
  void DeleteRunFiles();

 private:
  struct ExposureGroups;
  bool ExposureReport(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set, int16_t n,
                      const ExposureGroups& groups, bool& flag);
  Vrbex11::ReportDataDocument NewDataDocument(const xml::DOMDocument& grid, const SpreadsheetColumnSet& set,
                                              int16_t n) const;
  xml::DOMDocument LoadDefinition(int part) const;
  void Save(const xml::DOMDocument& document, const std::string& name);
  void Register(int16_t n, const Vrbex11::ReportDataDocument& data) const;
  void AddProgress(int32_t step);

  std::filesystem::path templates_, runFolder_;
  int16_t unitFlag_;  // 1 English, 2 metric
  std::function<void(int32_t)> progress_;
  int32_t progressValue_ = 0;
  bool wallsFlag_ = false, roofsFlag_ = false;
  int16_t firstPartNumber_ = 0, wallsPartNumber_ = 0;
  std::vector<std::filesystem::path> written_;
};

// The report after the grid's checks: a new report builder, every set of
// visible columns, the preview, and the run's files deleted (also when the
// run failed). gridXml and displayColWidth are the grid control's XML and
// DisplayColWidth.
void RunSpreadsheetReport(const std::string& gridXml, const std::string& displayColWidth, bool metric,
                          const std::function<void(int32_t)>& progress = {});

}  // namespace QRD41

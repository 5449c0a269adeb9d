#pragma once
// Merging a report's data document into its definition (the format is
// described in data/reports/DEFINITIONS.md).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Vrbex11/ReportContent.h"
#include "Vrbex11/ReportData.h"
#include "units/UnitConverter.h"
#include "xml/DOMDocument.h"

namespace Vrbex11 {

struct MergeSettings {
  const units::UnitConverter* Units = nullptr;  // its metric flag is the report's unit system
  std::vector<std::filesystem::path> ImageFolders;  // searched in order for a picture's file
};

// A report definition worked out once, to be merged with the data
// documents of many reports. Raises error 5 with the reason when the
// definition is not a report definition or uses an element or unit the
// builder does not know. The settings must outlive it.
class ReportDefinition {
 public:
  ReportDefinition(const xml::DOMDocument& definition, const MergeSettings& settings);
  ReportContent Merge(const xml::DOMDocument& data) const;
  // The same for a document as a report run filled it: its values are read
  // by name, without elements being made of them.
  ReportContent Merge(const ReportDataDocument& data) const;

  struct Plan;

 private:
  // `resolve` gives the text a data path stands for.
  ReportContent Merge(const std::function<std::string(const std::string&)>& resolve) const;

  std::shared_ptr<const Plan> plan_;
  const MergeSettings& settings_;
};

// The same for one report.
ReportContent MergeReport(const xml::DOMDocument& data, const xml::DOMDocument& definition,
                          const MergeSettings& settings);

// A stored value as a report shows it: numbers converted from inch-pound
// units into the converter's unit system (unit code 0: unchanged) and
// written with the picture of that system; other texts unchanged. With
// `showSmall`, a number below 1 (not 0) that the picture would show with
// fewer than its first two digits shows them.
std::string FormatValue(const std::string& stored, int32_t unitCode, const std::string& englishPicture,
                        const std::string& metricPicture, const units::UnitConverter& converter,
                        bool showSmall = false);

}  // namespace Vrbex11

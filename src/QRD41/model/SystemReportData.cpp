/*
 * Fills the data document of a system report and fits the report definition to the rows in use,
 * with helpers for number texts, zone pages and months. AddRow names values by row and remembers
 * the rows; WriteDefinitionCopy repeats the template row for a given list of rows and points each
 * copy at values named the same way. Both sides must keep the same naming rule, or cells would
 * refer to values that do not exist.
 */
#include "QRD41/model/SystemReportData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "QRD41/model/ReportOutput.h"
#include "QRD41/model/basZelkor.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/NumberFormat.h"
#include "xml/DOMDocument.h"

namespace QRD41 {

void SystemReportDocument::WriteHeader(const std::string& tagName) {
  const std::string project = gReportEnvironment.ProjectName ? gReportEnvironment.ProjectName() : std::string();
  document_.SetNodeText("//Product/Project", vb::Trim(project));
  document_.SetNodeText("//Product/PreparedBy", vb::Trim(gReportEnvironment.UserName));
  document_.SetNodeText("//TagName", tagName);
  document_.SetNodeText("//Product/TagName", tagName);
  document_.SetNodeText("//TagVersion/Value", gstrVersion);
  document_.SetNodeAttribute("//Application", "AppName", vb::Trim(gReportEnvironment.ApplicationName));
  document_.SetNodeAttribute("//Application", "Version", gstrVersion);
  progress_.Step(2);
}

void SystemReportDocument::AddRow(std::string_view fullName, int row, const std::string& value) {
  std::string name(fullName);
  // Row 1 keeps the bare name: Area stays Area for row 1 and becomes Area3 for row 3, as in
  // ReferenceOfRow.
  if (row != 1) name += std::to_string(row);
  Add(name, value);
  if (std::find(rows_.begin(), rows_.end(), row) == rows_.end()) rows_.push_back(row);
}

namespace {

// A value reference of a template row for row n: "...[@FullName='Name']"
// becomes "...[@FullName='Namen']".
std::string ReferenceOfRow(const std::string& reference, int row) {
  const std::string end = "']";
  // Texts that do not end in a quoted name, such as fixed captions, pass unchanged.
  if (row == 1 || reference.size() < end.size() || reference.compare(reference.size() - end.size(), end.size(), end))
    return reference;
  return reference.substr(0, reference.size() - end.size()) + std::to_string(row) + end;
}

void RepeatRow(xml::Node table, const std::vector<int>& rows) {
  xml::Node templateRow = table.selectSingleNode("row");
  if (!templateRow) vb::Raise(vb::err::ObjectVariableNotSet, "A per-row table of the report definition has no row.");
  for (int row : rows) {
    xml::Node copy = templateRow.cloneNode(true);
    // Identifiers run one ahead of the rows, so row 1 gets 2; the rows attribute below is likewise
    // one more than the number of copies.
    copy.setAttribute("id", std::to_string(row + 1));
    for (xml::Node cell : copy.childNodes()) {
      xml::Node data = cell.selectSingleNode("data");
      if (data) data.SetText(ReferenceOfRow(data.text(), row));
    }
    table.appendChild(copy);
  }
  // Removed last, since every copy is cloned from it.
  table.removeChild(templateRow);
  table.setAttribute("rows", std::to_string(rows.size() + 1));
}

}  // namespace

void WriteDefinitionCopy(const std::filesystem::path& definition, const std::vector<int>& rows,
                         const std::filesystem::path& copy) {
  xml::DOMDocument document;
  if (!document.load(definition))
    vb::Raise(vb::err::FileNotFound,
              "The report definition " + definition.string() + " does not load: " + document.parseError().reason);
  for (xml::Node table : document.selectNodes("//table[@perrow='true']")) RepeatRow(table, rows);
  document.save(copy);
}

std::string FormatValue(double value, std::string_view pattern) { return vb::FormatNumber(value, pattern); }

std::string NumberText(float value) {
  char text[32];
  // Gives the shortest text that reads back as the same float, so 0.1f becomes 0.1 without the
  // extra digits of a double.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string FormattedNumberText(double value, std::string_view pattern) {
  const std::string formatted = vb::Trim(FormatValue(value, pattern));
  // Reading the formatted text back keeps its rounding but drops padding: 12.5 under 0.00 becomes
  // 12.50 and then 12.5.
  const double reread = std::stod(formatted);
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, reread);
  return std::string(text, result.ptr);
}

std::vector<ZonePage> ZonePages(int16_t zoneCount) {
  std::vector<ZonePage> pages;
  // Five zones give the pairs 1-2, 3-4 and 5-5; a last zone without a partner is paired with
  // itself.
  for (int16_t z = 1; z <= zoneCount; z = static_cast<int16_t>(z + 2))
    pages.push_back({z, static_cast<int16_t>(z + 1 <= zoneCount ? z + 1 : z)});
  return pages;
}

int PageStep(std::size_t pageCount) {
  if (pageCount == 0) throw std::invalid_argument("a zone report of no pages has no progress step");
  // Halves round to even by default: 8 pages give 12.5 and a step of 12.
  return static_cast<int>(std::nearbyint(100.0 / static_cast<double>(pageCount)));
}

std::vector<int16_t> ReportMonths(int16_t first, int16_t last) {
  std::vector<int16_t> months;
  // A range over the year's end is unrolled first: 11 to 2 runs from 11 to 14 and yields 11, 12,
  // 1, 2.
  const int end = last < first ? last + 12 : last;
  for (int m = first; m <= end; ++m) months.push_back(static_cast<int16_t>(m > 12 ? m - 12 : m));
  return months;
}

}  // namespace QRD41

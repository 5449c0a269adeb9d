/*
 * Fills the data document of a system design report and fits the report's XML definition to what
 * was filled in. The writers put the header and values in first, since the rows, the blocks and
 * the presence of named values decide which elements of the definition stay and how often they
 * repeat. AddDefinitionCopy then hands the fitted definition to the global report builder, taking
 * it from a cache shared across the program unless the report edits its own. The rest turns
 * months, hours and numbers into the texts the values carry, and splits zones and months into
 * pages and sequences.
 */
#include "QRD41/model/reports/SystemReportData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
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

// The order in which rows are first written is the order their table rows appear in the report,
// and it is part of the key under which fitted definitions are shared. Rows 1, 2, 2, 3 are kept as
// 1, 2, 3.
void SystemReportDocument::AddRow(std::string_view fullName, int row, const std::string& value) {
  std::string name(fullName);
  if (row != 1) name += std::to_string(row);
  Add(name, value);
  if (std::find(rows_.begin(), rows_.end(), row) == rows_.end()) rows_.push_back(row);
}

namespace {

// A value reference for row or block n: "...[@FullName='Name']" becomes
// "...[@FullName='Namen']".
std::string ReferenceOf(const std::string& reference, int n) {
  const std::string end = "']";
  // A text that does not end in a quoted name is left as it is, so a data element holding
  // something else survives the suffixing. For n = 2, "[@FullName='Load']" becomes
  // "[@FullName='Load2']", the name AddRow gives the value of row 2.
  if (n == 1 || reference.size() < end.size() || reference.compare(reference.size() - end.size(), end.size(), end))
    return reference;
  return reference.substr(0, reference.size() - end.size()) + std::to_string(n) + end;
}

// Every value reference below `node` for row or block n.
void Suffix(xml::Node node, int n) {
  for (xml::Node data : node.selectNodes(".//data")) data.SetText(ReferenceOf(data.text(), n));
}

// Each copy is cloned from the untouched template, so the template must stay until the loop ends.
// Row n gets id n + 1 and the count is one more than the copies: rows 1, 2, 3 give ids 2, 3, 4 and
// rows="4". With no rows written the template still goes and the count is 1.
void RepeatRow(xml::Node table, const std::vector<int>& rows) {
  xml::Node templateRow = table.selectSingleNode("row");
  if (!templateRow) vb::Raise(vb::err::ObjectVariableNotSet, "A per-row table of the report definition has no row.");
  for (int row : rows) {
    xml::Node copy = templateRow.cloneNode(true);
    copy.setAttribute("id", std::to_string(row + 1));
    Suffix(copy, row);
    table.appendChild(copy);
  }
  table.removeChild(templateRow);
  table.setAttribute("rows", std::to_string(rows.size() + 1));
}

void RepeatBlocks(xml::DOMDocument& document, int blocks) {
  // The group is gathered before anything is inserted, because the clones carry the perblock mark
  // too and must not be repeated themselves.
  std::vector<xml::Node> group;
  for (xml::Node node : document.selectNodes("//*[@perblock='true']")) group.push_back(node);
  if (group.empty()) return;
  // The insertion point is fixed before the loop. Inserting in front of the same node each time
  // keeps the blocks in ascending order, with the elements of a block together.
  xml::Node after = group.back().nextSibling();
  xml::Node parent = group.back().parentNode();
  for (int block = 2; block <= blocks; ++block)
    for (const xml::Node& node : group) {
      xml::Node copy = node.cloneNode(true);
      Suffix(copy, block);
      parent.insertBefore(copy, after);
    }
}

}  // namespace

namespace {

// What a definition copy depends on: the rows, the blocks, and which of the
// values that elements are kept for were written.
struct CopyShape {
  std::vector<int> rows;
  int blocks = 1;
  std::vector<bool> written;
  // The ordering makes the shape usable as a map key; two pages share a copy only when all three
  // members are equal.
  auto operator<=>(const CopyShape&) const = default;
};

// A definition file as read last, with the names of its ifwritten
// conditions and the copies made of it.
struct KeptDefinition {
  bool read = false;
  std::filesystem::file_time_type modified;
  std::uintmax_t size = 0;
  // Position i here matches position i of CopyShape::written, so both must be built in the same
  // order.
  std::vector<std::string> conditions;
  std::map<CopyShape, std::shared_ptr<const xml::DOMDocument>> copies;
};

xml::DOMDocument LoadDefinition(const std::filesystem::path& definition) {
  xml::DOMDocument document;
  if (!document.load(definition))
    vb::Raise(vb::err::FileNotFound,
              "The report definition " + definition.string() + " does not load: " + document.parseError().reason);
  return document;
}

// Fits a definition to a page's data: its rows, blocks and written values.
void FitToData(xml::DOMDocument& document, const SystemReportDocument& data) {
  // Unwanted elements go first, so that no rows or blocks are made for them. The condition is
  // tested with the name exactly as the definition has it; suffixes are added only to data texts,
  // not to ifwritten.
  for (xml::Node node : document.selectNodes("//*[@ifwritten]"))
    if (!data.Wrote(node.getAttribute("ifwritten").value_or(""))) node.parentNode().removeChild(node);
  for (xml::Node table : document.selectNodes("//table[@perrow='true']")) RepeatRow(table, data.Rows());
  RepeatBlocks(document, data.Blocks());
}

std::shared_ptr<const xml::DOMDocument> MakeCopy(xml::DOMDocument document, const SystemReportDocument& data) {
  FitToData(document, data);
  return std::make_shared<const xml::DOMDocument>(std::move(document));
}

// The copies of every definition this program has used: a report of many
// pages reads and adjusts its definition once per shape of page, not once
// per page. A definition file that changed is read again.
class DefinitionCopies {
 public:
  std::shared_ptr<const xml::DOMDocument> CopyFor(const std::filesystem::path& definition,
                                                  const SystemReportDocument& data) {
    // Held until the copy is returned, since the references into the maps below would not survive
    // another thread clearing or replacing the entry.
    std::lock_guard lock(mutex_);
    KeptDefinition& kept = Current(definition);
    CopyShape shape{data.Rows(), data.Blocks(), {}};
    for (const std::string& name : kept.conditions) shape.written.push_back(data.Wrote(name));
    auto& copy = kept.copies[shape];
    // A null entry means a new shape, or one whose loading failed earlier and is tried again. The
    // file is loaded afresh because fitting changes the document, so an already fitted one cannot
    // serve another shape.
    if (!copy) copy = MakeCopy(LoadDefinition(definition), data);
    return copy;
  }

 private:
  static constexpr std::size_t kMostCopies = 64;  // of one definition; zone reports need a few

  KeptDefinition& Current(const std::filesystem::path& definition) {
    // With an error code these calls do not throw for a missing file; the load further down
    // reports it instead.
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(definition, ec);
    const auto size = std::filesystem::file_size(definition, ec);
    KeptDefinition& kept = definitions_[definition];
    if (kept.read && kept.modified == modified && kept.size == size) {
      // Clearing here, before the caller takes a reference to an entry, keeps the map at 64 copies
      // or fewer. Copies still held elsewhere live on through their shared pointers.
      if (kept.copies.size() >= kMostCopies) kept.copies.clear();
      return kept;
    }
    xml::DOMDocument read = LoadDefinition(definition);
    // Replaced only after the load succeeded. The old copies are dropped with the old entry, as
    // they were made from the earlier contents.
    kept = KeptDefinition{true, modified, size, {}, {}};
    for (xml::Node node : read.selectNodes("//*[@ifwritten]"))
      kept.conditions.push_back(*node.getAttribute("ifwritten"));
    return kept;
  }

  std::mutex mutex_;
  std::map<std::filesystem::path, KeptDefinition> definitions_;
};

}  // namespace

void AddDefinitionCopy(const std::filesystem::path& definition, const SystemReportDocument& data,
                       const std::string& copyName, const DefinitionEdit& edit) {
  static DefinitionCopies copies;
  if (!gobjReportBuilder) vb::Raise(vb::err::ObjectVariableNotSet, "The report builder does not exist.");
  if (!edit) {
    gobjReportBuilder->AddDefinition(copyName, copies.CopyFor(definition, data));
    return;
  }
  // A copy the report changes further is its own, never shared.
  xml::DOMDocument document = LoadDefinition(definition);
  FitToData(document, data);
  edit(document);
  gobjReportBuilder->AddDefinition(copyName, std::make_shared<const xml::DOMDocument>(std::move(document)));
}

// Month 0 is valid and gives text 3778, month 7 gives 3785; 13 raises.
std::string MonthCaption(int16_t month) {
  constexpr int32_t FirstMonthCaption = 3778;  // 3778 + m: the caption of month m
  if (month < 0 || month > 12)
    vb::Raise(vb::err::SubscriptOutOfRange, "There is no design month " + std::to_string(month) + ".");
  return Text(FirstMonthCaption + month);
}

std::string PeakTimeText(int16_t month, int16_t hour) {
  return MonthCaption(month) + " " + FormatValue(hour, "00") + "00";
}

// Month 0 gives "-" here, although PeakTimeText would write the heating design's caption for it.
std::string CoolingPeakText(int16_t month, int16_t hour) {
  return month >= 1 ? PeakTimeText(month, hour) : std::string("-");
}

// The load tells two cases of month 0 apart: with a load above 0 the caption stands alone, without
// an hour; with none the text is "-".
std::string CoilPeakText(int16_t month, int16_t hour, float load) {
  return month == 0 && load > 0 ? MonthCaption(0) : CoolingPeakText(month, hour);
}

std::string FormatValue(double value, std::string_view pattern) { return vb::FormatNumber(value, pattern); }

// The float overload matters: widened to double first, 0.1f would read 0.10000000149011612 instead
// of 0.1. The shortest form of a float or a double fits in 32 characters, and no terminator is
// written, so the end pointer sets the length.
std::string NumberText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string ShortestText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Rounding is done by the pattern, and parsing the result back drops trailing zeros: 99.96 with
// "##0.0" shows as "100.0" and becomes "100".
std::string FormattedNumberText(double value, std::string_view pattern) {
  const std::string shown = vb::Trim(FormatValue(value, pattern));
  const std::optional<double> rounded = vb::ParseNumber(shown);
  return rounded ? ShortestText(*rounded) : shown;  // a value that is no number shows as its mark
}

// Five zones give the pages 1-2, 3-4 and 5-5. No zones give an empty list, which PageStep refuses.
std::vector<ZoneReportPage> ZonePages(int16_t zoneCount) {
  std::vector<ZoneReportPage> pages;
  for (int16_t z = 1; z <= zoneCount; z = static_cast<int16_t>(z + 2))
    pages.push_back({z, static_cast<int16_t>(z + 1 <= zoneCount ? z + 1 : z)});
  return pages;
}

// The steps need not add up to 100: 8 pages of 12 reach 96, while 6 pages of 17 would reach 102
// and are stopped at 100 by the bar. From 200 pages on the step is 0.
int PageStep(std::size_t pageCount) {
  if (pageCount == 0) throw std::invalid_argument("a zone report of no pages has no progress step");
  return static_cast<int>(std::nearbyint(100.0 / static_cast<double>(pageCount)));
}

std::vector<int16_t> ReportMonths(int16_t first, int16_t last) {
  std::vector<int16_t> months;
  // Counting on past 12 handles the turn of the year: 11 to 2 runs from 11 to 14, and 13 and 14
  // become 1 and 2. Equal months give that one month.
  const int end = last < first ? last + 12 : last;
  for (int m = first; m <= end; ++m) months.push_back(static_cast<int16_t>(m > 12 ? m - 12 : m));
  return months;
}

}  // namespace QRD41

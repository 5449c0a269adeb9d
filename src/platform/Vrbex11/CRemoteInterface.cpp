/*
 * Collects data documents and report requests, merges them into one batch and passes that batch to
 * an output device or the RTF writer. Data must be stored under a tag before a report is queued
 * for it, and the merge happens only in makereport, which then sets the used data aside for
 * LastData. Execute stands apart: it draws one graph from a job text and touches none of the
 * queued state. The default device is shared by the whole process, and a builder takes its own
 * pointer to it on construction.
 */
#include "Vrbex11/CRemoteInterface.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <locale>
#include <map>
#include <mutex>
#include <sstream>

#include "Plotvane11/Graph.h"
#include "Vrbex11/Merge.h"
#include "Vrbex11/RtfWriter.h"
#include "os/Files.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "xml/DOMDocument.h"

namespace Vrbex11 {

namespace {

// Held for every read and write of defaultDevice below.
std::mutex deviceMutex;
std::shared_ptr<OutputDevice> defaultDevice;

[[noreturn]] void Fail(const std::string& why) { vb::Raise(vb::err::InvalidProcedureCall, why); }

// The reports are in English whatever the desktop's language: the month is
// named in the classic locale, never in the process's time locale.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct, where localtime would return a buffer shared
  // between threads.
  localtime_r(&now, &local);
  std::ostringstream date;
  date.imbue(std::locale::classic());
  date << std::put_time(&local, "%B %d, %Y");
  return date.str();
}

}  // namespace

void SetDefaultOutputDevice(std::shared_ptr<OutputDevice> device) {
  std::lock_guard lock(deviceMutex);
  defaultDevice = std::move(device);
}

// Returns a shared pointer copied under the lock, so a device in use stays alive when another
// thread sets a new default.
std::shared_ptr<OutputDevice> DefaultOutputDevice() {
  std::lock_guard lock(deviceMutex);
  return defaultDevice;
}

bool MetricOption(const std::filesystem::path& optionsFile) {
  if (optionsFile.empty()) return false;
  xml::DOMDocument options;
  if (!options.load(optionsFile)) return false;
  // The value is the node right after the matching Name. The comparison is exact apart from outer
  // blanks, so "metric" in small letters counts as English.
  for (xml::Node name : options.selectNodes("//Option/Name"))
    if (name.text() == "cmbUnitOfMeasure")
      if (xml::Node value = name.nextSibling()) return vb::Trim(value.text()) == "METRIC";
  return false;
}

// A default set later does not reach a builder that already exists; SetOutputDevice does.
CRemoteInterface::CRemoteInterface() : device_(DefaultOutputDevice()) {}

// The text is stored unparsed, so malformed XML raises an error only when the reports are built.
void CRemoteInterface::AddTag(std::string& tagName, const std::string&, const std::string&, const std::string& dataXml) {
  KeepData(tagName, {dataXml, nullptr});
}

void CRemoteInterface::AddTag(std::string& tagName, const std::string&, const std::string&, ReportDataDocument data) {
  KeepData(tagName, {std::string(), std::make_shared<const ReportDataDocument>(std::move(data))});
}

// A repeated tag replaces its data in place. Reports find their data at build time, so after
// AddTag A, addreport A and a second AddTag A, the queued report shows the second data.
void CRemoteInterface::KeepData(const std::string& tagName, Data data) {
  auto it = std::find_if(tags_.begin(), tags_.end(), [&](const auto& t) { return t.first == tagName; });
  if (it != tags_.end())
    it->second = std::move(data);
  else
    tags_.emplace_back(tagName, std::move(data));
}

void CRemoteInterface::AddDefinition(const std::string& fileName, std::shared_ptr<const xml::DOMDocument> definition) {
  definitions_[fileName] = std::move(definition);
}

std::vector<std::pair<std::string, std::string>> CRemoteInterface::LastData() const {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [tag, data] : lastData_)
    texts.emplace_back(tag, data.document ? data.document->Document().xml() : data.text);
  return texts;
}

// Refusing an unknown tag here is what lets Build use its tag lookup without testing for a miss.
void CRemoteInterface::addreport(std::string& tagName, const std::string&, const std::string& title,
                                 const std::string&, const std::string& definitionFile) {
  const bool known = std::any_of(tags_.begin(), tags_.end(), [&](const auto& t) { return t.first == tagName; });
  if (!known) Fail("No data document was added for the report tag '" + tagName + "'.");
  queue_.push_back({tagName, title, definitionFile});
}

// An absolute name is tried only where it points; a relative one is tried in each search folder in
// order, and the first match wins.
std::filesystem::path CRemoteInterface::FindFile(const std::string& name, const char* what) const {
  if (vb::Trim(name).empty()) Fail(std::string("No ") + what + " was named.");
  // Runs name their files as the systems they were written for do, without
  // regard to case ("TempQDF5.XML" is the file written as "TempQDF5.xml").
  const std::filesystem::path p(name);
  if (p.is_absolute()) {
    if (auto found = os::FindNoCase(p); !found.empty()) return found;
  } else {
    for (const auto& folder : searchFolders_)
      if (auto found = os::FindNoCase(folder / p); !found.empty()) return found;
  }
  vb::Raise(vb::err::FileNotFound, std::string("The ") + what + " '" + name + "' was not found.");
}

// Kept names must match exactly, case included. A definition read from a file is not kept, so each
// call loads it again and returns a new pointer.
std::shared_ptr<const xml::DOMDocument> CRemoteInterface::Definition(const std::string& name) const {
  if (const auto kept = definitions_.find(name); kept != definitions_.end()) return kept->second;
  const std::filesystem::path file = FindFile(name, "report definition");
  auto read = std::make_shared<xml::DOMDocument>();
  if (!read->load(file))
    Fail("The report definition '" + file.string() + "' does not load: " + read->parseError().reason);
  return read;
}

ReportBatch CRemoteInterface::Build() const {
  // Declared before the compiled definitions because the settings point to it, so it outlives
  // them.
  units::UnitConverter converter;
  converter.SetMetricFlag(MetricOption(optionsFile_) ? units::kMetric : units::kEnglish);
  MergeSettings settings{&converter, searchFolders_};
  ReportBatch batch;
  batch.Date = Today();
  // Reports that share a definition (the pages of one report) work it out once.
  std::map<std::shared_ptr<const xml::DOMDocument>, ReportDefinition> definitions;
  for (const auto& q : queue_) {
    const Data& tag = std::find_if(tags_.begin(), tags_.end(), [&](const auto& t) { return t.first == q.Tag; })->second;
    xml::DOMDocument read;
    if (!tag.document && !read.loadXML(tag.text))
      Fail("The data document of '" + q.Tag + "' does not load: " + read.parseError().reason);
    // The map key is this shared pointer, which keeps the document alive and its address unique
    // for the whole batch.
    const std::shared_ptr<const xml::DOMDocument> definition = Definition(q.Definition);
    auto compiled = definitions.find(definition);
    if (compiled == definitions.end())
      compiled = definitions.emplace(definition, ReportDefinition(*definition, settings)).first;
    ReportContent report = tag.document ? compiled->second.Merge(*tag.document) : compiled->second.Merge(read);
    // The definition's own title wins; the queued one only fills a gap.
    if (report.Title.empty()) report.Title = q.Title;
    batch.Reports.push_back(std::move(report));
  }
  return batch;
}

// If Build raises an error, the queue, the data and the previous batch stay as they were. Once it
// succeeds the queue is emptied before the action is even checked, so after a failed output the
// reports must be added again, though LastBatch still holds them.
void CRemoteInterface::makereport(const std::string&) {
  if (queue_.empty()) Fail("No report was added.");
  last_ = Build();
  queue_.clear();
  lastData_ = std::move(tags_);
  tags_.clear();
  definitions_.clear();
  const ReportBatch& batch = last_;

  const std::string action = vb::Trim(action_);
  if (vb::EqualsNoCase(action, "Save")) {
    if (vb::Trim(outputFile_).empty()) Fail("No output file was given for the report.");
    // An absolute output file name replaces the output path altogether.
    const std::filesystem::path file = std::filesystem::path(outputPath_) / outputFile_;
    // Either sign is enough: "a.rtf" with OutputType "PDF" is written as PDF under that name.
    const bool pdf = vb::EqualsNoCase(file.extension().string(), ".pdf") || vb::EqualsNoCase(outputType_, "PDF");
    if (pdf) {
      if (!device_) Fail("Reports cannot be saved as PDF without the report viewer.");
      device_->SavePdf(batch, file);
    } else {
      // RTF can be written without a device; pictures then has no source set. The lambda holds its
      // own pointer to the device.
      PictureSource pictures;
      if (auto device = device_)
        pictures = [device](const std::filesystem::path& p, double w, double h) { return device->PicturePng(p, w, h); };
      WriteRtf(batch, file, pictures);
    }
    return;
  }
  if (!vb::EqualsNoCase(action, "Preview") && !vb::EqualsNoCase(action, "Print"))
    Fail("Unknown report action '" + action_ + "'.");
  if (!device_) Fail("No report viewer is available for the action '" + action_ + "'.");
  if (vb::EqualsNoCase(action, "Preview"))
    device_->Preview(batch);
  else
    device_->Print(batch);
}

void CRemoteInterface::Execute(const std::string& graphJobXml, std::string& result) {
  xml::DOMDocument job;
  if (!job.loadXML(graphJobXml)) Fail("The graph job does not load: " + job.parseError().reason);
  // A missing element and a blank one both give an empty string, so the checks below treat them
  // alike.
  auto text = [&](const char* path) {
    xml::Node n = job.selectSingleNode(path);
    return n ? vb::Trim(n.text()) : std::string();
  };
  const std::string outputFolder = text("//OutputPath"), outputFile = text("//OutputFile");
  std::string definitionFolder = text("//GdfPath");
  if (definitionFolder.empty()) definitionFolder = text("//BuilderGraphDefPath");
  const std::string definitionFile = text("//GraphDefFile");
  // The definition folder may stay empty; the definition file name is then used as it stands.
  if (outputFolder.empty() || outputFile.empty() || definitionFile.empty())
    Fail("The graph job must name OutputPath, OutputFile and GraphDefFile.");
  xml::DOMDocument definition;
  const std::filesystem::path definitionPath = std::filesystem::path(definitionFolder) / definitionFile;
  if (!definition.load(definitionPath))
    Fail("The graph definition '" + definitionPath.string() + "' does not load: " + definition.parseError().reason);
  result = Plotvane11::DrawGraph(definition, std::filesystem::path(outputFolder) / outputFile).string();
}

}  // namespace Vrbex11

#pragma once
// The report builder as the program drives it: run properties, one AddTag
// (data document) and one addreport (definition) per report, then makereport
// to produce every queued report at once in the chosen action.
//
//   Preview  the reports in the window titled "Report Viewer"
//   Print    through the printer dialog
//   Save     to Outputpath / outputfile: PDF when the file name ends in
//            ".pdf" or OutputType is "PDF", rich text (RTF) otherwise
//
// Errors raise vb::Error for the caller's handler; nothing is read back.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Vrbex11/OutputDevice.h"
#include "Vrbex11/ReportContent.h"
#include "Vrbex11/ReportData.h"
#include "xml/DOMDocument.h"

namespace Vrbex11 {

class CRemoteInterface {
 public:
  CRemoteInterface();

  const std::string& ClientId() const { return clientId_; }
  void SetClientId(std::string value) { clientId_ = std::move(value); }
  const std::string& Action() const { return action_; }
  void SetAction(std::string value) { action_ = std::move(value); }
  const std::string& Command() const { return command_; }
  void SetCommand(std::string value) { command_ = std::move(value); }
  const std::string& OutputType() const { return outputType_; }
  void SetOutputType(std::string value) { outputType_ = std::move(value); }
  const std::string& Project() const { return project_; }
  void SetProject(std::string value) { project_ = std::move(value); }
  int16_t ProjectId() const { return projectId_; }
  void SetProjectId(int16_t value) { projectId_ = value; }
  const std::string& Outputpath() const { return outputPath_; }
  void SetOutputpath(std::string value) { outputPath_ = std::move(value); }
  const std::string& outputfile() const { return outputFile_; }
  void Setoutputfile(std::string value) { outputFile_ = std::move(value); }

  // Where a definition or picture named without a folder is looked for, in
  // order (the run's own folder before the program's templates).
  void SetSearchFolders(std::vector<std::filesystem::path> folders) { searchFolders_ = std::move(folders); }
  // The builder's options file; its "cmbUnitOfMeasure" option ("METRIC" or
  // "ENGLISH") is the unit system of the reports. Without one: English.
  void SetOptionsFile(std::filesystem::path file) { optionsFile_ = std::move(file); }
  void SetOutputDevice(std::shared_ptr<OutputDevice> device) { device_ = std::move(device); }

  // The data document of a report, linked to its definition by the tag name.
  void AddTag(std::string& tagName, const std::string& programCode, const std::string& programCode2,
              const std::string& dataXml);
  // The same with the document as the run filled it, kept as it is instead
  // of being written out as text and read back.
  void AddTag(std::string& tagName, const std::string& programCode, const std::string& programCode2,
              ReportDataDocument data);
  // A report definition kept in memory until the reports are made: addreport
  // finds it by this file name before it looks in the search folders. One
  // document may stand under several names.
  void AddDefinition(const std::string& fileName, std::shared_ptr<const xml::DOMDocument> definition);
  // Queues the report of a tag already added, with its definition file.
  void addreport(std::string& tagName, const std::string& programCode, const std::string& title,
                 const std::string& reportType, const std::string& definitionFile);
  // Merges and produces every queued report in the current Action; the
  // queue is empty afterwards.
  void makereport(const std::string& project);
  // Draws a graph job: elements OutputPath and OutputFile name the drawing,
  // GdfPath (or BuilderGraphDefPath) and GraphDefFile the graph definition.
  // result receives the drawing's path.
  void Execute(const std::string& graphJobXml, std::string& result);

  size_t QueuedReports() const { return queue_.size(); }
  // The reports the last makereport produced.
  const ReportBatch& LastBatch() const { return last_; }
  // The data documents of those reports as XML text, by tag name.
  std::vector<std::pair<std::string, std::string>> LastData() const;

 private:
  struct Queued {
    std::string Tag;
    std::string Title;
    std::string Definition;
  };
  // A data document as text, or as the document itself.
  struct Data {
    std::string text;
    std::shared_ptr<const ReportDataDocument> document;
  };
  void KeepData(const std::string& tagName, Data data);
  std::filesystem::path FindFile(const std::string& name, const char* what) const;
  // The definition kept under that name, or else read from its file.
  std::shared_ptr<const xml::DOMDocument> Definition(const std::string& name) const;
  ReportBatch Build() const;

  std::string clientId_, action_, command_, outputType_, project_, outputPath_, outputFile_;
  int16_t projectId_ = 0;
  std::vector<std::filesystem::path> searchFolders_;
  std::filesystem::path optionsFile_;
  std::shared_ptr<OutputDevice> device_;
  std::vector<std::pair<std::string, Data>> tags_;  // by tag name
  std::map<std::string, std::shared_ptr<const xml::DOMDocument>> definitions_;
  std::vector<Queued> queue_;
  ReportBatch last_;
  std::vector<std::pair<std::string, Data>> lastData_;
};

// Reads the unit option of a builder options file: true for "METRIC".
// A missing file or option means English.
bool MetricOption(const std::filesystem::path& optionsFile);

}  // namespace Vrbex11

/*
 * Prepares the folders, the shared report builder and the unit option that report runs use. A run
 * begins by making its own numbered folder under one temporary root, then replaces the global
 * builder with one that searches that folder and the templates, and then fills in the builder's
 * properties. Displaying a report uses whatever builder was set up last, so a run has to be
 * started first. The run folders stay until they are removed together, on request or at program
 * exit.
 */
#include "QRD41/model/reports/ReportOutput.h"

#include <cctype>
#include <mutex>
#include <optional>
#include <system_error>

#include "QRD41/model/shell/basZelkor.h"
#include "os/Files.h"
#include "os/Leftovers.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "xml/DOMDocument.h"

namespace QRD41 {

namespace fs = std::filesystem;

namespace {

// This program's folder for report runs, made on first use. It is claimed
// as this program's for as long as it runs, so that the folders of programs
// that were stopped before they could remove theirs go when the next program
// makes its own, and no other.
class RunFolders {
 public:
  // The lock covers both the making of the root and the count, so two threads can't create two
  // roots or get the same run number.
  fs::path NewRun() {
    std::lock_guard lock(mutex_);
    if (!root_) root_ = os::CreateTemporaryFolder("zelkor-reports");
    const fs::path run = root_->path / ("run" + std::to_string(++runs_));
    std::error_code ec;
    fs::create_directory(run, ec);
    if (ec) vb::Raise(vb::err::PathFileAccessError, "Cannot make the folder " + run.string() + ": " + ec.message());
    return run;
  }

  // A later NewRun makes a fresh root, but the count goes on: after run1 and run2 are removed, the
  // next folder is run3.
  void RemoveAll() {
    std::lock_guard lock(mutex_);
    if (!root_) return;
    std::error_code ec;
    fs::remove_all(root_->path, ec);
    root_.reset();  // the claim goes after the folder
  }

  ~RunFolders() { RemoveAll(); }

 private:
  std::mutex mutex_;
  std::optional<os::ClaimedFolder> root_;
  int runs_ = 0;
};

// Built on the first call and destroyed at normal program exit, when the destructor removes the
// folders that are left.
RunFolders& Folders() {
  static RunFolders folders;
  return folders;
}

}  // namespace

fs::path ReportTemplatesPath() { return gReportEnvironment.ProgramFolder / "Reports" / "Templates"; }

fs::path ReportOptionsFile() { return gReportEnvironment.ConfigFolder / "Tolvar11" / "CODE" / "Options.xml"; }

fs::path NewReportRunFolder() { return Folders().NewRun(); }

// The order matters: the builder needs the folder's path, and setting the properties raises when
// there is no builder.
fs::path StartReportRun(const std::string& action, const std::string& outputPath, const std::string& outputFile) {
  const fs::path runFolder = NewReportRunFolder();
  CreateReportBuilder(runFolder);
  SetReportBuilderProperties(action, outputPath, outputFile);
  return runFolder;
}

void RemoveReportRunFolders() { Folders().RemoveAll(); }

void CreateReportBuilder(const fs::path& runFolder) {
  // The old builder is destroyed before the new one is constructed, so the two never exist side by
  // side.
  gobjReportBuilder.reset();
  gobjReportBuilder = std::make_unique<Vrbex11::CRemoteInterface>();
  gobjReportBuilder->SetSearchFolders({runFolder, ReportTemplatesPath()});
  gobjReportBuilder->SetOptionsFile(ReportOptionsFile());
}

void SetReportBuilderProperties(const std::string& action, const std::string& outputPath,
                                const std::string& outputFile) {
  if (!gobjReportBuilder) vb::Raise(vb::err::ObjectVariableNotSet, "The report builder does not exist.");
  gobjReportBuilder->SetClientId("TEST");
  gobjReportBuilder->SetAction(action);
  gobjReportBuilder->SetCommand("runReport");
  gobjReportBuilder->SetOutputType("RTF");
  gobjReportBuilder->SetProject("Untitled");
  gobjReportBuilder->SetProjectId(1);
  // Without a file name the output path is ignored too, and a builder that is reused keeps the
  // output it had.
  if (!outputFile.empty()) {
    gobjReportBuilder->SetOutputpath(outputPath);
    gobjReportBuilder->Setoutputfile(outputFile);
  }
}

void DisplayReport(const std::string& action) {
  Trapped("basZelkor", "DisplayReport", [&] {
    if (!gobjReportBuilder) vb::Raise(vb::err::ObjectVariableNotSet, "The report builder does not exist.");
    gobjReportBuilder->makereport("Untitled");
    if (action == "Preview" && gSetReportViewerIcon) gSetReportViewerIcon();
  });
}

int32_t DeleteMatchingFiles(const fs::path& folder, const std::string& pattern, const std::string& extension) {
  int32_t deleted = 0;
  for (const fs::path& file : os::FindFiles(folder, vb::Trim(pattern) + "." + vb::Trim(extension))) {
    std::error_code ec;
    // A file that can't be removed is skipped and not counted, so the result can be lower than the
    // number of matches.
    if (fs::remove(file, ec)) ++deleted;
  }
  return deleted;
}

void UpdateUnits() {
  Trapped("cLibraryReport", "UpdateUnits", [&] {
    const fs::path file = ReportOptionsFile();
    xml::DOMDocument options;
    // The first report run of an installation finds no options: they start
    // with the unit option alone.
    if (!fs::exists(file)) {
      std::error_code ec;
      fs::create_directories(file.parent_path(), ec);
      options.loadXML("<Options><Option><Name>cmbUnitOfMeasure</Name><Value/></Option></Options>");
    } else if (!options.load(file))
      vb::Raise(vb::err::FileNotFound, "The report options " + file.string() + " do not load: " + options.parseError().reason);
    std::string units = gstrUnits;
    // Only the local copy is put in upper case; the cast to unsigned char is needed because
    // toupper is undefined for negative values.
    for (char& c : units) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The loop doesn't stop at the first match, so duplicate unit options all get the same value.
    for (xml::Node name : options.selectNodes("//Option/Name")) {
      if (name.text() != "cmbUnitOfMeasure") continue;
      xml::Node value = name.nextSibling();
      if (!value) vb::Raise(vb::err::ObjectVariableNotSet, "The unit option has no value.");
      value.SetText(units);
    }
    options.save(file);
  });
}

}  // namespace QRD41

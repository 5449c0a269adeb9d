#pragma once
// The way every report of the program reaches the user: a report run fills
// a data document from a template and prepares a copy of the report's
// definition, hands both to the report builder, and has the builder produce
// every queued report at once as a preview, a printout or a file.
//
// The templates and definitions are read from the program folder's
// "Reports/Templates"; everything a run writes goes to a folder of its own
// under the user's temporary folder (never the program folder, which may be
// read-only and is shared by every running program), and the builder finds
// a definition copy there before the templates folder.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Vrbex11/CRemoteInterface.h"
#include "Vrbex11/ToolMain.h"

namespace QRD41 {

// What the report runs need of the project data server and the main
// window; the application sets it when it starts and when a project opens.
struct ReportEnvironment {
  std::filesystem::path ProgramFolder;
  std::filesystem::path ConfigFolder;  // the user's configuration folder, where the settings are kept
  std::string FilePrefix;
  std::string ApplicationName;
  std::string UserName;
  std::function<std::string()> ProjectName;  // the text of the project tree's root node
};
inline ReportEnvironment gReportEnvironment;

// The report tool (logged on at start-up) and the report builder.
inline std::unique_ptr<Vrbex11::ToolMain> gobjReportTool;
inline std::unique_ptr<Vrbex11::CRemoteInterface> gobjReportBuilder;
// Gives the window titled "Report Viewer" the main window's icons; set by
// the application.
inline std::function<void()> gSetReportViewerIcon;
// Shows or ends the busy pointer of a report run; set by the application.
inline std::function<void(bool)> gReportBusy;

// Shows the busy pointer for the life of a report run; End() ends it
// early (before a message box).
struct ReportBusyPointer {
  ReportBusyPointer() { Set(true); }
  ~ReportBusyPointer() { Set(false); }
  ReportBusyPointer(const ReportBusyPointer&) = delete;
  ReportBusyPointer& operator=(const ReportBusyPointer&) = delete;
  static void End() { Set(false); }

 private:
  static void Set(bool busy) {
    if (gReportBusy) gReportBusy(busy);
  }
};

std::filesystem::path ReportTemplatesPath();  // program folder / "Reports/Templates"
// The report builder's options file: "Tolvar11/CODE/Options.xml" in the
// user's configuration folder. It holds a user's choice, so never beside the
// program folder, which may be read-only and is shared by every user.
std::filesystem::path ReportOptionsFile();

// The folder of a new report run: a new folder below this program's own
// folder in the user's temporary folder. Every run folder goes when the
// program ends; those of a program that was stopped (a crash, a kill) go
// when the next program makes its own.
std::filesystem::path NewReportRunFolder();
// Removes this program's report folders (at exit).
void RemoveReportRunFolders();

// Replaces gobjReportBuilder by a new builder that looks for definitions in
// `runFolder` and then in the templates folder and reads the units option.
void CreateReportBuilder(const std::filesystem::path& runFolder);
// The run properties, in the order the builder expects them; the output
// folder and file only when a file name is given.
void SetReportBuilderProperties(const std::string& action, const std::string& outputPath = {},
                                const std::string& outputFile = {});
// A new report run: its own folder, a new builder and the run properties.
// Returns the run's folder.
std::filesystem::path StartReportRun(const std::string& action, const std::string& outputPath = {},
                                     const std::string& outputFile = {});

// Produces every queued report ("Untitled" run); for "Preview" the viewer
// then gets the main window's icons. Errors: the procedure error box.
void DisplayReport(const std::string& action);

// Deletes every file of `folder` that matches pattern & "." & extension
// (wildcards * and ?, without regard to case). A file that cannot be
// deleted stays; the others are still deleted. Answers how many went.
int32_t DeleteMatchingFiles(const std::filesystem::path& folder, const std::string& pattern,
                            const std::string& extension);

// Copies the program's unit system (gstrUnits) into the builder's options
// file: the value after every `Name` "cmbUnitOfMeasure". A missing file is
// made with that option alone. A file that does not load, or a `Name` with
// nothing after it, shows the procedure error and leaves the file as it was.
void UpdateUnits();

}  // namespace QRD41

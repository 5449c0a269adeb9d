/*
 * Main runs the start-up as a chain in which a failed step ends the program: instance lock, data
 * server, report logon and file check. What the steps create is owned by Program or by global
 * unique pointers, and plain global pointers lend some of it to the forms. Main returns with the
 * splash still up; the splash's onStartupOK callback later runs OpenMainWindow.
 */
#include "QRD41/app/shell/Program.h"

#include <QTreeWidgetItem>

#include "QRD41/app/reports/ReportViewerSetup.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/frmSplash.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/ProjectOpenStep.h"
#include "QRD41/model/shell/basZelkor.h"
#include "os/Files.h"

namespace QRD41 {

namespace {

constexpr const char* kModule = "basZelkor";

}  // namespace

std::filesystem::path Program::DefaultProgramFolder() { return os::ProgramFolder(); }

// The message service and the unit converter are published first, and CResource is built on both.
// The globals point at members and at the caller's service, so that service must outlive this
// object.
Program::Program(Setup setup, MessageService& messages, KVL21::ProjectQuestions& questions)
    : setup_(std::move(setup)), messages_(messages), questions_(questions) {
  gobjMessages = &messages_;
  gobjUnitConverter = &units_;
  InstallUnitFieldMessages(true);
  resource_ = std::make_unique<CResource>(setup_.programFolder, messages_, units_);
  gobjResource = resource_.get();
}

// The windows go first, while the data server and the globals they were built on still exist. The
// members behind the cleared pointers are destroyed only after this body.
Program::~Program() {
  main_.reset();
  splash_.reset();
  gobjReportBuilder.reset();
  gobjReportTool.reset();
  gobjHelp = nullptr;
  gobjPDS = nullptr;
  gobjResource = nullptr;
  InstallUnitFieldMessages(false);
  gobjUnitConverter = nullptr;
  gobjMessages = nullptr;
}

bool Program::InitializePDS() {
  try {
    pds_ = std::make_unique<KVL21::ProjectDataServer>(questions_, setup_.serverFolders);
    pds_->SetProjectCheck(OpenProjectStep);
    // The project check is set before this call so that it is in place while the server starts.
    // Code that runs inside the call still finds gobjPDS null.
    gnProjectHandle = pds_->Initialize(setup_.programFolder, kProgramCode, setup_.commandLine);
    gobjPDS = pds_.get();
    return gnProjectHandle != 0;
  } catch (...) {
    // The program ends here: never without a word.
    MsgBox(vb::CurrentError().Description, MsgButtons::OK, MsgIcon::Critical, "");
    return false;
  }
}

// Reads pds_, so InitializePDS must have succeeded before.
bool Program::CheckFiles() {
  // The help set stands where the help file of the program used to be.
  gstrHelpFile = (setup_.programFolder / (std::string(kProgramCode) + ".qhc")).string();
  gstrManualPath = (std::filesystem::path(pds_->SuiteFolder()) / "Manual" / (std::string(kProgramCode) + "_Manual.PDF"))
                       .string();
  help_ = std::make_unique<help::Help>(gstrHelpFile);
  gobjHelp = help_.get();
  return CheckRequiredFiles(RequiredFiles(setup_.programFolder, gstrHelpFile, pds_->FilePrefix()));
}

bool Program::Main() {
  return Trapped(kModule, "Main", false, [&] {
    lock_ = std::make_unique<KVL21::InstanceLock>(setup_.lockFile);
    if (!lock_->Acquired()) {
      MsgBox(Text(3390), MsgButtons::OK, MsgIcon::Critical, "");
      return false;
    }
    if (!InitializePDS()) return false;
    gstrVersion = ReadProgramVersion(setup_.programFolder, pds_->FilePrefix());
    gstrAppTitle = ProgramTitle(gstrVersion);
    splash_ = std::make_unique<frmSplash>(true, pds_->UserName());
    // Stays not ready until the last step of Main.
    splash_->SetReady(false);
    splash_->onStartupOK = [this] { OpenMainWindow(); };
    splash_->show();
    gobjReportTool = std::make_unique<Vrbex11::ToolMain>();
    const auto session = gobjReportTool->Logon();
    if (!session) {
      MsgBox(Text(3394), MsgButtons::OK, MsgIcon::Critical, "");
      splash_.reset();
      gobjReportTool.reset();
      return false;
    }
    InitializeGlobalData();
    if (!CheckFiles()) {
      splash_.reset();
      gobjReportTool.reset();
      return false;
    }
    gobjReportBuilder = std::make_unique<Vrbex11::CRemoteInterface>();
    splash_->SetReady(true);
    splash_->SetProgress("");
    return true;
  });
}

void Program::OpenMainWindow() {
  main_ = std::make_unique<MDIZelkor>(*pds_);
  MDIZelkor* main = main_.get();
  // The title is read from the tree's root at each call, and is empty when there is no root.
  InstallReportOutput(*main, *pds_, [main] {
    const QTreeWidgetItem* root = main->RootNode();
    return root ? root->text(0).toStdString() : std::string();
  });
  main_->show();
}

}  // namespace QRD41

// The Project menu's conversion of a version-3.0 project database (MDIZelkor):
// the data are converted into a folder of their own beside the working
// folder, made from the project's other files and the blank project set, and
// take the working folder's place only when the whole conversion succeeded.
// A failure leaves the open project as it was and says so.

#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QTreeWidget>
#include <fstream>

#include "KVL21/ProjectFolders.h"
#include "Pravix/model/SuiteConfig.h"
#include "QRD41/app/conversion/frmConvStatus.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/conversion/DataConversion.h"
#include "QRD41/model/shell/basZelkor.h"
#include "os/Leftovers.h"
#include "os/desktop/Desktop.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace fs = std::filesystem;
namespace {

constexpr const char* kModule = "MDIZelkor";
constexpr int32_t kConvertHelpContext = 10170;
constexpr const char* kLogFile = "LOG.txt";

// A project file of the program: its data files and databases.
bool IsProgramData(const fs::path& file, const std::string& programCode) {
  const std::string name = file.filename().string();
  const std::string extension = file.extension().string();
  return name.size() >= programCode.size() && vb::EqualsNoCase(name.substr(0, programCode.size()), programCode) &&
         (vb::EqualsNoCase(extension, ".DAT") || vb::EqualsNoCase(extension, ".MDB"));
}

// The folder the conversion writes: the working folder's other files, then
// the program's project templates, as the suite configuration lists them, in
// place of its data.
void PrepareConversionFolder(const fs::path& work, const fs::path& staging, const KVL21::ProjectDataServer& pds) {
  const std::string programCode = pds.FilePrefix();
  const fs::path programFolder(pds.ProgramFolder());
  const std::vector<SuiteConfig::ProjectTemplate> templates =
      SuiteConfig::ProjectTemplates(SuiteConfig::ConfigurationToRead(pds.SuiteFolder(), programFolder), programCode);
  fs::create_directories(staging);
  for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
    if (IsProgramData(entry.path(), programCode)) continue;
    fs::copy(entry.path(), staging / entry.path().filename(), fs::copy_options::recursive);
  }
  for (const SuiteConfig::ProjectTemplate& file : templates) {
    const fs::path target = staging / file.target;
    fs::copy_file(programFolder / file.source, target, fs::copy_options::skip_existing);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  }
}

}  // namespace

void MDIZelkor::mnuProjectConvert_Click() {
  Trapped(kModule, "mnuProjectConvert_Click", [&] {
    if (mbBusy || !SaveData()) return;
    mbRightButtonDown = false;
    if (!vb::EqualsNoCase(vb::Trim(RootNode()->text(0).toStdString()), mstrUntitled)) {
      const Message question{Text(3302) + Text(3303), gstrAppTitle, MsgButtons::YesNo,
                             MsgIcon::Question,       true,         [] { ShowHelpContext(kConvertHelpContext); }};
      if (!gobjMessages || gobjMessages->Show(question) != MsgAnswer::Yes) return;
    }
    if (ProjectModified() && !SaveProject(false, true, false)) return;
    std::optional<fs::path> chosen;
    if (convert30Chooser_) {
      chosen = convert30Chooser_();
    } else {
      // Opens in the projects folder, where the user keeps the older projects too.
      const QString file = QFileDialog::getOpenFileName(
          this, QString(), QString::fromStdString(pds_.ProjectsFolder().string()), "*.mdb");
      if (!file.isEmpty()) chosen = fs::path(file.toStdString());
    }
    if (!chosen || chosen->empty()) return;
    if (!vb::EqualsNoCase(chosen->extension().string(), ".MDB")) {
      MsgBox(Text(3304) + Text(3305) + Text(3306), MsgButtons::OK, MsgIcon::Critical);
      return;
    }
    // The converted data replace the tree and every element: no editor may hold them.
    UnloadKeptEditors();
    mdiArea_->closeAllSubWindows();
    const fs::path work = pds_.CurrentProject().WorkFolder();
    const fs::path staging = os::Beside(work, os::kConvertBeside);
    struct Cleanup {
      fs::path folder;
      ~Cleanup() {
        std::error_code ec;
        fs::remove_all(folder, ec);
      }
    } cleanup{staging};
    fs::remove_all(staging);
    PrepareConversionFolder(work, staging, pds_);
    // The log is written with the converted data and arrives with them in
    // one step: a conversion stopped at any moment leaves neither a half log
    // nor one that speaks of data the project does not hold.
    bool succeeded = false;
    {
      std::ofstream log(staging / kLogFile, std::ios::binary | std::ios::trunc);
      conversion::WriteLogHeading(log);
      frmConvStatus status(this);
      succeeded = status.Run(*chosen, staging, pds_.FilePrefix(), pds_.ProgramFolder(), log);
      log.close();
      succeeded = succeeded && log.good();
    }
    if (!succeeded) {
      MsgBox(Text(3388), MsgButtons::OK, MsgIcon::Exclamation);
      DisplayForm(SelectedNode());
      return;
    }
    KVL21::ReplaceFolder(staging, work);
    // The converted data exist only in the working folder until the project
    // is saved: marked modified, Exit and every other close ask first.
    pds_.SetModified(true);
    pds_.CurrentProject().SetModified(true);
    SetTreeviewDBPath();
    InitializeTreeView(true);
    RootNode()->setText(0, QString::fromStdString(pds_.CurrentProject().Name()));
    tvwMain->setCurrentItem(RootNode());
    DisplayForm(SelectedNode());
    MsgBox(Text(3308), MsgButtons::OK, MsgIcon::Information);
    if (MsgBox(Text(3309), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes) {
      const fs::path log = work / kLogFile;
      SayIfNotOpened(os::OpenDocument(log), log.string());
    }
  });
}

}  // namespace QRD41

// The Project menu's conversion of version-4.0 data (MDIZelkor): the
// question, the choice of the old data, and the upgrade service run on the
// open project, whose failure is shown and leaves the project as it was.

#include <QApplication>
#include <QMdiArea>

#include "QRD41/app/conversion/ServiceAdapters.h"
#include "QRD41/app/conversion/frmConvertVxData.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/conversion/PriorVersionData.h"
#include "QRD41/model/conversion/Upgrade40.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41ACS/ui/frmArchive.h"
#include "QRD41ACS/ui/frmStatus.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

constexpr const char* kModule = "MDIZelkor";
constexpr int32_t kCurrentVersion = 41;
constexpr int32_t kConvertHelpContext = 10170;

}  // namespace

void MDIZelkor::mnuProjectConvert40_Click() {
  Trapped(kModule, "mnuProjectConvert40_Click", [&] {
    if (!vb::EqualsNoCase(pds_.CurrentProject().Name(), "UNTITLED")) {
      // Titled as every message of the conversion is.
      Message question{conversion::ConfirmConvert40Question(), Text(6165), MsgButtons::YesNo, MsgIcon::Question};
      question.help = true;
      question.onHelp = [] { ShowHelpContext(kConvertHelpContext); };
      if (!gobjMessages || gobjMessages->Show(question) != MsgAnswer::Yes) return;
    }
    frmConvertVxData choice(pds_, this);
    if (convertChooser_) choice.SetArchiveChooser(convertChooser_);
    if (dialogRunner_) {
      dialogRunner_(choice);
    } else {
      choice.exec();
    }
    if (choice.Cancel()) return;
    const bool upgraded = UpgradeProjectData(choice.FromVersion(), kCurrentVersion, choice.ArchiveFileName());
    if (!choice.UnpackedFolder().empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(choice.UnpackedFolder(), ignored);
    }
    if (!upgraded) return;
    ShowCurrentProject();
    pds_.SetModified(true);
  });
}

bool MDIZelkor::UpgradeProjectData(int16_t fromVersion, int16_t toVersion, const std::filesystem::path& source) {
  UnloadEditor();
  UnloadKeptEditors();
  mdiArea_->closeAllSubWindows();
  ServiceNotices notices;
  ServiceProjectServer server(pds_);
  QRD41ACS::frmArchive archiveWindow(this);
  QRD41ACS::frmStatus status(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool upgraded =
      conversion::RunUpgrade(server, {archiveWindow, status, notices}, fromVersion, toVersion, source);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  return upgraded;
}

}  // namespace QRD41

/*
 * Asks whether the older data come from the open project or from an archive, and prepares the
 * source for the upgrade. Each path ends by setting a version, a source path and one of two
 * "chosen" flags, then accepting the dialog. Those flags drive the rest: done() turns a close
 * without a choice into a cancel, and the destructor keeps the unpacked folder only for a chosen
 * archive. The caller reads the results after the dialog has closed and removes that folder
 * itself.
 */
#include "QRD41/app/conversion/frmConvertVxData.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "KVL21/ProjectDialogs.h"
#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/conversion/PriorVersionData.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41ACS/CArchive.h"
#include "os/Leftovers.h"

namespace QRD41 {
namespace fs = std::filesystem;
namespace {

constexpr const char* kForm = "frmConvertVxData";
constexpr int32_t kHelpContext = 10170;

// Returns the control with its own type, so that it can be created, named and assigned in one
// expression.
template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(name);
  return control;
}

}  // namespace

frmConvertVxData::frmConvertVxData(KVL21::ProjectDataServer& pds, QWidget* parent)
    : QDialog(parent), pds_(pds), archiveWindow_(this) {
  setObjectName(kForm);
  setWindowTitle(QString::fromStdString(Text(6165)));
  Label1 = Named(new QLabel("When converting data, should the source of Zelkor v4.0 data be an archive file or an "
                            "active project?"),
                 "Label1");
  Label1->setWordWrap(true);
  cmdActiveProject = Named(new QPushButton("Active &Project"), "cmdActiveProject");
  cmdArchiveFile = Named(new QPushButton("Archive &File"), "cmdArchiveFile");
  cmdCancel = Named(new QPushButton("Cancel"), "cmdCancel");
  cmdHelp = Named(new QPushButton("Help"), "cmdHelp");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {cmdActiveProject, cmdArchiveFile, cmdCancel, cmdHelp}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(buttons);
  setMinimumWidth(460);
  if (gobjResource) LoadResStrings(*gobjResource, *this);
  connect(cmdActiveProject, &QPushButton::clicked, this, [this] { cmdActiveProject_Click(); });
  connect(cmdArchiveFile, &QPushButton::clicked, this, [this] { cmdArchiveFile_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
}

// An archive the user gave up on leaves no unpacked data behind.
frmConvertVxData::~frmConvertVxData() {
  // A chosen archive's folder must outlive the dialog's choice, because archiveFileName_ points at
  // it and the upgrade reads from it. Without an open project there is no folder to remove.
  if (!m_bArchiveChosen && !UnpackFolder().empty()) {
    std::error_code ec;
    fs::remove_all(UnpackFolder(), ec);
  }
}

// Worked out afresh from the current project at each call, so the destructor finds the folder that
// cmdArchiveFile_Click filled as long as the project's working folder has not changed.
fs::path frmConvertVxData::UnpackFolder() const {
  if (!pds_.HasCurrentProject()) return {};
  const fs::path work = pds_.CurrentProject().WorkFolder();
  return os::Beside(work, os::kUnpackBeside);
}

// Accepts only when the stored project classifies as older data. Otherwise a message says why
// there is nothing to convert, and the dialog stays open for another choice.
void frmConvertVxData::cmdActiveProject_Click() {
  cancel_ = false;
  const int16_t current = QRD41ACS::VersionIn(pds_.FilePrefix(), 3);
  QRD41ACS::CArchive service(archiveWindow_, notices_);
  std::vector<QRD41ACS::ProjectVerInfo> apps(1);
  // The stored copy is examined, not the working folder. An empty path means there is none, and
  // the test below then skips the version lookup.
  const fs::path stored = pds_.CurrentProject().ProjectPath();
  if (stored.empty() || !service.GetProjectVer(stored, apps)) {
    MsgBox(conversion::NothingToConvertMessage(conversion::UnmarkedProjectData(stored, pds_.FilePrefix())),
           MsgButtons::OK, MsgIcon::Exclamation, Text(6165));
  } else if (const conversion::ProjectVersions found = conversion::ClassifyProjectVersions(apps, current);
             found.data == conversion::ProjectData::Older) {
    fromVersion_ = found.fromVersion;
    // Holds a project folder here, not an archive file; the upgrade takes either source through
    // this one path.
    archiveFileName_ = stored;
    m_bActiveProjectChosen = true;
    m_bArchiveChosen = false;
    accept();
    return;
  } else {
    MsgBox(conversion::NothingToConvertMessage(found.data), MsgButtons::OK, MsgIcon::Exclamation, Text(6165));
  }
  m_bActiveProjectChosen = m_bArchiveChosen = false;
  cancel_ = true;
}

// An empty result means the user gave up choosing. A chooser that has been set takes the place of
// the file dialog.
std::optional<fs::path> frmConvertVxData::ChooseArchive() {
  if (chooser_) return chooser_();
  // Opens in the projects folder, where archives are written and kept: the
  // suite's "archives" folder does not exist beside this program. It is the
  // program's archive dialog under a title of its own: the same archives
  // offered, the program's working folders left out.
  KVL21::ArchiveFileDialog dialog(KVL21::ArchiveFileDialog::Purpose::Retrieve, pds_.ProjectsFolder(), this);
  dialog.setObjectName("frmConvertArchive");
  dialog.setWindowTitle(QString::fromStdString(Text(6166)));
  if (dialog.exec() != QDialog::Accepted || dialog.ChosenFile().empty()) return std::nullopt;
  return dialog.ChosenFile();
}

// Repeats until an archive is retrieved or the user gives up choosing. Giving up returns to the
// open dialog with cancel_ still false; done() sets it if the dialog is then closed without a
// choice.
void frmConvertVxData::cmdArchiveFile_Click() {
  cancel_ = false;
  for (;;) {
    const std::optional<fs::path> archive = ChooseArchive();
    if (!archive) {
      m_bActiveProjectChosen = m_bArchiveChosen = false;
      return;
    }
    // Unpacked beside the working folder, never into it: the open project
    // stays whole until its converted data are complete.
    const fs::path unpacked = UnpackFolder();
    std::error_code ec;
    // Clears leftovers of an earlier attempt, so that files of two archives never mix. A folder
    // that does not exist is no error here.
    fs::remove_all(unpacked, ec);
    fs::create_directories(unpacked);
    QRD41ACS::CArchive service(archiveWindow_, notices_);
    service.SetWorkingFolder(unpacked);
    service.SetCodeFolder(pds_.ProgramFolder());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool retrieved = service.ProcessArchive(*archive, pds_.FilePrefix());
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (retrieved) {
      // The version comes from the archive just processed, and the source becomes the unpacked
      // folder rather than the archive file.
      fromVersion_ = service.Version();
      archiveFileName_ = unpacked;
      m_bActiveProjectChosen = false;
      // Must be set before accept(), which runs done(): with both flags false, done() would mark
      // the accepted choice as cancelled.
      m_bArchiveChosen = true;
      accept();
      return;
    }
    // Drops whatever a failed retrieval unpacked before the user is asked again.
    fs::remove_all(unpacked, ec);
  }
}

void frmConvertVxData::cmdCancel_Click() {
  cancel_ = true;
  m_bActiveProjectChosen = m_bArchiveChosen = false;
  reject();
}

// Closed by any other way than an accepted choice (the close box, Escape),
// the dialog counts as cancelled.
void frmConvertVxData::done(int result) {
  // Judged by the flags and not by the result code, so Escape and the close box, which arrive
  // through reject(), are covered as well.
  if (!m_bActiveProjectChosen && !m_bArchiveChosen) cancel_ = true;
  QDialog::done(result);
}

}  // namespace QRD41

/*
 * Adapts the program's message service and project data server to the interfaces the upgrade
 * service expects. Notices become OK boxes, with Help when they carry a topic, and project calls
 * go to whichever project is current at that moment.
 */
#include "QRD41/app/conversion/ServiceAdapters.h"

#include <QApplication>

#include "KVL21/ProjectFolders.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {
namespace {

MsgIcon IconOf(QRD41ACS::NoticeIcon icon) {
  switch (icon) {
    case QRD41ACS::NoticeIcon::Critical:
      return MsgIcon::Critical;
    case QRD41ACS::NoticeIcon::Exclamation:
      return MsgIcon::Exclamation;
    case QRD41ACS::NoticeIcon::None:
      break;
  }
  return MsgIcon::None;
}

}  // namespace

// Without a message service the notice is dropped.
void ServiceNotices::Show(const QRD41ACS::Notice& notice) {
  if (!gobjMessages) return;
  // A box waits for the user: the busy pointer gives way to it.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  Message message{notice.text, notice.title, MsgButtons::OK, IconOf(notice.icon)};
  if (notice.helpContext != 0) {
    message.help = true;
    // The topic number is copied into the callback, which therefore does not depend on the notice
    // staying alive.
    message.onHelp = [context = notice.helpContext] { ShowHelpContext(context); };
  }
  gobjMessages->Show(message);
}

// An empty path stands for no open project.
std::filesystem::path ServiceProjectServer::WorkFolder() const {
  return pds_.HasCurrentProject() ? std::filesystem::path(pds_.CurrentProject().WorkFolder()) : std::filesystem::path();
}

bool ServiceProjectServer::CheckProject() const {
  if (!pds_.HasCurrentProject()) return false;
  bool ok = false;
  pds_.CheckProject(pds_.CurrentProject(), ok);
  return ok;
}

// Needs an open project, since WorkFolder() otherwise yields an empty path as the folder to
// replace.
void ServiceProjectServer::ReplaceWorkFolder(const std::filesystem::path& folder) {
  KVL21::ReplaceFolder(folder, WorkFolder());
}

}  // namespace QRD41

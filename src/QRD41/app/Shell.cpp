/*
 * Finds the editor open in the main window, saves through it, and handles help topics and working
 * folder paths for the rest of the program.
 */
#include "QRD41/app/Shell.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "QRD41/app/MDIZelkor.h"
#include "QRD41/model/basZelkor.h"
#include "os/Files.h"

namespace QRD41 {

EditorForm* ActiveEditor() {
  if (!gMainWindow) return nullptr;
  QMdiSubWindow* active = gMainWindow->ClientArea()->activeSubWindow();
  return active ? dynamic_cast<EditorForm*>(active->widget()) : nullptr;
}

// True also means there was nothing to save: several nodes selected, or no editor active.
bool SaveData() {
  // A multi-selection has no editor open.
  if (gnSelectedCount >= 2) return true;
  EditorForm* editor = ActiveEditor();
  return editor ? editor->SaveData() : true;
}

void ShowHelpContext(int32_t context) {
  if (gobjHelp) gobjHelp->ShowContext(context);
}

// Cuts at the last tilde and drops the character before it too, normally the separator:
// "C:/P/House/~W1" has the tilde at 11, keeps 10 characters and gives "C:/P/House". Without a
// tilde the path comes back unchanged.
std::filesystem::path ProjectFolderOf(const std::string& workFolder) {
  const size_t mark = workFolder.rfind('~');
  if (mark == std::string::npos || mark == 0) return workFolder;
  return workFolder.substr(0, mark - 1);
}

void RemoveWorkingFolder(const std::string& workFolder) {
  if (workFolder.empty()) return;
  const std::filesystem::path folder(workFolder);
  // The folder's own name must hold the tilde; one in a parent folder does not count.
  if (folder.filename().string().find('~') == std::string::npos) return;
  std::error_code error;
  if (std::filesystem::is_symlink(folder, error)) return;
  os::RemoveEmptyFolder(folder);
}

}  // namespace QRD41

/*
 * Runs two steps in order, type lists then project tree, each remembering the record number it
 * last finished.
 */
#include "QRD41/app/editors/QuickEditorCompletion.h"

#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "vb/Convert.h"

namespace QRD41 {

void QuickEditorCompletion::Register(int16_t index, const std::string& name) {
  const std::string shown = vb::Trim(name);
  if (listed_ != index) {
    if (onSaved) onSaved(index, shown);
    // Stored only after the hook returns, so a throw there leaves this step to repeat.
    listed_ = index;
  }
  if (registered_ != index) {
    if (OptionOn(gstrShowLib)) {
      // The tree's next save writes the node to the tree table.
      if (gMainWindow) gMainWindow->AddLibraryNode(category_, shown, index);
    } else if (!gstrTreeviewDBPath.empty()) {
      tree::AppendLibraryRow(gstrTreeviewDBPath, category_, shown, index);
    }
    // Reached even with no main window or tree path; a further call then skips the node.
    registered_ = index;
  }
  if (gobjPDS) gobjPDS->SetModified(true);
}

}  // namespace QRD41

// The commands that open the multi-space spreadsheet: the Edit menu's entry
// and the toolbar button for every space, the pop-up entries of a zone for
// the chosen zones and of a zone folder for the zones in it.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "QRD41/app/zone/frmZone.h"
// clang-format on

#include <QAction>
#include <QTreeWidget>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/spreadsheet/frmSpreadsheet.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/model/shell/ProjectState.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/tree/TreeCommands.h"

namespace QRD41 {

using namespace treenode;

namespace {

constexpr const char* kModule = "MDIZelkor";

bool IsZoneNode(const QTreeWidgetItem* node) {
  return node && tree::CategoryOfNode(PlaceOf(node)) == tree::Category::Zone;
}

// The zones of a folder and of the folders below it, in the order shown.
void ZonesBelow(const QTreeWidgetItem* folder, std::vector<int16_t>& zones) {
  for (int i = 0; i < folder->childCount(); ++i) {
    const QTreeWidgetItem* child = folder->child(i);
    if (IsZoneNode(child))
      zones.push_back(TagOf(child));
    else
      ZonesBelow(child, zones);
  }
}

}  // namespace

void MDIZelkor::ConnectSpreadsheetCommands() {
  for (const char* entry : {"mnuzonespopupSpreadsheet", "mnuUnzonespopupSpreadsheet", "mnuIndSystemspopupSpreadsheet"})
    if (auto* action = findChild<QAction*>(entry))
      connect(action, &QAction::triggered, this, [this] {
        Trapped(kModule, "mnuzonespopupSpreadsheet_Click", [&] {
          if (SaveData()) ShowSpreadsheet(true);
        });
      });
  if (auto* action = findChild<QAction*>("Spreadsheet"))
    connect(action, &QAction::triggered, this, [this] {
      if (SaveData()) ShowSpreadsheet(false);
    });
}

void MDIZelkor::ShowSpreadsheet(bool forSelection) {
  const std::filesystem::path workFolder = pds_.CurrentProject().WorkFolder();
  if (ZonesDefined(workFolder / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix)) < 1) {
    MsgBox(Text(3320), MsgButtons::OK, MsgIcon::Information);
    return;
  }
  std::vector<int16_t> spaces;
  if (forSelection) {
    QTreeWidgetItem* selected = SelectedNode();
    if (IsZoneNode(selected)) {
      for (QTreeWidgetItem* node : NodesInOrder(tvwMain))
        if ((IsMarked(node) || node == selected) && IsZoneNode(node)) spaces.push_back(TagOf(node));
    } else if (selected) {
      ZonesBelow(selected, spaces);
    }
    if (spaces.empty()) return;  // a folder without zones
  }
  frmSpreadsheet dialog(workFolder, pds_.ProgramFolder(), spaces, this);
  dialog.exec();
  if (dialog.Changed()) pds_.SetModified(true);
  // The zone editor was committed before the dialog opened: it shows the
  // spaces again as the spreadsheet saved them.
  if (auto* zone = dynamic_cast<frmZone*>(ActiveEditor())) zone->ReloadIfChanged(dialog.Spaces());
}

}  // namespace QRD41

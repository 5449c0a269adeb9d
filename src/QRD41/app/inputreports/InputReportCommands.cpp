// The input report commands of the main window: the Reports menu's View
// Inputs and Print Inputs and the pop-up menus' entries, each handing the
// chosen tree items of one folder to the report of their kind.

// The libraries' headers come before Qt's, whose "slots" macro they would meet.
#include "QRD41/model/inputreports/LibraryReport.h"
#include "QRD41/model/inputreports/ZoneReport.h"

#include <QTreeWidgetItem>

#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {

namespace {

constexpr const char* kModule = "MDIZelkor";

// The items a report of `folder` takes, in tree order: all of them when the
// folder itself is selected, else the selected item and the marked ones.
std::vector<int16_t> ChosenItems(const QTreeWidgetItem* folder, const QTreeWidgetItem* selected) {
  std::vector<int16_t> items;
  for (int i = 0; i < folder->childCount(); ++i) {
    const QTreeWidgetItem* item = folder->child(i);
    if (selected == folder || item == selected || treenode::IsMarked(item)) items.push_back(treenode::TagOf(item));
  }
  return items;
}

}  // namespace

void MDIZelkor::ViewLibraryInputReport(const std::string& action) {
  QTreeWidgetItem* selected = SelectedNode();
  if (!selected || !pds_.HasCurrentProject()) return;
  QTreeWidgetItem* folder = cLibraryReport::KindOfFolder(treenode::KeyText(selected)) ? selected : selected->parent();
  const auto kind = cLibraryReport::KindOfFolder(treenode::KeyText(folder));
  if (!kind) return;
  cLibraryReport::GenerateInputReport(
      *kind, action,
      {pds_.CurrentProject().WorkFolder(), folder->text(0).toStdString(), ChosenItems(folder, selected)});
}

void MDIZelkor::ViewZoneInputReport(const std::string& action) {
  QTreeWidgetItem* selected = SelectedNode();
  if (!selected || !pds_.HasCurrentProject()) return;
  QTreeWidgetItem* folder = treenode::KeyText(selected) == "UAZ" ? selected : selected->parent();
  constexpr int32_t kInputReportTag = 3471;
  cZoneReport::ZoneInputReport(
      action, {pds_.CurrentProject().WorkFolder(), folder->text(0).toStdString() + Text(kInputReportTag),
               ChosenItems(folder, selected)});
}

void MDIZelkor::RunInputReport(const std::string& action, bool fromReportsMenu) {
  Trapped(kModule, fromReportsMenu ? "mnuReportsViewInputs_Click" : "mnuIndwallspopupViewInputs_Click", [&] {
    if (fromReportsMenu) {
      // The selected node counts as chosen; its editor's changes go into the report.
      if (gnSelectedCount == 0) gnSelectedCount = 1;
      if (!SaveData()) return;
    }
    const QTreeWidgetItem* selected = SelectedNode();
    if (!selected) return;
    const std::string key = treenode::KeyText(selected), parent = treenode::KeyText(selected->parent());
    const QTreeWidgetItem* folder = selected->parent();
    const bool zone = parent == "UAZ" || (folder && treenode::KeyText(folder->parent()) == "SYS");
    if (key == "UAZ" || zone)
      ViewZoneInputReport(action);
    else if (parent == "SYS")
      ViewSystemInputReport(action);
    else if (cLibraryReport::KindOfFolder(parent) || cLibraryReport::KindOfFolder(key))
      ViewLibraryInputReport(action);
  });
}

}  // namespace QRD41

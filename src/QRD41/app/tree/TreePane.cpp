// The project tree of the main window: built from the project's tree table
// and written back to it, the click that commits the open editor and opens
// the node's editor, Ctrl and Shift multi-selections, the pop-up menus, the
// commands a selection makes available, and the zones of an air system
// written into its data.

// The air system's headers come before Qt's, whose "slots" macro they would meet.
#include "QRD41/model/reports/SystemCalcReport.h"
#include "QRD41/model/system/SystemZones.h"
#include "QRD41/model/system/cSystemInputReport.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "QRD41/app/tree/EditorDispatch.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/app/weather/frmWeatherReports.h"
#include "QRD41/model/tree/LibraryNodes.h"
#include "QRD41/model/tree/ProjectTree.h"
#include "QRD41/model/shell/basZelkor.h"
#include "vb/Convert.h"

namespace QRD41 {

namespace {

using namespace treenode;

constexpr const char* kModule = "MDIZelkor";
// The pop-up opens 500 twips below the pointer.
constexpr int kPopupDrop = 33;

QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const tree::TreeRow& row) {
  return treenode::AddNode(parent, Q(row.key), Q(row.name), row.image, row.recIndex);
}

}  // namespace

bool MDIZelkor::IsMarked(const QTreeWidgetItem* node) { return treenode::IsMarked(node); }

// Lists the siblings of the selected node, itself included, each with its record index, its number
// of child nodes and whether it is chosen, by selection or by mark. The list is empty when nothing
// or the root is selected. The folder is not checked here, so the caller has to know that an air
// system is selected.
std::vector<SystemNode> MDIZelkor::AirSystemNodes() const {
  std::vector<SystemNode> systems;
  const QTreeWidgetItem* selected = SelectedNode();
  if (!selected || !selected->parent()) return systems;
  const QTreeWidgetItem* folder = selected->parent();
  for (int i = 0; i < folder->childCount(); ++i) {
    const QTreeWidgetItem* node = folder->child(i);
    systems.push_back({TagOf(node), node->childCount(), node->isSelected() || IsMarked(node)});
  }
  return systems;
}

// Walks the tree from the top and returns the first node with exactly this key, or null. The cost
// grows with the tree, which is why InitializeTreeView keeps a hash of its own while it builds.
QTreeWidgetItem* MDIZelkor::NodeByKey(const QString& key) const {
  for (QTreeWidgetItemIterator it(tvwMain); *it; ++it)
    if (KeyOf(*it) == key) return *it;
  return nullptr;
}

void MDIZelkor::SetOpenFolderImage(const QString& key) {
  if (QTreeWidgetItem* node = NodeByKey(key)) SetImage(node, tree::kImageOpenFolder);
}

void MDIZelkor::SetClosedFolderImage(const QString& key) {
  if (QTreeWidgetItem* node = NodeByKey(key)) SetImage(node, tree::kImageClosedFolder);
}

void MDIZelkor::ConnectTree() {
  tvwMain->installEventFilter(this);
  tvwMain->setContextMenuPolicy(Qt::CustomContextMenu);
  // Qt reports itemClicked for the left button only; the right button arrives through the context
  // menu request below. Both end in tvwMain_NodeClick, which tells them apart by its last
  // argument.
  connect(tvwMain, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
    tvwMain_NodeClick(node, QApplication::keyboardModifiers(), false);
  });
  connect(tvwMain, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QTreeWidgetItem* node = tvwMain->itemAt(at);
    if (!node) return;
    // The position comes in viewport coordinates. The drop of 33 is 500 twips at 15 twips to the
    // pixel, rounded down. DisplayPopupMenu uses the point once and clears it.
    popupAt_ = tvwMain->viewport()->mapToGlobal(at) + QPoint(0, kPopupDrop);
    // The node is made current first because DisplayForm takes gnodeSelected from SelectedNode(),
    // not from the node it is given.
    tvwMain->setCurrentItem(node);
    tvwMain_NodeClick(node, QApplication::keyboardModifiers(), true);
  });
  connect(tvwMain, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* node) {
    // An activation that arrives while a mouse button is down is left to the click handler.
    if (QApplication::mouseButtons() == Qt::NoButton) DisplayForm(node);  // Enter: opens, no commit
  });
  connect(tvwMain, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
    if (tree::IsFixedFolderKey(KeyText(node))) SetOpenFolderImage(KeyOf(node));
  });
  connect(tvwMain, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
    Trapped(kModule, "tvwMain_Collapse", [&] {
      if (node == RootNode()) {
        node->setExpanded(true);  // the root never stays collapsed
        return;
      }
      // Collapsing a folder also opens it, so the open editor is committed first. When SaveData
      // refuses, that editor stays open and neither the current item nor the folder's picture
      // changes.
      if (gnodeSelected && !gbSkipEditorCommit && !SaveData()) return;
      tvwMain->setCurrentItem(node);
      DisplayForm(node);
      if (tree::IsFixedFolderKey(KeyText(node))) SetClosedFolderImage(KeyOf(node));
    });
  });
}

// Watches the tree for two events. Gaining focus shows the tree's tool tip as a message and then
// goes on to normal handling. Delete is consumed even when the command is unavailable, so the tree
// widget itself does not see that key press.
bool MDIZelkor::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tvwMain) return QMainWindow::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) ShowMessage(tvwMain->toolTip().toStdString());
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // The Delete key is the toolbar's Delete command, when that is available.
    Trapped(kModule, "tvwMain_KeyDown", [&] {
      QAction* remove = Button("Delete");
      // Toolbar_MenuSettings decides whether the button is enabled, so the key obeys the same
      // conditions as the toolbar.
      if (!remove || !remove->isEnabled()) return;
      remove->trigger();
      ResetNodes();
    });
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Building and writing the tree ----

void MDIZelkor::InitializeTreeView(bool allChecked) {
  // Builds the tree in stages: the root, then a node for each row under its parent, then sorting,
  // expanding and the library folder. The stages depend on each other, since sorting needs all
  // children in place and the library can be dropped only after the last lookup in byKey that
  // needs it.
  Trapped(kModule, "InitializeTreeView", [&] {
    tvwMain->clear();
    // clear() deletes the items, so the pointer to the open node must not outlive them; the click
    // handler would otherwise compare and use a deleted node.
    gnodeSelected = nullptr;
    const std::string projectName = pds_.HasCurrentProject() ? pds_.CurrentProject().Name() : mstrUntitled;
    if (gstrTreeviewDBPath.empty()) {  // no project open: the root alone
      auto* root = new TreeNode(tvwMain);
      root->setData(0, kKeyRole, QString("PROJ"));
      root->setText(0, Q(projectName));
      tvwMain->setCurrentItem(root);
      gnodeSelected = root;
      return;
    }
    const std::vector<tree::TreeRow> rows = tree::ReadTreeFile(gstrTreeviewDBPath);

    // The first row is the root, so ReadTreeFile has to return at least one. Its stored name is
    // not used: the root shows the project's name.
    auto* root = new TreeNode(tvwMain);
    root->setData(0, kKeyRole, Q(rows.front().key));
    root->setText(0, Q(projectName));
    SetImage(root, rows.front().image);
    QHash<QString, QTreeWidgetItem*> byKey{{Q(rows.front().key), root}};
    for (size_t i = 1; i < rows.size(); ++i) {
      const tree::TreeRow& row = rows[i];
      // Parents are looked up among the nodes made so far, so a row must follow the row of its
      // parent.
      QTreeWidgetItem* parent = byKey.value(Q(row.category));
      if (!parent)
        vb::Raise(35601, "The tree item \"" + row.name + "\" (" + row.key + ") names a parent \"" + row.category +
                             "\" that comes later or not at all.");
      // Checked before the node is made: a second entry would replace the first in byKey, and
      // later rows would hang under the wrong node.
      if (byKey.contains(Q(row.key))) vb::Raise(35602, "The tree table holds the key \"" + row.key + "\" twice.");
      QTreeWidgetItem* node = AddNode(parent, row);
      byKey.insert(Q(row.key), node);
      // An air system's zones keep the order they were entered in: it is the
      // order of the system's zone records, which reading the tree again
      // must not change.
      const bool checked = allChecked || (row.seq >= 0 && static_cast<size_t>(row.seq) < mabNodeChecked.size() &&
                                          mabNodeChecked[static_cast<size_t>(row.seq)]);
      // The flag is looked up by the row's sequence number in the list that SaveTreeviewData last
      // stored. With 5 flags held, row 4 takes the last one, while rows 5 and -1 count as
      // unchecked unless allChecked is set.
      node->setData(0, kCheckedRole, checked);
    }
    const bool showLibrary = OptionOn(gstrShowLib);
    // The flag set from this list also makes Rename sort the folder again later. Air systems
    // themselves are not in the list, so their zones stay in entry order.
    std::vector<QString> sorted = {"UAZ", "SYS"};
    if (showLibrary) sorted.insert(sorted.end(), {"WALL", "ROOF", "WIND", "DOOR", "SHADE"});
    for (const QString& key : sorted)
      if (QTreeWidgetItem* folder = byKey.value(key)) folder->setData(0, kSortedRole, true);
    // The hash yields its nodes in no fixed order, which does not matter here because each folder
    // sorts only its own children.
    for (QTreeWidgetItem* node : byKey)
      if (node->data(0, kSortedRole).toBool()) node->sortChildren(0, Qt::AscendingOrder);

    root->setExpanded(true);
    for (const char* key : {"UAZ", "SYS"})
      if (QTreeWidgetItem* folder = byKey.value(key)) folder->setExpanded(true);
    if (QTreeWidgetItem* library = byKey.value("LIB")) {
      if (showLibrary) {
        library->setExpanded(true);
        for (const char* key : {"WALL", "ROOF", "WIND", "SHADE", "DOOR"}) SetClosedFolderImage(key);
      } else {
        // Deleting the folder takes it out of the tree together with its children. Their entries
        // in byKey then point to deleted items, so nothing after this may look them up.
        delete library;
      }
    }
    root->setText(0, Q(projectName));
    tvwMain->setCurrentItem(root);
    gnodeSelected = root;
  });
}

bool MDIZelkor::SaveTreeviewData() {
  return Trapped(kModule, "SaveTreeviewData", false, [&] {
    // With no project open or no root there is nothing to write, and that counts as success.
    if (gstrTreeviewDBPath.empty() || !RootNode()) return true;
    std::vector<tree::TreeNodeState> nodes;
    for (QTreeWidgetItem* node : NodesInOrder(tvwMain)) {
      // Nodes come parents first, the order InitializeTreeView needs when it reads them again. The
      // root gets an empty parent key, because KeyOf returns an empty string for null. The tag is
      // taken as a full int here, not narrowed as TagOf does.
      nodes.push_back({KeyText(node), KeyText(node->parent()), node->text(0).toStdString(),
                       node->data(0, kTagRole).toInt(), static_cast<int16_t>(node->data(0, kImageRole).toInt()),
                       node->data(0, kCheckedRole).toBool()});
    }
    // The returned flags replace the old ones, and the next InitializeTreeView indexes them by row
    // number. The library option is passed on because the tree built with it off has no library
    // folder, so the nodes gathered here then hold none of its items.
    mabNodeChecked = tree::WriteTreeFile(gstrTreeviewDBPath, nodes, OptionOn(gstrShowLib));
    return true;
  });
}

void MDIZelkor::UpdateTreeviewDatabase() {
  // Hands over only the zones directly under "UAZ", each as an unchecked row with the zone image,
  // whatever its node holds. With no such zones the file is not touched.
  Trapped(kModule, "UpdateTreeviewDatabase", [&] {
    QTreeWidgetItem* zones = NodeByKey("UAZ");
    if (!zones || zones->childCount() == 0 || gstrTreeviewDBPath.empty()) return;
    std::vector<tree::TreeNodeState> rows;
    for (int i = 0; i < zones->childCount(); ++i) {
      QTreeWidgetItem* zone = zones->child(i);
      rows.push_back({KeyText(zone), "UAZ", zone->text(0).toStdString(), zone->data(0, kTagRole).toInt(),
                      tree::kImageZone, false});
    }
    tree::AppendMissingZoneRows(gstrTreeviewDBPath, rows);
  });
}

// ---- Opening a node ----

bool MDIZelkor::EditorShown() const {
  // A subwindow that is hidden but still in the list counts as closed, so a click on its node
  // opens the editor again.
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
  return std::any_of(windows.begin(), windows.end(), [](const QMdiSubWindow* window) { return !window->isHidden(); });
}

bool MDIZelkor::DisplayForm(QTreeWidgetItem* node) {
  // The tree takes no clicks while one editor is replaced by another. The guard enables it again
  // on each way out, including the early returns.
  tvwMain->setEnabled(false);
  auto enable = qScopeGuard([&] { tvwMain->setEnabled(true); });
  return Trapped(kModule, "DisplayForm", false, [&] {
    if (!node) return false;
    // The node must already be the current item when this runs, since gnodeSelected is read from
    // the selection. Nothing is committed here either: callers that want the old editor's values
    // kept call SaveData first, because the editor is unloaded next.
    gnodeSelected = SelectedNode();
    UnloadEditor();
    EndRefusal();
    const tree::NodeKind kind = tree::KindOf(PlaceOf(node));
    // By now the previous editor has been unloaded, so a node of unknown kind leaves the pane
    // without one.
    if (kind == tree::NodeKind::UnknownRootChild) return false;
    if (HasEditor(kind)) {
      OpenEditor(kind, {*this, node, pds_});
    } else if (!tree::EditorFormOf(kind).empty()) {
      // The editors of the other kinds of node come with their own forms.
      ShowMessage(Text(3335));
    }
    tvwMain->setEnabled(true);
    Toolbar_MenuSettings();
    return true;
  });
}

void MDIZelkor::Toolbar_MenuSettings() {
  Trapped(kModule, "Toolbar_MenuSettings", [&] {
    // Each name is tried both as a toolbar button and as a named action, so one list can serve the
    // toolbar and the menus. A name found in neither is passed over.
    auto enable = [this](std::initializer_list<const char*> names, bool on) {
      for (const char* name : names) {
        if (QAction* button = Button(name)) button->setEnabled(on);
        if (auto* entry = findChild<QAction*>(name)) entry->setEnabled(on);
      }
    };
    QTreeWidgetItem* node = SelectedNode();
    // Without a selected node the default CommandState decides what is enabled.
    const tree::CommandState state = node ? tree::CommandStateFor(PlaceOf(node), mbBusy) : tree::CommandState{};
    enable({"Duplicate", "Delete", "mnuEditDuplicate", "mnuEditDelete"}, state.duplicateDelete);
    enable({"Replace", "Rotate", "mnuEditReplace", "mnuEditRotate"}, state.replaceRotate);
    enable({"Inputs"}, state.inputs);
    enable({"PrintView", "mnuReportsPrintView"}, state.loadResults);
    enable({"AddNew", "mnuEditAddNew"}, state.addNew);
    enable({"mnuReportsViewInputs", "mnuReportsPrintInputs"}, state.inputReports);
    enable({"mnuReportsPrintViewInputs"}, state.printViewInputs);
    if (state.inputsTip != 0) Button("Inputs")->setToolTip(Q(Text(state.inputsTip)));
    if (state.hideSystemReplace)
      if (auto* replace = findChild<QAction*>("mnuIndSystemspopupReplace")) replace->setVisible(false);
  });
}

// ---- Selection ----

void MDIZelkor::ResetNodes() {
  Trapped(kModule, "ResetNodes", [&] {
    for (QTreeWidgetItem* node : NodesInOrder(tvwMain))
      if (IsMarked(node)) Mark(node, false);
    // The count goes back to 1, not 0: the item whose editor is open counts as the selection even
    // though it is not marked. A count above 1 means a multi-selection, and the click handler
    // relies on that.
    gnSelectedCount = 1;
  });
}

void MDIZelkor::EndMultiSelection(bool showForm) {
  // An ordinary single selection is left alone, so the open editor is not loaded again without
  // need.
  if (gnSelectedCount <= 1) return;
  ResetNodes();
  if (showForm) DisplayForm(SelectedNode());
}

// Marks the siblings between the two nodes, both ends included, in either direction. Both must be
// children of the same folder, or indexOfChild returns -1. The count is added to, so the caller
// sets it to 0 first: an anchor at 4 and an end at 1 are swapped, children 1 to 4 are marked and
// the count becomes 4.
void MDIZelkor::MarkRange(QTreeWidgetItem* anchor, QTreeWidgetItem* end) {
  QTreeWidgetItem* folder = anchor->parent();
  int from = folder->indexOfChild(anchor);
  int to = folder->indexOfChild(end);
  if (from > to) std::swap(from, to);
  for (int i = from; i <= to; ++i) {
    Mark(folder->child(i), true);
    ++gnSelectedCount;
  }
}

// Sorts a click into its cases in a fixed order: no modifier, then the root, folders, the right
// button, Ctrl and last Shift. Each case returns, so a later one can rely on the earlier ones not
// applying; Ctrl and Shift, for example, meet only items below the folders.
void MDIZelkor::tvwMain_NodeClick(QTreeWidgetItem* node, Qt::KeyboardModifiers modifiers, bool rightButton) {
  Trapped(kModule, "tvwMain_NodeClick", [&] {
    if (!node) return;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const tree::NodePlace place = PlaceOf(node);
    auto commitRefused = [&] {
      // Yields true only when there is an open node, committing is not switched off and SaveData
      // refuses. The marks are then cleared and the highlight returns to the node still being
      // edited, so the tree and the editor agree.
      if (gnodeSelected && !gbSkipEditorCommit && !SaveData()) {
        ResetNodes();
        tvwMain->setCurrentItem(gnodeSelected);
        return true;
      }
      return false;
    };
    auto openAlone = [&] {
      DisplayForm(node);
      ResetNodes();
    };

    if (!ctrl && !shift) {
      // The anchor is kept as a key, not a pointer, so it can be looked up again after the tree
      // has been rebuilt or the node deleted.
      mstrShiftAnchorKey = place.key;
      if (commitRefused()) return;
      // A click on the item whose editor is open leaves it as it is; once
      // its editor was closed, the click opens it again.
      if (gnodeSelected == node && !rightButton && (EditorShown() || !HasEditor(tree::KindOf(place)))) {
        ResetNodes();
        return;
      }
      // The skip lasts for one opening click; from the next click on, the editor is committed
      // again.
      gbSkipEditorCommit = false;
      if (rightButton) {
        // A right click on one of several marked items keeps the marks, so that the menu applies
        // to all of them. On another item it first opens that item alone.
        if (!(IsMarked(node) && gnSelectedCount > 1)) openAlone();
        DisplayPopupMenu(node);
        return;
      }
      openAlone();
      return;
    }

    // Ctrl or Shift held: while several nodes are marked nothing is committed.
    if (gnSelectedCount == 1 && commitRefused()) return;
    // The root has no siblings to select with, so a modified left click opens it like a plain one
    // and a right click does nothing.
    if (!place.hasParent) {
      if (!rightButton) openAlone();
      return;
    }
    const bool folderLike = place.key == "WEA" || place.key == "SYS" || place.key == "LIB" || place.parent == "LIB";
    if (folderLike || place.parent == "PROJ") {
      // Folders cannot join a multi-selection. While several items are marked, a click on "SYS" is
      // ignored, whereas one on "UAZ", which is not in the list above, opens it and ends the
      // selection.
      if (folderLike && gnSelectedCount > 1) return;
      openAlone();
      if (rightButton) DisplayPopupMenu(node);
      return;
    }
    if (rightButton) {
      // Marks belong to one folder; a menu opened in another must not act on them.
      if (gnodeSelected && gnodeSelected->parent() != node->parent()) ResetNodes();
      DisplayPopupMenu(node);
      return;
    }
    if (ctrl) {
      // As all marks lie in one folder, the first one found is enough to tell which folder that
      // is.
      QTreeWidgetItem* firstMarked = nullptr;
      for (QTreeWidgetItem* candidate : NodesInOrder(tvwMain))
        if (IsMarked(candidate)) {
          firstMarked = candidate;
          break;
        }
      if (firstMarked && firstMarked->parent() != node->parent()) {
        // A Ctrl click in another folder starts over there. ResetNodes leaves the count at 1,
        // which already matches the single mark set next.
        ResetNodes();
        Mark(node, true);
        DisplayForm(node);
        return;
      }
      if (!firstMarked) {
        // The item whose editor is open starts the selection when it lies in the same folder.
        if (gnodeSelected && gnodeSelected != node && gnodeSelected->parent() == node->parent())
          Mark(gnodeSelected, true);
        else
          gnSelectedCount = 0;
        // With the count at 1 for the open item, a Ctrl click on a sibling marks both and makes it
        // 2. If the open item lies elsewhere or is the clicked one, the count starts from 0 and
        // ends at 1.
        Mark(node, true);
        ++gnSelectedCount;
        DisplayForm(node);
        return;
      }
      // Further Ctrl clicks only toggle the mark and the count; the open editor stays as it is.
      if (IsMarked(node)) {
        Mark(node, false);
        --gnSelectedCount;
      } else {
        Mark(node, true);
        ++gnSelectedCount;
      }
      return;
    }
    // Shift: the siblings from the anchor to the node clicked.
    ResetNodes();
    // ResetNodes has just set the count to 1, but MarkRange counts the anchor itself, so it has to
    // start from 0.
    gnSelectedCount = 0;
    QTreeWidgetItem* anchor = NodeByKey(Q(mstrShiftAnchorKey));
    // The anchor's node may have been deleted since, or may be the root, which has no siblings to
    // form a range.
    if (!anchor || !anchor->parent()) return;
    if (anchor->parent() != node->parent()) {
      // A range cannot cross folders, so the clicked node becomes the anchor for the next Shift
      // click.
      mstrShiftAnchorKey = place.key;
      gnSelectedCount = 1;
      DisplayForm(node);
      return;
    }
    MarkRange(anchor, node);
    // A range of one item is an ordinary selection and opens its editor; a longer one leaves the
    // open editor in place.
    if (gnSelectedCount == 1) DisplayForm(node);
  });
}

// ---- Pop-up menus ----

namespace {

struct PopupDesign {
  const char* menu;
  std::vector<std::pair<const char*, const char*>> entries;  // name, caption; no caption: a separator
};

// The names become object names, by which DisplayPopupMenu and ConnectInputReportMenus find menus
// and entries. Renaming one here means renaming it there too, as a lookup that fails gives null.
const PopupDesign kPopups[] = {
    {"mnuProjectPopup", {{"mnupopAddzone", "Add a New Zone"}, {"mnupopNewSystem", "Add a New System"}}},
    {"mnuWeatherPopup", {{"mnuweatherpopPrint", "Print/View Inputs"}}},
    {"mnuUnzonespopup",
     {{"mnuUnzonespopupNewZone", "Add a New Zone"},
      {"mnuUnzonespopupSpreadsheet", "Spreadsheet"},
      {"Sep3", nullptr},
      {"mnuUnzonespopupViewInputs", "View Inputs"},
      {"mnuUnzonespopupPrintInputs", "Print Inputs"}}},
    {"mnuzonespopup",
     {{"mnuzonespopupDuplicate", "Duplicate"},
      {"mnuzonespopupDelete", "Delete"},
      {"mnuzonespopupReplace", "Replace"},
      {"mnuzonespopupRotate", "Rotate"},
      {"mnuzonespopupSpreadsheet", "Spreadsheet"},
      {"Sep4", nullptr},
      {"mnuzonespopupViewInput", "View Inputs"},
      {"mnuzonespopupPrintInputs", "Print Inputs"}}},
    {"mnuSystemspopup", {{"mnuSystemspopupNewsystem", "Add a New System"}}},
    {"mnuIndSystemspopup",
     {{"mnuIndSystemspopupDuplicate", "Duplicate"},
      {"mnuIndSystemspopupDelete", "Delete"},
      {"mnuIndSystemspopupReplace", "Replace"},
      {"Sep6", nullptr},
      {"mnuIndSystemspopupViewinputs", "View Inputs"},
      {"mnuIndSystemspopupPrintInputs", "Print Inputs"},
      {"mnuIndSystemspopupPrintLoad", "Print/View &Load Results"},
      {"Sep7", nullptr},
      {"mnuIndSystemspopupNewZone", "Add a New Zone"},
      {"mnuIndSystemspopupSpreadsheet", "Spreadsheet"}}},
    {"mnuWallsPopup",
     {{"mnuWallsPopupAddNew", "Add New"},
      {"Sep8", nullptr},
      {"mnuWallsPopupViewInputs", "View Inputs"},
      {"mnuWallsPopupPrintInputs", "Print Inputs"}}},
    {"mnuIndwallspopup",
     {{"mnuIndwallspopupDuplicate", "Duplicate"},
      {"mnuIndwallspopupDelete", "Delete"},
      {"Sep9", nullptr},
      {"mnuIndwallspopupViewInputs", "View Inputs"},
      {"mnuIndwallspopupPrintInputs", "Print Inputs"}}},
    {"mnuRightzonepopup",
     {{"mnuRightzonepopupCopy", "Duplicate Here"},
      {"mnuRightzonepopupMove", "Move Here"},
      {"mnuRightzonepopupCancel", "Cancel"}}},
    {"mnuRightLibrarypopup",
     {{"mnuRightLibrarypopupCopy", "Duplicate Here"}, {"mnuRightLibrarypopupCancel", "Cancel"}}},
};

}  // namespace

// Has to run before ConnectInputReportMenus and before the first pop-up, since both look up the
// objects made here. The window is the parent of the menus and deletes them.
void MDIZelkor::BuildPopupMenus() {
  for (const PopupDesign& design : kPopups) {
    auto* menu = new QMenu("Popup", this);
    menu->setObjectName(design.menu);
    for (const auto& [name, caption] : design.entries) {
      QAction* entry = caption ? menu->addAction(caption) : menu->addSeparator();
      entry->setObjectName(name);
    }
  }
}

QMenu* MDIZelkor::PopupMenu(const char* name) const { return findChild<QMenu*>(name); }

void MDIZelkor::DisplayPopupMenu(QTreeWidgetItem* node) {
  Trapped(kModule, "DisplayPopupMenu", [&] {
    const tree::PopupChoice choice = tree::PopupMenuFor(PlaceOf(node), gnSelectedCount);
    if (choice.menu.empty()) return;
    if (choice.addNewCaption != 0)
      findChild<QAction*>("mnuWallsPopupAddNew")->setText(Q(Text(choice.addNewCaption)));
    if (choice.menu == "mnuIndSystemspopup")
      findChild<QAction*>("mnuIndSystemspopupNewZone")->setEnabled(choice.systemNewZone);
    // Without a stored point, the menu opens at the pointer. The stored point is cleared at once
    // so that it does not place a later menu.
    const QPoint at = popupAt_.isNull() ? QCursor::pos() : popupAt_;
    popupAt_ = QPoint();
    PopupMenu(choice.menu.c_str())->popup(at);
  });
}

// ---- Zones of air systems ----

void MDIZelkor::SaveSystemSpaceLinks(const std::string& key, VTMSystemObj10::CAirSystem* system) {
  // Takes the zones from the tree, in the order of the system's child nodes, and writes them into
  // the system. Given an object, it changes and saves that one, so an editor holding it sees the
  // new zones; given null, it works on the stored record named by the node's tag.
  Trapped(kModule, "SaveSystemSpaceLinks", [&] {
    QTreeWidgetItem* node = NodeByKey(Q(key));
    if (!node) vb::Raise(35601, "The air system \"" + key + "\" is not in the project tree.");
    std::vector<int16_t> spaces;
    for (int i = 0; i < node->childCount(); ++i) spaces.push_back(TagOf(node->child(i)));
    ZoneLinkResult result = ZoneLinkResult::Saved;
    if (system) {
      // Zones are assigned before they are named, since the naming works on the zones the system
      // then holds, and Save comes last to store both.
      AssignZones(*system, spaces);
      NameZonesAfterSpaces(*system, pds_.CurrentProject().WorkFolder());
      if (!system->Save(false)) result = ZoneLinkResult::SaveFailed;
    } else {
      result = SaveSystemZones(pds_.CurrentProject().WorkFolder(), pdsg(), TagOf(node), spaces);
    }
    if (result == ZoneLinkResult::LoadFailed) MsgBox(Text(3336), MsgButtons::OK, MsgIcon::Exclamation);
    if (result == ZoneLinkResult::SaveFailed) MsgBox(Text(3348));
  });
}

// ---- Input reports ----

void MDIZelkor::ViewSystemInputReport(const std::string& action) {
  QTreeWidgetItem* selected = SelectedNode();
  QTreeWidgetItem* folder = selected ? selected->parent() : nullptr;
  // With nothing selected or the root selected, folder is null and its key reads as empty, so the
  // test also covers those cases.
  if (KeyOf(folder) != "SYS" || !pds_.HasCurrentProject()) return;
  constexpr int32_t kInputReportTag = 3571;
  cSystemInputReport::SystemInputRun run{pds_.CurrentProject().WorkFolder(),
                                          folder->text(0).toStdString() + " " + Text(kInputReportTag), {}};
  // The chosen systems in tree order: the selected one and the marked ones.
  for (int i = 0; i < folder->childCount(); ++i) {
    QTreeWidgetItem* system = folder->child(i);
    // With the second system selected and the fourth marked, both go into one report, second
    // first. A selected system that is also marked is added once.
    if (system == selected || IsMarked(system)) run.systems.push_back(TagOf(system));
  }
  cSystemInputReport::GenerateSystemInputReport(action, run);
}

// The checks run from left to right, so SaveData is called only when the weather node is selected
// and a project is open. A refused save keeps the dialog from opening on outdated data.
void MDIZelkor::ViewWeatherReports() {
  // The reports read the stored weather: what the weather form shows is stored first.
  if (KeyOf(SelectedNode()) != "WEA" || !pds_.HasCurrentProject() || !SaveData()) return;
  frmWeatherReports dialog(pds_.CurrentProject().WorkFolder(), SelectedNode()->text(0).toStdString(), this);
  dialog.exec();
}

void MDIZelkor::ConnectInputReportMenus() {
  // The air systems' entries make the report at once; the weather's open its
  // dialog, where the user picks the reports and the output.
  const std::pair<const char*, const char*> entries[] = {
      {"mnuReportsViewInputs", "Preview"},        {"mnuReportsPrintInputs", "Print"},
      {"mnuReportsPrintViewInputs", ""},          {"mnuIndSystemspopupViewinputs", "Preview"},
      {"mnuIndSystemspopupPrintInputs", "Print"}, {"mnuIndwallspopupViewInputs", "Preview"},
      {"mnuIndwallspopupPrintInputs", "Print"},   {"mnuWallsPopupViewInputs", "Preview"},
      {"mnuWallsPopupPrintInputs", "Print"},      {"mnuzonespopupViewInput", "Preview"},
      {"mnuzonespopupPrintInputs", "Print"},      {"mnuUnzonespopupViewInputs", "Preview"},
      {"mnuUnzonespopupPrintInputs", "Print"},    {"mnuweatherpopPrint", ""}};
  // The action is copied into a std::string that the handler owns. The prefix of the name records
  // whether the command came from the Reports menu or from a pop-up.
  for (auto [name, action] : entries)
    connect(findChild<QAction*>(name), &QAction::triggered, this,
            [this, action = std::string(action), fromReportsMenu = std::string_view(name).starts_with("mnuReports")] {
              // The selection is read when the entry is chosen, not when it is connected. An entry
              // with an empty action therefore does something only while the weather node is
              // selected.
              if (KeyOf(SelectedNode()) == "WEA")
                ViewWeatherReports();
              else if (!action.empty())
                RunInputReport(action, fromReportsMenu);
            });
  // The air system's own entry runs the Reports menu's command.
  connect(findChild<QAction*>("mnuIndSystemspopupPrintLoad"), &QAction::triggered, this,
          [this] { mnuReportsPrintView_Click(); });
}

// Adds a library item under its category unless a node with the same record index is already
// there, so repeated calls do no harm. When the library is not shown its folder is missing, and
// nothing is added.
void MDIZelkor::AddLibraryNode(const tree::LibraryCategory& category, const std::string& name, int16_t recIndex) {
  QTreeWidgetItem* folder = NodeByKey(Q(std::string(category.word)));
  if (!folder) return;
  for (int i = 0; i < folder->childCount(); ++i)
    if (TagOf(folder->child(i)) == recIndex) return;
  std::vector<std::string> keys;
  // Keys of the whole tree are collected, not just the folder's, because InitializeTreeView
  // refuses a key that occurs twice anywhere.
  for (QTreeWidgetItem* node : NodesInOrder(tvwMain)) keys.push_back(KeyOf(node).toStdString());
  AddNode(folder, {recIndex, tree::NextNodeKey(category.word, keys), name, std::string(category.word), 0,
                   category.image, 0});
  // The new node was appended last, so the folder is sorted now; the flag makes Rename keep the
  // order later.
  folder->setData(0, kSortedRole, true);
  folder->sortChildren(0, Qt::AscendingOrder);
}

}  // namespace QRD41

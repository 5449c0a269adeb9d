// The commands of the project tree: new items, duplicates and deletes of
// zones, air systems and library elements, zones moved and copied between
// air systems by drag and drop (with the tree scrolling along while a drag
// rests near its edge), the rotation of zones and the project database
// check. Each command keeps the tree, the project's index database and the
// air systems' zone records in step.

// The air system's headers come before Qt's, whose "slots" macro they would meet.
// clang-format off
#include "QRD41/model/tree/BuildingRotation.h"
#include "QRD41/model/tree/TreeCommands.h"
#include "QRD41/app/zone/frmZone.h"
#include "QRD41/app/replace/frmReplaceZone.h"
// clang-format on

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTreeWidget>

#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/app/tree/frmDatabaseRepair.h"
#include "QRD41/app/tree/frmRotate.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {

using namespace treenode;
using tree::Category;

namespace {

// Carries out the edits of the project tree on the selected node or on its marked siblings. A
// command changes the stored record first and the tree node after it, then has
// SaveSystemSpaceLinks rewrite the zone list of an air system whose zones changed, and shows an
// editor again through DisplayForm. Mouse and drag events reach the window through a filter on the
// tree's viewport: a press picks the node, the drag sets mnodeDropHighlight, and the drop uses
// that highlight as its target. The move and copy commands read the same highlight, so it must
// stay set until they have returned.
constexpr const char* kModule = "MDIZelkor";
// What a drag inside the tree carries: the dragged node's key.
constexpr const char* kDragFormat = "application/x-zelkor-tree-node";
// The drop pop-up opens 500 twips below the pointer.
constexpr int kPopupDrop = 33;
// The auto-scroll band when the tree has no item to measure.
constexpr int kDefaultScrollMargin = 32;

bool IsAirSystem(const QTreeWidgetItem* node) { return node && node->parent() && KeyOf(node->parent()) == "SYS"; }
// A node without a category gives an empty optional, which never equals Zone, so such nodes need
// no test of their own.
bool IsZone(const QTreeWidgetItem* node) { return node && tree::CategoryOfNode(PlaceOf(node)) == Category::Zone; }

// The items a command works on: the marked children of the selected node's
// parent in tree order, or the selected node alone when none is marked.
std::vector<QTreeWidgetItem*> HandledItems(QTreeWidgetItem* selected) {
  std::vector<QTreeWidgetItem*> items;
  if (QTreeWidgetItem* parent = selected->parent())
    for (int i = 0; i < parent->childCount(); ++i)
      if (IsMarked(parent->child(i))) items.push_back(parent->child(i));
  // With siblings B and D marked and C selected, the result is B and D; C is returned alone only
  // when no sibling is marked. The selected node must not be null.
  if (items.empty()) items.push_back(selected);
  return items;
}

bool AnyMarked(const std::vector<QTreeWidgetItem*>& items) {
  return std::any_of(items.begin(), items.end(), [](const QTreeWidgetItem* node) { return IsMarked(node); });
}

// The drop-target highlight is drawn underlined and bold, so that it never
// meets the colours of a multi-selection.
void DrawHighlight(QTreeWidgetItem* node, bool on) {
  // The node's own font is changed and put back, so its other font settings survive the highlight.
  QFont font = node->font(0);
  font.setUnderline(on);
  font.setBold(on);
  node->setFont(0, font);
}

// Hands the mouse and drag events of the tree's viewport to the main window.
// The viewport outlives the main window's own part while the window is
// destroyed (its base class deletes the children): once the window is no
// longer a MDIZelkor, its events are the viewport's alone.
class TreeViewportFilter : public QObject {
 public:
  TreeViewportFilter(MDIZelkor& window, QObject* parent) : QObject(parent), window_(&window) {}
  bool eventFilter(QObject*, QEvent* event) override {
    auto* window = qobject_cast<MDIZelkor*>(window_);
    // True keeps the event from the viewport; false lets the tree handle it as usual.
    return window && window->TreeViewportEvent(event);
  }

 private:
  // Kept as a plain QObject so that the cast above tests, at each event, what the object still is.
  QObject* window_;
};

}  // namespace

// Put together at each call, so a command works on the files of the project open at that moment.
tree::ProjectFiles MDIZelkor::ProjectFiles() const { return {pds_.CurrentProject().WorkFolder(), pdsg()}; }

void MDIZelkor::ConnectTreeCommands() {
  // Finds the menu entry by its object name; a name with no entry is passed over and its command
  // stays unconnected.
  auto on = [this](const char* name, void (MDIZelkor::*command)()) {
    if (auto* entry = findChild<QAction*>(name)) connect(entry, &QAction::triggered, this, [this, command] {
      (this->*command)();
    });
  };
  on("mnupopAddzone", &MDIZelkor::mnupopAddzone_Click);
  on("mnupopNewSystem", &MDIZelkor::mnupopNewSystem_Click);
  on("mnuUnzonespopupNewZone", &MDIZelkor::mnuUnzonespopupNewZone_Click);
  on("mnuSystemspopupNewsystem", &MDIZelkor::mnuSystemspopupNewsystem_Click);
  on("mnuWallsPopupAddNew", &MDIZelkor::mnuWallsPopupAddNew_Click);
  on("mnuIndSystemspopupNewZone", &MDIZelkor::mnuIndSystemspopupNewZone_Click);
  on("mnuzonespopupDuplicate", &MDIZelkor::mnuzonespopupDuplicate_Click);
  on("mnuIndSystemspopupDuplicate", &MDIZelkor::mnuIndSystemspopupDuplicate_Click);
  on("mnuIndwallspopupDuplicate", &MDIZelkor::mnuIndwallspopupDuplicate_Click);
  on("mnuzonespopupDelete", &MDIZelkor::mnuzonespopupDelete_Click);
  on("mnuIndSystemspopupDelete", &MDIZelkor::mnuIndSystemspopupDelete_Click);
  on("mnuIndwallspopupDelete", &MDIZelkor::mnuIndwallspopupDelete_Click);
  on("mnuzonespopupRotate", &MDIZelkor::mnuzonespopupRotate_Click);
  on("mnuEditAddNew", &MDIZelkor::AddNewNode);
  on("mnuEditDuplicate", &MDIZelkor::mnuEditDuplicate_Click);
  on("mnuEditDelete", &MDIZelkor::mnuEditDelete_Click);
  on("mnuEditRotate", &MDIZelkor::mnuEditRotate_Click);
  on("mnuEditReplace", &MDIZelkor::mnuEditReplace_Click);
  on("mnuzonespopupReplace", &MDIZelkor::mnuEditReplace_Click);
  // The drop pop-up's entries run from tvwMain_DragDrop, which shows it.
  dropMenuChooser_ = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
  // exec() returns only when the drag is over. StartTreeDrag depends on that: it clears the drag
  // state right after this call.
  dragRunner_ = [](QDrag& drag) { drag.exec(Qt::CopyAction | Qt::MoveAction); };
  tvwMain->setDragEnabled(false);  // the drags are the tree's own, started below
  tvwMain->setAcceptDrops(true);
  tvwMain->viewport()->setAcceptDrops(true);
  // The filter is a child of the viewport and is deleted with it.
  tvwMain->viewport()->installEventFilter(new TreeViewportFilter(*this, tvwMain->viewport()));
}

// Returns whether the key is a tree command, so that the caller can try others. Rotate and Replace
// return early and leave the marks; the other known keys end the multi-selection.
bool MDIZelkor::TreeCommandButton(const QString& key) {
  if (key == "AddNew") {
    AddNewNode();
  } else if (key == "Duplicate") {
    RunBusy({"Duplicate", "Delete", "Library", "Options"}, [this] { Toolbar_Duplicate(); });
    pds_.SetModified(true);
  } else if (key == "Delete") {
    RunBusy({"Delete"}, [this] { Toolbar_Delete(); });
  } else if (key == "Rotate") {
    ShowRotate();
    return true;  // keeps a multi-selection
  } else if (key == "Replace") {
    ShowReplace();
    return true;
  } else if (key == "Repair") {
    SaveTreeviewData();  // the check compares the tree as it stands now
    frmDatabaseRepair(ProjectFiles(), this).exec();
  } else {
    return false;
  }
  EndMultiSelection(key != "Delete");
  return true;
}

// Shuts off the given buttons and the related menu entries while the command runs, with mbBusy
// set. The lines after the call run only if the command returns normally; the commands passed in
// wrap their work in Trapped.
void MDIZelkor::RunBusy(std::initializer_list<const char*> buttons, const std::function<void()>& command) {
  for (const char* key : buttons)
    if (QAction* button = Button(key)) button->setEnabled(false);
  for (const char* name : {"mnuEditDuplicate", "mnuEditDelete", "mnuViewOptions"})
    if (auto* entry = findChild<QAction*>(name)) entry->setEnabled(false);
  mbBusy = true;
  command();
  mbBusy = false;
  // Called after mbBusy is cleared. Library, Options and the options entry are switched on by name
  // below, whether or not they were in the list; the Duplicate and Delete entries are not.
  Toolbar_MenuSettings();
  for (const char* key : {"Library", "Options"})
    if (QAction* button = Button(key)) button->setEnabled(true);
  if (auto* entry = findChild<QAction*>("mnuViewOptions")) entry->setEnabled(true);
}

void MDIZelkor::mnuEditDuplicate_Click() {
  Trapped(kModule, "mnuEditDuplicate_Click", [&] {
    RunBusy({"Duplicate", "Delete", "Library", "Options"}, [this] { Toolbar_Duplicate(); });
  });
}

void MDIZelkor::mnuEditDelete_Click() {
  Trapped(kModule, "mnuEditDelete_Click", [&] { Toolbar_Delete(); });
}

// ---- New items ----

void MDIZelkor::NodeAddNew(const QString& folderText, const char* prefix, const QString& parentKey, int16_t image) {
  // The keys of the whole tree are gathered, not just those of the parent's children, because
  // NodeByKey looks nodes up by key alone and a new key must not meet an old one.
  Trapped("basTreeview", "NodeAddNew", [&] {
    std::vector<std::string> keys;
    for (QTreeWidgetItem* node : NodesInOrder(tvwMain)) keys.push_back(KeyText(node));
    QTreeWidgetItem* parent = NodeByKey(parentKey);
    if (!parent) vb::Raise(35601, "The tree has no node \"" + parentKey.toStdString() + "\".");
    // Tag 0 marks the node as having no stored record yet; the editor's commit or a later store
    // replaces it with the record's index.
    QTreeWidgetItem* node = AddNode(parent, Q(tree::NextItemKey(keys, prefix)),
                                    Q(tree::NewItemText(folderText.toStdString())), image, 0);
    parent->setExpanded(true);
    // The new node is made current because the callers pick it up through SelectedNode().
    tvwMain->setCurrentItem(node);
  });
}

// A folder that receives a new item shows the open-folder picture; an air
// system keeps its own.
void MDIZelkor::OpenReceivingFolder(QTreeWidgetItem* folder) {
  if (!folder) return;
  folder->setExpanded(true);
  if (tree::IsFixedFolderKey(KeyText(folder))) SetOpenFolderImage(KeyOf(folder));
}

// Adds to the unassigned zones whatever is selected, whereas mnuUnzonespopupNewZone_Click adds
// under the selected node.
void MDIZelkor::mnupopAddzone_Click() {
  Trapped(kModule, "mnupopAddzone_Click", [&] {
    NodeAddNew("Zones", "ZONE", "UAZ", tree::kImageZone);
    Toolbar_MenuSettings();
    DisplayForm(SelectedNode());
  });
}

void MDIZelkor::mnupopNewSystem_Click() {
  Trapped(kModule, "mnupopNewSystem_Click", [&] {
    NodeAddNew("Systems", "SYS", "SYS", tree::kImageAirSystem);
    Toolbar_MenuSettings();
    DisplayForm(SelectedNode());
  });
}

void MDIZelkor::mnuUnzonespopupNewZone_Click() {
  Trapped(kModule, "mnuUnzonespopupNewZone_Click", [&] {
    // Taken before NodeAddNew, which moves the selection to the new zone.
    QTreeWidgetItem* receiving = SelectedNode();
    NodeAddNew("Zones", "ZONE", KeyOf(receiving), tree::kImageZone);
    Toolbar_MenuSettings();
    DisplayForm(SelectedNode());
    OpenReceivingFolder(SelectedNode()->parent());
  });
}

void MDIZelkor::mnuSystemspopupNewsystem_Click() {
  Trapped(kModule, "mnuSystemspopupNewsystem_Click", [&] {
    QTreeWidgetItem* folder = SelectedNode();
    NodeAddNew(folder->text(0), "SYS", KeyOf(folder), tree::kImageAirSystem);
    Toolbar_MenuSettings();
    DisplayForm(SelectedNode());
    OpenReceivingFolder(SelectedNode()->parent());
  });
}

void MDIZelkor::mnuWallsPopupAddNew_Click() {
  Trapped(kModule, "mnuWallsPopupAddNew_Click", [&] {
    // The text is both the key of the library folder and the prefix of its items' keys; the number
    // is the item's picture. A folder with key "ROOF" thus gives keys starting with "ROOF" and
    // picture 10.
    static const std::pair<const char*, int16_t> kImages[] = {
        {"WALL", 9}, {"ROOF", 10}, {"WIND", 11}, {"DOOR", 12}, {"SHADE", 13}};
    QTreeWidgetItem* folder = SelectedNode();
    const auto kind = std::find_if(std::begin(kImages), std::end(kImages),
                                   [&](const auto& entry) { return KeyOf(folder) == entry.first; });
    // A folder that is not in the table gets no new item.
    if (kind == std::end(kImages)) return;
    NodeAddNew(folder->text(0), kind->first, KeyOf(folder), kind->second);
    Toolbar_MenuSettings();
    QTreeWidgetItem* added = SelectedNode();
    if (!DisplayForm(added)) {
      // An element whose editor did not open is not kept in the tree. Deleting the item takes it
      // out of the tree, so the editor shown next is that of the node now selected.
      delete added;
      DisplayForm(SelectedNode());
    }
    OpenReceivingFolder(folder);
  });
}

void MDIZelkor::mnuIndSystemspopupNewZone_Click() {
  Trapped(kModule, "mnuIndSystemspopupNewZone_Click", [&] {
    // Remembered as a key because AddNewNode moves the selection to the new zone.
    const std::string systemKey = KeyText(SelectedNode());
    AddNewNode();
    QTreeWidgetItem* zone = SelectedNode();
    // If nothing was added, the selection is still the air system, whose parent's key is "SYS" and
    // not systemKey, so the command ends here.
    if (!zone || KeyText(zone->parent()) != systemKey) return;
    // The air system's zone list names spaces by their record, so the new
    // zone is stored at once: the zone form opened on it stores it when
    // committed, and its commit writes the system's zone list. A zone the
    // form refuses stays on the form, unstored, until the engineer mends
    // it; without a zone form it is stored as the zone library's default.
    if (!SaveData() || TagOf(zone) > 0) return;
    const tree::RecordResult stored = tree::StoreDefaultZone(ProjectFiles(), zone->text(0).toStdString());
    if (!stored.done) {
      MsgBox(Text(3328) + "\n" + stored.error, MsgButtons::OK, MsgIcon::Critical);
      delete zone;
      DisplayForm(SelectedNode());
      return;
    }
    // The record index must be in the node before the links are saved, since the zone list is made
    // of these indexes.
    zone->setData(0, kTagRole, stored.index);
    SaveSystemSpaceLinks(systemKey, nullptr);
  });
}

// Chooses the kind of new item by the place of the selected node: an air system or the unassigned
// folder receives a zone, the systems folder a system, a library folder an element. A zone inside
// an air system fits none of these, as "SYS" is its grandparent and not its parent, so nothing is
// added.
void MDIZelkor::AddNewNode() {
  Trapped(kModule, "AddNewNode", [&] {
    QTreeWidgetItem* node = SelectedNode();
    if (!node) return;
    const tree::NodePlace place = PlaceOf(node);
    if (place.parent == "SYS" || place.key == "UAZ") {
      mnuUnzonespopupNewZone_Click();
    } else if (place.key == "SYS") {
      mnuSystemspopupNewsystem_Click();
    } else if (place.parent == "LIB") {
      mnuWallsPopupAddNew_Click();
    }
  });
}

// ---- Duplicates ----

QTreeWidgetItem* MDIZelkor::DuplicateNode(QTreeWidgetItem* source, Category category, QTreeWidgetItem* parent) {
  // Copies one element: finds a free name and key, stores the record under that name, then adds
  // the node. The result is null when the copy failed, and then no node was added.
  return Trapped("basTreeview", "DuplicateNode", static_cast<QTreeWidgetItem*>(nullptr), [&]() -> QTreeWidgetItem* {
    std::vector<tree::NamedNode> candidates;
    for (QTreeWidgetItem* node : NodesInOrder(tvwMain)) {
      if (!tree::IsNamingCandidate(PlaceOf(node), category)) continue;
      // The trimmed text is written back to the tree too, so the name shown and the name compared
      // are the same.
      node->setText(0, node->text(0).trimmed());
      candidates.push_back({KeyText(node), node->text(0).toStdString()});
    }
    const tree::CopyName copy = tree::UniqueCopyName(source->text(0).toStdString(), category, candidates,
                                                      tree::NameWidthOf(category));
    // The record comes before the node: a node added first would stay behind without a record if
    // storing failed.
    const tree::RecordResult stored = tree::CopyElementRecord(ProjectFiles(), category, TagOf(source), copy.name);
    if (!stored.done) {
      // A failure with an empty error text is passed to the caller without a message.
      if (!stored.error.empty()) MsgBox(Text(3385) + "\n" + stored.error, MsgButtons::OK, MsgIcon::Critical);
      return nullptr;
    }
    QTreeWidgetItem* node = AddNode(parent, Q(copy.key), Q(copy.name), ImageOf(source), stored.index);
    // The copy becomes the current node, so after a series of copies the last one is selected.
    tvwMain->setCurrentItem(node);
    return node;
  });
}

// Runs one duplicate command at a time. The guard clears the flag on every way out, an exception
// included, or later duplicates would be ignored.
void MDIZelkor::Duplicating(const char* procedure, const std::function<void()>& command) {
  if (mbDuplicating) return;  // the command's messages must not start another duplicate
  mbDuplicating = true;
  auto done = qScopeGuard([this] { mbDuplicating = false; });
  Trapped(kModule, procedure, command);
}

bool MDIZelkor::CommitForDuplicate() {
  // RightDrop commits the editor before it shows its menu and sets this flag, so the copy chosen
  // there does not store the form a second time.
  const bool committed = mbEditorCommitted || SaveData();
  // Good for one command only: the next duplicate has to commit the editor itself.
  mbEditorCommitted = false;
  return committed;
}

void MDIZelkor::mnuzonespopupDuplicate_Click() {
  Duplicating("mnuzonespopupDuplicate_Click", [&] {
    QTreeWidgetItem* selected = SelectedNode();
    if (!selected || !CommitForDuplicate()) return;
    QTreeWidgetItem* target = mnodeDropHighlight ? mnodeDropHighlight : selected;
    // Collected before the first copy, since each copy moves the selection and adds a child to the
    // parent.
    const std::vector<QTreeWidgetItem*> items = HandledItems(selected);
    for (QTreeWidgetItem* zone : items)
      DuplicateNode(zone, Category::Zone, KeyOf(target) == "UAZ" ? target : zone->parent());
    // Marks are cleared only if the command worked on marked zones.
    if (AnyMarked(items)) ResetNodes();
    DisplayForm(SelectedNode());
    // The zone list is written once, after the last copy, for the air system that holds the
    // selected zone. Copies among the unassigned zones need none.
    if (KeyText(SelectedNode()->parent()->parent()) == "SYS") SaveSystemSpaceLinks(KeyText(SelectedNode()->parent()), nullptr);
  });
}

void MDIZelkor::mnuIndwallspopupDuplicate_Click() {
  Duplicating("mnuIndwallspopupDuplicate_Click", [&] {
    QTreeWidgetItem* selected = SelectedNode();
    if (!selected) return;
    const std::optional<Category> category = tree::CategoryOfNode(PlaceOf(selected));
    // Zones and air systems have commands of their own. This is tested before the commit, so a
    // command that does not apply leaves the open form alone.
    if (!category || *category == Category::Zone || *category == Category::AirSystem) return;
    if (!CommitForDuplicate()) return;
    const std::vector<QTreeWidgetItem*> items = HandledItems(selected);
    for (QTreeWidgetItem* element : items) DuplicateNode(element, *category, element->parent());
    if (AnyMarked(items)) ResetNodes();
    DisplayForm(SelectedNode());
  });
}

void MDIZelkor::mnuIndSystemspopupDuplicate_Click() {
  Duplicating("mnuIndSystemspopupDuplicate_Click", [&] {
    QTreeWidgetItem* selected = SelectedNode();
    if (!IsAirSystem(selected)) return;
    QTreeWidgetItem* lastCopy = nullptr;
    for (QTreeWidgetItem* system : HandledItems(selected)) {
      QTreeWidgetItem* copy = DuplicateAirSystem(system);
      // The first failure ends the series; the systems copied before it stay.
      if (!copy) break;
      lastCopy = copy;
    }
    // Copying the zones left a zone copy selected, so the selection is brought back to the
    // system's copy.
    if (lastCopy) tvwMain->setCurrentItem(lastCopy);
    DisplayForm(SelectedNode());
    ResetNodes();
  });
}

// Copies the system's record, then its zones one by one under the copy, and finally points the
// copied zone records at the new zones. Either the system arrives with all its zones or the copy
// is undone and null returned.
QTreeWidgetItem* MDIZelkor::DuplicateAirSystem(QTreeWidgetItem* system) {
  QTreeWidgetItem* copy = DuplicateNode(system, Category::AirSystem, system->parent());
  if (!copy) return nullptr;  // nothing of a failed copy is added
  std::vector<int16_t> zones;
  std::vector<int16_t> zoneCopies;
  // The zone copies are added under the new system, so the child count of the one being read does
  // not change during the loop.
  for (int i = 0; i < system->childCount(); ++i) {
    QTreeWidgetItem* zone = DuplicateNode(system->child(i), Category::Zone, copy);
    if (!zone) {
      // The copy of a zone failed (the message said why): the air system's
      // copy and the zones copied so far are taken back.
      const tree::RecordResult undone = tree::DeleteAirSystemWithZones(ProjectFiles(), TagOf(copy), zoneCopies);
      if (!undone.done) MsgBox(Text(3328) + "\n" + undone.error, MsgButtons::OK, MsgIcon::Critical);
      // Deleting the item deletes the zone nodes under it as well; their records were dealt with
      // just before.
      delete copy;
      tvwMain->setCurrentItem(system);
      return nullptr;
    }
    zones.push_back(TagOf(system->child(i)));
    // The two lists run in parallel. With zones {4, 7} and copies {12, 13}, the record that named
    // space 4 is to name 12, and the one for 7 is to name 13.
    zoneCopies.push_back(TagOf(zone));
  }
  // The copy came with the zone records of the system copied: each record
  // now names the copy of its zone and keeps its settings, and the copy
  // serves its own zones.
  const tree::RecordResult repointed = tree::RepointSystemSpaces(ProjectFiles(), TagOf(copy), zones, zoneCopies);
  // A failure here is reported but the copy is kept, and its zone list is still written.
  if (!repointed.done) MsgBox(Text(3348) + "\n" + repointed.error, MsgButtons::OK, MsgIcon::Critical);
  SaveSystemSpaceLinks(KeyText(copy), nullptr);
  return copy;
}

void MDIZelkor::Toolbar_Duplicate() {
  Trapped(kModule, "Toolbar_Duplicate", [&] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QTreeWidgetItem* selected = SelectedNode();
    if (!selected) return;
    // A node without a category falls into the Zone case, where IsZone turns it away. Without that
    // test the default would send it to the zone command.
    switch (tree::CategoryOfNode(PlaceOf(selected)).value_or(Category::Zone)) {
      case Category::Zone:
        if (IsZone(selected)) mnuzonespopupDuplicate_Click();
        break;
      case Category::AirSystem: mnuIndSystemspopupDuplicate_Click(); break;
      default: mnuIndwallspopupDuplicate_Click(); break;
    }
    // Read again because duplicating moves the selection to the copy, whose parent is the folder
    // to sort.
    if (QTreeWidgetItem* parent = SelectedNode() ? SelectedNode()->parent() : nullptr) {
      parent->setData(0, kSortedRole, true);
      parent->sortChildren(0, Qt::AscendingOrder);
    }
  });
}

void MDIZelkor::ZoneDuplicate() {
  Trapped(kModule, "ZoneDuplicate", [&] {
    QTreeWidgetItem* target = mnodeDropHighlight;
    QTreeWidgetItem* selected = SelectedNode();
    // Copies go only into an air system or the unassigned folder. The zone list is not written
    // here; the caller does that for an air system.
    if (!target || !selected || !(IsAirSystem(target) || KeyOf(target) == "UAZ")) return;
    for (QTreeWidgetItem* zone : HandledItems(selected)) DuplicateNode(zone, Category::Zone, target);
    ResetNodes();
    DisplayForm(SelectedNode());
  });
}

// ---- Deletes ----

void MDIZelkor::ConfirmAndDelete(int32_t titleId, const char* procedure) {
  Trapped(kModule, procedure, [&] {
    QTreeWidgetItem* selected = SelectedNode();
    if (!selected) return;
    const std::string question = ConfirmDeletion(selected->text(0).toStdString());
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, Text(titleId)) == MsgAnswer::Yes) {
      DeleteNodes();
    } else {
      ResetNodes();
      DisplayForm(SelectedNode());
    }
  });
}

void MDIZelkor::mnuIndSystemspopupDelete_Click() { ConfirmAndDelete(3324, "mnuIndSystemspopupDelete_Click"); }
void MDIZelkor::mnuIndwallspopupDelete_Click() { ConfirmAndDelete(3322, "mnuIndwallspopupDelete_Click"); }
void MDIZelkor::mnuzonespopupDelete_Click() { ConfirmAndDelete(3323, "mnuzonespopupDelete_Click"); }

void MDIZelkor::Toolbar_Delete() {
  Trapped(kModule, "Toolbar_Delete", [&] {
    // An editor that refuses its entries stops the delete before the question is asked.
    if (!SaveData()) return;
    QTreeWidgetItem* selected = SelectedNode();
    if (!selected) return;
    const std::optional<Category> category = tree::CategoryOfNode(PlaceOf(selected));
    if (!category) return;
    if (*category == Category::Zone) mnuzonespopupDelete_Click();
    else if (*category == Category::AirSystem) mnuIndSystemspopupDelete_Click();
    else mnuIndwallspopupDelete_Click();
  });
}

// Deletes stored records only; DeleteNodes removes the node once this reports success. An air
// system takes the records of its zones with it.
tree::RecordResult MDIZelkor::DeleteItem(QTreeWidgetItem* item) {
  const std::optional<Category> category = tree::CategoryOfNode(PlaceOf(item));
  // Nothing is stored for a node without a category, so it counts as deleted.
  if (!category) return {true, 0, {}};
  if (*category == Category::AirSystem) {
    std::vector<int16_t> zones;
    for (int i = 0; i < item->childCount(); ++i) zones.push_back(TagOf(item->child(i)));
    return tree::DeleteAirSystemWithZones(ProjectFiles(), TagOf(item), zones);
  }
  return tree::DeleteElementRecord(ProjectFiles(), *category, TagOf(item));
}

void MDIZelkor::DeleteNodes() {
  Trapped(kModule, "DeleteNodes", [&] {
    QTreeWidgetItem* selected = SelectedNode();
    QTreeWidgetItem* parent = selected ? selected->parent() : nullptr;
    if (!parent) return;
    const std::string parentKey = KeyText(parent);
    const std::string grandparentKey = KeyText(parent->parent());
    // The marks count only when more than one node is selected; otherwise the selected node alone
    // is deleted.
    const bool several = gnSelectedCount > 1;
    std::vector<QTreeWidgetItem*> items;
    if (several) {
      for (int i = 0; i < parent->childCount(); ++i)
        if (IsMarked(parent->child(i))) items.push_back(parent->child(i));
    } else {
      items.push_back(selected);
    }
    for (QTreeWidgetItem* item : items) {
      const tree::RecordResult deleted = DeleteItem(item);
      if (!deleted.done) {
        // The item stays in the tree as it stays in the project.
        MsgBox(Text(several ? 3327 : 3328) + "\n" + deleted.error, MsgButtons::OK, MsgIcon::Critical);
        // The first failure ends the series. Items deleted before it are gone from both project
        // and tree, and the steps below still bring the zone list and selection up to date.
        break;
      }
      // Deleting an item destroys its children too, so a remembered node that is the item or a
      // zone directly under it would be left pointing at freed memory.
      if (gnodeSelected == item || (gnodeSelected && gnodeSelected->parent() == item)) gnodeSelected = nullptr;
      delete item;
    }
    // The parent is an air system here, so zones were deleted and its list must lose them.
    if (grandparentKey == "SYS") SaveSystemSpaceLinks(parentKey, nullptr);
    ResetNodes();
    QTreeWidgetItem* next = parent;
    // After a system is deleted the last remaining one is shown: of three systems two are left,
    // and child(1) is taken. In other cases, or with no system left, the parent is shown.
    if (parentKey == "SYS" && parent->childCount() > 0) next = parent->child(parent->childCount() - 1);
    tvwMain->setCurrentItem(next);
    if (tree::IsFixedFolderKey(KeyText(next)) && next->childCount() == 0) SetClosedFolderImage(KeyOf(next));
    DisplayForm(next);
    // The old anchor may be one of the deleted nodes, so the next range selection starts from the
    // node now shown.
    mstrShiftAnchorKey = KeyText(next);
    pds_.SetModified(true);
  });
}

// ---- Moving and copying zones ----

void MDIZelkor::mnuRightzonepopupMove_Click() {
  Trapped(kModule, "mnuRightzonepopupMove_Click", [&] {
    QTreeWidgetItem* target = mnodeDropHighlight;
    QTreeWidgetItem* selected = SelectedNode();
    if (!target || !selected || !selected->parent()) return;
    QTreeWidgetItem* source = selected->parent();
    // Noted before the move, while the selected zone is still under its old parent. It is empty
    // for unassigned zones, which have no list to update.
    const std::string sourceSystem = IsAirSystem(source) ? KeyText(source) : std::string();
    QTreeWidgetItem* lastMoved = nullptr;
    for (QTreeWidgetItem* zone : HandledItems(selected)) {
      if (!IsZone(zone) || zone->parent() == target) continue;
      // removeChild detaches the node without deleting it, so the same item can be added to the
      // target.
      source->removeChild(zone);
      target->addChild(zone);
      Mark(zone, false);
      lastMoved = zone;
    }
    // Zones already in the target and nodes that are no zones are skipped; if that leaves nothing,
    // neither the lists nor the project's modified state is touched.
    if (!lastMoved) return;
    if (IsAirSystem(target)) SaveSystemSpaceLinks(KeyText(target), nullptr);
    if (!sourceSystem.empty()) SaveSystemSpaceLinks(sourceSystem, nullptr);
    if (QTreeWidgetItem* unassigned = NodeByKey("UAZ"))
      SetImage(unassigned, unassigned->childCount() > 0 ? tree::kImageOpenFolder : tree::kImageClosedFolder);
    // Taking the selected node out of the tree can shift the selection, so it is set again to the
    // last zone moved.
    tvwMain->setCurrentItem(lastMoved);
    lastMoved->parent()->setExpanded(true);
    DisplayForm(lastMoved);
    ResetNodes();
    pds_.SetModified(true);
  });
}

// The target decides what is copied. An air system or the unassigned folder receives zone copies,
// and the systems folder gets a copy of the selected system. Otherwise a selected library element
// is duplicated in its folder, and a target inside an air system leads to the general duplicate.
void MDIZelkor::mnuRightzonepopupCopy_Click() {
  Trapped(kModule, "mnuRightzonepopupCopy_Click", [&] {
    QTreeWidgetItem* target = mnodeDropHighlight;
    QTreeWidgetItem* selected = SelectedNode();
    if (!target || !selected) return;
    const tree::NodePlace place = PlaceOf(target);
    if (place.parent == "SYS") {
      ZoneDuplicate();
      // ZoneDuplicate leaves the last copy selected, so its parent is the system that received the
      // zones.
      if (IsAirSystem(SelectedNode()->parent())) SaveSystemSpaceLinks(KeyText(SelectedNode()->parent()), nullptr);
    } else if (place.key == "SYS") {
      mnuIndSystemspopupDuplicate_Click();
    } else if (place.key == "UAZ") {
      ZoneDuplicate();
    } else if (PlaceOf(selected).grandparent == "LIB") {
      mnuIndwallspopupDuplicate_Click();
    } else if (place.grandparent == "SYS") {
      Toolbar_Duplicate();
    }
    pds_.SetModified(true);
  });
}

void MDIZelkor::mnuRightzonepopupCancel_Click() { DisplayForm(SelectedNode()); }

// ---- Drag and drop ----

void MDIZelkor::SetDropHighlight(QTreeWidgetItem* node) {
  if (mnodeDropHighlight == node) return;
  if (mnodeDropHighlight) DrawHighlight(mnodeDropHighlight, false);
  mnodeDropHighlight = node;
  if (node) DrawHighlight(node, true);
}

void MDIZelkor::tvwMain_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& at) {
  Trapped(kModule, "tvwMain_MouseDown", [&] {
    popupAt_ = tvwMain->viewport()->mapToGlobal(at) + QPoint(0, kPopupDrop);
    mbRightButtonDown = false;
    QTreeWidgetItem* node = tvwMain->itemAt(at);
    if (button == Qt::LeftButton) {
      // With several nodes selected a plain press keeps the marks, so the whole group can be
      // dragged; Ctrl and Shift presses keep them too.
      if (modifiers == Qt::NoModifier && gnSelectedCount <= 1) ResetNodes();
      // Only a zone can be dragged with the left button; a press elsewhere clears the node of an
      // earlier press.
      mnodeDrag = IsZone(node) ? node : nullptr;
    } else if (button == Qt::RightButton) {
      mbRightButtonDown = true;
      const tree::NodePlace place = node ? PlaceOf(node) : tree::NodePlace{};
      const bool candidate = node && place.hasParent && place.parentHasParent && place.grandparent != "LIB";
      mnodeRightClick = candidate ? node : nullptr;
      // The right press selects the node, since the pop-up and drop commands work on
      // SelectedNode().
      if (candidate) tvwMain->setCurrentItem(node);
    }
  });
}

// Runs a whole drag. The flags are set first because the drag and drop events arrive while
// dragRunner_ is running, and the handlers tell the two buttons apart by them.
void MDIZelkor::StartTreeDrag(QTreeWidgetItem* node, bool rightButton) {
  if (rightButton) mbRightDragging = true;
  else mbDragging = true;
  auto* data = new QMimeData;
  data->setData(kDragFormat, KeyOf(node).toUtf8());
  auto* drag = new QDrag(tvwMain->viewport());
  // The drag takes ownership of the data, so it is not deleted here.
  drag->setMimeData(data);
  drag->setPixmap(node->icon(0).pixmap(16, 16));
  dragRunner_(*drag);
  // A drag that ended outside the tree leaves nothing behind.
  mbDragging = mbRightDragging = false;
  SetDropHighlight(nullptr);
  if (gnSelectedCount <= 1) ResetNodes();
}

// Chooses the drop target while a drag passes over the tree, and scrolls near the edges. Later
// steps rely on the highlight set here, not on the node under the pointer.
void MDIZelkor::tvwMain_DragOver(const QPoint& at, DragState state) {
  Trapped(kModule, "tvwMain_DragOver", [&] {
    QTreeWidgetItem* over = tvwMain->itemAt(at);
    if (mbDragging || mbRightDragging) Scroll(at);
    if (mbDragging) {
      if (!over) {
        SetDropHighlight(nullptr);
      } else {
        if (over == RootNode() || !mnodeDrag || !mnodeDrag->parent()) return;
        QTreeWidgetItem* from = mnodeDrag->parent();
        // An unassigned zone can go only to an air system.
        if (KeyOf(from) == "UAZ" && IsAirSystem(over)) SetDropHighlight(over);
        if (!from->parent()) return;
        if (KeyOf(from->parent()) == "SYS") {
          if (over == from) return;
          // A zone of an air system can go to another system or back to the unassigned zones. Over
          // any other node a left drag keeps the highlight it had; only empty space clears it.
          if (KeyOf(over) == "UAZ" || IsAirSystem(over)) SetDropHighlight(over);
        }
      }
    } else if (mbRightDragging) {
      if (!mnodeRightClick || !mnodeRightClick->parent() || !mnodeRightClick->parent()->parent()) return;
      if (over == RootNode()) return;
      if (over) {
        const QString from = KeyOf(mnodeRightClick->parent());
        const QString fromParent = KeyOf(mnodeRightClick->parent()->parent());
        // A right drag also accepts the node's own parent, which allows a copy in place. For an
        // air system that is the only target, as its parent's parent is not "SYS". Unlike in a
        // left drag, an unsuitable node clears the highlight.
        const bool valid = over == mnodeRightClick->parent() || (from == "UAZ" && IsAirSystem(over)) ||
                           (fromParent == "SYS" && (KeyOf(over) == "UAZ" || IsAirSystem(over)));
        SetDropHighlight(valid ? over : nullptr);
      }
    }
    // The dragged node is shown marked while the drag has a target.
    QTreeWidgetItem* selected = SelectedNode();
    if (!selected) return;
    if (mnodeDropHighlight) {
      Mark(selected, true);
    } else if (state != DragState::Over && gnSelectedCount == 1) {
      // Done on entering or leaving only, so the editor is not shown again at every movement of
      // the pointer.
      Mark(selected, false);
      if (mbDragging) tvwMain_NodeClick(selected, Qt::NoModifier, false);
      if (mbRightDragging) DisplayForm(selected);
    }
  });
}

void MDIZelkor::tvwMain_DragDrop(const QPoint& at, Qt::KeyboardModifiers modifiers) {
  Trapped(kModule, "tvwMain_DragDrop", [&] {
    // Holding Ctrl or Shift at the drop sends a left drag to RightDrop as well.
    const bool leftDrop = mbDragging && !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier));
    if (leftDrop) LeftDrop();
    else RightDrop(at);
  });
}

void MDIZelkor::LeftDrop() {
  QTreeWidgetItem* target = mnodeDropHighlight;
  QTreeWidgetItem* dragged = mnodeDrag;
  // Called last on each path, because the move reads the highlight as its target.
  auto finish = [this] {
    SetDropHighlight(nullptr);
    ResetNodes();
    mbDragging = false;
  };
  if (!target || !dragged) {
    DisplayForm(SelectedNode());
    finish();
    return;
  }
  const tree::NodePlace place = PlaceOf(target);
  // The target is tested again, since Scroll highlights whatever node comes under the pointer. A
  // drop on the zone's own parent moves nothing.
  const bool moves = (place.key == "UAZ" || place.parent == "SYS") && target != dragged &&
                     target != dragged->parent();
  if (moves) {
    mnuRightzonepopupMove_Click();
    target->setData(0, kSortedRole, true);
    target->sortChildren(0, Qt::AscendingOrder);
  }
  finish();
}

// Commits the open editor, then lets the user choose between move, copy and cancel from a pop-up
// at the pointer.
void MDIZelkor::RightDrop(const QPoint& at) {
  QTreeWidgetItem* target = mnodeDropHighlight;
  auto finish = [this] {
    SetDropHighlight(nullptr);
    mbRightDragging = false;
    mbDragging = false;
    mbEditorCommitted = false;  // a move or a cancel leaves no commit for a later command
    ResetNodes();
    mstrShiftAnchorKey = KeyText(SelectedNode());
  };
  if (!target || !mnodeRightClick) {
    DisplayForm(SelectedNode());
    finish();
    return;
  }
  // The pointer rests on another node than the highlighted one, so nothing is done; StartTreeDrag
  // clears the drag's state when the drag returns.
  if (QTreeWidgetItem* under = tvwMain->itemAt(at); under && under != target) return;
  if (target == RootNode()) {
    SetDropHighlight(nullptr);
    mbRightDragging = false;
    return;
  }
  // When the editor refuses its entries no menu is shown, and the dragged node is selected again.
  if (!SaveData()) {
    SetDropHighlight(nullptr);
    tvwMain->setCurrentItem(mnodeRightClick);
    return;
  }
  // Tells CommitForDuplicate that the form was stored a moment ago.
  mbEditorCommitted = true;
  gnodeSelected = SelectedNode();
  QMenu* menu = PopupMenu("mnuRightzonepopup");
  // Moving a zone to the parent it already has would change nothing, so only a copy is offered
  // there.
  findChild<QAction*>("mnuRightzonepopupMove")->setEnabled(target != mnodeRightClick->parent());
  const QAction* chosen = dropMenuChooser_(*menu, tvwMain->viewport()->mapToGlobal(at) + QPoint(0, kPopupDrop));
  // A menu closed without a choice gives an empty name, which matches no command, and only the
  // clean-up runs.
  const QString name = chosen ? chosen->objectName() : QString();
  if (name == "mnuRightzonepopupCopy") mnuRightzonepopupCopy_Click();
  else if (name == "mnuRightzonepopupMove") mnuRightzonepopupMove_Click();
  else if (name == "mnuRightzonepopupCancel") mnuRightzonepopupCancel_Click();
  finish();
}

// Scrolls one step when the pointer is within the margin of an edge and there is more to see on
// that side.
void MDIZelkor::Scroll(const QPoint& at) {
  Trapped(kModule, "Scroll", [&] {
    QWidget* view = tvwMain->viewport();
    QTreeWidgetItem* root = RootNode();
    const int rowHeight = root ? tvwMain->visualItemRect(root).height() : 0;
    // Two rows deep: a row of 17 pixels gives a band of 34, and a tree without a measurable root
    // uses 32.
    const int margin = rowHeight > 0 ? 2 * rowHeight : kDefaultScrollMargin;
    const QRect area = view->rect();
    // QRect's right() and bottom() are the last pixels inside, so 1 is added to get the outer
    // bounds: a view 200 wide from 0 has right() 199 and passes 200.
    const int32_t edges = tree::HitTestEdges(area.left(), area.top(), area.right() + 1, area.bottom() + 1, margin,
                                             at.x(), at.y());
    QScrollBar* horizontal = tvwMain->horizontalScrollBar();
    QScrollBar* vertical = tvwMain->verticalScrollBar();
    const int32_t scrollable = (horizontal->value() > horizontal->minimum() ? tree::kEdgeLeft : 0) |
                               (horizontal->value() < horizontal->maximum() ? tree::kEdgeRight : 0) |
                               (vertical->value() > vertical->minimum() ? tree::kEdgeTop : 0) |
                               (vertical->value() < vertical->maximum() ? tree::kEdgeBottom : 0);
    // Only edges that are both near and scrollable remain. In the top left corner of a tree
    // already fully to the left, just the upward step is made.
    const int32_t steps = edges & scrollable;
    bool moved = false;
    auto step = [&](int32_t edge, QScrollBar* bar, QAbstractSlider::SliderAction action) {
      if (!(steps & edge)) return;
      const int before = bar->value();
      bar->triggerAction(action);
      moved = moved || bar->value() != before;
    };
    step(tree::kEdgeLeft, horizontal, QAbstractSlider::SliderSingleStepSub);
    step(tree::kEdgeRight, horizontal, QAbstractSlider::SliderSingleStepAdd);
    step(tree::kEdgeTop, vertical, QAbstractSlider::SliderSingleStepSub);
    step(tree::kEdgeBottom, vertical, QAbstractSlider::SliderSingleStepAdd);
    // After a scroll another row lies under the same point, so the highlight is taken from there
    // again.
    if (moved) SetDropHighlight(tvwMain->itemAt(at));
  });
}

// Sorts the viewport's events to the handlers. True means the event is used up; false passes it on
// to the tree, so a press still selects as usual.
bool MDIZelkor::TreeViewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      tvwMain_MouseDown(mouse->button(), mouse->modifiers(), mouse->position().toPoint());
      pressAt_ = mouse->position().toPoint();
      return false;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Small movements during a click start no drag. At a distance of 10, a move of 6 across and
      // 3 down adds up to 9 and is ignored.
      if ((mouse->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance()) return false;
      if ((mouse->buttons() & Qt::LeftButton) && mouse->modifiers() == Qt::NoModifier && mnodeDrag) {
        StartTreeDrag(mnodeDrag, false);
        // The drag has already ended when StartTreeDrag returns, so the tree must not treat this
        // move as its own.
        return true;
      }
      if ((mouse->buttons() & Qt::RightButton) && mnodeRightClick && tvwMain->itemAt(mouse->position().toPoint())) {
        StartTreeDrag(mnodeRightClick, true);
        return true;
      }
      return false;
    }
    // Only the mouse's request is held back; one made from the keyboard goes on to the tree.
    case QEvent::ContextMenu:
      // A right-button release shows the node's pop-up (below), so that a right drag can start.
      return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton && (!mnodeDropHighlight || mnodeDropHighlight == SelectedNode())) {
        emit tvwMain->customContextMenuRequested(mouse->position().toPoint());
        // The click is finished, so a later movement cannot start a drag from this node.
        mnodeRightClick = nullptr;
      }
      return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Data dragged in from elsewhere lacks this format and is left to the tree.
      if (!drag->mimeData()->hasFormat(kDragFormat)) return false;
      // Kept because a leave event carries no position, and DragLeave passes the last one on.
      dragAt_ = drag->position().toPoint();
      tvwMain_DragOver(dragAt_, event->type() == QEvent::DragEnter ? DragState::Enter : DragState::Over);
      // Qt delivers the drop only if the move before it was accepted.
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::DragLeave:
      tvwMain_DragOver(dragAt_, DragState::Leave);
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!drop->mimeData()->hasFormat(kDragFormat)) return false;
      tvwMain_DragDrop(drop->position().toPoint(), drop->modifiers());
      drop->acceptProposedAction();
      return true;
    }
    default:
      return false;
  }
}

// ---- Rotation and the database check ----

void MDIZelkor::ShowRotate() {
  std::vector<ZoneToTurn> zones;
  for (QTreeWidgetItem* node : NodesInOrder(tvwMain))
    if ((IsMarked(node) || node == SelectedNode()) && IsZone(node))
      zones.push_back({TagOf(node), node->text(0).toStdString()});
  frmRotate dialog(ProjectFiles(), zones, this);
  dialog.exec();
  // The zone editor was committed before the dialog opened: showing the
  // turned zone again loses nothing and keeps its old exposures from being
  // stored over the rotation.
  if (auto* zone = dynamic_cast<frmZone*>(ActiveEditor())) zone->ReloadIfChanged(dialog.Rotated());
}

void MDIZelkor::ShowReplace() {
  // Not for an air system: the replace is of zone data.
  if (!SelectedNode() || KeyOf(SelectedNode()->parent()) == "SYS") return;
  // Zones with tag 0 have no stored record to replace data in, so they are left out.
  std::vector<int16_t> zones;
  for (QTreeWidgetItem* node : NodesInOrder(tvwMain))
    if ((IsMarked(node) || node == SelectedNode()) && IsZone(node) && TagOf(node) > 0) zones.push_back(TagOf(node));
  frmReplaceZone dialog(pds_.CurrentProject().WorkFolder(), pds_.ProgramFolder(), zones, this);
  // The zone editor was committed before the dialog opened: it shows the
  // replaced values at once, so its next commit cannot write the old ones back.
  dialog.onReplaced = [](const std::vector<int16_t>& changed) {
    if (auto* zone = dynamic_cast<frmZone*>(ActiveEditor())) zone->ReloadIfChanged(changed);
  };
  // Run after onReplaced is set, so that replacements made while the dialog is open reach the zone
  // form.
  dialog.exec();
}

void MDIZelkor::mnuEditReplace_Click() {
  Trapped(kModule, "mnuEditReplace_Click", [&] {
    if (SaveData()) ShowReplace();
  });
}

void MDIZelkor::mnuEditRotate_Click() {
  Trapped(kModule, "mnuEditRotate_Click", [&] {
    // ShowRotate relies on this commit: it reloads the zone form afterwards, and entries not
    // stored by then would be lost.
    if (!SaveData()) return;
    ShowRotate();
    EndMultiSelection();
  });
}

void MDIZelkor::mnuzonespopupRotate_Click() {
  Trapped(kModule, "mnuzonespopupRotate_Click", [&] {
    if (!SaveData()) return;
    ShowRotate();
    ResetNodes();
  });
}

}  // namespace QRD41

/*
 * Decides what a project tree node is and what may be done with it, and stores the tree in the
 * table TREEVIEW. Classification works from the keys of the node, its parent and its grandparent,
 * and feeds the editor form, the command states and the popup menu. In the table, a row's Category
 * holds its parent's key, NodeSeq its place in the order, and a Null Category marks the root.
 * Writing replaces the rows inside one transaction, and the overloads taking a path open and close
 * the database around the same work.
 */
#include "QRD41/model/tree/ProjectTree.h"

#include <algorithm>
#include <array>

#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41::tree {

namespace {

// The order matters: PopupMenuFor uses a folder's position here to pick its caption number.
constexpr std::array<std::string_view, 5> kLibraryFolders = {"WALL", "ROOF", "WIND", "DOOR", "SHADE"};

bool OneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool IsLibraryFolderKey(std::string_view key) {
  return std::find(kLibraryFolders.begin(), kLibraryFolders.end(), key) != kLibraryFolders.end();
}

bool IsFixedFolderKey(std::string_view key) { return OneOf(key, {"UAZ", "SYS", "LIB"}) || IsLibraryFolderKey(key); }

// The tests run from the most specific to the least: fixed keys first, then the parent, then the
// grandparent. A zone under an air system has that system's own key as parent, so it is recognised
// by the grandparent "SYS", after every parent test has failed. Keys are compared exactly, letter
// case included.
NodeKind KindOf(const NodePlace& node) {
  if (!node.hasParent) return NodeKind::Project;
  if (node.key == "WEA") return NodeKind::Weather;
  if (IsFixedFolderKey(node.key)) return NodeKind::Folder;
  if (node.parent == "UAZ") return NodeKind::Zone;
  if (node.parent == "SYS") return NodeKind::AirSystem;
  if (node.parent == "WALL") return NodeKind::Wall;
  if (node.parent == "ROOF") return NodeKind::Roof;
  if (node.parent == "WIND") return NodeKind::Window;
  if (node.parent == "DOOR") return NodeKind::Door;
  if (node.parent == "SHADE") return NodeKind::Shade;
  // The grandparent means something only when the parent has a parent, so this test comes before
  // the one that reads it.
  if (!node.parentHasParent) return NodeKind::UnknownRootChild;
  if (node.grandparent == "SYS") return NodeKind::Zone;
  return NodeKind::Other;
}

// An empty answer means the kind has no editor form.
std::string_view EditorFormOf(NodeKind kind) {
  switch (kind) {
    case NodeKind::Project: return "frmProject";
    case NodeKind::Weather: return "frmWeather";
    case NodeKind::Folder: return "frmGrid";
    case NodeKind::Zone: return "frmZone";
    case NodeKind::AirSystem: return "frmSystem";
    case NodeKind::Wall: return "frmWall";
    case NodeKind::Roof: return "frmRoof";
    case NodeKind::Window: return "frmWindow";
    case NodeKind::Door: return "frmDoor";
    case NodeKind::Shade: return "frmShading";
    case NodeKind::UnknownRootChild:
    case NodeKind::Other: return {};
  }
  return {};
}

// Flags build up from a state with nothing enabled, and the early returns leave the rest at their
// defaults: the root gets none, and children of the root stop before the item commands. While
// busy, duplicate, delete and input reports are withheld; the other flags do not depend on it.
CommandState CommandStateFor(const NodePlace& node, bool busy) {
  CommandState state;
  if (!node.hasParent) return state;
  if (node.key == "WEA") {
    state.inputs = true;
    state.inputsTip = 3346;
    state.printViewInputs = true;
  }
  // The parent test covers the folders under "LIB"; their elements have the folder itself as
  // parent and so do not match.
  if (node.key == "SYS" || node.key == "UAZ" || node.parent == "LIB") state.addNew = true;
  // The input report of a library folder or of the unassigned zones takes all their items.
  if (IsLibraryFolderKey(node.key) || node.key == "UAZ") state.inputReports = !busy;
  if (!node.parentHasParent) return state;
  // A zone sits either under an air system or in the unassigned folder, and both places give it
  // the same commands.
  const bool zone = node.grandparent == "SYS" || node.parent == "UAZ";
  const bool system = node.parent == "SYS";
  if (zone || system || IsLibraryFolderKey(node.parent)) {
    state.inputs = true;
    state.inputsTip = 3347;
    state.duplicateDelete = !busy;
    state.inputReports = !busy;
  }
  if (system) {
    state.hideSystemReplace = true;
    state.loadResults = true;
  }
  state.replaceRotate = zone;
  return state;
}

// The first match wins, and a node that matches nothing keeps the default choice. The key is
// tested before the parent where both could apply, so a folder gets its own menu and not that of
// an item.
PopupChoice PopupMenuFor(const NodePlace& node, int16_t selectedCount) {
  PopupChoice choice;
  if (node.key == "PROJ") choice.menu = "mnuProjectPopup";
  else if (node.key == "WEA") choice.menu = "mnuWeatherPopup";
  else if (node.key == "UAZ") choice.menu = "mnuUnzonespopup";
  else if (node.parent == "UAZ") choice.menu = "mnuzonespopup";
  else if (node.key == "SYS") choice.menu = "mnuSystemspopup";
  else if (IsLibraryFolderKey(node.key)) {
    // Parallel to kLibraryFolders: "WIND" is at position 2 and so takes 3345. The lookup cannot
    // run past the end, because the branch is entered only for a key in that list.
    static constexpr std::array<int32_t, 5> kAddNewTexts = {3343, 3344, 3345, 3325, 3326};
    const auto at = std::find(kLibraryFolders.begin(), kLibraryFolders.end(), node.key);
    choice.addNewCaption = kAddNewTexts[static_cast<size_t>(at - kLibraryFolders.begin())];
    choice.menu = "mnuWallsPopup";
  } else if (IsLibraryFolderKey(node.parent)) choice.menu = "mnuIndwallspopup";
  else if (node.parent == "SYS") {
    choice.systemNewZone = selectedCount <= 1;
    choice.menu = "mnuIndSystemspopup";
  } else if (node.parent != "PROJ" && node.grandparent == "SYS") choice.menu = "mnuzonespopup";
  return choice;
}

// ---- The table ----

namespace {

int16_t ImageOf(const dao::Field& field) { return static_cast<int16_t>(vb::Val(field.AsString())); }

// The root query does not select RecIndex, and the root's Category is Null, so withRecIndex is
// false for it and both members keep their defaults.
TreeRow RowOf(dao::Recordset& rs, bool withRecIndex) {
  TreeRow row;
  if (withRecIndex && !rs.Fields("RecIndex").IsNull()) row.recIndex = rs.Fields("RecIndex").AsLong();
  row.key = vb::Trim(rs.Fields("NodeKey").AsString());
  row.name = vb::Trim(rs.Fields("NodeName").AsString());
  row.seq = rs.Fields("NodeSeq").AsLong();
  row.image = ImageOf(rs.Fields("ImageIndex1"));
  row.selectedImage = ImageOf(rs.Fields("ImageIndex2"));
  if (withRecIndex) row.category = vb::Trim(rs.Fields("Category").AsString());
  return row;
}

}  // namespace

std::vector<TreeRow> ReadTreeRows(dao::Database& db) {
  std::vector<TreeRow> rows;
  {
    // The root is read on its own so that it comes first in the result, whatever its NodeSeq.
    dao::Recordset root = db.OpenRecordset(
        "SELECT NodeKey, NodeName, NodeSeq, IndentLevel, ImageIndex1, ImageIndex2, Category, Visible "
        "FROM TREEVIEW WHERE Visible = TRUE AND Category IS NULL");
    rows.push_back(RowOf(root, false));  // no root row: No current record
  }
  dao::Recordset items = db.OpenRecordset(
      "SELECT RecIndex, NodeKey, NodeName, NodeSeq, IndentLevel, ImageIndex1, ImageIndex2, Category, Visible "
      "FROM TREEVIEW WHERE Visible = TRUE AND Category IS NOT NULL ORDER BY NodeSeq, Category, IndentLevel");
  for (; !items.Eof(); items.MoveNext()) rows.push_back(RowOf(items, true));
  return rows;
}

// The level follows from the parent's key alone: no parent gives 0, a child of "PROJ" 1, an air
// system under "SYS" 2, and a zone under that system 3.
int16_t IndentLevelOf(std::string_view parentKey) {
  if (parentKey.empty()) return 0;
  if (parentKey == "PROJ") return 1;
  if (OneOf(parentKey, {"UAZ", "LIB", "SYS"})) return 2;
  return 3;
}

namespace {

constexpr std::string_view kLibraryRows =
    "NodeKey = 'LIB' OR Category IN ('LIB', 'WALL', 'ROOF', 'WIND', 'DOOR', 'SHADE')";

// Both images of a row are the node's image.
void InsertRow(dao::Database& db, const TreeNodeState& node, int32_t seq, int16_t indentLevel) {
  db.Execute(
      "INSERT INTO TREEVIEW (RecIndex, NodeKey, NodeName, NodeSeq, IndentLevel, ImageIndex1, ImageIndex2, "
      "Category, Visible) VALUES (?, ?, ?, ?, ?, ?, ?, ?, TRUE)",
      {node.tag, node.key, node.text, seq, indentLevel, node.image, node.image,
       node.parentKey.empty() ? dao::Value() : dao::Value(node.parentKey)});
}

// Takes 64 bits so that a sum of counts can be tested before it is narrowed to a row number.
void RefuseBeyondMaxSeq(int64_t highest) {
  if (highest > kMaxNodeSeq)
    vb::Raise(vb::err::Overflow, "The project tree has too many items to be stored: its numbering would reach " +
                                     std::to_string(highest) + ", and at most " + std::to_string(kMaxNodeSeq) +
                                     " can be stored.");
}

// Gives the kept library rows the numbers N + 5 onward, in table order.
void RenumberLibraryRows(dao::Database& db, int32_t nodeCount) {
  // Selects the whole table, so it must run after the other rows are deleted and before the new
  // ones are inserted. With 10 nodes the first kept row gets 15.
  dao::Recordset rs = db.OpenRecordset("SELECT * FROM TREEVIEW");
  int32_t seq = nodeCount + 4;
  for (; !rs.Eof(); rs.MoveNext()) {
    rs.Edit();
    rs.Fields("NodeSeq").SetValue(++seq);
    rs.Update();
  }
}

}  // namespace

// Answers the checked states indexed by NodeSeq: slot 0 is unused and the first node is at 1,
// hence one element more than there are nodes. With the library hidden its stored rows are kept,
// so `nodes` must not contain them or they would appear twice.
std::vector<bool> WriteTreeRows(dao::Workspace& workspace, dao::Database& db,
                                const std::vector<TreeNodeState>& nodes, bool libraryShown) {
  const auto nodeCount = static_cast<int32_t>(nodes.size());
  RefuseBeyondMaxSeq(nodeCount);
  if (!libraryShown) {
    // The highest number is worked out before the transaction begins, so a refusal leaves the
    // table untouched. With 100 nodes and 7 library rows, the kept rows take 105 to 111, which is
    // 100 + 4 + 7.
    dao::Recordset kept =
        db.OpenRecordset("SELECT COUNT(*) AS n FROM TREEVIEW WHERE " + std::string(kLibraryRows));
    const int64_t libraryRows = kept.Fields("n").AsInt64();
    if (libraryRows > 0) RefuseBeyondMaxSeq(int64_t{nodeCount} + 4 + libraryRows);
  }
  std::vector<bool> checked(static_cast<size_t>(nodeCount) + 1, false);
  workspace.BeginTrans();
  try {
    if (libraryShown) {
      db.Execute("DELETE FROM TREEVIEW");
    } else {
      db.Execute("DELETE FROM TREEVIEW WHERE NOT (" + std::string(kLibraryRows) + ")");
      // The root needs its own delete: its Category is Null, so the condition above evaluates to
      // Null for it, and NOT Null does not select the row.
      db.Execute("DELETE FROM TREEVIEW WHERE NodeKey = 'PROJ'");
      RenumberLibraryRows(db, nodeCount);
    }
    int32_t seq = 0;
    for (const TreeNodeState& node : nodes) {
      InsertRow(db, node, ++seq, IndentLevelOf(node.parentKey));
      checked[static_cast<size_t>(seq)] = node.checked;
    }
    workspace.CommitTrans();
  } catch (...) {
    // Undoes the deletes together with the inserts, so a failure halfway keeps the old tree; the
    // caller still receives the error.
    workspace.Rollback();
    throw;
  }
  return checked;
}

void AppendMissingZoneRows(dao::Database& db, const std::vector<TreeNodeState>& unassignedZones) {
  if (unassignedZones.empty()) return;
  dao::Recordset highest = db.OpenRecordset("SELECT MAX(NodeSeq) AS n FROM TREEVIEW");
  int32_t seq = highest.Fields("n").IsNull() ? 0 : highest.Fields("n").AsInteger();
  for (const TreeNodeState& zone : unassignedZones) {
    // The number advances for a zone that already has a row too, which leaves a gap: with a
    // maximum of 20, a present zone followed by a missing one stores the latter as 22.
    ++seq;
    RefuseBeyondMaxSeq(seq);
    dao::Recordset existing =
        db.OpenRecordset("SELECT NodeKey FROM TREEVIEW WHERE Category = 'UAZ' AND NodeKey = ?", {zone.key});
    if (!existing.Eof()) continue;
    // Works on a copy because the parent and image are fixed here whatever the caller passed; the
    // parent key becomes the row's Category, which the lookup above relies on in a later call.
    TreeNodeState row = zone;
    row.parentKey = "UAZ";
    row.image = kImageZone;
    InsertRow(db, row, seq, 2);
  }
}

namespace {

// Runs `action` on the database at `path`, closing it afterwards.
template <class F>
auto WithTreeDatabase(const std::filesystem::path& path, F&& action) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(path);
  // Declared after the database, so it is destroyed first and closes it even when the action
  // throws. The action's result is complete before that, and must not depend on the open database.
  struct Closer {
    dao::Database& db;
    ~Closer() { db.Close(); }
  } closer{db};
  return action(db);
}

}  // namespace

std::vector<TreeRow> ReadTreeFile(const std::filesystem::path& path) {
  return WithTreeDatabase(path, [](dao::Database& db) { return ReadTreeRows(db); });
}

std::vector<bool> WriteTreeFile(const std::filesystem::path& path, const std::vector<TreeNodeState>& nodes,
                                bool libraryShown) {
  return WithTreeDatabase(path, [&](dao::Database& db) {
    return WriteTreeRows(dao::DBEngine::Instance().Workspaces(0), db, nodes, libraryShown);
  });
}

void AppendMissingZoneRows(const std::filesystem::path& path, const std::vector<TreeNodeState>& unassignedZones) {
  WithTreeDatabase(path, [&](dao::Database& db) { AppendMissingZoneRows(db, unassignedZones); });
}

}  // namespace QRD41::tree

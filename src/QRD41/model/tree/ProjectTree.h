#pragma once
// The rules of the project tree that need no toolkit: node keys and kinds,
// the editor of each kind of node, the commands available for a selected
// node, the pop-up menu a right-click shows, and the tree's own table
// TREEVIEW in the project's tree database ("QRD41OTH.MDB"), read into rows
// and written back from the tree's nodes.
//
// The tree widget keeps its nodes; it hands this code the keys it needs
// (NodePlace) or the nodes in its collection order (TreeNodeState).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dao/DBEngine.h"

namespace QRD41::tree {

// Images of the tree's image list that the code itself sets.
inline constexpr int16_t kImageZone = 3;
inline constexpr int16_t kImageAirSystem = 4;
inline constexpr int16_t kImageOpenFolder = 19;
inline constexpr int16_t kImageClosedFolder = 20;
// Colours of a node in a multi-selection (0xBBGGRR as stored), and of one that is not.
inline constexpr uint32_t kMarkedBack = 0x800000;
inline constexpr uint32_t kMarkedFore = 0xFFFFFF;
inline constexpr uint32_t kPlainBack = 0xFFFFFF;
inline constexpr uint32_t kPlainFore = 0;
// NodeSeq is a 16-bit number in the table.
inline constexpr int32_t kMaxNodeSeq = 32767;

// "UAZ", "SYS", "LIB" and the five library folders.
bool IsFixedFolderKey(std::string_view key);
// "WALL", "ROOF", "WIND", "DOOR", "SHADE".
bool IsLibraryFolderKey(std::string_view key);

// Where a node sits in the tree: its key and those of its parent and
// grandparent (empty where there is none).
struct NodePlace {
  std::string key;
  std::string parent;
  std::string grandparent;
  bool hasParent = false;
  bool parentHasParent = false;
};

enum class NodeKind {
  Project,           // the root
  Weather,           // "WEA"
  Folder,            // "UAZ", "SYS", "LIB" and the library folders
  Zone,              // under "UAZ" or under an air system
  AirSystem,         // under "SYS"
  Wall, Roof, Window, Door, Shade,
  UnknownRootChild,  // a child of the root with a key of no known node
  Other,             // anything else: no editor
};

// The kind of node, tested in the editor table's order.
NodeKind KindOf(const NodePlace& node);
// The name of the form that edits a kind of node; empty for none.
std::string_view EditorFormOf(NodeKind kind);

// The commands of the toolbar and the Edit and Reports menus that a
// selected node makes available (everything else is unavailable).
struct CommandState {
  bool addNew = false;            // button "AddNew", mnuEditAddNew
  bool inputs = false;            // button "Inputs"
  int32_t inputsTip = 0;          // its tool tip's text id; 0 keeps the last one
  bool duplicateDelete = false;   // buttons "Duplicate", "Delete", mnuEditDuplicate, mnuEditDelete
  bool inputReports = false;      // mnuReportsViewInputs, mnuReportsPrintInputs
  bool printViewInputs = false;   // mnuReportsPrintViewInputs
  bool replaceRotate = false;     // buttons "Replace", "Rotate", mnuEditReplace, mnuEditRotate
  bool loadResults = false;       // button "PrintView", mnuReportsPrintView
  bool hideSystemReplace = false; // hide mnuIndSystemspopupReplace (never shown again)
};
// busy: a Duplicate or Delete command is running.
CommandState CommandStateFor(const NodePlace& node, bool busy);

// The pop-up menu a right-click on the node shows; empty for none.
struct PopupChoice {
  std::string menu;
  int32_t addNewCaption = 0;      // mnuWallsPopupAddNew's text id for a library folder
  bool systemNewZone = true;      // mnuIndSystemspopupNewZone enabled (air system menu only)
};
PopupChoice PopupMenuFor(const NodePlace& node, int16_t selectedCount);

// ---- The table TREEVIEW ----

// A row as the tree is built from it.
struct TreeRow {
  int32_t recIndex = 0;     // 0 when the column is Null
  std::string key;          // trimmed
  std::string name;         // trimmed
  std::string category;     // the parent's key; empty for the root
  int32_t seq = 0;
  int16_t image = 0;
  int16_t selectedImage = 0;
};

// The visible rows in build order: the root row first (the first row with a
// Null Category), then every other visible row by NodeSeq, Category and
// IndentLevel. A table without a visible root row raises No current record.
std::vector<TreeRow> ReadTreeRows(dao::Database& db);

// A node of the tree as the table stores it, in the tree's collection order.
struct TreeNodeState {
  std::string key;
  std::string parentKey;  // empty for the root
  std::string text;
  int32_t tag = 0;
  int16_t image = 0;
  bool checked = false;
};

// Depth written for a node: 0 root, 1 under "PROJ", 2 under "UAZ", "LIB"
// or "SYS", else 3.
int16_t IndentLevelOf(std::string_view parentKey);

// Rewrites TREEVIEW from the tree's nodes (numbered 1 to N in the order
// given), in one transaction of the workspace: on any failure the table is
// as it was. With the library hidden its rows ("LIB", the library folders
// and their elements) stay in the table, renumbered after the tree's nodes
// from N + 5. A numbering beyond 32767 is refused (Overflow) before anything
// is written. Answers the check flags by NodeSeq (element 0 unused).
std::vector<bool> WriteTreeRows(dao::Workspace& workspace, dao::Database& db,
                                const std::vector<TreeNodeState>& nodes, bool libraryShown);

// Adds a row for every unassigned zone that has none yet: NodeSeq counts on
// from the table's highest, one step per zone whether or not it gets a row.
void AppendMissingZoneRows(dao::Database& db, const std::vector<TreeNodeState>& unassignedZones);

// The same on the tree database at `path`, opened for the call in the
// program's workspace.
std::vector<TreeRow> ReadTreeFile(const std::filesystem::path& path);
std::vector<bool> WriteTreeFile(const std::filesystem::path& path, const std::vector<TreeNodeState>& nodes,
                                bool libraryShown);
void AppendMissingZoneRows(const std::filesystem::path& path, const std::vector<TreeNodeState>& unassignedZones);

}  // namespace QRD41::tree

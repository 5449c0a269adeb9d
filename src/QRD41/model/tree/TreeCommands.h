#pragma once
// The rules of the project tree's commands that need no toolkit: the keys and
// texts of new items, the names of copies, and the element records behind a
// duplicate or a delete, stored and removed through the element libraries.
//
// The tree widget keeps the nodes; it hands this code the keys and texts it
// needs and applies the answers to its nodes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QRD41/model/tree/ProjectTree.h"

namespace QRD41::tree {

// ---- New items ----

// The next free item key of a prefix ("ZONE8" after ZONE1, ZONE2 and ZONE7;
// "ZONE1" when there is none): one more than the highest number that any key
// with the prefix (compared without case) carries. Numbers are never reused
// while a higher one exists.
std::string NextItemKey(const std::vector<std::string>& keys, std::string_view prefix);

// The text of a new item: "Default" and the folder's text less its last
// character ("Zones" gives "DefaultZone"), a blank between them when that
// is several words ("Air Systems" gives "Default Air System").
std::string NewItemText(std::string_view folderText);

// ---- Drag auto-scroll ----

// The edges of a rectangle that a point lies near, as bits.
inline constexpr int32_t kEdgeLeft = 1;
inline constexpr int32_t kEdgeTop = 2;
inline constexpr int32_t kEdgeRight = 4;
inline constexpr int32_t kEdgeBottom = 8;

// The edges whose band of `margin` the point lies in: 0 outside the
// rectangle (left and top inclusive, right and bottom exclusive); both bits
// of an axis in a rectangle narrower than two margins.
int32_t HitTestEdges(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t margin, int32_t x, int32_t y);

// ---- Element kinds ----

// The kinds of item a command copies or deletes, by their key prefix.
enum class Category { Wall, Roof, Window, Door, Shade, Zone, AirSystem };

// "WALL", "ROOF", "WIND", "DOOR", "SHADE", "ZONE" or "SYS"; nothing for any other text.
std::optional<Category> CategoryOfPrefix(std::string_view prefix);
std::string_view PrefixOf(Category category);
// The folder that holds the kind's items: "UAZ" for zones, else the prefix.
std::string_view FolderOf(Category category);
// The kind of the item a node is, by its place; nothing for folders and the root.
std::optional<Category> CategoryOfNode(const NodePlace& node);
// The width of the kind's name field: 24 zone, 32 air system, 30 window,
// door and shade, 48 wall and roof.
int16_t NameWidthOf(Category category);

// ---- Copy names ----

// A node that takes part in the naming of a copy: its key and its text.
struct NamedNode {
  std::string key;
  std::string text;
};

// Whether a node takes part in the naming of a copy of the kind: the items
// of the kind's folder and every zone (a child of an air system or of "UAZ").
bool IsNamingCandidate(const NodePlace& node, Category category);

struct CopyName {
  std::string name;
  std::string key;
};

// The name and key of a copy of the item named `name`. The name's base (its
// text less a trailing "(n)") gets the next number in parentheses after the
// highest one that a candidate with the same base (compared exactly)
// carries, without a blank: "Zone 1" gives "Zone 1(1)", then "Zone 1(2)". A
// name that would outgrow `width` characters loses characters from the end
// of its base. The key is the category's prefix and one more than the
// highest number of a candidate's key. Candidate texts are compared trimmed.
CopyName UniqueCopyName(std::string_view name, Category category, const std::vector<NamedNode>& candidates,
                        int16_t width);

// ---- Element records ----

// The open project's files: its working folder and the program code that
// prefixes every file name.
struct ProjectFiles {
  std::filesystem::path workFolder;
  std::string programCode;
};

// The outcome of a library call: done, or not done with the library's error
// (empty when the library refused without one).
struct RecordResult {
  bool done = false;
  int16_t index = 0;        // the new record of a copy
  std::string error;
};

// Stores a copy of element `index` under a new index with the name
// `newName`. An element without a record yet (index 0) is not copied and
// has no error.
RecordResult CopyElementRecord(const ProjectFiles& project, Category category, int16_t index,
                               const std::string& newName);

// Stores a new zone, the space library's default under `name`, for a zone
// that must have its record at once.
RecordResult StoreDefaultZone(const ProjectFiles& project, const std::string& name);

// Points the zone records of stored air system `systemIndex` at other
// spaces: a slot naming the space from[i] names to[i] afterwards; every
// other setting of the zone records stays. The air system is stored again.
RecordResult RepointSystemSpaces(const ProjectFiles& project, int16_t systemIndex, const std::vector<int16_t>& from,
                                 const std::vector<int16_t>& to);

// Removes element `index` through its library: its index row, its link rows
// and, for an air system, its files. Not done, with the library's error,
// when the library refused.
RecordResult DeleteElementRecord(const ProjectFiles& project, Category category, int16_t index);

// Removes an air system and the spaces of its zones in one transaction of
// the program's workspace, the air system last (its files go only after
// every row was removed): when any library refuses, nothing is removed.
RecordResult DeleteAirSystemWithZones(const ProjectFiles& project, int16_t systemIndex,
                                      const std::vector<int16_t>& zoneIndexes);

}  // namespace QRD41::tree

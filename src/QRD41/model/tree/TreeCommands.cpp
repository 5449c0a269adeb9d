/*
 * Carries out the tree's commands on project data: it works out names and keys for new and copied
 * items, and copies, creates, deletes and relinks the stored records behind the nodes. The naming
 * functions are pure and work on keys and texts handed in by the caller. The record functions bind
 * a library object to the project's work folder for one call, run the operation under an
 * ErrorCatcher, and answer with a RecordResult holding success, index and error text. Library
 * elements share templates chosen by WithLibrary, while air systems take their own path through
 * BoundAirSystem. Deleting an air system together with its zones runs in one transaction.
 */
#include "QRD41/model/tree/TreeCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/ErrorCatcher.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMShadeObj10/CShade.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMWallObj10/CWall.h"
#include "VTMWindowObj10/CWindow.h"
#include "dao/Transaction.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41::tree {

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The character is taken as unsigned because toupper is undefined for negative values, which a
  // plain char can give for text beyond ASCII.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

// The number a key carries after its prefix (its leading digits), when the
// key starts with the prefix (compared without case); else nothing.
std::optional<int64_t> KeyNumber(std::string_view key, std::string_view prefix) {
  // With the prefix "WALL", the key "wall12" gives 12 and "ROOF3" gives nothing. The bare folder
  // key "WALL" matches too and gives 0, which can't raise a highest number that starts at 0.
  const std::string trimmed = vb::Trim(key);
  const std::string wanted = Upper(vb::Trim(prefix));
  if (trimmed.size() < wanted.size() || Upper(trimmed.substr(0, wanted.size())) != wanted) return std::nullopt;
  return static_cast<int64_t>(vb::Val(trimmed.substr(wanted.size())));
}

// Naming and storage facts of a category. Prefix and folder key are the same except for zones,
// whose keys start with "ZONE" while their folder is "UAZ". The name width counts characters,
// including a "(n)" suffix.
struct KindDesign {
  Category category;
  std::string_view prefix;
  std::string_view folder;
  int16_t nameWidth;
};

constexpr KindDesign kKinds[] = {
    {Category::Wall, "WALL", "WALL", 48},   {Category::Roof, "ROOF", "ROOF", 48},
    {Category::Window, "WIND", "WIND", 30}, {Category::Door, "DOOR", "DOOR", 30},
    {Category::Shade, "SHADE", "SHADE", 30}, {Category::Zone, "ZONE", "UAZ", 24},
    {Category::AirSystem, "SYS", "SYS", 32},
};

// The result is dereferenced without a test for the end, so each Category must have its row in
// kKinds.
const KindDesign& Design(Category category) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds),
                       [&](const KindDesign& kind) { return kind.category == category; });
}

// A name split into its base and the number of a trailing "(n)"; `suffix`
// is the length of "(n)", 0 without one.
struct SplitName {
  std::string base;
  int64_t number = 0;
  size_t suffix = 0;
};

// "Office(12)" splits into base "Office", number 12 and suffix length 4. A blank before the
// bracket stays in the base, so "Office (2)" and "Office(2)" have different bases.
SplitName Split(const std::string& text) {
  const size_t open = text.rfind('(');
  // At least one character must stand between the brackets, so "A()" stays whole. The empty test
  // has to come first because back() needs a character.
  if (text.empty() || text.back() != ')' || open == std::string::npos || open + 2 > text.size() - 1)
    return {text, 0, 0};
  const auto number = static_cast<int64_t>(vb::Val(text.substr(open + 1, text.size() - open - 2)));
  // Brackets that hold no positive number belong to the name: "Wall(north)" reads as 0 and is kept
  // whole.
  if (number < 1) return {text, 0, 0};
  return {text.substr(0, open), number, text.size() - open};
}

// The copy's name, as the rule in the header says. `suffix` is the room
// kept for "(n)"; it grows by one each time the number gains a digit that
// the width cannot hold, and the base then loses its last character.
CopyName UniqueName(std::string name, Category category, const std::vector<NamedNode>& candidates, int16_t width,
                    size_t suffix) {
  // With "Wall" and "Wall(1)" taken under the keys WALL1 and WALL2, the highest number for the
  // base is 1, so the copy becomes "Wall(2)" with the key WALL3.
  name = vb::Trim(name);
  // A name no longer than the suffix isn't split, so "(2)" serves as a base itself instead of
  // leaving an empty one.
  SplitName own = name.size() > suffix ? Split(name) : SplitName{name, 0, 0};
  std::string base = own.base;
  int64_t n = own.number;
  int64_t maxKey = 0;
  for (const NamedNode& candidate : candidates) {
    const SplitName other = Split(vb::Trim(candidate.text));
    if (other.base == base) {
      if (other.suffix > 0) suffix = other.suffix;
      const auto room = static_cast<size_t>(std::max<int>(width, 0));
      if ((n > other.number || other.number < 1) && base.size() + suffix > room) {
        // Cuts the base to make room for the suffix: 30 characters at width 30 are cut to 27, and
        // "(1)" brings the name back to 30. Later candidates are compared with the shortened base.
        if (n <= other.number) base = base.substr(0, room > suffix ? room - suffix : 0);
      } else {
        n = std::max(n, other.number);
        // True when the next number needs more digits than the suffix has room for and the name is
        // already at full width. With a base of 27 characters, width 30 and "(9)" taken, "(10)"
        // needs 4 places.
        if (std::to_string(n + 1).size() + 2 > suffix && base.size() + suffix >= room && !base.empty()) {
          const std::string shorter = base.substr(0, base.size() - 1) + "(" + std::to_string(n) + ")";
          // Starts again over the whole candidate list, because the shorter base may match other
          // names. In the example the base drops to 26 characters, and "(10)" then fills the width
          // of 30 exactly.
          return UniqueName(shorter, category, candidates, width, suffix + 1);
        }
      }
    }
    // Runs for each candidate, whether or not its name matched, so the new key lies above the
    // highest number in the list. Keys with another prefix are passed over.
    if (const std::optional<int64_t> number = KeyNumber(candidate.key, PrefixOf(category)))
      maxKey = std::max(maxKey, *number);
  }
  return {base + "(" + std::to_string(n + 1) + ")", std::string(PrefixOf(category)) + std::to_string(maxKey + 1)};
}

// An air system object set up for one call, with its own opened index database. Callers declare
// their ErrorCatcher after it, so the catcher is destroyed first, while the system still exists.
struct BoundAirSystem {
  explicit BoundAirSystem(const ProjectFiles& project) {
    system.SetWorkPath(project.workFolder.string());
    system.SetDBHandle(dao::DBEngine::Instance().OpenDatabase(
        project.workFolder / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix)));
    system.SetFilePrefix(project.programCode + "A");
    system.SetDefFileName(project.programCode + std::string(ProjectSchema::DefaultAirSystemFileSuffix));
    system.SetMask(0x3FFFFF);
  }
  ~BoundAirSystem() {
    // The system gives up its handle before the database is closed. The member is destroyed after
    // this body runs, and by then it no longer refers to the closed database.
    dao::Database db = system.GetDBHandle();
    system.SetDBHandle(dao::Database());
    db.Close();
  }
  VTMSystemObj10::CAirSystem system;
};

bool Saved(bool result) { return result; }
// This overload matters: without it an int16_t answer would convert to bool, and the 0 that means
// success would read as failure.
bool Saved(int16_t result) { return result == 0; }  // the assembly libraries answer 0 for a save

// Loads the source record, gives it the new name and saves it. The index is read after the save,
// and 0 is answered if loading or saving failed. The error text is fetched before the catcher goes
// out of scope.
template <class Element>
RecordResult CopyElement(const ProjectFiles& project, std::string_view fileSuffix, int16_t index,
                         const std::string& newName) {
  BoundElement<Element> bound(project.workFolder, fileSuffix);
  ErrorCatcher errors(bound.element);
  RecordResult result;
  if (bound.element.Load(index)) {
    bound.element.Reset(false);
    bound.element.SetName(newName);
    result.done = Saved(bound.element.Save());
    result.index = result.done ? bound.element.Index() : int16_t{0};
  }
  result.error = result.done ? std::string() : errors.Text();
  return result;
}

RecordResult CopyAirSystem(const ProjectFiles& project, int16_t index, const std::string& newName) {
  BoundAirSystem bound(project);
  ErrorCatcher errors(bound.system);
  RecordResult result;
  if (bound.system.Load(index)) {
    bound.system.Reset(false);
    // The name belongs to the inner air system object, not to the wrapper that loads and saves,
    // which is why CopyElement can't serve here.
    bound.system.GetAirSystem().SetName(newName);
    result.done = bound.system.Save(false);
    result.index = result.done ? static_cast<int16_t>(bound.system.Index()) : int16_t{0};
  }
  result.error = result.done ? std::string() : errors.Text();
  return result;
}

template <class Element>
RecordResult DeleteElement(const ProjectFiles& project, std::string_view fileSuffix, int16_t index) {
  BoundElement<Element> bound(project.workFolder, fileSuffix);
  ErrorCatcher errors(bound.element);
  RecordResult result;
  result.done = bound.element.Delete(index);
  if (!result.done) result.error = errors.Text();
  return result;
}

RecordResult DeleteAirSystem(const ProjectFiles& project, int16_t index) {
  BoundAirSystem bound(project);
  ErrorCatcher errors(bound.system);
  RecordResult result;
  result.done = bound.system.Delete(index);
  if (!result.done) result.error = errors.Text();
  return result;
}

// Kept apart from its caller so that the transaction object ends, committed or rolled back, before
// the caller closes the index database. The zones go first and the system last, and the commit
// depends on each step having succeeded.
RecordResult DeleteInOneTransaction(const ProjectFiles& project, int16_t systemIndex,
                                    const std::vector<int16_t>& zoneIndexes) {
  dao::Transaction transaction(dao::DefaultWorkspace());
  for (int16_t zone : zoneIndexes) {
    RecordResult result = DeleteElementRecord(project, Category::Zone, zone);
    if (!result.done) return result;  // the transaction rolls back every zone removed before
  }
  RecordResult result = DeleteAirSystem(project, systemIndex);
  if (result.done) transaction.Commit();
  return result;
}

// Runs `f` with the library object of a category.
template <class F>
RecordResult WithLibrary(Category category, F&& f) {
  using namespace ProjectSchema;
  // Pairs each element class with its file suffix and hands both to the generic lambda, the class
  // as a template argument. Air systems have no such pair, so callers must branch off before this
  // point; otherwise the error below is raised.
  switch (category) {
    case Category::Wall: return f.template operator()<VTMWallObj10::CWall>(WallFileSuffix);
    case Category::Roof: return f.template operator()<VTMRoofObj10::CRoof>(RoofFileSuffix);
    case Category::Window: return f.template operator()<VTMWindowObj10::CWindow>(WindowFileSuffix);
    case Category::Door: return f.template operator()<VTMDoorObj10::CDoor>(DoorFileSuffix);
    case Category::Shade: return f.template operator()<VTMShadeObj10::CShade>(ShadeFileSuffix);
    case Category::Zone: return f.template operator()<VTMSpaceObj10::CSpace>(SpaceFileSuffix);
    case Category::AirSystem: break;
  }
  vb::Raise(vb::err::InvalidProcedureCall, "An air system has no element library of this kind.");
}

}  // namespace

// Counts on from the highest number and doesn't fill gaps: ZONE1 and ZONE7 give ZONE8. Without a
// matching key the first number is 1.
std::string NextItemKey(const std::vector<std::string>& keys, std::string_view prefix) {
  int64_t highest = 0;
  for (const std::string& key : keys)
    if (const std::optional<int64_t> number = KeyNumber(key, prefix)) highest = std::max(highest, *number);
  return vb::Trim(prefix) + std::to_string(highest + 1);
}

std::string NewItemText(std::string_view folderText) {
  // Drops the last character to turn the folder's plural into a singular, as from "Walls" to
  // "Wall". The empty case is tested because size() - 1 would wrap around.
  const std::string item(folderText.substr(0, folderText.empty() ? 0 : folderText.size() - 1));
  // An item of several words reads as words: "Default Air System".
  return gstrDefault + (item.find(' ') == std::string::npos ? "" : " ") + item;
}

// Answers a bit mask, so a corner gives two edges. In a rectangle from 0,0 to 100,50 with margin
// 3, the point 2,1 gives left and top. The right and bottom limits lie outside the rectangle, and
// 0 means either outside or away from the edges.
int32_t HitTestEdges(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t margin, int32_t x, int32_t y) {
  if (x < left || x >= right || y < top || y >= bottom) return 0;
  return (x <= left + margin ? kEdgeLeft : 0) | (x >= right - margin ? kEdgeRight : 0) |
         (y <= top + margin ? kEdgeTop : 0) | (y >= bottom - margin ? kEdgeBottom : 0);
}

// Compares exactly, with case, unlike KeyNumber. CategoryOfNode passes it a folder key, which
// works because library folders and their prefixes are spelled alike.
std::optional<Category> CategoryOfPrefix(std::string_view prefix) {
  for (const KindDesign& kind : kKinds)
    if (kind.prefix == prefix) return kind.category;
  return std::nullopt;
}

std::string_view PrefixOf(Category category) { return Design(category).prefix; }
std::string_view FolderOf(Category category) { return Design(category).folder; }
int16_t NameWidthOf(Category category) { return Design(category).nameWidth; }

std::optional<Category> CategoryOfNode(const NodePlace& node) {
  // A zone sits either directly under "UAZ" or two levels below "SYS", inside an air system. The
  // folders themselves match none of these tests and have no category.
  if (node.parent == "UAZ" || node.grandparent == "SYS") return Category::Zone;
  if (node.parent == "SYS") return Category::AirSystem;
  if (node.grandparent == "LIB") return CategoryOfPrefix(node.parent);
  return std::nullopt;
}

bool IsNamingCandidate(const NodePlace& node, Category category) {
  if (!node.hasParent) return false;
  // Nodes two levels below "SYS" or "UAZ" count for each category, so their texts also push up the
  // number of a copy. Their keys matter just where the prefix fits.
  return node.parent == FolderOf(category) || node.grandparent == "SYS" || node.grandparent == "UAZ";
}

CopyName UniqueCopyName(std::string_view name, Category category, const std::vector<NamedNode>& candidates,
                        int16_t width) {
  // The 3 is the length of a suffix with one digit, "(n)"; UniqueName widens it when a number
  // needs more.
  return UniqueName(std::string(name), category, candidates, width, 3);
}

RecordResult CopyElementRecord(const ProjectFiles& project, Category category, int16_t index,
                               const std::string& newName) {
  // An index of 0 or below names no stored record, so a default result comes back without any
  // library being opened.
  if (index <= 0) return {};
  if (category == Category::AirSystem) return CopyAirSystem(project, index, newName);
  return WithLibrary(category, [&]<class Element>(std::string_view suffix) {
    return CopyElement<Element>(project, suffix, index, newName);
  });
}

RecordResult StoreDefaultZone(const ProjectFiles& project, const std::string& name) {
  BoundElement<VTMSpaceObj10::CSpace> bound(project.workFolder, ProjectSchema::SpaceFileSuffix);
  ErrorCatcher errors(bound.element);
  RecordResult result;
  if (bound.element.CreateDefault()) {
    bound.element.SetName(name);
    result.done = bound.element.Save();
    result.index = result.done ? bound.element.Index() : int16_t{0};
  }
  result.error = result.done ? std::string() : errors.Text();
  return result;
}

// The two lists are parallel: with from {4, 9} and to {11, 12}, a slot holding 9 gets 12. Spaces
// not listed in from, or without a partner in to, stay as they are.
RecordResult RepointSystemSpaces(const ProjectFiles& project, int16_t systemIndex, const std::vector<int16_t>& from,
                                 const std::vector<int16_t>& to) {
  BoundAirSystem bound(project);
  ErrorCatcher errors(bound.system);
  RecordResult result;
  if (bound.system.Load(systemIndex)) {
    // Zones and slots are numbered from 1. Each slot is read and written once, so a new id that
    // also occurs in from isn't replaced a second time.
    for (int16_t k = 1; k <= bound.system.GetAirSystem().NumZones(); ++k) {
      VTMSystemObj10::CCZoneData& zone = *bound.system.GetZoneData(k);
      for (int16_t slot = 1; slot <= zone.TotalSpacesInZone(); ++slot) {
        const auto found = std::find(from.begin(), from.end(), zone.SpaceID(slot));
        if (found != from.end() && static_cast<size_t>(found - from.begin()) < to.size())
          zone.SetSpaceID(slot, to[static_cast<size_t>(found - from.begin())]);
      }
    }
    result.done = bound.system.Save(false);
    // Set even when the save fails, unlike the copy functions, so callers must go by done.
    result.index = systemIndex;
  }
  result.error = result.done ? std::string() : errors.Text();
  return result;
}

// Air systems are sent off first because WithLibrary raises an error for them.
// DeleteInOneTransaction also calls this for each zone, inside its open transaction.
RecordResult DeleteElementRecord(const ProjectFiles& project, Category category, int16_t index) {
  if (category == Category::AirSystem) return DeleteAirSystem(project, index);
  return WithLibrary(category, [&]<class Element>(std::string_view suffix) {
    return DeleteElement<Element>(project, suffix, index);
  });
}

RecordResult DeleteAirSystemWithZones(const ProjectFiles& project, int16_t systemIndex,
                                      const std::vector<int16_t>& zoneIndexes) {
  // The transaction covers the connections open when it begins: the index
  // database stays open here until it ends.
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(
      project.workFolder / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix));
  RecordResult result = DeleteInOneTransaction(project, systemIndex, zoneIndexes);
  // By now the transaction object is gone, so the commit or rollback is complete before the
  // connection closes.
  db.Close();
  return result;
}

}  // namespace QRD41::tree

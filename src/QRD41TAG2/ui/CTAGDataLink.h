#pragma once
// The equipment tag export as the desktop program drives it: the count of
// the air systems that can be exported, and the export itself — the user
// checks air systems in the export dialog, their tags are made from the
// stored sizing results, merged into the project's tag set of the project
// data server (replacing published tags of the same name and kind) and the
// set is published.
//
// Failures are reported through OnError under "QRD41TAG2", "CTAGDataLink"
// and the procedure's name; a publish that fails is reported too, and the
// user is told the tags were published only when they were.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "KVL21/TagSet.h"
#include "QRD41TAG2/TagGeneration.h"
#include "vb/Trap.h"

namespace KVL21 {
class ProjectDataServer;
}
namespace dao {
class Database;
}

namespace QRD41TAG2 {

class TagExportHost;

// What BuildTagLinks can be asked for (bits).
enum TagLinkTypes : int32_t {
  TT_TAG_SYSTEMSIZING = 1,
  TT_TAG_PLANTSIZING = 2,
  TT_TAG_BUILDINGSIMULATION = 4,
};

// The type groups of tags: a new tag replaces a published one of its name
// only within its group; codes of no group never replace each other.
std::optional<int32_t> TagTypeGroup(int32_t typeCode);

class CTAGDataLink {
 public:
  explicit CTAGDataLink(TagExportHost& host);

  vb::ErrorEvent OnError;

  void SetAppHelpFile(std::string path) { appHelpFile_ = std::move(path); }

  // Only system and plant sizing together (3) is exported; any other type
  // is refused with a message. True when the tags were published and the
  // user told so; False when refused, cancelled or failed.
  bool BuildTagLinks(KVL21::ProjectDataServer* objPDS, int32_t TagLinkType);
  // The number of sized, unchanged air systems of the open project; False
  // (and 0) after a failure was reported.
  bool CountValidSystems(KVL21::ProjectDataServer* objPDS, int32_t& nTotalSystems);

  // Copies the new tags into the project's set; a tag of the same name is
  // replaced when it is of the same type group, else the new tag is
  // renamed. False after a failure was reported.
  bool MergeTagData(KVL21::PdsTagSet& project, const KVL21::PdsTagSet& newTags);

 private:
  bool pExportEquipmentTags(KVL21::ProjectDataServer* objPDS);
  // -1 OK with systems checked, -2 cancelled or none checked, 0 failed.
  int32_t ShowExportTagsDialog(dao::Database& db, std::vector<udtSelections>& selections);
  vb::ErrorSource Errors() const { return {&OnError, "QRD41TAG2", "CTAGDataLink"}; }

  TagExportHost& host_;
  std::string appHelpFile_;
};

}  // namespace QRD41TAG2

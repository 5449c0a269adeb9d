/*
 * Publishes the equipment tags of the air systems the user ticks. BuildTagLinks checks the link
 * type, then pExportEquipmentTags opens the index database, shows the dialog, generates the tags,
 * converts them, merges them into the project's tag set and publishes that set. The merge changes
 * the set obtained from the server, and PublishTagSet comes last, so a failure in an earlier step
 * ends the export before anything is published. The methods run their bodies inside vb::Trap,
 * which gives the caller a fallback result when an error is raised.
 */
#include "QRD41TAG2/ui/CTAGDataLink.h"

#include <QDate>
#include <QListWidget>
#include <algorithm>

#include "KVL21/ProjectDataServer.h"
#include "QRD41TAG2/IndexQueries.h"
#include "QRD41TAG2/TagNames.h"
#include "QRD41TAG2/ui/TagExportHost.h"
#include "QRD41TAG2/ui/frmExportTags.h"
#include "dao/DBEngine.h"

namespace QRD41TAG2 {

namespace {

constexpr const char* kPublishTitle = "Publish Equipment Sizing Requirements";

// Where the published tags went: the tag file of the stored project; a
// project never stored keeps them until its first save.
std::string PublishedWhere(const KVL21::PdsProject& project, const std::string& filePrefix,
                           const KVL21::PdsTagSet& tags) {
  const std::string held = "\r\n\r\nThe equipment tag set of the project \"" + project.Name() + "\" holds " +
                           std::to_string(tags.Count()) + (tags.Count() == 1 ? " tag" : " tags");
  // An empty path marks a project never stored, for which no tag file can be named yet.
  if (project.ProjectPath().empty()) return held + "; it is stored with the project when the project is saved.";
  return held + ", in the file:\r\n" + KVL21::TagFileOf(project.ProjectPath(), filePrefix).string();
}
constexpr int32_t kSystemAndPlantSizing = TT_TAG_SYSTEMSIZING | TT_TAG_PLANTSIZING;

// Errors the export detects itself.
constexpr int32_t kErrNoServer = vb::vbObjectError + 10;
constexpr int32_t kErrGeneration = vb::vbObjectError + 11;
constexpr int32_t kErrTagNotRemoved = vb::vbObjectError + 12;

TagProject ProjectOf(KVL21::ProjectDataServer& pds) {
  // The order is that of the members of TagProject: work folder, file prefix, program folder, user
  // name.
  return {pds.CurrentProject().WorkFolder(), pds.FilePrefix(), pds.ProgramFolder(), pds.UserName()};
}

// The tags of one export as the data server holds them.
KVL21::PdsTagSet ToTagSet(const std::vector<EquipmentTag>& tags, const std::string& filePrefix) {
  KVL21::PdsTagSet set;
  // Read once, so the tags of one export carry the same date even when it runs past midnight.
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
  for (const EquipmentTag& made : tags) {
    KVL21::PdsTag& tag = set.Add("", 0);
    tag.Name = made.Name;
    tag.TagVersion = 1;
    tag.NumberA = 0;
    tag.TagDate = today;
    tag.StatusFlag = 1;
    // A tag whose kind has no code keeps the type code that Add gave it.
    if (made.TypeCode) tag.TypeCode = *made.TypeCode;
    tag.ApplicationCode = filePrefix.substr(0, 3);
    // "QRD41" splits into code "QRD" and version "41". The length test is needed because substr
    // throws when its start lies beyond the end of a shorter prefix.
    tag.ApplicationVersion = filePrefix.size() > 3 ? filePrefix.substr(3, 2) : std::string();
    for (const TagField& field : made.Fields) tag.AddField(field.Name, field.Value, field.Number);
  }
  return set;
}

// The function returned holds a reference to the set, not a copy: it sees tags added later, and
// must not outlive the set.
NameTaken TakenIn(const KVL21::PdsTagSet& set) {
  return [&set](const std::string& name) {
    return std::any_of(set.begin(), set.end(), [&](const KVL21::PdsTag& t) { return t.Name == name; });
  };
}

}  // namespace

// The group decides whether a new tag may replace an old one of the same name. Terminal codes 101
// to 105 and supplemental fan coil codes 6, 8 and 9 all fall in group 1, so a diffuser changed to
// a VAV box (101 to 102) still replaces its old tag.
std::optional<int32_t> TagTypeGroup(int32_t typeCode) {
  if (typeCode < 200) return 1;
  if (typeCode < 300) return 2;
  if (typeCode == 500) return 5;
  return std::nullopt;
}

CTAGDataLink::CTAGDataLink(TagExportHost& host) : host_(host) {}

bool CTAGDataLink::BuildTagLinks(KVL21::ProjectDataServer* objPDS, int32_t TagLinkType) {
  return vb::Trap(Errors(), "BuildTagLinks", false, [&] {
    // Both flags must be set and no other; either one alone ends in the message below.
    if (TagLinkType == kSystemAndPlantSizing) return pExportEquipmentTags(objPDS);
    host_.Message("Unrecognized Tag Link Type", "", TagExportHost::Icon::Critical);
    return false;
  });
}

bool CTAGDataLink::CountValidSystems(KVL21::ProjectDataServer* objPDS, int32_t& nTotalSystems) {
  nTotalSystems = 0;
  return vb::Trap(Errors(), "CountValidSystems", false, [&] {
    if (!objPDS) vb::Raise(kErrNoServer, "Configuration Services object variable (objPDS) is not set.");
    // The namespace is needed: inside the method, the plain name would find the method itself and
    // not the query function.
    nTotalSystems = QRD41TAG2::CountValidSystems(objPDS->CurrentProject().WorkFolder(), objPDS->FilePrefix());
    return true;
  });
}

bool CTAGDataLink::pExportEquipmentTags(KVL21::ProjectDataServer* objPDS) {
  return vb::Trap(Errors(), "pExportEquipmentTags", false, [&] {
    if (!objPDS) vb::Raise(kErrNoServer, "Configuration Services object variable (objPDS) is not set.");
    const TagProject project = ProjectOf(*objPDS);
    dao::Database db;
    const bool opened = vb::TrapVoid(Errors(), "OpenIndexDatabase", [&] {
      db = dao::DBEngine::Instance().OpenDatabase(IndexDatabasePath(project.workFolder, project.filePrefix));
    });
    if (!opened) return false;

    std::vector<udtSelections> selections;
    // The dialog step returns -1 to go on, -2 when the user cancels or ticks nothing, and 0 after
    // a failure. The last two end the export alike, with no further message.
    if (ShowExportTagsDialog(db, selections) != -1) return false;

    std::vector<EquipmentTag> made;
    // Generation reports its own failure and returns false; the error raised here ends this
    // procedure too, and the tags already in `made` are dropped.
    if (!GenerateSystemTags(project, db, selections, made, Errors()))
      vb::Raise(kErrGeneration, "Error generating system tag data.");
    db.Close();
    const KVL21::PdsTagSet newTags = ToTagSet(made, project.filePrefix);

    KVL21::PdsProject& current = objPDS->CurrentProject();
    std::unique_ptr<KVL21::PdsTagSet> projectTags = objPDS->GetTagSet(current, project.filePrefix, "");
    // A project without a tag set starts from an empty one.
    if (!projectTags) projectTags = std::make_unique<KVL21::PdsTagSet>();
    // With no new tags the merge is skipped, but the existing set is still published.
    if (newTags.Count() > 0 && !MergeTagData(*projectTags, newTags)) return false;

    // The user hears of the tags only once they are stored; a server that
    // could not store them has told the user why.
    if (!objPDS->PublishTagSet(*projectTags, project.filePrefix, current, true)) return false;
    host_.Message("Equipment sizing requirements were successfully published." +
                      PublishedWhere(current, project.filePrefix, *projectTags),
                  kPublishTitle, TagExportHost::Icon::Information);
    return true;
  });
}

int32_t CTAGDataLink::ShowExportTagsDialog(dao::Database& db, std::vector<udtSelections>& selections) {
  return vb::Trap(Errors(), "ShowExportTagsDialog", int32_t{0}, [&] {
    std::vector<ExportableSystem> systems;
    const bool listed = vb::TrapVoid(Errors(), "GetSystemsFromIndexDB", [&] { systems = GetSystemsFromIndexDB(db); });
    if (!listed) return int32_t{0};

    frmExportTags dialog(host_);
    dialog.SetAppHelpFile(appHelpFile_);
    for (const ExportableSystem& system : systems) dialog.AddSystem(system.sName, system.nIndex);
    host_.RunModal(dialog);
    // OK with no line ticked counts as a cancel, so the caller's selections stay untouched.
    if (!dialog.OKButtonClicked() || dialog.CheckedCount() == 0) return int32_t{-2};

    selections.clear();
    for (int line = 0; line < dialog.lstData->count(); ++line) {
      const QListWidgetItem* item = dialog.lstData->item(line);
      if (item->checkState() != Qt::Checked) continue;
      // The system's index is read back from the line's Qt::UserRole data, so the dialog has to
      // keep it there; the text serves only as the name in messages.
      selections.push_back(
          {item->text().toStdString(), static_cast<int16_t>(item->data(Qt::UserRole).toInt()), kSelectedAirSystem});
    }
    return int32_t{-1};
  });
}

// Adds each new tag to the project's set. A name already there is replaced when both tags are of
// one group; otherwise the old tag stays and the new one is numbered, so "AHU-1" comes in as
// "AHU-1(1)".
bool CTAGDataLink::MergeTagData(KVL21::PdsTagSet& project, const KVL21::PdsTagSet& newTags) {
  return vb::Trap(Errors(), "MergeTagData", false, [&] {
    for (const KVL21::PdsTag& tag : newTags) {
      std::string name = tag.Name;
      const auto existing =
          std::find_if(project.begin(), project.end(), [&](const KVL21::PdsTag& t) { return t.Name == name; });
      if (existing != project.end()) {
        const auto oldGroup = TagTypeGroup(existing->TypeCode), newGroup = TagTypeGroup(tag.TypeCode);
        // The first test matters: two empty groups compare equal, and without it two tags of
        // ungrouped codes, such as 300 and 400, would replace each other.
        if (oldGroup && oldGroup == newGroup) {
          // Stopping here prevents a second tag of the same name from being added below.
          if (!project.Remove(name)) vb::Raise(kErrTagNotRemoved, "Delete of existing tag failed.  Tag name: " + name);
        } else {
          // TakenIn looks at the project's set as merged so far, so the number also avoids tags
          // added earlier in this loop.
          const bool numbered =
              vb::TrapVoid(Errors(), "GetAutoNewTagName", [&] { name = GetAutoNewTagName(TakenIn(project), name); });
          if (!numbered) return false;  // reported under its own name
        }
      }
      KVL21::PdsTag& copy = project.Add(name, 0);
      copy.NumberB = tag.NumberB;
      // The name may be the numbered one, so it comes from `name` and not from `tag`.
      copy.Name = name;
      copy.ApplicationCode = tag.ApplicationCode;
      copy.ApplicationVersion = tag.ApplicationVersion;
      copy.NumberA = tag.NumberA;
      copy.TagVersion = tag.TagVersion;
      copy.TextB = tag.TextB;
      copy.TagDate = tag.TagDate;
      copy.TextA = tag.TextA;
      copy.TextC = tag.TextC;
      copy.TypeCode = tag.TypeCode;
      copy.StatusFlag = tag.StatusFlag;
      // Fields are counted from 1. Each keeps its own number, so a slot skipped when the tag was
      // made stays a gap in the copy.
      for (int32_t f = 1; f <= tag.FieldCount(); ++f)
        copy.AddField(tag.Item(f).Name, tag.Item(f).Value, tag.Item(f).Number);
    }
    return true;
  });
}

}  // namespace QRD41TAG2

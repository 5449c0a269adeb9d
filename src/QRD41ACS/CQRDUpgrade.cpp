#include "QRD41ACS/CQRDUpgrade.h"

#include <cctype>

#include "ElementStore/SaveJournal.h"
#include "ProjectSchema/ProjectFiles.h"
#include "ProjectSchema/Schema.h"
#include "QRD41ACS/ArchiveWindow.h"
#include "QRD41ACS/C40241.h"
#include "QRD41ACS/Module1.h"
#include "dao/DBEngine.h"
#include "jet/CopyTables.h"
#include "os/Leftovers.h"

namespace QRD41ACS {
namespace fs = std::filesystem;
namespace {

bool StartsWithNoCase(const std::string& name, std::string_view prefix) {
  return name.size() >= prefix.size() && SameText(name.substr(0, prefix.size()), prefix);
}

// Removes the folder the new data was built in, on every path.
struct Staging {
  fs::path folder;
  ~Staging() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// The checks a project's index and tree databases pass before a project is
// used, whichever way it was opened: saves the journal still holds are
// finished, and both databases have their tables.
void CheckProjectDatabases(const fs::path& folder) {
  const fs::path index = ExistingFile(folder / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix));
  const fs::path tree = ExistingFile(folder / ProjectSchema::ProjectFileName(ProjectSchema::TreeDatabaseSuffix));
  {
    dao::Database db = dao::DefaultWorkspace().OpenDatabase(index);
    ElementStore::FinishSaves(db);
  }
  for (const auto& [file, table] :
       {std::pair{index, "SpaceIndex"}, std::pair{index, "AirSystemIndex"}, std::pair{tree, "TREEVIEW"}}) {
    if (!jet::OpenSourceDatabase(file)->HasTable(table)) {
      vb::Raise(dao::err::TableNotFound, "The table " + std::string(table) + " is missing from " + file.string());
    }
  }
}

}  // namespace

bool CQRDUpgrade::Upgrade(int16_t fromVer, int16_t toVer, const fs::path& sourcePath) {
  bool result = false;
  try {
    fromVer_ = fromVer;
    toVer_ = toVer;
    if (!server_) OnPDSConnect.Raise(server_);
    if (!server_) vb::Raise(kNoServer, "A valid connection to the Project Data Server could not be established.");
    if (toVer_ <= fromVer_ || fromVer_ != kUpgradableVersion || toVer_ != 41) {
      vb::Raise(kVersionMismatch,
                "The data retrieval process you requested cannot be carried out due to a version mismatch or general "
                "incompatibilities across versions.");
    }
    result = UpgradeFrom40(sourcePath);
    if (!result) {
      views_.notices.Show({"Conversion of Zelkor v4.0 data failed." + (failure_.empty() ? "" : NewLines(2) + failure_),
                           "Zelkor v4.0 to v4.1 Translation", NoticeIcon::None, kHelpContext});
    }
    return result;
  } catch (...) {
    OnError.Raise(vb::CurrentError(), "QRD41ACS", "CQRDUpgrade", "Upgrade()");
    return result;
  }
}

bool CQRDUpgrade::UpgradeFrom40(const fs::path& oldData) {
  const fs::path work = server_->WorkFolder();
  if (work.empty()) return false;
  Staging staging{os::Beside(work, os::kUpgradeBeside)};
  fs::remove_all(staging.folder);
  if (!PrepareFrom40(oldData, staging.folder)) return false;
  {
    // Read where the user keeps them, so that what cannot be read is named
    // as the user knows it, not by a copy in a folder that goes with the failure.
    C40241 translator(views_.status, views_.notices);
    if (!translator.Translate(OldDataFolder(oldData), staging.folder)) return false;
  }
  try {
    CheckProjectDatabases(staging.folder);
  } catch (const vb::Error& e) {
    failure_ = e.Info().Description;
    return false;
  }
  bool finished = true;
  OnTranslated.Raise(staging.folder, finished);
  if (!finished) return false;
  server_->ReplaceWorkFolder(staging.folder);
  server_->SetModified(true);
  return true;
}

fs::path CQRDUpgrade::OldDataFolder(const fs::path& oldData) const {
  return fs::is_directory(oldData) ? oldData : server_->WorkFolder();
}

bool CQRDUpgrade::PrepareFrom40(const fs::path& oldData, const fs::path& staging) {
  if (prepared_) return false;
  prepared_ = true;
  if (!server_->CheckProject()) return false;
  const fs::path work = server_->WorkFolder();
  try {
    // What the project keeps besides its program data (its description, its
    // marker, its tags) goes on as it is.
    fs::create_directories(staging);
    for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
      const std::string name = entry.path().filename().string();
      if (StartsWithNoCase(name, kOldPrefix) || StartsWithNoCase(name, kNewPrefix)) continue;
      fs::copy(entry.path(), staging / name, fs::copy_options::recursive);
    }
    ArchiveWindow window(views_.archive, views_.notices);
    window.ExtractFiles(server_->ProgramFolder() / ProjectSchema::BlankDataSetArchive, staging, "*.*", true);

    const fs::path newIndex = ExistingFile(staging / (kNewPrefix + std::string(ProjectSchema::IndexDatabaseSuffix)));
    if (!PathExists(newIndex)) return false;
    fs::remove(newIndex);
    const fs::path oldIndex =
        ExistingFile(OldDataFolder(oldData) / (kOldPrefix + std::string(ProjectSchema::IndexDatabaseSuffix)));
    if (!PathExists(oldIndex)) {
      failure_ = "The version 4.0 index database " + oldIndex.string() + " is missing.";
      return false;
    }
    jet::CopyTables(*jet::OpenSourceDatabase(oldIndex), newIndex,
                    ProjectSchema::SchemaSql(ProjectSchema::ProjectDatabase::Index));
    return true;
  } catch (const std::exception&) {
    failure_ = vb::CurrentError().Description;
    return false;
  }
}

}  // namespace QRD41ACS

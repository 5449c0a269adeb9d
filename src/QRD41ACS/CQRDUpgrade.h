#pragma once
// The upgrade service: turns the version-4.0 data of the open project into
// version-4.1 data. The new file set is built in a folder beside the
// project's working folder, from the blank version-4.1 set, the old index
// database copied into this version's format and the translated data files;
// only when all of it is complete and checked does it take the working
// folder's place, in one step. A failure anywhere leaves the open project as
// it was, and is told to the user.

#include <cstdint>
#include <filesystem>
#include <string>

#include "QRD41ACS/ProjectServer.h"
#include "QRD41ACS/Views.h"
#include "vb/Event.h"
#include "vb/Trap.h"

namespace QRD41ACS {

class CQRDUpgrade {
 public:
  static constexpr int32_t kNoServer = 42500;
  static constexpr int32_t kVersionMismatch = 42510;
  static constexpr int32_t kHelpContext = 340000;

  explicit CQRDUpgrade(UpgradeViews views) : views_(views) {}

  void SetPDSObject(ProjectServer* server) { server_ = server; }

  // Upgrades the open project's data from `fromVer` to `toVer` (ten times
  // the version: only 40 to 41 is possible). `sourcePath` is the folder that
  // holds the old data ("QRD40" files): the project's stored folder, or the
  // folder an archive was unpacked into; without one, the working folder.
  // True when the data was translated and is now the open project's.
  bool Upgrade(int16_t fromVer, int16_t toVer, const std::filesystem::path& sourcePath);

  // OnError(error, "QRD41ACS", "CQRDUpgrade", "Upgrade()").
  vb::ErrorEvent OnError;
  // Raised when Upgrade finds no project data server: a handler may supply one.
  vb::Event<ProjectServer*&> OnPDSConnect;
  // Raised with the folder of the new data once it is translated and
  // checked, before it takes the working folder's place: what the program
  // derives of the data it finishes there. A handler that clears the flag
  // (its failure shown) stops the upgrade, and the project stays as it was.
  vb::Event<const std::filesystem::path&, bool&> OnTranslated;

 private:
  bool UpgradeFrom40(const std::filesystem::path& oldData);
  bool PrepareFrom40(const std::filesystem::path& oldData, const std::filesystem::path& staging);
  // Where the old data is read: `oldData` when it is a folder, else the working folder.
  std::filesystem::path OldDataFolder(const std::filesystem::path& oldData) const;

  UpgradeViews views_;
  ProjectServer* server_ = nullptr;
  int16_t fromVer_ = 0;
  int16_t toVer_ = 0;
  bool prepared_ = false;
  std::string failure_;  // why the preparation failed, for the user
};

}  // namespace QRD41ACS

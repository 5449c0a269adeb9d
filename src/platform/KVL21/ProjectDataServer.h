#pragma once
// The project data server: owns the projects of a program on disk, the open
// project's working folder, the recent list, the settings store and the
// equipment tag sets.
//
// Calls that change the open project end in a status: kDone (-1), kFailed
// (0, after the server told the user why) or kCancelled (-2, the user
// declined in one of the server's questions). The questions go through the
// ProjectQuestions interface given at construction.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KVL21/ProjectInfo.h"
#include "KVL21/ProjectQuestions.h"
#include "KVL21/SettingsStore.h"

namespace os {
class LeftoverClaim;
}
#include "KVL21/Status.h"
#include "KVL21/TagSet.h"

namespace KVL21 {

// The name of a project that was never stored.
inline constexpr const char* kUntitled = "Untitled";
// File extension of a project archive.
inline constexpr const char* kArchiveExtension = ".KJA";
// Settings section and keys of the server itself.
inline constexpr const char* kServerSection = "KVL21";
inline constexpr const char* kProjectsFolderKey = "ProjectsFolder";

// The folders the server works in; ForUser() gives the user's own.
struct ServerFolders {
  std::filesystem::path Config;  // the settings file lives here
  std::filesystem::path Data;    // default parent of the projects folder

  static ServerFolders ForUser();
};

class PdsProject {
 public:
  PdsProject();
  ~PdsProject();
  PdsProject(const PdsProject&) = delete;
  PdsProject& operator=(const PdsProject&) = delete;
  const std::string& Name() const { return info_.Name; }
  // The working folder, without a trailing separator.
  std::string WorkFolder() const { return workFolder_.string(); }
  // The stored folder; empty until the project is first stored.
  std::string ProjectPath() const { return projectPath_.string(); }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  const std::string& Number() const { return info_.Number; }
  const std::string& Date() const { return info_.Date; }
  const std::string& ProjectManager() const { return info_.ProjectManager; }
  const std::string& ContactName() const { return info_.ContactName; }
  const std::string& CustomerType() const { return info_.CustomerType; }
  const std::string& LastModified() const { return info_.LastModified; }
  const std::string& Notes() const { return info_.Notes; }
  const ProjectInfo& Info() const { return info_; }

 private:
  friend class ProjectDataServer;
  ProjectInfo info_;
  std::filesystem::path workFolder_;
  // Marks the working folder this program's while the project is open.
  std::unique_ptr<os::LeftoverClaim> workClaim_;
  std::filesystem::path projectPath_;
  bool modified_ = false;
};

class PdsRecentProjects {
 public:
  explicit PdsRecentProjects(std::vector<RecentProject> items) : items_(std::move(items)) {}
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // Entries numbered from 1; raises vb::Error 9 outside 1..Count.
  const RecentProject& Item(int32_t index) const;

 private:
  std::vector<RecentProject> items_;
};

class ProjectDataServer {
 public:
  ProjectDataServer(ProjectQuestions& questions, ServerFolders folders);
  ~ProjectDataServer();

  // Readies the server for a program: its folder, its code ("QRD41", also
  // the prefix of its project files) and its command line, kept for
  // StartupProject. Returns 1 when ready, 0 when the settings or projects
  // folder cannot be used (the user is told).
  int32_t Initialize(const std::filesystem::path& programFolder, const std::string& programCode,
                     const std::string& commandLine);

  std::string ProgramFolder() const { return programFolder_.string(); }
  // The folder of the program suite: the program folder's parent.
  std::string SuiteFolder() const { return programFolder_.parent_path().string(); }
  const std::string& FilePrefix() const { return programCode_; }
  std::string ApplicationName() const { return "Zelkor"; }
  std::string UserName() const;
  // The projects folder: the setting ProjectsFolder, taken from the user's
  // data folder when it is relative, or "Projects" there when it is unset.
  std::filesystem::path ProjectsFolder() const;
  // The settings file.
  const std::filesystem::path& SettingsFile() const { return settingsFile_; }

  // The check a project folder passes before it becomes the open project:
  // the working copy of a stored project being opened, and a retrieved
  // archive's files before they replace or add a stored project. An error
  // it raises refuses the project: the user is told its description, the
  // copy is removed and the open project stays as it was.
  using ProjectCheck = std::function<void(const std::filesystem::path& folder)>;
  void SetProjectCheck(ProjectCheck check) { check_ = std::move(check); }

  // The open project; raises vb::Error 91 when none is open.
  PdsProject& CurrentProject();
  bool HasCurrentProject() const { return current_ != nullptr; }

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  PdsRecentProjects RecentProjects() const;

  // A new untitled project from the program's blank project set; the open
  // project is closed first.
  int32_t NewProject();
  // Opens a stored project: by name (a recent entry's text, or the name of
  // a project in the projects folder); with an empty name, the project
  // StartupProject found (fromList true) or else the one the user picks.
  // Only a folder that holds a project's files is opened, and only once its
  // working copy passed the project check. The open project is closed once
  // the new one is ready. The program code
  // is taken as callers pass it: a server serves the one program it was
  // initialised for.
  int32_t OpenProject(const std::string& name, const std::string& programCode, bool fromList);
  // Stores the working folder back into its stored folder, as one step; a
  // project never stored asks for a name as Save As does.
  int32_t SaveProject();
  int32_t SaveProjectAs();
  // Edits the open project's description; the project counts as modified.
  int32_t ProjectProperties();
  // Stores the open project when it has a stored folder (before it is
  // archived); kFailed when it was never stored.
  int32_t UpdateStoredProject();
  // Closes the open project and removes its working folder.
  int32_t CloseProject();
  // Deletes a stored project: the named one, or with an empty name the one
  // the user picks; with ask, only when the user confirms. When it is the
  // open project, the open copy stays as a project that was never stored.
  int32_t DeleteProject(const std::string& name, bool ask);
  // Stores the open project (asking a name when it has none) and writes it
  // into a zip archive; path gives or receives the archive's path, which
  // always ends in ".KJA". An archive is refused inside a project's folder,
  // a folder the program works in or the program's folder (wherever links
  // and ".." lead). When another program saved the project after this
  // program's save and before the archive's copy, the user is told whose
  // save the archive holds.
  int32_t ArchiveProject(std::string& path);
  // Reads a project archive (the given one, or with an empty path the one
  // the user picks) into the projects folder and opens it; with ask, an
  // existing project of that name is replaced only when the user agrees.
  // An archive that would unpack to more than the free space is refused; one
  // that would unpack to more than a project plausibly holds is unpacked
  // only when the user agrees.
  int32_t RetrieveProject(const std::string& archivePath, bool ask);
  // The project the program starts with: a project folder named on the
  // command line gives count 1, and the next OpenProject with an empty name
  // and fromList opens it; without one, count is 0.
  int32_t StartupProject(int32_t& count, int32_t flags = 0);
  // storedExists: a stored project of that name exists; isOpen: it is the
  // open project. Both true: the project is as it was.
  void CheckProject(const std::string& name, bool& storedExists, bool& isOpen) const;
  // Whether the data of the given (open) project may be replaced.
  void CheckProject(const PdsProject& project, bool& ok) const;

  // Settings: the stored text or the default; result kDone.
  int32_t ReadSetting(const std::string& key, std::string& value, const std::string& defaultValue,
                      const std::string& section) const;
  // Result kDone, or kFailed when the settings file cannot be written.
  int32_t WriteSetting(const std::string& key, const std::string& value, const std::string& section);

  // The tag set a program published for a project; nothing when it has none.
  std::unique_ptr<PdsTagSet> GetTagSet(const PdsProject& project, const std::string& programCode,
                                       const std::string& = {}) const;
  // Publishes a program's tag set for the project: every tag becomes a
  // system sizing tag, written into the working copy and, under the stored
  // folder's claim (HoldStoredFolder), into the stored project. False when
  // the set cannot be written, and with nothing written when another program
  // holds the stored project beyond the wait.
  [[nodiscard]] bool PublishTagSet(PdsTagSet& set, const std::string& programCode, PdsProject& project, bool = true);

  // Ends the server's work; the open project, if any, is closed.
  int32_t Shutdown();

  // The stored projects of the projects folder, sorted by name.
  std::vector<StoredProject> StoredProjects() const;

 private:
  template <class F>
  int32_t Guard(F&& action);
  std::optional<std::filesystem::path> FindStoredProject(const std::string& name) const;
  bool IsProjectFolder(const std::filesystem::path& folder) const;
  void CheckArchivePlace(const std::filesystem::path& archive) const;
  void OpenStoredFolder(const std::filesystem::path& stored);
  void MakeCurrent(std::unique_ptr<PdsProject> project);
  void WriteBack(const std::filesystem::path& stored);
  int32_t StoreUnderNewName();
  void Remember(const PdsProject& project);
  std::filesystem::path BlankProjectSet() const;

  ProjectQuestions& questions_;
  ServerFolders folders_;
  std::filesystem::path settingsFile_;
  ProjectCheck check_;
  bool settingsFailureTold_ = false;
  std::unique_ptr<SettingsStore> settings_;
  std::filesystem::path programFolder_;
  std::string programCode_;
  std::string commandLine_;
  std::filesystem::path startupFolder_;  // found by StartupProject, opened by OpenProject
  std::unique_ptr<PdsProject> current_;
  bool modified_ = false;
};

}  // namespace KVL21

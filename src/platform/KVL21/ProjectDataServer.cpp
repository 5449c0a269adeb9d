#include "KVL21/ProjectDataServer.h"

#include <pwd.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <cctype>
#include <string_view>

#include "KVL21/ProjectFolders.h"
#include "os/Leftovers.h"
#include "vb/Error.h"
#include "zip/Archive.h"

namespace KVL21 {
namespace fs = std::filesystem;
namespace {

bool SameText(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

fs::path UserFolder(QStandardPaths::StandardLocation where) {
  return fs::path(QStandardPaths::writableLocation(where).toStdString()) / "Zelkor";
}

// A folder for a new stored project that no other project uses.
fs::path FreeFolderFor(const fs::path& parent, const std::string& name) {
  const std::string base = FolderNameFor(name);
  fs::path folder = parent / base;
  for (int n = 2; fs::exists(folder); ++n) folder = parent / (base + " (" + std::to_string(n) + ")");
  return folder;
}

// Whether a folder holds files of a program (names starting with its code).
bool HoldsProgramFiles(const fs::path& folder, const std::string& programCode) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() >= programCode.size() && SameText(name.substr(0, programCode.size()), programCode)) return true;
  }
  return false;
}

// Whether a folder holds a project's index database: a project without a
// description has one all the same.
bool HoldsIndexDatabase(const fs::path& folder, const std::string& programCode) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (SameText(e.path().filename().string(), programCode + "INX.MDB")) return true;
  return false;
}

// Packs a stored project as one save: copied while it is held, as an
// opening copies it (another program's save swapping it meanwhile would mix
// two saves), its databases made whole, then written from the copy. Answers
// the description of the save it packed.
ProjectInfo ArchiveStoredFolder(const fs::path& stored, const fs::path& archive) {
  ClaimedFolder copy = CreateWorkFolderFor(stored.parent_path() / kArchivingStem);
  ProjectInfo packed;
  try {
    {
      const std::unique_ptr<os::LeftoverClaim> held = HoldStoredFolder(stored);
      CopyFolder(stored, copy.path);
    }
    packed = ReadProjectInfo(copy.path);
    MakeDatabasesWhole(copy.path);
    archive::WriteArchive(copy.path, archive);
  } catch (...) {
    os::RemoveClaimedFolder(std::move(copy));
    throw;
  }
  os::RemoveClaimedFolder(std::move(copy));
  return packed;
}

// An archive is a ".KJA" file whatever name the user typed: it is then never
// written over a project's data file or a file of another kind.
fs::path WithArchiveExtension(const fs::path& chosen) {
  if (SameText(chosen.extension().string(), kArchiveExtension)) return chosen;
  fs::path archive = chosen;
  archive += kArchiveExtension;
  return archive;
}

// Moves a working folder so that its name follows the stored folder.
ClaimedFolder MoveWorkFolder(const fs::path& work, const fs::path& stored) {
  ClaimedFolder moved = CreateWorkFolderFor(stored);
  fs::remove(moved.path);
  fs::rename(work, moved.path);
  return moved;
}

// Whose save a stored folder holds: the user and the machine.
std::string SaverOf(const std::string& user) {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0 || !*host) return user;
  return user + " on " + host;
}

}  // namespace

PdsProject::PdsProject() = default;

// Whatever ends the project (a close, another project, the server's end),
// its working folder goes with it, or stays claimed for the next tidy.
PdsProject::~PdsProject() {
  if (workClaim_) os::RemoveClaimedFolder({workFolder_, std::move(workClaim_)});
}

ServerFolders ServerFolders::ForUser() {
  return {UserFolder(QStandardPaths::GenericConfigLocation), UserFolder(QStandardPaths::GenericDataLocation)};
}

const RecentProject& PdsRecentProjects::Item(int32_t index) const {
  if (index < 1 || index > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
  return items_[static_cast<size_t>(index - 1)];
}

ProjectDataServer::ProjectDataServer(ProjectQuestions& questions, ServerFolders folders)
    : questions_(questions),
      folders_(std::move(folders)),
      settingsFile_(folders_.Config / "KVL21.ini"),
      settings_(std::make_unique<SettingsStore>(settingsFile_)) {}

ProjectDataServer::~ProjectDataServer() = default;

template <class F>
int32_t ProjectDataServer::Guard(F&& action) {
  try {
    return action();
  } catch (...) {
    questions_.ShowError(vb::CurrentError().Description);
    return kFailed;
  }
}

int32_t ProjectDataServer::Initialize(const fs::path& programFolder, const std::string& programCode,
                                      const std::string& commandLine) {
  programFolder_ = programFolder;
  programCode_ = programCode;
  commandLine_ = commandLine;
  std::error_code ec;
  fs::create_directories(folders_.Config, ec);
  const fs::path projects = ProjectsFolder();
  fs::create_directories(projects, ec);
  if (!fs::is_directory(projects, ec)) {
    questions_.ShowError("The projects folder " + projects.string() + " cannot be created" +
                         (ec ? ": " + ec.message() : std::string()) + ". Change the setting " + kProjectsFolderKey +
                         " in " + settingsFile_.string() + ".");
    return 0;
  }
  TidyProjectsFolder(projects);
  return 1;
}

std::string ProjectDataServer::UserName() const {
  std::string name;
  if (settings_->Read(kServerSection, "UserName", name) && !name.empty()) return name;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
  return {};
}

fs::path ProjectDataServer::ProjectsFolder() const {
  std::string folder;
  if (settings_->Read(kServerSection, kProjectsFolderKey, folder) && !folder.empty()) return folders_.Data / folder;
  return folders_.Data / "Projects";
}

PdsProject& ProjectDataServer::CurrentProject() {
  if (!current_) vb::Raise(vb::err::ObjectVariableNotSet, "No project is open");
  return *current_;
}

PdsRecentProjects ProjectDataServer::RecentProjects() const { return PdsRecentProjects(settings_->RecentProjects()); }

std::vector<StoredProject> ProjectDataServer::StoredProjects() const {
  std::vector<StoredProject> projects;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(ProjectsFolder(), ec)) {
    // A link is no stored project: through it, opening, saving, archiving and
    // publishing tags would reach a folder outside the projects folder.
    if (!fs::is_directory(e.symlink_status(ec)) || IsTransientFolderName(e.path().filename().string())) continue;
    if (HasProjectInfo(e.path())) projects.push_back({e.path(), ReadProjectInfo(e.path())});
  }
  std::sort(projects.begin(), projects.end(),
            [](const StoredProject& a, const StoredProject& b) { return a.Info.Name < b.Info.Name; });
  return projects;
}

std::optional<fs::path> ProjectDataServer::FindStoredProject(const std::string& name) const {
  const std::string wanted = Trim(name);
  for (const RecentProject& r : settings_->RecentProjects()) {
    if (SameText(r.DisplayText, wanted) && IsProjectFolder(r.Path)) return fs::path(r.Path);
  }
  for (const StoredProject& p : StoredProjects()) {
    if (SameText(p.Info.Name, wanted)) return p.Folder;
  }
  return std::nullopt;
}

// A folder the server may open: one that holds a project's files, not just
// any folder a setting or a command line names, and not a link to a folder
// (see StoredProjects).
bool ProjectDataServer::IsProjectFolder(const fs::path& folder) const {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(folder, ec)) &&
         (HasProjectInfo(folder) || HoldsProgramFiles(folder, programCode_));
}

fs::path ProjectDataServer::BlankProjectSet() const { return programFolder_ / "BlankProject"; }

void ProjectDataServer::MakeCurrent(std::unique_ptr<PdsProject> project) {
  current_ = std::move(project);
  modified_ = false;
}

void ProjectDataServer::Remember(const PdsProject& project) {
  if (project.projectPath_.empty()) return;
  if (settings_->AddRecent({project.Name(), programCode_, project.projectPath_.string()})) return;
  // Said once: every open and save would say it again.
  if (std::exchange(settingsFailureTold_, true)) return;
  questions_.ShowError("The settings file " + settingsFile_.string() +
                       " cannot be written: the list of recent projects is not kept.");
}

int32_t ProjectDataServer::NewProject() {
  return Guard([&] {
    // The stored folder of a project never stored is hidden, so it can never
    // be taken for (or written into) a real project.
    ClaimedFolder claimed = CreateWorkFolderFor(ProjectsFolder() / ".untitled");
    const fs::path& work = claimed.path;
    try {
      const fs::path blankArchive = programFolder_ / (programCode_ + ".ZIP");
      if (fs::is_directory(BlankProjectSet())) {
        CopyFolder(BlankProjectSet(), work);
      } else if (fs::is_regular_file(blankArchive)) {
        archive::ExtractArchive(blankArchive, work);
      } else {
        vb::Raise(vb::err::FileNotFound, "The blank project set is missing from " + programFolder_.string());
      }
      auto project = std::make_unique<PdsProject>();
      project->info_.Name = kUntitled;
      project->info_.Date = NowText().substr(0, 10);
      project->info_.ProgramCode = programCode_;
      project->workFolder_ = work;
      project->workClaim_ = std::move(claimed.claim);
      WriteProjectInfo(work, project->info_);
      MakeCurrent(std::move(project));
    } catch (...) {
      RemoveFolder(work);
      throw;
    }
    return kDone;
  });
}

void ProjectDataServer::OpenStoredFolder(const fs::path& stored) {
  // A project outside the projects folder has its working copies beside it,
  // where the start-up tidy does not look.
  TidyAbandonedWorkFolders(stored.parent_path());
  // Held while it is copied: another program's save swapping it meanwhile
  // would leave the copy a mix of the old files and the new.
  std::unique_ptr<os::LeftoverClaim> held = HoldStoredFolder(stored);
  if (!fs::is_directory(stored)) vb::Raise(vb::err::PathNotFound, "The project folder " + stored.string() + " is missing");
  if (!IsProjectFolder(stored))
    vb::Raise(vb::err::PathNotFound, "The folder " + stored.string() + " does not hold a project.");
  ClaimedFolder claimed = CreateWorkFolderFor(stored);
  const fs::path& work = claimed.path;
  auto project = std::make_unique<PdsProject>();
  try {
    CopyFolder(stored, work);
    held.reset();
    // Named from the stored folder when its description is missing or
    // damaged; the working copy then gets a sound one, so that a save can
    // write it.
    project->info_ = ReadProjectInfo(stored);
    if (!HasSoundProjectInfo(work)) {
      fs::remove(work / kProjectInfoFile);
      WriteProjectInfo(work, project->info_);
    }
    if (check_) check_(work);
  } catch (...) {
    RemoveFolder(work);
    throw;
  }
  project->workFolder_ = work;
  project->workClaim_ = std::move(claimed.claim);
  project->projectPath_ = stored;
  MakeCurrent(std::move(project));
  Remember(*current_);
}

int32_t ProjectDataServer::OpenProject(const std::string& name, const std::string&, bool fromList) {
  return Guard([&] {
    fs::path stored;
    if (Trim(name).empty() && fromList && !startupFolder_.empty()) {
      stored = std::exchange(startupFolder_, {});
    } else if (Trim(name).empty()) {
      auto choice = questions_.ChooseProjectToOpen(StoredProjects());
      if (!choice) return kCancelled;
      stored = *choice;
    } else if (auto found = FindStoredProject(name)) {
      stored = *found;
    } else {
      for (const RecentProject& r : settings_->RecentProjects()) {
        if (SameText(r.DisplayText, Trim(name))) settings_->RemoveRecent(r.Path);
      }
      questions_.ShowError("The project \"" + Trim(name) + "\" cannot be found.");
      return kFailed;
    }
    OpenStoredFolder(stored);
    return kDone;
  });
}

void ProjectDataServer::WriteBack(const fs::path& stored) {
  PdsProject& project = CurrentProject();
  project.info_.LastModified = NowText();
  project.info_.ProgramCode = programCode_;
  project.info_.SavedBy = SaverOf(UserName());
  project.info_.SaveTag = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  WriteProjectInfo(project.workFolder_, project.info_);
  ReplaceFolder(project.workFolder_, stored);
  project.modified_ = false;
  modified_ = false;
  // Stored under a new name, the project is remembered once its stored
  // folder is the new one; an entry now would give the old folder the new name.
  if (stored == project.projectPath_) Remember(project);
}

int32_t ProjectDataServer::StoreUnderNewName() {
  PdsProject& project = CurrentProject();
  auto chosen = questions_.ChooseNameToSaveAs(project.Name(), StoredProjects());
  if (!chosen) return kCancelled;
  const std::string name = Trim(*chosen);
  if (name.empty()) {
    questions_.ShowError("A project needs a name.");
    return kFailed;
  }
  CheckProjectName(name);
  fs::path target;
  for (const StoredProject& p : StoredProjects()) {
    if (SameText(p.Info.Name, name)) target = p.Folder;
  }
  if (!target.empty() && target != project.projectPath_ && !questions_.ConfirmReplace(name)) return kCancelled;
  if (target.empty()) target = FreeFolderFor(ProjectsFolder(), name);

  const ProjectInfo before = project.info_;
  project.info_.Name = name;
  try {
    WriteBack(target);
  } catch (...) {
    project.info_ = before;
    WriteProjectInfo(project.workFolder_, before);
    throw;
  }
  ClaimedFolder moved = MoveWorkFolder(project.workFolder_, target);
  project.workFolder_ = moved.path;
  project.workClaim_ = std::move(moved.claim);
  project.projectPath_ = target;
  Remember(project);
  return kDone;
}

int32_t ProjectDataServer::SaveProject() {
  return Guard([&] {
    PdsProject& project = CurrentProject();
    if (project.projectPath_.empty()) return StoreUnderNewName();
    WriteBack(project.projectPath_);
    return kDone;
  });
}

int32_t ProjectDataServer::SaveProjectAs() {
  return Guard([&] { return StoreUnderNewName(); });
}

int32_t ProjectDataServer::ProjectProperties() {
  return Guard([&] {
    PdsProject& project = CurrentProject();
    ProjectInfo info = project.info_;
    if (!questions_.EditProperties(info)) return kCancelled;
    info.Name = Trim(info.Name);
    if (info.Name.empty()) info.Name = project.Name();
    if (!SameText(info.Name, project.Name())) {
      CheckProjectName(info.Name);
      for (const StoredProject& p : StoredProjects()) {
        if (SameText(p.Info.Name, info.Name) && p.Folder != project.projectPath_) {
          questions_.ShowError("Another project is already named \"" + info.Name + "\".");
          return kFailed;
        }
      }
    }
    WriteProjectInfo(project.workFolder_, info);
    project.info_ = info;
    project.modified_ = true;
    return kDone;
  });
}

int32_t ProjectDataServer::UpdateStoredProject() {
  return Guard([&] {
    PdsProject& project = CurrentProject();
    if (project.projectPath_.empty()) {
      questions_.ShowError("The project \"" + project.Name() + "\" has not been saved yet.");
      return kFailed;
    }
    WriteBack(project.projectPath_);
    return kDone;
  });
}

int32_t ProjectDataServer::CloseProject() {
  return Guard([&] {
    current_.reset();
    modified_ = false;
    return kDone;
  });
}

int32_t ProjectDataServer::DeleteProject(const std::string& name, bool ask) {
  return Guard([&] {
    fs::path stored;
    if (!Trim(name).empty()) {
      auto found = FindStoredProject(name);
      if (!found) {
        questions_.ShowError("The project \"" + Trim(name) + "\" cannot be found.");
        return kFailed;
      }
      stored = *found;
    } else {
      auto choice = questions_.ChooseProjectToDelete(StoredProjects());
      if (!choice) return kCancelled;
      stored = *choice;
    }
    if (ask && !questions_.ConfirmDelete(ReadProjectInfo(stored).Name)) return kCancelled;
    // Out of the list in one step, then removed: a half-removed folder is
    // never taken for a project. Not while another program saves or opens it.
    const ClaimedFolder doomed = CreateWorkFolderFor(stored.parent_path() / kDeletingStem);
    fs::remove(doomed.path);
    {
      const std::unique_ptr<os::LeftoverClaim> held = HoldStoredFolder(stored);
      fs::rename(stored, doomed.path);
    }
    RemoveFolder(doomed.path);
    settings_->RemoveRecent(stored.string());
    if (current_ && current_->projectPath_ == stored) current_->projectPath_.clear();
    return kDone;
  });
}

int32_t ProjectDataServer::ArchiveProject(std::string& path) {
  return Guard([&] {
    PdsProject& project = CurrentProject();
    const bool stored = !project.projectPath_.empty();
    if (!stored)
      if (int32_t status = StoreUnderNewName(); status != kDone) return status;
    if (Trim(path).empty()) {
      const fs::path suggested = ProjectsFolder() / (FolderNameFor(project.Name()) + kArchiveExtension);
      auto choice = questions_.ChooseArchiveToWrite(suggested);
      if (!choice) return kCancelled;
      path = choice->string();
    }
    // Refused before the project is stored again: a place that would take
    // the program's files changes nothing.
    const fs::path archive = WithArchiveExtension(Trim(path));
    CheckArchivePlace(archive);
    path = archive.string();
    if (stored) WriteBack(project.projectPath_);
    const ProjectInfo packed = ArchiveStoredFolder(project.projectPath_, archive);
    if (packed.SaveTag != project.info_.SaveTag) {
      const std::string saver = packed.SavedBy.empty() ? std::string() : " (run by " + packed.SavedBy + ")";
      questions_.ShowError("The archive " + path + " holds the project as another program" + saver + " saved it" +
                           (packed.LastModified.empty() ? std::string() : " at " + packed.LastModified) +
                           ", after this program's save: this program's save is not in it.");
    }
    return kDone;
  });
}

void ProjectDataServer::CheckArchivePlace(const fs::path& archive) const {
  std::error_code ec;
  // Where the archive really goes, through links and "..".
  const fs::path place = fs::weakly_canonical(fs::absolute(archive), ec);
  if (ec)
    vb::Raise(vb::err::PathNotFound,
              "The archive cannot be written as " + archive.string() + ": " + ec.message() + ".");
  const fs::path program = fs::weakly_canonical(programFolder_, ec);
  for (fs::path folder = place.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    std::string why;
    if (IsProgramsFolder(folder))
      why = "a folder the program works in";
    else if (HasProjectInfo(folder) || HoldsIndexDatabase(folder, programCode_))
      why = "a project's folder";
    else if (!program.empty() && folder == program)
      why = "the program's folder";
    if (!why.empty())
      vb::Raise(vb::err::PathFileAccessError, "The archive cannot be written as " + archive.string() + ": " +
                                                  folder.string() + " is " + why +
                                                  ", whose files the program keeps. Choose a folder outside it.");
    if (folder == folder.parent_path()) break;
  }
}

int32_t ProjectDataServer::RetrieveProject(const std::string& archivePath, bool ask) {
  return Guard([&] {
    std::optional<fs::path> chosen;
    if (Trim(archivePath).empty()) {
      chosen = questions_.ChooseArchiveToRetrieve(ProjectsFolder());
    } else {
      chosen = fs::path(Trim(archivePath));
    }
    if (!chosen) return kCancelled;
    const ClaimedFolder claimed = CreateWorkFolderFor(ProjectsFolder() / kRetrievingStem);
    const fs::path& staging = claimed.path;
    try {
      archive::ExtractArchive(*chosen, staging,
                              [&](uint64_t bytes) { return questions_.ConfirmLargeArchive(*chosen, bytes); });
      if (!HasProjectInfo(staging) && !HoldsProgramFiles(staging, programCode_)) {
        vb::Raise(vb::err::PathFileAccessError, chosen->string() + " is not a project archive.");
      }
      ProjectInfo info = ReadProjectInfo(staging);
      if (!HasSoundProjectInfo(staging)) {
        info.Name = chosen->stem().string();
        fs::remove(staging / kProjectInfoFile);
        WriteProjectInfo(staging, info);
      }
      // Checked before it replaces anything: a damaged archive, or one whose
      // project's name no folder can have, leaves the stored project of its
      // name as it was.
      CheckProjectName(info.Name);
      if (check_) check_(staging);
      fs::path target;
      for (const StoredProject& p : StoredProjects()) {
        if (SameText(p.Info.Name, info.Name)) target = p.Folder;
      }
      if (!target.empty() && ask && !questions_.ConfirmReplace(info.Name)) {
        RemoveFolder(staging);
        return kCancelled;
      }
      if (target.empty()) target = FreeFolderFor(ProjectsFolder(), info.Name);
      ReplaceFolder(staging, target);
      RemoveFolder(staging);
      OpenStoredFolder(target);
    } catch (...) {
      RemoveFolder(staging);
      throw;
    }
    return kDone;
  });
}

int32_t ProjectDataServer::StartupProject(int32_t& count, int32_t) {
  count = 0;
  return Guard([&] {
    std::string argument = Trim(commandLine_);
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
      argument = argument.substr(1, argument.size() - 2);
    }
    if (argument.empty()) return kDone;
    // The folder the user named, wherever it lies; a link named is followed
    // once, here, so that saves go to the folder it names and not over it.
    std::error_code ec;
    fs::path folder = fs::absolute(argument);
    if (fs::is_symlink(folder, ec)) folder = fs::canonical(folder, ec);
    if (ec || !IsProjectFolder(folder)) {
      questions_.ShowError("\"" + argument + "\" is not a project folder.");
      return kFailed;
    }
    startupFolder_ = folder.lexically_normal();
    count = 1;
    return kDone;
  });
}

void ProjectDataServer::CheckProject(const std::string& name, bool& storedExists, bool& isOpen) const {
  storedExists = FindStoredProject(name).has_value();
  isOpen = current_ && !current_->projectPath_.empty() && SameText(current_->Name(), Trim(name));
}

void ProjectDataServer::CheckProject(const PdsProject& project, bool& ok) const {
  ok = current_.get() == &project && fs::is_directory(project.workFolder_);
}

int32_t ProjectDataServer::ReadSetting(const std::string& key, std::string& value, const std::string& defaultValue,
                                       const std::string& section) const {
  if (!settings_->Read(section, key, value)) value = defaultValue;
  return kDone;
}

int32_t ProjectDataServer::WriteSetting(const std::string& key, const std::string& value, const std::string& section) {
  return settings_->Write(section, key, value) ? kDone : kFailed;
}

std::unique_ptr<PdsTagSet> ProjectDataServer::GetTagSet(const PdsProject& project, const std::string& programCode,
                                                        const std::string&) const {
  const fs::path file = TagFileOf(project.workFolder_, programCode);
  if (!fs::is_regular_file(file)) return nullptr;
  return std::make_unique<PdsTagSet>(ReadTagSet(file));
}

bool ProjectDataServer::PublishTagSet(PdsTagSet& set, const std::string& programCode, PdsProject& project, bool) {
  try {
    for (PdsTag& tag : set) tag.TagType = kSystemSizingTag;
    // A stored project gets its tags at once: publishing is not an edit that
    // waits for the next save. Held first, as a save holds it: another
    // program's save swapping the folder meanwhile would drop the tags with
    // the old copy, and a refusal leaves the working copy as it was too.
    // The folder is looked at only under the claim: in the middle of another
    // program's save it is briefly not there at all.
    std::unique_ptr<os::LeftoverClaim> held;
    if (!project.projectPath_.empty()) held = HoldStoredFolder(project.projectPath_);
    WriteTagSet(TagFileOf(project.workFolder_, programCode), set);
    // A folder another program deleted is not made anew with nothing but
    // the tags in it: they reach it with the next save.
    if (held && fs::is_directory(project.projectPath_)) WriteTagSet(TagFileOf(project.projectPath_, programCode), set);
    return true;
  } catch (...) {
    questions_.ShowError(vb::CurrentError().Description);
    return false;
  }
}

int32_t ProjectDataServer::Shutdown() { return CloseProject(); }

}  // namespace KVL21

#include "KVL21/ProjectFolders.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

#include "KVL21/ProjectDataServer.h"
#include "KVL21/ProjectInfo.h"
#include "dao/DBEngine.h"
#include "os/Leftovers.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"
#include "zip/Archive.h"

namespace KVL21 {
namespace fs = std::filesystem;
namespace {

// Names beside a stored folder while it is being replaced.
constexpr std::string_view kStagingPurpose = "saving";
constexpr std::string_view kSetAsidePurpose = "old";
fs::path StagingOf(const fs::path& target) { return os::Beside(target, kStagingPurpose); }
fs::path SetAsideOf(const fs::path& target) { return os::Beside(target, kSetAsidePurpose); }

// The marker a replacement holds beside the stored folder for as long as it
// runs: the folders beside are the program's own only while it is there.
// Markers of earlier runs hold the same text, unlocked: they are the
// leftovers of a program that stopped, undone like any other.
constexpr std::string_view kMarkerSuffix = ".replacing";

// How long a save, an opening, a deletion or a publishing of tags waits for
// another program's before it gives up.
constexpr auto kWaitForAnotherProgram = std::chrono::seconds(3);

[[noreturn]] void RaiseNoWorkFolder(const fs::path& work, const std::error_code& ec) {
  const int error = ec.value();
  if (error == EACCES || error == EPERM || error == EROFS)
    vb::Raise(vb::err::PathFileAccessError, "The folder " + work.parent_path().string() +
                                                " cannot be written: the working copy of the project could not be made"
                                                " there (" +
                                                work.string() + ").");
  vb::Raise(vb::err::PathFileAccessError,
            "The working copy of the project could not be made as " + work.string() + ": " + ec.message() + ".");
}

void SyncPath(const fs::path& path, bool directory) {
  int fd = ::open(path.c_str(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
  if (fd < 0) vb::Raise(vb::err::PathFileAccessError, "Cannot open " + path.string());
  int rc = ::fsync(fd);
  ::close(fd);
  if (rc != 0) vb::Raise(vb::err::PathFileAccessError, "Cannot write " + path.string() + " to disk");
}

// The files SQLite keeps beside a database while it is in use; the first
// two may hold changes that are not yet in it.
constexpr std::string_view kJournalSuffixes[] = {"-wal", "-journal", "-shm"};

void RemoveJournalsOf(const fs::path& database) {
  std::error_code ec;
  for (std::string_view suffix : kJournalSuffixes) fs::remove(database.string() + std::string(suffix), ec);
}

// What a copy does with an entry that is neither a plain file nor a folder
// (a link, a pipe, a device). A link is never followed either way: a link
// loop would recurse for ever, and a link to outside would bring files from
// anywhere into the project.
enum class Others { LeaveOut, Refuse };

void CopyInto(const fs::path& source, const fs::path& target, Others others) {
  // Never made anew under a folder that vanished: a copy whose folder was
  // removed under it fails instead of carrying on with what is left.
  fs::create_directory(target);
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    const fs::path to = target / entry.path().filename();
    const fs::file_status status = entry.symlink_status();
    if (fs::is_directory(status)) {
      CopyInto(entry.path(), to, others);
    } else if (fs::is_regular_file(status)) {
      fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
      vb::NoteFilesChanged();
      // The blank set in the program folder may be read-only; a project's
      // files never are.
      fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
      SyncPath(to, false);
    } else if (others == Others::Refuse) {
      vb::Raise(vb::err::PathFileAccessError, "Cannot copy " + entry.path().string() + ": not a file");
    }
  }
  SyncPath(target, true);
}

// Swaps two paths in one step; false where the file system cannot.
bool ExchangePaths(const fs::path& a, const fs::path& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return false;
  vb::Raise(vb::err::PathFileAccessError, "Cannot replace " + b.string());
}

// The target as it was before a replacement that did not finish: its
// set-aside old copy back when the target is missing, the copies beside it
// removed. Only while its marker is held.
void UndoReplacement(const fs::path& target) {
  const fs::path old = SetAsideOf(target);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(target, ec)) && fs::exists(fs::symlink_status(old, ec))) fs::rename(old, target);
  RemoveFolder(old);
  RemoveFolder(StagingOf(target));
}

// The copy swapped in for the target; two renames where the file system
// cannot swap in one step (a failure between them is undone).
void SwapIn(const fs::path& staging, const fs::path& target) {
  if (!fs::exists(target)) {
    fs::rename(staging, target);
  } else if (ExchangePaths(staging, target)) {
    RemoveFolder(staging);  // now the old copy
  } else {
    const fs::path old = SetAsideOf(target);
    fs::rename(target, old);
    fs::rename(staging, target);
    RemoveFolder(old);
  }
}

[[noreturn]] void RaiseInUse(const fs::path& target, const fs::path& marker) {
  vb::Raise(vb::err::PathFileAccessError,
            "The project folder " + target.string() +
                " is in use by another program, which is saving, opening, archiving or deleting it or "
                "publishing its equipment tags (" +
                marker.string() + "); try again once it has finished.");
}

}  // namespace

std::unique_ptr<os::LeftoverClaim> HoldStoredFolder(const fs::path& target) {
  const fs::path marker = ReplacementMarkerOf(target);
  std::error_code ec;
  std::unique_ptr<os::LeftoverClaim> held = os::LeftoverClaim::Hold(
      marker, kWaitForAnotherProgram, [&] { UndoReplacement(target); }, ec, kReplacementMarkerText);
  if (ec == os::kInTheWay)
    vb::Raise(vb::err::PathFileAccessError, "The project folder " + target.string() + " cannot be used: " +
                                                marker.string() + " is in the way and is not the program's to remove.");
  if (ec)
    vb::Raise(vb::err::PathFileAccessError, "The project folder " + target.string() +
                                                " cannot be used: " + ec.message() + " (" + marker.string() + ").");
  if (!held) RaiseInUse(target, marker);
  // With its folder on the disk too, whatever holds it: after a power cut
  // the marker is there whole, or not at all.
  SyncPath(target.parent_path(), true);
  return held;
}

fs::path ReplacementMarkerOf(const fs::path& target) {
  return target.parent_path() / ("." + target.filename().string() + std::string(kMarkerSuffix));
}

fs::path StoredFolderOf(const fs::path& workFolder) {
  const std::string text = workFolder.string();
  const size_t tilde = text.rfind('~');
  if (tilde == std::string::npos || tilde == 0) return workFolder;
  return fs::path(text.substr(0, tilde - 1));
}

ClaimedFolder CreateWorkFolderFor(const fs::path& storedFolder) {
  try {
    return os::CreateClaimedFolder(storedFolder);
  } catch (const fs::filesystem_error& e) {
    RaiseNoWorkFolder(e.path1(), e.code());
  }
}

bool IsTransientFolderName(const std::string& name) {
  return name.empty() || name.front() == '.' || name.find('~') != std::string::npos;
}

std::string FolderNameFor(const std::string& projectName) {
  std::string name;
  for (char c : projectName) {
    const bool bad = c == '/' || c == '\\' || c == ':' || c == '~' || c == '*' || c == '?' || c == '"' ||
                     c == '<' || c == '>' || c == '|' || static_cast<unsigned char>(c) < 32;
    name += bad ? '_' : c;
  }
  const size_t first = name.find_first_not_of(". ");
  name = first == std::string::npos ? "" : name.substr(first);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name.empty() ? "Project" : name;
}

namespace {

// Room for the number that tells a new folder from one in use (" (2)" and
// on): the name must fit with it.
constexpr std::string_view kNumberRoom = " (999)";

// Every name the program gives a project's folders and files beside its
// stored folder, the longest ones among them.
std::vector<fs::path> NamesDerivedFrom(const fs::path& stored) {
  const fs::path work = os::ClaimedFolderPathFor(stored);
  std::vector<fs::path> names{stored,
                              ReplacementMarkerOf(stored),
                              StagingOf(stored),
                              SetAsideOf(stored),
                              work,
                              os::ClaimMarkerOf(work),
                              ReplacementMarkerOf(work),
                              StagingOf(work),
                              SetAsideOf(work),
                              archive::LongestNameBeside(stored.string() + kArchiveExtension)};
  for (std::string_view purpose : os::kWorkFolderBesides) names.push_back(os::Beside(work, purpose));
  return names;
}

bool FolderNameFits(const std::string& folderName) {
  const std::vector<fs::path> names = NamesDerivedFrom(folderName + std::string(kNumberRoom));
  return std::all_of(names.begin(), names.end(),
                     [](const fs::path& name) { return name.filename().string().size() <= NAME_MAX; });
}

// The byte offsets at which the characters of a UTF-8 text end.
std::vector<size_t> CharacterEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
  return ends;
}

}  // namespace

bool IsProgramsFolder(const fs::path& folder) {
  const std::string name = folder.filename().string();
  if (os::IsClaimedFolderName(name)) return true;
  std::vector<std::string_view> purposes{kStagingPurpose, kSetAsidePurpose};
  purposes.insert(purposes.end(), std::begin(os::kWorkFolderBesides), std::end(os::kWorkFolderBesides));
  for (std::string_view purpose : purposes) {
    const std::string suffix = "." + std::string(purpose);
    std::error_code ec;
    // Beside the folder it belongs to: a hidden folder of the user's with
    // such an ending alone is the user's.
    if (name.size() > suffix.size() + 1 && name.front() == '.' && name.ends_with(suffix) &&
        fs::exists(fs::symlink_status(folder.parent_path() / name.substr(1, name.size() - 1 - suffix.size()), ec)))
      return true;
  }
  return false;
}

void CheckProjectName(const std::string& projectName) {
  const std::vector<size_t> ends = CharacterEnds(projectName);
  if (ends.size() <= kMaxProjectName && FolderNameFits(FolderNameFor(projectName))) return;
  // What fits depends on the name's script (a character takes one to four
  // bytes in a file name): say it for the characters of this name.
  size_t most = 0;
  while (most < ends.size() && most < kMaxProjectName &&
         FolderNameFits(FolderNameFor(projectName.substr(0, ends[most]))))
    ++most;
  vb::Raise(vb::err::BadFileNameOrNumber, "The name is too long for a project: use at most " + std::to_string(most) +
                                              " characters (it has " + std::to_string(ends.size()) + ").");
}

void CopyFolder(const fs::path& source, const fs::path& target) {
  if (!fs::is_directory(source)) vb::Raise(vb::err::PathNotFound, "Folder not found: " + source.string());
  CopyInto(source, target, Others::LeaveOut);
}

void MakeDatabasesWhole(const fs::path& folder) {
  std::set<fs::path> withChanges;
  std::vector<fs::path> journals;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().string();
    for (std::string_view suffix : kJournalSuffixes) {
      if (!e.is_regular_file() || !name.ends_with(suffix)) continue;
      journals.push_back(e.path());
      const fs::path database = name.substr(0, name.size() - suffix.size());
      if (suffix != "-shm" && fs::is_regular_file(database)) withChanges.insert(database);
    }
  }
  for (const fs::path& database : withChanges) {
    fs::path whole = database;
    whole += ".whole";
    dao::DBEngine::Instance().CompactDatabase(database, whole);
    // Its journals go before the whole copy takes its place: a log left
    // beside it would be read into the copy.
    RemoveJournalsOf(database);
    fs::rename(whole, database);
  }
  std::error_code ec;
  for (const fs::path& journal : journals) fs::remove(journal, ec);
}

void ReplaceFolder(const fs::path& source, const fs::path& target) {
  const std::unique_ptr<os::LeftoverClaim> held = HoldStoredFolder(target);
  const fs::path staging = StagingOf(target);
  for (const fs::path& beside : {staging, SetAsideOf(target)}) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(beside, ec)))
      vb::Raise(vb::err::PathFileAccessError, "Cannot replace " + target.string() + ": " + beside.string() +
                                                  " is in the way and is not the program's to remove.");
  }
  // A folder the user cannot write keeps its files: swapped out, it could
  // not be removed, and would stay beside as a half-done save.
  if (fs::exists(target) && ::access(target.c_str(), W_OK) != 0)
    vb::Raise(vb::err::PathFileAccessError, "The project folder " + target.string() + " cannot be written.");
  try {
    CopyInto(source, staging, Others::Refuse);
    // Copied while the program has them open, the databases' latest changes
    // may still be in their logs: a stored project's databases are each
    // whole in their own file, as engineers pass them around.
    MakeDatabasesWhole(staging);
    SwapIn(staging, target);
  } catch (const fs::filesystem_error& e) {
    UndoReplacement(target);
    vb::Raise(vb::err::PathFileAccessError, "The project could not be stored in " + target.string() + ": " +
                                                e.path1().string() + ": " + e.code().message() + ".");
  } catch (...) {
    UndoReplacement(target);
    throw;
  }
  vb::NoteFilesChanged();
  SyncPath(target.parent_path(), true);
}

void RecoverFolder(const fs::path& target) {
  if (const auto abandoned = os::LeftoverClaim::TakeAbandoned(ReplacementMarkerOf(target), kReplacementMarkerText))
    UndoReplacement(target);
}

void RemoveFolder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace KVL21

namespace KVL21 {

void TidyAbandonedWorkFolders(const fs::path& parent) {
  // A save into the working folder may have been stopped half way too.
  os::TidyAbandonedFolders(parent, RecoverFolder);
}

void TidyProjectsFolder(const fs::path& parent) {
  std::error_code ec;
  std::vector<fs::path> targets;
  for (const fs::directory_entry& e : fs::directory_iterator(parent, ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() > kMarkerSuffix.size() + 1 && name.front() == '.' && name.ends_with(kMarkerSuffix)) {
      targets.push_back(parent / name.substr(1, name.size() - 1 - kMarkerSuffix.size()));
    }
  }
  for (const fs::path& target : targets) RecoverFolder(target);
  // Deletions and retrievals work in claimed folders too.
  TidyAbandonedWorkFolders(parent);
  // Archives are written here unless the user chooses another folder.
  archive::TidyAbandonedWrites(parent);
}

}  // namespace KVL21

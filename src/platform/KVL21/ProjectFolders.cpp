#include "KVL21/ProjectFolders.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "os/Leftovers.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"
#include "vb/PendingFile.h"
#include "zip/Archive.h"

namespace KVL21 {
namespace fs = std::filesystem;
namespace {

// Names beside a stored folder while it is being replaced.
fs::path StagingOf(const fs::path& target) { return target.parent_path() / ("." + target.filename().string() + ".saving"); }
fs::path SetAsideOf(const fs::path& target) { return target.parent_path() / ("." + target.filename().string() + ".old"); }

// The marker a replacement writes beside the stored folder before anything
// else and removes last: the folders beside are the server's own only while
// it is there. A folder of the same name without it belongs to the user.
constexpr std::string_view kMarkerSuffix = ".replacing";

bool HasMarker(const fs::path& target) {
  std::error_code ec;
  const fs::path marker = ReplacementMarkerOf(target);
  if (!fs::is_regular_file(fs::symlink_status(marker, ec))) return false;
  std::string text(kReplacementMarkerText.size() + 1, '\0');
  std::FILE* file = std::fopen(marker.c_str(), "rb");
  if (!file) return false;
  const size_t read = std::fread(text.data(), 1, text.size(), file);
  std::fclose(file);
  return text.substr(0, read) == kReplacementMarkerText;
}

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

// What a copy does with an entry that is neither a plain file nor a folder
// (a link, a pipe, a device). A link is never followed either way: a link
// loop would recurse for ever, and a link to outside would bring files from
// anywhere into the project.
enum class Others { LeaveOut, Refuse };

void CopyInto(const fs::path& source, const fs::path& target, Others others) {
  fs::create_directories(target);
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

}  // namespace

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

void CopyFolder(const fs::path& source, const fs::path& target) {
  if (!fs::is_directory(source)) vb::Raise(vb::err::PathNotFound, "Folder not found: " + source.string());
  CopyInto(source, target, Others::LeaveOut);
}

void ReplaceFolder(const fs::path& source, const fs::path& target) {
  RecoverFolder(target);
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
  vb::WriteWholeFile(ReplacementMarkerOf(target), kReplacementMarkerText);
  SyncPath(ReplacementMarkerOf(target), false);
  SyncPath(target.parent_path(), true);
  try {
    CopyInto(source, staging, Others::Refuse);
  } catch (...) {
    RemoveFolder(staging);
    fs::remove(ReplacementMarkerOf(target));
    throw;
  }
  if (!fs::exists(target)) {
    fs::rename(staging, target);
  } else if (ExchangePaths(staging, target)) {
    RemoveFolder(staging);  // now the old copy
  } else {
    // Two renames; a crash between them is undone by RecoverFolder.
    const fs::path old = SetAsideOf(target);
    fs::rename(target, old);
    fs::rename(staging, target);
    RemoveFolder(old);
  }
  vb::NoteFilesChanged();
  fs::remove(ReplacementMarkerOf(target));
  SyncPath(target.parent_path(), true);
}

void RecoverFolder(const fs::path& target) {
  if (!HasMarker(target)) return;
  const fs::path old = SetAsideOf(target);
  if (!fs::exists(target) && fs::exists(old)) fs::rename(old, target);
  RemoveFolder(old);
  RemoveFolder(StagingOf(target));
  fs::remove(ReplacementMarkerOf(target));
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
    for (const std::string stem : {kDeletingStem, kRetrievingStem}) {
      if (os::IsClaimedFolderName(name, stem) && e.is_directory(ec) && !e.is_symlink(ec)) RemoveFolder(e.path());
    }
    if (name.size() > kMarkerSuffix.size() + 1 && name.front() == '.' && name.ends_with(kMarkerSuffix)) {
      targets.push_back(parent / name.substr(1, name.size() - 1 - kMarkerSuffix.size()));
    }
  }
  for (const fs::path& target : targets) RecoverFolder(target);
  TidyAbandonedWorkFolders(parent);
  // Archives are written here unless the user chooses another folder.
  archive::TidyAbandonedWrites(parent);
}

}  // namespace KVL21

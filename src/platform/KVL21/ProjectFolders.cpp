#include "KVL21/ProjectFolders.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "vb/BinaryFile.h"
#include "vb/Error.h"

namespace KVL21 {
namespace fs = std::filesystem;
namespace {

// Names beside a stored folder while it is being replaced.
fs::path StagingOf(const fs::path& target) { return target.parent_path() / ("." + target.filename().string() + ".saving"); }
fs::path SetAsideOf(const fs::path& target) { return target.parent_path() / ("." + target.filename().string() + ".old"); }

std::string RandomTag() {
  static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device rd;
  std::string tag;
  for (int i = 0; i < 6; ++i) tag += kAlphabet[rd() % (sizeof kAlphabet - 1)];
  return tag;
}

void SyncPath(const fs::path& path, bool directory) {
  int fd = ::open(path.c_str(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
  if (fd < 0) vb::Raise(vb::err::PathFileAccessError, "Cannot open " + path.string());
  int rc = ::fsync(fd);
  ::close(fd);
  if (rc != 0) vb::Raise(vb::err::PathFileAccessError, "Cannot write " + path.string() + " to disk");
}

void CopyInto(const fs::path& source, const fs::path& target) {
  fs::create_directories(target);
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    const fs::path to = target / entry.path().filename();
    if (entry.is_directory()) {
      CopyInto(entry.path(), to);
    } else if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
      vb::NoteFilesChanged();
      // The blank set in the program folder may be read-only; a project's
      // files never are.
      fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
      SyncPath(to, false);
    } else {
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

fs::path StoredFolderOf(const fs::path& workFolder) {
  const std::string text = workFolder.string();
  const size_t tilde = text.rfind('~');
  if (tilde == std::string::npos || tilde == 0) return workFolder;
  return fs::path(text.substr(0, tilde - 1));
}

fs::path CreateWorkFolderFor(const fs::path& storedFolder) {
  for (;;) {
    fs::path work = storedFolder.string() + ".~" + RandomTag();
    if (fs::create_directories(work)) return work;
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
  CopyInto(source, target);
}

void ReplaceFolder(const fs::path& source, const fs::path& target) {
  RecoverFolder(target);
  const fs::path staging = StagingOf(target);
  try {
    CopyFolder(source, staging);
  } catch (...) {
    RemoveFolder(staging);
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
  SyncPath(target.parent_path(), true);
}

void RecoverFolder(const fs::path& target) {
  const fs::path old = SetAsideOf(target);
  if (!fs::exists(target) && fs::exists(old)) fs::rename(old, target);
  RemoveFolder(old);
  RemoveFolder(StagingOf(target));
}

void RemoveFolder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace KVL21

namespace KVL21 {

void TidyProjectsFolder(const fs::path& parent) {
  std::error_code ec;
  std::vector<fs::path> targets;
  for (const fs::directory_entry& e : fs::directory_iterator(parent, ec)) {
    const std::string name = e.path().filename().string();
    for (const std::string stem : {kDeletingStem, kRetrievingStem}) {
      if (name.starts_with(stem + ".~")) RemoveFolder(e.path());
    }
    for (const std::string suffix : {".old", ".saving"}) {
      if (name.size() > suffix.size() + 1 && name.front() == '.' && name.ends_with(suffix)) {
        targets.push_back(parent / name.substr(1, name.size() - 1 - suffix.size()));
      }
    }
  }
  for (const fs::path& target : targets) RecoverFolder(target);
}

}  // namespace KVL21

#include "KVL21/ProjectFolders.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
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

constexpr std::string_view kTagAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTagLength = 6;

std::string RandomTag() {
  std::random_device rd;
  std::string tag;
  for (size_t i = 0; i < kTagLength; ++i) tag += kTagAlphabet[rd() % kTagAlphabet.size()];
  return tag;
}

// Whether a name is one CreateWorkFolderFor gives for `stem`: the stem,
// ".~" and a tag.
bool IsWorkFolderName(std::string_view name, std::string_view stem) {
  const std::string head = std::string(stem) + ".~";
  if (name.size() != head.size() + kTagLength || !name.starts_with(head)) return false;
  return name.substr(head.size()).find_first_not_of(kTagAlphabet) == std::string_view::npos;
}

// The claim of a working folder beside it.
constexpr std::string_view kClaimPurpose = "working";
fs::path ClaimMarkerOf(const fs::path& work) { return os::Beside(work, kClaimPurpose); }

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

ClaimedFolder::ClaimedFolder(fs::path folder, std::unique_ptr<os::LeftoverClaim> held)
    : path(std::move(folder)), claim(std::move(held)) {}
ClaimedFolder::ClaimedFolder(ClaimedFolder&&) noexcept = default;
ClaimedFolder& ClaimedFolder::operator=(ClaimedFolder&&) noexcept = default;
ClaimedFolder::~ClaimedFolder() = default;

ClaimedFolder CreateWorkFolderFor(const fs::path& storedFolder) {
  for (;;) {
    const fs::path work = storedFolder.string() + ".~" + RandomTag();
    std::error_code ec;
    fs::create_directories(work.parent_path(), ec);
    // Claimed before it exists: a stopped program leaves no folder that is
    // not known to be its own.
    std::unique_ptr<os::LeftoverClaim> claim = ec ? nullptr : os::LeftoverClaim::Create(ClaimMarkerOf(work), ec);
    if (ec) RaiseNoWorkFolder(work, ec);
    if (!claim) continue;  // the name is taken: another tag
    if (fs::create_directory(work, ec)) return {work, std::move(claim)};
    if (ec) RaiseNoWorkFolder(work, ec);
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

namespace {

// The working folder a claim's marker names: ".<work>.working".
std::optional<fs::path> ClaimedWorkFolder(const fs::path& parent, const std::string& markerName) {
  const std::string suffix = "." + std::string(kClaimPurpose);
  if (markerName.size() <= suffix.size() + 1 || markerName.front() != '.' || !markerName.ends_with(suffix))
    return std::nullopt;
  const std::string work = markerName.substr(1, markerName.size() - 1 - suffix.size());
  const size_t tilde = work.rfind(".~");
  if (tilde == std::string::npos || !IsWorkFolderName(work, std::string_view(work).substr(0, tilde)))
    return std::nullopt;
  return parent / work;
}

// Removes a working folder and the folders built beside it, when the
// program that claimed them no longer runs.
void RemoveAbandonedWorkFolder(const fs::path& work) {
  const std::unique_ptr<os::LeftoverClaim> claim = os::LeftoverClaim::TakeAbandoned(ClaimMarkerOf(work));
  if (!claim) return;
  RecoverFolder(work);
  RemoveFolder(work);
  for (std::string_view purpose : os::kWorkFolderBesides) RemoveFolder(os::Beside(work, purpose));
}

}  // namespace

void TidyAbandonedWorkFolders(const fs::path& parent) {
  std::error_code ec;
  std::vector<fs::path> claimed;
  for (const fs::directory_entry& e : fs::directory_iterator(parent, ec))
    if (const std::optional<fs::path> work = ClaimedWorkFolder(parent, e.path().filename().string()))
      claimed.push_back(*work);
  for (const fs::path& work : claimed) RemoveAbandonedWorkFolder(work);
}

void TidyProjectsFolder(const fs::path& parent) {
  std::error_code ec;
  std::vector<fs::path> targets;
  for (const fs::directory_entry& e : fs::directory_iterator(parent, ec)) {
    const std::string name = e.path().filename().string();
    for (const std::string stem : {kDeletingStem, kRetrievingStem}) {
      if (IsWorkFolderName(name, stem) && e.is_directory(ec) && !e.is_symlink(ec)) RemoveFolder(e.path());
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

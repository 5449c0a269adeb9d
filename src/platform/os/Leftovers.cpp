#include "os/Leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "vb/Error.h"

namespace os {
namespace fs = std::filesystem;
namespace {

// A marker holds the program's own text, whole: it is written and synced
// before the marker gets its name. Anything else (an empty file, a part of
// the text, a folder, a link) is the user's, never taken for a marker.
bool HoldsMarkerText(int fd, std::string_view expected) {
  std::string text(expected.size() + 1, '\0');
  const ssize_t read = ::pread(fd, text.data(), text.size(), 0);
  return read == static_cast<ssize_t>(expected.size()) && std::string_view(text.data(), expected.size()) == expected;
}

// Whether the file open as `fd` is still the one named `path`: a marker
// removed while this process waited for it may have been made anew.
bool StillNamed(int fd, const fs::path& path) {
  struct stat opened = {};
  struct stat named = {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

constexpr std::string_view kTagAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTagLength = 6;

std::string RandomTag() {
  std::random_device rd;
  std::string tag;
  for (size_t i = 0; i < kTagLength; ++i) tag += kTagAlphabet[rd() % kTagAlphabet.size()];
  return tag;
}

// A marker's file before it has its name: made without one where the file
// system can, else under a spare name of its own beside it (of a fixed
// length, so that it is never longer than the names it claims).
struct UnnamedMarker {
  int fd = -1;
  fs::path spare;  // empty for a file without a name
};

UnnamedMarker OpenUnnamed(const fs::path& marker, std::error_code& error) {
  const fs::path folder = marker.parent_path().empty() ? fs::path(".") : marker.parent_path();
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
  if (fd >= 0) return {fd, {}};
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    error.assign(errno, std::generic_category());
    return {};
  }
  for (;;) {
    const fs::path spare = folder / ("." + RandomTag() + ".claim");
    const int named = ::open(spare.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (named >= 0) return {named, spare};
    if (errno != EEXIST) {
      error.assign(errno, std::generic_category());
      return {};
    }
  }
}

// Gives the marker's file its name, unless a file of that name exists
// (false, no error). The spare name is gone afterwards, whatever happened.
bool GiveName(const UnnamedMarker& file, const fs::path& marker, std::error_code& error) {
  int result = 0;
  if (file.spare.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    result = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, marker.c_str(), AT_SYMLINK_FOLLOW);
    if (result != 0 && errno == ENOENT) result = ::linkat(file.fd, "", AT_FDCWD, marker.c_str(), AT_EMPTY_PATH);
  } else {
    result = ::renameat2(AT_FDCWD, file.spare.c_str(), AT_FDCWD, marker.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) result = ::link(file.spare.c_str(), marker.c_str());
  }
  const int why = result == 0 ? 0 : errno;
  if (!file.spare.empty()) ::unlink(file.spare.c_str());
  if (why != 0 && why != EEXIST) error.assign(why, std::generic_category());
  return result == 0;
}

void DropUnnamed(const UnnamedMarker& file) {
  if (!file.spare.empty()) ::unlink(file.spare.c_str());
  ::close(file.fd);
}

// Whether what stands at a marker's name is no program's marker: a folder,
// a link, or a file without the marker's text, which only its user may
// remove. A marker that went meanwhile is not in the way.
bool IsInTheWay(const fs::path& marker, std::string_view text) {
  struct stat status = {};
  if (::lstat(marker.c_str(), &status) != 0) return errno != ENOENT;
  if (!S_ISREG(status.st_mode)) return true;
  const int fd = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno != ENOENT;
  const bool marks = HoldsMarkerText(fd, text);
  ::close(fd);
  return !marks;
}

constexpr std::string_view kClaimPurpose = "working";

// The claimed folder a marker names: ".<folder>.working".
std::optional<fs::path> ClaimedFolderOf(const fs::path& parent, const std::string& markerName) {
  const std::string suffix = "." + std::string(kClaimPurpose);
  if (markerName.size() <= suffix.size() + 1 || markerName.front() != '.' || !markerName.ends_with(suffix))
    return std::nullopt;
  const std::string folder = markerName.substr(1, markerName.size() - 1 - suffix.size());
  const size_t tilde = folder.rfind(".~");
  if (tilde == std::string::npos || !IsClaimedFolderName(folder, std::string_view(folder).substr(0, tilde)))
    return std::nullopt;
  return parent / folder;
}

// The temporary folder the environment names, as the standard library looks
// for it, whether it exists or not, and the setting that names it (none for
// the system's own).
struct TemporaryFolderSetting {
  fs::path folder;
  std::string setting;
};

TemporaryFolderSetting NamedTemporaryFolder() {
  for (const char* variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"})
    if (const char* folder = std::getenv(variable)) return {folder, variable};
  return {"/tmp", {}};
}

// Names the setting that chose the folder: an empty one names no folder at
// all, and a folder the user never typed is found where it was set.
[[noreturn]] void RaiseNoTemporaryFolder(const std::error_code& why) {
  const TemporaryFolderSetting named = NamedTemporaryFolder();
  if (named.folder.empty())
    vb::Raise(vb::err::PathFileAccessError, "Cannot make a temporary folder: the setting " + named.setting +
                                                " is empty. Set it to a folder that exists, or remove it.");
  const std::string by = named.setting.empty() ? std::string() : " (named by the setting " + named.setting + ")";
  vb::Raise(vb::err::PathFileAccessError,
            "Cannot make a temporary folder in '" + named.folder.string() + "'" + by + ": " + why.message() + ".");
}

// Whether a folder is gone (or never was) once removed.
bool RemoveAll(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  struct stat status = {};
  return ::lstat(folder.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace

// The program has no use for the steps of a claim; a test program links a
// definition of its own that stops there.
__attribute__((weak)) void ClaimStepReached(const fs::path&, std::string_view) {}

std::unique_ptr<LeftoverClaim> LeftoverClaim::Create(const fs::path& marker, std::error_code& error,
                                                     std::string_view text) {
  error.clear();
  const UnnamedMarker file = OpenUnnamed(marker, error);
  if (file.fd < 0) return nullptr;
  // Locked, with its text on the disk, before it has its name: no other
  // program ever finds it unheld or without its text, and a program stopped
  // on the way leaves nothing under the marker's name.
  if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0 ||
      ::write(file.fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(file.fd) != 0) {
    error.assign(errno ? errno : EIO, std::generic_category());
    DropUnnamed(file);
    return nullptr;
  }
  ClaimStepReached(marker, "created");
  if (!GiveName(file, marker, error)) {
    ::close(file.fd);
    return nullptr;
  }
  ClaimStepReached(marker, "held");
  return std::unique_ptr<LeftoverClaim>(new LeftoverClaim(marker, file.fd));
}

std::unique_ptr<LeftoverClaim> LeftoverClaim::TakeAbandoned(const fs::path& marker, std::string_view text) {
  const int fd = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat status = {};
  const bool taken = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && HoldsMarkerText(fd, text) &&
                     ::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, marker);
  if (!taken) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<LeftoverClaim>(new LeftoverClaim(marker, fd));
}

std::unique_ptr<LeftoverClaim> LeftoverClaim::Hold(const fs::path& marker, std::chrono::milliseconds wait,
                                                   const std::function<void()>& undoAbandoned, std::error_code& error,
                                                   std::string_view text) {
  constexpr auto kStep = std::chrono::milliseconds(10);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (auto held = Create(marker, error, text)) return held;
    if (error) return nullptr;
    bool tookOver = false;
    if (const auto abandoned = TakeAbandoned(marker, text)) {
      if (undoAbandoned) undoAbandoned();
      tookOver = true;
    } else if (IsInTheWay(marker, text)) {
      error = std::make_error_code(kInTheWay);
      return nullptr;
    }
    // Whatever happened, the wait ends on time: programs that keep leaving
    // markers to take over must not keep this one here.
    if (std::chrono::steady_clock::now() >= deadline) return nullptr;
    if (!tookOver) std::this_thread::sleep_for(kStep);
  }
}

void LeftoverClaim::LeaveToTidy(std::unique_ptr<LeftoverClaim> claim) {
  if (!claim) return;
  ::close(claim->fd_);
  claim->fd_ = -1;
}

LeftoverClaim::~LeftoverClaim() {
  if (fd_ < 0) return;
  // Only its own marker: what the user put in its place since is the user's.
  if (StillNamed(fd_, marker_)) ::unlink(marker_.c_str());
  ::close(fd_);
}

fs::path Beside(const fs::path& path, std::string_view purpose) {
  return path.parent_path() / ("." + path.filename().string() + "." + std::string(purpose));
}

ClaimedFolder::ClaimedFolder(fs::path folder, std::unique_ptr<LeftoverClaim> held)
    : path(std::move(folder)), claim(std::move(held)) {}
ClaimedFolder::ClaimedFolder(ClaimedFolder&&) noexcept = default;
ClaimedFolder& ClaimedFolder::operator=(ClaimedFolder&&) noexcept = default;
ClaimedFolder::~ClaimedFolder() = default;

void RemoveClaimedFolder(ClaimedFolder folder) {
  bool removed = RemoveAll(folder.path);
  for (std::string_view purpose : kWorkFolderBesides) removed = RemoveAll(Beside(folder.path, purpose)) && removed;
  if (!removed) LeftoverClaim::LeaveToTidy(std::move(folder.claim));
}

fs::path ClaimMarkerOf(const fs::path& folder) { return Beside(folder, kClaimPurpose); }

fs::path ClaimedFolderPathFor(const fs::path& stem) { return stem.string() + ".~" + RandomTag(); }

ClaimedFolder CreateClaimedFolder(const fs::path& stem) {
  for (;;) {
    const fs::path folder = ClaimedFolderPathFor(stem);
    std::error_code ec;
    fs::create_directories(folder.parent_path(), ec);
    // Claimed before it exists: a stopped program leaves no folder that is
    // not known to be its own.
    std::unique_ptr<LeftoverClaim> claim = ec ? nullptr : LeftoverClaim::Create(ClaimMarkerOf(folder), ec);
    if (ec) throw fs::filesystem_error("cannot claim the folder", folder, ec);
    if (!claim) continue;  // the name is taken: another tag
    if (fs::create_directory(folder, ec)) return {folder, std::move(claim)};
    if (ec) throw fs::filesystem_error("cannot make the folder", folder, ec);
  }
}

ClaimedFolder CreateTemporaryFolder(std::string_view stem) {
  std::error_code unusable;
  const fs::path temporary = fs::temp_directory_path(unusable);
  if (unusable) RaiseNoTemporaryFolder(unusable);
  TidyAbandonedFolders(temporary);
  try {
    return CreateClaimedFolder(temporary / stem);
  } catch (const fs::filesystem_error& e) {
    RaiseNoTemporaryFolder(e.code());
  }
}

bool IsClaimedFolderName(std::string_view name, std::string_view stem) {
  const std::string head = std::string(stem) + ".~";
  if (name.size() != head.size() + kTagLength || !name.starts_with(head)) return false;
  return name.substr(head.size()).find_first_not_of(kTagAlphabet) == std::string_view::npos;
}

bool IsClaimedFolderName(std::string_view name) {
  const size_t tail = std::string_view(".~").size() + kTagLength;
  return name.size() > tail && IsClaimedFolderName(name, name.substr(0, name.size() - tail));
}

void TidyAbandonedFolders(const fs::path& parent, const std::function<void(const fs::path&)>& removeAlso) {
  std::error_code ec;
  std::vector<fs::path> claimed;
  for (const fs::directory_entry& e : fs::directory_iterator(parent, ec))
    if (const std::optional<fs::path> folder = ClaimedFolderOf(parent, e.path().filename().string()))
      claimed.push_back(*folder);
  for (const fs::path& folder : claimed) {
    const std::unique_ptr<LeftoverClaim> claim = LeftoverClaim::TakeAbandoned(ClaimMarkerOf(folder));
    if (!claim) continue;
    if (removeAlso) removeAlso(folder);
    RemoveAll(folder);
    for (std::string_view purpose : kWorkFolderBesides) RemoveAll(Beside(folder, purpose));
  }
}

}  // namespace os

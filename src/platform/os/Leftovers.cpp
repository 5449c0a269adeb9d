#include "os/Leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

// A marker holds the program's own text, or, when its program was stopped
// before the text reached the disk, a part of it or nothing (a power cut may
// leave its length with zeros in it). Anything else is a file of the user's.
bool MayBeMarker(int fd, std::string_view expected) {
  std::string text(expected.size() + 1, '\0');
  const ssize_t read = ::pread(fd, text.data(), text.size(), 0);
  if (read < 0 || read > static_cast<ssize_t>(expected.size())) return false;
  for (ssize_t i = 0; i < read; ++i)
    if (text[i] != expected[i] && text[i] != '\0') return false;
  return true;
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

constexpr std::string_view kClaimPurpose = "working";
fs::path ClaimMarkerOf(const fs::path& folder) { return Beside(folder, kClaimPurpose); }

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

// Tests stop a program at a step of a claim, to kill it there, as a crash or
// a power cut would stop it: the setting ZELKOR_TEST_STOP_IN_CLAIM holds the
// step and the end of the marker's name ("created:.Office.replacing" stops
// once the marker exists, before its text; "held:.KJA.writing" once the
// marker is held with its text).
void StopHereForTests(const fs::path& marker, std::string_view step) {
  const char* setting = std::getenv("ZELKOR_TEST_STOP_IN_CLAIM");
  if (!setting) return;
  const std::string_view stop(setting);
  if (stop.size() > step.size() && stop.starts_with(step) && stop[step.size()] == ':' &&
      marker.filename().string().ends_with(stop.substr(step.size() + 1)))
    ::raise(SIGSTOP);
}

}  // namespace

std::unique_ptr<LeftoverClaim> LeftoverClaim::Create(const fs::path& marker, std::error_code& error,
                                                     std::string_view text) {
  error.clear();
  const int fd = ::open(marker.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (errno != EEXIST) error.assign(errno, std::generic_category());
    return nullptr;
  }
  StopHereForTests(marker, "created");
  // Not yet locked, the marker may have been taken over as one whose
  // program was stopped (and removed, and made anew by another): it is then
  // that program's, to remove, and this one's lock holds nothing.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      error.assign(errno, std::generic_category());
      ::unlink(marker.c_str());
    }
    ::close(fd);
    return nullptr;
  }
  if (!StillNamed(fd, marker)) {
    ::close(fd);
    return nullptr;
  }
  // On the disk before its owner goes on: a power cut leaves the marker
  // whole or one that no lock holds, never one that locks for good.
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
    error.assign(errno ? errno : EIO, std::generic_category());
    ::unlink(marker.c_str());
    ::close(fd);
    return nullptr;
  }
  StopHereForTests(marker, "held");
  return std::unique_ptr<LeftoverClaim>(new LeftoverClaim(marker, fd));
}

std::unique_ptr<LeftoverClaim> LeftoverClaim::TakeAbandoned(const fs::path& marker, std::string_view text) {
  const int fd = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat status = {};
  const bool taken = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && MayBeMarker(fd, text) &&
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
    if (const auto abandoned = TakeAbandoned(marker, text)) {
      if (undoAbandoned) undoAbandoned();
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) return nullptr;
    std::this_thread::sleep_for(kStep);
  }
}

void LeftoverClaim::LeaveToTidy(std::unique_ptr<LeftoverClaim> claim) {
  if (!claim) return;
  ::close(claim->fd_);
  claim->fd_ = -1;
}

LeftoverClaim::~LeftoverClaim() {
  if (fd_ < 0) return;
  ::unlink(marker_.c_str());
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

ClaimedFolder CreateClaimedFolder(const fs::path& stem) {
  for (;;) {
    const fs::path folder = stem.string() + ".~" + RandomTag();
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

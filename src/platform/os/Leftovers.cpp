#include "os/Leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace os {
namespace fs = std::filesystem;
namespace {

// What a marker holds: the program's own text, so that a user's file of the
// same name is never taken for one.
constexpr std::string_view kMarkerText = "Zelkor work in progress\n";

bool HoldsMarkerText(int fd) {
  std::string text(kMarkerText.size() + 1, '\0');
  const ssize_t read = ::pread(fd, text.data(), text.size(), 0);
  return read == static_cast<ssize_t>(kMarkerText.size()) && text.substr(0, kMarkerText.size()) == kMarkerText;
}

// Whether the file open as `fd` is still the one named `path`: a marker
// removed while this process waited for it may have been made anew.
bool StillNamed(int fd, const fs::path& path) {
  struct stat opened = {};
  struct stat named = {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

}  // namespace

std::unique_ptr<LeftoverClaim> LeftoverClaim::Create(const fs::path& marker, std::error_code& error) {
  error.clear();
  const int fd = ::open(marker.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (errno != EEXIST) error.assign(errno, std::generic_category());
    return nullptr;
  }
  // Locked before it says anything: a marker without its text is nobody's.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
      ::write(fd, kMarkerText.data(), kMarkerText.size()) != static_cast<ssize_t>(kMarkerText.size())) {
    error.assign(errno ? errno : EIO, std::generic_category());
    ::close(fd);
    ::unlink(marker.c_str());
    return nullptr;
  }
  return std::unique_ptr<LeftoverClaim>(new LeftoverClaim(marker, fd));
}

std::unique_ptr<LeftoverClaim> LeftoverClaim::TakeAbandoned(const fs::path& marker) {
  const int fd = ::open(marker.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat status = {};
  const bool taken = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                     HoldsMarkerText(fd) && StillNamed(fd, marker);
  if (!taken) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<LeftoverClaim>(new LeftoverClaim(marker, fd));
}

LeftoverClaim::~LeftoverClaim() {
  ::unlink(marker_.c_str());
  ::close(fd_);
}

fs::path Beside(const fs::path& path, std::string_view purpose) {
  return path.parent_path() / ("." + path.filename().string() + "." + std::string(purpose));
}

}  // namespace os

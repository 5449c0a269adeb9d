/*
 * Takes an exclusive lock on a file without waiting and keeps its descriptor open for the object's
 * life; a failure leaves fd_ at -1.
 */
#include "KVL21/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QStandardPaths>

namespace KVL21 {

InstanceLock::InstanceLock(const std::filesystem::path& lockFile) {
  std::error_code ec;
  std::filesystem::create_directories(lockFile.parent_path(), ec);
  // O_CLOEXEC closes the descriptor in programs started by exec, which would otherwise keep the
  // lock held.
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

// Copies of a program must get the same path, or each locks its own file.
std::filesystem::path InstanceLock::DefaultLockFile(const std::string& programCode) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  return std::filesystem::path(folder.toStdString()) / (programCode + ".lock");
}

}  // namespace KVL21

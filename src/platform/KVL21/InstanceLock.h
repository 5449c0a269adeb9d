#pragma once
// Keeps a second copy of a program from running for the same user: the
// first holds an exclusive lock on a file in the user's runtime folder for
// as long as it runs. The lock goes with the process, so a crashed program
// leaves no stale lock behind.

#include <filesystem>

namespace KVL21 {

class InstanceLock {
 public:
  // Tries to take the lock of lockFile (created when missing).
  explicit InstanceLock(const std::filesystem::path& lockFile);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another instance holds the lock.
  bool Acquired() const { return fd_ >= 0; }

  // The lock file of a program in the user's runtime folder.
  static std::filesystem::path DefaultLockFile(const std::string& programCode);

 private:
  int fd_ = -1;
};

}  // namespace KVL21

#pragma once
// A file written under a temporary name beside its target and put in the
// target's place only once it is complete, so that a failure at any point
// before leaves the old file as it was.
//
//   vb::PendingFile pending(target);
//   vb::BinaryFile file(pending.Path(), vb::BinaryFile::Mode::CreateIfMissing);
//   ... write, file.Close() ...
//   pending.CommitAs(target);   // otherwise the temporary file is removed

#include <filesystem>
#include <string_view>

namespace vb {

class PendingFile {
 public:
  // The temporary name is the target's name followed by ".tmp"; a leftover of
  // an interrupted write is removed first, since reopening it would keep its tail.
  explicit PendingFile(const std::filesystem::path& target);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();  // removes the temporary file unless it was committed

  const std::filesystem::path& Path() const { return path_; }

  // Renames the temporary file over `target` (in one step on the same file
  // system). A failure raises Path/File access error (75) and keeps the target.
  void CommitAs(const std::filesystem::path& target);

  // Hands the temporary file to whoever renames it later (a save journal):
  // the destructor leaves it in place.
  void Release() { committed_ = true; }

 private:
  std::filesystem::path path_;
  bool committed_ = false;
};

// Whether a file bears the name a PendingFile gives its temporary file: what
// a write stopped before its commit (a kill, a power cut) leaves beside its
// target, unless a save journal still names it to be renamed.
bool IsPendingFileName(const std::filesystem::path& file);

// Writes `bytes` as the whole of `target` through a PendingFile. A failure
// raises Path/File access error (75) and leaves an earlier file whole.
void WriteWholeFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace vb

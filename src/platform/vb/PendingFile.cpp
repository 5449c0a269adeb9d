/*
 * Writes new contents to a file named after the target plus a suffix, then renames it over the
 * target, so a failed write leaves the old contents in place. Until CommitAs succeeds, the
 * destructor deletes the pending file.
 */
#include "vb/PendingFile.h"

#include <fstream>
#include <string>
#include <system_error>

#include "vb/BinaryFile.h"
#include "vb/Error.h"

namespace fs = std::filesystem;

namespace vb {

namespace {
constexpr std::string_view kPendingSuffix = ".tmp";
}

PendingFile::PendingFile(const fs::path& target) : path_(target) {
  path_ += kPendingSuffix;
  std::error_code ec;
  fs::remove(path_, ec);
}

PendingFile::~PendingFile() {
  if (!committed_) {
    std::error_code ec;
    fs::remove(path_, ec);
  }
}

void PendingFile::CommitAs(const fs::path& target) {
  std::error_code ec;
  fs::rename(path_, target, ec);
  NoteFilesChanged();
  if (ec) Raise(err::PathFileAccessError, "Cannot replace " + target.string() + ": " + ec.message());
  committed_ = true;
}

bool IsPendingFileName(const fs::path& file) {
  const std::string name = file.filename().string();
  // The strict comparison excludes a file named just ".tmp", which has no target name before the
  // suffix.
  return name.size() > kPendingSuffix.size() && name.ends_with(kPendingSuffix);
}

void WriteWholeFile(const fs::path& target, std::string_view bytes) {
  PendingFile pending(target);
  std::ofstream out(pending.Path(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the test below also catches a failed open, write or flush
  // before the rename.
  out.close();
  if (!out) Raise(err::PathFileAccessError, "Cannot write " + target.string());
  pending.CommitAs(target);
}

}  // namespace vb

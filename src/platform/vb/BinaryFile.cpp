/*
 * Implements byte access to data files on top of a C stream, with file names matched without
 * regard to case. Get and Put take their place from position_, and PlaceStream seeks only when the
 * stream stands elsewhere or the direction of transfer changes. A file must be open before any
 * transfer, and failures are raised as errors. The read observer and the change count are shared
 * by the whole process.
 */
#include "vb/BinaryFile.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/ReadObserver.h"

namespace fs = std::filesystem;

namespace vb {

namespace {
FileReadObserver readObserver = nullptr;
}

// Hands back the observer it replaces, so that a caller can put it back later.
FileReadObserver SetFileReadObserver(FileReadObserver observer) { return std::exchange(readObserver, observer); }

// An exact match wins without a folder scan. If several names differ only in case, the first one
// the directory iteration meets is taken, and that order is unspecified.
fs::path ResolveCase(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string wanted = path.filename().string();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsNoCase(it->path().filename().string(), wanted))
      return path.has_parent_path() ? folder / it->path().filename() : it->path().filename();
  }
  return path;
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(ResolveCase(path), ec);
}

namespace {
uint64_t& ChangeCount() {
  static uint64_t count = 0;
  return count;
}
}  // namespace

uint64_t FilesChanged() { return ChangeCount(); }
void NoteFilesChanged() { ++ChangeCount(); }

BinaryFile::BinaryFile(const fs::path& path, Mode mode) { Open(path, mode); }

// The source gives up its handle, otherwise both destructors would close the same stream.
BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      path_(std::move(other.path_)),
      position_(other.position_),
      lastRead_(other.lastRead_),
      streamOffset_(other.streamOffset_),
      lastTransfer_(other.lastTransfer_) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  // Without this test a self-move would close the very file it should keep.
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    path_ = std::move(other.path_);
    position_ = other.position_;
    lastRead_ = other.lastRead_;
    streamOffset_ = other.streamOffset_;
    lastTransfer_ = other.lastTransfer_;
  }
  return *this;
}

BinaryFile::~BinaryFile() { Close(); }

void BinaryFile::Open(const fs::path& path, Mode mode) {
  Close();
  const fs::path actual = ResolveCase(path);
  std::error_code ec;
  if (!fs::exists(actual, ec)) {
    if (mode == Mode::OpenExisting) Raise(err::FileNotFound, "File not found: " + path.string());
    if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ec))
      Raise(err::PathNotFound, "Path not found: " + path.parent_path().string());
    // Mode "r+b" does not create files, so a missing one is first made empty with "wb", closed,
    // and then opened like any other.
    std::FILE* created = std::fopen(actual.c_str(), "wb");
    if (!created) Raise(err::PathFileAccessError, "Path/File access error: " + path.string());
    std::fclose(created);
  }
  file_ = std::fopen(actual.c_str(), "r+b");
  if (!file_) Raise(err::PathFileAccessError, "Path/File access error: " + path.string());
  path_ = actual;
  position_ = 1;
  lastRead_ = 0;
  streamOffset_ = 0;
  lastTransfer_ = Transfer::None;
}

void BinaryFile::Close() {
  if (file_) std::fclose(std::exchange(file_, nullptr));
}

void BinaryFile::RequireOpen() const {
  if (!file_) Raise(err::BadFileNameOrNumber);
}

// Only records the position; the stream itself moves at the next transfer.
void BinaryFile::Seek(int64_t position) {
  RequireOpen();
  if (position < 1) Raise(err::BadFileNameOrNumber, "Bad record number");
  position_ = position;
}

bool BinaryFile::PlaceStream(Transfer next) {
  const int64_t offset = position_ - 1;
  // C requires a repositioning between a read and a write on one stream, so a change of direction
  // forces a seek even when the offset already fits.
  const bool turning = lastTransfer_ != Transfer::None && lastTransfer_ != next;
  if (offset == streamOffset_ && !turning) return true;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
    StreamLost();
    return false;
  }
  streamOffset_ = offset;
  lastTransfer_ = Transfer::None;
  return true;
}

void BinaryFile::Get(int64_t position, std::span<uint8_t> bytes) {
  RequireOpen();
  if (position != 0) Seek(position);
  if (readObserver) readObserver(path_, position_, bytes.size());
  // Bytes that the file cannot supply keep this zero.
  std::fill(bytes.begin(), bytes.end(), uint8_t{0});
  lastRead_ = 0;
  if (PlaceStream(Transfer::Read)) {
    lastRead_ = std::fread(bytes.data(), 1, bytes.size(), file_);
    streamOffset_ += static_cast<int64_t>(lastRead_);
    lastTransfer_ = Transfer::Read;
  }
  if (std::ferror(file_)) {
    std::clearerr(file_);
    StreamLost();
    Raise(err::PathFileAccessError, "Device I/O error reading " + path_.string());
  }
  // Advances by the full request even after a short read. In a 10-byte file, Get(9) of 4 bytes
  // reads 2 and leaves position_ at 13 but the stream at offset 10, so the next transfer seeks.
  position_ += static_cast<int64_t>(bytes.size());
}

void BinaryFile::Put(int64_t position, std::span<const uint8_t> bytes) {
  RequireOpen();
  if (position != 0) Seek(position);
  // Counted before the write, so that a write which fails halfway also moves the count.
  NoteFilesChanged();
  if (!PlaceStream(Transfer::Write) || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    std::clearerr(file_);
    StreamLost();
    Raise(err::PathFileAccessError, "Device I/O error writing " + path_.string());
  }
  streamOffset_ += static_cast<int64_t>(bytes.size());
  lastTransfer_ = Transfer::Write;
  position_ += static_cast<int64_t>(bytes.size());
}

int64_t BinaryFile::LOF() const {
  RequireOpen();
  // Written bytes may still sit in the stream's buffer, where file_size would not see them.
  std::fflush(file_);
  std::error_code ec;
  const auto size = fs::file_size(path_, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

void BinaryFile::Flush() {
  RequireOpen();
  if (std::fflush(file_) != 0) {
    StreamLost();
    Raise(err::PathFileAccessError, "Device I/O error writing " + path_.string());
  }
  // Once flushed, written bytes may be read back without a seek.
  if (lastTransfer_ == Transfer::Write) lastTransfer_ = Transfer::None;
}

void BinaryFile::Sync() {
  // Flush passes the stream's buffer to the system, and fsync then waits for the device; fsync
  // alone would miss the buffered bytes.
  Flush();
  if (::fsync(::fileno(file_)) != 0) Raise(err::PathFileAccessError, "Device I/O error writing " + path_.string());
}

void BinaryFile::SetLength(int64_t length) {
  // ftruncate works on the descriptor beneath the stream, so pending writes must go out first or
  // they could lengthen the file again afterwards. The current position is left as it was, even if
  // it now lies past the end.
  Flush();
  StreamLost();  // what the stream has buffered may lie beyond the new end
  NoteFilesChanged();
  if (length < 0 || ::ftruncate(::fileno(file_), static_cast<off_t>(length)) != 0)
    Raise(err::PathFileAccessError, "Cannot set the length of " + path_.string());
}

}  // namespace vb

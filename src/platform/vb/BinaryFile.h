#pragma once
// A data file opened for byte access with 1-based positions: Get and Put at a
// position, a current position that follows each transfer, and its length.
// Reading past the end gives zero bytes, as such files have always behaved;
// BytesRead tells how much of the last Get came from the file. Transfers that
// follow each other (the fields of a record read one after the other) go on
// from where the stream stands, without a seek.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace vb {

// The existing file whose name matches `path` without regard to case (the
// folder part as given); `path` itself when no such file exists.
std::filesystem::path ResolveCase(const std::filesystem::path& path);
bool FileExists(const std::filesystem::path& path);

// A count that moves whenever this process changes the bytes of a file or puts
// another file in its place: BinaryFile writes count themselves, other writers
// call NoteFilesChanged. Whoever keeps a file open for reading across calls
// opens it again once the count has moved, so it never reads what it had
// buffered (or a file since replaced).
uint64_t FilesChanged();
void NoteFilesChanged();

class BinaryFile {
 public:
  enum class Mode { OpenExisting, CreateIfMissing };

  BinaryFile() = default;
  // Opens for reading and writing. A missing file raises File not found (53)
  // unless asked to create it; a file that cannot be opened raises 75.
  explicit BinaryFile(const std::filesystem::path& path, Mode mode = Mode::OpenExisting);
  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile();

  void Open(const std::filesystem::path& path, Mode mode = Mode::OpenExisting);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }

  // Reads bytes.size() bytes at the 1-based position (the current one when 0).
  void Get(int64_t position, std::span<uint8_t> bytes);
  void Put(int64_t position, std::span<const uint8_t> bytes);
  void Seek(int64_t position);  // 1-based
  int64_t Position() const { return position_; }  // 1-based position of the next transfer
  int64_t LOF() const;
  std::size_t BytesRead() const { return lastRead_; }
  void Flush();
  // Flushes and waits until the file's bytes are on the storage device.
  void Sync();
  // Makes the file `length` bytes long: cuts off what lies beyond, or adds zeros.
  void SetLength(int64_t length);

 private:
  enum class Transfer { None, Read, Write };

  void RequireOpen() const;
  // Moves the stream to the current position for a transfer of that kind;
  // false when the position cannot be reached.
  bool PlaceStream(Transfer next);
  void StreamLost() { streamOffset_ = -1; }

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  int64_t position_ = 1;
  std::size_t lastRead_ = 0;
  // Where the stream stands (0-based; -1 unknown) and what it did last: a
  // read may not follow a write, nor a write a read, without a seek between.
  int64_t streamOffset_ = -1;
  Transfer lastTransfer_ = Transfer::None;
};

}  // namespace vb

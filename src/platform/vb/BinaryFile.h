#pragma once
// A data file opened for byte access with 1-based positions: Get and Put at a
// position, a current position that follows each transfer, and its length.
// Reading past the end gives zero bytes, as such files have always behaved;
// BytesRead tells how much of the last Get came from the file.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace vb {

// The existing file whose name matches `path` without regard to case (the
// folder part as given); `path` itself when no such file exists.
std::filesystem::path ResolveCase(const std::filesystem::path& path);
bool FileExists(const std::filesystem::path& path);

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
  void RequireOpen() const;
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  int64_t position_ = 1;
  std::size_t lastRead_ = 0;
};

}  // namespace vb

#pragma once
// Helpers for tests of fixed-length records: values at byte offsets of a
// packed record, and records written to and read back from a data file.

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace zelkor::test {

// The little-endian value of type T that starts at `offset` of `bytes`.
template <class T>
T ValueAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
  T value{};
  if (offset + sizeof(T) > bytes.size()) {
    ADD_FAILURE() << "offset " << offset << " lies beyond the record";
    return value;
  }
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

inline std::string TextAt(const std::vector<uint8_t>& bytes, std::size_t offset, std::size_t length) {
  if (offset + length > bytes.size()) {
    ADD_FAILURE() << "text at " << offset << " runs beyond the record";
    return {};
  }
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

// Writes the records as records 0, 1, 2, ... of the file, each at its own
// 1-based position k × R::Length + 1; creates the file when it is missing.
template <class R>
void WriteRecords(const std::filesystem::path& path, const std::vector<R>& records) {
  vb::BinaryFile file(path, vb::BinaryFile::Mode::CreateIfMissing);
  for (std::size_t k = 0; k < records.size(); ++k)
    vb::WriteRecord(file, static_cast<int64_t>(k * R::Length + 1), records[k]);
}

// Writes the records to a new file, checks that it holds exactly their bytes
// in that order, and that each one reads back byte for byte.
template <class R>
void ExpectRoundTrip(const std::filesystem::path& path, const std::vector<R>& records) {
  WriteRecords(path, records);
  vb::BinaryFile file(path);
  ASSERT_EQ(file.LOF(), static_cast<int64_t>(records.size() * R::Length));
  std::vector<uint8_t> image(static_cast<std::size_t>(file.LOF()));
  file.Get(1, image);
  for (std::size_t k = 0; k < records.size(); ++k) {
    const auto packed = vb::Pack(records[k]);
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), image.begin() + static_cast<std::ptrdiff_t>(k * R::Length)))
        << "record " << k << " is not at byte offset " << k * R::Length;
    R back;
    vb::ReadRecord(file, static_cast<int64_t>(k * R::Length + 1), back);
    EXPECT_EQ(vb::Pack(back), packed) << "record " << k;
  }
}

// The bytes of record k of a data file of R records, as they stand on file.
template <class R>
std::vector<uint8_t> StoredRecord(const std::filesystem::path& path, int k) {
  vb::BinaryFile file(path);
  std::vector<uint8_t> bytes(R::Length);
  file.Get(static_cast<int64_t>(k * R::Length + 1), bytes);
  return bytes;
}

// A default-record writer must put its record at offset 0 of a new file, and
// of a file that already holds records, leaving the records behind it alone.
template <class R, class Write>
void ExpectWritesRecordZero(const std::filesystem::path& folder, Write write, const R& expected, const R& other) {
  const auto fresh = folder / "fresh.dat";
  write(fresh);
  vb::BinaryFile created(fresh);
  EXPECT_EQ(created.LOF(), static_cast<int64_t>(R::Length));
  R zero;
  vb::ReadRecord(created, 1, zero);
  EXPECT_EQ(vb::Pack(zero), vb::Pack(expected));

  const auto existing = folder / "existing.dat";
  WriteRecords(existing, std::vector<R>{other, other});
  write(existing);
  vb::BinaryFile kept(existing);
  EXPECT_EQ(kept.LOF(), static_cast<int64_t>(2 * R::Length));
  R first, second;
  vb::ReadRecord(kept, 1, first);
  vb::ReadRecord(kept, static_cast<int64_t>(R::Length + 1), second);
  EXPECT_EQ(vb::Pack(first), vb::Pack(expected));
  EXPECT_EQ(vb::Pack(second), vb::Pack(other));
}

}  // namespace zelkor::test

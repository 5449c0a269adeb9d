#pragma once
// The whole content of a file, to compare a weather file before and after.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "vb/BinaryFile.h"

namespace zelkor::test {

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  vb::BinaryFile file(path);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(file.LOF()));
  file.Get(1, bytes);
  return bytes;
}

}  // namespace zelkor::test

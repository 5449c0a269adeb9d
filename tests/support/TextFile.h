#pragma once
// Whole files as text, for tests that lay out and check folders.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace zelkor::test {

// Writes text as the whole file, creating its folder.
inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The whole file; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The paths of every file and folder under a folder, relative to it: two
// folders with the same entries hold the same tree.
inline std::set<std::string> EntriesOf(const std::filesystem::path& folder) {
  std::set<std::string> entries;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
    entries.insert(e.path().lexically_relative(folder).string());
  return entries;
}

}  // namespace zelkor::test

/*
 * Wildcard matching, case-blind lookup and small file operations over std::filesystem. FindFiles
 * filters a folder's entries through MatchesPattern, which shares its letter comparison with
 * FindNoCase. Except in ExecutableFolder, whose read_symlink throws, failures come back as false,
 * an empty path or a shorter list.
 */
#include "os/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace os {

namespace {

bool SameLetter(char a, char b) {
  // std::tolower is undefined for negative values, which a plain char above 127 can be.
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy match with one back-track point: the last "*" seen.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the last star swallow one more character and retries what follows it: for "abcc" and
      // "a*c", the star takes "b", then "bc", before the final "c" matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::filesystem::path FindNoCase(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::exists(path, error)) return path;
  // A bare file name has an empty parent, which cannot be listed, so a match then comes back as
  // "./name".
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string name = path.filename().string();
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    // Sizes are compared first because std::equal reads as many characters from name as candidate
    // has.
    if (candidate.size() == name.size() &&
        std::equal(candidate.begin(), candidate.end(), name.begin(), SameLetter))
      return it->path();
  }
  return {};
}

std::vector<std::filesystem::path> FindFiles(const std::filesystem::path& folder, std::string_view pattern) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error) && MatchesPattern(it->path().filename().string(), pattern))
      found.push_back(it->path());
  // Directory iteration has no specified order.
  std::sort(found.begin(), found.end());
  return found;
}

bool CopyFileNoOverwrite(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::skip_existing, error) && !error;
}

bool RemoveEmptyFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // The directory check matters because remove would delete a plain file too.
  if (!std::filesystem::is_directory(folder, error) || !std::filesystem::is_empty(folder, error)) return false;
  return std::filesystem::remove(folder, error) && !error;
}

std::filesystem::path ExecutableFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// A test program links a definition of its own, to run on a program folder
// of its own.
__attribute__((weak)) std::filesystem::path ProgramFolder() { return ExecutableFolder(); }

}  // namespace os

/*
 * Text, file and marker-file helpers for the upgrade and archive code. SameText is the one
 * comparison behind section and key matching, so spaces at the ends and letter case don't count
 * there. Both INI readers take their lines from SectionLines, which opens the file anew on each
 * call, and then split them at the first "=". No state is kept between calls.
 */
#include "QRD41ACS/Module1.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "os/Files.h"
#include "vb/Convert.h"

namespace QRD41ACS {
namespace fs = std::filesystem;
namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The cast keeps bytes above 127 from reaching toupper as negative numbers, for which its result
  // is undefined.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The lines of an INI file's section, trimmed, comments and blank lines
// left out; nothing when the file or the section is missing.
bool SectionLines(const fs::path& file, std::string_view section, std::vector<std::string>& lines) {
  std::ifstream in(file);
  if (!in) return false;
  bool inside = false;
  std::string line;
  while (std::getline(in, line)) {
    // Files with CR LF line ends keep the CR where the stream does not translate them.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = vb::Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') continue;
    if (trimmed.front() == '[') {
      const size_t close = trimmed.find(']');
      // A header without "]" ends the current section and opens none. A section that occurs twice
      // gives the lines of both.
      inside = close != std::string::npos && SameText(trimmed.substr(1, close - 1), section);
      continue;
    }
    if (inside) lines.push_back(trimmed);
  }
  return true;
}

}  // namespace

bool SameText(std::string_view first, std::string_view second) {
  return Upper(vb::Trim(first)) == Upper(vb::Trim(second));
}

std::string EncloseInBrackets(std::string_view text) { return "[" + std::string(text) + "]"; }

// NewLines(2) gives one "\r" and two "\n". A negative count must not reach the cast, where it
// would become a huge length.
std::string NewLines(int16_t count) { return "\r" + std::string(count > 0 ? static_cast<size_t>(count) : 0, '\n'); }

bool PathExists(const fs::path& path) {
  const std::string text = vb::Trim(path.string());
  if (text.empty() || text.find_first_of("*?") != std::string::npos) return false;
  // With the error code, a path that cannot be examined counts as not existing instead of
  // throwing.
  std::error_code ec;
  return fs::exists(fs::path(text), ec);
}

fs::path ExistingFile(const fs::path& file) {
  const fs::path found = os::FindNoCase(file);
  return found.empty() ? file : found;
}

bool DeleteFilesInFolder(const fs::path& folder, std::string_view pattern) {
  if (!fs::is_directory(folder)) return false;
  for (const fs::path& file : os::FindFiles(folder, pattern)) {
    if (file.filename().string().starts_with(".")) continue;
    std::error_code ec;
    fs::remove(file, ec);
  }
  return true;
}

bool ReadIniString(std::string_view section, std::string_view key, std::string& value, const fs::path& file) {
  value.clear();
  std::vector<std::string> lines;
  if (!SectionLines(file, section, lines)) return false;
  for (const std::string& line : lines) {
    const size_t equals = line.find('=');
    // The first line with the key wins; later duplicates are not reached.
    if (equals == std::string::npos || !SameText(line.substr(0, equals), key)) continue;
    value = vb::Trim(line.substr(equals + 1));
    return true;
  }
  return false;
}

bool GetProjectAppsFromKJPFile(std::vector<ProjectVerInfo>& apps, const fs::path& file) {
  std::vector<std::string> lines;
  if (file.empty() || !SectionLines(file, "Application Data", lines)) return false;
  std::vector<ProjectVerInfo> read;
  for (const std::string& line : lines) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    read.push_back({line.substr(0, equals), line.substr(equals + 1)});
  }
  // The caller's list is replaced only when there are entries; otherwise it keeps what it held,
  // though the answer is still true.
  if (!read.empty()) apps = std::move(read);
  return true;
}

int16_t VersionIn(std::string_view code, size_t first) {
  if (first >= code.size()) return 0;
  const double number = vb::Val(code.substr(first));
  // The range is checked before the conversion to 16 bits, so 40000 gives 0.
  return number >= -32768 && number <= 32767 ? vb::CInt(number) : 0;
}

}  // namespace QRD41ACS

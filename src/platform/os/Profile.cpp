/*
 * Looks up one value by reading the file from the top on every call, so an edit shows at the next
 * lookup. The first matching key wins, and a section that appears twice is searched in both
 * places. A file that cannot be opened yields no lines, which leads to the fallback.
 */
#include "os/Profile.h"

#include <fstream>

#include "vb/Convert.h"

namespace os {

namespace {

std::string_view TrimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string Unquoted(std::string_view value) {
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return std::string(value);
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      const size_t close = text.find(']');
      // A header without "]" ends the current section and starts none.
      inSection = close != std::string_view::npos && vb::EqualsNoCase(TrimBlanks(text.substr(1, close - 1)), section);
      continue;
    }
    const size_t equals = text.find('=');
    if (inSection && equals != std::string_view::npos && vb::EqualsNoCase(TrimBlanks(text.substr(0, equals)), key))
      return Unquoted(TrimBlanks(text.substr(equals + 1)));
  }
  return std::string(fallback);
}

}  // namespace os

#pragma once
// Private profile (INI) files as the program reads them: "[Section]" lines
// start a section, "key=value" lines give values. Section and key names
// compare without regard to case; blanks around names and values are
// dropped, and a value in double quotes loses its quotes. Lines starting
// with ";" are comments.

#include <filesystem>
#include <string>
#include <string_view>

namespace os {

// The value of `key` in `section` of the file, or `fallback` when the file,
// the section or the key is missing.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    const std::filesystem::path& file);

}  // namespace os

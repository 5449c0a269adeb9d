#pragma once
// The upgrade and archive service's shared helpers: message texts, file
// searches and deletions, and the reads of a project's marker file
// "PROJECT.KJP" (an INI file: section "Project", key "Master Archive
// Version"; section "Application Data", one key per program whose data the
// project holds).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace QRD41ACS {

// One program entry of a project's marker file.
struct ProjectVerInfo {
  std::string sItem;   // the program code: three product letters and the version digits ("QRD40")
  std::string sValue;  // passed on unread
};

inline constexpr const char* kMarkerFile = "PROJECT.KJP";
// The first five characters of every file name of a version's data set.
inline constexpr const char* kOldPrefix = "QRD40";
inline constexpr const char* kNewPrefix = "QRD41";
inline constexpr const char* kMasterArchiveVersion = "AR002";
// The one earlier version whose data the upgrade takes.
inline constexpr int16_t kUpgradableVersion = 40;

// True when both texts, trimmed and in upper case, are equal.
bool SameText(std::string_view first, std::string_view second);
// "[", the text, "]".
std::string EncloseInBrackets(std::string_view text);
// A carriage return followed by `count` line feeds (a message shows `count`
// line breaks); a lone carriage return for 0 or less.
std::string NewLines(int16_t count);

// Whether a file or folder of that exact path exists; a path with a
// wildcard never does.
bool PathExists(const std::filesystem::path& path);

// The existing file of that name without regard to case (projects may come
// from a system that ignores case), else the name itself.
std::filesystem::path ExistingFile(const std::filesystem::path& file);

// Deletes the files of `folder` whose names match `pattern` ("QRD40*.*"),
// never sub-folders; names starting with "." are left alone. False when the
// folder is missing; a file that cannot be deleted is skipped.
bool DeleteFilesInFolder(const std::filesystem::path& folder, std::string_view pattern);

// The value of `key` in `section` of an INI file; false when the file, the
// section or the key is missing.
bool ReadIniString(std::string_view section, std::string_view key, std::string& value,
                   const std::filesystem::path& file);

// The entries of the "Application Data" section of a marker file, in file
// order: each line's text before its first "=" and after it, unchanged.
// False when the file cannot be read; true with no entries when the section
// is empty or missing.
bool GetProjectAppsFromKJPFile(std::vector<ProjectVerInfo>& apps, const std::filesystem::path& file);

// The version a program code or entry key holds: the number its text forms
// from `first` on (0-based), read the same whatever the user's locale ("QRD40"
// from 3 gives 40; no leading number gives 0).
int16_t VersionIn(std::string_view code, size_t first);

}  // namespace QRD41ACS

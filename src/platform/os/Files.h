#pragma once
// File operations the program asks of the operating system: finding files
// by a pattern, copying without overwriting, removing an empty folder, and
// where the program folder is.

#include <filesystem>
#include <string_view>
#include <vector>

namespace os {

// True when `name` matches `pattern`: "*" stands for any run of characters,
// "?" for one; letters compare without regard to case, as file names do on
// the systems projects come from.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The existing file or folder whose name equals the last part of `path`
// without regard to case (projects and program folders may come from a
// system that ignores case); empty when there is none.
std::filesystem::path FindNoCase(const std::filesystem::path& path);

// The regular files directly in `folder` whose names match `pattern`, in
// name order; none when the folder does not exist.
std::vector<std::filesystem::path> FindFiles(const std::filesystem::path& folder, std::string_view pattern);

// Copies `from` to `to` unless `to` exists already. False when nothing was
// copied.
[[nodiscard]] bool CopyFileNoOverwrite(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes `folder` when it is empty. False when it is not empty or cannot be
// removed.
[[nodiscard]] bool RemoveEmptyFolder(const std::filesystem::path& folder);

// The running executable's folder.
std::filesystem::path ExecutableFolder();

// The program folder: the running executable's folder.
std::filesystem::path ProgramFolder();

}  // namespace os

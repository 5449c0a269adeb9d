#pragma once
// What the server keeps about a project besides its files: the description
// the user gives it, read from and written to a small INI file inside the
// project's folder.

#include <filesystem>
#include <string>

namespace KVL21 {

// The metadata file's name inside a project folder.
inline constexpr const char* kProjectInfoFile = "KVL21Project.ini";

struct ProjectInfo {
  std::string Name;
  std::string Number;
  std::string Date;
  std::string ProjectManager;
  std::string ContactName;
  std::string CustomerType;
  std::string LastModified;
  std::string Notes;
  std::string ProgramCode;
  // Whose save the stored folder holds ("<user> on <host>"), and a tag
  // that no other save has: an archive tells this program's save from
  // another program's by it.
  std::string SavedBy;
  std::string SaveTag;

  bool operator==(const ProjectInfo&) const = default;
};

// Whether a folder holds a project's metadata.
bool HasProjectInfo(const std::filesystem::path& folder);

// Whether the metadata file is there and reads as one: a file damaged so
// that it cannot be read, or that names no project, is not.
bool HasSoundProjectInfo(const std::filesystem::path& folder);

// The metadata of a project folder. A folder without a sound file (a
// project made by hand, or a damaged description) gets its folder's name as
// the project name. A name is kept to kMaxProjectName characters: it names
// a folder, and every window shows it.
ProjectInfo ReadProjectInfo(const std::filesystem::path& folder);
inline constexpr int kMaxProjectName = 200;

// Writes the metadata file; raises vb::Error 75 when it cannot be written.
void WriteProjectInfo(const std::filesystem::path& folder, const ProjectInfo& info);

// The current local time as the server stamps LastModified ("2026-12-14 09:30").
std::string NowText();

}  // namespace KVL21

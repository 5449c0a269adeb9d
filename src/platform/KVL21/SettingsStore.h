#pragma once
// The server's settings store: texts by section and key, and the list of
// recently used projects, in one INI file in the user's configuration
// folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QSettings;

namespace KVL21 {

struct RecentProject {
  std::string DisplayText;  // the project's name
  std::string ProgramCode;  // the program that stored it ("QRD41")
  std::string Path;         // its stored folder

  bool operator==(const RecentProject&) const = default;
};

class SettingsStore {
 public:
  explicit SettingsStore(const std::filesystem::path& iniFile);
  ~SettingsStore();

  // The stored text, or nothing when the key was never written.
  [[nodiscard]] bool Read(const std::string& section, const std::string& key, std::string& value) const;
  // Writes and flushes; false when the file cannot be written.
  [[nodiscard]] bool Write(const std::string& section, const std::string& key, const std::string& value);

  // At most kMaxRecent entries, whatever count the file gives.
  std::vector<RecentProject> RecentProjects() const;
  // Puts a project first in the list (once: an entry with the same folder
  // goes), keeping at most kMaxRecent entries. False when the file cannot
  // be written (both).
  bool AddRecent(const RecentProject& project);
  bool RemoveRecent(const std::string& path);

  static constexpr size_t kMaxRecent = 9;

 private:
  bool SaveRecent(const std::vector<RecentProject>& list);

  std::unique_ptr<QSettings> file_;
};

}  // namespace KVL21

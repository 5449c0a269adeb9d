/*
 * Stands in for the windows and the project data server that the archive and upgrade code talks
 * to, so tests run without a user interface. The view types keep what they are told in plain
 * members, which a test reads after the call; nothing is reset between calls, so a test that makes
 * several clears the members itself. The server works on a real folder on disk, and the two
 * helpers at the end write files and take snapshots to compare.
 */
#pragma once
// What the service shows, recorded; and a project data server of a test.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "QRD41ACS/CQRDUpgrade.h"
#include "QRD41ACS/Views.h"

namespace zelkor::test {

struct RecordedNotices : QRD41ACS::Notices {
  void Show(const QRD41ACS::Notice& notice) override { shown.push_back(notice); }
  std::vector<QRD41ACS::Notice> shown;
};

struct SilentArchiveView : QRD41ACS::ArchiveView {
  void OverallProgress(int32_t percent) override { last = percent; }
  void FileProgress(const std::string&, int32_t) override {}
  // -1 means that no progress has been reported yet, as opposed to 0 percent.
  int32_t last = -1;
};

struct RecordedStatus : QRD41ACS::StatusView {
  void Open(const std::string& text) override { caption = text; }
  void Close() override { closed = true; }
  void SetTitle(const std::string& text) override { titles.push_back(text); }
  void SetSourcePath(const std::string& text) override { source = text; }
  void SetTitle2(const std::string&) override {}
  void SetDestPath(const std::string& text) override { dest = text; }
  void SetProgressRange(int32_t, int32_t high) override { maximum = high; }
  void SetProgress(int32_t value) override { progress = value; }
  std::string caption, source, dest;
  std::vector<std::string> titles;
  int32_t maximum = 0, progress = 0;
  bool closed = false;
};

struct TestServer : QRD41ACS::ProjectServer {
  std::filesystem::path WorkFolder() const override { return work; }
  std::filesystem::path ProgramFolder() const override { return ZELKOR_PROG_DIR; }
  bool CheckProject() const override { return true; }
  void SetModified(bool value) override { modified = value; }
  // The old folder goes first, so no file that is absent from the new set survives. The given
  // folder must therefore not lie inside work.
  void ReplaceWorkFolder(const std::filesystem::path& folder) override {
    std::filesystem::remove_all(work);
    std::filesystem::copy(folder, work, std::filesystem::copy_options::recursive);
  }
  std::filesystem::path work;
  bool modified = false;
};

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  // Keys are paths relative to the folder, so snapshots taken at different places compare equal.
  // Directories are skipped, which leaves an empty one unnoticed.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().lexically_relative(folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps "\r\n" as given. The temporary stream closes at the end of the statement, so
  // the file is complete for the next reader.
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace zelkor::test

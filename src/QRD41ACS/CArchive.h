#pragma once
// The archive service: the version marker of a project folder, and the data
// of an earlier version of this program taken out of a project archive
// (".KJA", a zip archive with its own "PROJECT.KJP") into a folder, over the
// blank data set of that version ("QRD40.ZIP" in the program folder). It
// creates no archives; its messages are fixed English texts.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "QRD41ACS/ArchiveWindow.h"
#include "QRD41ACS/Module1.h"
#include "QRD41ACS/Views.h"

namespace QRD41ACS {

class CArchive {
 public:
  CArchive(ArchiveView& archiveView, Notices& notices) : window_(archiveView, notices), notices_(notices) {}

  // The version of the data the last ProcessArchive retrieved (40 for 4.0);
  // 0 before any and after a failed one.
  int16_t Version() const { return version_; }
  // The folder ProcessArchive extracts into.
  const std::filesystem::path& WorkingFolder() const { return workingFolder_; }
  void SetWorkingFolder(const std::filesystem::path& folder) { workingFolder_ = folder; }
  // The program folder, which holds the blank data sets.
  const std::filesystem::path& CodeFolder() const { return codeFolder_; }
  void SetCodeFolder(const std::filesystem::path& folder) { codeFolder_ = folder; }

  // The program entries of a project folder's marker file: true when the
  // marker carries the right archive version; `apps` then holds the
  // entries of "Application Data" (unchanged when it has none). Shows nothing.
  bool GetProjectVer(const std::filesystem::path& projectPath, std::vector<ProjectVerInfo>& apps) const;

  // Retrieves the data of an earlier version of the program `pdsg` ("QRD41")
  // from an archive into the working folder: the blank data set of that
  // version first, the archive's files over it. Every failure is told to the
  // user; the answer is then false and Version() 0.
  bool ProcessArchive(const std::filesystem::path& archiveFileName, const std::string& pdsg);

 private:
  bool Fail(const std::string& reason);

  ArchiveWindow window_;
  Notices& notices_;
  std::filesystem::path workingFolder_;
  std::filesystem::path codeFolder_;
  int16_t version_ = 0;
};

}  // namespace QRD41ACS

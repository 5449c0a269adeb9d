#pragma once
// The archive window's extractions: the files of a zip archive that match a
// file specification, unpacked into a folder (replacing files of the same
// names), or one file written under another name; a failure shown in a
// critical box with the archive's result code and its text. Entries that
// would leave the folder, and archives larger than the room left on the
// disk, are refused before anything is written.

#include <cstdint>
#include <filesystem>
#include <string>

#include "QRD41ACS/Views.h"

namespace QRD41ACS {

class ArchiveWindow {
 public:
  ArchiveWindow(ArchiveView& view, Notices& notices) : view_(view), notices_(notices) {}

  // The full path the next extracted file is written under; empty: files
  // keep their own names.
  void SetExtractName(const std::filesystem::path& fileName) { extractName_ = fileName; }

  // True only when the archive exists and every matching file was written.
  // An empty specification does nothing and answers false, without a box.
  bool ExtractFiles(const std::filesystem::path& archiveFileName, const std::filesystem::path& destFolder,
                    const std::string& fileSpec, bool showErrors);

  // The result code of the last extraction: 0 success.
  int32_t ResultCode() const { return resultCode_; }

  // The text of a result code.
  static std::string GetZipErrorText(int32_t errorCode);

 private:
  // Runs one extraction; answers its result code, and a detail for the box.
  int32_t Extract(const std::filesystem::path& archive, const std::filesystem::path& dest, const std::string& spec,
                  std::string& detail);
  int64_t ExtractUnderName(const std::filesystem::path& archive, const std::filesystem::path& dest,
                           const std::string& spec);

  ArchiveView& view_;
  Notices& notices_;
  std::filesystem::path extractName_;
  int32_t resultCode_ = 0;
};

}  // namespace QRD41ACS

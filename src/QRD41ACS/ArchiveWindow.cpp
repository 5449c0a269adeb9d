/*
 * Unpacks the files of a zip archive that match a specification and turns what goes wrong into a
 * numbered result with a text for the user. ExtractFiles checks its input and hands over to
 * Extract, which runs the unpacking and maps exceptions to result codes. While an extract name is
 * set, Extract goes through ExtractUnderName, which writes a single file. That name stays in force
 * until the caller clears it, so it governs later extractions too.
 */
#include "QRD41ACS/ArchiveWindow.h"

#include <random>

#include "QRD41ACS/Module1.h"
#include "os/Files.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "zip/Archive.h"

namespace QRD41ACS {
namespace fs = std::filesystem;
namespace {

// Result codes of an extraction, as the archive window has always numbered them.
constexpr int32_t kDamagedStructure = 3;
constexpr int32_t kFileNotFound = 9;
constexpr int32_t kNoFilesMatch = 11;
constexpr int32_t kErrorCreatingOutput = 28;
constexpr int32_t kDiskFull = 50;

// The division cuts off the fraction: 1 of 3 bytes gives 33. A total of zero counts as finished
// and gives 100, which also avoids dividing by zero.
int32_t Percent(int64_t part, int64_t whole) { return whole > 0 ? static_cast<int32_t>(part * 100 / whole) : 100; }

// "*.*" takes every file, with or without a dot, as it always has.
bool Matches(const std::string& entry, const std::string& spec) {
  return spec == "*.*" || spec == "*" || os::MatchesPattern(entry, spec);
}

}  // namespace

std::string ArchiveWindow::GetZipErrorText(int32_t errorCode) {
  switch (errorCode) {
    case 2:
      return "Archive file is damaged (Unexpected EOF)";
    case 3:
      return "Archive file is damaged (Structure error)";
    case 4:
      return "Out of memory (1)";
    case 5:
      return "Out of memory (2)";
    case 9:
      return "File not found";
    case 11:
      return "No files found that match filespec";
    case 12:
      return "Same volume";
    case 25:
      return "Index out of bounds";
    case 28:
      return "Error creating output file";
    case 29:
      return "Error opening output file";
    case 39:
      return "Archive file is damaged (Invalid CRC)";
    case 40:
      return "Application canceled operation";
    case 41:
      return "File skipped, encrypted";
    case 42:
      return "Unknown compression method";
    case 44:
      return "Bad or missing decrypt code";
    case 45:
      return std::string("The program is currently busy ") + "unarchiving another file." + "\r\r";
    case 46:
      return "Can't unzip a volume item";
    case 47:
      return "Bad command structure";
    case 48:
      return "User cancelled this operation";
    case 49:
      return "User skipped this operation";
    case 50:
      return "Disk full";
    default:
      return "Unknown zip error 0x" + vb::Hex(errorCode);
  }
}

bool ArchiveWindow::ExtractFiles(const fs::path& archiveFileName, const fs::path& destFolder,
                                 const std::string& fileSpec, bool showErrors) {
  const std::string spec = vb::Trim(fileSpec);
  // This return comes before resultCode_ is touched, so ResultCode() still answers for the
  // extraction before.
  if (spec.empty()) return false;
  const std::string head = "Unable to extract:  " + EncloseInBrackets(spec) + " from archive " + "\r\n" +
                           EncloseInBrackets(archiveFileName.string()) + "\r\n" +
                           " because the following error occurred:" + NewLines(2);
  std::string message;
  if (PathExists(archiveFileName)) {
    std::string detail;
    resultCode_ = Extract(archiveFileName, destFolder, spec, detail);
    if (resultCode_ == 0) return true;
    message = head + GetZipErrorText(resultCode_) + (detail.empty() ? "" : NewLines(2) + detail);
  } else {
    resultCode_ = kFileNotFound;
    message = head + "\r\n" + archiveFileName.string() + " does not exist.";
  }
  if (showErrors) {
    // The title gives the code in hexadecimal: a full disk, code 50, reads "Retrieve Error 32".
    notices_.Show({message, "Retrieve Error " + vb::Hex(resultCode_), NoticeIcon::Critical});
  }
  return false;
}

int32_t ArchiveWindow::Extract(const fs::path& archive, const fs::path& dest, const std::string& spec,
                               std::string& detail) {
  try {
    // Both branches answer the number of files written, which decides the result below.
    const int64_t files = extractName_.empty()
                              ? archive::ExtractArchive(archive, dest,
                                                        {[&](const std::string& name) { return Matches(name, spec); },
                                                         [&](const std::string& name, int64_t done, int64_t total) {
                                                           view_.OverallProgress(Percent(done, total));
                                                           view_.FileProgress(name, 0);
                                                         }})
                              : ExtractUnderName(archive, dest, spec);
    view_.OverallProgress(100);
    // An archive that was read without error but held no match is still a failure, code 11.
    return files > 0 ? 0 : kNoFilesMatch;
  } catch (const vb::Error& e) {
    detail = e.Info().Description;
    // The error's number picks the result code, while its description travels in detail and is
    // added below the standard text in the box.
    switch (e.Number()) {
      case vb::err::FileNotFound:
        return kFileNotFound;
      case 61:
        return kDiskFull;
      case vb::err::InvalidProcedureCall:  // an entry that would leave the folder
      case vb::err::PathFileAccessError:
        return kDamagedStructure;
      default:
        return kErrorCreatingOutput;
    }
  } catch (const std::exception& e) {
    detail = e.what();
    return kErrorCreatingOutput;
  }
}

// The first matching file is unpacked into a hidden folder of its own inside
// the destination, then moved under the extract name.
int64_t ArchiveWindow::ExtractUnderName(const fs::path& archive, const fs::path& dest, const std::string& spec) {
  std::random_device random;
  // The staging folder lies inside the destination so that the final rename can stay on one file
  // system; the extract name has to be on that file system too. The random number keeps the folder
  // apart from others there.
  const fs::path staging = dest / (".~extract" + std::to_string(random()));
  std::string first;
  for (const std::string& name : archive::EntryNames(archive)) {
    // Names ending in "/" are folder entries and hold no data to write.
    if (!name.ends_with("/") && Matches(name, spec)) {
      first = name;
      break;
    }
  }
  // Zero makes Extract report that no files match. Nothing has been created yet, so there is
  // nothing to clean up.
  if (first.empty()) return 0;
  // Removes the staging folder on return and on an exception alike. The error_code overload keeps
  // the destructor from throwing while another exception is under way.
  struct Cleanup {
    fs::path folder;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  } cleanup{staging};
  archive::ExtractArchive(archive, staging, {[&](const std::string& name) { return name == first; }, {}});
  // The entry may carry folders of its own, so its whole name is looked up below the staging
  // folder. The rename replaces a file already at the extract name.
  fs::rename(staging / first, extractName_);
  return 1;
}

}  // namespace QRD41ACS

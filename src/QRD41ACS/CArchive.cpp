/*
 * Retrieves the data of an earlier version's project archive into the working folder, ready for
 * conversion. ProcessArchive first turns away files of the wrong kind, then unpacks just the
 * marker under a temporary name and reads from it which versions the archive holds. Once an entry
 * older than the running program is found, the blank set and then the archive itself are unpacked.
 * A refusal sets version_ to 0, while success leaves the archived version there.
 */
#include "QRD41ACS/CArchive.h"

#include <unistd.h>

#include <utility>

#include "os/Files.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "zip/Archive.h"

namespace QRD41ACS {
namespace fs = std::filesystem;
namespace {

// A new, empty file "~RB<number>" of its own in `folder`; empty when none
// can be made.
fs::path MakeTempFile(const fs::path& folder) {
  // mkstemp writes the final name over the X's and creates the file, which reserves the name. The
  // descriptor is closed because the name is all that is needed.
  std::string pattern = (folder / "~RBXXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

// Removes the temporary copy of the marker when the retrieval ends, on any path.
struct TempFile {
  // An empty path means there is nothing to remove, which is how the owner gives up the file
  // early.
  fs::path path;
  ~TempFile() {
    std::error_code ec;
    if (!path.empty()) fs::remove(path, ec);
  }
};

// What a file the user chose to convert holds.
enum class ArchiveKind { Other, WithMarker, OfThisVersion };

// A zip archive with a project's marker is one of an earlier version; one
// without, whose files carry the program's code, is one this version wrote
// (it writes no marker).
ArchiveKind KindOfArchive(const fs::path& file, const std::string& pdsg) {
  // A marker decides at once, wherever it stands in the list. A matching file name is merely
  // remembered, since a marker may still follow.
  bool ownFiles = false;
  try {
    for (const std::string& name : archive::EntryNames(file)) {
      if (SameText(name, kMarkerFile)) return ArchiveKind::WithMarker;
      ownFiles = ownFiles || os::MatchesPattern(name, pdsg + "*");
    }
  } catch (const vb::Error& e) {
    // This error is taken to mean that the file cannot be read as an archive, so the answer
    // becomes Other; different errors go on to the caller.
    if (e.Number() != vb::err::PathFileAccessError) throw;
  }
  return ownFiles ? ArchiveKind::OfThisVersion : ArchiveKind::Other;
}

}  // namespace

bool CArchive::GetProjectVer(const fs::path& projectPath, std::vector<ProjectVerInfo>& apps) const {
  const fs::path marker = projectPath / kMarkerFile;
  std::string version;
  if (!ReadIniString("Project", "Master Archive Version", version, marker) || version.empty()) return false;
  if (!SameText(version, kMasterArchiveVersion)) return false;
  return GetProjectAppsFromKJPFile(apps, marker);
}

// Answers false so that a caller can show the box, reset the version and leave in one statement.
// An empty reason still shows the first line.
bool CArchive::Fail(const std::string& reason) {
  notices_.Show({"No project data was retrieved.\r\n" + reason, "CArchive.ProcessArchive", NoticeIcon::Exclamation});
  version_ = 0;
  return false;
}

bool CArchive::ProcessArchive(const fs::path& archiveFileName, const std::string& pdsg) {
  const fs::path& w = workingFolder_;
  if (codeFolder_.empty() || w.empty()) return Fail("Working or Code folder information is missing.");
  // A missing file skips this check and is reported by ExtractFiles below.
  if (fs::is_regular_file(archiveFileName)) {
    const ArchiveKind kind = KindOfArchive(archiveFileName, pdsg);
    if (kind != ArchiveKind::WithMarker) {
      const std::string what =
          kind == ArchiveKind::OfThisVersion
              ? " is a project archive of this version of Zelkor, so it holds no older data to convert. Open it "
                "with Retrieve Project on the Project menu."
              : " is not a project archive of Zelkor v4.0: it is no archive, or an archive without a project in "
                "it. Choose the archive file (.KJA) the earlier version wrote.";
      notices_.Show(
          {"The file " + archiveFileName.string() + what, "Convert Zelkor v4.0 Data", NoticeIcon::Exclamation});
      version_ = 0;
      return false;
    }
  }
  TempFile marker{MakeTempFile(w)};
  if (marker.path.empty()) return Fail("");

  window_.SetExtractName(marker.path);
  const bool extracted = window_.ExtractFiles(archiveFileName, w, kMarkerFile, true);
  // The name must be cleared before anything else is unpacked, on failure too. Otherwise the "*.*"
  // extractions below would write a single file under the marker's temporary name.
  window_.SetExtractName({});
  if (!extracted) return Fail("");

  std::string masterVersion;
  if (!ReadIniString("Project", "Master Archive Version", masterVersion, marker.path) || masterVersion.empty()) {
    return Fail("Unable to determine archive version.");
  }
  if (!SameText(masterVersion, kMasterArchiveVersion)) {
    return Fail("Invalid Master Archive Version. " + EncloseInBrackets(masterVersion) + "\r\n" +
                "Master Archive Version must be: " + EncloseInBrackets(kMasterArchiveVersion));
  }
  std::vector<ProjectVerInfo> apps;
  if (!GetProjectAppsFromKJPFile(apps, marker.path) || apps.empty()) return Fail("");

  // The first three characters name the program without its version: "QRD41" gives "QRD". The keys
  // below are put in upper case for the search but this is not, so pdsg has to come in upper case.
  const std::string product = pdsg.substr(0, 3);
  // The program's first entry, unless another one holds the data the
  // upgrade can take.
  const ProjectVerInfo* entry = nullptr;
  for (const ProjectVerInfo& app : apps) {
    std::string key = app.sItem;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key.find(product) == std::string::npos) continue;
    // The first matching entry is taken for the time being, and a later one replaces it only if it
    // has the upgradable version. Finding that version ends the search.
    if (!entry || VersionIn(app.sItem, product.size()) == kUpgradableVersion) entry = &app;
    if (VersionIn(entry->sItem, product.size()) == kUpgradableVersion) break;
  }
  if (!entry) {
    return Fail(
        std::string("The archive file you selected does not contain data from a previous version of Zelkor v4. ") +
        "Therefore data cannot be converted. Please select a different archive file.");
  }
  // Both versions are read right after the program's letters. Equal and newer archives are refused
  // with texts of their own, so from here on the archive is older.
  const int16_t current = VersionIn(pdsg, product.size());
  const int16_t archived = VersionIn(entry->sItem, product.size());
  if (current == archived) {
    return Fail(std::string("The archive file you selected contains data for the current version of Zelkor.  ") +
                "Its data must be retrieved using the 'Retrieve' option on the Project Menu.  " +
                "The 'Convert Zelkor v4.0 Data' option cannot be used with this archive file.");
  }
  if (current < archived) {
    return Fail(
        std::string(
            "The archive file you selected contains data from a version of Zelkor newer than the current version.  ") +
        "It is not possible to convert data from a newer to an older version.  " +
        "Please select a different archive file.");
  }
  version_ = archived;
  std::error_code ignored;
  // The marker has been read, so its copy goes before the working folder is filled. The exchange
  // empties the path, so the destructor does not remove it a second time.
  fs::remove(std::exchange(marker.path, {}), ignored);

  // For the program "QRD" and archived version 40 this is "QRD40.ZIP" in the code folder.
  const fs::path blankSet = codeFolder_ / (product + std::to_string(archived) + ".ZIP");
  if (!window_.ExtractFiles(blankSet, w, "*.*", true)) return Fail("Error extracting  blank set of data.");
  // The archive must come second: its files replace blank ones of the same name, and files it
  // lacks stay as the blank set brought them.
  if (!window_.ExtractFiles(archiveFileName, w, "*.*", true))
    return Fail("Error extracting " + archiveFileName.string());
  return true;
}

}  // namespace QRD41ACS

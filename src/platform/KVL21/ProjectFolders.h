#pragma once
// Where a project's files live and how they move between the stored folder
// and the working folder.
//
// A stored project is a folder under the projects folder. While it is open,
// the program works on a copy, the working folder, a sibling whose name is
// the stored folder's name, one more character and a "~" followed by a
// unique tag ("Office Tower.~k3v9q2"). The stored folder is therefore always
// the working folder's text before its last "~", less the character in
// front of it, which the desktop program relies on.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace os {
class LeftoverClaim;
struct ClaimedFolder;
}

namespace KVL21 {

// The stored folder that belongs to a working folder.
std::filesystem::path StoredFolderOf(const std::filesystem::path& workFolder);

// A working folder with its claim, which marks it and the folders built
// beside it as this program's (see os::ClaimedFolder).
using ClaimedFolder = os::ClaimedFolder;

// Creates a new, empty working folder for a stored folder (which need not
// exist yet) with its claim. A failure raises vb::Error 75 that says in
// words where the working folder could not be made and, for a folder the
// user cannot write, that it cannot be written.
ClaimedFolder CreateWorkFolderFor(const std::filesystem::path& storedFolder);

// Whether a folder name is a working folder or a half-done save rather than
// a stored project.
bool IsTransientFolderName(const std::string& name);

// Whether a folder is one the program makes and works in, by its name: a
// working folder (or another claimed one), the copies a save makes beside a
// folder, and the folders a conversion builds beside a working folder.
bool IsProgramsFolder(const std::filesystem::path& folder);

// A folder name for a project name: characters that cannot stand in a file
// name become "_"; leading dots and blanks are dropped.
std::string FolderNameFor(const std::string& projectName);

// Refuses a project name that is too long (vb::Error 52, saying how many
// characters of its kind a name may have): one that ReadProjectInfo would
// shorten, or whose folder, or any name the program derives from that
// folder (its working folder, their markers and copies beside them, the
// folders a conversion builds, an archive named after it and its partial
// files, a number that tells it from a folder in use), would be too long
// for the file system. Checked before anything is stored under the name.
void CheckProjectName(const std::string& projectName);

// Copies every file and sub-folder of source into target (created), each
// file flushed to disk and writable by its owner. Links are never followed
// and, like anything else that is neither a plain file nor a folder (a
// pipe), left out: a project is outside input, and nothing it holds may
// bring in files from outside its folder or stop the copy.
void CopyFolder(const std::filesystem::path& source, const std::filesystem::path& target);

// Makes the databases in folder (and its sub-folders) whole: what a
// database's write-ahead log or rollback journal holds is taken into it, and
// the journal files are removed. Run on copies only, never on databases the
// program has open.
void MakeDatabasesWhole(const std::filesystem::path& folder);

// Makes target hold exactly the files of source, as one step: a complete
// copy is written beside target, its databases made whole
// (MakeDatabasesWhole), and then swapped with it, so after a
// failure or a crash at any moment target is either its old or its new
// self, never a mix. It runs under HoldStoredFolder. Raises vb::Error 75
// when the copy fails (source holds something other than plain files and
// folders, links included, or the copy's folder vanished under it), a
// folder of the user's stands where the copy would go, another program
// holds target, or target cannot be written; target is then as it was.
void ReplaceFolder(const std::filesystem::path& source, const std::filesystem::path& target);

// Holds a stored folder (or a working folder) against every other program's
// replacement, opening and deletion of it, for as long as the claim lives:
// its marker beside (ReplacementMarkerOf), locked. A replacement a stopped
// program left half done is undone first; another program's is waited for
// a few seconds, then vb::Error 75 says that another program holds it.
std::unique_ptr<os::LeftoverClaim> HoldStoredFolder(const std::filesystem::path& target);

// Undoes a replacement that a stopped program left half done, when its
// marker is there and no running program holds it: when target is missing
// but its set-aside old copy exists, the old copy comes back; left-over
// copies beside target and the marker are removed. Without the marker, or
// while a running program holds it, nothing is touched.
void RecoverFolder(const std::filesystem::path& target);

// The marker HoldStoredFolder keeps beside target, and the text it holds.
std::filesystem::path ReplacementMarkerOf(const std::filesystem::path& target);
inline constexpr std::string_view kReplacementMarkerText = "KVL21 folder replacement\n";

// Removes a folder and everything in it; a missing folder is no error.
void RemoveFolder(const std::filesystem::path& folder);

}  // namespace KVL21

namespace KVL21 {

// Tidies a projects folder after a crash: runs RecoverFolder for every
// stored folder whose replacement left its marker, and removes the working
// folders, with the folders built beside them, and the folders of
// deletions, retrievals and archives, of programs that were stopped (their claims
// held by no running program), and what their writes of archives left
// there. What a running program works on, and anything without the
// program's marker, which may be a folder of the user's own, is left alone.
void TidyProjectsFolder(const std::filesystem::path& parent);

// Removes the working folders in `parent`, with the folders built beside
// them, whose programs were stopped (their claims held by no running
// program). Folders without a claim are left alone.
void TidyAbandonedWorkFolders(const std::filesystem::path& parent);

// The hidden stem of the claimed folders a deletion, a retrieval and an
// archive work in.
inline constexpr const char* kDeletingStem = ".deleting";
inline constexpr const char* kRetrievingStem = ".retrieving";
inline constexpr const char* kArchivingStem = ".archiving";

}  // namespace KVL21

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
#include <string>
#include <vector>

namespace KVL21 {

// The stored folder that belongs to a working folder.
std::filesystem::path StoredFolderOf(const std::filesystem::path& workFolder);

// Creates a new, empty working folder for a stored folder (which need not
// exist yet) and returns it.
std::filesystem::path CreateWorkFolderFor(const std::filesystem::path& storedFolder);

// Whether a folder name is a working folder or a half-done save rather than
// a stored project.
bool IsTransientFolderName(const std::string& name);

// A folder name for a project name: characters that cannot stand in a file
// name become "_"; leading dots and blanks are dropped.
std::string FolderNameFor(const std::string& projectName);

// Copies every file and sub-folder of source into target (created), each
// file flushed to disk and writable by its owner. A file that is neither a regular file nor a folder
// raises vb::Error 75 (the copy is then incomplete; callers copy into a
// folder of their own and discard it).
void CopyFolder(const std::filesystem::path& source, const std::filesystem::path& target);

// Makes target hold exactly the files of source, as one step: a complete
// copy is written beside target and then swapped with it, so after a
// failure or a crash at any moment target is either its old or its new
// self, never a mix. Raises vb::Error 75 when the copy fails; target is then
// untouched.
void ReplaceFolder(const std::filesystem::path& source, const std::filesystem::path& target);

// Finishes or undoes a replacement that a crash interrupted: when target is
// missing but its set-aside old copy exists, the old copy comes back. Left-
// over copies beside target are removed.
void RecoverFolder(const std::filesystem::path& target);

// Removes a folder and everything in it; a missing folder is no error.
void RemoveFolder(const std::filesystem::path& folder);

}  // namespace KVL21

namespace KVL21 {

// Tidies a projects folder after a crash: runs RecoverFolder for every
// stored folder whose replacement was interrupted, and removes what a
// deletion or a retrieval left half done (hidden folders, never a project).
void TidyProjectsFolder(const std::filesystem::path& parent);

// The hidden stem of the folders a deletion and a retrieval work in.
inline constexpr const char* kDeletingStem = ".deleting";
inline constexpr const char* kRetrievingStem = ".retrieving";

}  // namespace KVL21

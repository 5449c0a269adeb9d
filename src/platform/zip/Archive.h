#pragma once
// Zip archives of a folder: project archives and blank data sets.
//
// Unpacking never writes outside its target folder: an archive with an entry
// whose name is absolute, climbs out with "..", or names a link is refused
// as a whole before anything is written.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The namespace is "archive": libzip declares a global "struct zip".
namespace archive {

// Packs every regular file under folder, with names relative to it ("a.dat",
// "Reports/b.xml"), into archive. The archive is written beside its final
// name and renamed over it, so a failure leaves any earlier archive as it
// was. Raises vb::Error 76 when the folder is missing, 75 when a file cannot
// be read or the archive cannot be written.
void WriteArchive(const std::filesystem::path& folder, const std::filesystem::path& archive);

// The entry names of an archive, in archive order. Raises 53 when the file
// is missing, 75 when it is not a readable zip archive.
std::vector<std::string> EntryNames(const std::filesystem::path& archive);

// Unpacks archive into target (created when missing; files already there
// with an entry's name are replaced). Raises 53 when the archive is missing,
// 75 when it is damaged or an entry cannot be written, and 5 when an entry
// would leave the target folder; a refused archive writes nothing.
void ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& target);

// What a partial unpacking takes and whom it tells of its progress.
struct ExtractOptions {
  // The entries to unpack, by name; every entry when empty.
  std::function<bool(const std::string& name)> Wanted;
  // Called before each entry is written (its name, the bytes written so far
  // and the bytes of all wanted entries together).
  std::function<void(const std::string& name, int64_t done, int64_t total)> Progress;
};

// Unpacks the wanted entries of archive into target, as ExtractArchive does,
// and answers how many files it wrote. Before anything is written, every
// entry of the archive is checked as ExtractArchive checks it, and the sizes
// the archive declares for the wanted entries are checked against the space
// left where target lies: more than fits raises 61 (Disk full). An entry
// whose data runs past its declared size is damaged (75).
int64_t ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                       const ExtractOptions& options);

// Whether an entry name stays inside the folder it is unpacked into.
bool IsSafeEntryName(const std::string& name);

}  // namespace archive

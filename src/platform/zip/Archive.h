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
// name, synced and renamed over it (the rename synced with its folder), so
// a failure or a crash leaves any earlier archive as it was. Raises vb::Error 76 when the folder is missing, 75 when a
// file cannot be read or the archive cannot be written.
// While it writes, a claim beside the archive (".<name>.writing") marks
// what it leaves there as its own; what the writes of a stopped program left
// in the archive's folder is removed first. An archive another running
// program is writing is waited for a few seconds, then raises 75 naming its
// claim. A file that cannot be read raises 75 naming it.
void WriteArchive(const std::filesystem::path& folder, const std::filesystem::path& archive);

// The longest name a write of `archive` gives a file beside it (libzip's
// temporary file of the partial archive), for callers that bound the names
// they derive.
std::filesystem::path LongestNameBeside(const std::filesystem::path& archive);

// Removes what writes of archives into `folder` left when their program was
// stopped: the partial archive and libzip's temporary file, beside a claim
// that no running program holds.
void TidyAbandonedWrites(const std::filesystem::path& folder);

// The entry names of an archive, in archive order. Raises 53 when the file
// is missing, 75 when it is not a readable zip archive.
std::vector<std::string> EntryNames(const std::filesystem::path& archive);

// Asked before an archive that would unpack to more than a project
// plausibly holds is unpacked (the bytes its entries declare in all):
// true unpacks it, false refuses it. Without one, such an archive is refused.
using AllowLargeArchive = std::function<bool(uint64_t bytes)>;

// Past either of these, an archive is large: the bytes its entries declare
// in all, and those bytes for each byte of the archive (over a floor that
// lets small archives of blank records through).
inline constexpr uint64_t kLargeArchiveBytes = uint64_t{1} << 30;
inline constexpr uint64_t kLargeArchiveRatio = 200;
inline constexpr uint64_t kRatioFloorBytes = uint64_t{64} << 20;

// Unpacks archive into target (created when missing; files already there
// with an entry's name are replaced). Raises 53 when the archive is missing,
// 75 when it is damaged, an entry cannot be written, the declared bytes do
// not fit the free space, a large archive is not allowed, or an entry turns
// out longer than it declares (writing stops there), and 5 when an entry
// would leave the target folder; an archive refused before writing writes
// nothing.
void ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                    const AllowLargeArchive& allowLarge = {});

// What a partial unpacking takes and whom it tells of its progress.
struct ExtractOptions {
  // The entries to unpack, by name; every entry when empty.
  std::function<bool(const std::string& name)> Wanted;
  // Called before each entry is written (its name, the bytes written so far
  // and the bytes of all wanted entries together).
  std::function<void(const std::string& name, int64_t done, int64_t total)> Progress;
  // Asked before a large archive is unpacked, as above.
  AllowLargeArchive AllowLarge;
};

// Unpacks the wanted entries of archive into target, with every check of
// ExtractArchive (every entry's name, wanted or not; the wanted entries'
// declared sizes), and answers how many files it wrote.
int64_t ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                       const ExtractOptions& options);

// Whether an entry name stays inside the folder it is unpacked into.
bool IsSafeEntryName(const std::string& name);

}  // namespace archive

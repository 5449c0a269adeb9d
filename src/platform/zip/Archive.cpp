#include "zip/Archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>

#include "os/Leftovers.h"
#include "vb/Error.h"

namespace archive {
namespace fs = std::filesystem;
namespace {

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using EntryHandle = std::unique_ptr<zip_file_t, EntryCloser>;


// What the runtime raises when a disk has no room left.
constexpr int32_t kDiskFull = 61;

[[noreturn]] void RaiseAccess(const std::string& what) { vb::Raise(vb::err::PathFileAccessError, what); }

ArchiveHandle OpenForReading(const fs::path& archive) {
  if (!fs::is_regular_file(archive)) vb::Raise(vb::err::FileNotFound, "Archive not found: " + archive.string());
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!z) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    std::string what = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    RaiseAccess("Cannot read the archive " + archive.string() + ": " + what);
  }
  return ArchiveHandle(z);
}

// A link entry made on a Unix system carries its file type in the upper
// half of the external attributes.
bool IsLinkEntry(zip_t* z, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(z, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

std::vector<fs::path> FilesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The bytes an entry says it unpacks to.
uint64_t DeclaredSize(zip_t* z, zip_uint64_t index, const std::string& name) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(z, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    RaiseAccess("The archive entry " + name + " does not say how large it is");
  return stat.size;
}

// Writes no more than the entry declared: an entry that turns out longer
// stops the unpacking, whatever it claims.
void WriteEntry(zip_t* z, zip_uint64_t index, const std::string& name, const fs::path& destination, uint64_t declared) {
  EntryHandle entry(zip_fopen_index(z, index, 0));
  if (!entry) RaiseAccess("Cannot read the entry " + name + ": " + zip_strerror(z));
  fs::create_directories(destination.parent_path());
  std::ofstream out(destination, std::ios::binary | std::ios::trunc);
  if (!out) RaiseAccess("Cannot write " + destination.string());
  char buffer[1 << 16];
  uint64_t written = 0;
  for (;;) {
    zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
    if (n < 0) RaiseAccess("The archive entry " + name + " is damaged");
    if (n == 0) break;
    written += static_cast<uint64_t>(n);
    if (written > declared)
      RaiseAccess("The archive entry " + name + " is longer than it says: the archive is damaged");
    out.write(buffer, n);
  }
  out.close();
  if (!out) RaiseAccess("Cannot write " + destination.string());
}

// The free bytes of the file system a folder (that need not exist yet) is on.
uint64_t FreeSpaceFor(const fs::path& folder) {
  std::error_code ec;
  fs::path existing = fs::absolute(folder, ec);
  while (!existing.empty() && !fs::exists(existing, ec) && existing.has_parent_path() &&
         existing != existing.parent_path())
    existing = existing.parent_path();
  const fs::space_info space = fs::space(existing, ec);
  return ec ? UINT64_MAX : space.available;
}

std::string Megabytes(uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

// Refuses, before anything is written, what the declared sizes cannot fit
// or what a large archive is not allowed to unpack.
void CheckDeclaredSize(const fs::path& archive, const fs::path& target, uint64_t declared,
                       const AllowLargeArchive& allowLarge) {
  const uint64_t free = FreeSpaceFor(target);
  if (declared > free)
    vb::Raise(kDiskFull, "The archive " + archive.string() + " unpacks to " + Megabytes(declared) + ", more than the " +
                Megabytes(free) + " free in " + target.parent_path().string() + ".");
  std::error_code ec;
  const uint64_t packed = std::max<uint64_t>(fs::file_size(archive, ec), 1);
  const bool large =
      declared > kLargeArchiveBytes || (declared > kRatioFloorBytes && declared / packed > kLargeArchiveRatio);
  if (large && !(allowLarge && allowLarge(declared)))
    RaiseAccess("The archive " + archive.string() + " unpacks to " + Megabytes(declared) +
                ", far more than a project holds; it was not unpacked.");
}

// A rename reaches the device with its folder, and the renamed file with
// its bytes.
void Sync(const fs::path& path, bool folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!synced) RaiseAccess("Cannot write " + path.string() + " to disk");
}

// An archive being written: the claim beside it, the partial archive, and
// the temporary file libzip writes that into (".<name>.partial.XXXXXX").
constexpr std::string_view kWritingPurpose = "writing";
constexpr std::string_view kPartialPurpose = "partial";

// libzip writes into "<partial>.XXXXXX", six letters or digits chosen as
// the file is made: only such a name beside the partial archive is its.
constexpr size_t kChosen = 6;

bool IsLibzipTemporary(const std::string& name, const std::string& partial) {
  if (name.size() != partial.size() + 1 + kChosen || !name.starts_with(partial + ".")) return false;
  return std::all_of(name.end() - kChosen, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

void RemovePartials(const fs::path& archive) {
  const fs::path partial = os::Beside(archive, kPartialPurpose);
  const std::string partialName = partial.filename().string();
  std::error_code ec;
  fs::remove(partial, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(partial.parent_path(), ec)) {
    if (IsLibzipTemporary(e.path().filename().string(), partialName) && e.is_regular_file(ec) && !e.is_symlink(ec))
      fs::remove(e.path(), ec);
  }
}

// How long a write waits for another program's write of the same archive.
constexpr auto kWaitForAnotherWrite = std::chrono::seconds(3);

// The first of `files` that cannot be read, with the reason.
std::optional<std::string> FirstUnreadable(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot read " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
  }
  return std::nullopt;
}

fs::path FolderOf(const fs::path& archive) {
  return archive.parent_path().empty() ? fs::path(".") : archive.parent_path();
}

}  // namespace

fs::path LongestNameBeside(const fs::path& archive) {
  fs::path temporary = os::Beside(archive, kPartialPurpose);
  temporary += "." + std::string(kChosen, 'X');
  return temporary;
}

void TidyAbandonedWrites(const fs::path& folder) {
  const std::string suffix = "." + std::string(kWritingPurpose);
  std::error_code ec;
  std::vector<fs::path> markers;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() > suffix.size() + 1 && name.front() == '.' && name.ends_with(suffix)) markers.push_back(e.path());
  }
  for (const fs::path& marker : markers) {
    const std::unique_ptr<os::LeftoverClaim> claim = os::LeftoverClaim::TakeAbandoned(marker);
    const std::string name = marker.filename().string();
    if (claim) RemovePartials(folder / name.substr(1, name.size() - 1 - suffix.size()));
  }
}

bool IsSafeEntryName(const std::string& name) {
  if (name.empty()) return false;
  // Archives made on Windows may separate with backslashes: judge them as
  // separators too, so "..\x" cannot slip through.
  std::string portable = name;
  std::replace(portable.begin(), portable.end(), '\\', '/');
  if (portable.front() == '/' || (portable.size() > 1 && portable[1] == ':')) return false;
  fs::path relative(portable);
  for (const fs::path& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

namespace {

// Refuses, before anything is written, an archive whose name a folder (or
// anything else that is no file) takes: it could never be put in its place.
void CheckArchiveName(const fs::path& archive) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(archive, ec);
  if (!fs::exists(status) || fs::is_regular_file(status) || fs::is_symlink(status)) return;
  RaiseAccess("Cannot write the archive " + archive.string() + ": " +
              (fs::is_directory(status) ? "a folder" : "something that is not a file") +
              " of that name is in the way. Choose another name.");
}

// Packs the files into the partial archive, then puts it in the archive's
// place. Runs under the archive's claim.
void PackAndReplace(const fs::path& folder, const std::vector<fs::path>& files, const fs::path& partial,
                    const fs::path& archive) {
  int error = 0;
  zip_t* raw = zip_open(partial.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!raw) RaiseAccess("Cannot create the archive " + archive.string());
  ArchiveHandle z(raw);
  for (const fs::path& file : files) {
    const std::string name = file.lexically_relative(folder).generic_string();
    zip_source_t* source = zip_source_file(z.get(), file.c_str(), 0, -1);
    if (!source || zip_file_add(z.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      if (source) zip_source_free(source);
      RaiseAccess("Cannot add " + file.string() + " to the archive: " + zip_strerror(z.get()));
    }
  }
  // The files are read as the archive is closed: one that went meanwhile is
  // named, not only the reason.
  if (zip_close(z.get()) != 0) {
    std::string what = zip_strerror(z.get());
    if (const std::optional<std::string> unreadable = FirstUnreadable(files)) what = *unreadable;
    RaiseAccess("Cannot write the archive " + archive.string() + ": " + what);
  }
  z.release();  // closed
  // An empty folder gives no file at all; an archive must still exist.
  if (!fs::exists(partial)) RaiseAccess("Nothing to archive in " + folder.string());
  Sync(partial, false);
  std::error_code renamed;
  fs::rename(partial, archive, renamed);
  if (renamed) RaiseAccess("Cannot write the archive " + archive.string() + ": " + renamed.message() + ".");
  Sync(FolderOf(archive), true);
}

}  // namespace

void WriteArchive(const fs::path& folder, const fs::path& archive) {
  if (!fs::is_directory(folder)) vb::Raise(vb::err::PathNotFound, "Folder not found: " + folder.string());
  CheckArchiveName(archive);
  TidyAbandonedWrites(FolderOf(archive));
  const fs::path marker = os::Beside(archive, kWritingPurpose);
  std::error_code claimError;
  const std::unique_ptr<os::LeftoverClaim> claim = os::LeftoverClaim::Hold(
      marker, kWaitForAnotherWrite, [&] { RemovePartials(archive); }, claimError);
  if (claimError == os::kInTheWay)
    RaiseAccess("Cannot write the archive " + archive.string() + ": " + marker.string() +
                " is in the way and is not the program's to remove.");
  if (!claim)
    RaiseAccess("Cannot write the archive " + archive.string() + ": " +
                (claimError ? claimError.message() : std::string("another program is writing it")) + " (" +
                marker.string() + ").");
  const fs::path partial = os::Beside(archive, kPartialPurpose);
  fs::remove(partial);
  try {
    PackAndReplace(folder, FilesUnder(folder), partial, archive);
  } catch (...) {
    // Nothing of a failed write stays: its claim goes with it, and no tidy
    // would know the partial archive for the program's.
    RemovePartials(archive);
    throw;
  }
}

std::vector<std::string> EntryNames(const fs::path& archive) {
  ArchiveHandle z = OpenForReading(archive);
  std::vector<std::string> names;
  zip_int64_t count = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    names.push_back(name ? name : "");
  }
  return names;
}

void ExtractArchive(const fs::path& archive, const fs::path& target, const AllowLargeArchive& allowLarge) {
  ExtractOptions options;
  options.AllowLarge = allowLarge;
  ExtractArchive(archive, target, options);
}

int64_t ExtractArchive(const fs::path& archive, const fs::path& target, const ExtractOptions& options) {
  ArchiveHandle z = OpenForReading(archive);
  const zip_uint64_t count = static_cast<zip_uint64_t>(zip_get_num_entries(z.get(), 0));
  std::vector<std::string> names;
  std::vector<uint64_t> sizes;
  uint64_t declared = 0;
  // Every entry is checked, wanted or not: an archive with one hostile entry
  // is refused as a whole before anything is written.
  for (zip_uint64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(z.get(), i, ZIP_FL_ENC_GUESS);
    std::string name = raw ? raw : "";
    if (!IsSafeEntryName(name) || IsLinkEntry(z.get(), i)) {
      vb::Raise(vb::err::InvalidProcedureCall, "The archive entry \"" + name + "\" would leave the target folder");
    }
    std::replace(name.begin(), name.end(), '\\', '/');
    const bool wanted = !options.Wanted || options.Wanted(name);
    sizes.push_back(wanted ? DeclaredSize(z.get(), i, name) : 0);
    declared = sizes.back() > UINT64_MAX - declared ? UINT64_MAX : declared + sizes.back();
    names.push_back(name);
  }
  CheckDeclaredSize(archive, target, declared, options.AllowLarge);
  fs::create_directories(target);
  int64_t files = 0;
  uint64_t done = 0;
  for (zip_uint64_t i = 0; i < count; ++i) {
    const std::string& name = names[i];
    if (options.Wanted && !options.Wanted(name)) continue;
    if (name.back() == '/') {
      fs::create_directories(target / name);
      continue;
    }
    if (options.Progress) options.Progress(name, static_cast<int64_t>(done), static_cast<int64_t>(declared));
    WriteEntry(z.get(), i, name, target / name, sizes[i]);
    done += sizes[i];
    ++files;
  }
  return files;
}

}  // namespace archive

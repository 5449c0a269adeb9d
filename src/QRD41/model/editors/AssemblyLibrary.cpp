/*
 * Loads the assembly and material lists for an editor and looks entries up in them by name. A load
 * builds the file names from prefix, kind and unit system, unpacks each file into records, then
 * turns their thicknesses into inches. A missing file gives an empty list and an entry in the
 * shared missing list, while an unreadable or oversized one raises an error. The record of files
 * already reported lives apart from the loaded lists and lasts as long as the program runs.
 */
#include "QRD41/model/editors/AssemblyLibrary.h"

#include <fstream>
#include <iterator>
#include <set>

#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace QRD41 {

namespace fs = std::filesystem;

namespace {

// Element numbers of the lists are 16-bit: 0 to 32,767.
constexpr std::size_t kMostRecords = 32768;

fs::path LibraryFile(const fs::path& programFolder, std::string_view prefix, std::string_view suffix) {
  return programFolder / (std::string(prefix) + std::string(suffix));
}

// The records of a library file, each thickness taken from feet to inches.
// A file that is not there reads as none.
template <class Record>
std::vector<Record> ReadRecords(const fs::path& file, std::vector<fs::path>& missing) {
  std::vector<Record> records;
  std::error_code absent;
  // With the error code given, a failed lookup does not throw but answers false, so such a file
  // counts as missing too.
  if (!fs::exists(file, absent)) {
    missing.push_back(file);
    return records;
  }
  // Binary mode keeps the bytes as stored; a translated line ending would shift every record after
  // it.
  std::ifstream in(file, std::ios::binary);
  if (!in) vb::Raise(vb::err::PathFileAccessError);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) vb::Raise(vb::err::PathFileAccessError);
  // The packed size is the record's length in the file, which the padding of the struct in memory
  // may exceed.
  const std::size_t length = vb::PackedSize<Record>();
  // Reading goes on while more than one byte is left unread.
  const std::size_t count = bytes.size() < 2 ? 0 : (bytes.size() - 2) / length + 1;
  // Checked before the buffers are sized, so that the last index is at most 32,767.
  if (count > kMostRecords) vb::Raise(vb::err::Overflow);
  // Cuts off a single byte left over or fills a partial last record with zeros. With 58-byte
  // records, 59 bytes give (59 - 2) / 58 + 1 = 1 record and 60 bytes give 2.
  bytes.resize(count * length, 0);
  records.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    vb::Unpack(records[i], std::span<const uint8_t>(bytes).subspan(i * length, length));
  return records;
}

// Converts in place, so it must run just once per layer: 0.5 ft becomes 6, and a second call would
// make it 72.
void ToInches(Assembly::LayerRecord& layer) { layer.Thickness *= 12.0f; }

template <class Record, class NameOf>
std::optional<std::size_t> FindByName(const std::vector<Record>& records, std::string_view name, NameOf nameOf) {
  const std::string wanted = vb::Trim(name);
  for (std::size_t i = 0; i < records.size(); ++i)
    if (vb::EqualsNoCase(vb::Trim(nameOf(records[i])), wanted)) return i;
  return std::nullopt;
}

}  // namespace

fs::path AssemblyLibraryFile(const fs::path& programFolder, std::string_view prefix, AssemblyKind kind, bool metric) {
  const bool wall = kind == AssemblyKind::Wall;
  return LibraryFile(programFolder, prefix, wall ? (metric ? "WLM.RO" : "WLE.RO") : (metric ? "RLM.RO" : "RLE.RO"));
}

fs::path MaterialLibraryFile(const fs::path& programFolder, std::string_view prefix, bool metric) {
  return LibraryFile(programFolder, prefix, metric ? "MLM.RO" : "MLE.RO");
}

AssemblyLibraries ReadLibraryFiles(const fs::path& programFolder, std::string_view prefix, AssemblyKind kind,
                                   bool metric) {
  AssemblyLibraries libraries;
  libraries.assemblies = ReadRecords<Assembly::ElementRecord>(AssemblyLibraryFile(programFolder, prefix, kind, metric),
                                                              libraries.missing);
  for (Assembly::ElementRecord& assembly : libraries.assemblies)
    for (Assembly::LayerRecord& layer : assembly.Layers) ToInches(layer);
  libraries.materials =
      ReadRecords<Assembly::LayerRecord>(MaterialLibraryFile(programFolder, prefix, metric), libraries.missing);
  for (Assembly::LayerRecord& material : libraries.materials) ToInches(material);
  return libraries;
}

std::vector<fs::path> NotYetReported(const std::vector<fs::path>& missing) {
  static std::set<fs::path> reported;
  std::vector<fs::path> fresh;
  // The insert succeeds only for a path not yet in the set, so a path listed twice in one call
  // also comes back once.
  for (const fs::path& file : missing)
    if (reported.insert(file).second) fresh.push_back(file);
  return fresh;
}

std::optional<std::size_t> FindAssembly(const AssemblyLibraries& libraries, std::string_view name) {
  return FindByName(libraries.assemblies, name,
                    [](const Assembly::ElementRecord& r) { return r.Assembly.Name.Get(); });
}

std::optional<std::size_t> FindMaterial(const AssemblyLibraries& libraries, std::string_view name) {
  return FindByName(libraries.materials, name, [](const Assembly::LayerRecord& r) { return r.Name.Get(); });
}

}  // namespace QRD41

#pragma once
// The program's read-only libraries of typical wall and roof assemblies and
// of layer materials, one set per unit system, in the program folder:
// "<prefix>WLE.RO" / "WLM.RO" (walls), "RLE.RO" / "RLM.RO" (roofs),
// "MLE.RO" / "MLM.RO" (materials). Each file is a plain run of the records
// the wall and roof data files hold (assemblies of 750 bytes, material
// layers of 58), with thicknesses in feet; the lists hold them in inches.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Assembly/AssemblyRecords.h"

namespace QRD41 {

enum class AssemblyKind { Wall, Roof };

// Told when a library file is missing, followed by the files' paths.
inline constexpr int32_t kLibraryMissing = 6001;

struct AssemblyLibraries {
  std::vector<Assembly::ElementRecord> assemblies;
  std::vector<Assembly::LayerRecord> materials;
  // Library files that are not in the program folder: their lists are
  // empty and names are typed.
  std::vector<std::filesystem::path> missing;
};

// The assembly file of a kind and the material file in the unit system.
std::filesystem::path AssemblyLibraryFile(const std::filesystem::path& programFolder, std::string_view prefix,
                                          AssemblyKind kind, bool metric);
std::filesystem::path MaterialLibraryFile(const std::filesystem::path& programFolder, std::string_view prefix,
                                          bool metric);

// Reads both libraries, opening them for reading only (the program folder
// is never written). A file of n whole records and one byte more gives n
// records; more bytes than that give a last record read as far as the file
// goes, the rest empty. Raises a vb::Error when a file that exists cannot
// be read or holds more than 32,768 records.
AssemblyLibraries ReadLibraryFiles(const std::filesystem::path& programFolder, std::string_view prefix,
                                   AssemblyKind kind, bool metric);

// Of the missing library files, those not yet named to the user in this
// run of the program, which are from now on counted as named: a missing
// library is told once, not at every opening of an editor.
std::vector<std::filesystem::path> NotYetReported(const std::vector<std::filesystem::path>& missing);

// The first entry whose trimmed name equals `name` trimmed, ignoring letter
// case; nullopt when there is none.
std::optional<std::size_t> FindAssembly(const AssemblyLibraries& libraries, std::string_view name);
std::optional<std::size_t> FindMaterial(const AssemblyLibraries& libraries, std::string_view name);

}  // namespace QRD41

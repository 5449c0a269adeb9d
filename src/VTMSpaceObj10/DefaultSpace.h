#pragma once
// The default space: record 0 of a project's space data file, which a new
// space is filled from (CSpace::CreateDefault).

#include <filesystem>

namespace VTMSpaceObj10 {

// Writes the default space as record 0 of the space data file, creating the
// file when it is missing and leaving every other record as it is. Raises a
// vb::Error when the file cannot be written.
void WriteDefaultSpaceRecord(const std::filesystem::path& spaceDataFile);

}  // namespace VTMSpaceObj10

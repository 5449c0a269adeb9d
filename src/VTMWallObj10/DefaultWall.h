#pragma once
// The wall assembly every new project starts from (record 0 of "WAL.DAT").

#include <filesystem>

#include "Assembly/AssemblyRecords.h"

namespace VTMWallObj10 {

Assembly::ElementRecord DefaultWallRecord();

// Writes the default wall as record 0 of the data file, creating the file
// when it does not exist; records behind it are left as they are.
void WriteDefaultWallRecord(const std::filesystem::path& dataFile);

}  // namespace VTMWallObj10

#pragma once
// The roof assembly every new project starts from (record 0 of "ROF.DAT").

#include <filesystem>

#include "Assembly/AssemblyRecords.h"

namespace VTMRoofObj10 {

Assembly::ElementRecord DefaultRoofRecord();

// Writes the default roof as record 0 of the data file, creating the file
// when it does not exist; records behind it are left as they are.
void WriteDefaultRoofRecord(const std::filesystem::path& dataFile);

}  // namespace VTMRoofObj10

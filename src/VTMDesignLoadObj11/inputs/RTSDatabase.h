#pragma once
// Reads the radiant time series database ("RTSCoeffs10.mdb" in the program
// folder, named by the run settings) into memory: its class tables in their
// own order and every row of RTSValues.

#include <filesystem>
#include <memory>

#include "VTMDesignLoadObj11/inputs/RTSCoeffsSelection.h"

namespace VTMDesignLoadObj11 {

// Raises the database engine's errors: a missing file (3024), table (3078)
// or column (3265).
std::unique_ptr<RTSTable> ReadRTSDatabase(const std::filesystem::path& path);

}  // namespace VTMDesignLoadObj11

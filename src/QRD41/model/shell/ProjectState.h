#pragma once
// Project state kept by the program besides the editors: the sized and
// changed flags of an air system, the number of zones, and the shared
// connection to the project tree database.

#include <cstdint>
#include <filesystem>
#include <string>

#include "dao/Database.h"

namespace QRD41 {

// The shared connection to the project tree database, open only while a
// command adds its tree rows.
inline dao::Database gdbTreeview;

// The project index database of a working folder: "<prefix>INX.MDB".
std::filesystem::path IndexDatabasePath(const std::string& workFolder, const std::string& filePrefix);

// Stores the sized and design-changed flags of an air system's index row;
// nothing when there is no such row.
void UpdateINXStatusFlags(const std::filesystem::path& indexDatabase, int16_t systemIndex, bool sized,
                          bool designChanged);
// The number of spaces (zones) of the project.
int16_t ZonesDefined(const std::filesystem::path& indexDatabase);

void LibTreeviewOpenCon(const std::string& treeviewDBPath);
void LibTreeviewCloseCon();

}  // namespace QRD41

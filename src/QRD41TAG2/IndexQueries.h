#pragma once
// The air systems whose sizing requirements can be exported as tags: those
// of the project's index database that are sized and unchanged since their
// last design calculation.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dao/Database.h"

namespace QRD41TAG2 {

// One air system offered for export.
struct ExportableSystem {
  std::string sName;
  int16_t nIndex = 0;

  bool operator==(const ExportableSystem&) const = default;
};

// "<work folder>/<file prefix>INX.MDB".
std::filesystem::path IndexDatabasePath(const std::filesystem::path& workFolder, const std::string& filePrefix);

// The number of exportable air systems of the project's index database,
// opened and closed in a workspace of its own. A missing or unreadable
// database raises the engine's error.
int32_t CountValidSystems(const std::filesystem::path& workFolder, const std::string& filePrefix);

// The exportable air systems of an open index database, by name.
std::vector<ExportableSystem> GetSystemsFromIndexDB(dao::Database& db);

}  // namespace QRD41TAG2

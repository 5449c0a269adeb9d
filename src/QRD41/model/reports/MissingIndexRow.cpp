#include "QRD41/model/reports/MissingIndexRow.h"

#include <filesystem>

#include "dao/Recordset.h"
#include "vb/Error.h"

namespace QRD41 {

bool NotLoaded(dao::Database& indexDatabase, std::string_view table, int16_t index, const std::string& user) {
  if (!indexDatabase.OpenRecordset("SELECT nIndex FROM " + std::string(table) + " WHERE nIndex = ?", {index}).Eof())
    return false;
  vb::Raise(vb::err::SubscriptOutOfRange,
            "The project's index database " + std::filesystem::path(indexDatabase.Name()).filename().string() +
                " is damaged: " + user + " " + std::to_string(index) + ", which has no row in its table " +
                std::string(table) + " (no row's nIndex is " + std::to_string(index) +
                "). Restore the project from a copy.");
}

}  // namespace QRD41

/*
 * Tells a load that failed on an existing index row from one whose row is gone.
 */
#include "QRD41/model/reports/MissingIndexRow.h"

#include "ElementStore/ProjectOpening.h"

namespace QRD41 {

bool NotLoaded(dao::Database& indexDatabase, std::string_view table, int16_t index, const std::string& user) {
  ElementStore::RequireIndexRow(indexDatabase, table, index, user);
  return false;
}

}  // namespace QRD41

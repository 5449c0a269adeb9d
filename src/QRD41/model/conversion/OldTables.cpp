/*
 * Loads old tables into memory as rows read by column name, either whole or grouped by the number
 * in one column.
 */
#include "QRD41/model/conversion/OldTables.h"

#include "vb/Error.h"

namespace QRD41::conversion {
namespace {
constexpr int32_t kItemNotFound = 3265;
}

const dao::Value& OldRow::operator[](const char* column) const {
  const int index = jet::SourceDatabase::ColumnIndex(*columns_, column);
  if (index < 0) vb::Raise(kItemNotFound, std::string("The old table has no column ") + column + ".");
  return values_[static_cast<size_t>(index)];
}

// The columns are filled before the first row is made, because each row keeps a pointer to them.
OldTable::OldTable(const jet::SourceDatabase& source, const std::string& table) : columns_(source.Columns(table)) {
  source.ReadRows(table, [&](const jet::Row& values) { rows_.emplace_back(columns_, values); });
}

OldTableGroups::OldTableGroups(const jet::SourceDatabase& source, const std::string& table, const char* column)
    : columns_(source.Columns(table)) {
  source.ReadRows(table, [&](const jet::Row& values) {
    OldRow row(columns_, values);
    const dao::Value& key = row[column];
    // `key` refers into `row`, so its number is taken to find the group before the row is moved
    // there.
    if (!key.IsNull()) groups_[key.AsDouble()].push_back(std::move(row));
  });
}

const std::vector<OldRow>& OldTableGroups::RowsOf(double number) const {
  // Static, so that the reference returned for an unknown number stays valid after the call.
  static const std::vector<OldRow> none;
  const auto group = groups_.find(number);
  return group == groups_.end() ? none : group->second;
}

bool Equals(const dao::Value& value, double number) { return !value.IsNull() && value.AsDouble() == number; }

bool IsAboveZero(const dao::Value& value) { return !value.IsNull() && value.AsDouble() > 0; }

}  // namespace QRD41::conversion

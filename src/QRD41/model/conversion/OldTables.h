#pragma once
// Rows of a version-3.0 table read by column name, through the source
// interface; a selection is made here in code, so no value of the old
// project ever becomes SQL text.

#include <string>
#include <unordered_map>
#include <vector>

#include "jet/SourceDatabase.h"

namespace QRD41::conversion {

class OldRow {
 public:
  OldRow(const std::vector<jet::Column>& columns, jet::Row values) : columns_(&columns), values_(std::move(values)) {}
  // The value of a column; a column the table lacks raises 3265.
  const dao::Value& operator[](const char* column) const;

 private:
  const std::vector<jet::Column>* columns_;
  jet::Row values_;
};

class OldTable {
 public:
  // Every row of `table`, in the order the file holds them.
  OldTable(const jet::SourceDatabase& source, const std::string& table);
  // The rows point at the table's columns: a table stays where it was made.
  OldTable(const OldTable&) = delete;
  OldTable& operator=(const OldTable&) = delete;
  const std::vector<OldRow>& Rows() const { return rows_; }

 private:
  std::vector<jet::Column> columns_;
  std::vector<OldRow> rows_;
};

// The rows of an old table grouped by the number in one column, each group
// in the order the file holds them; a blank is in no group. A step that
// wants the rows of each zone reads the table once, not once a zone.
class OldTableGroups {
 public:
  OldTableGroups(const jet::SourceDatabase& source, const std::string& table, const char* column);
  OldTableGroups(const OldTableGroups&) = delete;
  OldTableGroups& operator=(const OldTableGroups&) = delete;
  // The rows whose column holds `number` (none when no row does).
  const std::vector<OldRow>& RowsOf(double number) const;

 private:
  std::vector<jet::Column> columns_;
  std::unordered_map<double, std::vector<OldRow>> groups_;
};

// Comparisons with an old value as the old program made them: a blank (Null)
// equals no number and is above none, so it goes the way of "any other value".
bool Equals(const dao::Value& value, double number);
bool IsAboveZero(const dao::Value& value);

}  // namespace QRD41::conversion

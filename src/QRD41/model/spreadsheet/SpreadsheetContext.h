#pragma once
// What the spreadsheet's row sections need besides a column's cells: the
// unit system shown and the project's element lists, read once per grid.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace QRD41 {

// The elements of one library of the project, as the type rows list them:
// row 0 is the none entry (index 0), then every element in the order of its
// index table.
struct ElementRow {
  std::string name;
  int16_t index;
};
using ElementList = std::vector<ElementRow>;
struct ElementLists {
  ElementList walls, roofs, doors, windows, shades;
};
// A space usage of the program's space usage database.
struct UsageRow {
  int32_t id;
  std::string name;
};
// What the sections need besides a column's cells: the unit system the
// grid shows, the project's element lists and the space usages.
struct SpreadsheetContext {
  bool metric = false;
  ElementLists lists;
  std::filesystem::path usageDatabase;
  std::vector<UsageRow> usages;  // of the unit system shown, as the zone form lists them
};

}  // namespace QRD41

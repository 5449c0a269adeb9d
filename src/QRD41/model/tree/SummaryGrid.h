#pragma once
// The summary of a folder of the project tree: its items listed from the
// project's index tables, one row each, with a few values in the unit system
// shown. Zones, air systems and each library kind have their own columns;
// the library folder shows its five kinds one above the other. Read only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dao/Database.h"
#include "units/UnitConverter.h"

namespace QRD41::grid {

enum class ItemKind { Zones, AirSystems, Walls, Roofs, Windows, Doors, Shades };

// The tables a folder shows, in order: one for "UAZ", "SYS" and each
// library folder, five for "LIB"; none for any other key.
std::vector<ItemKind> KindsOf(std::string_view folderKey);
// The tree folder whose children are the items of a kind.
std::string_view FolderKeyOf(ItemKind kind);

// Rows a table is laid out for before it grows, its heading row included.
inline constexpr int kRowsOneTable = 24;
inline constexpr int kRowsStacked = 5;

// Headings that carry the unit of the unit system shown.
struct UnitHeadings {
  std::string zoneArea, doorArea, lighting, uValue, thickness, weight, height, width;
};
UnitHeadings HeadingsFor(bool metric);

struct GridColumn {
  std::string heading;
  int32_t widthTwips;
  bool leftAligned;  // set for the name column of every kind but air systems; numbers align right
  bool bold;         // heading in bold
};
std::vector<GridColumn> ColumnsOf(ItemKind kind, const UnitHeadings& headings);

// A row of the grid: its cells as shown, and beside each why the value it
// shows is refused (the refusal's sentence, in the unit system shown), empty
// for a value that holds.
struct GridRow {
  std::vector<std::string> cells;
  std::vector<std::string> refused;
};

// The rows of a kind's items, in the order of their names: the stored
// record whose name matches the item's (without regard to case or
// surrounding blanks), its cells as shown. An item without a record gets no
// row; so does a zone whose stored name is not the text of a zone under
// "UAZ" (compared exactly). A window's and a door's values are those of the
// item as the calculation reads it, from the project in `workFolder`, each
// one its limits refuse marked as such.
std::vector<GridRow> RowsOf(ItemKind kind, dao::Database& indexDatabase, const std::filesystem::path& workFolder,
                            const std::vector<std::string>& itemNames,
                            const std::vector<std::string>& unassignedZoneNames, const units::UnitConverter& units);

// The text of an air system type in the grid: single-zone constant volume,
// variable air volume and water-source heat pump; empty for other types.
std::string SystemTypeText(int16_t type);
// The sizing status of an air system.
std::string SizingStatusText(bool sized, bool designChanged);

}  // namespace QRD41::grid

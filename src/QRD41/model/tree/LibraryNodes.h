#pragma once
// Where a library element that a quick editor created appears in the
// project tree: its node key (the kind's word and one more than the largest
// number used after it, gaps not reused), and, while the tree's library
// branch is hidden, its row of the tree table TREEVIEW.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dao/Database.h"

namespace QRD41::tree {

// A kind of library element: its folder's key word and its tree image.
struct LibraryCategory {
  std::string_view word;  // "WALL", "ROOF", "WIND", "DOOR", "SHADE"
  int16_t image;          // 9 wall, 10 roof, 11 window, 12 door, 13 shade
};
inline constexpr LibraryCategory kWallCategory{"WALL", 9};
inline constexpr LibraryCategory kRoofCategory{"ROOF", 10};
inline constexpr LibraryCategory kWindowCategory{"WIND", 11};
inline constexpr LibraryCategory kDoorCategory{"DOOR", 12};
inline constexpr LibraryCategory kShadeCategory{"SHADE", 13};

// The key of a new element from the keys of every node of the tree: the
// word followed by 1 + the largest number written after it in a key that
// begins with the word (letter case aside); word + "1" when there is none.
std::string NextNodeKey(std::string_view word, const std::vector<std::string>& keys);

// Adds the row of a new element of `category` under its folder: key
// numbered after the category's rows, NodeSeq one more than the largest of
// the whole table (1 for an empty table). Once per element: when the
// category already has a row of record `recIndex`, nothing is added.
// Answers the row's key.
std::string AppendLibraryRow(dao::Database& db, const LibraryCategory& category, std::string_view name,
                             int16_t recIndex);
// The same on the tree database at `path`, opened for the call.
std::string AppendLibraryRow(const std::filesystem::path& path, const LibraryCategory& category,
                             std::string_view name, int16_t recIndex);

}  // namespace QRD41::tree

#pragma once
// The check of a project's databases against each other: for every kind of
// element, whether the index table lists the elements the tree table shows,
// and whether the zones under each air system in the tree are the spaces
// linked to it in System_Space_Links. It changes nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "dao/Database.h"

namespace QRD41 {

// One kind of element on both sides.
struct TableCheck {
  int32_t indexCount = 0;  // rows of the kind's index table
  int32_t treeCount = 0;   // rows of TREEVIEW for the kind
  bool ok = false;         // equal counts and every index row found in the tree
};

// The kinds in the order the check runs them.
enum class CheckedKind { AirSystems, Zones, Walls, Roofs, Windows, Doors, Shades, Schedules };
inline constexpr size_t kCheckedKinds = 8;

struct ProjectCheckResult {
  // The kinds checked, in order, up to the first error.
  std::array<std::optional<TableCheck>, kCheckedKinds> kinds;
  // Whether every air system's links agree with its zones in the tree; none
  // when the check stopped before.
  std::optional<bool> linksOk;
  // What stopped the check (a missing table, an air system without a tree
  // row), empty when it ran to its end.
  std::string error;
};

// Compares the index database with the tree database. An error ends the
// check: what was found before it stays in the result with the error's text.
ProjectCheckResult CheckProject(dao::Database& indexDb, dao::Database& treeDb);

}  // namespace QRD41

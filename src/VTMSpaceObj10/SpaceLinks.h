#pragma once
// The rows of the six Space_<Kind>_Links tables that record which walls,
// roofs, windows and skylights, doors, external shades and schedules a space
// uses. Only the space writes them; an element library removes the rows of an
// element it deletes, and the space drops that reference when it next loads.

#include <cstdint>

#include "dao/Database.h"

namespace VTMSpaceObj10 {

class CSpace;

// Replaces the space's rows in the six tables by one row per element its data
// uses, and per element type chosen for a wall or roof row that has no area
// yet (so that loading keeps it). On the way it clears what the data cannot use: the door of a wall row
// without area, door type or door quantity, and the area and window
// quantities of a wall row whose area is not above 0. Errors propagate.
void WriteSpaceLinks(dao::Database& db, int32_t spaceIndex, CSpace& space);

// Sets to 0 every element reference of the space that has no link row (only
// in memory). A missing door link clears only the door type, a missing window
// or skylight link only the type; quantities stay. Errors propagate.
void DropUnlinkedReferences(dao::Database& db, int32_t spaceIndex, CSpace& space);

}  // namespace VTMSpaceObj10

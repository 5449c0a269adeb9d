#pragma once
// The zone form's rules that need no toolkit: the order of its pages and of
// their checks, which exposure column the scroll bar shows, the edits of a
// wall or roof row, the openings that must fit their wall or roof, and the
// radiant fractions every save writes.

#include <array>
#include <cstdint>

#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpaceObj10/InternalGains.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "dao/Database.h"

namespace QRD41 {

// The pages of the zone form, in the order of its tab strip.
enum class ZonePage : int { General = 0, Internal, Walls, Roofs, Outdoor, Floors, Partitions };
inline constexpr int kZonePageCount = 7;
// The checks before a save go through the pages in this order: the pages
// of single values first, the exposure columns last.
inline constexpr std::array<ZonePage, kZonePageCount> kZoneCheckOrder = {
    ZonePage::General, ZonePage::Internal, ZonePage::Outdoor, ZonePage::Floors,
    ZonePage::Partitions, ZonePage::Walls, ZonePage::Roofs};
// Text id of a page's tab caption.
constexpr int32_t ZonePageCaption(ZonePage page) { return 3212 + static_cast<int32_t>(page); }

// Exposure columns: eight walls and four roofs, three columns in view.
inline constexpr int kWallColumns = 8;
inline constexpr int kRoofColumns = 4;
inline constexpr int kColumnsInView = 3;
// The scroll position (first column in view) that shows `column` when a
// check takes the user to it: the group of three it belongs to, the last
// group ending at the last column (walls 0, 3, 5; roofs 0, 1).
int ScrollToShowColumn(int column, int columnCount);

// Exposure codes of a roof row besides the compass points 1..16.
inline constexpr int16_t kExposureNotUsed = 0;
inline constexpr int16_t kHorizontalRoof = 17;
// The smallest slope a sloped roof takes; a sloped roof entered with none gets it.
inline constexpr auto kMinimumRoofSlope = static_cast<int16_t>(VTMSpaceObj10::SpaceLimits::RoofSlope.low);

// Counts (windows, doors, skylights) and slopes are whole numbers: half to even.
int16_t WholeNumber(double value);

// ---- General ----
// A floor without an area, or larger than the space's floor area, keeps no
// length and width of its own. True when it had any.
bool ResetFloorDimensions(VTMSpaceObj10::CSpace& space);

// ---- Wall rows ----
// A wall row whose exposure is not used holds no area, dimension, type or
// quantity; its exposure and area mode stay. True when it held any.
bool ClearUnusedWall(VTMSpaceObj10::CWallWindowStruct& row);
// The gross area typed: the dimensions no longer apply.
void SetWallGrossArea(VTMSpaceObj10::CWallWindowStruct& row, double area);
// A dimension typed: the gross area is width × height as the row holds them.
void SetWallWidth(VTMSpaceObj10::CWallWindowStruct& row, double width);
void SetWallHeight(VTMSpaceObj10::CWallWindowStruct& row, double height);
// Types of openings whose quantity is 0 are dropped (a window slot's shade
// with its window). True when any was.
bool DropTypesWithoutQuantity(VTMSpaceObj10::CWallWindowStruct& row);

// ---- Roof rows ----
bool ClearUnusedRoof(VTMSpaceObj10::CRoofStruct& row);
// Completes a used roof row: without a gross area it covers the floor area;
// a horizontal roof has no slope, a sloped one at least the minimum when it
// had none. True when the row changed.
bool CompleteRoofRow(VTMSpaceObj10::CRoofStruct& row, float floorArea);
void SetRoofGrossArea(VTMSpaceObj10::CRoofStruct& row, double area);
void SetRoofWidth(VTMSpaceObj10::CRoofStruct& row, double width);
void SetRoofLength(VTMSpaceObj10::CRoofStruct& row, double length);
// Skylights typed without a quantity are dropped. True when any was.
bool DropSkylightWithoutQuantity(VTMSpaceObj10::CRoofStruct& row);

// ---- Openings that must fit ----
// Areas (ft²) of `quantity` elements of a library, from the sizes in the
// project's index database; an element without an index row adds nothing.
double DoorsArea(dao::Database& db, int16_t doorType, double quantity);
double WindowsArea(dao::Database& db, int16_t windowType, double quantity);
// Openings equal to the gross area fit.
bool WallOpeningsFit(dao::Database& db, const VTMSpaceObj10::CWallWindowStruct& row);
bool SkylightsFit(dao::Database& db, const VTMSpaceObj10::CRoofStruct& row);

// The radiant fractions every save writes: the space library's rule.
using VTMSpaceObj10::WriteRadiantFractions;

}  // namespace QRD41

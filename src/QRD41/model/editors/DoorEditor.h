#pragma once
// The door's own rules: a door's area is either typed (height and width
// then 0) or the product of its height and width; its glass cannot be
// larger than the door.

#include <cstdint>

#include "VTMDoorObj10/CDoor.h"

namespace QRD41 {

inline constexpr int32_t kGlassLargerThanDoor = 2856;
inline constexpr int32_t kGlassLargerThanDoorModal = 2864;
// A value the door holds outside the limits its store reads it back with.
inline constexpr int32_t kStoredValueOutsideLimits = 6846;

// A typed gross area: height and width no longer describe the door.
void SetDoorArea(VTMDoorObj10::CDoor& door, double area);
// A typed height or width: the area becomes height × width once either is
// given; with both 0 the area stays as it was.
void SetDoorHeight(VTMDoorObj10::CDoor& door, double height);
void SetDoorWidth(VTMDoorObj10::CDoor& door, double width);
bool GlassFitsDoor(const VTMDoorObj10::CDoor& door);

}  // namespace QRD41

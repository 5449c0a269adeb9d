#pragma once
// Geometry of an exposure: the azimuth of a surface, and the part of a
// window's glass that the sun reaches past its external shade (reveal,
// overhang and side fins).

#include <cstdint>

#include "VTMShadeObj10/VTMShadeObjStruct.h"

namespace VTMDesignLoadObj11 {

// Degrees to radians as the load engine converts them (single precision).
inline constexpr float RadiansPerDegree = 0.017453294f;

// Surface azimuth in degrees of an exposure, on the reference of the solar
// azimuth (0 facing south, east positive): exposure 1 (north) −180, then
// 180 − 22.5·(n − 1), so 5 (east) 90, 9 (south) 0, 13 (west) −90; the
// horizontal exposure 17 gives 0.
float fnExposureAngle(int16_t exposure);

// Sunlit fraction (0 to 1, in hundredths) of glass `height` × `width` feet
// behind the shade, for a sun at `altitude` radians and `azimuthDifference`
// radians (solar azimuth minus surface azimuth, in any turn: it is brought
// into −π…π here). The shade's lengths are in inches. A sun below 1° counts
// as unshaded, a sun more than 89.5° off the surface normal as fully shaded.
// The glass is counted on a grid of 10 × 10 cells; a cell is shaded when its
// centre lies in (or on the edge of) a shadow. Raises Division by zero (11)
// for glass without height or width where a shadow edge must be placed on it.
float fnShade(const VTMShadeObj10::ShadeRecord& shade, float height, float width, float altitude,
              float azimuthDifference);

}  // namespace VTMDesignLoadObj11

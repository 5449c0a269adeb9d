#pragma once
// The zones of a version-3.0 project, each stored as a new space with its
// internal loads, up to eight walls with their windows and external shades,
// up to four roofs with their skylights, infiltration, floor and up to two
// partitions; the rows a space has no room for are reported in the log.

#include <cstdint>

#include "QRD41/model/conversion/ConversionContext.h"

namespace QRD41::conversion {

// True when every zone was converted; the spaces made are then in
// context.zones. A failure has been shown to the user.
bool ZoneDataConversion(ConversionContext& context);

// The rows the zones' envelopes add to the project tree: the library
// elements their conversion makes (one wall and one roof assembly for all,
// an external shade for each fenestration type a zone's rows use, a window
// for each glass type of a wall the space has room for, a skylight for each
// such roof with glass).
int32_t EnvelopeTreeRows(ConversionContext& context);

// Heads the zone section of the log before its first line; once a run.
void WriteZoneLogHeader(ConversionContext& context);

// The space library's wall exposure of an old orientation (1 to 8); 0 for
// any other.
int16_t GetNewExposure(int16_t oldExposure);

// The building weight class of an old zone weight: 30 (30 to 50), 70 (51 to
// 100), else 130.
float BuildingWeightClass(float weight);

}  // namespace QRD41::conversion

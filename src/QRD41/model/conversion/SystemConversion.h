#pragma once
// The air handlers of a version-3.0 project, each stored as an air system of
// the mapped type (single-zone, variable volume or water-source heat pump)
// with its inputs and one zone per connected old zone, that zone holding the
// space the zone step made (a numbered copy of it for every further system).

#include <cstdint>
#include <string>

#include "QRD41/model/conversion/ConversionContext.h"

namespace QRD41::conversion {

// True when every old air handler was converted. A failure has been shown
// to the user.
bool SystemDataConversion(ConversionContext& context);

// Refuses (Overflow), before anything is converted, an old project that no
// project can hold: more spaces than a project holds (each old zone, and a
// copy of it for every further air system it serves), or more rows than the
// project tree holds (those spaces, the air systems, the library elements
// the zones' envelopes make and the tree's own rows), so that a conversion
// never fails for want of room after it has started.
void RefuseBeyondCapacity(ConversionContext& context);

// The new system type of an old one: 1, 8 or 14; 0 for an old type outside
// 1 to 7, which no air system may take.
struct SystemTypeChoice {
  int16_t type = 0;
  bool coolingUsed = false;
  bool heatingUsed = false;
  bool reheat = false;
};
SystemTypeChoice MapSystemType(int16_t oldType, int16_t zones, const std::string& commonAH);

}  // namespace QRD41::conversion

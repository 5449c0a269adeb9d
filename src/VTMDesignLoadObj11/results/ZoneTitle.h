#pragma once
// The name a zone goes by in the reports and messages of a design
// calculation.

#include <string>
#include <string_view>

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

// Trimmed: its first space's name for a zone of one space (every system type
// but the single-zone one), the zone's own name for the one zone of a
// single-zone system; the other when that one is empty.
inline std::string ZoneTitle(bool singleZoneSystem, std::string_view zoneName, std::string_view firstSpaceName) {
  const std::string own = vb::Trim(zoneName), space = vb::Trim(firstSpaceName);
  if (singleZoneSystem) return own.empty() ? space : own;
  return space.empty() ? own : space;
}

}  // namespace VTMDesignLoadObj11

#pragma once
// Errors of the equipment tag export, each with a fixed description given
// where it is raised.

#include <cstdint>

#include "vb/Error.h"

namespace QRD41TAG2 {

// A tag was to be numbered but its name is blank.
inline constexpr int32_t kErrNoTagName = vb::vbObjectError + 1;

}  // namespace QRD41TAG2

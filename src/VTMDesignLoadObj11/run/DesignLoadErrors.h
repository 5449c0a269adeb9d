#pragma once
// Errors of the design load library that more than one of its classes
// raises: the component error base plus n. (The results file's own error is
// in DesignLoadFile.h.)

#include <cstdint>

#include "vb/Error.h"

namespace VTMDesignLoadObj11 {

// A space of a zone has no record to read: "Cannot load space file".
inline constexpr int32_t ErrCannotLoadSpace = vb::vbObjectError + 102;
// A calculation method other than 0 or 1: "Calculation method not supported."
inline constexpr int32_t ErrMethodNotSupported = vb::vbObjectError + 130;
// A supply air reset on the outdoor air between two equal outdoor
// temperatures: the air system is refused before anything is calculated. Its
// description names the air system, the cooling or heating reset and the two
// temperatures.
inline constexpr int32_t ErrOutdoorResetWithoutRange = vb::vbObjectError + 136;
// An engine of the calculation (space loads, airflow sizing) reported a
// failure and the run stops: "The space load calculation failed." or "The
// airflow sizing failed."
inline constexpr int32_t ErrEngineFailed = vb::vbObjectError + 132;

}  // namespace VTMDesignLoadObj11

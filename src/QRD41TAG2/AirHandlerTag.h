#pragma once
// The fields of a central air system's air handler tag and of a fan coil
// system's common ventilation unit tag, from the system's stored sizing
// results. Values in °F, cfm, US gpm, MBH and feet.

#include <cstdint>
#include <optional>
#include <vector>

#include "QRD41TAG2/SystemResults.h"
#include "QRD41TAG2/TerminalTag.h"

namespace QRD41TAG2 {

// Equipment class 1 to 5 gives the code 0 to 4.
int32_t AirHandlerTypeCode(int32_t equipClass);
// The economizer and humidity control, the site, the central, precool and
// preheat coils and the supply and return fans. A tempering ventilation
// unit has no central coils: it reports its precool and preheat coils as
// its cooling and heating coils.
std::vector<TagField> AirHandlerFields(const TagCommon& common, const SystemResults& sources);

// By the fan coil system's type; none for a type without a code.
std::optional<int32_t> FanCoilUnitTypeCode(int32_t systemType);

// A common ventilation unit whose precool or preheat coil is water-source
// (source 2) is reported as a terminal unit; any other as an air handler.
bool CommonVentIsTerminal(int32_t precoolSource, int32_t preheatSource);
std::optional<int32_t> CommonVentTypeCode(int32_t precoolSource, int32_t preheatSource);
std::vector<TagField> CommonVentUnitFields(const TagCommon& common, const SystemResults& sources);

}  // namespace QRD41TAG2

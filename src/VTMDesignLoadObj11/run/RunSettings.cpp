/*
 * Packs eighteen positional values into a RunSettings, copying each text so that the result does
 * not depend on the caller's buffers.
 */
#include "VTMDesignLoadObj11/run/RunSettings.h"

namespace VTMDesignLoadObj11 {

RunSettings RunSettingsOf(std::string_view szIndexDBName, std::string_view szWeatherDBName,
                          std::string_view szErrorDBName, std::string_view szDesWthFileName,
                          std::string_view szSpaceFileName, std::string_view szScheduleFileName,
                          std::string_view szShadeFileName, std::string_view szDoorFileName,
                          std::string_view szWallFileName, std::string_view szWindowFileName,
                          std::string_view szRoofFileName, std::string_view szRTSDatabase,
                          std::string_view szWorkPath, std::string_view szFilePrefix,
                          std::string_view szDesLoadFilePrefix, bool bForPeakHour, int16_t nMonth, int16_t nHour) {
  // The values fill the struct by position, so their order here must match the order in which
  // RunSettings declares its fields. The first fifteen are all strings: two of them swapped, or a
  // field moved in the header, would still compile and put a path under the wrong name. A new
  // field needs a parameter and an entry at the same place.
  return RunSettings{std::string(szIndexDBName),     std::string(szWeatherDBName),  std::string(szErrorDBName),
                     std::string(szDesWthFileName),  std::string(szSpaceFileName),  std::string(szScheduleFileName),
                     std::string(szShadeFileName),   std::string(szDoorFileName),   std::string(szWallFileName),
                     std::string(szWindowFileName),  std::string(szRoofFileName),   std::string(szRTSDatabase),
                     std::string(szWorkPath),        std::string(szFilePrefix),     std::string(szDesLoadFilePrefix),
                     bForPeakHour,                   nMonth,                        nHour};
}

}  // namespace VTMDesignLoadObj11

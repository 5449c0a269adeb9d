/*
 * Fills the settings record of a calculation in one step, leaving the mapping of arguments to
 * fields to RunSettingsOf.
 */
#include "VTMDesignLoadObj11/run/CDLCommonData.h"

namespace VTMDesignLoadObj11 {

// The first fifteen arguments share one type, so two swapped paths would compile and land in each
// other's fields. Their order must match RunSettingsOf's in the call below. The whole record is
// replaced, so values set earlier through the single setters do not survive this call.
void CDLCommonData::Populate(std::string_view szIndexDBName, std::string_view szWeatherDBName,
                             std::string_view szErrorDBName, std::string_view szDesWthFileName,
                             std::string_view szSpaceFileName, std::string_view szScheduleFileName,
                             std::string_view szShadeFileName, std::string_view szDoorFileName,
                             std::string_view szWallFileName, std::string_view szWindowFileName,
                             std::string_view szRoofFileName, std::string_view szRTSDatabase,
                             std::string_view szWorkPath, std::string_view szFilePrefix,
                             std::string_view szDesLoadFilePrefix, bool bForPeakHour, int16_t nMonth, int16_t nHour) {
  m_settings = RunSettingsOf(szIndexDBName, szWeatherDBName, szErrorDBName, szDesWthFileName, szSpaceFileName,
                             szScheduleFileName, szShadeFileName, szDoorFileName, szWallFileName, szWindowFileName,
                             szRoofFileName, szRTSDatabase, szWorkPath, szFilePrefix, szDesLoadFilePrefix,
                             bForPeakHour, nMonth, nHour);
}

}  // namespace VTMDesignLoadObj11

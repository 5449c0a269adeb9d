#pragma once
// The settings of one design load calculation: the paths of the project's
// databases and data files, the results file's folder and prefix, and the
// hour at which each space's loads are reported. Values only: nothing here
// checks or opens them.

#include <cstdint>
#include <string>
#include <string_view>

namespace VTMDesignLoadObj11 {

// The eighteen settings of a run, in their storage order. Fill them by name:
//   RunSettings settings;
//   settings.IndexDBName = ...;
struct RunSettings {
  std::string IndexDBName;              // the project's index database
  std::string WeatherDBName;            // the city weather database (kept only)
  std::string ErrorDBName;              // the report error-text database (kept only)
  std::string DesWthFileName;           // the design weather file (kept only)
  std::string SpaceFileName;            // the space data file
  std::string ScheduleFileName;         // the schedule data file
  std::string ShadeFileName;            // the external shade data file
  std::string DoorFileName;             // the door data file
  std::string WallFileName;             // the wall data file
  std::string WindowFileName;           // the window data file
  std::string RoofFileName;             // the roof data file
  std::string RTSDatabase;              // the radiant time series coefficient database
  std::string WorkPath;                 // folder of the results file
  std::string FilePrefix;               // the project's file prefix (kept only)
  std::string DesLoadFilePrefix;        // name prefix of the results file
  bool ForPeakHour = false;              // true: each space at its own peak; false: at Month and Hour
  int16_t Month = 0;                     // report month 1..12 when ForPeakHour is false
  int16_t Hour = 0;                      // report hour 0..23 when ForPeakHour is false

  bool operator==(const RunSettings&) const = default;
};

// The settings from the eighteen values in their storage order, for callers
// that pass them by position.
RunSettings RunSettingsOf(std::string_view szIndexDBName, std::string_view szWeatherDBName,
                          std::string_view szErrorDBName, std::string_view szDesWthFileName,
                          std::string_view szSpaceFileName, std::string_view szScheduleFileName,
                          std::string_view szShadeFileName, std::string_view szDoorFileName,
                          std::string_view szWallFileName, std::string_view szWindowFileName,
                          std::string_view szRoofFileName, std::string_view szRTSDatabase,
                          std::string_view szWorkPath, std::string_view szFilePrefix,
                          std::string_view szDesLoadFilePrefix, bool bForPeakHour, int16_t nMonth, int16_t nHour);

}  // namespace VTMDesignLoadObj11

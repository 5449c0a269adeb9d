#pragma once
// What the steps of the conversion of a version-3.0 project share: the old
// database, read through the source-database interface; where the new
// project's files are; the progress shown while a step runs; and what one
// step leaves for the next.

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "jet/SourceDatabase.h"

namespace QRD41::conversion {

// The conversion's status window: the running step's title and its progress
// bar (0 to 100), reset when a step starts.
class ConversionProgress {
 public:
  virtual ~ConversionProgress() = default;
  virtual void StartStep(const std::string& title) = 0;
  virtual void SetProgress(int32_t percent) = 0;
};

struct ConversionContext {
  const jet::SourceDatabase& source;
  std::filesystem::path workFolder;     // the new project's working folder
  std::string filePrefix;               // the program code its files start with
  std::filesystem::path programFolder;  // holds the old city lookup
  ConversionProgress& progress;
  std::ostream& log;  // "LOG.txt", written line by line

  // The design dry-bulb temperatures of the converted weather (°F), for the zones.
  float summerDB = 0;
  float winterDB = 0;

  int32_t percent = 0;

  // What the zone step made of each old zone (by its Id), for the air systems.
  struct ConvertedZone {
    int16_t spaceIndex = 0;
    std::string name;
    int16_t useCount = 0;  // 0 until an air system has taken the zone
  };
  std::map<int32_t, ConvertedZone> zones;
  bool zoneLogHeader = false;  // the zone section of the log has its heading

  // A project file: the working folder, the program code and the suffix.
  std::filesystem::path ProjectFile(std::string_view suffix) const {
    return workFolder / (filePrefix + std::string(suffix));
  }
  // One line of the log, ended as the log's lines always are.
  void WriteLogLine(const std::string& line = {}) { log << line << "\r\n"; }

  // Starts a step: its title, the bar back at 0.
  void StartStep(const std::string& title) {
    percent = 0;
    progress.StartStep(title);
    progress.SetProgress(0);
  }
  // Moves the bar on by `step`, never past 100.
  void UpdateProgress(int16_t step) {
    percent = percent + step <= 100 ? percent + step : 100;
    progress.SetProgress(percent);
  }
};

}  // namespace QRD41::conversion

#pragma once
// The settings of one design load calculation: the paths of the project's
// databases and data files, the results file's folder and prefix, and the
// hour at which each space's loads are reported. It holds values only: it
// checks nothing and opens nothing; the readers fail on bad values in their
// own way. The facade fills it in Setup and lends it to every engine it runs.

#include <cstdint>
#include <string>
#include <string_view>

#include "VTMDesignLoadObj11/run/RunSettings.h"

namespace VTMDesignLoadObj11 {

// The record the class stores: the eighteen settings by name.
using DLCommonDataRec = RunSettings;

class CDLCommonData {
 public:
  CDLCommonData() = default;

  const std::string& IndexDBName() const { return m_settings.IndexDBName; }
  void SetIndexDBName(std::string_view value) { m_settings.IndexDBName = value; }
  const std::string& WeatherDBName() const { return m_settings.WeatherDBName; }
  void SetWeatherDBName(std::string_view value) { m_settings.WeatherDBName = value; }
  const std::string& ErrorDBName() const { return m_settings.ErrorDBName; }
  void SetErrorDBName(std::string_view value) { m_settings.ErrorDBName = value; }
  const std::string& DesWthFileName() const { return m_settings.DesWthFileName; }
  void SetDesWthFileName(std::string_view value) { m_settings.DesWthFileName = value; }
  const std::string& SpaceFileName() const { return m_settings.SpaceFileName; }
  void SetSpaceFileName(std::string_view value) { m_settings.SpaceFileName = value; }
  const std::string& ScheduleFileName() const { return m_settings.ScheduleFileName; }
  void SetScheduleFileName(std::string_view value) { m_settings.ScheduleFileName = value; }
  const std::string& ShadeFileName() const { return m_settings.ShadeFileName; }
  void SetShadeFileName(std::string_view value) { m_settings.ShadeFileName = value; }
  const std::string& DoorFileName() const { return m_settings.DoorFileName; }
  void SetDoorFileName(std::string_view value) { m_settings.DoorFileName = value; }
  const std::string& WallFileName() const { return m_settings.WallFileName; }
  void SetWallFileName(std::string_view value) { m_settings.WallFileName = value; }
  const std::string& WindowFileName() const { return m_settings.WindowFileName; }
  void SetWindowFileName(std::string_view value) { m_settings.WindowFileName = value; }
  const std::string& RoofFileName() const { return m_settings.RoofFileName; }
  void SetRoofFileName(std::string_view value) { m_settings.RoofFileName = value; }
  const std::string& RTSDatabase() const { return m_settings.RTSDatabase; }
  void SetRTSDatabase(std::string_view value) { m_settings.RTSDatabase = value; }
  const std::string& WorkPath() const { return m_settings.WorkPath; }
  void SetWorkPath(std::string_view value) { m_settings.WorkPath = value; }
  const std::string& FilePrefix() const { return m_settings.FilePrefix; }
  void SetFilePrefix(std::string_view value) { m_settings.FilePrefix = value; }
  const std::string& DesLoadFilePrefix() const { return m_settings.DesLoadFilePrefix; }
  void SetDesLoadFilePrefix(std::string_view value) { m_settings.DesLoadFilePrefix = value; }
  bool ForPeakHour() const { return m_settings.ForPeakHour; }
  void SetForPeakHour(bool value) { m_settings.ForPeakHour = value; }
  int16_t Month() const { return m_settings.Month; }
  void SetMonth(int16_t value) { m_settings.Month = value; }
  int16_t Hour() const { return m_settings.Hour; }
  void SetHour(int16_t value) { m_settings.Hour = value; }

  // Stores all eighteen settings, unchanged, in one call (see RunSettingsOf).
  void Populate(std::string_view szIndexDBName, std::string_view szWeatherDBName, std::string_view szErrorDBName,
                std::string_view szDesWthFileName, std::string_view szSpaceFileName,
                std::string_view szScheduleFileName, std::string_view szShadeFileName, std::string_view szDoorFileName,
                std::string_view szWallFileName, std::string_view szWindowFileName, std::string_view szRoofFileName,
                std::string_view szRTSDatabase, std::string_view szWorkPath, std::string_view szFilePrefix,
                std::string_view szDesLoadFilePrefix, bool bForPeakHour, int16_t nMonth, int16_t nHour);

  // Empty texts, ForPeakHour false, Month and Hour 0: the state of a new object.
  void Clear() { m_settings = DLCommonDataRec{}; }

  // Copies this object's settings into obRef; this object is left unchanged.
  void CopyConstruct(CDLCommonData& obRef) const { obRef.m_settings = m_settings; }

  DLCommonDataRec GetStruct() const { return m_settings; }
  void SetStruct(const DLCommonDataRec& record) { m_settings = record; }

 private:
  DLCommonDataRec m_settings;
};

}  // namespace VTMDesignLoadObj11

#pragma once
// The file set and report settings of one report input check: the project's
// databases and element files, its working folder and file prefixes, and the
// design hour the reports are for. A plain value holder: it checks nothing
// and opens nothing. The check works on its own copy (CopyConstruct).

#include <cstdint>
#include <filesystem>
#include <string>

#include "VTMSystemObj10/Enums.h"
#include "vb/Trap.h"

namespace QRD41SCM {

// The eighteen values, for Populate.
struct CommonValues {
  std::filesystem::path IndexDBName;   // the project index database ("<prefix>INX.MDB")
  std::filesystem::path WeatherDBName;
  std::filesystem::path ErrorDBName;   // the report error database, "RPTERR42.MDB" of the program folder
  std::filesystem::path DesWthFileName;
  std::filesystem::path SpaceFileName;   // read by the space checks
  std::filesystem::path ScheduleFileName;
  std::filesystem::path ShadeFileName;
  std::filesystem::path DoorFileName;    // read by the space checks
  std::filesystem::path WallFileName;
  std::filesystem::path WindowFileName;  // read by the space checks
  std::filesystem::path RoofFileName;
  std::filesystem::path SimWeatherFileName;
  std::filesystem::path WorkPath;  // the project's working folder, where the air system files are
  std::string FilePrefix;          // the project file prefix
  std::string DesLoadFilePrefix;
  bool ForPeakHour = false;
  VTMSystemObj10::Months Month{};
  int16_t Hour = 0;
};

class CSCCommonData {
 public:
  CSCCommonData() { Clear(); }
  CSCCommonData(const CSCCommonData&) = delete;  // copies are made by CopyConstruct
  CSCCommonData& operator=(const CSCCommonData&) = delete;

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;

  // Stores every value, in declaration order. A month beyond 16 bits stops
  // it there (OnError "Populate()"): Month and Hour keep their values.
  void Populate(const CommonValues& values);
  // Empty texts, False and zeros.
  void Clear() { values_ = CommonValues{}; }
  // Writes this object's values into obRef; this object is not changed.
  void CopyConstruct(CSCCommonData& obRef) const { obRef.values_ = values_; }

  const CommonValues& Values() const { return values_; }

  const std::filesystem::path& IndexDBName() const { return values_.IndexDBName; }
  void SetIndexDBName(std::filesystem::path value) { values_.IndexDBName = std::move(value); }
  const std::filesystem::path& WeatherDBName() const { return values_.WeatherDBName; }
  void SetWeatherDBName(std::filesystem::path value) { values_.WeatherDBName = std::move(value); }
  const std::filesystem::path& ErrorDBName() const { return values_.ErrorDBName; }
  void SetErrorDBName(std::filesystem::path value) { values_.ErrorDBName = std::move(value); }
  const std::filesystem::path& DesWthFileName() const { return values_.DesWthFileName; }
  void SetDesWthFileName(std::filesystem::path value) { values_.DesWthFileName = std::move(value); }
  const std::filesystem::path& SpaceFileName() const { return values_.SpaceFileName; }
  void SetSpaceFileName(std::filesystem::path value) { values_.SpaceFileName = std::move(value); }
  const std::filesystem::path& ScheduleFileName() const { return values_.ScheduleFileName; }
  void SetScheduleFileName(std::filesystem::path value) { values_.ScheduleFileName = std::move(value); }
  const std::filesystem::path& ShadeFileName() const { return values_.ShadeFileName; }
  void SetShadeFileName(std::filesystem::path value) { values_.ShadeFileName = std::move(value); }
  const std::filesystem::path& DoorFileName() const { return values_.DoorFileName; }
  void SetDoorFileName(std::filesystem::path value) { values_.DoorFileName = std::move(value); }
  const std::filesystem::path& WallFileName() const { return values_.WallFileName; }
  void SetWallFileName(std::filesystem::path value) { values_.WallFileName = std::move(value); }
  const std::filesystem::path& WindowFileName() const { return values_.WindowFileName; }
  void SetWindowFileName(std::filesystem::path value) { values_.WindowFileName = std::move(value); }
  const std::filesystem::path& RoofFileName() const { return values_.RoofFileName; }
  void SetRoofFileName(std::filesystem::path value) { values_.RoofFileName = std::move(value); }
  const std::filesystem::path& SimWeatherFileName() const { return values_.SimWeatherFileName; }
  void SetSimWeatherFileName(std::filesystem::path value) { values_.SimWeatherFileName = std::move(value); }
  const std::filesystem::path& WorkPath() const { return values_.WorkPath; }
  void SetWorkPath(std::filesystem::path value) { values_.WorkPath = std::move(value); }
  const std::string& FilePrefix() const { return values_.FilePrefix; }
  void SetFilePrefix(std::string value) { values_.FilePrefix = std::move(value); }
  const std::string& DesLoadFilePrefix() const { return values_.DesLoadFilePrefix; }
  void SetDesLoadFilePrefix(std::string value) { values_.DesLoadFilePrefix = std::move(value); }
  bool ForPeakHour() const { return values_.ForPeakHour; }
  void SetForPeakHour(bool value) { values_.ForPeakHour = value; }
  // Held in 16 bits: a month beyond them is reported (OnError
  // "Month [PropertyLet]") and not stored.
  VTMSystemObj10::Months Month() const { return values_.Month; }
  void SetMonth(VTMSystemObj10::Months value);
  int16_t Hour() const { return values_.Hour; }
  void SetHour(int16_t value) { values_.Hour = value; }

 private:
  vb::ErrorSource Source() const;
  void StoreMonth(VTMSystemObj10::Months value);

  CommonValues values_;
};

}  // namespace QRD41SCM

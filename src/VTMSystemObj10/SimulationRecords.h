#pragma once
// The results of an hour-by-hour simulation that an air system keeps after
// its sizing results: zone temperature statistics (one CCZoneTemperature per
// zone, 42 bytes), the unmet-load statistics of six kinds of equipment
// (CCSysUnmetLoads, 6 x 219 bytes) and one year of hourly values per output
// channel of the header (CCSysHourlyResults, 8760 values, in the collection
// CCSysHourlySimData). Temperatures in deg F.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "VTMSystemObj10/Enums.h"
#include "VTMSystemObj10/RecordClass.h"
#include "vb/Array.h"
#include "vb/BinaryFile.h"
#include "vb/Boolean.h"
#include "vb/FixedString.h"
#include "vb/RecordObject.h"
#include "vb/Trap.h"

namespace VTMSystemObj10 {

struct ZoneTemperatureRecord {
  float OccMaxTemp = 0;
  float OccMinTemp = 0;
  float UnoccMaxTemp = 0;
  float UnoccMinTemp = 0;
  float OccClgLimitTemp = 0;
  float OccHtgLimitTemp = 0;
  float UnoccClgLimitTemp = 0;
  float UnoccHtgLimitTemp = 0;
  vb::Array<int16_t, 1, 5> StatusHours;  // hours in each of five zone temperature classes

  template <class IO>
  void Fields(IO& io) {
    io(OccMaxTemp); io(OccMinTemp); io(UnoccMaxTemp); io(UnoccMinTemp); io(OccClgLimitTemp); io(OccHtgLimitTemp);
    io(UnoccClgLimitTemp); io(UnoccHtgLimitTemp); io(StatusHours);
  }
};

class CCZoneTemperature : public vb::RecordObject<ZoneTemperatureRecord> {
 public:
  CCZoneTemperature() : RecordObject(LibraryName, "CCZoneTemperature") {}

  VTM_PROPERTY(float, OccMaxTemp)
  VTM_PROPERTY(float, OccMinTemp)
  VTM_PROPERTY(float, UnoccMaxTemp)
  VTM_PROPERTY(float, UnoccMinTemp)
  VTM_PROPERTY(float, OccClgLimitTemp)
  VTM_PROPERTY(float, OccHtgLimitTemp)
  VTM_PROPERTY(float, UnoccClgLimitTemp)
  VTM_PROPERTY(float, UnoccHtgLimitTemp)
  int16_t StatusHours(int16_t Index) const { return GetItem("StatusHours", &ZoneTemperatureRecord::StatusHours, Index); }
  void SetStatusHours(int16_t Index, int16_t value) {
    LetItem("StatusHours", &ZoneTemperatureRecord::StatusHours, Index, value);
  }

  void ResetData() {
    vb::TrapVoid(Source(), "ResetData()", [&] { record_ = {}; });
  }
};

// The statistics of one kind of equipment, twelve classes each.
struct UnmetLoadsRecord {
  vb::Boolean StatsProvided;
  vb::FixedString<25> EqptType;
  vb::Array<float, 1, 12> CapSufficient;
  vb::Array<float, 1, 12> CapDeficientBy5;
  vb::Array<float, 1, 12> CapDeficientBy10;
  vb::Array<float, 1, 12> CapDeficientOver10;

  template <class IO>
  void Fields(IO& io) {
    io(StatsProvided); io(EqptType); io(CapSufficient); io(CapDeficientBy5); io(CapDeficientBy10);
    io(CapDeficientOver10);
  }
};

// The six records in UnmetLoadTypes order, as they lie in the file.
struct UnmetLoadsBlock {
  vb::Array<UnmetLoadsRecord, 1, 6> Records;

  template <class IO>
  void Fields(IO& io) { io(Records); }
};

// A statistic of equipment ULType (UnmetLoadTypes 1 to 6) and class Index
// (1 to 12); anything else is Subscript out of range through OnError.
#define VTM_UNMET_STATISTIC(Name)                                                              \
  float Name(UnmetLoadTypes ULType, int16_t Index) const {                                    \
    return vb::Trap(Source(), vb::PropertyGet(#Name), 0.0f,                                   \
                    [&] { return Of(ULType).Name(Index); });                                  \
  }                                                                                            \
  void Set##Name(UnmetLoadTypes ULType, int16_t Index, float value) {                          \
    vb::TrapVoid(Source(), vb::PropertyLet(#Name), [&] { Of(ULType).Name(Index) = value; });  \
  }

class CCSysUnmetLoads : public vb::RecordObject<UnmetLoadsBlock> {
 public:
  CCSysUnmetLoads() : RecordObject(LibraryName, "CCSysUnmetLoads") {}

  bool StatsProvided(UnmetLoadTypes ULType) const {
    return vb::Trap(Source(), vb::PropertyGet("StatsProvided"), false, [&] { return bool(Of(ULType).StatsProvided); });
  }
  void SetStatsProvided(UnmetLoadTypes ULType, bool value) {
    vb::TrapVoid(Source(), vb::PropertyLet("StatsProvided"), [&] { Of(ULType).StatsProvided = value; });
  }
  // All 25 characters, padding included.
  std::string EqptType(UnmetLoadTypes ULType) const {
    return vb::Trap(Source(), vb::PropertyGet("EqptType"), std::string(), [&] { return Of(ULType).EqptType.Get(); });
  }
  void SetEqptType(UnmetLoadTypes ULType, std::string_view value) {
    vb::TrapVoid(Source(), vb::PropertyLet("EqptType"), [&] { Of(ULType).EqptType = value; });
  }
  VTM_UNMET_STATISTIC(CapSufficient)
  VTM_UNMET_STATISTIC(CapDeficientBy5)
  VTM_UNMET_STATISTIC(CapDeficientBy10)
  VTM_UNMET_STATISTIC(CapDeficientOver10)

  // The six records together, and the record of one kind of equipment (an
  // empty record for a bad type).
  using RecordObject::GetStruct;
  UnmetLoadsRecord GetStruct(UnmetLoadTypes ULType) const {
    return vb::Trap(Source(), "GetStruct()", UnmetLoadsRecord{}, [&] { return Of(ULType); });
  }

  void ResetData() {
    vb::TrapVoid(Source(), "ResetData()", [&] { record_ = {}; });
  }

 private:
  const UnmetLoadsRecord& Of(UnmetLoadTypes t) const { return record_.Records(static_cast<int>(t)); }
  UnmetLoadsRecord& Of(UnmetLoadTypes t) { return record_.Records(static_cast<int>(t)); }
};

#undef VTM_UNMET_STATISTIC

inline constexpr int HoursPerYear = 8760;

struct HourlyResultsRecord {
  vb::Array<float, 1, HoursPerYear> HourlyResult;  // hour 1 of the year first

  template <class IO>
  void Fields(IO& io) { io(HourlyResult); }
};

class CCSysHourlyResults : public vb::RecordObject<HourlyResultsRecord> {
 public:
  CCSysHourlyResults() : RecordObject(LibraryName, "CCSysHourlyResults") {}

  float HourlyResult(int16_t Index) const { return GetItem("HourlyResult", &HourlyResultsRecord::HourlyResult, Index); }
  void SetHourlyResult(int16_t Index, float value) {
    LetItem("HourlyResult", &HourlyResultsRecord::HourlyResult, Index, value);
  }

  void ResetData() {
    vb::TrapVoid(Source(), "ResetData()", [&] { record_.HourlyResult.Fill(0); });
  }
};

// The hourly result series of an air system, one per output channel, at
// positions from 1. A copy made by CopyConstruct shares the very same series
// with the object it was copied from.
class CCSysHourlySimData {
 public:
  CCSysHourlySimData() = default;
  CCSysHourlySimData(const CCSysHourlySimData&) = delete;
  CCSysHourlySimData& operator=(const CCSysHourlySimData&) = delete;

  vb::ErrorEvent OnError;

  // Appends a series of 8760 zeros and answers it.
  CCSysHourlyResults* Add();
  // The series at a position from 1; nullptr after reporting a bad position.
  CCSysHourlyResults* Item(int32_t vntIndexKey);
  int32_t Count() const;
  void Remove(int32_t vntIndexKey);
  void Clear() { members_->clear(); }
  // Zeroes every series; their number stays.
  void ResetData();

  // Replaces the series by `count` series read one after the other from
  // nPos. False when count is below 1 or a series cannot be read (the series
  // added so far, the failed one included, stay).
  [[nodiscard]] bool Load(vb::BinaryFile& file, int64_t nPos, int16_t count);
  // Writes series 1 to `count` one after the other from nPos; false when
  // count is below 1 or a series cannot be written or does not exist.
  [[nodiscard]] bool Save(vb::BinaryFile& file, int64_t nPos, int16_t count);

  // From now on holds the other's series themselves.
  void CopyConstruct(const CCSysHourlySimData& other);

 private:
  using Members = std::vector<std::unique_ptr<CCSysHourlyResults>>;

  vb::ErrorSource Source() const { return {&OnError, LibraryName, "CCHourlySimData"}; }
  CCSysHourlyResults& At(int32_t position) const;

  std::shared_ptr<Members> members_ = std::make_shared<Members>();
};

}  // namespace VTMSystemObj10

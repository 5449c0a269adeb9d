#pragma once
// The schedule record of the schedule data file: 792 bytes, record k at byte
// offset 792 × k, record 0 the default schedule. A schedule names up to eight
// 24-hour profiles and, for every month and day type, the profile that applies.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "vb/Array.h"
#include "vb/FixedString.h"

namespace VTMSchedObj10 {

enum ScheduleTypes : int32_t {
  ST_FRACTIONAL = 0,  // hourly values are percentages of the full load
  ST_FAN_TSTAT = 1,   // 0 marks a fan-off hour, anything else a fan-on hour
  ST_RATE = 2,
};

// Day type 0 is the design day, the only one the load calculations read.
inline constexpr int DesignDay = 0;
inline constexpr int LastDayType = 8;

struct ScheduleRecord {
  static constexpr std::size_t Length = 792;
  static constexpr std::string_view DefaultNameWord = "Schedule";

  vb::FixedString<30> Name;
  int16_t ScheduleType = 0;  // a ScheduleTypes value; any 16-bit value is kept
  vb::Array<vb::FixedString<20>, 1, 8> ProfileName;
  vb::Array2<int16_t, 1, 8, 0, 23> HourlyValue;            // (profile, hour), profile fastest
  vb::Array2<int16_t, 1, 12, DesignDay, LastDayType> Applicable;  // (month, day type) -> profile number

  template <class IO>
  void Fields(IO& io) {
    io(Name); io(ScheduleType); io(ProfileName); io(HourlyValue); io(Applicable);
  }
};

// The schedule every new project starts from: on all day, every day.
ScheduleRecord DefaultScheduleRecord();

// Writes the default schedule as record 0 of the data file, creating the
// file when it does not exist; records behind it are left as they are.
void WriteDefaultScheduleRecord(const std::filesystem::path& dataFile);

}  // namespace VTMSchedObj10

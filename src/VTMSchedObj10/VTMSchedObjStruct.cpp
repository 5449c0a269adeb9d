#include "VTMSchedObj10/VTMSchedObjStruct.h"
#include "VTMSchedObj10/ScheduleLimits.h"

#include <string>

#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace VTMSchedObj10 {

ScheduleRecord DefaultScheduleRecord() {
  ScheduleRecord s;
  s.Name = "Default Schedule";
  // Fractional: a load on this schedule is at its full value every hour of
  // every day of the year, the safe assumption until the engineer knows the
  // building's hours. The system design reports make their own schedules
  // from this record and overwrite profile 1, so profile 1 must be the one in use.
  s.ScheduleType = ST_FRACTIONAL;
  s.ProfileName(1) = "All Day";
  for (int hour = 0; hour <= 23; ++hour) s.HourlyValue(1, hour) = 100;
  for (int profile = 2; profile <= 8; ++profile) s.ProfileName(profile) = "";  // unused: blank, all hours 0
  s.Applicable.Fill(1);
  return s;
}

void WriteDefaultScheduleRecord(const std::filesystem::path& dataFile) {
  vb::BinaryFile file(dataFile, vb::BinaryFile::Mode::CreateIfMissing);
  vb::WriteRecord(file, 1, DefaultScheduleRecord());
}

void RequireWithinLimits(const ScheduleRecord& record, const ElementStore::RecordCheck& check) {
  check.Require(record.ScheduleType, Limits::Type, "schedule type");
  if (record.ScheduleType == ST_RATE) return;
  for (int m = 1; m <= 12; ++m) {
    const int16_t profile = record.Applicable(m, DesignDay);
    check.Require(profile, Limits::Profile, "profile of month " + std::to_string(m));
    if (record.ScheduleType != ST_FRACTIONAL) continue;
    for (int h = 0; h <= 23; ++h)
      check.Require(record.HourlyValue(profile, h), Limits::FractionalHour,
                    "hour " + std::to_string(h) + " of profile " + std::to_string(profile));
  }
}

}  // namespace VTMSchedObj10

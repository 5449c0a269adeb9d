#include "VTMSchedObj10/VTMSchedObjStruct.h"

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

}  // namespace VTMSchedObj10

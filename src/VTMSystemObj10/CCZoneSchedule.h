#pragma once
// Zone equipment of an air system: sources and monthly availability of the
// terminal reheat, the zone heating units and the terminal cooling, and the
// thermostat schedule (80 bytes on file).

#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct ZoneScheduleRecord {
  int16_t ReheatSource = 0;   // HeatCoolSource_Types
  vb::Array<vb::Boolean, 1, 12> ReheatCoil;
  int16_t HeatingSource = 0;  // HeatCoolSource_Types
  vb::Array<vb::Boolean, 1, 12> HeatingUnit;
  int16_t TermClgSource = 0;  // always chilled water through the property
  vb::Array<vb::Boolean, 1, 12> TermClgSchedule;
  int16_t TstatSchedule = 0;  // ScheduleIndex.nIndex; 0 = none

  template <class IO>
  void Fields(IO& io) {
    io(ReheatSource); io(ReheatCoil); io(HeatingSource); io(HeatingUnit); io(TermClgSource); io(TermClgSchedule);
    io(TstatSchedule);
  }
};

class CCZoneSchedule : public RecordClass<CCZoneSchedule, ZoneScheduleRecord> {
 public:
  static constexpr std::string_view ClassName = "CCZoneSchedule";

  VTM_ENUM_PROPERTY(HeatCoolSource_Types, ReheatSource)
  VTM_MONTHLY_PROPERTY(ReheatCoil, ReheatCoils)
  VTM_ENUM_PROPERTY(HeatCoolSource_Types, HeatingSource)
  VTM_MONTHLY_PROPERTY(HeatingUnit, HeatingUnits)
  VTM_MONTHLY_PROPERTY(TermClgSchedule, TermClgSchedules)
  VTM_PROPERTY(int16_t, TstatSchedule)

  // Terminal cooling is always chilled water.
  VTM_FIXED_VALUE_PROPERTY(HeatCoolSource_Types, TermClgSource, HeatCoolSource_Types::ST_CHILLED_WATER)
};

}  // namespace VTMSystemObj10

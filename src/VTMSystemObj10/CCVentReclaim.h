#pragma once
// Ventilation heat reclaim between exhaust and outdoor air, with its monthly
// availability (36 bytes on file).

#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct VentReclaimRecord {
  vb::Boolean Used;
  int16_t ReclaimType = 0;  // VentilationReclaim_Types
  float ThermEff = 0;       // thermal effectiveness, a fraction
  float DevPower = 0;       // power drawn while it runs
  vb::Array<vb::Boolean, 1, 12> Schedule;

  template <class IO>
  void Fields(IO& io) { io(Used); io(ReclaimType); io(ThermEff); io(DevPower); io(Schedule); }
};

class CCVentReclaim : public RecordClass<CCVentReclaim, VentReclaimRecord> {
 public:
  static constexpr std::string_view ClassName = "CCVentReclaim";

  VTM_PROPERTY(bool, Used)
  VTM_ENUM_PROPERTY(VentilationReclaim_Types, ReclaimType)
  VTM_PROPERTY(float, ThermEff)
  VTM_PROPERTY(float, DevPower)
  VTM_MONTHLY_PROPERTY(Schedule, AllSchedules)
};

}  // namespace VTMSystemObj10

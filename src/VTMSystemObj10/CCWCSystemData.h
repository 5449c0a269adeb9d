#pragma once
// Water loop of water-source heat pump systems: configuration, cooling
// tower, boiler, loop setpoints and water-side free cooling (26 bytes on
// file).

#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct WCSystemDataRecord {
  int16_t LoopConfig = 0;  // LoopConfigTypes
  int32_t TowerID = 0;     // TowerIndex.nIndex; 0 = none
  int32_t BoilerID = 0;    // BoilerIndex.nIndex; 0 = none
  float LoopMaxSetpt = 0;
  float LoopMinSetpt = 0;
  vb::Boolean FreeCoolingUsed;
  int16_t FreeCoolingType = 0;  // CoolingTypes
  float HXApproach = 0;

  template <class IO>
  void Fields(IO& io) {
    io(LoopConfig); io(TowerID); io(BoilerID); io(LoopMaxSetpt); io(LoopMinSetpt); io(FreeCoolingUsed);
    io(FreeCoolingType); io(HXApproach);
  }
};

class CCWCSystemData : public RecordClass<CCWCSystemData, WCSystemDataRecord> {
 public:
  static constexpr std::string_view ClassName = "CCWCSystemData";

  VTM_ENUM_PROPERTY(LoopConfigTypes, LoopConfig)
  VTM_PROPERTY(int32_t, TowerID)
  VTM_PROPERTY(int32_t, BoilerID)
  VTM_PROPERTY(float, LoopMaxSetpt)
  VTM_PROPERTY(float, LoopMinSetpt)
  VTM_PROPERTY(bool, FreeCoolingUsed)
  VTM_ENUM_PROPERTY(CoolingTypes, FreeCoolingType)
  VTM_PROPERTY(float, HXApproach)
};

}  // namespace VTMSystemObj10

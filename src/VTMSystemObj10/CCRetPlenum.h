#pragma once
// Return plenum: whether the return air passes through it and the shares of
// the roof, wall and lighting loads it takes, in percent (8 bytes on file).

#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct RetPlenumRecord {
  vb::Boolean Used;  // any nonzero value reads True
  int16_t RoofGain = 0;
  int16_t WallGain = 0;
  int16_t LightGain = 0;

  template <class IO>
  void Fields(IO& io) { io(Used); io(RoofGain); io(WallGain); io(LightGain); }
};

class CCRetPlenum : public RecordClass<CCRetPlenum, RetPlenumRecord> {
 public:
  static constexpr std::string_view ClassName = "CCRetPlenum";

  VTM_PROPERTY(bool, Used)
  VTM_PROPERTY(int16_t, RoofGain)
  VTM_PROPERTY(int16_t, WallGain)
  VTM_PROPERTY(int16_t, LightGain)
};

}  // namespace VTMSystemObj10

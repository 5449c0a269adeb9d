#pragma once
// Economizer: whether there is one, its control and its cut-offs (12 bytes
// on file).

#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct EconomizerDataRecord {
  vb::Boolean Used;
  int16_t EconomizerType = 0;  // EconomizerControl_Types
  float UpCutoff = 0;
  float LoCutoff = 0;

  template <class IO>
  void Fields(IO& io) { io(Used); io(EconomizerType); io(UpCutoff); io(LoCutoff); }
};

class CCEconomizerData : public RecordClass<CCEconomizerData, EconomizerDataRecord> {
 public:
  static constexpr std::string_view ClassName = "CCEconomizerData";

  VTM_PROPERTY(bool, Used)
  VTM_ENUM_PROPERTY(EconomizerControl_Types, EconomizerType)
  VTM_PROPERTY(float, UpCutoff)
  VTM_PROPERTY(float, LoCutoff)
};

}  // namespace VTMSystemObj10

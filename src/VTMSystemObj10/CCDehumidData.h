#pragma once
// Dehumidification control (6 bytes on file).

#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct DehumidDataRecord {
  vb::Boolean Used;
  float Setpoint = 0;  // highest relative humidity allowed, a fraction

  template <class IO>
  void Fields(IO& io) { io(Used); io(Setpoint); }
};

class CCDehumidData : public RecordClass<CCDehumidData, DehumidDataRecord> {
 public:
  static constexpr std::string_view ClassName = "CCDehumidData";

  VTM_PROPERTY(bool, Used)
  VTM_PROPERTY(float, Setpoint)
};

}  // namespace VTMSystemObj10

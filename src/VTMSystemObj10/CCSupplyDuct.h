#pragma once
// Supply duct heat gain and leakage (4 bytes on file).

#include "VTMSystemObj10/RecordClass.h"
#include "airside/AirSide.h"

namespace VTMSystemObj10 {

struct SupplyDuctRecord {
  int16_t HeatGain = 0;  // percent
  int16_t LeakRate = 0;  // percent of the airflow entering the duct

  template <class IO>
  void Fields(IO& io) { io(HeatGain); io(LeakRate); }
};

class CCSupplyDuct : public RecordClass<CCSupplyDuct, SupplyDuctRecord> {
 public:
  static constexpr std::string_view ClassName = "CCSupplyDuct";

  VTM_PROPERTY(int16_t, HeatGain)
  VTM_PROPERTY(int16_t, LeakRate)

  // Airflow entering the duct when airflowAfterLeakage (cfm) reaches the
  // zones; raises for a leakage outside 0 to below 100 percent.
  double AirflowBeforeLeakage(double airflowAfterLeakage) const {
    return airside::AirflowBeforeLeakage(airflowAfterLeakage, record_.LeakRate);
  }
};

}  // namespace VTMSystemObj10

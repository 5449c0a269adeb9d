/*
 * Carries six margins that only get stored here; they start at zero, which adds nothing, and 0.1
 * stands for 10 percent.
 */
#pragma once
// Load, coil and airflow safety factors, as fractions (24 bytes on file).

#include "VTMSystemObj10/RecordClass.h"

namespace VTMSystemObj10 {

struct SafetyFactorRecord {
  float Sensible = 0;
  float Latent = 0;
  float Heating = 0;
  // SetSafetyFactors writes the three factors above but not this one or the two below, which rely
  // on their zero start.
  float ClgCoilSafetyFactor = 0;
  float HtgCoilSafetyFactor = 0;
  float ZoneAirflowSafetyFactor = 0;

  template <class IO>
  void Fields(IO& io) {
    io(Sensible); io(Latent); io(Heating); io(ClgCoilSafetyFactor); io(HtgCoilSafetyFactor);
    io(ZoneAirflowSafetyFactor);
  }
};

class CCSafetyFactor : public RecordClass<CCSafetyFactor, SafetyFactorRecord> {
 public:
  static constexpr std::string_view ClassName = "CCSafetyFactor";

  VTM_PROPERTY(float, Sensible)
  VTM_PROPERTY(float, Latent)
  VTM_PROPERTY(float, Heating)
  VTM_PROPERTY(float, ClgCoilSafetyFactor)
  VTM_PROPERTY(float, HtgCoilSafetyFactor)
  VTM_PROPERTY(float, ZoneAirflowSafetyFactor)
};

}  // namespace VTMSystemObj10

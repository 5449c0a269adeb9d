#pragma once
// What the tags of one air system are read from: the system's input and
// sizing records, its stored design load results and the project's design
// weather, with the two rules every tag reads states by.

#include <cstdint>

namespace VTMSystemObj10 {
class CAirSystem;
}
namespace VTMDesignLoadObj11 {
class CDesignLoad;
class CCSysPsychro;
class CCSSAir;
}  // namespace VTMDesignLoadObj11
namespace QMV42WOL {
class CWeather;
}

namespace QRD41TAG2 {

struct SystemResults {
  VTMSystemObj10::CAirSystem& system;
  VTMDesignLoadObj11::CDesignLoad& results;
  const QMV42WOL::CWeather& weather;

  // The outdoor dry-bulb at a peak: the design day's at month and hour
  // (0 to 23), or the winter design dry-bulb when the peak is in no cooling
  // month (month 0).
  float Oadb(int16_t month, int16_t hour) const;
  // The wet-bulb of a state at the site's design pressure.
  float WetBulb(float db, float w) const;
  // The system's states at a cooling design hour; a month or hour the
  // results do not hold raises Subscript out of range.
  VTMDesignLoadObj11::CCSysPsychro& Cooling(int16_t month, int16_t hour) const;
  VTMDesignLoadObj11::CCSysPsychro& Heating() const;
  // The system's states at a peak: those of its cooling design hour, or the
  // heating design's when the peak is in no cooling month (month 0).
  VTMDesignLoadObj11::CCSysPsychro& AtPeak(int16_t month, int16_t hour) const;
  VTMDesignLoadObj11::CCSSAir& Summary() const;
};

}  // namespace QRD41TAG2

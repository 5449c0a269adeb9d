/*
 * Looks up the outdoor and system states the tag fields ask for by month and hour, with month 0
 * standing for the heating design.
 */
#include "QRD41TAG2/SystemResults.h"

#include "QMV42WOL/CWeather.h"
#include "QRD41TAG2/FanCoilTag.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"

namespace QRD41TAG2 {

// Peak hour 14 is read as design hour 15.
float SystemResults::Oadb(int16_t month, int16_t hour) const {
  // The design days are numbered by hour 1 to 24, the results 0 to 23.
  return month >= 1 ? weather.DesDB(month, static_cast<int16_t>(hour + 1)) : weather.WinterDB();
}

float SystemResults::WetBulb(float db, float w) const { return TagWetBulb(weather.DesBaromPress(), {db, w}); }

VTMDesignLoadObj11::CCSysPsychro& SystemResults::Cooling(int16_t month, int16_t hour) const {
  // The lookup may find nothing; Held turns that into an error, so callers get a usable reference.
  return VTMDesignLoadObj11::Held(results.SPAir().SPAirClg(month, hour), "system state at that cooling hour");
}

VTMDesignLoadObj11::CCSysPsychro& SystemResults::Heating() const { return results.SPAir().SPAirHtg(); }

VTMDesignLoadObj11::CCSysPsychro& SystemResults::AtPeak(int16_t month, int16_t hour) const {
  return month != 0 ? Cooling(month, hour) : Heating();
}

VTMDesignLoadObj11::CCSSAir& SystemResults::Summary() const { return results.SSAir(); }

}  // namespace QRD41TAG2

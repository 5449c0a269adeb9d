/*
 * Copies the weather object's winter condition and its design days, month by month and hour by
 * hour, into the plain arrays of DesignWeather, replacing the values they held.
 */
#include "VTMDesignLoadObj11/inputs/DesignWeather.h"

#include "QMV42WOL/CWeather.h"

namespace VTMDesignLoadObj11 {

void ReadDesignWeather(const QMV42WOL::CWeather& objWeather, DesignWeather& weather) {
  weather.WinterDB = objWeather.WinterDB();
  weather.WinterWB = objWeather.WinterWB();
  weather.DesBaromPress = objWeather.DesBaromPress();
  weather.GrdReflect = objWeather.GrdReflect();
  weather.SoilConductivity = objWeather.SoilConductivity();
  for (int16_t m = 1; m <= 12; ++m) {
    DesignDay& day = weather.Months(m);
    day.SolarMult = objWeather.DesSolarMult(m);
    for (int16_t h = 0; h <= 23; ++h) {
      const auto hour = static_cast<int16_t>(h + 1);  // the weather counts hours 1 to 24
      // The arrays start at hour 0, so h = 0 takes the weather's hour 1 and h = 23 its hour 24.
      day.DB[h] = objWeather.DesDB(m, hour);
      day.SH[h] = objWeather.DesSH(m, hour);
      day.IDN[h] = objWeather.DesIDN(m, hour);
      day.AltAngle[h] = objWeather.DesAltAngle(m, hour);
      day.AziAngle[h] = objWeather.DesAziAngle(m, hour);
      // Exposures count from 1 and HorizontalExposure is the last one, so the horizontal surface
      // is filled by the same loop.
      for (int16_t s = 1; s <= HorizontalExposure; ++s) {
        day.IDIFF(s)[h] = objWeather.DesIDIFF(m, hour, s);
        day.ITOT(s)[h] = objWeather.DesITOT(m, hour, s);
        day.SBeamTrn(s)[h] = objWeather.DesSBeamTrn(m, hour, s);
        day.SBeamAbs(s)[h] = objWeather.DesSBeamAbs(m, hour, s);
      }
    }
  }
}

}  // namespace VTMDesignLoadObj11

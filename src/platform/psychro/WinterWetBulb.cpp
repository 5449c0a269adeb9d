/*
 * Chains the calculator's operations from elevation and dry-bulb to the wet-bulb, each fed by the
 * results before it. The first refusal skips the rest, so its code survives and wetBulb stays 0.
 */
#include "psychro/WinterWetBulb.h"

#include "psychro/PsychroCalc.h"

namespace psychro {

bool WinterWetBulb(float dryBulb, float elevation, float& wetBulb) {
  const PsychroCalc calc;
  int32_t errors = 0;
  bool ok = false;
  float pressure = 0, pws = 0, pw = 0, w = 0;
  wetBulb = 0;
  calc.PressureFromAltitude(elevation, pressure, errors, ok);
  if (ok) calc.SaturationPressure(dryBulb, pws, errors, ok);
  if (ok) calc.VapourPressure(kWinterRelativeHumidity, pws, pw, errors, ok);
  if (ok) calc.HumidityRatio(pressure, pw, w, errors, ok);
  if (ok) calc.WetBulb(pressure, dryBulb, w, wetBulb, errors, ok);
  return errors == 0;
}

}  // namespace psychro

/*
 * Stateless air-side formulas, each computed from its arguments alone, so they can be called in
 * any order. The range checks are written as negated comparisons, so that a NaN, which fails every
 * ordered comparison, is refused along with the values out of range.
 */
#include "airside/AirSide.h"

#include <cmath>

#include "vb/Error.h"

namespace airside {

double FanMotorKW(FanPerformance units, double value, double efficiency, double airflowCfm) {
  switch (units) {
    case FanPerformance::BrakeHorsepower:
      return value * KWPerBrakeHorsepower;
    case FanPerformance::TotalStaticPressure:
      // For 2 in. of water, 10000 cfm and an efficiency of 0.5: 2 x 10000 x 0.00011732 / 0.5 =
      // 4.69 kW.
      return value * airflowCfm * KWPerInchWaterCfm / (efficiency > 0 ? efficiency : LeastFanEfficiency);
    case FanPerformance::MotorInputKW:
      return value;
  }
  return 0;
}

double BrakeHorsepower(double motorKW) { return motorKW / KWPerBrakeHorsepower; }

double PartLoadPowerFraction(const vb::Array<float, 1, 11>& kwCurve, double flowRatio) {
  if (!(flowRatio >= 0)) vb::Raise(vb::err::InvalidProcedureCall, "An airflow ratio cannot be negative.");
  const double step = std::floor(10 * flowRatio);
  // Tested while still a double, so that a ratio too large for an int never reaches the cast.
  if (step >= 10) return 1;
  const int i = static_cast<int>(step);
  // The last interval runs to the full-load power drawn from the design
  // airflow up, whatever the curve's last point holds: no jump there.
  const double low = kwCurve[i + 1], high = i == 9 ? 1.0 : kwCurve[i + 2];
  // A ratio of 0.25 gives i = 2; with 0.4 and 0.6 at points 3 and 4 the result is 0.5.
  return low + (high - low) * (flowRatio - 0.1 * i) / 0.1;
}

double ApparatusDewPoint(double leavingTemp, double enteringTemp, double bypassFactor) {
  if (!(bypassFactor >= 0 && bypassFactor < 1))
    vb::Raise(vb::err::InvalidProcedureCall, "A coil bypass factor must lie from 0 up to, but not including, 1.");
  // Leaving 55, entering 80 and a factor of 0.2 give (55 - 16) / 0.8 = 48.75.
  // ApparatusDewPointFloor is not applied here.
  return (leavingTemp - bypassFactor * enteringTemp) / (1 - bypassFactor);
}

double CoilLeavingHumidityRatio(double enteringW, double apparatusDewPointW, double bypassFactor) {
  return apparatusDewPointW + bypassFactor * (enteringW - apparatusDewPointW);
}

namespace {
// The share of the fan's airflow that reaches the zones.
double DeliveredShare(double leakRatePercent) {
  if (!(leakRatePercent >= 0 && leakRatePercent < 100))
    vb::Raise(vb::err::InvalidProcedureCall,
              "A supply duct leakage must lie from 0 up to, but not including, 100 percent.");
  return 1 - leakRatePercent * 0.01;
}
}  // namespace

double AirflowBeforeLeakage(double airflowAfterLeakage, double leakRatePercent) {
  // At 20 percent leakage the share is 0.8, so 800 cfm at the zones takes 1000 cfm at the fan.
  return airflowAfterLeakage / DeliveredShare(leakRatePercent);
}

double AirflowAfterLeakage(double airflowBeforeLeakage, double leakRatePercent) {
  return airflowBeforeLeakage * DeliveredShare(leakRatePercent);
}

}  // namespace airside

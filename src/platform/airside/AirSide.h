#pragma once
// The air-side relations that give the fan, coil and duct inputs their
// meaning, shared by the air system records, the airflow sizing and the
// hourly simulation so that all three compute them alike. Inch-pound units:
// cfm, inches of water, deg F, kW. Inputs that the relations cannot take (a
// bypass factor of 1, a duct that leaks all its air) raise Invalid procedure
// call (5) instead of giving an infinite or negative airflow or temperature.

#include <cstdint>

#include "vb/Array.h"

namespace airside {

// What a fan's performance value gives (the codes the air system stores).
enum class FanPerformance : int32_t { BrakeHorsepower = 0, TotalStaticPressure = 1, MotorInputKW = 2 };

inline constexpr double KWPerBrakeHorsepower = 0.7457;
// Fan power in kW per (in. of water x cfm) at a total efficiency of 1.
inline constexpr double KWPerInchWaterCfm = 0.00011732;
// Stands in for a fan efficiency of 0 or less.
inline constexpr double LeastFanEfficiency = 0.01;

// The lowest apparatus dew point (deg F) a cooling coil reaches: a chilled
// water coil fed at 40 to 45 deg F, or a direct-expansion coil held above
// freezing so that its fins do not frost, leaves air no colder than this.
inline constexpr float ApparatusDewPointFloor = 35.0f;

// Full-load fan motor power (kW) at an airflow of cfm, from what `value`
// gives: brake horsepower, total static pressure (in. of water, divided by
// the total efficiency as a fraction) or motor input in kW. Any other unit
// gives 0.
double FanMotorKW(FanPerformance units, double value, double efficiency, double airflowCfm);

double BrakeHorsepower(double motorKW);

// Fan power as a fraction of full-load power at the airflow ratio r (hour
// airflow / design airflow), interpolated on the part-load curve whose point
// k (1 to 11) belongs to (k - 1) x 10 % airflow; full power from 100 % up,
// and the interval from 90 % runs to it (a curve that ends short of full
// power does not make the power jump at the design airflow).
double PartLoadPowerFraction(const vb::Array<float, 1, 11>& kwCurve, double flowRatio);

// Apparatus dew point (deg F) of a coil that leaves air at leavingTemp with
// the bypass factor bf (0 <= bf < 1): (leaving - bf x entering) / (1 - bf).
double ApparatusDewPoint(double leavingTemp, double enteringTemp, double bypassFactor);

// Leaving humidity ratio: the bypassed share of the entering air mixed with
// air saturated at the apparatus dew point.
double CoilLeavingHumidityRatio(double enteringW, double apparatusDewPointW, double bypassFactor);

// Airflow entering a supply duct that loses leakRatePercent (0 <= p < 100)
// of it, when airflowAfterLeakage reaches the zones; and the reverse.
double AirflowBeforeLeakage(double airflowAfterLeakage, double leakRatePercent);
double AirflowAfterLeakage(double airflowBeforeLeakage, double leakRatePercent);

}  // namespace airside

#pragma once
// Properties of moist air in inch-pound units, after ASHRAE Handbook—
// Fundamentals (2017), chapter 1: temperatures in °F, pressures in psia,
// humidity ratios in lb of water per lb of dry air, enthalpies in Btu per lb
// of dry air, relative humidity in percent.
//
// Every function checks its arguments and throws vb::Error numbered
// vb::vbObjectError + one of the codes below when they leave the range the
// relations hold in; no function returns a NaN or an infinity.

#include <cstdint>

#include "vb/Error.h"

namespace psychro {

// Failure codes. The calculation facade groups them: the "dry side" codes
// (humidity below zero) ask for a substitute at 5 % relative humidity, every
// other code for one at 99 % (see IsDrySide).
namespace code {
inline constexpr int32_t TemperatureOutOfRange = 101;
inline constexpr int32_t PressureNotPositive = 102;
inline constexpr int32_t NotANumber = 103;
inline constexpr int32_t NoConvergence = 104;
inline constexpr int32_t AltitudeOutOfRange = 105;
inline constexpr int32_t SaturationPressureNotPositive = 106;
inline constexpr int32_t HumidityRatioBelowZero = 110;
inline constexpr int32_t HumidityRatioAboveSaturation = 120;
inline constexpr int32_t VaporPressureBelowZero = 130;
inline constexpr int32_t RelativeHumidityBelowZero = 140;
inline constexpr int32_t WetBulbTooLow = 150;
inline constexpr int32_t WetBulbAboveDryBulb = 160;
inline constexpr int32_t VaporPressureNotBelowBarometric = 170;
inline constexpr int32_t RelativeHumidityAbove100 = 180;
}  // namespace code

// Whether a failure code means air drier than the relations allow.
bool IsDrySide(int32_t failureCode);
// The failure code an error thrown by this module carries (its number less
// vbObjectError).
int32_t FailureCode(const vb::Error& error);

// Range of the saturation-pressure correlations, °F.
inline constexpr double kMinTemperature = -148.0;
inline constexpr double kMaxTemperature = 392.0;
// Sea-level standard barometric pressure, psia.
inline constexpr double kStandardPressure = 14.696;

// Altitudes the standard atmosphere's pressure relation takes, ft: its
// troposphere, and below sea level as deep as any site of the program.
inline constexpr double kLowestAltitude = -5000.0;
inline constexpr double kHighestAltitude = 36089.0;

// Barometric pressure of the standard atmosphere at an altitude in ft
// (kLowestAltitude to kHighestAltitude).
double PressureFromAltitude(double altitudeFt);

// Saturation pressure of water vapour over ice below 32 °F and over liquid
// water from 32 °F (Hyland-Wexler).
double SaturationPressure(double t);

// Humidity ratio of air whose water vapour exerts the partial pressure pw at
// the barometric pressure p.
double HumidityRatio(double p, double pw);
// Stored air holds no more water than saturated air of its dry-bulb (what it
// cannot hold condenses where it is), but for what an iteration or single
// precision leaves: 0.5 % and 1e-5 lb/lb. Readers of stored air take no more.
inline constexpr double kSaturationAllowance = 1.005;
inline constexpr double kHumidityTolerance = 1e-5;
// Partial pressure of the water vapour of air of humidity ratio w.
double VaporPressureFromW(double p, double w);
// Partial pressure at a relative humidity in percent, given the saturation
// pressure pws at the air's temperature; the second form also requires it to
// stay below the barometric pressure p.
double VaporPressureFromRH(double rhPercent, double pws);
double VaporPressureFromRH(double p, double rhPercent, double pws);
// Relative humidity in percent.
double RelativeHumidity(double pw, double pws);
// Humidity ratio of saturated air at temperature t.
double SaturationHumidityRatio(double p, double t);

// Humidity ratio from dry-bulb t and thermodynamic wet-bulb tWet (over ice
// when tWet is below 32 °F). The second form takes the saturation humidity
// ratio at the wet-bulb from the caller.
double HumidityRatioFromWetBulb(double p, double t, double tWet);
double HumidityRatioFromWetBulb(double p, double t, double tWet, double wsAtWetBulb);

// Thermodynamic wet-bulb of air at dry-bulb t and humidity ratio w. Just below
// 32 °F the Handbook's ice and water relations can both fit one humidity
// ratio; the wet-bulb over water is returned then.
double WetBulb(double p, double t, double w);

// Dew-point temperature (frost point below 32 °F) of water vapour at partial
// pressure pw.
double DewPoint(double pw);

// Enthalpy of moist air, Btu per lb of dry air (0 for dry air at 0 °F).
double Enthalpy(double t, double w);
// The humidity ratio at which Enthalpy(t, w) equals h.
double HumidityRatioFromEnthalpy(double t, double h);

// Volume of moist air per lb of dry air, ft³/lb.
double SpecificVolume(double p, double t, double w);
// Mass of moist air per ft³, lb/ft³.
double Density(double p, double t, double w);

}  // namespace psychro

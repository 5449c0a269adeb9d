#include "psychro/MoistAir.h"

#include <cmath>
#include <string>

namespace psychro {
namespace {

// Ratio of the molecular masses of water and dry air.
constexpr double kMassRatio = 0.621945;
constexpr double kFreezing = 32.0;       // °F, where the ice and water relations meet
constexpr double kRankineOffset = 459.67;
// A caller that rounds a saturated state to single precision may hand back a
// humidity ratio or wet-bulb a hair above saturation; that much is saturation.
constexpr double kSaturationSlack = 1e-5;  // relative, on humidity ratios
constexpr double kWetBulbSlack = 1e-4;     // °F

std::string Description(int32_t failure) {
  switch (failure) {
    case code::TemperatureOutOfRange: return "Temperature is outside the range of the moist-air relations (-148 to 392 F).";
    case code::PressureNotPositive: return "Barometric pressure must be greater than zero.";
    case code::NotANumber: return "An argument is not a finite number.";
    case code::NoConvergence: return "The moist-air iteration did not converge.";
    case code::AltitudeOutOfRange: return "Altitude is outside the standard atmosphere (-5000 to 36089 ft).";
    case code::SaturationPressureNotPositive: return "Saturation pressure must be greater than zero.";
    case code::HumidityRatioBelowZero: return "Humidity ratio is below zero.";
    case code::HumidityRatioAboveSaturation: return "Humidity ratio is above saturation at the dry-bulb temperature.";
    case code::VaporPressureBelowZero: return "Vapor pressure is below zero.";
    case code::RelativeHumidityBelowZero: return "Relative humidity is below zero.";
    case code::WetBulbTooLow: return "Wet-bulb temperature is too low for the dry-bulb temperature.";
    case code::WetBulbAboveDryBulb: return "Wet-bulb temperature is above the dry-bulb temperature.";
    case code::VaporPressureNotBelowBarometric: return "Vapor pressure is not below the barometric pressure.";
    case code::RelativeHumidityAbove100: return "Relative humidity is above 100 percent.";
    default: return "Moist-air calculation failed.";
  }
}

[[noreturn]] void Fail(int32_t failure) { throw vb::Error(vb::vbObjectError + failure, Description(failure)); }

void RequireFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) Fail(code::NotANumber);
}

void RequirePressure(double p) {
  if (!(p > 0)) Fail(code::PressureNotPositive);
}

void RequireCorrelationRange(double t) {
  if (t < kMinTemperature || t > kMaxTemperature) Fail(code::TemperatureOutOfRange);
}

void RequireAboveAbsoluteZero(double t) {
  if (t <= -kRankineOffset) Fail(code::TemperatureOutOfRange);
}

void RequireHumidityRatio(double w) {
  if (w < 0) Fail(code::HumidityRatioBelowZero);
}

// Hyland-Wexler correlations as ASHRAE Handbook—Fundamentals (2017) ch. 1
// gives them, over ice and over liquid water; T in °R, result in psia.
double PwsOverIce(double t) {
  const double T = t + kRankineOffset;
  return std::exp(-1.0214165e4 / T - 4.8932428 - 5.3765794e-3 * T + 1.9202377e-7 * T * T + 3.5575832e-10 * T * T * T -
                  9.0344688e-14 * T * T * T * T + 4.1635019 * std::log(T));
}

double PwsOverWater(double t) {
  const double T = t + kRankineOffset;
  return std::exp(-1.0440397e4 / T - 1.1294650e1 - 2.7022355e-2 * T + 1.2890360e-5 * T * T -
                  2.4780681e-9 * T * T * T + 6.5459673 * std::log(T));
}

double RatioFromVaporPressure(double p, double pw) { return kMassRatio * pw / (p - pw); }

// The Handbook's adiabatic-saturation balance over water and over ice: the
// humidity ratio of air at t whose thermodynamic wet-bulb is tWet, given the
// saturation humidity ratio at tWet.
double WetBulbBalance(double t, double tWet, double wsWet, bool overIce) {
  if (overIce) return ((1220.0 - 0.04 * tWet) * wsWet - 0.240 * (t - tWet)) / (1220.0 + 0.444 * t - 0.48 * tWet);
  return ((1093.0 - 0.556 * tWet) * wsWet - 0.240 * (t - tWet)) / (1093.0 + 0.444 * t - tWet);
}

// The root of an increasing function f on [lo, hi] with f(lo) <= 0 <= f(hi),
// by regula falsi with the Illinois correction (never leaves the bracket).
template <class F>
double SolveIncreasing(F f, double lo, double hi) {
  double flo = f(lo), fhi = f(hi);
  int retained = 0;  // which end stayed put last time: -1 low, +1 high
  for (int i = 0; i < 200; ++i) {
    if (hi - lo < 1e-9) return 0.5 * (lo + hi);
    double x = (flo == fhi) ? 0.5 * (lo + hi) : lo - flo * (hi - lo) / (fhi - flo);
    if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
    const double fx = f(x);
    if (fx == 0) return x;
    if (fx < 0) {
      lo = x, flo = fx;
      if (retained == 1) fhi *= 0.5;
      retained = 1;
    } else {
      hi = x, fhi = fx;
      if (retained == -1) flo *= 0.5;
      retained = -1;
    }
    if (std::fabs(fx) < 1e-14) return x;
  }
  Fail(code::NoConvergence);
}

// Wet-bulb on one branch of the relations, between lo and hi; hi when the
// branch reaches w only at its top (saturated within the relations).
double WetBulbOnBranch(double p, double t, double w, double lo, double hi, bool overIce) {
  const auto excess = [&](double tWet) {
    const double pws = overIce ? PwsOverIce(tWet) : PwsOverWater(tWet);
    return WetBulbBalance(t, tWet, RatioFromVaporPressure(p, pws), overIce) - w;
  };
  if (excess(hi) <= 0) return hi;
  if (excess(lo) > 0) Fail(code::TemperatureOutOfRange);  // wet-bulb below the relations' range
  return SolveIncreasing(excess, lo, hi);
}

}  // namespace

bool IsDrySide(int32_t failureCode) {
  return failureCode == code::HumidityRatioBelowZero || failureCode == code::VaporPressureBelowZero ||
         failureCode == code::RelativeHumidityBelowZero || failureCode == code::WetBulbTooLow;
}

int32_t FailureCode(const vb::Error& error) { return error.Number() - vb::vbObjectError; }

double PressureFromAltitude(double altitudeFt) {
  RequireFinite({altitudeFt});
  if (altitudeFt < kLowestAltitude || altitudeFt > kHighestAltitude) Fail(code::AltitudeOutOfRange);
  return kStandardPressure * std::pow(1.0 - 6.8754e-6 * altitudeFt, 5.2559);
}

double SaturationPressure(double t) {
  RequireFinite({t});
  RequireCorrelationRange(t);
  return t < kFreezing ? PwsOverIce(t) : PwsOverWater(t);
}

double HumidityRatio(double p, double pw) {
  RequireFinite({p, pw});
  RequirePressure(p);
  if (pw < 0) Fail(code::VaporPressureBelowZero);
  if (pw >= p) Fail(code::VaporPressureNotBelowBarometric);
  return RatioFromVaporPressure(p, pw);
}

double VaporPressureFromW(double p, double w) {
  RequireFinite({p, w});
  RequirePressure(p);
  RequireHumidityRatio(w);
  return p * w / (kMassRatio + w);
}

double VaporPressureFromRH(double rhPercent, double pws) {
  RequireFinite({rhPercent, pws});
  if (!(pws > 0)) Fail(code::SaturationPressureNotPositive);
  if (rhPercent < 0) Fail(code::RelativeHumidityBelowZero);
  if (rhPercent > 100.0 + 1e-4) Fail(code::RelativeHumidityAbove100);
  return rhPercent / 100.0 * pws;
}

double VaporPressureFromRH(double p, double rhPercent, double pws) {
  RequireFinite({p});
  RequirePressure(p);
  const double pw = VaporPressureFromRH(rhPercent, pws);
  if (pw >= p) Fail(code::VaporPressureNotBelowBarometric);
  return pw;
}

double RelativeHumidity(double pw, double pws) {
  RequireFinite({pw, pws});
  if (!(pws > 0)) Fail(code::SaturationPressureNotPositive);
  if (pw < 0) Fail(code::VaporPressureBelowZero);
  return 100.0 * pw / pws;
}

double SaturationHumidityRatio(double p, double t) { return HumidityRatio(p, SaturationPressure(t)); }

double HumidityRatioFromWetBulb(double p, double t, double tWet, double wsAtWetBulb) {
  RequireFinite({p, t, tWet, wsAtWetBulb});
  RequirePressure(p);
  RequireCorrelationRange(t);
  RequireCorrelationRange(tWet);
  RequireHumidityRatio(wsAtWetBulb);
  if (tWet > t + kWetBulbSlack) Fail(code::WetBulbAboveDryBulb);
  const double wet = std::fmin(tWet, t);
  const double w = WetBulbBalance(t, wet, wsAtWetBulb, wet < kFreezing);
  if (w < 0) Fail(code::WetBulbTooLow);
  return w;
}

double HumidityRatioFromWetBulb(double p, double t, double tWet) {
  RequireFinite({tWet});
  RequireCorrelationRange(tWet);
  return HumidityRatioFromWetBulb(p, t, tWet, SaturationHumidityRatio(p, std::fmin(tWet, t)));
}

double WetBulb(double p, double t, double w) {
  RequireFinite({w});
  RequireHumidityRatio(w);
  const double ws = SaturationHumidityRatio(p, t);  // checks p and t
  if (w > ws * (1.0 + kSaturationSlack)) Fail(code::HumidityRatioAboveSaturation);
  if (w >= ws) return t;
  // A wet wick stays liquid down to freezing: try the water relation first.
  if (t >= kFreezing) {
    const double pws32 = PwsOverWater(kFreezing);
    if (WetBulbBalance(t, kFreezing, RatioFromVaporPressure(p, pws32), false) <= w)
      return WetBulbOnBranch(p, t, w, kFreezing, t, false);
  }
  return WetBulbOnBranch(p, t, w, kMinTemperature, std::fmin(t, kFreezing), true);
}

double DewPoint(double pw) {
  RequireFinite({pw});
  if (!(pw > 0)) Fail(code::VaporPressureBelowZero);
  if (pw < PwsOverIce(kMinTemperature) || pw > PwsOverWater(kMaxTemperature)) Fail(code::TemperatureOutOfRange);
  const double logPw = std::log(pw);
  if (pw >= PwsOverWater(kFreezing))
    return SolveIncreasing([&](double t) { return std::log(PwsOverWater(t)) - logPw; }, kFreezing, kMaxTemperature);
  const auto excess = [&](double t) { return std::log(PwsOverIce(t)) - logPw; };
  if (excess(kFreezing) <= 0) return kFreezing;  // between the two relations' values at freezing
  return SolveIncreasing(excess, kMinTemperature, kFreezing);
}

double Enthalpy(double t, double w) {
  RequireFinite({t, w});
  RequireAboveAbsoluteZero(t);
  RequireHumidityRatio(w);
  return 0.240 * t + w * (1061.0 + 0.444 * t);
}

double HumidityRatioFromEnthalpy(double t, double h) {
  RequireFinite({t, h});
  RequireAboveAbsoluteZero(t);
  const double w = (h - 0.240 * t) / (1061.0 + 0.444 * t);
  RequireHumidityRatio(w);
  return w;
}

double SpecificVolume(double p, double t, double w) {
  RequireFinite({p, t, w});
  RequirePressure(p);
  RequireAboveAbsoluteZero(t);
  RequireHumidityRatio(w);
  return 0.370486 * (t + kRankineOffset) * (1.0 + 1.607858 * w) / p;
}

double Density(double p, double t, double w) { return (1.0 + w) / SpecificVolume(p, t, w); }

}  // namespace psychro

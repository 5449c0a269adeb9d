// The design days' solar data and their daylight saving shift.

#include <algorithm>

#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/SavingTime.h"

namespace QMV42WOL {

namespace {

// Weights of the reference glass's absorbed beam and of the diffuse
// radiation in a surface's solar gain.
constexpr double kAbsorbedWeight = 0.267;
constexpr double kDiffuseWeight = 0.8135141;

// A clock the design days cannot run on stops the operation, naming its value.
void RequireSound(const std::string& clockFault) {
  if (!clockFault.empty()) vb::Raise(kClockNotValid, clockFault);
}

}  // namespace

std::string CWeather::ClockFault() const { return QMV42WOL::ClockFault(parms()); }

std::pair<int16_t, int16_t> CWeather::SavingPeriod() const {
  const DesParmsStruct& p = parms();
  int16_t start = 0, end = 0;
  m_obWthCalc.DayOfYear(p.FirstMonthDST, p.FirstDayDST, start);
  m_obWthCalc.DayOfYear(p.LastMonthDST, p.LastDayDST, end);
  return {start, end};
}

void CWeather::CalcDesignSolar() {
  vb::TrapVoid(Source(), "CalcDesignSolar()", [&] {
    const DesParmsStruct& p = parms();
    RequireSound(ClockFault());
    const auto [start, end] = p.DayLightSavings ? SavingPeriod() : std::pair<int16_t, int16_t>{0, 0};
    for (int16_t m = 1; m <= kMonths; ++m) {
      DesMonthStruct& month = records_->months[m];
      WeatherDay& day = month.Day;
      m_obWthCalc.CalcDesignMonthSolar(m, p.DesLatitude, p.DesTZMeridian, p.DesLongitude, p.DayLightSavings, start,
                                       end, p.AtmosClear, p.GrdReflect, day.IDN, day.IDIFF, day.ITOT, day.SBeamAbs,
                                       day.SBeamTrn, day.AltAngle, day.AziAngle, day.HrAngle, day.DecAngle);
      for (int s = 1; s <= kSurfaces; ++s) {
        double largest = 0;  // a surface the sun never reaches keeps 0
        for (int h = 1; h <= kHours; ++h)
          largest = std::max(largest, kAbsorbedWeight * day.SBeamAbs.at(h, s) + day.SBeamTrn.at(h, s) +
                                          kDiffuseWeight * day.IDIFF.at(h, s));
        month.DesMaxSol[s] = static_cast<float>(largest);
      }
      month.DesSolarMult = 1;
    }
  });
}

void CWeather::ShiftForDST(bool bUndoShift) {
  vb::TrapVoid(Source(), "ShiftForDST()", [&] {
    RequireSound(SavingDaysFault(parms()));  // the time zone moves no hour
    const auto [start, end] = SavingPeriod();
    for (int16_t m = 1; m <= kMonths; ++m) {
      int16_t designDay = 0;
      m_obWthCalc.DesignDayOfYear(m, designDay);
      if (!InSavingPeriod(designDay, start, end)) continue;
      WeatherDay& day = records_->months[m].Day;
      for (Hourly* profile : {&day.DB, &day.SH}) {
        if (bUndoShift) std::rotate(profile->begin(), profile->begin() + 1, profile->end());  // one hour earlier
        else std::rotate(profile->begin(), profile->end() - 1, profile->end());               // one hour later
      }
    }
  });
}

}  // namespace QMV42WOL

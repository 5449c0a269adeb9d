#include "QRD41/model/weather/DesignDays.h"

#include <cmath>

#include "QMV42WOL/SavingTime.h"

namespace QRD41 {
namespace {

constexpr const char* kTempCorrectionFile = "QMV32T03.ro";

// Profiles not built anew keep the daylight saving shift they were built
// with: that shift is undone with the stored period and made again with
// the new one. Profiles shifted for stored days that are none of the year
// (a damaged file) cannot be shifted back: they are built anew from the
// months' extremes.
void StoreClock(QMV42WOL::CWeather& w, const SiteClock& clock, int32_t& changes) {
  if ((changes & kSavingChanged) && w.DayLightSavings() &&
      !(QMV42WOL::IsCalendarDay(w.FirstMonthDST(), w.FirstDayDST()) &&
        QMV42WOL::IsCalendarDay(w.LastMonthDST(), w.LastDayDST())))
    changes |= kSiteChosen;
  const bool reshift = (changes & kSavingChanged) && !(changes & (kSiteChosen | kDesignTempsEdited));
  if (reshift && w.DayLightSavings()) w.ShiftForDST(true);
  w.SetDesTZMeridian(static_cast<float>(-kDegreesPerHour * clock.utcHours));
  w.SetDayLightSavings(clock.daylightSaving);
  w.SetFirstMonthDST(clock.days.firstMonth);
  w.SetFirstDayDST(clock.days.firstDay);
  w.SetLastMonthDST(clock.days.lastMonth);
  w.SetLastDayDST(clock.days.lastDay);
  if (reshift && w.DayLightSavings()) w.ShiftForDST(false);
}

}  // namespace

double NearestTimeZone(double westLongitude) { return 0.0 - std::round(westLongitude / kDegreesPerHour); }

void BuildDesignDays(QMV42WOL::CWeather& w, const SiteClock& clock, int32_t changes,
                     const std::filesystem::path& programFolder) {
  StoreClock(w, clock, changes);
  if ((changes & kSiteChosen) && !(changes & kDesignTempsEdited)) w.CalcDesignTempsA();
  if (changes & kDesignTempsEdited) {
    w.SetTempCorrFileName(programFolder / kTempCorrectionFile);
    w.CalcDesignTempsB();
  }
  if (changes & kSolarChanged) w.CalcDesignSolar();
  if (changes & kHandEdited) {
    w.SetDesSourceCode(kHandEditedSource);
    w.SetDesSourceCodeString(basWeather::UpdateDataSource(kHandEditedSource));
  }
}

}  // namespace QRD41

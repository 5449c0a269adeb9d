#include "QRD41/model/weather/DesignDays.h"

#include <cmath>

#include "QMV42WOL/SavingTime.h"
#include "psychro/PsychroCalc.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {
namespace {

constexpr const char* kTempCorrectionFile = "QMV32T03.ro";

// Profiles not built anew keep the daylight saving shift they were built
// with: that shift is undone with the stored period and made again with
// the new one. Profiles shifted for a stored period that is none (a damaged
// file) cannot be shifted back: they are built anew from the months'
// extremes.
void StoreClock(QMV42WOL::CWeather& w, const SiteClock& clock, int32_t& changes) {
  if ((changes & kSavingChanged) && w.DayLightSavings() &&
      QMV42WOL::CheckSavingPeriod(w.FirstMonthDST(), w.FirstDayDST(), w.LastMonthDST(), w.LastDayDST()) !=
          QMV42WOL::SavingPeriodFault::kNone)
    changes |= kSiteChosen;
  const bool reshift = (changes & kSavingChanged) && !(changes & (kSiteChosen | kDesignTempsEdited));
  if (reshift && w.DayLightSavings()) w.ShiftForDST(true);
  SetSiteClock(w, clock);
  if (reshift && w.DayLightSavings()) w.ShiftForDST(false);
}

std::string SiteName(const QMV42WOL::CWeather& w) {
  return vb::Trim(w.DesCityName()) + ", " + vb::Trim(w.DesStateName());
}

// A site outside the weather limits gets no design days: nothing of it is
// stored, and the refusal names the value.
void RequireSiteWithinLimits(const QMV42WOL::CWeather& w) {
  if (const std::string fault = w.SiteLimitFault(); !fault.empty())
    vb::Raise(vb::err::InvalidProcedureCall, "The site " + SiteName(w) + " cannot be used: " + fault + ".");
}

// The moist air of the design days, and the loads, are at the pressure of
// the site's elevation; every elevation of the weather limits has one.
void StoreSitePressure(QMV42WOL::CWeather& w) {
  const psychro::PsychroCalc calc;
  float pressure = 0;
  int32_t errors = 0;
  bool ok = false;
  calc.PressureFromAltitude(w.DesElevation(), pressure, errors, ok);
  w.SetDesBaromPress(pressure);
}

}  // namespace

void SetSiteClock(QMV42WOL::CWeather& w, const SiteClock& clock) {
  w.SetDesTZMeridian(static_cast<float>(-kDegreesPerHour * clock.utcHours));
  w.SetDayLightSavings(clock.daylightSaving);
  w.SetFirstMonthDST(clock.days.firstMonth);
  w.SetFirstDayDST(clock.days.firstDay);
  w.SetLastMonthDST(clock.days.lastMonth);
  w.SetLastDayDST(clock.days.lastDay);
}

double NearestTimeZone(double westLongitude) { return 0.0 - std::round(westLongitude / kDegreesPerHour); }

void BuildDesignDays(QMV42WOL::CWeather& w, const SiteClock& clock, int32_t changes,
                     const std::filesystem::path& programFolder) {
  RequireSiteWithinLimits(w);
  bool failed = false;
  const vb::Connection failures = w.OnError.Connect(
      [&failed](const vb::ErrorInfo&, std::string_view, std::string_view, std::string_view) { failed = true; });
  StoreSitePressure(w);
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
  // Days the weather store would refuse to read are never stored: a project
  // saved with them could not be opened again.
  if (const std::string fault = failed ? std::string() : w.LimitFault(); !fault.empty())
    vb::Raise(vb::err::InvalidProcedureCall,
              "The design days built for the site " + SiteName(w) + " cannot be stored: " + fault + ".");
}

}  // namespace QRD41

#include "QRD41/model/conversion/Upgrade40.h"

#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/DesignAir.h"
#include "QMV42WOL/SavingTime.h"
#include "QRD41/model/conversion/RefusedItems.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/weather/DesignDays.h"
#include "QRD41/model/weather/basWeatherReport.h"
#include "QRD41ACS/CQRDUpgrade.h"
#include "dao/DBEngine.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace QRD41::conversion {
namespace {

constexpr int32_t kConvertTitle = 6165;
// "No clock is known for the site %1: it was set to %2, the time zone whose
// meridian lies nearest its longitude of %3, ..."
constexpr int32_t kClockOfTheNearestMeridian = 3395;
// "The clock stored for the site %1 is damaged: %2"
constexpr int32_t kStoredClockDamaged = 3340;
// "The site %1 keeps its time zone without daylight saving time: %2. ..."
constexpr int32_t kSavingTimeDropped = 3341;
// "The barometric pressure stored for the site %1 was %2 psia, not the %3
// psia of its elevation of %4 ft: ..."
constexpr int32_t kPressureOfTheElevation = 3338;

void ShowClockNotice(QRD41ACS::Notices& notices, const std::string& text) {
  notices.Show({text, Text(kConvertTitle), QRD41ACS::NoticeIcon::Exclamation});
}

// The clock a version-4.0 weather holds, mended where the design days
// cannot run on it. One never given a clock holds zeros where it belongs,
// and a damaged time zone is none either: such a site gets the time zone
// whose meridian lies nearest its longitude, without daylight saving time.
// A sound time zone with a damaged daylight saving period keeps the zone
// without one. The engineer is told each time, the damaged value named.
SiteClock UpgradedClock(const QMV42WOL::CWeather& w, QRD41ACS::Notices& notices) {
  const basWeather::SavingDays days{w.FirstMonthDST(), w.FirstDayDST(), w.LastMonthDST(), w.LastDayDST()};
  const SiteClock stored{-w.DesTZMeridian() / kDegreesPerHour, w.DayLightSavings(), days};
  const std::string site = vb::Trim(w.DesCityName()) + ", " + vb::Trim(w.DesStateName());
  const bool zeroed = w.DesTZMeridian() == 0 && !stored.daylightSaving && days == basWeather::SavingDays{};
  const std::string zoneFault = QMV42WOL::TimeZoneFault(w.DesTZMeridian());
  if (zeroed || !zoneFault.empty()) {
    const SiteClock nearest{NearestTimeZone(w.DesLongitude()), false, days};
    const std::string damaged = zoneFault.empty() ? "" : WithNames(Text(kStoredClockDamaged), {site, zoneFault}) + " ";
    ShowClockNotice(
        notices, damaged + WithNames(Text(kClockOfTheNearestMeridian), {site, ClockText(nearest.utcHours, false, days),
                                                                        LongitudeName(w.DesLongitude())}));
    return nearest;
  }
  // With a sound time zone, what is wrong is the period.
  if (const std::string periodFault = w.ClockFault(); !periodFault.empty()) {
    const SiteClock kept{stored.utcHours, false, days};
    ShowClockNotice(notices, WithNames(Text(kStoredClockDamaged), {site, periodFault}) + " " +
                                 WithNames(Text(kSavingTimeDropped), {site, ClockText(kept.utcHours, false, days)}));
    return kept;
  }
  return stored;
}

// The upgraded project's design days built anew for its site on its clock,
// as the weather form's commit built them: from the design conditions for
// values typed by hand, from the months' extremes the project holds for a
// city's. False, the failure shown, when they cannot be built: the upgrade
// then stops, and no project is left with days on another clock.
bool RebuildDesignDays(const std::filesystem::path& folder, const std::filesystem::path& programFolder,
                       QRD41ACS::Notices& notices) {
  QMV42WOL::CWeather weather;
  bool failed = false;
  const vb::Connection errors = weather.OnError.Connect([&failed](const vb::ErrorInfo& error, std::string_view library,
                                                                  std::string_view cls, std::string_view procedure) {
    failed = true;
    ShowObjectError(error, "", library, cls, procedure);
  });
  dao::Database index =
      dao::DefaultWorkspace().OpenDatabase(folder / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix));
  weather.SetDBHandle(index);
  weather.SetDesFileName(folder / ProjectSchema::ProjectFileName(ProjectSchema::DesignWeatherFileSuffix));
  // The design days are built anew below; what the older version stored is
  // taken as it is, none of it lost.
  weather.TakeRecordsAsStored();
  if (!weather.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA)) return false;
  if (SiteKeptForItsForm(weather)) return true;
  const int32_t from = weather.DesSourceCode() == kHandEditedSource ? kDesignTempsEdited : kSiteChosen;
  const float storedPressure = weather.DesBaromPress();
  BuildDesignDays(weather, UpgradedClock(weather, notices), from | kSolarChanged, programFolder);
  // The days are built at the elevation's pressure, whatever was stored:
  // the engineer is told when that was another.
  if (!failed && !QMV42WOL::IsSitePressure(storedPressure, weather.DesBaromPress()))
    notices.Show({WithNames(Text(kPressureOfTheElevation),
                            {vb::Trim(weather.DesCityName()) + ", " + vb::Trim(weather.DesStateName()),
                             vb::PrintNumber(storedPressure, 'G', 7), vb::PrintNumber(weather.DesBaromPress(), 'f', 3),
                             vb::PrintNumber(weather.DesElevation(), 'G', 7)}),
                  Text(kConvertTitle), QRD41ACS::NoticeIcon::Exclamation});
  return !failed && weather.Save(QMV42WOL::WIOL_DESIGN);
}

}  // namespace

bool RunUpgrade(QRD41ACS::ProjectServer& server, QRD41ACS::UpgradeViews views, int16_t fromVersion, int16_t toVersion,
                const std::filesystem::path& source) {
  QRD41ACS::CQRDUpgrade upgrade(views);
  upgrade.SetPDSObject(&server);
  const vb::Connection errors =
      upgrade.OnError.Connect([](const vb::ErrorInfo& error, std::string_view library, std::string_view cls,
                                 std::string_view procedure) { ShowObjectError(error, "", library, cls, procedure); });
  const vb::Connection translated =
      upgrade.OnTranslated.Connect([&](const std::filesystem::path& folder, bool& finished) {
        finished = Trapped("Upgrade40", "RebuildDesignDays", false,
                           [&] { return RebuildDesignDays(folder, server.ProgramFolder(), views.notices); });
        if (finished)
          Trapped("Upgrade40", "RefusedItemsNotice", [&] {
            if (const std::string text = RefusedItemsNotice(folder); !text.empty())
              views.notices.Show({text, Text(kConvertTitle), QRD41ACS::NoticeIcon::Exclamation});
          });
      });
  return upgrade.Upgrade(fromVersion, toVersion, source);
}

}  // namespace QRD41::conversion

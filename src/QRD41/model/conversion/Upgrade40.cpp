#include "QRD41/model/conversion/Upgrade40.h"

#include "ProjectSchema/ProjectFiles.h"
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

// The clock a version-4.0 weather holds. One never given a clock holds
// zeros where it belongs, and a meridian outside every time zone is none
// either: such a site gets the time zone whose meridian lies nearest its
// longitude, without daylight saving time, and the engineer is told.
SiteClock UpgradedClock(const QMV42WOL::CWeather& w, QRD41ACS::Notices& notices) {
  const basWeather::SavingDays days{w.FirstMonthDST(), w.FirstDayDST(), w.LastMonthDST(), w.LastDayDST()};
  const SiteClock stored{-w.DesTZMeridian() / kDegreesPerHour, w.DayLightSavings(), days};
  const bool zeroed = w.DesTZMeridian() == 0 && !stored.daylightSaving && days == basWeather::SavingDays{};
  if (!zeroed && stored.utcHours >= kEarliestTimeZone && stored.utcHours <= kLatestTimeZone) return stored;
  const SiteClock nearest{NearestTimeZone(w.DesLongitude()), false, days};
  const std::string site = vb::Trim(w.DesCityName()) + ", " + vb::Trim(w.DesStateName());
  notices.Show({WithNames(Text(kClockOfTheNearestMeridian),
                          {site, ClockText(nearest.utcHours, false, days), LongitudeName(w.DesLongitude())}),
                Text(kConvertTitle), QRD41ACS::NoticeIcon::Exclamation});
  return nearest;
}

// The upgraded project's design days built anew for its site on its clock,
// as the weather form's commit built them: from the design conditions for
// values typed by hand, from the months' extremes the project holds for a
// city's. A failure is shown; the days then stay as the old project had them.
void RebuildDesignDays(const QRD41ACS::ProjectServer& server, QRD41ACS::Notices& notices) {
  const std::filesystem::path work = server.WorkFolder();
  QMV42WOL::CWeather weather;
  bool failed = false;
  const vb::Connection errors = weather.OnError.Connect([&failed](const vb::ErrorInfo& error, std::string_view library,
                                                                  std::string_view cls, std::string_view procedure) {
    failed = true;
    ShowObjectError(error, "", library, cls, procedure);
  });
  dao::Database index =
      dao::DefaultWorkspace().OpenDatabase(work / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix));
  weather.SetDBHandle(index);
  weather.SetDesFileName(work / ProjectSchema::ProjectFileName(ProjectSchema::DesignWeatherFileSuffix));
  if (!weather.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA)) return;
  const int32_t from = weather.DesSourceCode() == kHandEditedSource ? kDesignTempsEdited : kSiteChosen;
  BuildDesignDays(weather, UpgradedClock(weather, notices), from | kSolarChanged, server.ProgramFolder());
  if (!failed) weather.Save(QMV42WOL::WIOL_DESIGN);
}

}  // namespace

bool RunUpgrade(QRD41ACS::ProjectServer& server, QRD41ACS::UpgradeViews views, int16_t fromVersion, int16_t toVersion,
                const std::filesystem::path& source) {
  QRD41ACS::CQRDUpgrade upgrade(views);
  upgrade.SetPDSObject(&server);
  const vb::Connection errors =
      upgrade.OnError.Connect([](const vb::ErrorInfo& error, std::string_view library, std::string_view cls,
                                 std::string_view procedure) { ShowObjectError(error, "", library, cls, procedure); });
  if (!upgrade.Upgrade(fromVersion, toVersion, source)) return false;
  Trapped("Upgrade40", "RebuildDesignDays", [&] { RebuildDesignDays(server, views.notices); });
  return true;
}

}  // namespace QRD41::conversion

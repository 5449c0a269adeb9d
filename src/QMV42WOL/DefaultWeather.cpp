#include "QMV42WOL/DefaultWeather.h"

#include <optional>

#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/DesignAir.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"

namespace QMV42WOL {
namespace {

// Chicago O'Hare International Airport, Illinois (WMO 725300), with the site
// and design values of the city weather database, so that the default and a
// pick of the city never disagree, its daylight saving time among them.
void SetChicagoOHare(CWeather& weather, const DesignSite& site) {
  weather.SetRegion(site.region);
  weather.SetDesCityName(site.city);
  weather.SetDesStateName(site.state);
  weather.SetDesLatitude(site.latitude);
  weather.SetDesLongitude(site.longitude);
  weather.SetDesElevation(site.elevation);
  weather.SetSummerDB(site.summerDB);
  weather.SetSummerWB(site.summerWB);
  weather.SetDailyRange(site.dailyRange);
  weather.SetWinterDB(site.winterDB);
  weather.SetWinterWB(site.winterWB);
  weather.SetAtmosClear(site.atmosClear);
  weather.SetGrdReflect(site.grdReflect);
  weather.SetSoilConductivity(site.soilConductivity);
  weather.SetDesTZMeridian(site.tzMeridian);
  weather.SetDayLightSavings(true);
  weather.SetFirstMonthDST(site.firstMonthDST);
  weather.SetFirstDayDST(site.firstDayDST);
  weather.SetLastMonthDST(site.lastMonthDST);
  weather.SetLastDayDST(site.lastDayDST);
  // Every month is a design month: a south-facing zone peaks in winter.
  weather.SetFirstDesMonth(1);
  weather.SetLastDesMonth(12);
  weather.SetDesSourceCodeString(site.source);
  weather.SetDesBaromPress(SitePressure(weather.DesElevation()));
}

}  // namespace

void WriteDefaultDesignWeather(const std::filesystem::path& designWeatherFile, const std::filesystem::path& tempCorrFile,
                               const DesignSite& site) {
  CWeather weather;
  std::optional<vb::ErrorInfo> failure;
  const vb::Connection watch = weather.OnError.Connect(
      [&](const vb::ErrorInfo& error, std::string_view, std::string_view, std::string_view procedure) {
        if (!failure) failure = vb::ErrorInfo{error.Number, std::string(procedure) + ": " + error.Description};
      });
  SetChicagoOHare(weather, site);
  weather.SetTempCorrFileName(tempCorrFile);
  weather.CalcDesignTempsB();
  weather.CalcDesignSolar();
  if (failure) throw vb::Error(*failure);

  vb::BinaryFile file(designWeatherFile, vb::BinaryFile::Mode::CreateIfMissing);
  file.Put(1, weather.DesignFileBytes());
  file.Flush();
}

}  // namespace QMV42WOL

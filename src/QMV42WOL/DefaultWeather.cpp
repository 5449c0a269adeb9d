#include "QMV42WOL/DefaultWeather.h"

#include <optional>

#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/DesignAir.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"

namespace QMV42WOL {
namespace {

// Chicago O'Hare International Airport, Illinois, as ASHRAE Handbook—
// Fundamentals (2017), chapter 14, climatic design conditions lists it
// (WMO 725300), to whole degrees: 0.4 % cooling dry-bulb 91 °F with its mean
// coincident wet-bulb 74 °F, mean daily range of the hottest month 19 °F,
// 99.6 % heating dry-bulb -6 °F (entered without the table at hand: check
// them against it when it is). Longitudes and time-zone meridians count
// west positive; the site keeps Central time (90° W) with daylight saving
// time from the second Sunday of March to the first Sunday of November (the
// 2024 dates). A clearness number of 1.0 and a ground reflectance of 0.2 are
// the usual design values for the Midwest, and 0.8 Btu/(h ft °F) the soil
// conductivity of the Handbook's below-grade heat loss tables.
void SetChicagoOHare(CWeather& weather) {
  weather.SetDesCityName("Chicago O'Hare");
  weather.SetDesStateName("Illinois");
  weather.SetDesLatitude(41.98f);
  weather.SetDesLongitude(87.90f);
  weather.SetDesElevation(672);
  weather.SetSummerDB(91);
  weather.SetSummerWB(74);
  weather.SetDailyRange(19);
  weather.SetWinterDB(-6);
  weather.SetWinterWB(-7);
  weather.SetAtmosClear(1.0f);
  weather.SetGrdReflect(0.2f);
  weather.SetSoilConductivity(0.8f);
  weather.SetDesTZMeridian(90);
  weather.SetDayLightSavings(true);
  weather.SetFirstMonthDST(3);
  weather.SetFirstDayDST(10);
  weather.SetLastMonthDST(11);
  weather.SetLastDayDST(3);
  // Every month is a design month: a south-facing zone peaks in winter.
  weather.SetFirstDesMonth(1);
  weather.SetLastDesMonth(12);
  weather.SetDesSourceCodeString("ASHRAE Fundamentals 2017");
  float pressure = 0;
  Psychro().PressFromAltitude(weather.DesElevation(), pressure);
  weather.SetDesBaromPress(pressure);
}

}  // namespace

void WriteDefaultDesignWeather(const std::filesystem::path& designWeatherFile, const std::filesystem::path& tempCorrFile) {
  CWeather weather;
  std::optional<vb::ErrorInfo> failure;
  const vb::Connection watch = weather.OnError.Connect(
      [&](const vb::ErrorInfo& error, std::string_view, std::string_view, std::string_view procedure) {
        if (!failure) failure = vb::ErrorInfo{error.Number, std::string(procedure) + ": " + error.Description};
      });
  SetChicagoOHare(weather);
  weather.SetTempCorrFileName(tempCorrFile);
  weather.CalcDesignTempsB();
  weather.CalcDesignSolar();
  if (failure) throw vb::Error(*failure);

  vb::BinaryFile file(designWeatherFile, vb::BinaryFile::Mode::CreateIfMissing);
  file.Put(1, weather.DesignFileBytes());
  file.Flush();
}

}  // namespace QMV42WOL

#pragma once
// The monthly statistics of a simulation weather year: extremes and means of
// the dry-bulb, of the daily total horizontal radiation and of the daily
// clearness index Kt, with the day and hour of the extremes. The weather
// object fills it (CWeather::CalcSimStatistics); its holders only read it.

#include <cstdint>
#include <string_view>

#include "vb/Array.h"
#include "vb/Trap.h"

namespace QMV42WOL {

class CWeather;

struct WeatherStatsStruct {
  using MonthlySingle = vb::Array<float, 1, 12>;
  using MonthlyInteger = vb::Array<int16_t, 1, 12>;

  MonthlySingle MaxDB, AvgMaxDB, AvgDB, AvgMinDB, MinDB;
  MonthlySingle MaxItot, AvgItot, MinItot;  // daily totals, Btu/ft²
  MonthlySingle MaxKt, AvgKt, MinKt;
  MonthlyInteger MaxDBDay, MaxDBHour;  // day of the month 1..31, clock hour 0..23
  MonthlyInteger MinDBDay, MinDBHour;
  MonthlyInteger MaxItotDay, MinItotDay;
};

class CWeatherStats {
 public:
  CWeatherStats() = default;
  CWeatherStats(const CWeatherStats&) = delete;
  CWeatherStats& operator=(const CWeatherStats&) = delete;

  // OnError(error, "QMV42WOL", "CWeatherStats", procedure)
  vb::ErrorEvent OnError;

  // By month 1..12; another month raises OnError (subscript out of range)
  // under "<name> [PropertyGet]" and gives 0.
  float MaxDB(int16_t Month) const { return Get("MaxDB", &WeatherStatsStruct::MaxDB, Month); }
  float AvgMaxDB(int16_t Month) const { return Get("AvgMaxDB", &WeatherStatsStruct::AvgMaxDB, Month); }
  float AvgDB(int16_t Month) const { return Get("AvgDB", &WeatherStatsStruct::AvgDB, Month); }
  float AvgMinDB(int16_t Month) const { return Get("AvgMinDB", &WeatherStatsStruct::AvgMinDB, Month); }
  float MinDB(int16_t Month) const { return Get("MinDB", &WeatherStatsStruct::MinDB, Month); }
  float MaxItot(int16_t Month) const { return Get("MaxItot", &WeatherStatsStruct::MaxItot, Month); }
  float AvgItot(int16_t Month) const { return Get("AvgItot", &WeatherStatsStruct::AvgItot, Month); }
  float MinItot(int16_t Month) const { return Get("MinItot", &WeatherStatsStruct::MinItot, Month); }
  float MaxKt(int16_t Month) const { return Get("MaxKt", &WeatherStatsStruct::MaxKt, Month); }
  float AvgKt(int16_t Month) const { return Get("AvgKt", &WeatherStatsStruct::AvgKt, Month); }
  float MinKt(int16_t Month) const { return Get("MinKt", &WeatherStatsStruct::MinKt, Month); }
  int16_t MaxDBDay(int16_t Month) const { return Get("MaxDBDay", &WeatherStatsStruct::MaxDBDay, Month); }
  int16_t MaxDBHour(int16_t Month) const { return Get("MaxDBHour", &WeatherStatsStruct::MaxDBHour, Month); }
  int16_t MinDBDay(int16_t Month) const { return Get("MinDBDay", &WeatherStatsStruct::MinDBDay, Month); }
  int16_t MinDBHour(int16_t Month) const { return Get("MinDBHour", &WeatherStatsStruct::MinDBHour, Month); }
  int16_t MaxItotDay(int16_t Month) const { return Get("MaxItotDay", &WeatherStatsStruct::MaxItotDay, Month); }
  int16_t MinItotDay(int16_t Month) const { return Get("MinItotDay", &WeatherStatsStruct::MinItotDay, Month); }

 private:
  friend class CWeather;  // the only writer

  // Replaces the whole record.
  void SetStruct(const WeatherStatsStruct& record) { stats_ = record; }

  template <class T>
  T Get(std::string_view name, vb::Array<T, 1, 12> WeatherStatsStruct::*member, int16_t month) const {
    if (vb::Array<T, 1, 12>::InBounds(month)) return (stats_.*member)[month];
    vb::ErrorSource{&OnError, "QMV42WOL", "CWeatherStats"}.Report(
        vb::ErrorInfo{vb::err::SubscriptOutOfRange, vb::DefaultDescription(vb::err::SubscriptOutOfRange)},
        vb::PropertyGet(name).Text());
    return T{};
  }

  WeatherStatsStruct stats_;
};

}  // namespace QMV42WOL

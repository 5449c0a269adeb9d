#pragma once
// Clocks a project's design weather file may hold once damaged: a time zone
// that is no number or no clock's, days of daylight saving time that are no
// days of the year or a period of one day. Each with a piece of the text that names it.

#include <cstdint>
#include <limits>
#include <vector>

#include "QMV42WOL/CWeather.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"

namespace zelkor::test {

struct StoredClock {
  float meridian;  // degrees, west positive
  int16_t firstMonth, firstDay, lastMonth, lastDay;
  const char* named;  // in the text that names the fault
};

inline std::vector<StoredClock> DamagedClocks() {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  return {{kNaN, 3, 8, 11, 1, "time zone is not a number"},
          {kInf, 3, 8, 11, 1, "meridian inf"},
          {-kInf, 3, 8, 11, 1, "meridian -inf"},
          {-1485, 3, 8, 11, 1, "UTC+99"},
          {1485, 3, 8, 11, 1, "UTC-99"},
          {90, 3, 0, 11, 1, "month 3, day 0"},
          {90, 3, 32, 11, 1, "month 3, day 32"},
          {90, 3, 8, 2, 30, "month 2, day 30"},
          {90, 13, 5, 11, 1, "month 13, day 5"},
          // The weather form refuses a period of one day: stored, it is as damaged.
          {90, 3, 8, 3, 8, "month 3, day 8: a period of one day"}};
}

// Writes `clock`, with daylight saving time on, into the project's design weather.
inline void StoreDamagedClock(const BlankProject& project, const StoredClock& clock) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
  QMV42WOL::CWeather w;
  w.TakeRecordsAsStored();  // a damaged file, written as no save would
  w.SetDBHandle(db);
  w.SetDesFileName(project.File(ProjectSchema::DesignWeatherFileSuffix));
  if (!w.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA))
    throw std::runtime_error("the blank project's weather does not load");
  w.SetDesTZMeridian(clock.meridian);
  w.SetDayLightSavings(true);
  w.SetFirstMonthDST(clock.firstMonth);
  w.SetFirstDayDST(clock.firstDay);
  w.SetLastMonthDST(clock.lastMonth);
  w.SetLastDayDST(clock.lastDay);
  if (!w.Save(QMV42WOL::WIOL_DESIGN)) throw std::runtime_error("the damaged clock is not stored");
  db.Close();
}

}  // namespace zelkor::test

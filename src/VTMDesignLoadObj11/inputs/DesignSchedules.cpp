#include "VTMDesignLoadObj11/inputs/DesignSchedules.h"

#include "dao/DBEngine.h"

namespace VTMDesignLoadObj11 {

DesignSchedules::DesignSchedules(const CDLCommonData& common) {
  library_.SetDBHandle(dao::DefaultWorkspace().OpenDatabase(common.IndexDBName()));
  library_.SetFileName(common.ScheduleFileName());
}

const DesignDayValues* DesignSchedules::Find(int16_t recNum) {
  for (const auto& [number, values] : read_)
    if (number == recNum) return values.get();
  std::unique_ptr<DesignDayValues> values;
  if (library_.Load(recNum)) {
    values = std::make_unique<DesignDayValues>();
    for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
      const int16_t profile = library_.Applicable(m, VTMSchedObj10::DesignDay);
      for (int16_t h = 0; h <= LastHour; ++h) values->at(m, h) = library_.HourlyValue(profile, h);
    }
  }
  return read_.emplace_back(recNum, std::move(values)).second.get();
}

}  // namespace VTMDesignLoadObj11

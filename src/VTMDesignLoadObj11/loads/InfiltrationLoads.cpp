// Infiltration: outdoor air leaking into a space, a sensible and latent load
// in the hour it enters, and the schedules that the internal loads share.

#include "VTMDesignLoadObj11/loads/InternalLoads.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"
#include "psychro/PsychroCalc.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

enum AirflowModes : int16_t { Airflow = 0, PerWallArea = 1, AirChanges = 2 };

// Gross area of the space's wall rows, ft².
double GrossWallArea(const VTMSpaceObj10::CSpace& space) {
  double area = 0;
  for (int16_t i = 1; i <= VTMSpaceObj10::CSpace::NumWalls(); ++i) {
    const VTMSpaceObj10::CWallWindowStruct* row = space.GetWall(i);
    if (!row) vb::Raise(vb::err::SubscriptOutOfRange);
    area += row->GrossArea();
  }
  return area;
}

}  // namespace

const VTMSystemObj10::CCZoneSchedule& AirSystemPlan::Schedules() const {
  if (!ZoneSchedule) vb::Raise(vb::err::ObjectVariableNotSet);
  return *ZoneSchedule;
}

float InfiltrationAirflow(int16_t spec, float value, const VTMSpaceObj10::CSpace& space) {
  switch (spec) {
    case Airflow:
      return value;
    case PerWallArea:
      return vb::ToSingle(value * GrossWallArea(space));
    case AirChanges:
      return vb::ToSingle(static_cast<double>(space.FloorArea()) * value * space.AvgHeight() / 60);
    default:
      return 0;
  }
}

// Every schedule the procedures read is read here first, on the calling
// thread, so that the zones' calculations read no library: the air system's
// thermostat schedule and each space's people, lighting and other loads
// schedules. A schedule that cannot be read is reported by the procedure that
// asks for it, as is a schedule library that cannot be opened.
void SpaceLoadEngine::ReadSchedules(const AirSystemPlan& plan, const std::vector<SpaceInput>& spaces) {
  try {
    m_schedules = std::make_unique<DesignSchedules>(Common());
  } catch (...) {
    schedulesFault_ = std::current_exception();
    return;
  }
  schedules_ = m_schedules.get();
  const auto read = [&](auto&& recNum) {
    try {
      m_schedules->Find(recNum());
    } catch (...) {  // kept with its number, raised again when a procedure asks
    }
  };
  read([&] { return plan.Schedules().TstatSchedule(); });
  for (const SpaceInput& input : spaces) {
    if (!input.Space) continue;
    const VTMSpaceObj10::CSpace& space = *input.Space;
    read([&] { return space.GetPeople().Schedule(); });
    read([&] { return space.GetLight().OverheadSchedule(); });
    read([&] { return space.GetLight().TaskSchedule(); });
    read([&] { return space.GetOtherLoads().ElecEqptSchedule(); });
    read([&] { return space.GetOtherLoads().MiscSensibleSchedule(); });
    read([&] { return space.GetOtherLoads().MiscLatentSchedule(); });
  }
}

const DesignDayValues& SpaceLoadEngine::ReadSchedule(int16_t recNum, int32_t error, std::string_view description) {
  if (schedulesFault_) std::rethrow_exception(schedulesFault_);
  if (!schedules_) vb::Raise(vb::err::ObjectVariableNotSet);
  const DesignDayValues* values = schedules_->Known(recNum);
  if (!values) vb::Raise(error, std::string(description));
  return *values;
}

void SpaceLoadEngine::CalcInfiltrationObj(const VTMSpaceObj10::CSpace& objSpace, const AirSystemPlan& plan) {
  Procedure("CalcInfiltrationObj()", [&] {
    const VTMSpaceObj10::CInfiltrationStruct& infiltration = objSpace.GetInfiltration();
    SpaceAccumulators& space = Space();
    const DesignWeather& weather = Weather();
    const bool allHours = infiltration.CalcWhenFanOn();

    // Heating: only a space that infiltrates while the fan runs.
    const float heatingCFM = InfiltrationAirflow(infiltration.HeatSpec(), infiltration.HeatCFM(), objSpace);
    if (allHours) {
      ComponentLoadsRec& heat = space.SpaceHeat;
      const double sensible =
          (static_cast<double>(HeatSetpt()) - weather.WinterDB) * (static_cast<double>(heatingCFM) * RhoCpK());
      heat.InfilSens = vb::ToSingle(MinMax().MaxOf(sensible, 0.0));
      float w = 0;
      int32_t errors = 0;
      bool ok = false;
      psychro::PsychroCalc().HumRatioFromWetBulb(weather.DesBaromPress, weather.WinterDB, weather.WinterWB, w,
                                                 errors, ok);
      heat.InfilLat = ok ? vb::ToSingle(-static_cast<double>(RhoHfgK()) * heatingCFM * w) : 0.0f;
      heat.LatUA = ok ? vb::ToSingle(static_cast<double>(heatingCFM) * RhoHfgK()) : 0.0f;
    }

    const float coolingCFM = InfiltrationAirflow(infiltration.CoolSpec(), infiltration.CoolCFM(), objSpace);
    const double sensibleFactor = static_cast<double>(coolingCFM) * RhoCpK();
    const double latentFactor = static_cast<double>(coolingCFM) * RhoHfgK();
    space.SpaceUA = vb::ToSingle(space.SpaceUA + sensibleFactor);
    const double heatingFactor = allHours ? static_cast<double>(heatingCFM) * RhoCpK() : 0.0;
    space.HeatingInfilUA = vb::ToSingle(heatingFactor - sensibleFactor);
    if (!(coolingCFM > 0)) return;

    // The thermostat schedule is read whatever its number: an air system
    // without one (number 0) cannot say when its fan is off, and is reported
    // rather than taken as running all day.
    const DesignDayValues& fan = ReadSchedule(plan.Schedules().TstatSchedule(), ErrCannotLoadTstatSchedule,
                                              "Cannot load thermostat schedule.");
    for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
      if (!CalcMonths()[m]) continue;
      const DesignDay& day = weather.Months(m);
      for (int16_t h = 0; h <= LastHour; ++h) {
        const bool fanOff = fan.at(m, h) == 0;
        ComponentLoadsRec& cool = space.SpaceCool.at(m, h);
        if (fanOff || allHours) {
          cool.InfilSens = vb::ToSingle((static_cast<double>(day.DB[h]) - CoolSetpt()) * sensibleFactor);
          cool.InfilLat = vb::ToSingle(latentFactor * day.SH[h]);
          cool.LatUA = vb::ToSingle(latentFactor);
          cool.InfilCFM = coolingCFM;
        } else {
          cool.InfilSens = 0;
          cool.InfilLat = 0;
          cool.LatUA = 0;
          cool.InfilCFM = 0;
        }
      }
    }
  });
}

}  // namespace VTMDesignLoadObj11

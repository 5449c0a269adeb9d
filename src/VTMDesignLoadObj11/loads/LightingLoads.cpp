// Lighting: overhead lighting, part of whose heat goes to the return plenum,
// and task lighting, each by its own schedule.

#include "VTMDesignLoadObj11/loads/InternalLoads.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

LightingV0s LightingTFs(int16_t fixture, bool plenumUsed) {
  // Vented and free-hanging fixtures give more of their heat to the room air
  // at once, unless a return plenum draws the fixture heat away.
  LightingV0s v0;
  switch (fixture) {
    case 1:  // recessed, unvented
      v0.Overhead = 0.55f;
      break;
    case 2:  // recessed, vented
      v0.Overhead = plenumUsed ? 0.65f : 0.75f;
      break;
    case 3:  // free hanging
      v0.Overhead = plenumUsed ? 0.55f : 0.75f;
      break;
    default:
      break;
  }
  v0.Task = plenumUsed ? 0.55f : 0.75f;
  return v0;
}

double WattsByMode(int16_t spec, float watts, float floorArea) {
  switch (spec) {
    case 0:
      return watts;
    case 1:
      return static_cast<double>(floorArea) * watts;
    default:
      return 0;
  }
}

float OverheadLightingWatts(const VTMSpaceObj10::CLightStruct& light, float floorArea) {
  return vb::ToSingle(WattsByMode(light.OverheadSpec(), light.OverheadWatt(), floorArea) * light.BallastMult());
}

void SpaceLoadEngine::CalcLightObj(const VTMSpaceObj10::CSpace& objSpace, const AirSystemPlan& plan) {
  Procedure("CalcLightObj()", [&] {
    const VTMSpaceObj10::CLightStruct& light = objSpace.GetLight();
    const LightingV0s v0 = LightingTFs(light.OverheadFixture(), plan.Plenum().Used);

    // One kind of lighting: its power in use and room load each hour, and
    // for overhead lighting the share of its heat that the plenum takes at once.
    const auto lighting = [&](float power, const DesignDayValues& schedule, const InternalGainPath& path,
                              float ComponentLoadsRec::*sens, float ComponentLoadsRec::*wattsField,
                              std::optional<double> plenumShare) {
      const double roomShare = 1 - plenumShare.value_or(0);
      HourlyProfile watts;
      HourlyProfile roomHeat;
      HourlyProfile load;
      for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
        if (!CalcMonths()[m]) continue;
        for (int16_t h = 0; h <= LastHour; ++h) {
          watts[h] = Scheduled(schedule.at(m, h), power);
          roomHeat[h] = vb::ToSingle(roomShare * (watts[h] * BtuhPerWatt));
        }
        InternalGainToLoad(roomHeat, path, load);
        for (int16_t h = 0; h <= LastHour; ++h) {
          ComponentLoadsRec& cool = Space().SpaceCool.at(m, h);
          cool.*sens = load[h];
          cool.*wattsField = watts[h];
          if (plenumShare)
            Space().SpacePlenum.at(m, h).PlenumLiteSens = vb::ToSingle(watts[h] * BtuhPerWatt * *plenumShare);
        }
      }
    };

    if (light.OverheadSchedule() != 0) {
      const float power = OverheadLightingWatts(light, objSpace.FloorArea());
      const DesignDayValues& schedule = ReadSchedule(light.OverheadSchedule(), ErrCannotLoadOverheadSchedule,
                                                     "Cannot load overhead lighting schedule.");
      lighting(power, schedule,
               {.DelayedShare = 1, .ImmediateShare = 0, .RadiantFraction = light.OvhdRadConvSplit(),
                .LightingV0 = v0.Overhead},
               &ComponentLoadsRec::OverLiteSens, &ComponentLoadsRec::OverLiteWatts, plan.Plenum().LightGain * 0.01);
    }
    if (light.TaskSchedule() != 0) {
      const float power = vb::ToSingle(WattsByMode(light.TaskSpec(), light.TaskWatt(), objSpace.FloorArea()));
      const DesignDayValues& schedule =
          ReadSchedule(light.TaskSchedule(), ErrCannotLoadTaskSchedule, "Cannot load task lighting schedule.");
      lighting(power, schedule,
               {.DelayedShare = 1, .ImmediateShare = 0, .RadiantFraction = light.TskLightRadConvSplit(),
                .LightingV0 = v0.Task},
               &ComponentLoadsRec::TaskLiteSens, &ComponentLoadsRec::TaskLiteWatts, std::nullopt);
    }
  });
}

}  // namespace VTMDesignLoadObj11

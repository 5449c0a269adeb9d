// Other internal loads: electric equipment and miscellaneous sensible and
// latent heat, each by its own schedule.

#include "VTMDesignLoadObj11/loads/InternalLoads.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

// The three blocks are independent, and each runs only when its schedule number is not 0;
// otherwise its fields in SpaceCool keep what they held. Sensible gains pass through
// InternalGainToLoad, while latent heat is stored directly. The gain profile is shared working
// storage, refilled for all hours of a month before it is used.
void SpaceLoadEngine::CalcOtherLoadsObj(const VTMSpaceObj10::CSpace& objSpace) {
  Procedure("CalcOtherLoadsObj()", [&] {
    const VTMSpaceObj10::COtherLoadsStruct& other = objSpace.GetOtherLoads();
    HourlyProfile gain;
    HourlyProfile load;

    if (other.ElecEqptSchedule() != 0) {
      // The full power does not vary by hour, so it is worked out once and the schedule is applied
      // to it below.
      const double power = WattsByMode(other.ElecEqptSpec(), other.ElecEqptHeatGain(), objSpace.FloorArea());
      const DesignDayValues& schedule = ReadSchedule(other.ElecEqptSchedule(), ErrCannotLoadElecSchedule,
                                                     "Cannot load electric equipment schedule.");
      // The two shares add up to 1, so the split neither loses nor adds heat.
      const InternalGainPath path{.DelayedShare = 0.25, .ImmediateShare = 0.75,
                                  .RadiantFraction = other.ElecRadConvSplit()};
      HourlyProfile watts;
      for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
        if (!CalcMonths()[m]) continue;
        for (int16_t h = 0; h <= LastHour; ++h) {
          // The watts are kept beside the gain because both are stored: ElecWatts takes the power
          // of the hour itself, ElecSens the load that results from the converted gain.
          watts[h] = Scheduled(schedule.at(m, h), vb::ToSingle(power));
          gain[h] = vb::ToSingle(watts[h] * BtuhPerWatt);
        }
        // The conversion takes a whole day's profile, which is why the hours are filled in one
        // loop and stored in another.
        InternalGainToLoad(gain, path, load);
        for (int16_t h = 0; h <= LastHour; ++h) {
          ComponentLoadsRec& cool = Space().SpaceCool.at(m, h);
          cool.ElecSens = load[h];
          cool.ElecWatts = watts[h];
        }
      }
    }

    if (other.MiscSensibleSchedule() != 0) {
      const DesignDayValues& schedule = ReadSchedule(other.MiscSensibleSchedule(), ErrCannotLoadMiscSensSchedule,
                                                     "Cannot load miscellaneous sensible schedule.");
      // The transfer function method counts miscellaneous heat in its own hour.
      const InternalGainPath path{.DelayedShare = 0, .ImmediateShare = 1,
                                  .RadiantFraction = other.MiscRadConvSplit()};
      for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
        if (!CalcMonths()[m]) continue;
        // Unlike the equipment power, this heat is used without a conversion from watts.
        for (int16_t h = 0; h <= LastHour; ++h) gain[h] = Scheduled(schedule.at(m, h), other.MiscSensibleHeat());
        InternalGainToLoad(gain, path, load);
        for (int16_t h = 0; h <= LastHour; ++h) Space().SpaceCool.at(m, h).MiscSens = load[h];
      }
    }

    if (other.MiscLatentSchedule() != 0) {
      const DesignDayValues& schedule = ReadSchedule(other.MiscLatentSchedule(), ErrCannotLoadMiscLatSchedule,
                                                     "Cannot load miscellaneous latent schedule.");
      // No InternalGainToLoad here: each hour's scheduled latent heat is that same hour's load.
      for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
        if (!CalcMonths()[m]) continue;
        for (int16_t h = 0; h <= LastHour; ++h)
          Space().SpaceCool.at(m, h).MiscLat = Scheduled(schedule.at(m, h), other.MiscLatentHeat());
      }
    }
  });
}

}  // namespace VTMDesignLoadObj11

// People: the occupants of a space by its people schedule, their sensible
// heat (partly radiant, so partly delayed), latent heat and CO2.

#include "VTMDesignLoadObj11/loads/InternalLoads.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

// Mode 0 takes the entry as a head count and mode 1 as floor area per person: 1000 ft² at 100 ft²
// each gives 10 people. An unknown mode gives 0, which makes CalcPeopleObj stop early.
float NumberOfPeople(const VTMSpaceObj10::CPeopleStruct& people, float floorArea) {
  switch (people.Spec()) {
    case 0:
      return people.Occupancy();
    case 1:
      // Less than 0.1 ft² per person is no entry at all.
      return people.Occupancy() >= 0.1f ? vb::ToSingle(static_cast<double>(floorArea) / people.Occupancy()) : 0.0f;
    default:
      return 0;
  }
}

void SpaceLoadEngine::CalcPeopleObj(const VTMSpaceObj10::CSpace& objSpace) {
  Procedure("CalcPeopleObj()", [&] {
    const VTMSpaceObj10::CPeopleStruct& people = objSpace.GetPeople();
    if (people.Schedule() == 0) return;
    const float count = NumberOfPeople(people, objSpace.FloorArea());
    // Checked before the schedule is read, so a space without people cannot fail on its people
    // schedule. The early returns leave the people fields of SpaceCool untouched.
    if (!(count > 0)) return;
    const DesignDayValues& schedule =
        ReadSchedule(people.Schedule(), ErrCannotLoadPeopleSchedule, "Cannot load people schedule.");
    // The activity level follows from a person's whole heat, latent plus sensible, and is the same
    // for every hour; only the number present varies below.
    const float met = vb::ToSingle(static_cast<double>(vb::ToSingle(static_cast<double>(people.LatentHeat()) +
                                                                    people.SensibleHeat())) /
                                   BtuhPerMet);
    const InternalGainPath path{.DelayedShare = 0.7, .ImmediateShare = 0.3,
                                .RadiantFraction = people.RadiantConvSplit()};
    HourlyProfile present;
    HourlyProfile sensible;
    HourlyProfile load;
    for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
      if (!CalcMonths()[m]) continue;
      for (int16_t h = 0; h <= LastHour; ++h) {
        // Everything stored for the hour starts from this head count.
        present[h] = Scheduled(schedule.at(m, h), count);
        sensible[h] = vb::ToSingle(static_cast<double>(people.SensibleHeat()) * present[h]);
      }
      InternalGainToLoad(sensible, path, load);
      for (int16_t h = 0; h <= LastHour; ++h) {
        ComponentLoadsRec& cool = Space().SpaceCool.at(m, h);
        cool.PeopleSens = load[h];
        // Latent heat and CO2 follow the people present in the same hour, with no delay: 5 people
        // at 200 Btu/h latent give 1000. Only the sensible heat goes through InternalGainToLoad.
        cool.PeopleLat = vb::ToSingle(static_cast<double>(people.LatentHeat()) * present[h]);
        cool.TotPeople = present[h];
        cool.CO2Generation = vb::ToSingle(static_cast<double>(met) * CO2PerMet * present[h]);
      }
    }
  });
}

}  // namespace VTMDesignLoadObj11

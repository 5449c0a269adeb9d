/*
 * Rolls loads up two levels by addition: a space into its zone, weighted by its multiplier, then
 * the zone into the air system. Field lists name the members that travel, and AddFields expands a
 * list into one weighted addition per member. Nothing here clears a target, so each space and each
 * zone must be folded in exactly once, into sums that were reset beforehand. A zone needs all its
 * spaces before it goes into the system, because the second step takes the zone's sums as they
 * stand.
 */
#include "VTMDesignLoadObj11/loads/LoadSums.h"

#include "VTMDesignLoadObj11/results/SingleSum.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

// A list of single-precision fields of a record, walked field by field in
// its order with the field known to the compiler: the sums run over every
// field of every hour of a space.
template <auto... Fields>
struct FieldList {};

// Every single-precision field of a cooling hour, in record order: the
// system sums the first 27 (SolarSens to LatUA), a zone all of them.
using SystemCoolingFields =
    FieldList<&ComponentLoadsRec::SolarSens, &ComponentLoadsRec::WallSens, &ComponentLoadsRec::RoofSens,
              &ComponentLoadsRec::GlassSens, &ComponentLoadsRec::SkySens, &ComponentLoadsRec::DoorSens,
              &ComponentLoadsRec::FloorSens, &ComponentLoadsRec::PartSens, &ComponentLoadsRec::CeilSens,
              &ComponentLoadsRec::OverLiteSens, &ComponentLoadsRec::TaskLiteSens, &ComponentLoadsRec::ElecSens,
              &ComponentLoadsRec::PeopleSens, &ComponentLoadsRec::InfilSens, &ComponentLoadsRec::MiscSens,
              &ComponentLoadsRec::SafeSens, &ComponentLoadsRec::TotSens, &ComponentLoadsRec::PeopleLat,
              &ComponentLoadsRec::InfilLat, &ComponentLoadsRec::MiscLat, &ComponentLoadsRec::SafeLat,
              &ComponentLoadsRec::TotLat, &ComponentLoadsRec::TotPeople, &ComponentLoadsRec::OverLiteWatts,
              &ComponentLoadsRec::TaskLiteWatts, &ComponentLoadsRec::ElecWatts, &ComponentLoadsRec::LatUA>;
using ZoneOnlyCoolingFields = FieldList<&ComponentLoadsRec::InfilCFM, &ComponentLoadsRec::CO2Generation>;

// The heating fields that travel up: envelope, infiltration, safety, totals.
using HeatingFields =
    FieldList<&ComponentLoadsRec::WallSens, &ComponentLoadsRec::RoofSens, &ComponentLoadsRec::GlassSens,
              &ComponentLoadsRec::SkySens, &ComponentLoadsRec::DoorSens, &ComponentLoadsRec::FloorSens,
              &ComponentLoadsRec::PartSens, &ComponentLoadsRec::CeilSens, &ComponentLoadsRec::InfilSens,
              &ComponentLoadsRec::InfilLat, &ComponentLoadsRec::SafeSens, &ComponentLoadsRec::SafeLat,
              &ComponentLoadsRec::TotSens, &ComponentLoadsRec::TotLat, &ComponentLoadsRec::LatUA>;

using DetailFields =
    FieldList<&LoadDetailsRec::WallArea, &LoadDetailsRec::RoofArea, &LoadDetailsRec::GlassArea,
              &LoadDetailsRec::SkylightArea, &LoadDetailsRec::DoorArea, &LoadDetailsRec::SlabArea,
              &LoadDetailsRec::PartitionArea, &LoadDetailsRec::CeilingArea>;

// The fold runs in list order, so when one sum overflows, the fields earlier in the list already
// hold their new values and the later ones their old. The unnamed parameter exists only to let the
// compiler deduce Fields.
template <class Rec, auto... Fields>
void AddFields(Rec& sum, const Rec& part, double weight, FieldList<Fields...>) {
  (AddWeighted(sum.*Fields, weight, part.*Fields), ...);
}

}  // namespace

void AddSpaceToZone(const SpaceAccumulators& space, const SpaceInZone& spaceData, ZoneAccumulators& zone) {
  // A float holds every 16-bit integer exactly, so the cast loses nothing. A multiplier of 3 turns
  // a space load of 1000 into 3000 in the zone.
  const double m = static_cast<float>(spaceData.Multiplier);
  AddFields(zone.ZoneDetails, space.SpaceDetails, m, DetailFields{});
  // No month flags are consulted here: whatever a month that was not calculated still holds is
  // added too.
  for (int month = FirstMonth; month <= LastMonth; ++month) {
    for (int h = 0; h <= LastHour; ++h) {
      ComponentLoadsRec& sum = zone.ZoneCool.at(month, h);
      const ComponentLoadsRec& part = space.SpaceCool.at(month, h);
      AddFields(sum, part, m, SystemCoolingFields{});
      // Kept apart from the first list because AddZoneToSystem uses that one as well; a field
      // moved there would also reach the system.
      AddFields(sum, part, m, ZoneOnlyCoolingFields{});
    }
  }
  AddFields(zone.ZoneHeat, space.SpaceHeat, m, HeatingFields{});
  for (int month = FirstMonth; month <= LastMonth; ++month) {
    for (int h = 0; h <= LastHour; ++h) {
      PlenumLoadsRec& sum = zone.ZonePlenum.at(month, h);
      const PlenumLoadsRec& part = space.SpacePlenum.at(month, h);
      // Diversity is multiplied in space by space, so ZoneDiversity must be set before the first
      // space is added. With a sum of 100, a multiplier of 2, a share of 50 and a diversity of
      // 0.5, the result is 150.
      sum.PlenumLiteSens = vb::ToSingle(sum.PlenumLiteSens + m * part.PlenumLiteSens * zone.ZoneDiversity);
      AddWeighted(sum.PlenumRoofSens, m, part.PlenumRoofSens);
      AddWeighted(sum.PlenumWallSens, m, part.PlenumWallSens);
    }
  }
  // Read before the next addition changes it: the old mean weight belongs to the old area.
  const double areaBefore = zone.ZoneFloorArea;
  const double spaceArea = m * spaceData.FloorArea;
  AddWeighted(zone.ZoneFloorArea, m, spaceData.FloorArea);
  // A running mean: 1000 ft² at 70 lb/ft² joined by two spaces of 250 ft² at 40 gives (70000 +
  // 20000) / 1500 = 60. The test also keeps a zero area out of the division.
  zone.ZoneBldgWeight = zone.ZoneFloorArea > 0
                            ? vb::ToSingle((zone.ZoneBldgWeight * areaBefore + spaceArea * spaceData.BuildingWeight) /
                                           zone.ZoneFloorArea)
                            : spaceData.BuildingWeight;
  AddWeighted(zone.ZoneUA, m, space.SpaceUA);
  AddWeighted(zone.ZoneHeatingInfilUA, m, space.HeatingInfilUA);
}

// The weight is 1.0 throughout because the zone's sums already contain the space multipliers, and
// its plenum lighting the diversity; applying either again would count it twice. The zone's
// building weight and conductances are not passed on.
void AddZoneToSystem(const ZoneAccumulators& zone, SystemAccumulators& system) {
  AddFields(system.SysDetails, zone.ZoneDetails, 1.0, DetailFields{});
  for (int m = FirstMonth; m <= LastMonth; ++m)
    for (int h = 0; h <= LastHour; ++h)
      AddFields(system.SysCoolLoads.at(m, h), zone.ZoneCool.at(m, h), 1.0, SystemCoolingFields{});
  AddFields(system.SysHeatLoads, zone.ZoneHeat, 1.0, HeatingFields{});
  AddWeighted(system.SysFloorArea, 1.0, zone.ZoneFloorArea);
  for (int m = FirstMonth; m <= LastMonth; ++m) {
    for (int h = 0; h <= LastHour; ++h) {
      // Source and target are different record types here, so AddFields, which takes one type for
      // both, cannot serve and the fields are named singly.
      SystemLoadsRec& sum = system.SysLoads.at(m, h);
      const PlenumLoadsRec& part = zone.ZonePlenum.at(m, h);
      AddWeighted(sum.PlenumLiteSens, 1.0, part.PlenumLiteSens);
      AddWeighted(sum.PlenumRoofSens, 1.0, part.PlenumRoofSens);
      AddWeighted(sum.PlenumWallSens, 1.0, part.PlenumWallSens);
    }
  }
}

}  // namespace VTMDesignLoadObj11

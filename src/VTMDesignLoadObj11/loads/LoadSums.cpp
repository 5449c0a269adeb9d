#include "VTMDesignLoadObj11/loads/LoadSums.h"

#include <array>
#include <span>

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

using LoadField = float ComponentLoadsRec::*;
using DetailField = float LoadDetailsRec::*;

// Every single-precision field of a cooling hour, in record order; the system
// sums the first 27 (SolarSens to LatUA).
constexpr std::array<LoadField, 29> kCoolingFieldList{
    &ComponentLoadsRec::SolarSens,     &ComponentLoadsRec::WallSens,      &ComponentLoadsRec::RoofSens,
    &ComponentLoadsRec::GlassSens,     &ComponentLoadsRec::SkySens,       &ComponentLoadsRec::DoorSens,
    &ComponentLoadsRec::FloorSens,     &ComponentLoadsRec::PartSens,      &ComponentLoadsRec::CeilSens,
    &ComponentLoadsRec::OverLiteSens,  &ComponentLoadsRec::TaskLiteSens,  &ComponentLoadsRec::ElecSens,
    &ComponentLoadsRec::PeopleSens,    &ComponentLoadsRec::InfilSens,     &ComponentLoadsRec::MiscSens,
    &ComponentLoadsRec::SafeSens,      &ComponentLoadsRec::TotSens,       &ComponentLoadsRec::PeopleLat,
    &ComponentLoadsRec::InfilLat,      &ComponentLoadsRec::MiscLat,       &ComponentLoadsRec::SafeLat,
    &ComponentLoadsRec::TotLat,        &ComponentLoadsRec::TotPeople,     &ComponentLoadsRec::OverLiteWatts,
    &ComponentLoadsRec::TaskLiteWatts, &ComponentLoadsRec::ElecWatts,     &ComponentLoadsRec::LatUA,
    &ComponentLoadsRec::InfilCFM,      &ComponentLoadsRec::CO2Generation};
constexpr std::span<const LoadField> kCoolingFields(kCoolingFieldList);
constexpr std::span<const LoadField> kSystemCoolingFields = kCoolingFields.first(27);

// The heating fields that travel up: envelope, infiltration, safety, totals.
constexpr std::array<LoadField, 15> kHeatingFieldList{
    &ComponentLoadsRec::WallSens,  &ComponentLoadsRec::RoofSens, &ComponentLoadsRec::GlassSens,
    &ComponentLoadsRec::SkySens,   &ComponentLoadsRec::DoorSens, &ComponentLoadsRec::FloorSens,
    &ComponentLoadsRec::PartSens,  &ComponentLoadsRec::CeilSens, &ComponentLoadsRec::InfilSens,
    &ComponentLoadsRec::InfilLat,  &ComponentLoadsRec::SafeSens, &ComponentLoadsRec::SafeLat,
    &ComponentLoadsRec::TotSens,   &ComponentLoadsRec::TotLat,   &ComponentLoadsRec::LatUA};
constexpr std::span<const LoadField> kHeatingFields(kHeatingFieldList);

constexpr std::array<DetailField, 8> kDetailFieldList{
    &LoadDetailsRec::WallArea,     &LoadDetailsRec::RoofArea,      &LoadDetailsRec::GlassArea,
    &LoadDetailsRec::SkylightArea, &LoadDetailsRec::DoorArea,      &LoadDetailsRec::SlabArea,
    &LoadDetailsRec::PartitionArea, &LoadDetailsRec::CeilingArea};
constexpr std::span<const DetailField> kDetailFields(kDetailFieldList);

// sum += weight × value, formed in double and stored once.
void AddWeighted(float& sum, double weight, float value) {
  sum = vb::ToSingle(sum + weight * value);
}

template <class Rec>
void AddFields(Rec& sum, const Rec& part, double weight, std::span<float Rec::* const> fields) {
  for (float Rec::*field : fields) AddWeighted(sum.*field, weight, part.*field);
}

}  // namespace

void AddSpaceToZone(const SpaceAccumulators& space, const SpaceInZone& spaceData, ZoneAccumulators& zone) {
  const double m = static_cast<float>(spaceData.Multiplier);
  AddFields(zone.ZoneDetails, space.SpaceDetails, m, kDetailFields);
  for (int month = FirstMonth; month <= LastMonth; ++month)
    for (int h = 0; h <= LastHour; ++h) AddFields(zone.ZoneCool.at(month, h), space.SpaceCool.at(month, h), m, kCoolingFields);
  AddFields(zone.ZoneHeat, space.SpaceHeat, m, kHeatingFields);
  for (int month = FirstMonth; month <= LastMonth; ++month) {
    for (int h = 0; h <= LastHour; ++h) {
      PlenumLoadsRec& sum = zone.ZonePlenum.at(month, h);
      const PlenumLoadsRec& part = space.SpacePlenum.at(month, h);
      sum.PlenumLiteSens = vb::ToSingle(sum.PlenumLiteSens + m * part.PlenumLiteSens * zone.ZoneDiversity);
      AddWeighted(sum.PlenumRoofSens, m, part.PlenumRoofSens);
      AddWeighted(sum.PlenumWallSens, m, part.PlenumWallSens);
    }
  }
  const double areaBefore = zone.ZoneFloorArea;
  const double spaceArea = m * spaceData.FloorArea;
  AddWeighted(zone.ZoneFloorArea, m, spaceData.FloorArea);
  zone.ZoneBldgWeight = zone.ZoneFloorArea > 0
                            ? vb::ToSingle((zone.ZoneBldgWeight * areaBefore + spaceArea * spaceData.BuildingWeight) /
                                           zone.ZoneFloorArea)
                            : spaceData.BuildingWeight;
  AddWeighted(zone.ZoneUA, m, space.SpaceUA);
}

void AddZoneToSystem(const ZoneAccumulators& zone, SystemAccumulators& system) {
  AddFields(system.SysDetails, zone.ZoneDetails, 1.0, kDetailFields);
  for (int m = FirstMonth; m <= LastMonth; ++m)
    for (int h = 0; h <= LastHour; ++h)
      AddFields(system.SysCoolLoads.at(m, h), zone.ZoneCool.at(m, h), 1.0, kSystemCoolingFields);
  AddFields(system.SysHeatLoads, zone.ZoneHeat, 1.0, kHeatingFields);
  AddWeighted(system.SysFloorArea, 1.0, zone.ZoneFloorArea);
  for (int m = FirstMonth; m <= LastMonth; ++m) {
    for (int h = 0; h <= LastHour; ++h) {
      SystemLoadsRec& sum = system.SysLoads.at(m, h);
      const PlenumLoadsRec& part = zone.ZonePlenum.at(m, h);
      AddWeighted(sum.PlenumLiteSens, 1.0, part.PlenumLiteSens);
      AddWeighted(sum.PlenumRoofSens, 1.0, part.PlenumRoofSens);
      AddWeighted(sum.PlenumWallSens, 1.0, part.PlenumWallSens);
    }
  }
}

}  // namespace VTMDesignLoadObj11

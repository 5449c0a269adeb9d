// Partitions: the heat that flows between a space and the unconditioned
// regions above it (ceiling partitions) or beside it (wall partitions).

#include "VTMDesignLoadObj11/kernels/OpaqueConduction.h"
#include "VTMDesignLoadObj11/loads/GroundLoads.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

// Callers rely on this not returning: the RegionTemperature constructor divides by the span right
// after its check.
void RaiseSpaceInput(const std::string& spaceName, const std::string& problem) {
  vb::Raise(ErrSpaceInput, "Space \"" + vb::Trim(spaceName) + "\": " + problem);
}

// Describes the region's temperature as a line through two points, the minimum space temperature
// at the minimum outdoor one and the maximum at the maximum. The low point and the slope fix the
// line; the maximum space temperature is kept only as a limit for At.
RegionTemperature::RegionTemperature(float maxSpaceTemp, float maxAmbient, float minSpaceTemp, float minAmbient,
                                     const std::string& spaceName, const std::string& element)
    : maxSpaceTemp_(maxSpaceTemp), minSpaceTemp_(minSpaceTemp), minAmbient_(minAmbient) {
  const double ambientSpan = static_cast<double>(maxAmbient) - minAmbient;
  // Without two distinct outdoor temperatures the region's temperature has no line to follow.
  if (ambientSpan == 0)
    RaiseSpaceInput(spaceName, "the unconditioned region of the " + element +
                                   " has the same outdoor temperature at both of its points (" +
                                   vb::Trim(vb::Str(maxAmbient)) + " F); they must differ.");
  // A region at 55 F when it is 20 F outdoors and at 95 F when it is 100 F has a slope of 40 / 80
  // = 0.5.
  slope_ = vb::ToSingle((static_cast<double>(maxSpaceTemp) - minSpaceTemp) / ambientSpan);
}

// Follows the line, then holds the result between the two space temperatures. For the region of 55
// F at 20 F and 95 F at 100 F, 60 F outdoors gives 75 F, while 110 F would give 100 F and is held
// at 95 F.
float RegionTemperature::At(float outdoor, const psychro::MinMaxHelper& minMax) const {
  float t = vb::ToSingle((static_cast<double>(outdoor) - minAmbient_) * slope_ + minSpaceTemp_);
  t = vb::ToSingle(minMax.MaxOf(t, minSpaceTemp_));
  return vb::ToSingle(minMax.MinOf(t, maxSpaceTemp_));
}

// Heat, area and conductance are added to the space's fields, not assigned, because several
// partitions can share the ceiling or the wall fields. The fields must therefore be reset before a
// space is calculated again.
void SpaceLoadEngine::CalcPartitionObj(const VTMSpaceObj10::CSpace& objSpace) {
  Procedure("CalcPartitionObj()", [&] {
    SpaceAccumulators& space = Space();
    for (int16_t i = 1; i <= VTMSpaceObj10::CSpace::NumPartitions(); ++i) {
      const VTMSpaceObj10::CPartitionStruct* partition = objSpace.GetPartition(i);
      if (!partition) vb::Raise(vb::err::SubscriptOutOfRange);
      // Tested before the region is built, so an unused row with equal outdoor temperatures raises
      // no error.
      if (!(partition->Area() > 0)) continue;
      const RegionTemperature region(*partition, objSpace.GetSpace().Name(), "partition " + std::to_string(i));
      // A ceiling partition (type 1) counts as ceiling; every other type as a wall partition.
      const bool ceiling = partition->PartitionType() == 1;
      const float heating = HeatingTransmission(HeatSetpt(), region.At(Weather().WinterDB, MinMax()),
                                                partition->UValue(), partition->Area(), MinMax());
      float& heatField = ceiling ? space.SpaceHeat.CeilSens : space.SpaceHeat.PartSens;
      heatField = vb::ToSingle(static_cast<double>(heatField) + heating);
      float& areaField = ceiling ? space.SpaceDetails.CeilingArea : space.SpaceDetails.PartitionArea;
      areaField = vb::ToSingle(static_cast<double>(areaField) + partition->Area());
      // One rounded conductance serves both the space's sum and the cooling gain: 200 ft² at a
      // U-value of 0.25 gives 50, and a region 10 F above the setpoint then gains 500 Btu/h.
      const float ua = vb::ToSingle(static_cast<double>(partition->Area()) * partition->UValue());
      space.SpaceUA = vb::ToSingle(static_cast<double>(space.SpaceUA) + ua);
      // Adding is needed here; with false, a later partition of the same kind would overwrite the
      // earlier one's load.
      UnconditionedRegionCooling(region, ua, ceiling ? &ComponentLoadsRec::CeilSens : &ComponentLoadsRec::PartSens,
                                 true);
    }
  });
}

// The member pointer lets one routine fill whichever cooling field the caller names. A region
// cooler than the cooling setpoint gives a negative gain, which is kept and not cut to zero.
void SpaceLoadEngine::UnconditionedRegionCooling(const RegionTemperature& region, float ua,
                                                 float ComponentLoadsRec::*field, bool add) {
  HourlyProfile gain;
  HourlyProfile load;
  for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
    if (!CalcMonths()[m]) continue;
    const HourlyProfile& dryBulb = Weather().Months(m).DB;
    for (int16_t h = 0; h <= LastHour; ++h)
      gain[h] = vb::ToSingle((static_cast<double>(region.At(dryBulb[h], MinMax())) - CoolSetpt()) * ua);
    ConductionGainToLoad(gain, load);
    for (int16_t h = 0; h <= LastHour; ++h) {
      float& value = Space().SpaceCool.at(m, h).*field;
      value = add ? vb::ToSingle(static_cast<double>(value) + load[h]) : load[h];
    }
  }
}

}  // namespace VTMDesignLoadObj11

/*
 * Finishes design results in three separate steps that share no state: a wet-bulb with a fallback,
 * a diversity cut in the zone's hourly loads, and the handing of space summaries to the result
 * tree. The diversity cut subtracts from the stored load, so a second call for the same zone would
 * take it off twice.
 */
#include "VTMDesignLoadObj11/loads/ResultAssembly.h"

#include "psychro/MoistAir.h"

namespace VTMDesignLoadObj11 {

float DesignWetBulb(const psychro::PsychroCalc& psychro, float pressure, float dryBulb, float humidityRatio) {
  float wetBulb = 0;
  int32_t failure = 0;
  bool ok = false;
  psychro.WetBulb(pressure, dryBulb, humidityRatio, wetBulb, failure, ok);
  if (ok) return wetBulb;

  const float rh = psychro::IsDrySide(failure) ? DrySubstituteRH : MoistSubstituteRH;
  // The substitute chain cannot fail for a dry-bulb the first call accepted;
  // for one it refused, each step gives 0, as the stored summary always has.
  int32_t ignored = 0;
  float pws = 0, pw = 0, w = 0;
  // Each step feeds the next: saturation pressure, vapour pressure at the substitute humidity,
  // humidity ratio, wet-bulb.
  psychro.SaturationPressure(dryBulb, pws, ignored, ok);
  psychro.VapourPressure(rh, pws, pw, ignored, ok);
  psychro.HumidityRatio(pressure, pw, w, ignored, ok);
  psychro.WetBulb(pressure, dryBulb, w, wetBulb, ignored, ok);
  return wetBulb;
}

void AdjustZoneSensForDiversity(float diversityFactor, CCDLZone& designLoads, CCHLZone& hourlyLoads) {
  if (!(diversityFactor < DiversityThreshold)) return;
  const float removed = 1.0f - diversityFactor;
  for (int16_t month = 1; month <= 12; ++month) {
    for (int16_t hour = 0; hour <= 23; ++hour) {
      const CCComponentLoads& loads = designLoads.CoolingLoads(month, hour);
      CCHourlyZone* zoneHour = hourlyLoads.HLZoneClg(month, hour);
      const float lighting = loads.TaskLiteSens() + loads.OverLiteSens();
      const float diverse = lighting + loads.PeopleSens();
      // A factor of 0.75 with lighting of 500 and people of 500 takes off 250.
      const float reduction = removed * diverse;
      zoneHour->SetSensLoad(zoneHour->SensLoad() - reduction);
    }
  }
}

void AssignSpcDesign(ObjectList<CCDLZone>& zones, std::span<const int16_t> spacesPerZone,
                     const OneBasedArray<SpaceSummaryRec>& spaceDesign) {
  // Runs on across zones without a reset: with 2 and 3 spaces, zone 2 receives summaries 3 to 5.
  int k = 0;
  for (std::size_t z = 1; z <= spacesPerZone.size(); ++z) {
    CCDLZone& zone = zones.Item(static_cast<int>(z));
    for (int s = 1; s <= spacesPerZone[z - 1]; ++s)
      zone.DLSpaces().Item(s).Space().SetStruct(spaceDesign(++k));
  }
}

}  // namespace VTMDesignLoadObj11

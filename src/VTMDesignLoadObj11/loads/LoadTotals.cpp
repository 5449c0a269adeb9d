/*
 * Turns component loads into safety allowances, then totals, then peaks. The three sum functions
 * decide which components count, and the safety and total steps both call them, so an allowance
 * and its total rest on the same components. The order matters: CalcTotalLoad reads the allowances
 * that the two safety functions stored, and the peak searches read the totals it stored in turn.
 * Cooling months whose flag is off are left as they were.
 */
#include "VTMDesignLoadObj11/loads/LoadTotals.h"

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

double CoolingSensibleSum(const ComponentLoadsRec& r) {
  // The cast on the first operand carries the whole left-to-right chain in double precision;
  // without it the additions would be between floats.
  return static_cast<double>(r.SolarSens) + r.WallSens + r.RoofSens + r.GlassSens + r.SkySens + r.DoorSens +
         r.FloorSens + r.PartSens + r.CeilSens + r.OverLiteSens + r.TaskLiteSens + r.ElecSens + r.PeopleSens +
         r.InfilSens + r.MiscSens;
}

double HeatingSensibleSum(const ComponentLoadsRec& r) {
  return static_cast<double>(r.WallSens) + r.RoofSens + r.GlassSens + r.SkySens + r.DoorSens + r.FloorSens +
         r.PartSens + r.CeilSens + r.InfilSens;
}

double CoolingLatentSum(const ComponentLoadsRec& r) {
  return static_cast<double>(r.PeopleLat) + r.InfilLat + r.MiscLat;
}

void CalcHtgSafety(float HeatingSF, ComponentLoadsRec& Heat) {
  // SafeSens is not among the summed components, so a repeated call replaces the allowance instead
  // of compounding it.
  const float sensible = vb::ToSingle(HeatingSensibleSum(Heat));
  Heat.SafeSens = vb::ToSingle(static_cast<double>(sensible) * HeatingSF);
  Heat.SafeLat = vb::ToSingle(static_cast<double>(Heat.InfilLat) * HeatingSF);
}

void CalgClgSafety(float SensibleSF, float LatentSF, ComponentLoadsArray& Cool, const MonthFlags& calcMonth) {
  for (int m = FirstMonth; m <= LastMonth; ++m) {
    if (!calcMonth[m]) continue;
    for (int h = 0; h <= LastHour; ++h) {
      ComponentLoadsRec& r = Cool.at(m, h);
      const float sensible = vb::ToSingle(CoolingSensibleSum(r));
      r.SafeSens = vb::ToSingle(static_cast<double>(sensible) * SensibleSF);
      const float latent = vb::ToSingle(CoolingLatentSum(r));
      r.SafeLat = vb::ToSingle(static_cast<double>(latent) * LatentSF);
    }
  }
}

void CalcTotalLoad(ComponentLoadsArray& Cool, ComponentLoadsRec& Heat, const MonthFlags& calcMonth) {
  Heat.TotSens = vb::ToSingle(HeatingSensibleSum(Heat) + Heat.SafeSens);
  Heat.TotLat = vb::ToSingle(static_cast<double>(Heat.InfilLat) + Heat.SafeLat);
  for (int m = FirstMonth; m <= LastMonth; ++m) {
    if (!calcMonth[m]) continue;
    for (int h = 0; h <= LastHour; ++h) {
      ComponentLoadsRec& r = Cool.at(m, h);
      // The components are summed afresh in double precision, not taken from the rounded sum the
      // allowance was based on. Components of 1000 with an allowance of 100 give 1100.
      r.TotSens = vb::ToSingle(CoolingSensibleSum(r) + r.SafeSens);
      r.TotLat = vb::ToSingle(CoolingLatentSum(r) + r.SafeLat);
    }
  }
}

SpacePeak FindSpaceMax(const ComponentLoadsArray& Cool, const MonthFlags& calcMonth) {
  SpacePeak peak;
  for (int m = FirstMonth; m <= LastMonth; ++m) {
    if (!calcMonth[m]) continue;
    for (int h = 0; h <= LastHour; ++h) {
      const float load = Cool.at(m, h).TotSens;
      // The strict comparison with a start of 0 settles both ties and non-positive loads: of 500,
      // 800, 800 the first 800 stays.
      if (load > peak.PeakSens) peak = {load, static_cast<int16_t>(m), static_cast<int16_t>(h)};
    }
  }
  return peak;
}

ZonePeak FindZoneMax(const ComponentLoadsArray& Cool, const psychro::MinMaxHelper& minMax) {
  return PeakOfZoneHours([&](int16_t m, int16_t h) -> const ComponentLoadsRec& { return Cool.at(m, h); }, minMax);
}

}  // namespace VTMDesignLoadObj11

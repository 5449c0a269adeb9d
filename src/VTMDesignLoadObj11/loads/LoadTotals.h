#pragma once
// Finishing a space's loads: the safety allowances, the sensible and latent
// totals, and the hour of the largest sensible cooling load, for a space and
// for a zone's summed loads. Each sum and product is formed in double
// precision and stored in single precision; a value beyond single precision
// raises Overflow (6) with the values stored before it kept.

#include <cstdint>

#include "VTMDesignLoadObj11/results/SpaceLoadRecords.h"
#include "VTMDesignLoadObj11/results/StoredSizing.h"
#include "VTMDesignLoadObj11/run/RunContext.h"
#include "psychro/MinMaxHelper.h"

namespace VTMDesignLoadObj11 {

// The components a total is made of.
double CoolingSensibleSum(const ComponentLoadsRec& loads);  // the 15 from SolarSens to MiscSens
double HeatingSensibleSum(const ComponentLoadsRec& loads);  // envelope and infiltration only
double CoolingLatentSum(const ComponentLoadsRec& loads);    // people, infiltration, miscellaneous

// SafeSens and SafeLat of the heating record: the factor (a fraction) times
// its sensible components (the sum stored in single precision first) and
// times its infiltration latent load.
void CalcHtgSafety(float HeatingSF, ComponentLoadsRec& Heat);

// SafeSens and SafeLat of every flagged month and hour of the cooling loads.
void CalgClgSafety(float SensibleSF, float LatentSF, ComponentLoadsArray& Cool, const MonthFlags& calcMonth);

// TotSens and TotLat of the heating record and of every flagged month and
// hour of the cooling loads, safety allowances included.
void CalcTotalLoad(ComponentLoadsArray& Cool, ComponentLoadsRec& Heat, const MonthFlags& calcMonth);

struct SpacePeak {
  float PeakSens = 0;
  int16_t PeakMonth = 1;
  int16_t PeakHour = 0;
};

// The largest TotSens over the flagged months (earliest month and hour on a
// tie); month 1, hour 0 and 0 when no flagged hour has a positive load.
SpacePeak FindSpaceMax(const ComponentLoadsArray& Cool, const MonthFlags& calcMonth);

// The largest TotSens over all months, flagged or not (month 0 and hour 0
// when none is positive), and the largest TotPeople (PeakOfZoneHours).
ZonePeak FindZoneMax(const ComponentLoadsArray& Cool, const psychro::MinMaxHelper& minMax);

}  // namespace VTMDesignLoadObj11

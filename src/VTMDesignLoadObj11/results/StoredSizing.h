#pragma once
// How the calculation works out the sizing results an air system's file
// keeps from the loads it stores in the results file: the coil load table
// from the air system's hourly loads and its sizing summary, and each zone's
// design loads and people from the zone's hours. The calculation writes them
// with these rules and the results file's reader holds a stored value to
// them, so that one no calculation stores is found.

#include <cstdint>
#include <functional>

#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "VTMDesignLoadObj11/results/SpaceLoadRecords.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "psychro/MinMaxHelper.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

// A series fan-powered box's fan heat, which the sizing adds to its zone's
// airflow pass by pass: Btu/h per kW of its motor, and the most passes.
inline constexpr double SeriesFanBtuPerKWh = 3412.121;
inline constexpr int SeriesFanHeatPasses = 20;

// Fan coil and heat pump systems: one unit per zone (types 12 to 16).
inline bool IsZoneUnitSystem(int32_t type) { return type >= 12 && type <= 16; }

// A coil on `water` (chilled or hot water), or on no stated source, has a water flow.
inline bool IsWater(VTMSystemObj10::HeatCoolSource_Types source, VTMSystemObj10::HeatCoolSource_Types water) {
  return source == water || source == VTMSystemObj10::HeatCoolSource_Types::ST_IRRELEVANT;
}

// A load in Btu/h as the sizing records keep it, in thousands.
inline float InThousands(float btuh) { return vb::ToSingle(static_cast<double>(btuh) * Thousand); }

// A value of the sizing summary per ft² of floor or per person, as the
// sizing works it out: none where there is less than `least` to divide by.
inline float SizingRatio(float value, float per, float least) {
  return per > least ? vb::ToSingle(double{value} / per) : 0.0f;
}

// A fan's brake horsepower as the sizing stores it beside its motor's power
// `kw`: the shaft power that power gives, in a single; none where that is no
// finite single.
float StoredBrakeHorsepower(float kw);

// The air system's loads of cooling design month m (1 to 12), hour h (0 to 23).
using SystemLoadsOfHour = std::function<const SystemLoadsRec&(int16_t m, int16_t h)>;

// The coil load table of `system`, MBH: each hour's central cooling coil,
// precooling coil and terminal cooling loads (latent and sensible) where the
// system has such a coil, their design values from the sizing summary `ss`
// (the terminal coils' from their largest sensible hour), the heating
// design's central, preheat, terminal and zone unit heating loads from
// `heating` where a coil of that kind heats with water or steam, and the
// humidifier's load from its airflow and gain at the run's latent factor
// `rhoHfgK` (Btu/h per CFM and lb/lb).
VTMSystemObj10::CoilSizeRecord CoilTableOf(VTMSystemObj10::CAirSystem& system, const SystemLoadsOfHour& cooling,
                                           const SystemLoadsRec& heating, const SSAirRec& ss, float rhoHfgK);

struct ZonePeak {
  float PeakSens = 0;
  float MaxPeople = 0;
  int16_t PeakHour = 0;
  int16_t PeakMonth = 0;
};

// The largest TotSens of a zone's cooling hours over all months, flagged or
// not (month 0 and hour 0, and 0, when none is positive; the earliest month
// and hour on a tie), and the largest TotPeople. `hour(m, h)` gives the
// zone's loads of month m (1 to 12) and hour h (0 to 23).
template <class HourLoads>
ZonePeak PeakOfZoneHours(HourLoads&& hour, const psychro::MinMaxHelper& minMax) {
  ZonePeak peak;
  for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
    for (int16_t h = 0; h <= LastHour; ++h) {
      const ComponentLoadsRec& r = hour(m, h);
      if (r.TotSens > peak.PeakSens) {
        peak.PeakSens = r.TotSens;
        peak.PeakMonth = m;
        peak.PeakHour = h;
      }
      peak.MaxPeople = vb::ToSingle(minMax.MaxOf(peak.MaxPeople, r.TotPeople));
    }
  }
  return peak;
}

}  // namespace VTMDesignLoadObj11

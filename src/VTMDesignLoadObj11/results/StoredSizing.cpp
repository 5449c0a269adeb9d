/*
 * Rebuilds the coil load table and the fan horsepower from loads already calculated. CoilTableOf
 * takes each kind of coil in turn, tests whether the system has it, then scales its Btu/h loads by
 * Thousand, so that 24000 becomes 24. An entry whose test fails keeps the value a new record
 * starts with.
 */
#include "VTMDesignLoadObj11/results/StoredSizing.h"

#include "airside/AirSide.h"

namespace VTMDesignLoadObj11 {

namespace {
using VTMSystemObj10::HeatCoolSource_Types;

template <class Body>
void EachHour(Body&& body) {
  for (int16_t m = FirstMonth; m <= LastMonth; ++m)
    for (int16_t h = 0; h <= LastHour; ++h) body(m, h);
}

// A heating coil on hot water or steam, or on no stated source.
bool HeatsWithWater(HeatCoolSource_Types source) {
  return source == HeatCoolSource_Types::ST_IRRELEVANT || source == HeatCoolSource_Types::ST_HOT_WATER ||
         source == HeatCoolSource_Types::ST_STEAM;
}
}  // namespace

// Anything thrown by the power conversion or by the narrowing to single ends here as 0, so callers
// need no error handling of their own.
float StoredBrakeHorsepower(float kw) {
  try {
    return vb::ToSingle(airside::BrakeHorsepower(kw));
  } catch (...) {
    return 0;  // a power no single holds as horsepower
  }
}

VTMSystemObj10::CoilSizeRecord CoilTableOf(VTMSystemObj10::CAirSystem& system, const SystemLoadsOfHour& cooling,
                                           const SystemLoadsRec& heating, const SSAirRec& ss, float rhoHfgK) {
  VTMSystemObj10::CoilSizeRecord table;
  const auto type = static_cast<int32_t>(system.GetAirSystem().SystemType());
  // Only a system with a central cooling coil fills its table: zone units'
  // coils are the terminal cooling's.
  if (ss.CoolCoilUsed) {
    EachHour([&](int16_t m, int16_t h) {
      const SystemLoadsRec& r = cooling(m, h);
      table.CentralClgCoil.at(m, h) = Thousand * (r.CoolCoilLat + r.CoolCoilSens);
    });
    // The summary already keeps this load in thousands, so it is not scaled again.
    table.MaxCentralClg = ss.CoolCoilTot;
  }
  if (system.GetPrecoolCoil().Used()) {
    EachHour([&](int16_t m, int16_t h) {
      const SystemLoadsRec& r = cooling(m, h);
      table.PrecoolCoil.at(m, h) = Thousand * (r.PrecoolLat + r.PrecoolSens);
    });
    table.MaxPrecool = ss.PrecoolTot;
  }
  // Type 7 states its cooling source in the zone schedule, types 12 to 17 in the cooling system.
  // Type 17 counts here although IsZoneUnitSystem stops at 16.
  const bool terminalCooling =
      (type == 7 && IsWater(system.GetZoneSchedule().TermClgSource(), HeatCoolSource_Types::ST_CHILLED_WATER)) ||
      (type >= 12 && type <= 17 && IsWater(system.GetCoolSys().Source(), HeatCoolSource_Types::ST_CHILLED_WATER));
  if (terminalCooling) {
    const psychro::MinMaxHelper minMax;
    double peak = 0;
    EachHour([&](int16_t m, int16_t h) {
      const SystemLoadsRec& r = cooling(m, h);
      table.TermClgCoil.at(m, h) = Thousand * (r.TermClgLat + r.TermClgSens);
      // Starting from 0, the peak stays 0 when no hour has a positive sensible load. Hours of 9000
      // sensible with 3000 latent and 10000 with 500 store 12 and 10.5 in the table, but a design
      // value of 10.
      peak = minMax.MaxOf(peak, r.TermClgSens);
    });
    // The design value follows the sensible part, the table the total.
    table.MaxTermClg = vb::ToSingle(Thousand * peak);
  }
  if (system.GetHeatSys().Used()) table.CentralHeatCoil = Thousand * (heating.ReheatSens + heating.HeatCoilSens);
  // With dehumidification in use, type 6 and the zone unit systems store a preheat load even when
  // their preheat coil is not used.
  if (system.GetPreheatCoil().Used() || (system.GetDehumid().Used() && (type == 6 || IsZoneUnitSystem(type))))
    table.PreheatCoil = Thousand * heating.PreheatSens;
  if (HeatsWithWater(system.GetZoneSchedule().ReheatSource())) table.TerminalHeatCoil = Thousand * heating.TermHtSens;
  if (HeatsWithWater(system.GetZoneSchedule().HeatingSource())) table.SpaceHeatCoil = Thousand * heating.SpaceHtSens;
  table.HumidifierLoad = ss.HumidCFM * rhoHfgK * ss.HumidGain * Thousand;
  return table;
}

}  // namespace VTMDesignLoadObj11

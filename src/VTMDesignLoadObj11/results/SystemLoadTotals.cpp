/*
 * Adds a load record's components into its sensible and latent totals, keeping what loads the
 * system apart from what its coils and units handle.
 */
#include "VTMDesignLoadObj11/results/SystemLoadTotals.h"

namespace VTMDesignLoadObj11 {

SystemLoadTotals TotalsOf(const SystemLoadsRec& r) {
  SystemLoadTotals totals;
  // Single-precision sums depend on their order, so regrouping these terms can change the last
  // digits.
  totals.TotSystemSens = r.ZoneSensCond + r.PlenumWallSens + r.PlenumRoofSens + r.PlenumLiteSens + r.ReturnFanSens +
                         r.VentSens + r.SupplyFanSens + r.SupplyFan2Sens + r.SpaceFanSens + r.DuctHeatSens;
  totals.TotSystemLat = r.VentLat + r.ZoneLatCond;
  totals.TotCondSens = r.CoolCoilSens + r.HeatCoilSens + r.PrecoolSens + r.PreheatSens + r.ReheatSens + r.TermClgSens +
                       r.TermHtSens + r.SpaceHtSens;
  totals.TotCondLat = r.PrecoolLat + r.CoolCoilLat + r.HumidLat + r.TermClgLat;
  return totals;
}

}  // namespace VTMDesignLoadObj11

#pragma once
// The four totals of a record of the air system's loads by component: what
// the system adds to its zones' loads, and what its coils and units take
// away, sensible and latent. The calculation stores them as it works them
// out here, and the results reader holds a stored record to them, so the
// two cannot part.

#include "VTMDesignLoadObj11/results/ResultRecords.h"

namespace VTMDesignLoadObj11 {

struct SystemLoadTotals {
  float TotSystemSens = 0;
  float TotSystemLat = 0;
  float TotCondSens = 0;
  float TotCondLat = 0;
};

// The totals of `loads`' parts as the record holds them, added in single
// precision in the order the calculation adds them.
SystemLoadTotals TotalsOf(const SystemLoadsRec& loads);

}  // namespace VTMDesignLoadObj11

#pragma once
// The line a four-pipe induction system's terminal coils cool along. The
// simulation takes a unit's coil at full cooling to remove what the zone's
// primary air would if it left at the line's temperature: the primary air's
// supply temperature, or lower, as low as the zone of the greatest design
// load per primary airflow asks for. A temperature of the line, not of any
// air: where the primary air is only the zone's ventilation it lies far
// below any air (-100,000 °F and lower), so the sizing stores the primary
// air's temperature and the simulation draws the line from the zones' sizing.

#include <span>

namespace VTMDesignLoadObj11 {

// One zone at its cooling design: its sensible load (Btu/h), its primary
// airflow (CFM) and its occupied cooling set point (°F).
struct InductionZone {
  float load = 0;
  float cfm = 0;
  float room = 0;
};

// The line's temperature (°F) for primary air supplied at `supplyTemp` with
// the air's factor `rhoCpK` (Btu/h per CFM and °F); a zone of no primary air
// (0.1 CFM or less) asks for none.
float InductionCoolingLine(float supplyTemp, std::span<const InductionZone> zones, float rhoCpK);

}  // namespace VTMDesignLoadObj11

#pragma once
// What the temperatures, humidity ratios, airflows and heat rates of one
// results file may hold. They follow from the project the file was
// calculated for, which the file itself holds (its design weather, and the
// floor area, envelope areas, people and multiplier of each space), each held
// to its store's limits as it is read; so they are taken from the file once
// it is read whole, and its other values held to them.

#include <cstdint>
#include <optional>
#include <vector>

#include "ElementStore/RecordCheck.h"
#include "VTMDesignLoadObj11/results/ResultLimits.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"

namespace VTMSystemObj10 {
class CAirSystem;
}

namespace VTMDesignLoadObj11 {

class DesignLoadResults;

struct ResultBounds {
  ElementStore::ValueRange temperature;  // °F, of any air and any coil's
  ElementStore::ValueRange heat;         // Btu/h, of either sign
  ElementStore::ValueRange heatMBH;      // the same in thousands
  ElementStore::ValueRange airflow;      // CFM
  ElementStore::ValueRange people;       // of a space, a zone or the whole system
  ElementStore::ValueRange watts;        // W, of gains or of a fan, all of it heat
  // ft², of every space and its copies, and of each zone's (zone 1 first):
  // the sums a calculation stores, within the rounding of their singles.
  ElementStore::ValueRange floorArea{};
  std::vector<ElementStore::ValueRange> zoneFloorAreas;
  // The copies of spaces the file's loads add up, each space as many times
  // as its multiplier; and how far a sum of the file's spaces worked in
  // single precision may stray, as a share of its terms' sum.
  double spaceCopies = 0;
  double sumRounding = 0;
  float pressure = 0;                    // psia, of the run's air
  // The most water air at `dryBulb` holds as a run stores it.
  ElementStore::ValueRange HumidityAt(float dryBulb) const;
};

// The most water air of `dryBulb` holds at `pressure` (psia): saturation,
// what it cannot hold condensing where it is. Above the boiling point no
// water saturates air: no bound (infinity). A dry-bulb outside the moist-air
// relations takes the nearest one they hold.
double SaturatedHumidity(float pressure, float dryBulb);

// The bounds of the results `results` holds, all of them read.
ResultBounds BoundsOf(DesignLoadResults& results);

// The first value of a record outside `bounds`; none when all lie within.
std::optional<DamagedValue> FirstBeyond(const ComponentLoadsRec& loads, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const SystemLoadsRec& loads, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const HourlyAirRec& hour, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const HourlyZoneRec& hour, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const ZoneTerminalHourRec& hour, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const ZoneWaterHourRec& hour, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const SpaceSummaryRec& space, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const WallResultRec& wall, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const RoofResultRec& roof, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const ZoneSummaryRec& terminal, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const SSAirRec& sizing, const ResultBounds& bounds);
std::optional<DamagedValue> FirstBeyond(const SysPsychroRec& states, const ResultBounds& bounds);
// The first value of the sizing results an air system's file keeps (the
// system's supply temperatures, airflows, floor area and calculated months,
// each zone's airflows, capacities, loads, people and floor area, and the
// coil load table) beyond the bounds of its results file `results`, or apart
// from what the calculation that stored both works out from the results and
// the system's inputs, the byte counted from the record holding it; none
// when all lie within.
std::optional<DamagedValue> FirstSizingBeyond(VTMSystemObj10::CAirSystem& system, DesignLoadResults& results,
                                              const ResultBounds& bounds);

}  // namespace VTMDesignLoadObj11

#pragma once
// The space and zone load engine's working records: the hourly arrays of the
// design months, the plenum share, the loads of each wall and roof exposure
// of the space being calculated, and the accumulators of a space and of a
// zone. The engine keeps one set of each for the whole run and clears it at
// the start of each space or zone, so no month or hour loop allocates.

#include <cstdint>

#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "vb/Array.h"

namespace VTMDesignLoadObj11 {

inline constexpr int16_t FirstMonth = 1;
inline constexpr int16_t LastMonth = 12;
inline constexpr int16_t LastHour = 23;

// One value per hour 0..23 of one design day.
using DaySingles = vb::Array<float, 0, 23>;

// One value per month 1..12 and design-day hour 0..23.
template <class T>
using MonthHour = vb::Array2<T, 1, 12, 0, 23>;

using ComponentLoadsArray = MonthHour<ComponentLoadsRec>;
using SystemLoadsArray = MonthHour<SystemLoadsRec>;

// The heat of one hour that goes to the ceiling return plenum instead of the room, Btu/h.
struct PlenumLoadsRec {
  float PlenumLiteSens = 0;  // overhead lighting
  float PlenumRoofSens = 0;  // roofs
  float PlenumWallSens = 0;  // walls
};
using PlenumLoadsArray = MonthHour<PlenumLoadsRec>;

// The fields of one kind of glazing in a wall row (a window slot, or the
// glass of the row's doors), as references into the row's record, so that
// the window procedure can fill slot 1 or slot 2 with the same code.
struct GlazingFields {
  float& Area;
  float& UValue;
  float& SC;
  DaySingles& ClgTrans;
  DaySingles& Solar;
  float& HtgTrans;
};

// The loads of one wall row of a space: its opaque wall, two window slots and
// its doors (solid and glass parts). Cooling values are those of the month
// of the space's results, by hour; the result assignment hands one hour over.
// Areas ft², U-values Btu/h·ft²·°F, loads Btu/h.
struct WallLoadsRec {
  int16_t Exposure = 0;
  float WallArea = 0;  // net opaque area
  float WallUValue = 0;
  DaySingles WallClgTrans;  // room share of the wall cooling load
  float WallHtgTrans = 0;
  float Window1Area = 0;
  float Window1UValue = 0;
  float Window1SC = 0;
  DaySingles Window1ClgTrans;
  DaySingles Window1Solar;
  float Window1HtgTrans = 0;
  float Window2Area = 0;
  float Window2UValue = 0;
  float Window2SC = 0;
  DaySingles Window2ClgTrans;
  DaySingles Window2Solar;
  float Window2HtgTrans = 0;
  float DoorArea = 0;  // solid part of all doors of the row
  float DoorUValue = 0;
  DaySingles DoorClgTrans;
  float DoorHtgTrans = 0;
  float DoorGlassArea = 0;
  float DoorGlassUValue = 0;
  float DoorGlassSC = 0;
  DaySingles DoorGlassClgTrans;
  DaySingles DoorGlassSolar;
  float DoorGlassHtgTrans = 0;

  // Window slot 1 or 2; any other slot raises Subscript out of range (9).
  GlazingFields WindowSlot(int16_t slot);
  GlazingFields DoorGlass() {
    return {DoorGlassArea, DoorGlassUValue, DoorGlassSC, DoorGlassClgTrans, DoorGlassSolar, DoorGlassHtgTrans};
  }
};

// The loads of one roof row of a space: its opaque roof and its skylights.
struct RoofLoadsRec {
  int16_t Exposure = 0;            // 1..16 compass directions, 17 horizontal
  DaySingles RoofClgTrans;  // room share of the roof conduction load, by hour of the results' month
  DaySingles SkyClgTrans;   // skylight conduction
  DaySingles SkySolar;      // skylight solar
  float ExposureAngle = 0;         // surface azimuth, degrees
  float RoofArea = 0;              // net opaque area
  float RoofUValue = 0;
  float RoofHtgTrans = 0;
  float SkyArea = 0;
  float SkyUValue = 0;
  float SkySC = 0;
  float SkyHtgTrans = 0;
};

using WallLoadsArray = vb::Array<WallLoadsRec, 1, 8>;
using RoofLoadsArray = vb::Array<RoofLoadsRec, 1, 4>;

// What the component procedures of one space add to.
struct SpaceAccumulators {
  ComponentLoadsArray SpaceCool;
  ComponentLoadsRec SpaceHeat;
  LoadDetailsRec SpaceDetails;
  PlenumLoadsArray SpacePlenum;
  float SpaceUA = 0;  // Btu/h per °F: U × area of the envelope, airflow × air factor of infiltration
  // Btu/h per °F: what the heating design's infiltration adds to SpaceUA,
  // which counts the cooling infiltration airflow.
  float HeatingInfilUA = 0;
  WallLoadsArray WallLoads;
  RoofLoadsArray RoofLoads;

  void Clear() {
    SpaceCool.Fill({});
    SpaceHeat = {};
    SpaceDetails = {};
    SpacePlenum.Fill({});
    SpaceUA = 0;
    HeatingInfilUA = 0;
    WallLoads.Fill({});
    RoofLoads.Fill({});
  }
};

// The sums of one zone's spaces, each weighted by its multiplier.
struct ZoneAccumulators {
  ComponentLoadsArray ZoneCool;
  ComponentLoadsRec ZoneHeat;
  LoadDetailsRec ZoneDetails;
  PlenumLoadsArray ZonePlenum;
  float ZoneFloorArea = 0;   // ft²
  float ZoneBldgWeight = 0;  // lb/ft² of floor
  float ZoneUA = 0;          // Btu/h per °F
  float ZoneHeatingInfilUA = 0;  // Btu/h per °F, as the spaces' HeatingInfilUA
  float ZoneDiversity = 1;   // fraction, 1 = no diversity

  void Clear() {
    ZoneCool.Fill({});
    ZoneHeat = {};
    ZoneDetails = {};
    ZonePlenum.Fill({});
    ZoneFloorArea = 0;
    ZoneBldgWeight = 0;
    ZoneUA = 0;
    ZoneHeatingInfilUA = 0;
    ZoneDiversity = 1;
  }
};

// The result records of a row at one hour of the results' month `nM`, as the
// space's results show it. A month outside 1..12 or an hour outside 0..23
// raises Subscript out of range (9).
WallResultRec WallResultAt(const WallLoadsRec& row, int16_t nM, int16_t nH);
RoofResultRec RoofResultAt(const RoofLoadsRec& row, int16_t nM, int16_t nH);

}  // namespace VTMDesignLoadObj11

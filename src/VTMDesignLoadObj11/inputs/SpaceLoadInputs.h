#pragma once
// What the space and zone load engine is given for a run and where it leaves
// what it computes, apart from the result objects it builds:
//
//   AirSystemPlan    the air system's zones (their records), return plenum and
//                    safety factors, read from the air system object;
//   SpaceSource      the spaces of the project, loaded one at a time, each with
//                    the library elements it uses (SpaceElements) read once;
//   SpaceLoadArrays  the caller's arrays: hourly space loads, summaries, the
//                    system sums and the volumes;
//   SizingResults    the values the engine sets in the air system's sizing
//                    records (floor areas, zone maxima, room air coefficients);
//   CalcProgress     the progress window of the calculation, if any (the
//                    engine sets its label once, its bar after each space, 0 to
//                    30 over the air system, and yields once per space).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VTMDesignLoadObj11/kernels/OpaqueConduction.h"
#include "VTMDesignLoadObj11/kernels/RoomTransferFunctions.h"
#include "VTMDesignLoadObj11/results/SpaceLoadRecords.h"
#include "VTMDesignLoadObj11/run/CalcProgress.h"
#include "VTMShadeObj10/VTMShadeObjStruct.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CCRetPlenum.h"
#include "VTMSystemObj10/CCSafetyFactor.h"
#include "VTMSystemObj10/CCZoneData.h"
#include "VTMSystemObj10/CCZoneSchedule.h"
#include "vb/Array.h"
#include "vb/Error.h"

namespace VTMDesignLoadObj11 {

// The air system as the engine walks it: its zone records in zone order, its
// return plenum (the shares of the heat it takes, a copy), its safety factors
// and its zone schedules. The other records belong to the air system.
struct AirSystemPlan {
  std::vector<const VTMSystemObj10::CCZoneData*> Zones;
  VTMSystemObj10::RetPlenumRecord RetPlenum{};
  const VTMSystemObj10::CCSafetyFactor* SafetyFactor = nullptr;
  const VTMSystemObj10::CCZoneSchedule* ZoneSchedule = nullptr;

  int16_t NumZones() const { return static_cast<int16_t>(Zones.size()); }
  // Zone z (1-based); a zone that does not exist raises Subscript out of range (9).
  const VTMSystemObj10::CCZoneData& Zone(int z) const;
  const VTMSystemObj10::RetPlenumRecord& Plenum() const { return RetPlenum; }
  // The records; a missing one raises Object variable not set (91).
  const VTMSystemObj10::CCSafetyFactor& Safety() const;
  const VTMSystemObj10::CCZoneSchedule& Schedules() const;
};

// A window of the window library as the load procedures use it (windows of
// wall rows and skylights of roof rows alike). Lengths ft.
struct WindowElement {
  float Height = 0;
  float Width = 0;
  float OverallUValue = 0;
  float OverallShadeCo = 0;
  bool WindowType = false;  // internal shade is read only when set
  int16_t ShadeType = 0;    // internal shade code, 0 none
};

// The external shade of glass: none, shade all day, or else the record
// number of an external shade of the shade library.
inline constexpr int16_t NoExternalShade = 0;
inline constexpr int16_t AlwaysShaded = -1;
inline bool NamesShadeRecord(int16_t externalShade) {
  return externalShade != NoExternalShade && externalShade != AlwaysShaded;
}

// A door of the door library: a solid part and, perhaps, glass. Areas are
// those of one door, ft².
struct DoorElement {
  float GrossArea = 0;  // glass included
  float SolidUValue = 0;
  float GlassArea = 0;
  float GlassUValue = 0;
  float GlassShadeCo = 0;
  bool GlassShaded = false;  // the glass is in shade all day
};

// A library element as the run read it: the element, or none. None with the
// library's own error when the library refused it (a damaged record, named
// with its file, element, field and value); none without one when the
// library holds no such element.
template <class Element>
struct LoadedElement {
  std::optional<Element> element;
  std::optional<vb::ErrorInfo> failure;

  // The element; without one, raises the library's own error, or, when the
  // library holds no such element, `number` with `description`.
  const Element& Required(int32_t number, std::string_view description) const {
    if (element) return *element;
    if (failure) throw vb::Error(*failure);
    vb::Raise(number, std::string(description));
  }
};

// The library elements of one space, read once when the space is loaded, so
// the load procedures read no file. An element that could not be loaded is
// empty; the procedure that needs it reports the error when it gets there.
struct SpaceElements {
  // The wall assembly of each wall row with a gross area.
  vb::Array<LoadedElement<OpaqueAssembly>, 1, 8> Walls;
  // The window of each slot (1 and 2) of each wall row with windows.
  vb::Array<vb::Array<LoadedElement<WindowElement>, 1, 2>, 1, 8> Windows;
  // The skylight of each roof row with skylights.
  vb::Array<LoadedElement<WindowElement>, 1, 4> Skylights;
  // The roof assembly of each roof row with a gross area.
  vb::Array<LoadedElement<OpaqueAssembly>, 1, 4> Roofs;
  // The door of each wall row with doors.
  vb::Array<LoadedElement<DoorElement>, 1, 8> Doors;
  // The external shade of each window slot that names a shade record.
  vb::Array<vb::Array<LoadedElement<VTMShadeObj10::ShadeRecord>, 1, 2>, 1, 8> Shades;

  void Clear() {
    Walls.Fill({});
    for (auto& slots : Windows) slots.Fill({});
    Skylights.Fill({});
    Roofs.Fill({});
    Doors.Fill({});
    for (auto& slots : Shades) slots.Fill({});
  }
};

// The spaces of a project, one loaded at a time. Within a run a library
// record number names one element: the engine keeps what it computes for a
// wall or roof type (its conduction fluxes) for every space that uses it.
class SpaceSource {
 public:
  virtual ~SpaceSource() = default;
  // Reads space `spaceID` and every library element it uses; false when the
  // space itself cannot be read.
  [[nodiscard]] virtual bool Load(int16_t spaceID) = 0;
  // The space last loaded, and its elements.
  virtual const VTMSpaceObj10::CSpace& Space() const = 0;
  virtual const SpaceElements& Elements() const = 0;
};

// An array numbered from 1 whose size the caller chooses; an index outside
// 1..Count raises Subscript out of range (9).
template <class T>
class OneBasedArray {
 public:
  explicit OneBasedArray(int count = 0) : items_(static_cast<std::size_t>(count > 0 ? count : 0)) {}
  T& operator()(int k) { return items_[Offset(k)]; }
  const T& operator()(int k) const { return items_[Offset(k)]; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::size_t Offset(int k) const {
    if (k < 1 || k > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    return static_cast<std::size_t>(k - 1);
  }
  std::vector<T> items_;
};

// The caller's arrays, created cleared for the air system's spaces and zones
// and lent to the engine for the run. They then feed the airflow sizing and
// the design-day system simulation.
struct SpaceLoadArrays {
  SpaceLoadArrays(int16_t nSpaces, int16_t nZones)
      : SpaceSensLoads(nSpaces),
        SpaceLatUA(nSpaces),
        SpaceHtgLatUA(nSpaces),
        SpaceSummary(nSpaces),
        ZoneSummary(nZones),
        ZoneVolume(nZones),
        SpaceVolume(nSpaces),
        ZonePlenumLoads(nZones),
        ZoneHeatingInfilUA(nZones) {}

  OneBasedArray<MonthHourSingles> SpaceSensLoads;  // per space: total sensible cooling load, Btu/h
  OneBasedArray<MonthHourSingles> SpaceLatUA;      // per space: LatUA of each cooling hour
  OneBasedArray<float> SpaceHtgLatUA;              // per space: LatUA of the heating record
  OneBasedArray<SpaceSummaryRec> SpaceSummary;
  OneBasedArray<ZoneSummaryRec> ZoneSummary;       // per zone
  ComponentLoadsArray SysCoolLoads;                // zone sums, then adjusted for diversity
  SystemLoadsArray SysLoads;                       // the engine writes the plenum fields
  ComponentLoadsRec SysHeatLoads;
  OneBasedArray<float> ZoneVolume;                 // per zone: Σ multiplier × space volume, ft³
  OneBasedArray<float> SpaceVolume;                // per space: average height × floor area, ft³
  // Per zone: the return plenum's heat from its roofs, walls and lights, Btu/h.
  OneBasedArray<MonthHourSingles> ZonePlenumLoads;
  // Per zone: what the heating design's infiltration adds to the conductance
  // the zone's room coefficients count (the cooling infiltration), Btu/h per °F.
  OneBasedArray<float> ZoneHeatingInfilUA;
};

// A zone's design maxima for its sizing record. Loads in thousands of Btu/h.
struct ZoneMaxima {
  float MaxCooling = 0;
  float MaxPeople = 0;
  float MaxHeating = 0;
  float FloorArea = 0;  // ft²
};

// What the engine sets in one zone's sizing record; each part is there once
// the engine has reached the step that sets it.
struct ZoneSizingValues {
  std::optional<RoomAirCoeffs> RoomAir;  // G0, G1, G2, P1
  std::optional<ZoneMaxima> Maxima;
};

// What the engine sets in the air system's sizing records.
struct SizingResults {
  std::optional<bool> SDLSForPeakHour;
  std::optional<int16_t> SDLSMonth;  // set only when the summary is at a chosen hour
  std::optional<int16_t> SDLSHour;
  std::optional<float> FloorArea;    // ft²
  std::vector<ZoneSizingValues> Zones;  // zone k at index k - 1, one per zone reached
};

}  // namespace VTMDesignLoadObj11

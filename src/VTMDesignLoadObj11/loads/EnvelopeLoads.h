#pragma once
// What the load procedures of the glazed and sloped envelope share: windows,
// the solid and glass parts of doors, skylights and roofs.
//
// Glass is computed against the reference glass (clear double-strength
// sheet): its hourly solar gains per square foot are formed first, by one of
// two routes — from the weather's reference glass data of a vertical exposure
// or of the horizontal, or from the irradiance on a tilted surface and the
// glass's angle-dependent properties — and then each calculation method
// turns them into a cooling load and the shading coefficient scales it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "VTMDesignLoadObj11/inputs/DesignWeather.h"
#include "VTMDesignLoadObj11/inputs/SpaceLoadInputs.h"
#include "VTMDesignLoadObj11/kernels/GlassOptics.h"
#include "VTMDesignLoadObj11/kernels/OpaqueConduction.h"
#include "VTMDesignLoadObj11/kernels/TiltedSolar.h"
#include "VTMDesignLoadObj11/results/ResultRecords.h"
#include "VTMDesignLoadObj11/results/SpaceLoadRecords.h"
#include "VTMShadeObj10/VTMShadeObjStruct.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace VTMDesignLoadObj11 {

// The engine's errors for these elements: the component error base plus n.
inline constexpr int32_t ErrCannotLoadShade = vb::vbObjectError + 103;     // "Cannot load shading library."
inline constexpr int32_t ErrCannotLoadDoor = vb::vbObjectError + 104;      // "Cannot laod door library."
inline constexpr int32_t ErrCannotLoadRoof = vb::vbObjectError + 107;      // "Cannot load roof library."
inline constexpr int32_t ErrCannotLoadSkylight = vb::vbObjectError + 108;  // "Cannot load window library."

// Share of the solar radiation absorbed in glass that flows into the room.
inline constexpr double InwardFlowingFraction = 0.267;

// Radiant fraction of a roof's conduction gain by the radiant time series method.
inline constexpr double RoofRadiantFraction = 0.84;

// Long-wave radiation a horizontal surface loses to the sky beyond what it
// receives, Btu/h·ft²; a surface of slope S loses cos S of it.
inline constexpr float SkyLongWaveLoss = 20;

// Roof rows of a smaller slope, in whole degrees, are flat.
inline constexpr int16_t LeastTilt = 1;

// Hourly solar heat gains of one square foot of the reference glass,
// Btu/h·ft², solar multiplier included.
struct GlassSolarGains {
  HourlyProfile BeamTransmitted;
  HourlyProfile DiffuseTransmitted;
  HourlyProfile Absorbed;  // beam and diffuse, before its inward-flowing share
};

// Glass of a vertical exposure or of the horizontal (`exposure` 1..17): the
// weather's beam transmitted and absorbed per ft² of the reference glass,
// times the sunlit fraction, and the diffuse on the surface times the glass's
// diffuse properties (applied to twice the irradiance).
void ReferenceGlassGains(const DesignDay& day, int16_t exposure, const HourlyProfile& sunlit,
                         const DSAGlassDiffuseProps& diffuse, GlassSolarGains& gains);

// Glass of a tilted surface: the direct irradiance on it times the reference
// glass's transmittance and absorptance at the hour's angle of incidence,
// and its diffuse irradiance as above.
void TiltedGlassGains(const TiltedIrradiance& sun, const HourlyProfile& transmittance,
                      const HourlyProfile& absorptance, const DSAGlassDiffuseProps& diffuse,
                      GlassSolarGains& gains);

// Conduction through glass and doors, which store no heat: (t_db(h) − room
// temperature) × conductance, Btu/h.
void SteadyConductionGains(const DesignDay& day, float roomTemp, float conductance, HourlyProfile& gain);

// Sol-air temperature of a roof: t_db(h) + I(h) × α / h_o − 20 × cos S / h_o,
// with I the total irradiance on the roof (solar multiplier included) and
// h_o = 1 / outside surface resistance. A zero resistance raises Division by
// zero (11).
void RoofSolAirTemperatures(const DesignDay& day, const HourlyProfile& irradiance, float cosSlope,
                            const OpaqueAssembly& roof, HourlyProfile& tsa);

// One kind of glazed unit of an exposure: the windows of a slot, the glass of
// a row's doors, or the skylights of a flat roof row.
struct GlazingSpec {
  float Height = 0;  // of one unit, ft
  float Width = 0;   // ft
  int16_t Quantity = 0;
  float UValue = 0;   // Btu/h·ft²·°F
  float ShadeCo = 0;  // solar gain relative to the reference glass
  int16_t Exposure = 0;
  int16_t ExternalShade = NoExternalShade;
  // The shade record when ExternalShade names one; none when it could not be loaded.
  const LoadedElement<VTMShadeObj10::ShadeRecord>* Shade = nullptr;
  int16_t InternalShade = 0;  // 0 none
};

// What the glass procedure gives back. Loads Btu/h, by hour of the month of
// the rows' pass (the glass's gains otherwise go into the space's sums).
struct GlassResult {
  float Area = 0;  // ft²
  float HtgTrans = 0;
  HourlyProfile Solar;
  HourlyProfile ClgTrans;
};

// The internal shade of a window or skylight: its shade type, read only when
// the window flag is set.
inline int16_t InternalShadeOf(const WindowElement& window) { return window.WindowType ? window.ShadeType : 0; }

// Puts the glass procedure's results into a window slot's or the door
// glass's fields, with the glass's U-value and shading coefficient.
void StoreGlazing(const GlassResult& glass, float uValue, float shadeCo, const GlazingFields& fields);

// sum += value, held in single precision.
inline void AddTo(float& sum, double value) { sum = vb::ToSingle(sum + value); }

// The envelope's gains of a space summed by the way they reach the room
// before they become cooling loads. Both methods turn a gain into a load
// linearly (a sum over the day's gains with fixed factors), so the load of a
// sum of gains is the sum of their loads: each kind of envelope load needs one
// conversion per month, not one per wall, window, door, roof or skylight.
// Only the last bits of a total can differ from adding the rows' own loads.
enum class EnvelopeSum : uint8_t {
  Wall,         // wall conduction to the room: net room area × conduction flux
  PlenumWall,   // the plenum's share of the walls
  Glass,        // window glass conduction
  Door,         // door conduction, solid part and glass
  Skylight,     // skylight conduction
  Roof,         // roof conduction to the room
  PlenumRoof,   // the plenum's share of the roofs
  Solar,        // window and skylight solar, no internal shade
  ShadedSolar,  // window and skylight solar behind an internal shade
  DoorSolar,    // door glass solar
};
inline constexpr std::size_t EnvelopeSumCount = 10;

// How the gains of a sum reach the room.
enum class GainRoute : uint8_t { Conduction, Roof, Solar, ShadedSolar };

// One sum's route and the field of the space's hour it ends in (a cooling
// field or a plenum field).
struct EnvelopeSumTarget {
  GainRoute Route;
  float ComponentLoadsRec::*Cool = nullptr;
  float PlenumLoadsRec::*Plenum = nullptr;
};
const EnvelopeSumTarget& TargetOf(EnvelopeSum sum);

// The summed gains of a space, by sum and month, formed in double precision.
// A month of a sum starts from zero when its first gain arrives.
class EnvelopeGainSums {
 public:
  // Every sum empty, for the next space.
  void Clear();
  // sum += weight × gain in `month` (Btu/h, or Btu/h per ft² times ft²).
  void Add(EnvelopeSum sum, int16_t month, double weight, const HourlyProfile& gain);
  // The same for glass: its three solar gains.
  void Add(EnvelopeSum sum, int16_t month, double weight, const GlassSolarGains& gains);
  // True when `month` of `sum` holds any gain.
  bool Holds(EnvelopeSum sum, int16_t month) const { return sums_[Index(sum)].Started(month); }
  // The summed gain (or the three summed solar gains) of a month held, each
  // stored in single precision.
  void Get(EnvelopeSum sum, int16_t month, HourlyProfile& gain) const;
  void Get(EnvelopeSum sum, int16_t month, GlassSolarGains& gains) const;

 private:
  struct MonthlySums {
    vb::Array<bool, 1, 12> Started;
    // By month, the day's hours in a row. Conduction: Gain[0]; solar: beam, diffuse, absorbed.
    vb::Array<std::array<double, HoursPerDay>, 1, 12> Gain[3];
  };
  static std::size_t Index(EnvelopeSum sum) { return static_cast<std::size_t>(sum); }
  // The sums of `sum`, its month started with its first `profiles` gains at zero.
  MonthlySums& Start(EnvelopeSum sum, int16_t month, int profiles);
  std::array<MonthlySums, EnvelopeSumCount> sums_;
};

// The conduction fluxes of walls and roofs by month, kept for the run: rows
// of one assembly (its library record) on one exposure and slope with the
// room at one temperature share them, in any space.
class ConductionFluxes {
 public:
  struct Key {
    bool Roof = false;
    int16_t Type = 0;  // library record of the assembly
    int16_t Exposure = 0;
    int16_t Slope = 0;  // roofs
    float RoomTemp = 0;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key For;
    vb::Array<bool, 1, 12> Done;  // months computed
    vb::Array<HourlyProfile, 1, 12> Flux;
  };
  // The entry of `key`, made empty on first use.
  Entry& Of(const Key& key);
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::unique_ptr<Entry>> entries_;
};

// The solar gains of the reference glass in full sun (no external shade), by
// month and exposure, kept for the run: every unshaded window, door glass and
// flat skylight of an exposure has the same.
class SunlitGlassGains {
 public:
  // The gains of `exposure` (1..17) in month `m`, formed on first use.
  const GlassSolarGains& Of(const DesignDay& day, int16_t m, int16_t exposure, const DSAGlassDiffuseProps& diffuse);
  void Clear() { done_.Fill(false); }

 private:
  vb::Array2<bool, 1, 12, 1, HorizontalExposure> done_;
  vb::Array2<GlassSolarGains, 1, 12, 1, HorizontalExposure> gains_;
};

// The hourly working arrays of the envelope procedures, kept for the run.
struct EnvelopeWork {
  TiltedIrradiance Sun;
  HourlyProfile Transmittance;
  HourlyProfile Absorptance;
  HourlyProfile Sunlit;
  GlassSolarGains Gains;
  HourlyProfile Gain;
  HourlyProfile Load;
  HourlyProfile Irradiance;
  HourlyProfile SolAir;
  GlassResult Glass;
};

}  // namespace VTMDesignLoadObj11

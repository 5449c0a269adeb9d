#pragma once
// The engine's iterations that end at a pass limit. Each runs until what it
// solves for settles, or until its passes run out; an hour whose passes ran
// out goes on with what its last pass left, so its results are those of air
// that did not settle, and the hour says which iteration it was and by how
// much its last pass still moved.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Simrel {

// Each iteration with its own limit, named by what it settles; the unit of
// its miss (how far its last pass still moved) follows the name.
enum class PassLoop : int32_t {
  AirHandler = 1,    // a single-path or VVT air handler's plenum, neutral and supply air with its zones, °F
  MultiDeck = 2,     // a multi-deck or dual-duct air handler's neutral deck and return plenum with its zones, °F
  AirHumidity = 3,   // the zones' humidity with an air handler's coils and humidifier, % of the humidity ratio
  DeckReset = 4,     // a deck reset by its zones with those zones, °F
  VVTFractions = 5,  // a VVT system's cooling, heating and ventilation shares of the hour, % of the hour
  UnitSupply = 6,    // a zone unit's supply air with its zone, °F
  UnitHumidity = 7,  // a zone unit's zone humidity with its coils, % of the humidity ratio
  UnitAir = 8,       // a zone unit's air, drawn from its zone, with the zone, °F
  // These three settle temperature and humidity: their humidity miss in % of the humidity ratio.
  CommonUnit = 9,       // a common ventilation unit with the air its zone units return, °F
  TemperedAir = 10,     // a tempering system's air with the zones it serves, °F
  ConvectiveUnit = 11,  // the common ventilation unit of convective zones with the air they return, °F
  CO2Levels = 12,       // CO2 control's outdoor airflow with the zone levels it holds, ppm
  // The hour run again with the heat of what condenses in its zones as their sensible heat, Btu/h (the largest
  // zone's condensate less the heat it was run with).
  ZoneCondensate = 13,
};
inline constexpr int kPassLoops = 13;

// How far the last pass of an iteration still moved: in its own measure,
// and the humidity of the air of one that settles both, % of the ratio.
struct PassMiss {
  float miss = 0, humidity = 0;
  bool operator<(const PassMiss& other) const {
    return miss < other.miss || (miss == other.miss && humidity < other.humidity);
  }
};

// The iterations of one hour whose passes ran out, with the largest miss of
// each.
class UnsettledPasses {
 public:
  void Clear() { ranOut_ = 0; }
  void Note(PassLoop loop, PassMiss miss) {
    const std::size_t k = Index(loop);
    if (RanOut(loop) && !(miss_[k] < miss)) return;
    ranOut_ |= 1u << k;
    miss_[k] = miss;
  }
  bool Any() const { return ranOut_ != 0; }
  bool RanOut(PassLoop loop) const { return (ranOut_ >> Index(loop) & 1u) != 0; }
  // How far the last pass of an iteration that ran out still moved; nothing for one that settled.
  PassMiss Miss(PassLoop loop) const { return RanOut(loop) ? miss_[Index(loop)] : PassMiss{}; }

 private:
  static std::size_t Index(PassLoop loop) { return static_cast<std::size_t>(loop) - 1; }
  uint32_t ranOut_ = 0;
  std::array<PassMiss, kPassLoops> miss_{};
};

}  // namespace Simrel

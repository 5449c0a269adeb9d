#pragma once
// The zones' humidity an air handler's passes settle with its coils and
// humidifier.

#include <algorithm>
#include <cmath>
#include <limits>

#include "Simrel/HumiditySwitch.h"
#include "Simrel/SupplySettling.h"

namespace Simrel {

// How closely the zones' humidity settles, a share of itself.
inline constexpr float kHumiditySettled = 0.001f;

// How much water (as latent heat, Btu/h) the zones' air may still carry
// unsettled between the last two tries of their humidity: a share of the
// humidity on a whole airflow is far more than what the zones give off, and
// the coils would condense water no zone gave them (0.1 % of the humidity
// left up to 400 Btu/h of an air handler's hour unaccounted).
inline constexpr double kWaterSettled = 0.5;

// The step of humidity (lb/lb) that carries kWaterSettled on air that
// carries waterPerHumidity Btu/h per lb/lb: without air, any step.
inline double HumidityStepSettled(double waterPerHumidity) {
  return waterPerHumidity > 0 ? kWaterSettled / waterPerHumidity : std::numeric_limits<double>::infinity();
}

// Each pass takes a humidity for the air the zones return and gives back the
// humidity their moisture balances hold with the air the coils then make.
// Where little of that moisture leaves the system with each pass of the air
// (little or no outdoor air over a dry coil, the infiltration alone carrying
// it off), the humidity given back lies only a small share of the way from
// the one tried to where the two agree: taken as the next try, it crept on
// by a few tenths of a percent a pass and ran out of passes short of the
// balance. The humidity given back follows the one tried along a nearly
// straight line, so from the second pass on the next try is where the line
// through the last two passes meets its own try (a secant step). Once tries
// lie on both sides of the balance, the next lies between the nearest of
// them (SupplySettling): a control that switches with the humidity (a
// reclaim device handing the exhaust's moisture back or not) may leave no
// humidity at which the two agree, and the tries close in on the switch
// instead of being thrown past it; there the device is held at a share of
// its effect (HumiditySwitch).
//
// No try goes past `most`, the most water the zones' air can hold (each
// zone's at most saturation, their mix no more than the warmest's). Where
// nothing but condensing takes the zones' water out (no outdoor air or
// infiltration, a dry coil), each pass gives back the humidity tried raised
// by the same step: the line through two passes is then parallel to its own
// try, or meets it, by its rounding, far beyond anything air can hold (a
// sealed multizone system was asked for air past the barometric pressure).
// The balance lies where some air starts to condense, at a coil or in the
// zones: a try at `most` lies beyond it, and the tries close in on it.
class HumiditySettling {
 public:
  explicit HumiditySettling(HumiditySwitch& control, float most = std::numeric_limits<float>::infinity())
      : control_(control), most_(most) {
    control_ = HumiditySwitch{};
  }

  // Whether the humidity tried has settled, given back by its pass, on
  // air that carries waterPerHumidity Btu/h of water per lb/lb of the
  // zones' humidity (the air their balances give them over the hour): the
  // coils took the air at the humidity tried, the zones are stored at the
  // one given, and the step between them is water the hour does not
  // account for. It settles once that step carries no more than
  // kWaterSettled. A step that small has not settled by that alone: where
  // each pass moves the humidity only a small share of the way, the
  // balance lies many such steps beyond (the step over 1 - slope), and the
  // zones of a cycled air handler without outdoor air, ended on a first
  // pass that moved 0.097 %, were stored 3 % short of their balance with a
  // latent load (168 Btu/h) no air took. It has settled once the balance,
  // where the line through this pass and the one before meets its own try,
  // lies as close as well; the first pass knows no line, and a step within
  // the humidity's rounding settles alone.
  bool Settled(float tried, float given, double waterPerHumidity) const {
    const double miss = static_cast<double>(given) - tried, allowed = HumidityStepSettled(waterPerHumidity);
    if (std::fabs(miss) <= kRounding * static_cast<double>(tried)) return true;
    if (!(std::fabs(miss) < allowed) || !previous_.known) return false;
    // A try made again gives no line: the step alone.
    if (previous_.tried == tried) return true;
    const double missBefore = static_cast<double>(previous_.given) - previous_.tried;
    if (missBefore == miss) return false;
    return std::fabs(miss * (static_cast<double>(tried) - previous_.tried) / (missBefore - miss)) < allowed;
  }

  float Next(float tried, float given) {
    previous_ = {tried, given, true};
    if (control_.share < 0 && control_.decided) {
      (control_.on ? running_ : stopped_) = {tried, given, true};
      if (const float held = HeldBetween(); held >= 0) return held;
    }
    const float between = sides_.Next(tried, given);
    if (sides_.Bracketed() && sides_.Width() == 0) {
      // A humidity tried again gave back the other side of itself: what a
      // pass gives back moved under the tries (the leaked supply and the
      // zones' condensate are taken as the pass before left them, and the
      // first try that holds a heat reclaim at its share takes the leak of
      // a pass that ran it fully or not at all), and the tries closed in on
      // an end of the balance's bracket that no longer bounds it, short of
      // the balance for all their passes (a multizone system with a latent
      // reclaim by up to 690 Btu/h of water, a cycled air handler by 2.8).
      // They start again from this pass.
      sides_ = SupplySettling{};
      last_ = Pass{};
      sides_.Next(tried, given);
    } else if (sides_.Bracketed()) {
      return between;
    }
    double next = given;
    if (last_.known && tried != last_.tried) {
      const double agreed = LineMeetsItsTry(last_.tried, last_.given, tried, given);
      if (agreed > 0)
        next = agreed;
      else if (given > tried && std::isfinite(most_))
        next = most_;
    }
    last_ = {tried, given, true};
    return static_cast<float>(std::fmin(next, static_cast<double>(most_)));
  }

  // The humidity the leaked supply air is taken at in the pass that tries
  // the zones at next, given the leak's humidity the pass that tried them
  // at tried gave: moved on with the zones' try by as much as it moved with
  // them from the pass before, so that each pass takes a leak that belongs
  // to its own try. The decks' air, and so the leak, grows drier or more
  // humid with the zones' air, never by more (outdoor air, a wet coil or a
  // humidifier only hold it back).
  float LeakFor(float tried, float next, float leakGiven) {
    double leak = leakGiven;
    if (leak_.known && tried != leak_.tried) {
      const double rise = std::clamp(
          (static_cast<double>(leakGiven) - leak_.given) / (static_cast<double>(tried) - leak_.tried), 0.0, 1.0);
      leak = std::fmax(leak + rise * (static_cast<double>(next) - tried), 0.0);
    }
    leak_ = {tried, leakGiven, true};
    return static_cast<float>(leak);
  }

 private:
  struct Pass {
    float tried = 0, given = 0;
    bool known = false;
  };
  // Where a try with the device running and one with it stopped each ask
  // for the other's side, holds it at the share whose miss is none and
  // gives the humidity between them where that share's misses cross zero;
  // otherwise below zero.
  float HeldBetween() {
    if (!(running_.known && stopped_.known) || running_.tried == stopped_.tried) return -1;
    const double onMiss = static_cast<double>(running_.given) - running_.tried;
    const double offMiss = static_cast<double>(stopped_.given) - stopped_.tried;
    const double towardsStopped = stopped_.tried - static_cast<double>(running_.tried);
    if (!(onMiss * towardsStopped > 0 && offMiss * towardsStopped < 0)) return -1;
    control_.share = static_cast<float>(offMiss / (offMiss - onMiss));
    // The tries made with the device switching bracket nothing now.
    sides_ = SupplySettling{};
    last_ = Pass{};
    return static_cast<float>(running_.tried + onMiss * towardsStopped / (onMiss - offMiss));
  }

  // A step this small, a few units in the last place of the humidity, is
  // its rounding.
  static constexpr double kRounding = 1e-6;

  HumiditySwitch& control_;
  float most_;
  Pass last_, previous_, running_, stopped_, leak_;
  SupplySettling sides_;
};

}  // namespace Simrel

#pragma once

#include <cmath>

// The supply temperature that settles with the zones it serves: a zone
// unit's supply or neutral air, a central system's deck reset by its zones'
// demand.

namespace Simrel {

// How closely a supply temperature must agree with the one its control asks
// for at the zone temperatures it gives, °F. In the throttling ranges and the
// dead band the supply temperature moves several degrees for each degree of
// zone temperature, so a looser match would let the hour settle anywhere in
// a band of zone temperatures, the heat the air removes would differ from the
// extraction the zones were solved with, and the design day would not repeat
// itself: two days, each repeating, could lie a percent or two apart.
inline constexpr float kSupplySettled = 0.001f;

// Where what passes give back follows what they tried along a nearly
// straight line, each pass taking what the one before gave back creeps
// towards where the two agree by a small share of the way: the next try is
// where the line through the last two passes (tried, given back) meets its
// own try (a secant step). NaN where that line does not lead there: it is
// parallel to its own try or steeper.
inline double LineMeetsItsTry(double triedBefore, double givenBefore, double tried, double given) {
  const double slope = (given - givenBefore) / (tried - triedBefore);
  const double agreed = tried + (given - tried) / (1 - slope);
  return slope < 1 && std::isfinite(agreed) ? agreed : std::nan("");
}

// Finds the temperature that settles a supply with its zones: the supply
// temperature at which the control asks for the supply it is given, or the
// neutral temperature at which a zone unit's idle air, drawn from the zone it
// serves, leaves its fan. The temperature given back less the one tried
// falls as the tried one rises (warmer air warms the zones, and a warmer zone
// asks for cooler air, or gives back air warmer by less), so one temperature
// settles it: tried temperatures that were asked to rise lie below it, those
// asked to fall above it, and between the nearest of each it lies where the
// straight line through their misses crosses zero (false position, the side
// kept twice running counting half, so that the bracket always shrinks).
// Until both sides are known the next try is the temperature asked for.
class SupplySettling {
 public:
  float Next(float tried, float asked) {
    const float miss = asked - tried;
    if (miss > 0) {
      below_ = {tried, miss, miss, true};
      if (lastMoved_ == Side::Below && above_.known) above_.miss *= 0.5f;
      lastMoved_ = Side::Below;
    } else {
      above_ = {tried, miss, -miss, true};
      if (lastMoved_ == Side::Above && below_.known) below_.miss *= 0.5f;
      lastMoved_ = Side::Above;
    }
    if (!(below_.known && above_.known)) return asked;
    return static_cast<float>(below_.t - static_cast<double>(below_.miss) * (above_.t - below_.t) /
                                             (static_cast<double>(above_.miss) - below_.miss));
  }
  // Whether tries on both sides are known: Next then lies between them.
  bool Bracketed() const { return below_.known && above_.known; }
  // Of bracketing tries: how far apart they lie, the one that asked for
  // more than it tried and the one that asked for less.
  float Width() const { return std::fabs(above_.t - below_.t); }
  float Below() const { return below_.t; }
  float Above() const { return above_.t; }
  // Whether the bracketing tries each missed by more than they lie apart:
  // what is given back jumps between them, and halving the bracket
  // (Middle) finds the jump sooner than the line through their misses does.
  bool Jumps() const { return Bracketed() && std::fmin(below_.missed, above_.missed) > Width(); }
  float Middle() const { return 0.5f * (below_.t + above_.t); }
  // Of bracketing tries: how far from the one below towards the one above,
  // as a share of the way, the straight line through their misses as they
  // were made crosses zero.
  double CrossingShare() const { return below_.missed / (static_cast<double>(below_.missed) + above_.missed); }

 private:
  // A try, what it missed by (halved while the other side moves twice
  // running) and how far it missed as it was made.
  struct Try {
    float t = 0, miss = 0, missed = 0;
    bool known = false;
  };
  enum class Side { None, Below, Above };
  Try below_, above_;
  Side lastMoved_ = Side::None;
};

}  // namespace Simrel

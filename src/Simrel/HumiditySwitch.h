#pragma once
// A control that switches with the zones' humidity as an air handler's
// passes settle it.

namespace Simrel {

// A heat reclaim device that passes heat and moisture runs by the
// enthalpies of the outdoor and the return air: where its zones' humidity
// lies near its switch, running it makes the return too humid to run it
// and stopping it too dry to stop it, and the two agree at no humidity (an
// hour stored the return air of one pass with the zones of another, up to
// 43,000 Btu/h of water nowhere). Over the hour it runs part of the time: once a
// try with it running and one with it stopped each ask for the other's
// side, it is held at the share of its effect at which the two tries' misses
// cancel, and the humidity then settles with it there.
struct HumiditySwitch {
  bool decided = false;  // whether the humidity decided the device in the last pass
  bool on = false;       // and whether it ran
  float share = -1;      // the share of its effect it is held at; below zero its control decides
};

}  // namespace Simrel

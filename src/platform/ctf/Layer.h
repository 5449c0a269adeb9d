#pragma once
// A layer of a wall or roof as one-dimensional heat conduction sees it.
// A homogeneous slab is fully described by its resistance and its heat
// capacity: its time constant R*C is thickness^2 / diffusivity. A layer with
// no capacity is a pure resistance (air film, air space); one with no
// resistance is a lumped heat capacity.

namespace ctf {

struct Layer {
  double resistance = 0;  // h·ft²·°F/Btu
  double capacity = 0;    // heat capacity per unit area, Btu/(ft²·°F)
};

}  // namespace ctf

#pragma once
// The records of a wall or roof assembly as the wall and roof data files hold
// them: one assembly record (name, outside surface, surface resistances,
// overall U-value and weight, and the conduction transfer function
// coefficients) followed by ten layer slots, 750 bytes in all. Slot 1 is the
// inside surface film, slot 10 the outside surface film and slots 2 to 9 the
// material layers from the inside outward. Inch-pound units; a layer's
// thickness is in feet on file (the assembly objects hold inches).

#include <cstddef>
#include <cstdint>

#include "vb/Array.h"
#include "vb/Boolean.h"
#include "vb/FixedString.h"

namespace Assembly {

// The hourly conduction transfer function series, terms 1 to 12.
using Coefficients = vb::Array<float, 1, 12>;

struct AssemblyRecord {
  static constexpr std::size_t Length = 170;

  vb::FixedString<48> Name;
  float Absorptivity = 0;              // solar absorptivity of the outside surface
  int16_t Color = 0;                   // outside surface colour: 0 light, 1 medium, 2 dark
  float InsideSurfaceResistance = 0;   // h·ft²·°F/Btu
  float OutsideSurfaceResistance = 0;  // h·ft²·°F/Btu
  float OverallUValue = 0;             // Btu/(h·ft²·°F), as the editors set it
  float OverallWeight = 0;             // lb/ft²
  Coefficients BTrans;                 // b(1..12): outside (sol-air) temperature history
  Coefficients DTrans;                 // d(1..12): flux history, d(1) = 1
  float CTrans = 0;                    // c(1) + ... + c(12), added up in single precision

  template <class IO>
  void Fields(IO& io) {
    io(Name); io(Absorptivity); io(Color); io(InsideSurfaceResistance); io(OutsideSurfaceResistance);
    io(OverallUValue); io(OverallWeight); io(BTrans); io(DTrans); io(CTrans);
  }
};

struct LayerRecord {
  static constexpr std::size_t Length = 58;

  vb::FixedString<32> Name;
  vb::Boolean LayerUsed;        // the slot holds a layer
  float Thickness = 0;          // feet on file, inches in the assembly objects
  float Conductivity = 0;       // Btu/(h·ft·°F)
  float Density = 0;            // lb/ft³
  float SpecificHeat = 0;       // Btu/(lb·°F)
  float ThermalResistance = 0;  // h·ft²·°F/Btu
  float Weight = 0;             // lb/ft²

  template <class IO>
  void Fields(IO& io) {
    io(Name); io(LayerUsed); io(Thickness); io(Conductivity); io(Density); io(SpecificHeat);
    io(ThermalResistance); io(Weight);
  }
};

inline constexpr int16_t InsideSurfaceSlot = 1;
inline constexpr int16_t OutsideSurfaceSlot = 10;

// The ten layer slots, inside surface first.
using LayerSlots = vb::Array<LayerRecord, InsideSurfaceSlot, OutsideSurfaceSlot>;

// One wall or roof as a record of its data file.
struct ElementRecord {
  static constexpr std::size_t Length = AssemblyRecord::Length + LayerSlots::Count * LayerRecord::Length;

  AssemblyRecord Assembly;
  LayerSlots Layers;

  template <class IO>
  void Fields(IO& io) {
    io(Assembly); io(Layers);
  }
};

}  // namespace Assembly

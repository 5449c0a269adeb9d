#pragma once
// Builds a wall or roof assembly from a list of layers, as an engineer enters
// one: the inside film R 0.68 in slot 1, the layers from slot 2, the free
// slots "Not used", the outside film in slot 10, and the overall U-value and
// weight that follow from them.

#include <cstdint>
#include <span>

#include "Assembly/LayerTable.h"

namespace zelkor::test {

// A layer, inch-pound units; density 0 makes a pure resistance.
struct AssemblyLayer {
  float inches;
  float conductivity;  // Btu/h·ft·°F
  float density;       // lb/ft³
  float specificHeat;  // Btu/lb·°F
  const char* name = "Layer";
};

inline constexpr float InsideFilm = 0.68f;  // h·ft²·°F/Btu, still air

template <class Element>
void SetFilm(Element& assembly, int16_t slot, const char* name, float resistance) {
  auto* film = assembly.GetLayer(slot);
  film->SetName(name);
  film->SetLayerUsed(true);
  film->SetThermalResistance(resistance);
}

template <class Element>
void BuildAssembly(Element& assembly, std::span<const AssemblyLayer> layers, float outsideFilm = 0.25f) {
  SetFilm(assembly, 1, "Inside Surface Film", InsideFilm);
  int16_t slot = 1;
  for (const AssemblyLayer& l : layers) {
    auto* layer = assembly.GetLayer(++slot);
    layer->SetName(l.name);
    layer->SetLayerUsed(true);
    layer->SetThickness(l.inches);
    layer->SetConductivity(l.conductivity);
    layer->SetDensity(l.density);
    layer->SetSpecificHeat(l.specificHeat);
    layer->SetThermalResistance(l.inches / 12 / l.conductivity);
    layer->SetWeight(l.density * l.inches / 12);
  }
  while (++slot < 10) assembly.GetLayer(slot)->SetStruct(Assembly::UnusedLayer());
  SetFilm(assembly, 10, "Outside Surface Film", outsideFilm);
  assembly.SetInsideSurfaceResistance(InsideFilm);
  assembly.SetOutsideSurfaceResistance(outsideFilm);
  assembly.SetOverallUValue(1 / assembly.GetTotalThermalResistance());
  assembly.SetOverallWeight(assembly.GetTotalWeight());
}

}  // namespace zelkor::test

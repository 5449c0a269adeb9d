#include "Assembly/LayerTable.h"

#include "ctf/CtfCalculator.h"

namespace Assembly {

namespace {

constexpr int16_t FirstMaterialSlot = InsideSurfaceSlot + 1;
constexpr int16_t LastMaterialSlot = OutsideSurfaceSlot - 1;

bool IsMaterialSlot(int16_t slot) { return slot >= FirstMaterialSlot && slot <= LastMaterialSlot; }

LayerRecord Layer(std::string_view name, bool used) {
  LayerRecord layer;
  layer.Name = name;
  layer.LayerUsed = used;
  layer.Conductivity = 1.0f;
  return layer;
}

float Total(const LayerSlots& slots, float LayerRecord::*field) {
  float total = 0;
  for (const LayerRecord& layer : slots) total += layer.*field;
  return total;
}

}  // namespace

LayerRecord NewLayer() { return Layer("New Layer", true); }
LayerRecord UnusedLayer() { return Layer("Not used", false); }

int16_t InsertLayer(LayerSlots& slots, int16_t insertAt) {
  if (!IsMaterialSlot(insertAt) || slots[LastMaterialSlot].LayerUsed) return NoLayerSlot;
  for (int16_t slot = LastMaterialSlot; slot > insertAt; --slot) slots[slot] = slots[slot - 1];
  slots[insertAt] = NewLayer();
  // Close the free slots below the new layer; each removal moves it one slot inward.
  int16_t newLayerAt = insertAt;
  for (int16_t slot = insertAt - 1; slot >= FirstMaterialSlot; --slot) {
    if (!slots[slot].LayerUsed) {
      RemoveLayer(slots, slot);
      --newLayerAt;
    }
  }
  return newLayerAt;
}

int16_t RemoveLayer(LayerSlots& slots, int16_t removeAt) {
  if (!IsMaterialSlot(removeAt)) return NoLayerSlot;
  for (int16_t slot = removeAt; slot < LastMaterialSlot; ++slot) slots[slot] = slots[slot + 1];
  slots[LastMaterialSlot] = UnusedLayer();
  return removeAt;
}

float TotalThickness(const LayerSlots& slots) { return Total(slots, &LayerRecord::Thickness); }
float TotalThermalResistance(const LayerSlots& slots) { return Total(slots, &LayerRecord::ThermalResistance); }
float TotalWeight(const LayerSlots& slots) { return Total(slots, &LayerRecord::Weight); }

void ConvertThickness(LayerSlots& slots, ThicknessUnit to) {
  constexpr float InchesPerFoot = 12.0f;
  for (LayerRecord& layer : slots)
    layer.Thickness = to == ThicknessUnit::Feet ? layer.Thickness / InchesPerFoot : layer.Thickness * InchesPerFoot;
}

LayerSlots InFeet(LayerSlots slotsInInches) {
  ConvertThickness(slotsInInches, ThicknessUnit::Feet);
  return slotsInInches;
}

bool CalcTransferCoefficients(const LayerSlots& slotsInFeet, AssemblyRecord& record) {
  ctf::CtfCalculator calculator;
  int16_t number = 0;
  for (const LayerRecord& layer : slotsInFeet) {
    if (!layer.LayerUsed) continue;
    calculator.AddLayer(++number, true, layer.Conductivity, layer.Density, layer.SpecificHeat,
                        layer.ThermalResistance, layer.Thickness, layer.Weight);
  }
  ctf::CoefficientArray a, c;
  float u = 0;
  int32_t terms = 0;
  bool success = false;
  calculator.Compute(a, record.BTrans, c, record.DTrans, u, terms, success);
  record.CTrans = 0;
  if (!success) {
    record.BTrans.Fill(0.0f);
    record.DTrans.Fill(0.0f);
    return false;
  }
  for (float term : c) record.CTrans += term;
  return true;
}

}  // namespace Assembly

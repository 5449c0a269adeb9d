#include "Assembly/LayerTable.h"

#include <limits>
#include <string>

#include "ctf/CtfCalculator.h"
#include "units/UnitTable.h"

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

namespace {

// What a layer of any building material can be, in the units of the file.
// The editors accept up to 3 ft, 600 lb/ft³, 2 Btu/(lb·°F) and R 100; the
// limits leave room above them and stop short of values no material has
// (copper conducts 230 Btu/(h·ft·°F), lead weighs 708 lb/ft³).
constexpr ElementStore::ValueRange kThickness{0, 10, units::kLength};
constexpr ElementStore::ValueRange kConductivity{0, 250, units::kConductivity};
constexpr ElementStore::ValueRange kDensity{0, 1000, units::kDensity};
constexpr ElementStore::ValueRange kSpecificHeat{0, 5, units::kSpecificHeat};
constexpr ElementStore::ValueRange kResistance{0, 1000, units::kRValue};
constexpr ElementStore::ValueRange kWeight{0, 10000, units::kWeightPerArea};
constexpr ElementStore::ValueRange kFraction{0, 1, units::kNoUnit};
constexpr ElementStore::ValueRange kUValue{0, 1e5, units::kUValue};
constexpr ElementStore::ValueRange kFinite{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                                           units::kNoUnit};

}  // namespace

void RequirePhysical(const ElementRecord& record, const ElementStore::RecordCheck& check) {
  const AssemblyRecord& a = record.Assembly;
  check.Require(a.Absorptivity, kFraction, "absorptivity");
  check.Require(a.InsideSurfaceResistance, kResistance, "inside surface resistance");
  check.Require(a.OutsideSurfaceResistance, kResistance, "outside surface resistance");
  check.Require(a.OverallUValue, kUValue, "overall U-value");
  check.Require(a.OverallWeight, kWeight, "overall weight");
  for (int n = Coefficients::Lower; n <= Coefficients::Upper; ++n) {
    check.Require(a.BTrans[n], kFinite, "transfer coefficient b(" + std::to_string(n) + ")");
    check.Require(a.DTrans[n], kFinite, "transfer coefficient d(" + std::to_string(n) + ")");
  }
  check.Require(a.CTrans, kFinite, "transfer coefficient sum c");
  for (int16_t s = InsideSurfaceSlot; s <= OutsideSurfaceSlot; ++s) {
    const LayerRecord& layer = record.Layers[s];
    if (!layer.LayerUsed) continue;
    const std::string name = "layer " + std::to_string(s) + " ";
    check.Require(layer.Thickness, kThickness, name + "thickness");
    check.Require(layer.Conductivity, kConductivity, name + "conductivity");
    check.Require(layer.Density, kDensity, name + "density");
    check.Require(layer.SpecificHeat, kSpecificHeat, name + "specific heat");
    check.Require(layer.ThermalResistance, kResistance, name + "thermal resistance");
    check.Require(layer.Weight, kWeight, name + "weight");
  }
}

}  // namespace Assembly

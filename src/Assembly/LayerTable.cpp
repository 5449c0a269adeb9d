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

// Of the slots that hold a layer: an unused one is not read, and may hold
// anything (a damaged file, an older version's leftovers).
float Total(const LayerSlots& slots, float LayerRecord::*field) {
  float total = 0;
  for (const LayerRecord& layer : slots)
    if (layer.LayerUsed) total += layer.*field;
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

// The binomial coefficient C(n, k): a product of n factors (1 - r z) with
// |r| <= 1 has no coefficient of z^k larger than it.
constexpr double Binomial(int n, int k) {
  double result = 1;
  for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
  return result;
}

// A transfer function is a ratio of series of twelve terms: the flux history
// d is a product of at most eleven factors (1 - e^-beta z), so |d(n)| <=
// C(11, n - 1); b is d convolved with the cross response factors, each in
// [0, U], so |b(n)| <= (|d(1)| + ... + |d(12)|) U <= 2^11 U; c(1) + ... +
// c(12) is U times the product of (1 - e^-beta), in [0, U] (for the heaviest
// assemblies a rounding of 0, either side of it). Every assembly the editors
// can make holds to these (the layer table's tests sweep their whole range).
constexpr int DecayFactors = Coefficients::Upper - Coefficients::Lower;
constexpr double LargestB = 1 << DecayFactors;
// The sum of c is added up in single precision: it may pass its ends by its rounding.
constexpr double SumRounding = 1e-5;

void RequireCoefficients(const AssemblyRecord& a, const ElementStore::RecordCheck& check) {
  const double u = a.OverallUValue;
  for (int n = Coefficients::Lower; n <= Coefficients::Upper; ++n) {
    const double d = Binomial(DecayFactors, n - Coefficients::Lower);
    check.RequireSingle(a.DTrans[n], {-d, d, units::kNoUnit}, "transfer coefficient d(" + std::to_string(n) + ")");
    check.RequireSingle(a.BTrans[n], {-LargestB * u, LargestB * u, units::kUValue},
                        "transfer coefficient b(" + std::to_string(n) + ")");
  }
  check.RequireSingle(a.CTrans, {-u * SumRounding, u * (1 + SumRounding), units::kUValue},
                      "transfer coefficient sum c");
}

}  // namespace

void RequireWithinLimits(const ElementRecord& recordInInches, const ElementStore::RecordCheck& check) {
  const AssemblyRecord& a = recordInInches.Assembly;
  check.RequireSingle(a.Absorptivity, Limits::Absorptivity, "absorptivity");
  check.RequireSingle(a.InsideSurfaceResistance, Limits::LayerResistance, "inside surface resistance");
  check.RequireSingle(a.OutsideSurfaceResistance, Limits::LayerResistance, "outside surface resistance");
  check.RequireSingle(a.OverallUValue, Limits::OverallUValue, "overall U-value");
  check.RequireSingle(a.OverallWeight, Limits::OverallWeight, "overall weight");
  RequireCoefficients(a, check);
  int row = 0;  // the layer's row as the editors show it: the layers in use, from the inside
  for (int16_t s = InsideSurfaceSlot; s <= OutsideSurfaceSlot; ++s) {
    const LayerRecord& layer = recordInInches.Layers[s];
    // No editor shows a material slot without a layer, and nothing adds it
    // up. The editors and the input reports show both surface films, their
    // rows named so, whatever their slots say.
    const bool film = s == InsideSurfaceSlot || s == OutsideSurfaceSlot;
    if (!film && !layer.LayerUsed) continue;
    if (!film) ++row;
    // The field's name is built only for a value refused: a library's every
    // layer is checked each time it is read. It names the row as the editor
    // shows it, where the engineer corrects it.
    const auto hold = [&check, s, row](float value, ElementStore::ValueRange range, const char* what) {
      check.RequireSingle(value, range, [s, row, what] {
        const std::string shown = s == InsideSurfaceSlot    ? "inside surface"
                                  : s == OutsideSurfaceSlot ? "outside surface"
                                                            : "layer " + std::to_string(row);
        return shown + " " + what;
      });
    };
    // A surface film too: the editors hold its row to a layer's limits, and
    // the reports add its thickness and weight to the assembly's.
    hold(layer.ThermalResistance, Limits::LayerResistance, "thermal resistance");
    hold(layer.Thickness, Limits::LayerThickness, "thickness");
    hold(layer.Conductivity, Limits::LayerConductivity, "conductivity");
    hold(layer.Density, Limits::LayerDensity, "density");
    hold(layer.SpecificHeat, Limits::LayerSpecificHeat, "specific heat");
    hold(layer.Weight, Limits::LayerWeight, "weight");
  }
}

}  // namespace Assembly

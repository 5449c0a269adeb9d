/*
 * Turns layers given in inches into a complete data file record and writes it to the front of a
 * data file. Material and AirLayer make the layers; BuildAssembly puts them in slots, adds up the
 * totals, converts thicknesses to feet and computes the coefficients; WriteRecordZero stores the
 * result.
 */
#include "Assembly/DefaultAssembly.h"

#include <stdexcept>
#include <string>

#include "Assembly/LayerTable.h"
#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace Assembly {

LayerRecord Material(std::string_view name, float inches, float conductivity, float density, float specificHeat) {
  LayerRecord layer;
  layer.Name = name;
  layer.LayerUsed = true;
  layer.Thickness = inches;
  layer.Conductivity = conductivity;
  layer.Density = density;
  layer.SpecificHeat = specificHeat;
  // Worked in double and rounded once per result: 6 inches at conductivity 0.5 and density 100
  // give 0.5 ft, resistance 1 and weight 50.
  const double feet = inches / 12.0;
  layer.ThermalResistance = static_cast<float>(feet / conductivity);
  layer.Weight = static_cast<float>(density * feet);
  return layer;
}

LayerRecord AirLayer(std::string_view name, float inches, float resistance) {
  LayerRecord layer;
  layer.Name = name;
  layer.LayerUsed = true;
  layer.Thickness = inches;
  // Density and weight stay 0, so the layer adds resistance but nothing to the total weight.
  layer.ThermalResistance = resistance;
  return layer;
}

ElementRecord BuildAssembly(const AssemblyDefinition& definition) {
  constexpr std::size_t MaterialSlots = OutsideSurfaceSlot - InsideSurfaceSlot - 1;
  if (definition.layers.size() > MaterialSlots)
    throw std::invalid_argument(std::string(definition.name) + ": more layers than material slots");

  ElementRecord record;
  LayerSlots& slots = record.Layers;
  slots[InsideSurfaceSlot] = definition.insideFilm;
  int16_t slot = InsideSurfaceSlot;
  // Three layers fill slots 2 to 4, and the next loop then marks 5 to 9 unused; eight layers leave
  // it nothing to do.
  for (const LayerRecord& layer : definition.layers) slots[++slot] = layer;
  while (++slot < OutsideSurfaceSlot) slots[slot] = UnusedLayer();
  slots[OutsideSurfaceSlot] = definition.outsideFilm;

  AssemblyRecord& assembly = record.Assembly;
  assembly.Name = definition.name;
  assembly.Absorptivity = definition.absorptivity;
  assembly.Color = definition.color;
  assembly.InsideSurfaceResistance = definition.insideFilm.ThermalResistance;
  assembly.OutsideSurfaceResistance = definition.outsideFilm.ThermalResistance;
  // Only slots marked used count, so a film without LayerUsed would be missing from the U-value.
  assembly.OverallUValue = 1.0f / TotalThermalResistance(slots);
  assembly.OverallWeight = TotalWeight(slots);
  // Feet on file, converted as the assembly objects convert, so that a
  // project's first element made from this record saves the same bytes.
  ConvertThickness(slots, ThicknessUnit::Feet);
  // Needs thicknesses in feet, hence after the conversion.
  if (!CalcTransferCoefficients(slots, assembly))
    throw std::invalid_argument(std::string(definition.name) + ": no transfer function for these layers");
  return record;
}

void WriteRecordZero(const std::filesystem::path& dataFile, const ElementRecord& record) {
  vb::BinaryFile file(dataFile, vb::BinaryFile::Mode::CreateIfMissing);
  vb::WriteRecord(file, 1, record);
}

}  // namespace Assembly

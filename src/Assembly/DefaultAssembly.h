#pragma once
// Building blocks for the default wall and roof that every new project
// starts from: layers given as an engineer reads them from a material table
// (thickness in inches, conductivity, density, specific heat), turned into a
// complete data file record with its totals and its conduction transfer
// function coefficients.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "Assembly/AssemblyRecords.h"

namespace Assembly {

// A homogeneous material: resistance thickness / conductivity, weight
// density × thickness. Thickness in inches, conductivity Btu/(h·ft·°F),
// density lb/ft³, specific heat Btu/(lb·°F).
LayerRecord Material(std::string_view name, float inches, float conductivity, float density, float specificHeat);
// A surface air film or an air space: a resistance without heat capacity.
LayerRecord AirLayer(std::string_view name, float inches, float resistance);

struct AssemblyDefinition {
  std::string_view name;
  float absorptivity = 0;
  int16_t color = 0;  // 0 light, 1 medium, 2 dark
  LayerRecord insideFilm;
  std::span<const LayerRecord> layers;  // inside to outside, at most eight
  LayerRecord outsideFilm;
};

// The record as the data file holds it: the layers in their slots (free
// slots "Not used"), thicknesses in feet, the surface resistances of the
// films, U-value 1 / total resistance, the total weight, and the transfer
// function coefficients. Throws when the layers do not fit or admit no
// coefficients.
ElementRecord BuildAssembly(const AssemblyDefinition& definition);

// Writes the record as record 0 of the data file (the default element),
// creating the file when it does not exist; records behind it are kept.
void WriteRecordZero(const std::filesystem::path& dataFile, const ElementRecord& record);

}  // namespace Assembly

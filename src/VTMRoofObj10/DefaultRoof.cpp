#include "VTMRoofObj10/DefaultRoof.h"

#include <array>

#include "Assembly/DefaultAssembly.h"

namespace VTMRoofObj10 {

using Assembly::AirLayer;
using Assembly::Material;

// A low-slope roof with its insulation above a concrete deck, common on
// commercial buildings. Material properties are typical design values of
// ASHRAE Handbook—Fundamentals, chapter 26, Table 1 (building and insulating
// materials); the film resistances come from the same chapter's table of
// surface resistances, for the summer (cooling design) condition.
Assembly::ElementRecord DefaultRoofRecord() {
  const std::array layers{
      // Normal-weight concrete, 140 lb/ft³: 12 Btu·in/(h·ft²·°F), 0.20 Btu/(lb·°F).
      Material("4 in Concrete Deck, 140 lb/ft3", 4.0f, 1.0f, 140.0f, 0.20f),
      // Extruded polystyrene board: 0.20 Btu·in/(h·ft²·°F) (R-5 per inch), 1.8 lb/ft³, 0.29 Btu/(lb·°F).
      Material("3 in Extruded Polystyrene", 3.0f, 0.20f / 12, 1.8f, 0.29f),
      // Built-up roofing: R 0.33 for 3/8 in, 70 lb/ft³, 0.35 Btu/(lb·°F).
      Material("3/8 in Built-up Roofing", 0.375f, 0.0947f, 70.0f, 0.35f),
  };
  return Assembly::BuildAssembly({
      .name = "Built-up Roof, 3 in Insulation, 4 in Concrete",
      .absorptivity = 0.9f,  // dark colour
      .color = 2,
      // Still air, horizontal surface, heat flow downward (the cooling case): R 0.92.
      .insideFilm = AirLayer("Inside Surface Film", 0.0f, 0.92f),
      .layers = layers,
      // 7.5 mph wind (summer): R 0.25.
      .outsideFilm = AirLayer("Outside Surface Film", 0.0f, 0.25f),
  });
}

void WriteDefaultRoofRecord(const std::filesystem::path& dataFile) {
  Assembly::WriteRecordZero(dataFile, DefaultRoofRecord());
}

}  // namespace VTMRoofObj10

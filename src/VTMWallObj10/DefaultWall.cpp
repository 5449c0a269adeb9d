#include "VTMWallObj10/DefaultWall.h"

#include <array>

#include "Assembly/DefaultAssembly.h"

namespace VTMWallObj10 {

using Assembly::AirLayer;
using Assembly::Material;

// A masonry cavity wall of the kind found on most mid-rise commercial
// buildings. Material properties are typical design values of ASHRAE
// Handbook—Fundamentals, chapter 26, Table 1 (building and insulating
// materials); the film and air-space resistances come from the same
// chapter's tables of surface resistances and plane air spaces, for the
// summer (cooling design) condition.
Assembly::ElementRecord DefaultWallRecord() {
  const std::array layers{
      // Gypsum board: R 0.56 for 5/8 in, 50 lb/ft³, 0.26 Btu/(lb·°F).
      Material("5/8 in Gypsum Board", 0.625f, 0.093f, 50.0f, 0.26f),
      // Normal-weight concrete, 140 lb/ft³: 12 Btu·in/(h·ft²·°F), 0.20 Btu/(lb·°F).
      Material("8 in Concrete, 140 lb/ft3", 8.0f, 1.0f, 140.0f, 0.20f),
      // Extruded polystyrene board: 0.20 Btu·in/(h·ft²·°F) (R-5 per inch), 1.8 lb/ft³, 0.29 Btu/(lb·°F).
      Material("2 in Extruded Polystyrene", 2.0f, 0.20f / 12, 1.8f, 0.29f),
      // 3/4 in vertical air space between non-reflective surfaces: about R 0.9.
      AirLayer("3/4 in Air Space", 0.75f, 0.90f),
      // Fired-clay face brick, 130 lb/ft³: 7.2 Btu·in/(h·ft²·°F), 0.19 Btu/(lb·°F).
      Material("4 in Face Brick", 4.0f, 0.60f, 130.0f, 0.19f),
  };
  return Assembly::BuildAssembly({
      .name = "Brick Veneer, 2 in Insulation, 8 in Concrete",
      .absorptivity = 0.675f,  // medium colour
      .color = 1,
      // Still air, vertical surface, heat flow horizontal: R 0.68.
      .insideFilm = AirLayer("Inside Surface Film", 0.0f, 0.68f),
      .layers = layers,
      // 7.5 mph wind (summer): R 0.25.
      .outsideFilm = AirLayer("Outside Surface Film", 0.0f, 0.25f),
  });
}

void WriteDefaultWallRecord(const std::filesystem::path& dataFile) {
  Assembly::WriteRecordZero(dataFile, DefaultWallRecord());
}

}  // namespace VTMWallObj10

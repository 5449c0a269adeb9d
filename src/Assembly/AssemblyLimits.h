#pragma once
// The limits of a wall or roof assembly: what the assembly editors accept,
// and what follows from it for the values they derive. The editors take
// their limits from here, and every assembly read from a data file is held
// to them (RequireWithinLimits), so that no value an editor refuses reaches
// a calculation from a damaged file. Thicknesses in inches, as the editors
// and the assembly objects hold them.

#include "ElementStore/RecordCheck.h"
#include "units/UnitTable.h"

namespace Assembly::Limits {

inline constexpr ElementStore::ValueRange Absorptivity{0.0, 1.0, units::kNoUnit};

// A layer between the surface films, as typed into the editors.
inline constexpr ElementStore::ValueRange LayerThickness{0.0, 36.0, units::kInches};
inline constexpr ElementStore::ValueRange LayerDensity{0.0, 600.0, units::kDensity};
inline constexpr ElementStore::ValueRange LayerSpecificHeat{0.0, 2.0, units::kSpecificHeat};
// Every layer, the surface films too. The smallest is where a new layer starts.
inline constexpr float SmallestResistance = 0.00006f;
inline constexpr ElementStore::ValueRange LayerResistance{SmallestResistance, 99.99999, units::kRValue};

// Derived by the editors: a layer's conductivity follows its thickness and
// resistance (feet / resistance), its weight its density and thickness.
inline constexpr ElementStore::ValueRange LayerConductivity{
    0.0, LayerThickness.high / 12.0 / SmallestResistance, units::kConductivity};
inline constexpr ElementStore::ValueRange LayerWeight{0.0, LayerDensity.high * LayerThickness.high / 12.0,
                                                      units::kWeightPerArea};
// Eight layers between the films.
inline constexpr int MaterialLayers = 8;
inline constexpr ElementStore::ValueRange OverallWeight{0.0, MaterialLayers * LayerWeight.high, units::kWeightPerArea};
// 1 / the total resistance: at least the two films of the smallest
// resistance, at most ten layers of the largest (1 / 999.99999 is above 0.001
// in single precision too).
inline constexpr ElementStore::ValueRange OverallUValue{0.001, 1.0 / (2.0 * SmallestResistance), units::kUValue};

}  // namespace Assembly::Limits

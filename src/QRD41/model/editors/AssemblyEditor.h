#pragma once
// The rules of the wall and roof assembly editors, shared by the four forms
// (wall and roof, in the main window and as quick editors): which row shows
// which layer slot, what an edit of a layer value writes into the assembly
// and what follows from it (resistance, weight, totals, U-value), inserting
// and removing layers, the checks before a save, and the save.
//
// Every value at this interface is inch-pound (thickness in inches); the
// fields convert for display. Each accepted edit is written into the
// assembly at once, so a save only checks and stores.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Assembly/AssemblyLimits.h"
#include "QRD41/model/editors/AssemblyLayerSequence.h"

namespace QRD41 {

// The editable columns of the layer table.
enum class LayerColumn { Description, Thickness, Density, SpecificHeat, RValue };

// A field of the editor, as the checks name it.
struct AssemblyField {
  enum class Kind { Name, Absorptivity, Layer } kind = Kind::Name;
  int row = 0;
  LayerColumn column = LayerColumn::Description;
  bool operator==(const AssemblyField&) const = default;
};

// The message ids of one of the four editors.
struct AssemblyTexts {
  int32_t light, medium, dark, colourTip;
  int32_t nameEmpty, nameTooLong, descriptionEmpty;
  int32_t noDescriptionMenu, deleteRefused, newLayer;
  int32_t librariesFailed, filesFailed, elementFailed;
  int32_t objectError1, objectError2;
  int32_t helpContext;
};
inline constexpr AssemblyTexts kWallTexts{3063, 3064, 3065, 3066, 3079, 3080, 3081, 3076,
                                          3077, 3078, 3073, 3074, 3075, 3092, 3093, 90000};
inline constexpr AssemblyTexts kRoofTexts{2917, 2918, 2919, 2920, 2933, 2934, 2935, 2930,
                                          2931, 2932, 2927, 2928, 2929, 2946, 2947, 100000};
inline constexpr AssemblyTexts kWallModalTexts{3095, 3096, 3097, 3098, 3111, 3112, 3113, 3108,
                                               3109, 3110, 3105, 3106, 3107, 3124, 3125, 90000};
inline constexpr AssemblyTexts kRoofModalTexts{2949, 2950, 2951, 2952, 2965, 2966, 2967, 2962,
                                               2963, 2964, 2959, 2960, 2961, 2978, 2979, 100000};

// Longest assembly name; the stored name field is this wide.
inline constexpr std::size_t kAssemblyNameLength = 48;
// Width of a layer's stored name.
inline constexpr int kLayerNameLength = 32;
// The largest resistance a layer may have, entered or given by its
// thickness and conductivity.
inline constexpr float kResistanceLimit = static_cast<float>(Assembly::Limits::LayerResistance.high);
// The smallest resistance the R-value field accepts; a new layer starts there.
inline constexpr float kSmallestResistance = Assembly::Limits::SmallestResistance;
// Absorptivity of the light, medium and dark outside surface colours.
inline constexpr float kColourAbsorptivity[3] = {0.45f, 0.675f, 0.9f};

// Limits of a layer column's values, inch-pound; nullopt: no limit. A surface
// film's row is held to a layer's limits, as the store reads it.
struct ValueLimits {
  double min = 0.0;
  std::optional<double> max;
  bool Accepts(double value) const { return value >= min && (!max || value <= *max); }
};
ValueLimits LayerLimits(LayerColumn column);
inline constexpr ValueLimits kAbsorptivityLimits{Assembly::Limits::Absorptivity.low, Assembly::Limits::Absorptivity.high};
// The thickness limits of a middle layer of `conductivity`: a thicker one
// would have a resistance past the limit. A thickness is refused there, as
// any value past a limit: the material's conductivity never changes for it.
ValueLimits ThicknessLimits(float conductivity);

// Resistance of `inches` of a material of `conductivity` (Btu·ft/h·ft²·°F):
// thickness / 12 / conductivity in single precision. nullopt when the
// conductivity gives none (0 or negative).
std::optional<float> LayerResistance(float inches, float conductivity);
// Weight per area of `inches` of a material of `density` (lb/ft³).
float LayerWeight(float density, float inches);
// 1 / total resistance; 0 for no resistance.
double UValueOf(double totalResistance);
// True when a name or description holds neither "|" nor "'": the project
// files keep names in delimited lists where those two characters break the
// list, whichever way they got into the text.
bool NameCharactersAccepted(std::string_view text);

// What a save came to.
enum class AssemblySaveResult { Saved, NothingToSave, Invalid, CoefficientsFailed, Failed };

struct AssemblyCheckFailure {
  AssemblyField field;
  int32_t messageId = 0;  // 0: the invalid-value message
};

// Says whether the field's shown text is a value within its limits (the
// form's own check of what is typed but not yet taken).
using FieldTextValid = std::function<bool(const AssemblyField&)>;

}  // namespace QRD41

#include "QRD41/model/editors/AssemblyEditorImpl.h"

#include "QRD41/model/editors/AssemblyEditor.h"

#include <algorithm>
#include <cmath>

namespace QRD41 {

namespace {
ValueLimits LimitsOf(const ElementStore::ValueRange& range) { return {range.low, range.high}; }
// A surface film's row shows these values without a limit but 0.
ValueLimits MiddleLayerOnly(const ElementStore::ValueRange& range, bool surface) {
  return surface ? ValueLimits{range.low, std::nullopt} : LimitsOf(range);
}
}  // namespace

ValueLimits LayerLimits(LayerColumn column, int row) {
  const bool surface = row == kInsideRow || row == kOutsideRow;
  switch (column) {
    case LayerColumn::Thickness: return MiddleLayerOnly(Assembly::Limits::LayerThickness, surface);
    case LayerColumn::Density: return MiddleLayerOnly(Assembly::Limits::LayerDensity, surface);
    case LayerColumn::SpecificHeat: return MiddleLayerOnly(Assembly::Limits::LayerSpecificHeat, surface);
    case LayerColumn::RValue: return LimitsOf(Assembly::Limits::LayerResistance);
    case LayerColumn::Description: break;
  }
  return {};
}

ValueLimits ThicknessLimits(float conductivity) {
  constexpr int kMiddleRow = 1;
  ValueLimits limits = LayerLimits(LayerColumn::Thickness, kMiddleRow);
  if (!(conductivity > 0)) return limits;
  // The thickest layer whose resistance, worked out in single precision as
  // the layer keeps it, stays within the limit.
  float thickest = kResistanceLimit * 12.0f * conductivity;
  while (*LayerResistance(thickest, conductivity) > kResistanceLimit) thickest = std::nextafter(thickest, 0.0f);
  limits.max = std::min(*limits.max, static_cast<double>(thickest));
  return limits;
}

std::optional<float> LayerResistance(float inches, float conductivity) {
  if (!(conductivity > 0)) return std::nullopt;
  return inches / 12.0f / conductivity;
}

float LayerWeight(float density, float inches) { return density * inches / 12.0f; }

double UValueOf(double totalResistance) { return totalResistance == 0 ? 0.0 : 1.0 / totalResistance; }

bool NameCharactersAccepted(std::string_view text) { return text.find_first_of("|'") == std::string_view::npos; }

}  // namespace QRD41

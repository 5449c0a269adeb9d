/*
 * Works out the limits and derived values of an assembly's layers, in inch-pound units and without
 * keeping state. Fixed limits come from the Assembly library. The thickness limit is narrowed by
 * the same resistance formula the editors use, so a thickness accepted here also passes as a
 * resistance.
 */
#include "QRD41/model/editors/AssemblyEditor.h"

#include <algorithm>
#include <cmath>

namespace QRD41 {

namespace {
ValueLimits LimitsOf(const ElementStore::ValueRange& range) { return {range.low, range.high}; }
}  // namespace

ValueLimits LayerLimits(LayerColumn column) {
  switch (column) {
    case LayerColumn::Thickness: return LimitsOf(Assembly::Limits::LayerThickness);
    case LayerColumn::Density: return LimitsOf(Assembly::Limits::LayerDensity);
    case LayerColumn::SpecificHeat: return LimitsOf(Assembly::Limits::LayerSpecificHeat);
    case LayerColumn::RValue: return LimitsOf(Assembly::Limits::LayerResistance);
    case LayerColumn::Description: break;
  }
  return {};
}

ValueLimits ThicknessLimits(float conductivity) {
  ValueLimits limits = LayerLimits(LayerColumn::Thickness);
  // Written as a negation so that a NaN also returns here; LayerResistance uses the same test, so
  // its result can be dereferenced below.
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
  // 6 inches at a conductivity of 0.5 give 6 / 12 / 0.5 = 1.
  return inches / 12.0f / conductivity;
}

float LayerWeight(float density, float inches) { return density * inches / 12.0f; }

double UValueOf(double totalResistance) { return totalResistance == 0 ? 0.0 : 1.0 / totalResistance; }

bool NameCharactersAccepted(std::string_view text) { return text.find_first_of("|'") == std::string_view::npos; }

}  // namespace QRD41

#include "VTMDesignLoadObj11/loads/ZoneDiversity.h"

#include <array>

#include "VTMDesignLoadObj11/loads/LoadTotals.h"
#include "VTMDesignLoadObj11/loads/ResultAssembly.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

// The loads that diversity reduces, in the order they are reduced.
constexpr std::array<float ComponentLoadsRec::*, 7> kDiversifiedFields{
    &ComponentLoadsRec::OverLiteSens, &ComponentLoadsRec::OverLiteWatts, &ComponentLoadsRec::PeopleLat,
    &ComponentLoadsRec::PeopleSens,   &ComponentLoadsRec::TotPeople,     &ComponentLoadsRec::TaskLiteSens,
    &ComponentLoadsRec::TaskLiteWatts};

}  // namespace

void RemoveNonCoincident(ComponentLoadsRec& system, const ComponentLoadsRec& zone, float factor) {
  const float nonCoincident = vb::ToSingle(1.0 - factor);
  for (float ComponentLoadsRec::*field : kDiversifiedFields)
    system.*field = vb::ToSingle(static_cast<double>(system.*field) - static_cast<double>(nonCoincident) * zone.*field);
}

void SystemAllowancesAndTotals(ComponentLoadsRec& system, float sensibleSF, float latentSF) {
  const float sensible = vb::ToSingle(CoolingSensibleSum(system));
  system.SafeSens = vb::ToSingle(static_cast<double>(sensibleSF) * sensible);
  system.TotSens = vb::ToSingle(static_cast<double>(sensible) + system.SafeSens);
  const float latent = vb::ToSingle(CoolingLatentSum(system));
  system.SafeLat = vb::ToSingle(static_cast<double>(latentSF) * latent);
  system.TotLat = vb::ToSingle(static_cast<double>(latent) + system.SafeLat);
}

void SpaceLoadEngine::SetZoneDiversity(const AirSystemPlan& plan, ComponentLoadsArray& SysCoolLoads) {
  Procedure("SetZoneDiversity()", [&] {
    for (int16_t z = 1; z <= plan.NumZones(); ++z) {
      const float factor = plan.Zone(z).DiversityFactor();
      if (factor >= DiversityThreshold) continue;
      CCDLZone& zone = m_colDLZones.Item(z);
      for (int16_t m = FirstMonth; m <= LastMonth; ++m)
        for (int16_t h = 0; h <= LastHour; ++h)
          RemoveNonCoincident(SysCoolLoads.at(m, h), zone.CoolingLoads(m, h).GetStruct(), factor);
    }
    // All twelve months, flagged or not, so the allowances and totals always match the components.
    const VTMSystemObj10::CCSafetyFactor& safety = plan.Safety();
    for (int16_t m = FirstMonth; m <= LastMonth; ++m)
      for (int16_t h = 0; h <= LastHour; ++h)
        SystemAllowancesAndTotals(SysCoolLoads.at(m, h), safety.Sensible(), safety.Latent());
  });
}

}  // namespace VTMDesignLoadObj11

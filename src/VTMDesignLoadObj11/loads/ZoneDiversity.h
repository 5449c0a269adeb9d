#pragma once
// Zone diversity: not all the lights and people of a large zone are in use at
// once, so the air system's cooling loads leave out each zone's
// non-coincident share of them, and the system's allowances and totals are
// formed from what remains.

#include "VTMDesignLoadObj11/results/SpaceLoadRecords.h"

namespace VTMDesignLoadObj11 {

// system -= (1 - factor) × zone for the overhead and task lighting (loads and
// watts) and the people (sensible, latent and count) of one hour.
void RemoveNonCoincident(ComponentLoadsRec& system, const ComponentLoadsRec& zone, float factor);

// The hour's safety allowances (factor times the sensible or latent
// components) and totals, replacing what the record held.
void SystemAllowancesAndTotals(ComponentLoadsRec& system, float sensibleSF, float latentSF);

}  // namespace VTMDesignLoadObj11

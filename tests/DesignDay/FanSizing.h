#pragma once
// The office floor's supply fans kept smaller than the sizing makes them:
// the sizing of a calculation kept as the engineer's own, with fans of a
// given airflow.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "DesignDay/OfficeFloor.h"

namespace VTMDesignLoadObj11::test {

// The most air a supply fan (the second one's when `second`) carried in any
// stored hour: of the design days, and at the heating design when `heating`.
inline float MostSupplyFanAir(const OfficeFloor::Calculation& run, bool second = false, bool heating = false) {
  const auto air = [&](const SysPsychroRec& s) { return second ? s.SupplyFan2.CFM : s.SupplyFan.CFM; };
  float most = heating ? air(run.facade->SPAir().SPAirHtg().GetStruct()) : 0.0f;
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h) most = std::max(most, air(run.facade->SPAir().SPAirClg(m, h)->GetStruct()));
  return most;
}

// The sizing of `sized` kept as the engineer's own, with a supply fan of
// fanCFM (and a second supply fan of fan2CFM, when given).
inline void KeepTheSizingWithAFanOf(OfficeFloor& floor, const OfficeFloor::Calculation& sized, float fanCFM,
                                    std::optional<float> fan2CFM = std::nullopt) {
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
    system.GetAirSizing().SetStruct(sized.system->GetAirSizing().GetStruct());
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z)
      system.GetZoneSizing(z)->SetStruct(sized.system->GetZoneSizing(z)->GetStruct());
    system.GetAirSizing().SetSource(VTMSystemObj10::SizingSource_Types::UserModified);
    system.GetAirSizing().SetSupplyFan1CFM(fanCFM);
    if (fan2CFM) system.GetAirSizing().SetSupplyFan2CFM(*fan2CFM);
  });
}

// The program sizes the air system again at the next calculation.
inline void LetTheProgramSize(OfficeFloor& floor) {
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& system) {
    system.GetAirSizing().SetSource(VTMSystemObj10::SizingSource_Types::ProgramCalculated);
  });
}

}  // namespace VTMDesignLoadObj11::test

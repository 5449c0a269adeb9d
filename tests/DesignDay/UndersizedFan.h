#pragma once
// The office floor's supply fan kept smaller than the air its zones take at
// once: the sizing of a calculation kept as the engineer's own, with the
// supply fan cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "DesignDay/OfficeFloor.h"

namespace VTMDesignLoadObj11::test {

// The sizing of `sized` kept as the engineer's own, with a supply fan of
// fanCFM.
inline void KeepTheSizingWithAFanOf(OfficeFloor& floor, const OfficeFloor::Calculation& sized, float fanCFM) {
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
    system.GetAirSizing().SetStruct(sized.system->GetAirSizing().GetStruct());
    for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z)
      system.GetZoneSizing(z)->SetStruct(sized.system->GetZoneSizing(z)->GetStruct());
    system.GetAirSizing().SetSource(VTMSystemObj10::SizingSource_Types::UserModified);
    system.GetAirSizing().SetSupplyFan1CFM(fanCFM);
  });
}

// A supply fan of `share` of the most air the zones took at once: the zones
// then ask for more than the fan delivers in their busiest hours.
inline void UndersizeTheFan(OfficeFloor& floor, int16_t method, float share) {
  OfficeFloor::Calculation sized = floor.Calculate(method);
  ASSERT_TRUE(sized.succeeded);
  float most = sized.facade->SPAir().SPAirHtg().GetStruct().SupplyFan.CFM;
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h)
      most = std::max(most, sized.facade->SPAir().SPAirClg(m, h)->GetStruct().SupplyFan.CFM);
  KeepTheSizingWithAFanOf(floor, sized, share * most);
}

}  // namespace VTMDesignLoadObj11::test

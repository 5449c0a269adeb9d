// Air leaving a component of the air path is never past saturation: a coil
// condenses what its air cannot hold, a humidifier stops at saturation, and
// a fan or a duct only warms the air it is given. Only the mixes of humid
// air with colder air on the way to the coils may hold more, as fog, which
// the coils condense (ZoneCondensateTest holds the zones' air).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "psychro/MoistAir.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::System_Types;

// Each stored state that leaves a component, at or below saturation at its
// own dry-bulb and the run's pressure.
void ExpectAtOrBelowSaturation(const SysPsychroRec& s, double pressure, const std::string& when) {
  const std::pair<const char*, const PsychroStatePoint*> leaving[] = {
      {"outdoor air", &s.Vent},     {"heat reclaim", &s.VentRec},    {"precool coil", &s.Precool},
      {"preheat coil", &s.Preheat}, {"cooling coil", &s.CoolCoil},   {"heating coil", &s.HeatCoil},
      {"supply fan", &s.SupplyFan}, {"supply fan 2", &s.SupplyFan2}, {"humidifier", &s.Humid},
      {"cold duct", &s.ColdDuct},   {"hot duct", &s.HotDuct}};
  for (const auto& [name, state] : leaving) {
    if (state->CFM <= 0) continue;  // no air, no state to hold
    const double saturated = psychro::SaturationHumidityRatio(pressure, state->DB);
    EXPECT_LE(state->SH, saturated * (1 + 1e-4) + 1e-6)
        << when << ", " << name << " at " << state->DB << " \u00B0F and " << state->SH << " lb/lb";
  }
}

// The hot deck's humidifier of the multizone and dual-duct systems takes the
// hot deck's air: it stored the cooling coil's leaving temperature with the
// hot deck's humidity (55 °F at 0.00991 lb/lb, 105 %). Tempering ventilation
// and induction store what their coils and fans deliver too.
TEST(Saturation, NoAirLeavesAComponentPastSaturation) {
  struct Case {
    System_Types type;
    bool heatedDecks;
    float humidity;
  };
  const Case cases[] = {
      {System_Types::TwoDeckMultizone, false, 0.4f},  {System_Types::TwoDeckMultizone, true, 0.4f},
      {System_Types::DualDuctCAV, false, 0.4f},       {System_Types::ThreeDeckMultizone, false, 0.4f},
      {System_Types::ThreeDeckMultizone, true, 0.4f}, {System_Types::TemperingVentilation, false, 0},
      {System_Types::FourPipeInduction, false, 0},
  };
  OfficeFloor floor;
  for (const Case& c : cases)
    for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
      Kind kind = Kinds()[KindsWhere([&](const Kind& k) { return k.type == c.type; }).at(0)];
      kind.centralHeat = c.heatedDecks;
      kind.humidity = c.humidity;
      SCOPED_TRACE(KindName(kind) + (c.humidity > 0 ? ", humidified" : "") +
                   (method == TransferFunctionMethod ? ", TFM" : ", RTS"));
      Prepare(floor, kind, method);
      const OfficeFloor::Calculation run = floor.Calculate(method);
      ASSERT_TRUE(run.succeeded);
      const double p = floor.weather.DesBaromPress();
      for (int16_t m = 1; m <= 12; ++m)
        for (int16_t h = 0; h <= 23; ++h)
          ExpectAtOrBelowSaturation(run.facade->SPAir().SPAirClg(m, h)->GetStruct(), p,
                                    "month " + std::to_string(m) + ", " + std::to_string(h) + " h");
      ExpectAtOrBelowSaturation(run.facade->SPAir().SPAirHtg().GetStruct(), p, "heating design");
    }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test

// Offices with a dense latent load (20,000 and 30,000 Btu/h of latent
// equipment in each zone) on the VAV system dehumidifying to 55 %: the coil
// reaches its apparatus dew point floor and cannot hold the limit, so the
// zones grow more humid, up to saturation, and what the supply cannot take
// up condenses in them. No water is lost on the way round the loop, the
// coil's air never leaves past saturation, and every state reported
// follows from the zones' humidity balance, the zones' own humidities mixing
// to that of the air returning from them.

#include <gtest/gtest.h>

#include <cmath>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/StoredHours.h"
#include "psychro/MoistAir.h"

namespace VTMDesignLoadObj11::test {
namespace {

class DenseLatent : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    for (std::size_t k = 0; k < floor.spaces.size(); ++k)
      floor.EditSpace(k, [&](VTMSpaceObj10::CSpace& s) {
        s.GetOtherLoads().SetMiscLatentHeat(GetParam());
        s.GetOtherLoads().SetMiscLatentSchedule(floor.office);
        // Little sensible load: little air to carry the water away.
        s.GetOtherLoads().SetElecEqptHeatGain(0.0f);
        s.GetLight().SetOverheadWatt(0.2f);
        s.GetPeople().SetOccupancy(1000);
      });
    floor.EditAirSystem([](VTMSystemObj10::CAirSystem& a) {
      a.GetDehumid().SetUsed(true);
      a.GetDehumid().SetSetpoint(0.55f);
      a.GetHeatSys().SetUsed(true);  // a central heating coil after the cooling coil
    });
  }
  OfficeFloor floor;
};

TEST_P(DenseLatent, TheLoopLosesNoWaterAndTheZonesHoldTheirBalance) {
  for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
    SCOPED_TRACE(method == TransferFunctionMethod ? "transfer function" : "radiant time series");
    OfficeFloor::Calculation c = floor.Calculate(method);
    ASSERT_TRUE(c.succeeded);
    const double h = c.facade->Weather().RhoHfgK();  // Btu/h per CFM and lb/lb
    const double k = c.facade->Weather().RhoCpK();   // Btu/h per CFM and °F
    const bool drawThrough =
        c.system->GetSupplyFan().Configuration() == VTMSystemObj10::FanConfig_Types::DrawThru;
    const double p = floor.weather.DesBaromPress();
    int unheld = 0, condensing = 0;
    for (int16_t m = 1; m <= 12; ++m) {
      for (int16_t hour = 0; hour <= 23; ++hour) {
        SCOPED_TRACE(testing::Message() << m << "/" << hour);
        const SysPsychroRec s = c.facade->SPAir().SPAirClg(m, hour)->GetStruct();
        if (s.SupplyFan.CFM <= 0) continue;  // no air moves: no loop
        // First law for the water: the zones' latent load (less what
        // condenses in them) and the outdoor air bring it; the coils'
        // condensate, what condenses in the plenum and the return duct, and
        // the exhaust take it away.
        const double exhaust = s.ReturnDuct.CFM + s.Vent.CFM - s.SupplyFan.CFM;
        const double in = s.ZoneLat + h * s.Vent.CFM * s.Vent.SH;
        const double out = s.CoolCoilLat + s.PrecoolLat + s.VentRecLat + h * ReturnSideWater(s, p) +
                           h * (exhaust * s.ReturnDuct.SH + s.DirectExhaust.CFM * s.DirectExhaust.SH);
        EXPECT_NEAR(out, in, 0.002 * in);
        // The zones' humidity: the supply's plus what their latent load adds to it.
        EXPECT_NEAR(s.Zone.SH, s.ColdDuct.SH + s.ZoneLat / (h * s.ColdDuct.CFM), 2e-5);
        // The mixed air is the mass mix of outdoor and return air.
        const double outdoor = s.Precool.CFM > 0 ? s.Precool.SH : s.VentRec.SH;
        EXPECT_NEAR(s.Mix.SH, (s.Vent.CFM * outdoor + (s.Mix.CFM - s.Vent.CFM) * s.ReturnDuct.SH) / s.Mix.CFM, 2e-5);
        // Each zone reports its own humidity; together the zones' air mixes
        // to the zones' humidity.
        double air = 0, water = 0, condensed = 0, latent = 0;
        for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
          const CCHourlyZone& zone = *c.facade->HLZone(z)->HLZoneClg(m, hour);
          air += zone.SupplyCFM();
          water += double{zone.SupplyCFM()} * zone.SH();
          condensed += c.facade->HLZone(z)->WaterClg(m, hour)->Condensate();
          latent += c.facade->DLZone(z)->CoolingLoads(m, hour).TotLat();
        }
        EXPECT_NEAR(water / air, s.Zone.SH, 2e-5);
        // What the zones give off is what their air takes up and what condenses in them.
        EXPECT_NEAR(s.ZoneLat + condensed, latent, 1e-4 * latent + 1);
        if (condensed > 0) ++condensing;
        // First law for the supply air: the zones take it as the air handler
        // leaves it (a draw-through fan last, else the heating coil), warmed
        // by the duct, even while the coil dries it and reheats it (within
        // the 0.05 °F to which the hour's passes settle the neutral air).
        const double leaving = drawThrough ? s.SupplyFan.DB : s.HeatCoil.DB;
        EXPECT_NEAR(k * s.ColdDuct.CFM * (s.ColdDuct.DB - leaving), s.ColdDuctSens, 0.06 * k * s.ColdDuct.CFM)
            << "supply air leaving at " << leaving << " \u00B0F, cold duct at " << s.ColdDuct.DB << " \u00B0F";
        // The coil's air leaves at or below saturation; what is past it condenses.
        if (s.CoolCoil.CFM > 0) {
          EXPECT_LE(s.CoolCoil.SH, psychro::SaturationHumidityRatio(p, s.CoolCoil.DB) * (1 + 1e-5));
        }
        if (s.Zone.SH > 0.56 * psychro::SaturationHumidityRatio(p, s.Zone.DB)) ++unheld;
      }
    }
    EXPECT_GT(unheld, 0) << "the coil held the limit: no dense latent case";
    EXPECT_GT(condensing, 0) << "nothing condensed in the zones";
  }
}

INSTANTIATE_TEST_SUITE_P(LatentPerZone, DenseLatent, ::testing::Values(20000.0f, 30000.0f));

}  // namespace
}  // namespace VTMDesignLoadObj11::test
